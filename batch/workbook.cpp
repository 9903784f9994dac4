/*
 * Reads .xlsx and .ods workbooks into rows of text. open() loads the file into memory, finds out
 * its format and lists the sheets; readSheet() later unpacks one sheet from those same bytes and
 * hands its rows to codelist::parseTable. Archive gives both of them the parts of the zip by name,
 * through minizip callbacks that read from memory. Helpers report failure as a text, empty for
 * success, and the two entry points put it into the result's `error`.
 */
#include "workbook.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <unzip.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace workbook {

namespace {

// A workbook is read whole into memory first: the archive is then read from there, whatever
// characters its path holds.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// No part of a list's workbook comes near this when unpacked; a part past it is refused.
constexpr quint64 kMaxPartBytes = 256 * 1024 * 1024;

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
    // The offset arrives unsigned; the cast gives a step backwards from the current place or the
    // end its sign again. Standing exactly at the end is allowed, and a refused seek leaves the
    // position alone.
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
    // Besides answering, this makes the part found the current one in the zip, and read() builds
    // on that. Upper and lower case in the name count.
    bool has(const QString &name) const {
        return m_zip && unzLocateFile(m_zip, name.toUtf8().constData(), 1) == UNZ_OK;
    }
    // The part's bytes; an error when it is missing, encrypted, too large or corrupt.
    QByteArray read(const QString &name, QString *error) const {
        // On success `*error` is left untouched, so callers must pass a text that is empty and
        // test it afterwards. An empty result alone is no sign of failure, as a part may be empty.
        if (!has(name)) {
            *error = QStringLiteral("bagian %1 tidak ada").arg(name);
            return {};
        }
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            *error = QStringLiteral("bagian %1 rusak").arg(name);
            return {};
        }
        // Bit 0 of a zip entry's flags marks it as encrypted.
        if (info.flag & 1) {
            *error = QStringLiteral("berkas dilindungi kata sandi");
            return {};
        }
        // Tested before the buffer is made, because the size is only what the archive claims and
        // would otherwise be allocated as it stands.
        if (info.uncompressed_size > kMaxPartBytes) {
            *error = QStringLiteral("bagian %1 terlalu besar").arg(name);
            return {};
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) {
            *error = QStringLiteral("bagian %1 rusak").arg(name);
            return {};
        }
        QByteArray out;
        out.resize(qsizetype(info.uncompressed_size));
        qsizetype got = 0;
        int n = 0;
        char spare;
        // Unpacks at most 1 MiB a call. Zero ends the loop early when the part is shorter than
        // stated, a negative number when the data is bad; both then fail the test for `whole`.
        while (got < out.size() &&
               (n = unzReadCurrentFile(m_zip, out.data() + got,
                                       unsigned(std::min<qsizetype>(out.size() - got, 1 << 20)))) > 0)
            got += n;
        // Nothing past the size the archive gives, and the checksum must match.
        const bool whole = n >= 0 && got == out.size() && unzReadCurrentFile(m_zip, &spare, 1) == 0;
        // The close comes first in the condition so that it also runs for an incomplete part. It
        // is also where minizip reports a wrong checksum, once all the data has been read.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK || !whole) {
            *error = QStringLiteral("bagian %1 rusak").arg(name);
            return {};
        }
        return out;
    }

  private:
    QByteArray m_bytes;
    unzFile m_zip = nullptr;
};

QString failed(const QString &path, const QString &why) {
    return QStringLiteral("Buku kerja tidak dapat dibaca: %1\n%2")
        .arg(QDir::toNativeSeparators(path), why);
}

