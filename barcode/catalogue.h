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

constexpr int initialIndex = 12; // "20 Code 128 (automatic subset switching)"

} // namespace catalogue
