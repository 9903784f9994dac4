#include "workbook.h"

#include "counts.h"
#include "numberformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <unzip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace workbook {

namespace {

// A cell shows no more spaces in a row than this, whatever its file says (text:c of .ods).
constexpr int kMaxRepeatedSpaces = 1000;

// A workbook is read whole into memory first: the archive is then read from there, whatever
// characters its path holds.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// No part of a list's workbook comes near this when unpacked (a sheet of 200,000 rows of ten
// columns as Calc writes it is 140 MB); a part past it is refused. Parts are read as they are
// unpacked, never held whole.
constexpr quint64 kMaxPartBytes = 256 * 1024 * 1024;
// Excel keeps at most 64,000 cell formats; styles past this many are not read, and their cells
// show their digits.
constexpr int kMaxStyles = 65536;
// LibreOffice Calc holds at most 10,000 sheets; a workbook naming more is refused.
constexpr int kMaxSheets = 10000;
// A sheet's columns, A to XFD, as Excel and Calc have them; cells past them are no sheet's.
constexpr qint64 kSheetColumns = 16384;

// minizip's file functions over a byte array.
struct Memory {
    // Borrowed from the Archive. `at` stays between 0 and the array's size: reading stops at the
    // end, and seeking refuses anything outside.
    const QByteArray *bytes = nullptr;
    qint64 at = 0;
};

// The opaque pointer is the archive's byte array and the file name is ignored. The object made
// here is deleted by memoryClose.
voidpf memoryOpen(voidpf opaque, const void *, int) {
    return new Memory{static_cast<const QByteArray *>(opaque), 0};
}

uLong memoryRead(voidpf, voidpf stream, void *buffer, uLong size) {
    auto *m = static_cast<Memory *>(stream);
    // Near the end fewer bytes are given than asked for: at 90 of 100, a request for 64 copies 10.
    // At the end it is 0, which is how the caller learns there is no more.
    const qint64 n = std::clamp<qint64>(m->bytes->size() - m->at, 0, qint64(size));
    std::memcpy(buffer, m->bytes->constData() + m->at, size_t(n));
    m->at += n;
    return uLong(n);
}

// The archive is only read, so no byte is ever accepted.
uLong memoryWrite(voidpf, voidpf, const void *, uLong) {
    return 0;
}

ZPOS64_T memoryTell(voidpf, voidpf stream) {
    return ZPOS64_T(static_cast<Memory *>(stream)->at);
}

long memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto *m = static_cast<Memory *>(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = m->at;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = m->bytes->size();
    if (offset > ZPOS64_T(std::numeric_limits<qint64>::max() - base))
        return -1;
    const qint64 to = base + qint64(offset);
    if (to < 0 || to > m->bytes->size())
        return -1;
    m->at = to;
    return 0;
}

int memoryClose(voidpf, voidpf stream) {
    delete static_cast<Memory *>(stream);
    return 0;
}

// Nothing to report: a failure shows as a short read or a refused seek.
int memoryError(voidpf, voidpf) {
    return 0;
}

// One part of an archive as it is unpacked, never past the size the archive gives for it.
class Part : public QIODevice {
  public:
    Part(unzFile zip, quint64 size) : m_zip(zip), m_size(size) {
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~Part() override {
        if (!m_closed)
            unzCloseCurrentFile(m_zip);
    }
    Part(const Part &) = delete;
    Part &operator=(const Part &) = delete;

    bool isSequential() const override { return true; }
    bool failed() const { return m_failed; }
    // Unpacks what is left; true when the part was whole: as long as the archive says, with the
    // checksum it gives.
    bool finish() {
        char rest[16384];
        while (readData(rest, sizeof rest) > 0) {
        }
        m_closed = true;
        return unzCloseCurrentFile(m_zip) == UNZ_OK && !m_failed && m_read == m_size;
    }

  protected:
    qint64 readData(char *data, qint64 size) override {
        if (m_failed || m_closed)
            return -1;
        const int n = unzReadCurrentFile(m_zip, data, unsigned(std::min<qint64>(size, 1 << 20)));
        if (n < 0) {
            m_failed = true;
            return -1;
        }
        m_read += quint64(n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

  private:
    unzFile m_zip;
    quint64 m_size;
    quint64 m_read = 0;
    bool m_failed = false;
    bool m_closed = false;
};

QString xmlProblem(const QString &part, const QXmlStreamReader &xml) {
    return QStringLiteral("bagian %1 rusak (baris %2: %3)")
        .arg(part)
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

// A zip archive in memory, its parts read by name.
class Archive {
  public:
    // Keeps its own QByteArray, which shares the data with the caller's, so the bytes outlive the
    // caller's variable. minizip holds a pointer to this member until unzClose.
    explicit Archive(const QByteArray &bytes) : m_bytes(bytes) {
        zlib_filefunc64_def functions{};
        functions.zopen64_file = memoryOpen;
        functions.zread_file = memoryRead;
        functions.zwrite_file = memoryWrite;
        functions.ztell64_file = memoryTell;
        functions.zseek64_file = memorySeek;
        functions.zclose_file = memoryClose;
        functions.zerror_file = memoryError;
        functions.opaque = const_cast<QByteArray *>(&m_bytes);
        m_zip = unzOpen2_64("", &functions);
    }
    ~Archive() {
        if (m_zip)
            unzClose(m_zip);
    }
    // A copy would close the same handle twice, and its minizip handle would still point at the
    // first object's bytes.
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool has(const QString &name) const {
        return m_zip && unzLocateFile(m_zip, name.toUtf8().constData(), 1) == UNZ_OK;
    }

    // Reads an XML part as it is unpacked: `read` takes the reader at the part's root element
    // and gives why the part cannot be taken, empty when it can. A part that is missing,
    // encrypted, larger than kMaxPartBytes, damaged or not well formed is refused, and so is one
    // with a document type declaration: its entities could expand, use by use, into more than
    // there is memory; none is taken.
    template <typename Read> QString readXml(const QString &name, Read &&read) const {
        QString error;
        const std::unique_ptr<Part> part = open(name, &error);
        if (!part)
            return error;
        QXmlStreamReader xml(part.get());
        while (!xml.atEnd() && !xml.isStartElement()) {
            if (xml.readNext() == QXmlStreamReader::DTD)
                return QStringLiteral("bagian %1 memuat deklarasi DTD, yang tidak diizinkan")
                    .arg(name);
        }
        if (!xml.hasError())
            error = read(xml);
        if (!error.isEmpty())
            return error;
        if (part->failed())
            return broken(name);
        if (xml.hasError())
            return xmlProblem(name, xml);
        if (!part->finish())
            return broken(name);
        return {};
    }

    // True when the part holds `needle`, looked for as the part is unpacked.
    bool contains(const QString &name, const QByteArray &needle, QString *error) const {
        const std::unique_ptr<Part> part = open(name, error);
        if (!part)
            return false;
        QByteArray window;
        char chunk[16384];
        qint64 n = 0;
        while ((n = part->read(chunk, sizeof chunk)) > 0) {
            window.append(chunk, n);
            if (window.contains(needle))
                return true;
            window = window.right(needle.size() - 1);
        }
        if (!part->finish())
            *error = broken(name);
        return false;
    }

  private:
    static QString broken(const QString &name) {
        return QStringLiteral("bagian %1 rusak").arg(name);
    }

    std::unique_ptr<Part> open(const QString &name, QString *error) const {
        if (!has(name)) {
            *error = QStringLiteral("bagian %1 tidak ada").arg(name);
            return {};
        }
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            *error = broken(name);
            return {};
        }
        if (info.flag & 1) {
            *error = QStringLiteral("berkas dilindungi kata sandi");
            return {};
        }
        if (info.uncompressed_size > kMaxPartBytes) {
            *error = QStringLiteral("bagian %1 terlalu besar: lebih dari %2 MB setelah dibuka")
                         .arg(name)
                         .arg(kMaxPartBytes >> 20);
            return {};
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) {
            *error = broken(name);
            return {};
        }
        return std::make_unique<Part>(m_zip, info.uncompressed_size);
    }

    QByteArray m_bytes;
    unzFile m_zip = nullptr;
};

QString failed(const QString &path, const QString &why) {
    return QStringLiteral("Buku kerja tidak dapat dibaca: %1\n%2")
        .arg(QDir::toNativeSeparators(path), why);
}

QString tooManySheets() {
    return QStringLiteral("buku kerja memiliki lebih dari %1 lembar, batas buku kerja.")
        .arg(countText(kMaxSheets));
}

QString tooLargeFile() {
    return QStringLiteral("berkas terlalu besar: lebih dari %1 MB, batas buku kerja.")
        .arg(kMaxFileBytes >> 20);
}

bool hasText(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

// "B12" → column 1 (from 0); -1 when the reference has no letters. Past the sheet's last
// column, kSheetColumns.
qint64 cellColumn(QStringView reference) {
    qint64 column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference.at(i).isLetter(); ++i)
        column = std::min(column * 26 + (reference.at(i).toUpper().unicode() - u'A' + 1),
                          kSheetColumns + 1);
    return i == 0 ? -1 : column - 1;
}

// Appends the text of an element and every element inside it, as in <si><r><t>..</t></r></si>,
// cut as a list keeps a cell's (codelist::appendCut); text in phonetic runs (<rPh>) is not the
// cell's.
void appendElementText(QXmlStreamReader &xml, QString &into) {
    const qsizetype start = into.size();
    int depth = 1;
    int skipped = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (skipped > 0 || xml.name() == u"rPh")
                ++skipped;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (skipped > 0)
                --skipped;
            break;
        case QXmlStreamReader::Characters:
            if (skipped == 0 && into.size() - start <= codelist::kMaxCellLength)
                into += xml.text().first(std::min<qsizetype>(
                    xml.text().size(), codelist::kMaxCellLength + 1 - (into.size() - start)));
            break;
        default:
            break;
        }
    }
}

QString elementText(QXmlStreamReader &xml) {
    QString text;
    appendElementText(xml, text);
    return text;
}

// A sheet's row as it is read, kept as a list keeps it: cells up to kMaxColumns, those past it
// only counted, texts cut past kMaxCellLength.
class SheetRow {
  public:
    explicit SheetRow(qint64 line)
        : m_row{{}, int(std::min<qint64>(line, std::numeric_limits<int>::max()))} {}

