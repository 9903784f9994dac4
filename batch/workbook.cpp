#include "workbook.h"

#include "numberformat.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <unzip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace workbook {

namespace {

// A cell shows no more spaces in a row than this, whatever its file says (text:c of .ods).
constexpr int kMaxRepeatedSpaces = 1000;

// A workbook is read whole into memory first: the archive is then read from there, whatever
// characters its path holds.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// No part of a list's workbook comes near this when unpacked; a part past it is refused.
constexpr quint64 kMaxPartBytes = 256 * 1024 * 1024;
// Excel keeps at most 64,000 cell formats; styles past this many are not read, and their cells
// show their digits.
constexpr int kMaxStyles = 65536;

// minizip's file functions over a byte array.
struct Memory {
    const QByteArray *bytes = nullptr;
    qint64 at = 0;
};

voidpf memoryOpen(voidpf opaque, const void *, int) {
    return new Memory{static_cast<const QByteArray *>(opaque), 0};
}

uLong memoryRead(voidpf, voidpf stream, void *buffer, uLong size) {
    auto *m = static_cast<Memory *>(stream);
    const qint64 n = std::clamp<qint64>(m->bytes->size() - m->at, 0, qint64(size));
    std::memcpy(buffer, m->bytes->constData() + m->at, size_t(n));
    m->at += n;
    return uLong(n);
}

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

int memoryError(voidpf, voidpf) {
    return 0;
}

// A zip archive in memory, its parts read by name.
class Archive {
  public:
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
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool has(const QString &name) const {
        return m_zip && unzLocateFile(m_zip, name.toUtf8().constData(), 1) == UNZ_OK;
    }
    // The part's bytes; an error when it is missing, encrypted, too large or corrupt.
    QByteArray read(const QString &name, QString *error) const {
        if (!has(name)) {
            *error = QStringLiteral("bagian %1 tidak ada").arg(name);
            return {};
        }
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            *error = QStringLiteral("bagian %1 rusak").arg(name);
            return {};
        }
        if (info.flag & 1) {
            *error = QStringLiteral("berkas dilindungi kata sandi");
            return {};
        }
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
        while (got < out.size() &&
               (n = unzReadCurrentFile(m_zip, out.data() + got,
                                       unsigned(std::min<qsizetype>(out.size() - got, 1 << 20)))) > 0)
            got += n;
        // Nothing past the size the archive gives, and the checksum must match.
        const bool whole = n >= 0 && got == out.size() && unzReadCurrentFile(m_zip, &spare, 1) == 0;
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
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference.at(i).isLetter(); ++i)
        column = column * 26 + (reference.at(i).toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

// The text of an element and every element inside it, as in <si><r><t>..</t></r></si>; text
// in phonetic runs (<rPh>) is not the cell's.
QString elementText(QXmlStreamReader &xml) {
    QString text;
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
            if (skipped == 0)
                text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

// Puts a cell at `column` of the row, its value and its text as the sheet shows it, filling the
// columns before it with empty cells.
void setCell(codelist::TableRow &row, int column, const QString &value, const QString &shown) {
    if (column < 0 || column >= 16384 || (value.isEmpty() && shown.isEmpty()))
        return;
    while (row.fields.size() <= column)
        row.fields << QString();
    while (row.shown.size() <= column)
        row.shown << QString();
    row.fields[column] = value;
    row.shown[column] = shown;
}

void setCell(codelist::TableRow &row, int column, const QString &value) {
    setCell(row, column, value, value);
}

// A number cell as its format shows it; its digits where the format gives none of its own.
QString shownNumber(double value, const QString &digits, const QString &code) {
    if (code.isEmpty())
        return digits;
    return numberformat::format(value, code).value_or(digits);
}

// .xlsx: the workbook's sheets and where each is.
QString xlsxSheets(const Archive &zip, Workbook &book) {
    QString error;
    const QByteArray relations = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), &error);
    if (!error.isEmpty())
        return error;
    QHash<QString, QString> targets;
    QXmlStreamReader xml(relations);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            QString target = xml.attributes().value(QLatin1String("Target")).toString();
            target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), target);
        }
    }
    if (xml.hasError())
        return xmlProblem(QStringLiteral("xl/_rels/workbook.xml.rels"), xml);
    const QByteArray workbookXml = zip.read(QStringLiteral("xl/workbook.xml"), &error);
    if (!error.isEmpty())
        return error;
    QXmlStreamReader sheets(workbookXml);
    while (!sheets.atEnd()) {
        sheets.readNext();
        if (sheets.isStartElement() && sheets.name() == u"workbookPr") {
            const QStringView date1904 = sheets.attributes().value(QLatin1String("date1904"));
            book.date1904 = date1904 == u"1" || date1904 == u"true";
        } else if (sheets.isStartElement() && sheets.name() == u"sheet") {
            QString id;
            for (const QXmlStreamAttribute &attribute : sheets.attributes()) {
                if (attribute.name() == u"id")
                    id = attribute.value().toString(); // r:id, whatever its prefix
            }
            book.sheets << sheets.attributes().value(QLatin1String("name")).toString();
            book.sheetParts << targets.value(id);
        }
    }
    if (sheets.hasError())
        return xmlProblem(QStringLiteral("xl/workbook.xml"), sheets);
    return {};
}

