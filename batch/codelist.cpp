#include "codelist.h"

#include "counts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include "catalogue.h"

#include <algorithm>
#include <limits>

namespace codelist {

namespace {

// Tab, else semicolon, else comma: the first of them found outside quotes anywhere in the list.
// A quote opens a quoted field only at the field's start, as the records are split; one inside
// a field (12" pipa) is a character of it.
QChar firstSeparator(QStringView text) {
    bool quoted = false;
    bool atStart = true;
    bool semicolon = false;
    bool comma = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"')
                    ++i;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == u'"' && atStart) {
            quoted = true;
            atStart = false;
            continue;
        }
        if (c == u'\t')
            return c;
        semicolon = semicolon || c == u';';
        comma = comma || c == u',';
        atStart = c == u';' || c == u',' || c == u'\n' || c == u'\r';
    }
    return semicolon ? QChar(u';') : comma ? QChar(u',') : QChar();
}

bool hasText(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

// Walks a list's records and their fields as RFC 4180 splits them by `separator` (none when
// null): doubled quotes, separators and line ends inside quotes; a quote opens a quoted field
// only where the field has nothing yet; a CR before a LF (or at the end) is no character; with
// `crOnly`, a CR alone ends a line. The sink is told each field's text, in pieces, each field's
// end and each record's start and end; its endRecord() returns false to stop. Returns the line a
// quoted field that never ends starts on, or 0.
template <typename Sink>
int scanRecords(QStringView text, QChar separator, bool crOnly, Sink &sink) {
    const qsizetype n = text.size();
    const char16_t *d = text.utf16();
    const bool split = !separator.isNull();
    const char16_t by = separator.unicode();
    const auto lineEnd = [crOnly](char16_t c) { return c == u'\n' || (crOnly && c == u'\r'); };
    int line = 1;
    int quoteLine = 0;
    bool quoted = false;
    qsizetype fieldChars = 0; // the field's characters so far
    bool fieldsEnded = false; // the record has fields ended already
    sink.startRecord(line);
    qsizetype i = 0;
    while (i < n) {
        if (quoted) {
            qsizetype j = i;
            while (j < n && d[j] != u'"' && !lineEnd(d[j]))
                ++j;
            if (j > i) {
                sink.text(text.sliced(i, j - i));
                fieldChars += j - i;
            }
            if (j == n)
                break;
            if (d[j] == u'"' && j + 1 < n && d[j + 1] == u'"') {
                sink.text(u"\"");
                ++fieldChars;
                i = j + 2;
            } else if (d[j] == u'"') {
                quoted = false;
                i = j + 1;
            } else {
                ++line; // a line end inside the quotes is the field's
                sink.text(u"\n");
                ++fieldChars;
                i = j + 1;
            }
            continue;
        }
        const char16_t c = d[i];
        if (c == u'"' && fieldChars == 0) {
            quoted = true;
            quoteLine = line;
            ++i;
        } else if (split && c == by) {
            sink.endField();
            fieldChars = 0;
            fieldsEnded = true;
            ++i;
        } else if (c == u'\r' && !crOnly && (i + 1 == n || d[i + 1] == u'\n')) {
            ++i; // the CR of a CR LF line end
        } else if (lineEnd(c)) {
            sink.endField();
            if (!sink.endRecord())
                return 0;
            fieldChars = 0;
            fieldsEnded = false;
            sink.startRecord(++line);
            ++i;
        } else {
            // A run of the field's characters, up to what may end it.
            qsizetype j = i + 1;
            while (j < n && !(split && d[j] == by) && d[j] != u'\r' && d[j] != u'\n')
                ++j;
            sink.text(text.sliced(i, j - i));
            fieldChars += j - i;
            i = j;
        }
    }
    if (fieldChars > 0 || fieldsEnded) {
        sink.endField();
        sink.endRecord();
    }
    return quoted ? quoteLine : 0;
}

// Whether every line that is not empty has the same number of fields, two or more; nothing is
// kept, and the walk stops at the first line that differs.
struct EvenSplit {
    qsizetype fields = 0;
    bool firstHasText = false;
    qsizetype width = -1;
    bool even = true;

    void startRecord(int) {
        fields = 0;
        firstHasText = false;
    }
    void text(QStringView piece) {
        if (fields == 0 && !firstHasText)
            firstHasText = hasText(piece);
    }
    void endField() { ++fields; }
    bool endRecord() {
        if (fields == 1 && !firstHasText)
            return true; // an empty line
        if (width < 0)
            width = fields;
        even = fields == width;
        return even;
    }
    bool splitsEvenly() const { return even && width >= 2; }
};

// The records kept as a table takes them (see Table): fields past kMaxColumns and records past
// the rows a list holds are only counted, a field's text is cut past kMaxCellLength.
struct KeptRecords {
    Table table;
    TableRow row;
    QString field;
    qsizetype width = 0;
    bool holdsText = false;
    bool keeping = true;

    void startRecord(int line) {
        keeping = table.rows.size() < kMaxTableRows;
        row = TableRow{{}, line};
        field.clear();
        width = 0;
        holdsText = false;
    }
    void text(QStringView piece) {
        if (keeping && width < kMaxColumns)
            appendCut(field, piece);
        holdsText = holdsText || hasText(piece);
    }
    void endField() {
        if (keeping && width < kMaxColumns)
            row.fields << field;
        field.clear();
        ++width;
    }
    bool endRecord() {
        if (holdsText)
            table.add(row, 1, width);
        return true;
    }
};

bool isOneOf(const QString &key, std::initializer_list<const char *> words) {
    for (const char *word : words) {
        if (key == QLatin1String(word))
            return true;
    }
    return false;
}

// Where each column of a list goes: the code's and the quantity's column (-1: none), and the
// name of every column that is a field (empty for the code and quantity columns).
struct Columns {
    int code = 0;
    int quantity = 1;
    QStringList names;  // by column
    QStringList header; // the header's own names, by column
    QString error;
};

QString numbered(int column) {
    return QStringLiteral("Kolom %1").arg(column + 1);
}

// A number, as a value stands in a list and no column is named: digits, perhaps with a sign,
// separators and spaces ("8991234501017", "2", "1.000", "12,50").
bool isNumber(const QString &field) {
    bool digit = false;
    for (const QChar c : field) {
        if (c.isDigit())
            digit = true;
        else if (c != u'.' && c != u',' && c != u'-' && c != u'+' && !c.isSpace())
            return false;
    }
    return digit;
}

// A first line is the list's header when it names a code, quantity or symbology column (or a
// column of row numbers, "No", "Nomor") and none of its values is a number: "8991234501017;2;EAN"
// and "ABC;1;Data" are rows whose last column happens to hold a column's name.
bool isHeader(const QStringList &fields) {
    return std::any_of(fields.begin(), fields.end(),
                       [](const QString &field) {
                           return columnRole(field) != ColumnRole::Field ||
                                  isOneOf(columnKey(field), {"no", "nomor", "nourut"});
                       }) &&
           std::none_of(fields.begin(), fields.end(), isNumber);
}

Columns headerColumns(const QStringList &header) {
    Columns columns;
    columns.code = columns.quantity = -1;
    // The code is the column whose name says barcode most plainly, the first of those.
    int best = 0;
    for (int i = 0; i < header.size(); ++i) {
        if (const int rank = codeRank(header.at(i).trimmed()); rank > best) {
            best = rank;
            columns.code = i;
        }
    }
    QSet<QString> taken;
    for (int i = 0; i < header.size(); ++i) {
        const QString name = header.at(i).trimmed();
        columns.header << name;
        const ColumnRole role = columnRole(name);
        if (i == columns.code) {
            columns.names << QString();
            continue;
        }
        if (role == ColumnRole::Quantity && columns.quantity < 0) {
            columns.quantity = i;
            columns.names << QString();
            continue;
        }
        // A column without a name, or with one taken already, gets a name of its own.
        QString field = name.isEmpty() ? numbered(i) : name;
        for (int n = 2; taken.contains(columnKey(field)); ++n)
            field = QStringLiteral("%1 (%2)").arg(name.isEmpty() ? numbered(i) : name).arg(n);
        taken.insert(columnKey(field));
        columns.names << field;
    }
    if (columns.code < 0)
        columns.error = QStringLiteral("Baris %1: tidak ada kolom Kode Nomor (\"Kode Nomor\", "
                                       "\"Kode\", \"Barcode\" ...) di antara nama kolom.");
    return columns;
}

// Windows-1252: Latin-1 with letters and signs in place of the controls 0x80 to 0x9F (the five
// bytes it leaves out stay those controls).
QString fromWindows1252(const QByteArray &bytes) {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text = QString::fromLatin1(bytes);
    for (QChar &c : text) {
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = QChar(kHigh[c.unicode() - 0x80]);
    }
    return text;
}

} // namespace

