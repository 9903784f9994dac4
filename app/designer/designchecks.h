#pragma once

#include "labelobject.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What of a designed label cannot print as drawn, for the row of the list it is shown with: each
// said in Indonesian with the number to change. No widgets.
namespace designer {

// A row of the list: the value of each column, its symbology number and its code.
struct Row {
    QHash<QString, QString> values;
    QString symbology;
    QString code;
};

// How the user knows an object: its kind and its number among those of its kind, from the back
// ("Teks 2", "Barcode 1").
QString objectName(const QList<label::Object> &objects, qsizetype index);

// A text with its `{Column}`s filled from the row, in their formats (`{Harga:rupiah}`); as typed
// where there is no row.
QString filledText(const QString &text, const Row &row);
// The data a barcode shows for the row, and its symbology number.
QString barcodeData(const label::Barcode &barcode, const Row &row);
QString barcodeSymbology(const label::Barcode &barcode, const Row &row);

// What cannot print, one sentence each: an object (partly) off the label, a text cut short even
// at 6 pt, a barcode its box holds at no module of the printer's dots; and a barcode box short of
// GS1's sizes (adviseBox). `unitsPerInch` is the printer's; `onDemand` for a label printer.
QStringList checks(const QList<label::Object> &objects, QSizeF labelMm, const Row &row,
                   int unitsPerInch, bool onDemand);
// The same, each marked where it keeps the label from being saved: a barcode that cannot print
// at all. The others print, if not as drawn.
struct Finding {
    QString text;
    bool refuses = false;
    bool operator==(const Finding &) const = default;
};
QList<Finding> findings(const QList<label::Object> &objects, QSizeF labelMm, const Row &row,
                        int unitsPerInch, bool onDemand);

} // namespace designer