// .xlsx: the number format code of every cell format (the cellXfs a cell's "s" counts), from
// xl/styles.xml; empty for General. A workbook without styles has none.
QString xlsxFormats(const Archive &zip, QStringList *formats) {
    if (!zip.has(QStringLiteral("xl/styles.xml")))
        return {};
    QString error;
    const QByteArray bytes = zip.read(QStringLiteral("xl/styles.xml"), &error);
    if (!error.isEmpty())
        return error;
    QHash<int, QString> codes; // <numFmts>: a code for each numFmtId of the workbook's own
    enum { Elsewhere, InNumFmts, InCellXfs } within = Elsewhere;
    QXmlStreamReader xml(bytes);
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
        } else if (within == InNumFmts && xml.name() == u"numFmt" && codes.size() < kMaxStyles) {
            const QStringView code = xml.attributes().value(QLatin1String("formatCode"));
            // A code too long to be any shop's is written as no format.
            codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                         code.size() > numberformat::kMaxCodeLength ? QString() : code.toString());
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
    if (xml.hasError())
        return xmlProblem(QStringLiteral("xl/styles.xml"), xml);
    return {};
}

QString xlsxRows(const Archive &zip, const Workbook &book, int sheet,
                 QList<codelist::TableRow> *rows) {
    QString error;
    QStringList formats;
    error = xlsxFormats(zip, &formats);
    if (!error.isEmpty())
        return error;
    QStringList shared;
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
    codelist::TableRow *row = nullptr;
    int column = -1;
    QString type;
    QString format; // the cell's number format code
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
            column = c >= 0 ? c : column + 1;
            type = xml.attributes().value(QLatin1String("t")).toString();
            format = formats.value(xml.attributes().value(QLatin1String("s")).toInt());
        } else if ((xml.name() == u"v" || xml.name() == u"is") && row) {
            const bool inlineText = xml.name() == u"is";
            const QString value = elementText(xml);
            if (inlineText || type == u"inlineStr" || type == u"str") {
                setCell(*row, column, value);
            } else if (type == u"s") {
                // An index of the shared texts; one that is none is no workbook Excel wrote.
                bool ok = false;
                const int index = value.trimmed().toInt(&ok);
                if (!ok || index < 0 || index >= shared.size())
                    return QStringLiteral("bagian %1 rusak (baris %2: teks bersama \"%3\" tidak "
                                          "ada)")
                        .arg(part)
                        .arg(xml.lineNumber())
                        .arg(value.left(20));
                setCell(*row, column, shared.at(index));
            } else if (type == u"b") {
                setCell(*row, column,
                        value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            } else if (type == u"d") {
                // A date written as ISO 8601 (strict Open XML), shown by its date format.
                const std::optional<double> day = numberformat::dayNumber(value.trimmed());
                setCell(*row, column, value,
                        day && numberformat::isDate(format) ? shownNumber(*day, value, format)
                                                            : value);
            } else if (type == u"e") {
                setCell(*row, column, value);
            } else {
                const QString digits = numberText(value);
                bool ok = false;
                double number = value.trimmed().toDouble(&ok);
                // Excel for Mac's day numbers count four years and a day later.
                if (ok && book.date1904 && numberformat::isDate(format))
                    number += 1462;
                setCell(*row, column, digits, ok ? shownNumber(number, digits, format) : digits);
            }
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
    QString text;
    int paragraphs = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == u"p" && depth == 2 && paragraphs++ > 0)
                text += u'\n';
            else if (xml.name() == u"s")
                // Spaces repeated, as many as a cell can show (a file may ask for billions).
                text += QString(std::clamp(xml.attributes().value(QLatin1String("text:c")).toInt(),
                                           1, kMaxRepeatedSpaces),
                                u' ');
            else if (xml.name() == u"tab")
                text += u'\t';
            else if (xml.name() == u"line-break")
                text += u'\n';
            else if (xml.name() == u"annotation") {
                xml.skipCurrentElement(); // a comment on the cell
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
            addLiteral(code, xml.readElementText(QXmlStreamReader::IncludeChildElements),
                       percentage && part == u"text");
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
QString odsStyleSheet(const QByteArray &bytes, OdsStyles *styles) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && (xml.name() == u"styles" || xml.name() == u"automatic-styles"))
            readOdsStyles(xml, styles);
    }
    if (xml.hasError())
        return xmlProblem(QStringLiteral("styles.xml"), xml);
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