QString xmlProblem(const QString &part, const QXmlStreamReader &xml) {
    return QStringLiteral("bagian %1 rusak (baris %2: %3)")
        .arg(part)
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

// "B12" → column 1 (from 0); -1 when the reference has no letters.
int cellColumn(QStringView reference) {
    // Letters count in base 26 with A as 1 and no zero. "AB12": A gives 1, then 1 * 26 + 2 = 28,
    // so column 27 from 0. Digits end the loop.
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference.at(i).isLetter(); ++i)
        column = column * 26 + (reference.at(i).toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

// The text of an element and every element inside it, as in <si><r><t>..</t></r></si>; text
// in phonetic runs (<rPh>) is not the cell's.
QString elementText(QXmlStreamReader &xml) {
    // Must be called on the element's start tag and leaves the reader on its end tag. On broken
    // XML it returns what it has so far, and the caller finds the error with hasError().
    QString text;
    int depth = 1;
    int skipped = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            // Once inside <rPh> every nested start raises the count and every end lowers it, so
            // text is taken again only after </rPh> itself.
            if (skipped > 0 || xml.name() == u"rPh")
                ++skipped;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (skipped > 0)
                --skipped;
            break;
        case QXmlStreamReader::Characters:
            if (skipped == 0)
                text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

// Puts `value` at `column` of the row, filling the columns before it with empty cells.
void setCell(QStringList &row, int column, const QString &value) {
    // Empty values are dropped here, so a formatted but empty cell after the last value does not
    // make the row longer. 16384 is the number of columns an Excel sheet has.
    if (column < 0 || column >= 16384 || value.isEmpty())
        return;
    // A value at column 3 of an empty row first adds four empty cells, then fills the last one.
    while (row.size() <= column)
        row << QString();
    row[column] = value;
}

// .xlsx: the workbook's sheets and where each is.
QString xlsxSheets(const Archive &zip, Workbook &book) {
    QString error;
    const QByteArray relations = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), &error);
    if (!error.isEmpty())
        return error;
    // The sheets in workbook.xml name only a relationship id, so the map from id to part has to be
    // complete before they are read.
    QHash<QString, QString> targets;
    QXmlStreamReader xml(relations);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            QString target = xml.attributes().value(QLatin1String("Target")).toString();
            // Targets are relative to "xl/" unless they start with a slash:
            // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while
            // "/xl/worksheets/sheet1.xml" only loses the slash, as zip names have none in front.
            target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), target);
        }
    }
    // The loop also ends on broken XML, so this test is what tells a damaged part from a finished
    // one.
    if (xml.hasError())
        return xmlProblem(QStringLiteral("xl/_rels/workbook.xml.rels"), xml);
    const QByteArray workbookXml = zip.read(QStringLiteral("xl/workbook.xml"), &error);
    if (!error.isEmpty())
        return error;
    QXmlStreamReader sheets(workbookXml);
    while (!sheets.atEnd()) {
        sheets.readNext();
        if (sheets.isStartElement() && sheets.name() == u"sheet") {
            QString id;
            for (const QXmlStreamAttribute &attribute : sheets.attributes()) {
                if (attribute.name() == u"id")
                    id = attribute.value().toString(); // r:id, whatever its prefix
            }
            // Both lists grow together, even when the id has no target, because xlsxRows finds the
            // part by the sheet's index.
            book.sheets << sheets.attributes().value(QLatin1String("name")).toString();
            book.sheetParts << targets.value(id);
        }
    }
    if (sheets.hasError())
        return xmlProblem(QStringLiteral("xl/workbook.xml"), sheets);
    return {};
}

QString xlsxRows(const Archive &zip, const Workbook &book, int sheet,
                 QList<codelist::TableRow> *rows) {
    QString error;
    QStringList shared;
    // Optional, since a workbook need not share any strings. When it exists every <si> is added,
    // empty ones too, as cells refer to them by position.
    if (zip.has(QStringLiteral("xl/sharedStrings.xml"))) {
        const QByteArray bytes = zip.read(QStringLiteral("xl/sharedStrings.xml"), &error);
        if (!error.isEmpty())
            return error;
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si")
                shared << elementText(xml);
        }
        if (xml.hasError())
            return xmlProblem(QStringLiteral("xl/sharedStrings.xml"), xml);
    }
    const QString part = book.sheetParts.value(sheet);
    const QByteArray bytes = zip.read(part, &error);
    if (!error.isEmpty())
        return error;
    QXmlStreamReader xml(bytes);
    // Points into `rows` and is set anew after each append, which may move the elements. Nothing
    // else may append while cells are being read.
    codelist::TableRow *row = nullptr;
    int column = -1;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const int number = xml.attributes().value(QLatin1String("r")).toInt();
            rows->append({{}, number > 0 ? number : (rows->isEmpty() ? 1 : rows->last().line + 1)});
            row = &rows->last();
            column = -1;
        } else if (xml.name() == u"c" && row) {
            const int c = cellColumn(xml.attributes().value(QLatin1String("r")));
            // A cell without a reference stands right after the previous one; starting from -1,
            // the first lands in column 0.
            column = c >= 0 ? c : column + 1;
            type = xml.attributes().value(QLatin1String("t")).toString();
        } else if ((xml.name() == u"v" || xml.name() == u"is") && row) {
            const bool inlineText = xml.name() == u"is";
            // Moves past the end of <v> or <is>. The cell's type decides what the text means: for
            // "s" it is an index into the shared strings, and without a type it is a number. Cell
            // styles are not read, so a date stored as a serial number comes out as that number.
            const QString value = elementText(xml);
            if (inlineText || type == u"inlineStr" || type == u"str")
                setCell(row->fields, column, value);
            else if (type == u"s")
                setCell(row->fields, column, shared.value(value.toInt()));
            else if (type == u"b")
                setCell(row->fields, column,
                        value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            else if (type == u"e" || type == u"d")
                setCell(row->fields, column, value);
            else
                setCell(row->fields, column, numberText(value));
        } else if (xml.name() == u"f") {
            xml.skipCurrentElement(); // the formula; its value follows in <v>
        }
    }
    if (xml.hasError())
        return xmlProblem(part, xml);
    return {};
}

