#pragma once

#include <QString>
#include <QStringList>

// The fixed list of symbologies the user picks from. Each entry is the encoder's symbology
// number, a space and the display name; the number is all the rest of the program uses.
namespace catalogue {

int count();
QString entryText(int index);
QStringList entries();

// First three characters with trailing spaces removed: "01", "20", "102".
QString entryCode(int index);
// The code read as a decimal integer and written without leading zeros: "1", "20", "102".
QString entryNumber(int index);

// Index of the first entry whose code (or number) equals the text; the last index when none does.
int findByCode(const QString &code);
int findByNumber(const QString &number);

// The entry that typing in the list selects, or -1 for none. Digits select by code: the entry
// whose code is the text ("13" the EAN entry, "130" the first composite), else the first whose
// code starts with it. Other text selects by name (the text after the code): the first entry at
// or after `from`, round to the top, with a word of its name that starts with the text,
// whatever its case ("matrix" finds "71 Data Matrix (ECC200, GS1 DataMatrix)", "ean" "13 EAN ...").
int findTyped(const QString &typed, int from = 0);

// True when `typed` selects by code rather than by name.
bool isCodeTyped(const QString &typed);

constexpr int initialIndex = 12; // "20 Code 128 (automatic subset switching)"

} // namespace catalogue
