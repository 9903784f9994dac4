#pragma once

#include <QList>
#include <QString>

class QByteArray;

// One row of a batch: the data of a barcode and how many labels carry it.
struct CodeRow {
    QString code;
    int quantity = 1;

    bool operator==(const CodeRow &) const = default;
};

namespace codelist {

constexpr int kMaxQuantity = 9999;
constexpr int kMaxRows = 10000;
constexpr int kMaxLabels = 100000;

// Rows read from a list, or the reason nothing was taken.
struct ReadResult {
    QList<CodeRow> rows;
    QString error;           // empty on success
    bool unreadable = false; // the file could not be read at all
};

// A list as a spreadsheet copies it or a CSV file holds it: one row per line, the data first and
// the quantity (1 when missing) second, further fields ignored. The separator is tab where the
// list has one outside quotes, else semicolon, else comma. Quoted fields follow
// RFC 4180 (doubled quotes, separators and line ends inside). A first line whose fields are
// column names ("Kode Nomor", "Jumlah", "code", "qty" ...) is skipped, and so are empty lines. A
// quantity that is not a whole number from 1 to 9999 refuses the whole list, naming its line.
ReadResult parseList(const QString &text);

// A file's bytes as text: UTF-8 with or without a byte-order mark, otherwise the system's 8-bit
// encoding (Latin-1 where that is UTF-8).
QString decodeText(const QByteArray &bytes);

// Reads a list file (as parseList). The error names the file when it cannot be read.
ReadResult readListFile(const QString &path);

// A number series: prefix, the number zero-padded to `digits`, suffix; `count` numbers from
// `first` on, `step` apart.
struct Series {
    QString prefix;
    qint64 first = 1;
    int count = 1;
    qint64 step = 1;
    int digits = 0;
    QString suffix;
};
ReadResult makeSeries(const Series &series);

qint64 labelCount(const QList<CodeRow> &rows);

// Why a list of `rows` rows and `labels` labels is refused; empty when it is within the limits.
QString limitProblem(qint64 rows, qint64 labels);

} // namespace codelist