// .ods: every sheet is a <table:table> of content.xml.
constexpr int kMaxRepeat = 100000;

// A cell's text: its paragraphs joined by line ends, <text:s> as spaces.
QString odsCellText(QXmlStreamReader &xml) {
    // Must be called on the cell's start tag and leaves the reader on its end tag, so that the
    // caller's loop over the row goes on with the next cell.
    QString text;
    int paragraphs = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            // Only paragraphs directly in the cell are counted, and each but the first gets a line
            // end in front: "a" and "b" become "a", a line end, "b".
            if (xml.name() == u"p" && depth == 2 && paragraphs++ > 0)
                text += u'\n';
            else if (xml.name() == u"s")
                text += QString(std::max(1, xml.attributes().value(QLatin1String("text:c")).toInt()), u' ');
            else if (xml.name() == u"tab")
                text += u'\t';
            else if (xml.name() == u"line-break")
                text += u'\n';
            else if (xml.name() == u"annotation") {
                xml.skipCurrentElement(); // a comment on the cell
                // The skip has already read the annotation's end tag, so the EndElement case will
                // not see it and the depth is put back here.
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

// Does two jobs. open() passes sheet -1 and collects the names; no table has that index, so all
// are skipped unread. readSheet() passes an index and no names, and gets that table's rows.
QString odsRows(const QByteArray &content, int sheet, QStringList *names,
                QList<codelist::TableRow> *rows) {
    QXmlStreamReader xml(content);
    int table = -1;
    int line = 0;
    bool inTable = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"table" && inTable) {
            inTable = false;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        // The namespace is tested because other vocabularies may also have an element called
        // "table".
        if (xml.name() == u"table" && xml.namespaceUri().endsWith(u"table:1.0")) {
            ++table;
            if (names)
                *names << xml.attributes().value(QLatin1String("table:name")).toString();
            inTable = table == sheet;
            if (!inTable)
                xml.skipCurrentElement();
            continue;
        }
        // Other elements are passed by without being skipped, so rows inside groups or header rows
        // are found too.
        if (!inTable || xml.name() != u"table-row")
            continue;
        // A missing attribute reads as 0 and is raised to 1.
        const int rowRepeat =
            std::clamp(xml.attributes().value(QLatin1String("table:number-rows-repeated")).toInt(), 1, 1 << 20);
        codelist::TableRow row{{}, line + 1};
        int column = 0;
        // Ends at the row's end tag, provided that each branch below reads its cell to the end.
        while (xml.readNextStartElement()) {
            // Cells hidden by a merged one still take up columns. Leaving them out would shift the
            // rest of the row to the left.
            if (xml.name() != u"table-cell" && xml.name() != u"covered-table-cell") {
                xml.skipCurrentElement();
                continue;
            }
            // Kept in a variable of its own because `type` is a view into it and is still used
            // after the reader has moved on.
            const QXmlStreamAttributes a = xml.attributes();
            const int repeat =
                std::clamp(a.value(QLatin1String("table:number-columns-repeated")).toInt(), 1, 1 << 16);
            const QStringView type = a.value(QLatin1String("office:value-type"));
            QString value;
            if (type == u"float" || type == u"percentage" || type == u"currency") {
                // Takes the stored value, not the text shown, so the cell's format has no
                // influence: a cell that shows 50% gives 0.5.
                value = numberText(a.value(QLatin1String("office:value")).toString());
                xml.skipCurrentElement();
            } else if (type == u"boolean") {
                value = a.value(QLatin1String("office:boolean-value")) == u"true" ? QStringLiteral("TRUE")
                                                                    : QStringLiteral("FALSE");
                xml.skipCurrentElement();
            } else {
                value = odsCellText(xml); // text, dates and times as the sheet shows them
            }
            // Trailing empty cells repeated to the sheet's edge make no columns.
            if (!value.isEmpty()) {
                for (int i = 0; i < std::min(repeat, 16384); ++i)
                    setCell(row.fields, column + i, value);
            }
            // Moves on by the full repeat even for empty cells, so the next value lands in its
            // true column.
            column += repeat;
        }
        const bool empty = row.fields.isEmpty();
        const int copies = empty ? 0 : std::min(rowRepeat, kMaxRepeat);
        for (int i = 0; i < copies; ++i) {
            rows->append(row);
            rows->last().line = line + 1 + i;
        }
        line += rowRepeat;
    }
    if (xml.hasError())
        return xmlProblem(QStringLiteral("content.xml"), xml);
    return {};
}

} // namespace