    // The cell at `column` and the `repeat` - 1 after it, its value and its text as the sheet
    // shows it; an empty cell is none.
    void set(qint64 column, QString value, QString shown, qint64 repeat = 1) {
        if (column < 0 || column >= kSheetColumns || (value.isEmpty() && shown.isEmpty()))
            return;
        const qint64 end = std::min(column + std::max<qint64>(repeat, 1), kSheetColumns);
        m_width = std::max(m_width, end);
        m_holdsText = m_holdsText || hasText(value);
        if (value.size() > codelist::kMaxCellLength)
            value.truncate(codelist::kMaxCellLength + 1);
        if (shown.size() > codelist::kMaxCellLength)
            shown.truncate(codelist::kMaxCellLength + 1);
        for (qint64 at = column; at < std::min<qint64>(end, codelist::kMaxColumns); ++at) {
            while (m_row.fields.size() <= at)
                m_row.fields << QString();
            while (m_row.shown.size() <= at)
                m_row.shown << QString();
            m_row.fields[at] = value;
            m_row.shown[at] = shown;
        }
    }
    void set(qint64 column, const QString &value) { set(column, value, value); }

    // Hands the row to the table, `copies` times; a row with nothing in it is none.
    void addTo(codelist::Table &table, qint64 copies = 1) const {
        if (m_holdsText)
            table.add(m_row, copies, qsizetype(m_width));
    }