bool isSymbologyNumber(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 3)
        return false;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return catalogue::entryNumber(catalogue::findByNumber(QString::number(t.toInt()))) ==
           QString::number(t.toInt());
}

QString columnKey(const QString &name) {
    QString key;
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            key += c.toLower();
    }
    return key;
}

int codeRank(const QString &name) {
    const QString key = columnKey(name);
    if (key == QLatin1String("kodenomor")) // the name "Simpan Daftar" writes
        return 3;
    if (isOneOf(key, {"barcode", "barcodes", "kodebarcode", "kodebatang", "ean", "ean13", "upc",
                      "upca", "gtin", "gtin13"}))
        return 2;
    if (isOneOf(key, {"kode", "kodebarang", "kodeproduk", "code", "data", "sku", "plu"}))
        return 1;
    return 0;
}

ColumnRole columnRole(const QString &name) {
    const QString key = columnKey(name);
    if (codeRank(name) > 0)
        return ColumnRole::Code;
    if (isOneOf(key, {"jumlah", "jml", "jumlahlabel", "banyak", "banyaknya", "kuantitas", "qty",
                      "quantity", "count", "copies", "labels"}))
        return ColumnRole::Quantity;
    if (isOneOf(key, {"tipe", "type", "simbologi", "symbology", "jenisbarcode"}))
        return ColumnRole::Symbology;
    return ColumnRole::Field;
}