// The sheets' names, and with `styles` the rows of sheet `sheet` and the styles that show
// their numbers.
QString odsRows(const QByteArray &content, int sheet, QStringList *names,
                QList<codelist::TableRow> *rows, OdsStyles *styles = nullptr) {
    QXmlStreamReader xml(content);
    int table = -1;
    int line = 0;
    bool inTable = false;
    // The sheet's columns' default cell styles: where each run of columns starts, and its style.
    QList<int> columnStarts;
    QStringList columnStyles;
    int columns = 0;
    const auto columnStyle = [&](int column) {
        const auto after = std::upper_bound(columnStarts.cbegin(), columnStarts.cend(), column);
        return after == columnStarts.cbegin() ? QString()
                                              : columnStyles.at(after - columnStarts.cbegin() - 1);
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"table" && inTable) {
            inTable = false;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"automatic-styles" && table < 0) {
            if (styles)
                readOdsStyles(xml, styles);
            else
                xml.skipCurrentElement();
            continue;
        }
        if (xml.name() == u"table" && xml.namespaceUri().endsWith(u"table:1.0")) {
            ++table;
            if (names)
                *names << xml.attributes().value(QLatin1String("table:name")).toString();
            inTable = table == sheet;
            if (!inTable)
                xml.skipCurrentElement();
            continue;
        }
        if (inTable && xml.name() == u"table-column") {
            const int repeat = std::clamp(
                xml.attributes().value(QLatin1String("table:number-columns-repeated")).toInt(), 1,
                16384);
            if (columns < 16384) {
                columnStarts << columns;
                columnStyles << xml.attributes()
                                    .value(QLatin1String("table:default-cell-style-name"))
                                    .toString();
            }
            columns += repeat;
            continue;
        }
        if (!inTable || xml.name() != u"table-row")
            continue;
        const int rowRepeat =
            std::clamp(xml.attributes().value(QLatin1String("table:number-rows-repeated")).toInt(), 1, 1 << 20);
        const QString rowStyle =
            xml.attributes().value(QLatin1String("table:default-cell-style-name")).toString();
        codelist::TableRow row{{}, line + 1, {}};
        int column = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"table-cell" && xml.name() != u"covered-table-cell") {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            const int repeat =
                std::clamp(a.value(QLatin1String("table:number-columns-repeated")).toInt(), 1, 1 << 16);
            const QStringView type = a.value(QLatin1String("office:value-type"));
            QString code;
            if (styles && (type == u"float" || type == u"percentage" || type == u"currency" ||
                           type == u"date")) {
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
                value = a.value(QLatin1String("office:boolean-value")) == u"true" ? QStringLiteral("TRUE")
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
            // Trailing empty cells repeated to the sheet's edge make no columns.
            if (!value.isEmpty() || !shown.isEmpty()) {
                for (int i = 0; i < std::min(repeat, 16384); ++i)
                    setCell(row, column + i, value, shown);
            }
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
    book.kind = path.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive) ? Workbook::Ods
                                                                            : Workbook::Xlsx;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        book.error = failed(path, file.errorString());
        return book;
    }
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
    if (zip.has(QStringLiteral("content.xml"))) {
        book.kind = Workbook::Ods;
        const QByteArray manifest = zip.read(QStringLiteral("META-INF/manifest.xml"), &error);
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
        result.error = book.error.isEmpty() ? QStringLiteral("Lembar kerja tidak ada.") : book.error;
        result.unreadable = true;
        return result;
    }
    const Archive zip(book.bytes);
    QList<codelist::TableRow> rows;
    QString error;
    if (book.kind == Workbook::Ods) {
        OdsStyles styles;
        if (zip.has(QStringLiteral("styles.xml"))) {
            const QByteArray named = zip.read(QStringLiteral("styles.xml"), &error);
            if (error.isEmpty())
                error = odsStyleSheet(named, &styles);
        }
        const QByteArray content =
            error.isEmpty() ? zip.read(QStringLiteral("content.xml"), &error) : QByteArray();
        if (error.isEmpty())
            error = odsRows(content, sheet, nullptr, &rows, &styles);
    } else {
        error = xlsxRows(zip, book, sheet, &rows);
    }
    if (!error.isEmpty()) {
        result.error = QStringLiteral("Buku kerja tidak dapat dibaca: %1").arg(error);
        result.unreadable = true;
        return result;
    }
    result = codelist::parseTable(rows, true);
    if (!result.error.isEmpty())
        result.error = QStringLiteral("Lembar \"%1\": %2").arg(book.sheets.at(sheet), result.error);
    return result;
}

} // namespace workbook