  private:
    codelist::TableRow m_row;
    qint64 m_width = 0;
    bool m_holdsText = false;
};

// A number cell as its format shows it; its digits where the format gives none of its own.
QString shownNumber(double value, const QString &digits, const QString &code) {
    if (code.isEmpty())
        return digits;
    return numberformat::format(value, code).value_or(digits);
}

// .xlsx: the workbook's sheets and where each is.
QString xlsxSheets(const Archive &zip, Workbook &book) {
    QStringList ids;
    QString error = zip.readXml(QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"workbookPr") {
                const QStringView date1904 = xml.attributes().value(QLatin1String("date1904"));
                book.date1904 = date1904 == u"1" || date1904 == u"true";
            } else if (xml.isStartElement() && xml.name() == u"sheet") {
                if (book.sheets.size() == kMaxSheets)
                    return tooManySheets();
                QString id;
                for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                    if (attribute.name() == u"id")
                        id = attribute.value().toString(); // r:id, whatever its prefix
                }
                book.sheets << xml.attributes().value(QLatin1String("name")).toString();
                ids << id;
            }
        }
        return QString();
    });
    if (!error.isEmpty())
        return error;
    // Where each sheet is; the workbook's other relationships are not kept.
    QHash<QString, QString> targets;
    for (const QString &id : std::as_const(ids))
        targets.insert(id, QString());
    error = zip.readXml(QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"Relationship")
                continue;
            const auto found = targets.find(xml.attributes().value(QLatin1String("Id")).toString());
            if (found == targets.end())
                continue;
            const QString target = xml.attributes().value(QLatin1String("Target")).toString();
            *found = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
        return QString();
    });
    if (!error.isEmpty())
        return error;
    for (const QString &id : std::as_const(ids))
        book.sheetParts << targets.value(id);
    return {};
}

// .xlsx: the number format code of every cell format (the cellXfs a cell's "s" counts), from
// xl/styles.xml; empty for General. A workbook without styles has none.
QString xlsxFormats(const Archive &zip, QStringList *formats) {
    if (!zip.has(QStringLiteral("xl/styles.xml")))
        return {};
    return zip.readXml(QStringLiteral("xl/styles.xml"), [formats](QXmlStreamReader &xml) {
        QHash<int, QString> codes; // <numFmts>: a code for each numFmtId of the workbook's own
        enum { Elsewhere, InNumFmts, InCellXfs } within = Elsewhere;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && (xml.name() == u"numFmts" || xml.name() == u"cellXfs")) {
                within = Elsewhere;
            } else if (!xml.isStartElement()) {
                continue;
            } else if (xml.name() == u"numFmts") {
                within = InNumFmts;
            } else if (xml.name() == u"cellXfs") {
                within = InCellXfs;
            } else if (within == InNumFmts && xml.name() == u"numFmt" &&
                       codes.size() < kMaxStyles) {
                const QStringView code = xml.attributes().value(QLatin1String("formatCode"));
                // A code too long to be any shop's is written as no format.
                codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                             code.size() > numberformat::kMaxCodeLength ? QString()
                                                                        : code.toString());
                xml.skipCurrentElement();
            } else if (within == InCellXfs && xml.name() == u"xf" && formats->size() < kMaxStyles) {
                bool ok = false;
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt(&ok);
                QString code = !ok                  ? QString()
                               : codes.contains(id) ? codes.value(id)
                                                    : numberformat::builtIn(id);
                if (code.compare(u"General", Qt::CaseInsensitive) == 0)
                    code.clear();
                *formats << code;
                xml.skipCurrentElement();
            }
        }
        return QString();
    });
}

