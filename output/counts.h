#pragma once

#include <QLocale>
#include <QString>

// A count as an Indonesian reads it, thousands grouped with a full stop: "2.000 label",
// "1.957 label", "Halaman 1 dari 1.250".
inline QString countText(qint64 count) {
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(count);
}
