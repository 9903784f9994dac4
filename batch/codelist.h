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
// The most columns a row of a list has: its code, its quantity and kMaxFields fields.
constexpr int kMaxColumns = kMaxFields + 2;
// The most characters one cell of a list holds. A label's field shows a few hundred at most;
// the code column holds a barcode's data, and no symbology the encoder makes holds more than
// 7,827 characters (Han Xin Code and Code One, digits), so no code a barcode can carry is
// refused. A longer cell refuses the list, naming its row and column.
constexpr int kMaxCellLength = 8000;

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
// symbology column too, checked for a catalogue number). Without a header the columns are code,
// quantity, then fields "Kolom 3", "Kolom 4" ... A bad value (an empty code, a code written with an
// exponent, a quantity that is no whole number 0 to 9999, a "Tipe" that is no symbology number, a
// cell longer than kMaxCellLength) refuses the whole list, naming its line and column. A quantity 0
// is a row that makes no label. However many records the text holds, no more are kept than a list
// can take (see Table); past kMaxRows the rest are only counted, and the message says how many.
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

// A table as a reader hands it over, within the limits while it reads, whatever the file asks
// for: rows with nothing in them are not kept; a row's cells past kMaxColumns are only counted
// (in `widest`), a cell's text past kMaxCellLength is cut after one character more (enough to
// refuse it), and rows past a header and kMaxRows rows are only counted (in `moreRows`, for the
// message), never kept.
struct Table {
    QList<TableRow> rows;
    qint64 moreRows = 0;  // rows that are not empty past those kept
    qsizetype widest = 0; // the most cells a row has, those not kept counted too
    int widestLine = 0;   // the line of that row
    // Takes `row`, which holds something, `copies` times (a sheet's repeated row, on the lines
    // from its own on); `width` is its count of cells, those not kept included.
    void add(const TableRow &row, qint64 copies = 1, qsizetype width = 0);
};
// Rows kept of a table: a header and as many rows as a list holds. Past them rows are counted.
constexpr int kMaxTableRows = kMaxRows + 1;
// A cell's text as a reader keeps it: cut after kMaxCellLength + 1 characters.
void appendCut(QString &cell, QStringView text);

// The table's rows read as a list, as above; the rows and cells its reader only counted count
// in the limits (the message says how many rows there are, and which row is too wide).
ReadResult parseTable(const Table &table, bool sheet);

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