// .xlsx: the workbook's shared texts, one string holding them all one after another (a workbook
// may hold millions), each cut as a list keeps a cell's.
class SharedTexts {
  public:
    QString read(const Archive &zip) {
        if (!zip.has(QStringLiteral("xl/sharedStrings.xml")))
            return {};
        return zip.readXml(QStringLiteral("xl/sharedStrings.xml"), [this](QXmlStreamReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"si") {
                    appendElementText(xml, m_text);
                    m_ends << quint32(m_text.size()); // a part holds fewer than 2^32 characters
                }
            }
            return QString();
        });
    }
    qsizetype size() const { return m_ends.size(); }
    QString at(qsizetype i) const {
        const quint32 start = i > 0 ? m_ends.at(i - 1) : 0;
        return m_text.sliced(start, m_ends.at(i) - start);
    }

  private:
    QString m_text;
    QList<quint32> m_ends;
};

// .xlsx: the rows of sheet `sheet` into the table.
QString xlsxRows(const Archive &zip, const Workbook &book, int sheet, codelist::Table *table) {
    QStringList formats;
    QString error = xlsxFormats(zip, &formats);
    if (!error.isEmpty())
        return error;
    SharedTexts shared;
    error = shared.read(zip);
    if (!error.isEmpty())
        return error;
    const QString part = book.sheetParts.value(sheet);
    return zip.readXml(part, [&](QXmlStreamReader &xml) {
        std::optional<SheetRow> row;
        qint64 line = 0;
        qint64 column = -1;
        QString type;
        QString format; // the cell's number format code
        const auto endRow = [&] {
            if (row)
                row->addTo(*table);
            row.reset();
        };
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"row")
                endRow();
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = xml.name();
            if (name == u"row") {
                endRow();
                const qint64 number = xml.attributes().value(QLatin1String("r")).toLongLong();
                line = number > 0 ? number : line + 1;
                row.emplace(line);
                column = -1;
            } else if (name == u"c" && row) {
                const QXmlStreamAttributes a = xml.attributes();
                const qint64 c = cellColumn(a.value(QLatin1String("r")));
                column = c >= 0 ? c : column + 1;
                type = a.value(QLatin1String("t")).toString();
                format = formats.value(a.value(QLatin1String("s")).toInt());
            } else if ((name == u"v" || name == u"is") && row) {
                const bool inlineText = name == u"is";
                const QString value = elementText(xml);
                if (inlineText || type == u"inlineStr" || type == u"str") {
                    row->set(column, value);
                } else if (type == u"s") {
                    // An index of the shared texts; one that is none is no workbook Excel wrote.
                    bool ok = false;
                    const qsizetype index = value.trimmed().toLongLong(&ok);
                    if (!ok || index < 0 || index >= shared.size())
                        return QStringLiteral("bagian %1 rusak (baris %2: teks bersama \"%3\" "
                                              "tidak ada)")
                            .arg(part)
                            .arg(xml.lineNumber())
                            .arg(value.left(20));
                    row->set(column, shared.at(index));
                } else if (type == u"b") {
                    // TRUE and FALSE, as the workbook's own formulas write them (an Indonesian
                    // Excel shows BENAR and SALAH, but the file does not say who opens it).
                    const QString truth = value.trimmed();
                    row->set(column,
                             truth == u"1" || truth.compare(u"true", Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("TRUE")
                             : truth == u"0" || truth.compare(u"false", Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("FALSE")
                                 : value);
                } else if (type == u"d") {
                    // A date written as ISO 8601 (strict Open XML), shown by its date format.
                    const std::optional<double> day = numberformat::dayNumber(value.trimmed());
                    row->set(column, value,
                             day && numberformat::isDate(format) ? shownNumber(*day, value, format)
                                                                 : value);
                } else if (type == u"e") {
                    row->set(column, value);
                } else {
                    const QString digits = numberText(value);
                    bool ok = false;
                    double number = value.trimmed().toDouble(&ok);
                    // Excel for Mac's day numbers count four years and a day later.
                    if (ok && book.date1904 && numberformat::isDate(format))
                        number += 1462;
                    row->set(column, digits, ok ? shownNumber(number, digits, format) : digits);
                }
            } else if (name == u"f") {
                xml.skipCurrentElement(); // the formula; its value follows in <v>
            }
        }
        endRow();
        return QString();
    });
}

