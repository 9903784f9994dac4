#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Number formats as spreadsheets write them in their cells: Excel's format codes ("#,##0.00",
// "[$Rp-421] #,##0", "0.0\" kg\"", "dd/mm/yyyy"), written out the Indonesian way: thousands
// grouped with ".", decimals after ",", month and day names in Indonesian. A small interpreter
// of the codes a shop's list holds, not a spreadsheet: sections (positive;negative;zero;text),
// digit placeholders 0 # ?, grouping and thousands scaling with ",", "%", literal text in quotes
// or after "\", "[$Rp-421]" currency, dates and times (d m y h s, AM/PM, [h]); colours and
// conditions in brackets, "_x" spacing and "*x" fill are no part of a label's text.
namespace numberformat {

// A format code longer than this is no shop's format: the cell keeps its digits.
constexpr int kMaxCodeLength = 1000;
// Nor is a formatted text longer than this.
constexpr int kMaxTextLength = 1000;

// The code of one of Excel's built-in formats (an xlsx numFmtId that has no <numFmt> of its
// own): 3 is "#,##0", 14 the date "dd/mm/yyyy" as an Indonesian system writes it. Empty for
// General (0), text (49) and ids with no code of their own.
QString builtIn(int id);

// True when the code writes a date or a time (d, m, y, h or s outside quotes and brackets).
bool isDate(QStringView code);

// `value` as a cell of format `code` shows it: 38500 with "[$Rp-421] #,##0" is "Rp 38.500",
// 0.15 with "0%" is "15%", 46752 with "dd/mm/yyyy" is "31/12/2027" (day numbers count from 30
// December 1899). Nothing (std::nullopt) for a code that gives a number no form of its own
// (empty, General, "@") or one written here only as digits (scientific, fractions, a date
// before 1900 or after 9999, a text past kMaxTextLength): the cell then keeps its digits.
std::optional<QString> format(double value, QStringView code);

// A date as ODF and ISO write it ("2027-12-31", "2027-12-31T10:30:00") as the day number a
// spreadsheet keeps for it (46752.4375); nothing when it is no such date.
std::optional<double> dayNumber(QStringView iso);

} // namespace numberformat