ReadResult parseList(const QString &text) {
    // Lines ended by CR alone (a classic Mac's text, Excel's "CSV (Macintosh)") are lines too.
    const bool crOnly = !text.contains(u'\n') && text.contains(u'\r');
    // The separator that splits every line into the same number of fields: tab, semicolon,
    // comma, the first that does. A comma file may hold a ";" in a name ("Sabun; isi 3") and a
    // semicolon file a "," in a price; neither splits evenly by it. Where none splits evenly (a
    // line of the list left shorter), the first found outside quotes.
    QChar separator;
    for (const QChar candidate : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        if (!text.contains(candidate))
            continue;
        EvenSplit split;
        scanRecords(text, candidate, crOnly, split);
        if (split.splitsEvenly()) {
            separator = candidate;
            break;
        }
    }
    if (separator.isNull())
        separator = firstSeparator(text);
    KeptRecords kept;
    if (const int openQuote = scanRecords(text, separator, crOnly, kept); openQuote > 0) {
        ReadResult result;
        result.error =
            QStringLiteral("Baris %1: tanda kutip dibuka tetapi tidak ditutup.").arg(openQuote);
        return result;
    }
    return parseTable(kept.table, false);
}

bool isScientific(const QString &code) {
    static const QRegularExpression exponent(QStringLiteral("^[0-9]+([.,][0-9]+)?[eE][+-][0-9]+$"));
    return exponent.match(code.trimmed()).hasMatch();
}

void appendCut(QString &cell, QStringView text) {
    if (cell.size() <= kMaxCellLength)
        cell += text.first(std::min<qsizetype>(text.size(), kMaxCellLength + 1 - cell.size()));
}

