#include "codelist.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace codelist {

namespace {

// One record of the list and the line it starts on.
struct Record {
    QStringList fields;
    int line = 0;
};

struct Records {
    QList<Record> records;
    int openQuoteLine = 0; // a quoted field that never ends starts here
};

// Tab, else semicolon, else comma: the first of them found outside quotes anywhere in the list.
QChar separatorOf(const QString &text) {
    bool quoted = false;
    bool semicolon = false;
    bool comma = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\t')
            return c;
        semicolon = semicolon || c == u';';
        comma = comma || c == u',';
    }
    return semicolon ? QChar(u';') : comma ? QChar(u',') : QChar();
}

Records splitRecords(const QString &text, QChar separator) {
    Records out;
    Record record;
    QString field;
    int line = 1;
    record.line = 1;
    bool quoted = false;
    int quoteLine = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            quoteLine = line;
        } else if (!separator.isNull() && c == separator) {
            record.fields << field;
            field.clear();
        } else if (c == u'\r' && (i + 1 >= n || text.at(i + 1) == u'\n')) {
            // the CR of a CR LF line end
        } else if (c == u'\n') {
            record.fields << field;
            out.records << record;
            record = Record{};
            field.clear();
            record.line = ++line;
        } else {
            field += c;
        }
    }
    if (quoted)
        out.openQuoteLine = quoteLine;
    if (!field.isEmpty() || !record.fields.isEmpty()) {
        record.fields << field;
        out.records << record;
    }
    return out;
}

bool isHeaderWord(const QString &field, std::initializer_list<const char *> words) {
    const QString f = field.trimmed();
    for (const char *word : words) {
        if (f.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isHeader(const QStringList &fields) {
    return isHeaderWord(fields.value(0), {"Kode Nomor", "Kode", "Kode Barang", "Nomor", "Barcode",
                                          "Code", "Data", "SKU"}) ||
           isHeaderWord(fields.value(1),
                        {"Jumlah", "Jml", "Banyak", "Qty", "Quantity", "Count", "Copies"});
}

QString thousands(qint64 n) {
    // Indonesian groups thousands with a full stop.
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u'.');
    return digits;
}

} // namespace

ReadResult parseList(const QString &text) {
    ReadResult result;
    const Records split = splitRecords(text, separatorOf(text));
    if (split.openQuoteLine > 0) {
        result.error = QStringLiteral("Baris %1: tanda kutip dibuka tetapi tidak ditutup.")
                           .arg(split.openQuoteLine);
        return result;
    }
    bool first = true;
    qint64 rows = 0;
    qint64 labels = 0;
    for (const Record &record : split.records) {
        const QString code = record.fields.value(0);
        const QString quantity = record.fields.value(1).trimmed();
        bool empty = true;
        for (const QString &field : record.fields)
            empty = empty && field.trimmed().isEmpty();
        if (empty)
            continue;
        if (first) {
            first = false;
            if (isHeader(record.fields))
                continue;
        }
        if (code.isEmpty()) {
            result.error = QStringLiteral("Baris %1: Kode Nomor kosong.").arg(record.line);
            result.rows.clear();
            return result;
        }
        int count = 1;
        if (!quantity.isEmpty()) {
            bool ok = true;
            for (const QChar c : quantity)
                ok = ok && c >= u'0' && c <= u'9';
            count = ok && quantity.size() <= 4 ? quantity.toInt() : 0;
            if (count < 1 || count > kMaxQuantity) {
                result.error =
                    QStringLiteral("Baris %1: jumlah \"%2\" bukan bilangan bulat 1 sampai 9999.")
                        .arg(record.line)
                        .arg(quantity);
                result.rows.clear();
                return result;
            }
        }
        // Past the limits the rows are only counted, for the message.
        ++rows;
        labels += count;
        if (rows <= kMaxRows)
            result.rows.append({code, count});
    }
    if (const QString problem = limitProblem(rows, labels); !problem.isEmpty()) {
        result.error = problem;
        result.rows.clear();
    }
    return result;
}

QString decodeText(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // The system's 8-bit code page; where that cannot hold these bytes (a system whose
        // encoding is UTF-8 itself), Latin-1, so that every byte still stands for its letter.
        const QString local = QString::fromLocal8Bit(bytes);
        return local.toLocal8Bit() == bytes ? local : QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

ReadResult readListFile(const QString &path) {
    QFile file(path);
    // A list of the largest size allowed is far below this; anything larger is not a list.
    constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    const auto unreadable = [&path](const QString &why) {
        return ReadResult{{},
                          QStringLiteral("Daftar tidak dapat dibaca: %1\n%2")
                              .arg(QDir::toNativeSeparators(path), why),
                          true};
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    if (file.size() > kMaxBytes)
        return unreadable(QStringLiteral("berkas terlalu besar"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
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
                            1});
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
            .arg(thousands(rows), thousands(kMaxRows));
    if (labels > kMaxLabels)
        return QStringLiteral("Daftar menjadi %1 label, lebih dari batas %2 label. Tidak ada "
                              "baris yang diambil.")
            .arg(thousands(labels), thousands(kMaxLabels));
    return {};
}

} // namespace codelist