// A cell's text: its paragraphs joined by line ends, <text:s> as spaces; cut as a list keeps a
// cell's.
QString odsCellText(QXmlStreamReader &xml) {
    QString text;
    const auto add = [&text](QStringView piece) { codelist::appendCut(text, piece); };
    int paragraphs = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == u"p" && depth == 2 && paragraphs++ > 0)
                add(u"\n");
            else if (xml.name() == u"s") {
                // Spaces repeated, as many as a cell can show (a file may ask for billions).
                const int spaces = std::clamp(
                    xml.attributes().value(QLatin1String("text:c")).toInt(), 1, kMaxRepeatedSpaces);
                text.resize(
                    std::min(text.size() + spaces,
                             std::max(text.size(), qsizetype(codelist::kMaxCellLength + 1))),
                    u' ');
            } else if (xml.name() == u"tab")
                add(u"\t");
            else if (xml.name() == u"line-break")
                add(u"\n");
            else if (xml.name() == u"annotation") {
                xml.skipCurrentElement(); // a comment on the cell
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            add(xml.text());
            break;
        default:
            break;
        }
    }
    return text;
}

// .ods: how a cell shows its number. Its style (table:style-name, else its row's or its
// column's default cell style) names a data style, <number:number-style>, currency, percentage
// or date style; each is kept here as the Excel format code that shows a number the same way.
struct OdsDataStyle {
    QString code;
    QList<std::pair<QString, QString>> maps; // style:map: its condition, the data style it applies
};

struct OdsStyles {
    QHash<QString, OdsDataStyle> data;  // by the data style's name
    QHash<QString, QString> cellData;   // a cell style's data style
    QHash<QString, QString> cellParent; // the parent of a cell style without a data style
    QHash<QString, QString> codes;      // a cell style's code, once worked out
};

// Text of a data style in its format code, every character after a "\"; in a percentage style
// its "%" is the percent sign that writes the value a hundred times.
void addLiteral(QString &code, QStringView text, bool percent) {
    for (const QChar c : text) {
        if (code.size() > numberformat::kMaxCodeLength)
            return;
        if (!(percent && c == u'%'))
            code += u'\\';
        code += c;
    }
}

// A <number:number> as placeholders: "#,##0.00" for two decimals, thousands grouped. One that
// sets no decimals is Calc's General ("Standard"): its digits as they are.
QString odsNumber(const QXmlStreamAttributes &a) {
    if (!a.hasAttribute(QLatin1String("number:decimal-places")))
        return QStringLiteral("General");
    const int decimals = std::clamp(a.value(QLatin1String("number:decimal-places")).toInt(), 0, 30);
    QStringView least = a.value(QLatin1String("number:min-decimal-places"));
    if (least.isEmpty())
        least = a.value(QLatin1String("loext:min-decimal-places"));
    const int minDecimals = least.isEmpty() ? decimals : std::clamp(least.toInt(), 0, decimals);
    const int zeros =
        std::clamp(a.value(QLatin1String("number:min-integer-digits")).toInt(), 0, 30);
    QString code;
    if (a.value(QLatin1String("number:grouping")) == u"true") {
        code = QString(std::max(0, 4 - zeros), u'#') + QString(zeros, u'0');
        code.insert(code.size() - 3, u',');
    } else {
        code = zeros == 0 ? QStringLiteral("#") : QString(zeros, u'0');
    }
    if (decimals > 0)
        code += u'.' + QString(minDecimals, u'0') + QString(decimals - minDecimals, u'#');
    // A display factor of 1000 writes thousands, of 1000000 millions.
    for (double factor = a.value(QLatin1String("number:display-factor")).toDouble();
         factor >= 1000 && code.size() < 80; factor /= 1000)
        code += u',';
    return code;
}

