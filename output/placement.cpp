/*
 * Turns the typed print fields into a copy count and a picture's place, reading text that is no
 * integer as 0.
 */
#include "placement.h"

#include "encoderargs.h"

#include <algorithm>
#include <climits>

namespace {
int valueOf(const QString &text) {
    return fieldInteger(text).value_or(0);
}
} // namespace

int copyCount(const QString &copies) {
    const int n = valueOf(copies);
    return n >= 1 && n <= 5 ? n : 1;
}

CopyPlacement placeCopy(const QString &viewName, int width, int height, const PrintFields &fields) {
    const int copies = valueOf(fields.copies);
    const int spacing = valueOf(fields.spacing);
    CopyPlacement p{valueOf(fields.posX), valueOf(fields.posY), width, height, false};
    if (copies > 5) {
        p.resetCopyField = true;
        return p;
    }
    // With Pos. X 5, width 100, spacing 10 and three copies, "Picture3" matches at k = 3 and gets
    // left = 5 + 2 * 110 = 225.
    for (int k = 2; k <= copies; ++k) {
        if (viewName == QLatin1String("Picture") + QString::number(k)) {
            // Wide fields could overflow an int; the page clips whatever lies beyond it anyway.
            const qint64 left = qint64(p.left) + qint64(k - 1) * (qint64(width) + spacing);
            p.left = int(std::clamp<qint64>(left, INT_MIN, INT_MAX));
        }
    }
    return p;
}