void Table::add(const TableRow &row, qint64 copies, qsizetype width) {
    width = std::max(width, row.fields.size());
    if (width > widest) {
        widest = width;
        widestLine = row.line;
    }
    const qint64 kept = std::clamp<qint64>(kMaxTableRows - rows.size(), 0, copies);
    for (qint64 copy = 0; copy < kept; ++copy) {
        rows.append(row);
        rows.last().line = int(std::min<qint64>(row.line + copy, std::numeric_limits<int>::max()));
    }
    moreRows += copies - kept;
}

ReadResult parseTable(const Table &table, bool sheet) {
    ReadResult result;
    QList<const TableRow *> records;
    records.reserve(table.rows.size());
    for (const TableRow &record : table.rows)
        records << &record;
    // A cell too long for a list, named by its row and column (the header's name once known).
    const auto tooLong = [](const TableRow &record) {
        for (qsizetype i = 0; i < record.fields.size(); ++i) {
            if (record.fields.at(i).size() > kMaxCellLength ||
                record.shown.value(i).size() > kMaxCellLength)
                return int(i);
        }
        return -1;
    };
    const QString tooLongText = QStringLiteral("isi sel lebih panjang dari batas %1 karakter.")
                                    .arg(countText(kMaxCellLength));
    Columns columns;
    columns.names = {QString(), QString()};
    // A sheet's first row is its header unless it holds a number (a sheet of codes alone).
    const auto header = [sheet](const QStringList &fields) {
        return sheet ? std::none_of(fields.begin(), fields.end(), isNumber) : isHeader(fields);
    };
    if (!records.isEmpty() && header(records.constFirst()->fields)) {
        const TableRow &first = *records.constFirst();
        if (const int column = tooLong(first); column >= 0) {
            result.error = QStringLiteral("Baris %1, kolom %2: %3")
                               .arg(first.line)
                               .arg(column + 1)
                               .arg(tooLongText);
            return result;
        }
        columns = headerColumns(first.fields);
        if (!columns.error.isEmpty()) {
            result.error = columns.error.arg(first.line);
            return result;
        }
        records.removeFirst();
        result.codeColumn = columns.header.at(columns.code);
        if (columns.quantity >= 0)
            result.quantityColumn = columns.header.at(columns.quantity);
    }
    // Columns past the header's (or past the code and quantity) are fields by their number;
    // the cells a reader counted without keeping them are columns too.
    qsizetype widest = 0;
    for (const TableRow *record : std::as_const(records))
        widest = std::max(widest, record->fields.size());
    const qsizetype width = std::max({widest, table.widest, columns.names.size()});
    if (const qsizetype fields = width - 1 - (columns.quantity >= 0 ? 1 : 0); fields > kMaxFields) {
        result.error = QStringLiteral("Daftar memiliki %1 kolom selain Kode Nomor dan Jumlah, "
                                      "lebih dari batas %2 kolom.")
                           .arg(countText(fields), countText(kMaxFields));
        if (table.widest > columns.names.size())
            result.error += QStringLiteral(" Baris %1 berisi %2 kolom.")
                                .arg(table.widestLine)
                                .arg(countText(table.widest));
        return result;
    }
    for (qsizetype i = columns.names.size(); i < width; ++i)
        columns.names << numbered(int(i));
    QList<int> fieldColumns;
    int symbologyColumn = -1;
    for (int i = 0; i < columns.names.size(); ++i) {
        if (i == columns.code || i == columns.quantity)
            continue;
        fieldColumns << i;
        result.fieldNames << columns.names.at(i);
        if (symbologyColumn < 0 && columnRole(columns.names.at(i)) == ColumnRole::Symbology)
            symbologyColumn = i;
    }
    // Without a header, a list of codes alone has no quantities.
    result.hasQuantity = columns.quantity >= 0 && (!columns.header.isEmpty() || widest > 1);
    const auto refuse = [&](const TableRow &record, int column, const QString &what) {
        QString name = columns.header.value(column);
        if (name.isEmpty())
            name = column == columns.code       ? QStringLiteral("Kode Nomor")
                   : column == columns.quantity ? QStringLiteral("Jumlah")
                                                : columns.names.at(column);
        result.error = QStringLiteral("Baris %1, kolom %2 (%3): %4")
                           .arg(record.line)
                           .arg(column + 1)
                           .arg(name, what);
        result.rows.clear();
        result.fieldNames.clear();
    };
    // Past the limits the rows are only checked and counted, for the message.
    const bool tooMany = records.size() + table.moreRows > kMaxRows;
    qint64 rows = 0;
    qint64 labels = 0;
    for (const TableRow *kept : std::as_const(records)) {
        const TableRow &record = *kept;
        if (const int column = tooLong(record); column >= 0) {
            refuse(record, column, tooLongText);
            return result;
        }
        CodeRow row;
        row.code = record.fields.value(columns.code);
        // A code the sheet shows with leading zeros (a UPC 036000291452 in a cell formatted
        // 000000000000) keeps them: the zeros are the code's, only the number lost them.
        if (const QString shown = record.shown.value(columns.code);
            shown.size() > row.code.size() && shown.endsWith(row.code) &&
            std::all_of(shown.begin(), shown.end() - row.code.size(),
                        [](QChar c) { return c == u'0'; }))
            row.code = shown;
        if (row.code.isEmpty()) {
            refuse(record, columns.code, QStringLiteral("Kode Nomor kosong."));
            return result;
        }
        if (isScientific(row.code)) {
            refuse(record, columns.code,
                   QStringLiteral("\"%1\" adalah angka yang ditulis dengan pangkat (notasi "
                                  "ilmiah), bukan kode: lembar kerja menyimpan kode ini sebagai "
                                  "angka dan digit belakangnya hilang. Di lembar kerja, format "
                                  "kolom kode sebagai Teks (atau Angka tanpa desimal), ketik "
                                  "ulang kodenya bila perlu, lalu simpan daftar lagi.")
                       .arg(row.code.trimmed()));
            return result;
        }
        const QString quantity = record.fields.value(columns.quantity).trimmed();
        if (!quantity.isEmpty()) {
            bool ok = true;
            for (const QChar c : quantity)
                ok = ok && c >= u'0' && c <= u'9';
            row.quantity = ok && quantity.size() <= 4 ? quantity.toInt() : -1;
            if (row.quantity < 0 || row.quantity > kMaxQuantity) {
                refuse(record, columns.quantity,
                       QStringLiteral("jumlah \"%1\" bukan bilangan bulat 0 sampai 9999.")
                           .arg(quantity));
                return result;
            }
        }
        if (symbologyColumn >= 0) {
            const QString type = record.fields.value(symbologyColumn).trimmed();
            if (!type.isEmpty() && !isSymbologyNumber(type)) {
                refuse(record, symbologyColumn,
                       QStringLiteral("\"%1\" bukan nomor simbologi dari daftar simbologi.")
                           .arg(type));
                return result;
            }
        }
        ++rows;
        labels += row.quantity;
        if (!tooMany && rows <= kMaxRows) {
            row.fields.reserve(fieldColumns.size());
            const QStringList &shown = record.shown.isEmpty() ? record.fields : record.shown;
            for (const int column : std::as_const(fieldColumns))
                row.fields << (column == symbologyColumn ? record.fields : shown).value(column);
            result.rows.append(row);
        }
    }
    if (const QString problem = limitProblem(rows + table.moreRows, labels); !problem.isEmpty()) {
        result.error = problem;
        result.rows.clear();
        result.fieldNames.clear();
    }
    return result;
}