// A data style, the reader at its start element.
void readOdsDataStyle(QXmlStreamReader &xml, OdsStyles *styles) {
    const QString name = xml.attributes().value(QLatin1String("style:name")).toString();
    const bool percentage = xml.name() == u"percentage-style";
    OdsDataStyle style;
    while (xml.readNextStartElement()) {
        const QStringView part = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        const bool wide = a.value(QLatin1String("number:style")) == u"long";
        QString &code = style.code;
        if (part == u"map") {
            if (style.maps.size() < 16)
                style.maps.append({a.value(QLatin1String("style:condition")).toString(),
                                   a.value(QLatin1String("style:apply-style-name")).toString()});
        } else if (code.size() > numberformat::kMaxCodeLength) {
            // a style too long to be any shop's: its cells show their digits
        } else if (part == u"text" || part == u"currency-symbol") {
            addLiteral(code, elementText(xml), percentage && part == u"text");
            continue;
        } else if (part == u"number") {
            code += odsNumber(a);
        } else if (part == u"scientific-number") {
            code += QStringLiteral("0.00E+00"); // written as digits
        } else if (part == u"fraction") {
            code += QStringLiteral("# ?/?"); // written as digits
        } else if (part == u"day") {
            code += wide ? QStringLiteral("dd") : QStringLiteral("d");
        } else if (part == u"month") {
            const bool named = a.value(QLatin1String("number:textual")) == u"true";
            code += named ? (wide ? QStringLiteral("mmmm") : QStringLiteral("mmm"))
                          : (wide ? QStringLiteral("mm") : QStringLiteral("m"));
        } else if (part == u"year") {
            code += wide ? QStringLiteral("yyyy") : QStringLiteral("yy");
        } else if (part == u"day-of-week") {
            code += wide ? QStringLiteral("dddd") : QStringLiteral("ddd");
        } else if (part == u"hours") {
            code += wide ? QStringLiteral("hh") : QStringLiteral("h");
        } else if (part == u"minutes") {
            code += wide ? QStringLiteral("mm") : QStringLiteral("m");
        } else if (part == u"seconds") {
            code += wide ? QStringLiteral("ss") : QStringLiteral("s");
            const int decimals =
                std::clamp(a.value(QLatin1String("number:decimal-places")).toInt(), 0, 3);
            if (decimals > 0)
                code += u'.' + QString(decimals, u'0');
        } else if (part == u"am-pm") {
            code += QStringLiteral("AM/PM");
        } else if (part == u"text-content") {
            code += u'@';
        }
        xml.skipCurrentElement();
    }
    if (!name.isEmpty() && styles->data.size() < kMaxStyles)
        styles->data.insert(name, style);
}

// The styles of <office:styles> or <office:automatic-styles>, the reader at its start element.
void readOdsStyles(QXmlStreamReader &xml, OdsStyles *styles) {
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"number-style" || name == u"currency-style" || name == u"percentage-style" ||
            name == u"date-style" || name == u"time-style") {
            readOdsDataStyle(xml, styles);
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        if (name == u"style" && a.value(QLatin1String("style:family")) == u"table-cell" &&
            styles->cellData.size() + styles->cellParent.size() < kMaxStyles) {
            const QString cell = a.value(QLatin1String("style:name")).toString();
            const QStringView data = a.value(QLatin1String("style:data-style-name"));
            const QStringView parent = a.value(QLatin1String("style:parent-style-name"));
            if (!data.isEmpty())
                styles->cellData.insert(cell, data.toString());
            else if (!parent.isEmpty())
                styles->cellParent.insert(cell, parent.toString());
        }
        xml.skipCurrentElement();
    }
}

// styles.xml: the workbook's named styles ("Default", "Currency" ...) and their data styles.
QString odsStyleSheet(QXmlStreamReader &xml, OdsStyles *styles) {
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && (xml.name() == u"styles" || xml.name() == u"automatic-styles"))
            readOdsStyles(xml, styles);
    }
    return {};
}

// A data style's code with its style:map conditions, as far as they are Excel's sections: a
// style shown for value()>=0 (or >0) is the positive section, for value()<0 the negative one,
// for value()=0 the zero one; the data style itself shows the rest. Other conditions give the
// style alone.
QString odsDataCode(const OdsStyles &styles, const QString &name) {
    const auto style = styles.data.constFind(name);
    if (style == styles.data.constEnd())
        return {};
    if (style->maps.isEmpty())
        return style->code;
    std::optional<QString> positive;
    std::optional<QString> negative;
    std::optional<QString> zero;
    for (const auto &[condition, applied] : style->maps) {
        const QString test = QString(condition).remove(u' ');
        const QString code = styles.data.value(applied).code;
        // The first condition that holds is the one a number is shown by.
        if (test == u"value()>=0") {
            positive = positive.value_or(code);
            zero = zero.value_or(code);
        } else if (test == u"value()>0") {
            positive = positive.value_or(code);
        } else if (test == u"value()<0") {
            negative = negative.value_or(code);
        } else if (test == u"value()=0" || test == u"value()==0") {
            zero = zero.value_or(code);
        } else {
            return style->code;
        }
    }
    return positive.value_or(style->code) + u';' + negative.value_or(style->code) + u';' +
           zero.value_or(style->code);
}

// The code of a cell style's data style, its parents' where it has none; empty for none.
QString odsCellCode(OdsStyles &styles, const QString &cellStyle) {
    if (cellStyle.isEmpty())
        return {};
    if (const auto known = styles.codes.constFind(cellStyle); known != styles.codes.constEnd())
        return *known;
    QString name = cellStyle;
    QString data;
    for (int depth = 0; depth < 8 && data.isEmpty() && !name.isEmpty(); ++depth) {
        data = styles.cellData.value(name);
        name = styles.cellParent.value(name);
    }
    QString code = odsDataCode(styles, data);
    if (code.compare(u"General", Qt::CaseInsensitive) == 0 || code == u"@")
        code.clear();
    if (styles.codes.size() < kMaxStyles)
        styles.codes.insert(cellStyle, code);
    return code;
}