// Goes by the ending alone; open() decides by what the archive contains.
bool isWorkbookName(const QString &path) {
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive);
}

// Undoes the exponents and rounding noise with which workbooks store numbers, so that a long code
// survives: "8.99123456789E12" becomes "8991234567890". Text that is not a number is returned
// trimmed.
QString numberText(const QString &stored) {
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return stored.trimmed();
    // Whole numbers as their digits, as long as a double holds every digit.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // The plain form is needed only when the one with 15 digits below has an exponent: 0.00001234
    // would be "1.234e-05" there, so "0.00001234" is used. The zeros cut off are decimals, as the
    // point stops the loop.
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // Fifteen significant digits, as spreadsheets keep them.
    const QString rounded = QString::number(value, 'g', 15);
    return rounded.contains(u'e') ? text : rounded;
}

Workbook open(const QString &path) {
    Workbook book;
    // A first guess, for a workbook that fails before its contents are seen; the parts found below
    // overrule the name.
    book.kind = path.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive) ? Workbook::Ods
                                                                            : Workbook::Xlsx;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        book.error = failed(path, file.errorString());
        return book;
    }
    // Checked before reading, so that a huge file never gets into memory.
    if (file.size() > kMaxFileBytes) {
        book.error = failed(path, QStringLiteral("berkas terlalu besar"));
        return book;
    }
    book.bytes = file.readAll();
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
    // The format is told by its main part, so a workbook with the wrong ending still opens.
    if (zip.has(QStringLiteral("content.xml"))) {
        book.kind = Workbook::Ods;
        const QByteArray manifest = zip.read(QStringLiteral("META-INF/manifest.xml"), &error);
        // A password leaves the parts of an .ods readable as zip entries with scrambled contents,
        // and only the manifest tells. So it is looked at before content.xml is parsed, which
        // would otherwise be reported as damaged.
        if (manifest.contains("encryption-data"))
            error = QStringLiteral("berkas dilindungi kata sandi");
        if (error.isEmpty()) {
            const QByteArray content = zip.read(QStringLiteral("content.xml"), &error);
            QList<codelist::TableRow> none;
            if (error.isEmpty())
                error = odsRows(content, -1, &book.sheets, &none);
        }
    } else if (zip.has(QStringLiteral("xl/workbook.xml"))) {
        book.kind = Workbook::Xlsx;
        error = xlsxSheets(zip, book);
    } else {
        error = QStringLiteral("bukan buku kerja .xlsx atau .ods.");
    }
    if (error.isEmpty() && book.sheets.isEmpty())
        error = QStringLiteral("buku kerja tidak memiliki lembar kerja.");
    if (!error.isEmpty()) {
        // Matches the exact text set in Archive::read and above, so the three must be changed
        // together.
        if (error == QLatin1String("berkas dilindungi kata sandi"))
            error += QStringLiteral(". Buka di Excel atau LibreOffice, lalu simpan tanpa kata "
                                    "sandi.");
        book.error = failed(path, error);
        // A failed workbook offers no sheets, even when some were found before the error.
        book.sheets.clear();
        book.sheetParts.clear();
    }
    return book;
}

// `sheet` is an index into book.sheets. Every call unpacks and parses again, and nothing in the
// book changes.
codelist::ReadResult readSheet(const Workbook &book, int sheet) {
    codelist::ReadResult result;
    if (!book.error.isEmpty() || sheet < 0 || sheet >= book.sheets.size()) {
        result.error = book.error.isEmpty() ? QStringLiteral("Lembar kerja tidak ada.") : book.error;
        result.unreadable = true;
        return result;
    }
    // Works on the bytes kept by open(), so the sheet matches the list of names even if the file
    // has since been changed or removed.
    const Archive zip(book.bytes);
    QList<codelist::TableRow> rows;
    QString error;
    if (book.kind == Workbook::Ods) {
        const QByteArray content = zip.read(QStringLiteral("content.xml"), &error);
        if (error.isEmpty())
            error = odsRows(content, sheet, nullptr, &rows);
    } else {
        error = xlsxRows(zip, book, sheet, &rows);
    }
    // Rows read before an error are thrown away with it, so half a sheet is never passed on as a
    // list.
    if (!error.isEmpty()) {
        result.error = QStringLiteral("Buku kerja tidak dapat dibaca: %1").arg(error);
        result.unreadable = true;
        return result;
    }
    // Replaces the whole result, so anything set on it before this point would be lost. An error
    // from here is about the table's contents and gets the sheet's name in front.
    result = codelist::parseTable(rows, true);
    if (!result.error.isEmpty())
        result.error = QStringLiteral("Lembar \"%1\": %2").arg(book.sheets.at(sheet), result.error);
    return result;
}

} // namespace workbook