QByteArray writeList(const QStringList &fieldNames, const QList<CodeRow> &rows) {
    const auto quoted = [](const QString &value) {
        static const QRegularExpression needsQuotes(QStringLiteral("[;,\"\\t\\r\\n]"));
        if (!value.contains(needsQuotes))
            return value;
        return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
    };
    QString text;
    QStringList line{QStringLiteral("Kode Nomor"), QStringLiteral("Jumlah")};
    for (const QString &name : fieldNames)
        line << quoted(name);
    text += line.join(u';') + QStringLiteral("\r\n");
    for (const CodeRow &row : rows) {
        line = {quoted(row.code), QString::number(row.quantity)};
        for (int i = 0; i < fieldNames.size(); ++i)
            line << quoted(row.fields.value(i));
        text += line.join(u';') + QStringLiteral("\r\n");
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QString decodeText(const QByteArray &bytes) {
    // Excel's "Unicode Text" is UTF-16 little endian with its byte-order mark.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        return utf16.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // The system's 8-bit code page; where that cannot hold these bytes (a system whose
        // encoding is UTF-8 itself), Windows-1252, as spreadsheets on Windows export, so that
        // every byte still stands for its letter.
        const QString local = QString::fromLocal8Bit(bytes);
        return local.toLocal8Bit() == bytes ? local : fromWindows1252(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

ReadResult readListFile(const QString &path) {
    QFile file(path);
    // A list of the largest size allowed is far below this; anything larger is not a list.
    constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    // `now`: it could not be read this time; otherwise it is no list whenever it is read.
    const auto unreadable = [&path](const QString &why, bool now = true) {
        ReadResult result;
        result.error = QStringLiteral("Daftar tidak dapat dibaca: %1\n%2")
                           .arg(QDir::toNativeSeparators(path), why);
        result.unreadable = now;
        return result;
    };
    // Never opened unless it is a file: a pipe would block the program until its writer ends.
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        return unreadable(QStringLiteral("bukan berkas biasa"), false);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    if (file.size() > kMaxBytes)
        return unreadable(QStringLiteral("berkas terlalu besar"), false);
    // Read to the limit and one byte more: a file may grow while it is read.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    if (bytes.size() > kMaxBytes)
        return unreadable(QStringLiteral("berkas terlalu besar"), false);
    return parseList(decodeText(bytes));
}

ReadResult makeSeries(const Series &series) {
    ReadResult result;
    if (series.count < 1 || series.count > kMaxRows) {
        result.error = series.count < 1 ? QStringLiteral("Banyaknya nomor harus paling sedikit 1.")
                                        : limitProblem(series.count, 0);
        return result;
    }
    if (series.first < 0 || series.step < 1 || series.digits < 0 || series.digits > 18) {
        result.error = QStringLiteral("Nomor awal harus 0 atau lebih, langkah 1 atau lebih, dan "
                                      "digit 0 sampai 18.");
        return result;
    }
    constexpr qint64 kLargest = 999999999999999999; // eighteen digits
    if ((kLargest - series.first) / series.step < series.count - 1) {
        result.error = QStringLiteral("Nomor terakhir urutan melebihi 18 digit.");
        return result;
    }
    result.rows.reserve(series.count);
    for (int i = 0; i < series.count; ++i) {
        const qint64 number = series.first + i * series.step;
        result.rows.append({series.prefix +
                                QStringLiteral("%1").arg(number, series.digits, 10, QChar(u'0')) +
                                series.suffix,
                            1,
                            {}});
    }
    return result;
}

qint64 labelCount(const QList<CodeRow> &rows) {
    qint64 labels = 0;
    for (const CodeRow &row : rows)
        labels += row.quantity;
    return labels;
}

QString limitProblem(qint64 rows, qint64 labels) {
    if (rows > kMaxRows)
        return QStringLiteral("Daftar menjadi %1 baris, lebih dari batas %2 baris. Tidak ada "
                              "baris yang diambil.")
            .arg(countText(rows), countText(kMaxRows));
    if (labels > kMaxLabels)
        return QStringLiteral("Daftar menjadi %1 label, lebih dari batas %2 label. Tidak ada "
                              "baris yang diambil.")
            .arg(countText(labels), countText(kMaxLabels));
    return {};
}

} // namespace codelist