// .ods: the names of the sheets, the <table:table>s of content.xml.
QString odsSheets(QXmlStreamReader &xml, QStringList *names) {
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"table" &&
            xml.namespaceUri().endsWith(u"table:1.0")) {
            if (names->size() == kMaxSheets)
                return tooManySheets();
            *names << xml.attributes().value(QLatin1String("table:name")).toString();
            xml.skipCurrentElement();
        }
    }
    return {};
}

// .ods: the rows of sheet `sheet` into the table, and the automatic styles that show their
// numbers. A row or a cell repeated (table:number-rows-repeated, -columns-repeated) is kept as
// often as the table takes it and counted past that; empty ones, as a sheet repeats them to its
// edge, cost nothing.
QString odsRows(QXmlStreamReader &xml, int sheet, codelist::Table *table, OdsStyles *styles) {
    int tables = -1;
    qint64 line = 0;
    bool inTable = false;
    // The sheet's columns' default cell styles: where each run of columns starts, and its style.
    QList<qint64> columnStarts;
    QStringList columnStyles;
    qint64 columns = 0;
    const auto columnStyle = [&](qint64 column) {
        const auto after = std::upper_bound(columnStarts.cbegin(), columnStarts.cend(), column);
        return after == columnStarts.cbegin() ? QString()
                                              : columnStyles.at(after - columnStarts.cbegin() - 1);
    };
    const auto repeated = [](const QXmlStreamAttributes &a, QLatin1String name) {
        return std::clamp<qint64>(a.value(name).toLongLong(), 1, std::numeric_limits<int>::max());
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"table" && inTable) {
            inTable = false;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"automatic-styles" && tables < 0) {
            readOdsStyles(xml, styles);
            continue;
        }
        if (xml.name() == u"table" && xml.namespaceUri().endsWith(u"table:1.0")) {
            inTable = ++tables == sheet;
            if (!inTable)
                xml.skipCurrentElement();
            continue;
        }
        if (inTable && xml.name() == u"table-column") {
            const QXmlStreamAttributes a = xml.attributes();
            if (columns < kSheetColumns) {
                columnStarts << columns;
                columnStyles << a.value(QLatin1String("table:default-cell-style-name")).toString();
            }
            columns += repeated(a, QLatin1String("table:number-columns-repeated"));
            continue;
        }
        if (!inTable || xml.name() != u"table-row")
            continue;
        const qint64 rowRepeat =
            repeated(xml.attributes(), QLatin1String("table:number-rows-repeated"));
        const QString rowStyle =
            xml.attributes().value(QLatin1String("table:default-cell-style-name")).toString();
        SheetRow row(line + 1);
        qint64 column = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"table-cell" && xml.name() != u"covered-table-cell") {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            const qint64 repeat = repeated(a, QLatin1String("table:number-columns-repeated"));
            const QStringView type = a.value(QLatin1String("office:value-type"));
            QString code;
            if (type == u"float" || type == u"percentage" || type == u"currency" ||
                type == u"date") {
                QString style = a.value(QLatin1String("table:style-name")).toString();
                if (style.isEmpty())
                    style = rowStyle.isEmpty() ? columnStyle(column) : rowStyle;
                code = odsCellCode(*styles, style);
            }
            QString value;
            QString shown;
            if (type == u"float" || type == u"percentage" || type == u"currency") {
                value = numberText(a.value(QLatin1String("office:value")).toString());
                bool ok = false;
                const double number = a.value(QLatin1String("office:value")).toDouble(&ok);
                shown = ok ? shownNumber(number, value, code) : value;
                xml.skipCurrentElement();
            } else if (type == u"boolean") {
                // TRUE and FALSE, as .xlsx cells of truth read.
                value = a.value(QLatin1String("office:boolean-value")) == u"true"
                            ? QStringLiteral("TRUE")
                            : QStringLiteral("FALSE");
                shown = value;
                xml.skipCurrentElement();
            } else {
                const QString date = a.value(QLatin1String("office:date-value")).toString();
                value = odsCellText(xml); // text, dates and times as the sheet shows them
                if (value.isEmpty() && type == u"date")
                    value = date; // a date written without its text: as ISO writes it
                const std::optional<double> day =
                    type == u"date" ? numberformat::dayNumber(date) : std::nullopt;
                shown = day && numberformat::isDate(code) ? shownNumber(*day, value, code) : value;
            }
            row.set(column, value, shown, repeat);
            column += repeat;
        }
        row.addTo(*table, rowRepeat);
        line += rowRepeat;
    }
    return {};
}

} // namespace

// Goes by the ending alone; open() decides by what the archive contains.
bool isWorkbookName(const QString &path) {
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive);
}

