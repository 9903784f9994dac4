#pragma once

#include <QList>
#include <QString>

class QByteArray;

// One row of a batch: the data of a barcode, how many labels carry it, and the row's other
// columns (name, price ...), in the order of its list's field names.
struct CodeRow {
    QString code;
    int quantity = 1;
    QStringList fields;

    bool operator==(const CodeRow &) const = default;
};

namespace codelist {

constexpr int kMaxQuantity = 9999;
constexpr int kMaxRows = 200000;
constexpr int kMaxLabels = 1000000;
constexpr int kMaxFields = 50;

// Rows read from a list, or the reason nothing was taken.
struct ReadResult {
    QList<CodeRow> rows;
    QStringList fieldNames;   // the names of the rows' fields
    bool hasQuantity = false; // the list has a quantity column
    QString codeColumn;       // the header's names of the code and the quantity column (empty
    QString quantityColumn;   // without a header, or without that column)
    QString error;            // empty on success
    bool unreadable = false;  // the file could not be read this time (it may be later)
};

// A column name as names are compared: lower case, letters and digits only ("Kode_Nomor" and
// "kode nomor" are both "kodenomor").
QString columnKey(const QString &name);
// True for a symbology number of the catalogue ("13", "20", "013").
bool isSymbologyNumber(const QString &text);

// What a column name stands for: the code ("Kode Nomor", "Kode", "Barcode", "code" ...), the
// quantity ("Jumlah", "Qty" ...), the symbology ("Tipe", "Type" ...) or a field of its own.
// Row numbers ("No", "Nomor") are fields.
enum class ColumnRole { Code, Quantity, Symbology, Field };
ColumnRole columnRole(const QString &name);
// How plainly a column name says it holds the barcode: 3 for "Kode Nomor", the name this
// program writes; 2 for names of a barcode ("Barcode", "Kode Barcode", "EAN", "UPC", "GTIN",
// "Kode Batang"); 1 for names of any code ("Kode", "Kode Barang", "SKU", "PLU"); 0 for the rest.
// A header's code column is the first of the highest rank; the others are fields.
int codeRank(const QString &name);

// True for a number a spreadsheet wrote with an exponent ("8.99123E+12", "3,60003E+10"): its
// digits are lost, it is no code.
bool isScientific(const QString &code);

// A list as a spreadsheet copies it or a CSV file holds it, one row per line. The separator is
// the one of tab, semicolon and comma (in that order) that splits every line into the same
// number of fields; where none does, the first of them found outside quotes. Quoted fields follow
// RFC 4180 (doubled quotes, separators and line ends inside); empty lines are skipped.
// A first line that names a code, quantity or symbology column, and holds no number, is the
// list's header: its columns are read by their names, the first code and quantity columns found
// as such (quantity 1 where there is none) and every other column as a field of that name (the
// symbology column too, checked for a catalogue number). Without a header the columns are code, quantity, then fields
// "Kolom 3", "Kolom 4" ... A bad value (an empty code, a code written with an exponent, a
// quantity that is no whole number 0 to 9999, a "Tipe" that is no symbology number) refuses the
// whole list, naming its line and column. A quantity 0 is a row that makes no label.
ReadResult parseList(const QString &text);

// The rows of a table (a spreadsheet's sheet), each with the line it is on, read as parseList
// reads a list's lines. With `sheet`, the first row that is not empty is the header unless one
// of its values is a number. A sheet's row may give its cells as the sheet shows them too
// (`shown`, as long as `fields`: a price 38500 shown "Rp 38.500"): the field columns take those,
// the code, quantity and symbology columns their values as they are.
struct TableRow {
    QStringList fields;
    int line = 0;
    QStringList shown = {}; // empty: the cells show their values
};
ReadResult parseTable(const QList<TableRow> &rows, bool sheet);

// The list as a UTF-8 CSV file that parseList reads back as it was: a byte-order mark, a header
// "Kode Nomor;Jumlah;<field names>", semicolons, CR LF, quotes where a value needs them.
QByteArray writeList(const QStringList &fieldNames, const QList<CodeRow> &rows);

// A file's bytes as text: UTF-16 (little or big endian) with its byte-order mark, UTF-8 with
// or without one, otherwise the system's 8-bit encoding (Windows-1252 where that is UTF-8).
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
