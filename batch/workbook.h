#pragma once

#include "codelist.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Spreadsheet workbooks read directly: Excel's .xlsx (Office Open XML) and LibreOffice's .ods
// (OpenDocument), a zip archive of XML parts each. Cells come as the sheet holds them: numbers as
// the digits they are (8991234567891, never 8.99123E+12, no grouping), text as typed (leading
// zeros kept), formulas as the value last calculated, empty cells empty. A number cell with a
// format of its own comes as the sheet shows it too, the Indonesian way ("Rp 38.500", "12,5 kg",
// "15%", a date "31/12/2027"): the list's fields take that text, its code and quantity the
// digits. A cell of truth (TRUE/FALSE) comes as TRUE or FALSE, the words the workbook's own
// formulas are written in (an Indonesian Excel shows BENAR and SALAH, but a file does not say in
// which language it will be opened).
//
// A small file may ask for far more than it holds (a zip part unpacks to a thousand times its
// size; a row or cell repeated a million times takes a few bytes). The limits hold while it is
// read, counted in what the reading makes, so that no file takes more memory or time than these
// allow; the file itself is only read:
// - the file at most 64 MB, each part of it at most 256 MB unpacked (read as it unpacks, never
//   held whole), at most 10,000 sheets (as many as LibreOffice Calc holds);
// - a part with a document type declaration is refused (its entities would expand, use by use,
//   without a bound);
// - the cells a list takes (codelist::Table): kMaxColumns a row, kMaxCellLength characters a
//   cell, a header and kMaxRows rows; past those, cells and rows are only counted, for the
//   message. Repeated empty rows and cells, as a sheet repeats them to its edge, cost nothing.
// Past a limit the workbook is refused with a message naming it and the limit.
namespace workbook {

// True for a file name that ends in .xlsx or .ods, whatever its case.
bool isWorkbookName(const QString &path);

struct Workbook {
    enum Kind { Xlsx, Ods };
    Kind kind = Xlsx;
    QString path;           // the file, for messages
    QByteArray bytes;       // the whole file
    QStringList sheets;     // the sheets' names, in the workbook's order
    QStringList sheetParts; // .xlsx: each sheet's part in the archive
    bool date1904 = false;  // .xlsx: day numbers count from 1 January 1904 (Excel for Mac)
    QString error;          // why the file cannot be read; empty when it can
};

// Opens a workbook and lists its sheets. A file that is no workbook, a broken archive or one
// protected by a password is refused with the reason, in Indonesian.
Workbook open(const QString &path);
// As open, for a file's bytes as read from `path` (whose ending tells an .ods from an .xlsx
// where the archive does not, and which messages name).
Workbook fromBytes(const QByteArray &bytes, const QString &path);

// The rows of sheet `sheet`, each with its row number in the sheet, read as a list whose first
// row that is not empty is the header. Nothing is taken when any part is broken.
codelist::ReadResult readSheet(const Workbook &book, int sheet);

// The value a spreadsheet's number cell holds, as its digits: "8991234567891" for
// 8.991234567891E+12, "12.5" for 12.5, "0.3" for 0.30000000000000004.
QString numberText(const QString &stored);

} // namespace workbook