QString numberText(const QString &stored) {
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return stored.trimmed();
    // Whole numbers as their digits, as long as a double holds every digit.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // Fifteen significant digits, as spreadsheets keep them.
    const QString rounded = QString::number(value, 'g', 15);
    if (!rounded.contains(u'e'))
        return rounded;
    if (std::fabs(value) >= 1)
        return text;
    // A small number (1E-11) as its digits: as many decimals as its fifteen digits need.
    const int decimals = std::clamp(14 - int(std::floor(std::log10(std::fabs(value)))), 0, 340);
    text = QString::number(value, 'f', decimals);
    while (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

Workbook open(const QString &path) {
    Workbook book;
    book.path = path;
    // Never opened unless it is a file: a pipe would block the program until its writer ends.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        book.error = failed(path, QStringLiteral("bukan berkas biasa"));
        return book;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        book.error = failed(path, file.errorString());
        return book;
    }
    if (file.size() > kMaxFileBytes) {
        book.error = failed(path, tooLargeFile());
        return book;
    }
    // Read to the limit and one byte more: a file may grow while it is read.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        book.error = failed(path, file.errorString());
        return book;
    }
    return fromBytes(bytes, path);
}

Workbook fromBytes(const QByteArray &bytes, const QString &path) {
    Workbook book;
    book.path = path;
    book.kind =
        path.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive) ? Workbook::Ods : Workbook::Xlsx;
    if (bytes.size() > kMaxFileBytes) {
        book.error = failed(path, tooLargeFile());
        return book;
    }
    book.bytes = bytes;
    // Excel keeps a workbook with a password in a compound file of its own, as it kept .xls.
    if (book.bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        book.error = failed(path, QStringLiteral("buku kerja ini dilindungi kata sandi, atau "
                                                 "berformat .xls lama. Buka di Excel atau "
                                                 "LibreOffice, lalu simpan tanpa kata sandi "
                                                 "sebagai .xlsx atau .ods."));
        return book;
    }
    const Archive zip(book.bytes);
    if (!zip.isOpen()) {
        book.error = failed(path, QStringLiteral("bukan buku kerja .xlsx atau .ods, atau "
                                                 "berkasnya rusak."));
        return book;
    }
    QString error;
    if (zip.has(QStringLiteral("content.xml")) ||
        zip.has(QStringLiteral("META-INF/manifest.xml"))) {
        // An OpenDocument file saved with a password keeps its parts encrypted, each named in
        // its manifest with the key's <manifest:encryption-data>.
        book.kind = Workbook::Ods;
        if (zip.contains(QStringLiteral("META-INF/manifest.xml"), "encryption-data", &error))
            error = QStringLiteral("berkas dilindungi kata sandi");
        if (error.isEmpty())
            error = zip.readXml(QStringLiteral("content.xml"), [&book](QXmlStreamReader &xml) {
                return odsSheets(xml, &book.sheets);
            });
    } else if (zip.has(QStringLiteral("xl/workbook.xml"))) {
        book.kind = Workbook::Xlsx;
        error = xlsxSheets(zip, book);
    } else {
        error = QStringLiteral("bukan buku kerja .xlsx atau .ods.");
    }
    if (error.isEmpty() && book.sheets.isEmpty())
        error = QStringLiteral("buku kerja tidak memiliki lembar kerja.");
    if (!error.isEmpty()) {
        if (error == QLatin1String("berkas dilindungi kata sandi"))
            error += QStringLiteral(". Buka di Excel atau LibreOffice, lalu simpan tanpa kata "
                                    "sandi.");
        book.error = failed(path, error);
        book.sheets.clear();
        book.sheetParts.clear();
    }
    return book;
}

codelist::ReadResult readSheet(const Workbook &book, int sheet) {
    codelist::ReadResult result;
    if (!book.error.isEmpty() || sheet < 0 || sheet >= book.sheets.size()) {
        result.error =
            book.error.isEmpty() ? QStringLiteral("Lembar kerja tidak ada.") : book.error;
        result.unreadable = true;
        return result;
    }
    const Archive zip(book.bytes);
    codelist::Table table;
    QString error;
    if (book.kind == Workbook::Ods) {
        OdsStyles styles;
        if (zip.has(QStringLiteral("styles.xml")))
            error = zip.readXml(QStringLiteral("styles.xml"), [&styles](QXmlStreamReader &xml) {
                return odsStyleSheet(xml, &styles);
            });
        if (error.isEmpty())
            error = zip.readXml(QStringLiteral("content.xml"), [&](QXmlStreamReader &xml) {
                return odsRows(xml, sheet, &table, &styles);
            });
    } else {
        error = xlsxRows(zip, book, sheet, &table);
    }
    if (!error.isEmpty()) {
        result.error = failed(book.path, error);
        result.unreadable = true;
        return result;
    }
    result = codelist::parseTable(table, true);
    if (!result.error.isEmpty())
        result.error =
            QStringLiteral("Lembar \"%1\" di %2: %3")
                .arg(book.sheets.at(sheet), QDir::toNativeSeparators(book.path), result.error);
    return result;
}

} // namespace workbook
