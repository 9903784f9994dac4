#pragma once

#include <QString>

// The "Print" fields as typed; a text that is not an integer counts as 0.
struct PrintFields {
    QString copies;  // "H.Copy"
    QString spacing; // "Spasi" of the "Print" group
    QString posX;    // "Pos. X"
    QString posY;    // "Pos. Y"
};

// "H.Copy" as the print takes it: 1 to 5 copies; any other text is one copy.
int copyCount(const QString &copies);

struct CopyPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool resetCopyField = false; // more than five copies asked: the field goes back to "1"
};

// Where the picture view `viewName` goes on the print page for a picture of width x height
// layout units. With two to five copies, "Picture1" .. "Picture<copies>" stand in a row from
// Pos. X, each the picture's width plus the gap to the right of the one before; every other view
// stays at (Pos. X, Pos. Y).
CopyPlacement placeCopy(const QString &viewName, int width, int height, const PrintFields &fields);
