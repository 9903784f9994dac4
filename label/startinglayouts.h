#pragma once

#include "labelobject.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

// The layouts a shop starts a label from, and the labels Ombarik ships are made with:
//
//   "Label harga rak"  the name on up to two lines and the price large, beside or above one
//                      another, the barcode under them;
//   "Barcode dan nama" the name on up to two lines, the barcode under it;
//   "Barcode saja"     the barcode alone, as large as the label less its edges.
//
// The barcode box is as large as the label is wide (less 1.5 mm at each edge, 1 mm on a label
// under 20 mm tall) and as tall as an EAN-13 needs to meet GS1 on the printer the label is for
// (barcodefit::adviseBox: no refusal, no warning); the texts take what is left above it. Where
// the label is too short for that (33 x 15 mm), the texts keep one line of 6 pt at least and the
// barcode takes the rest: it scans, with bars shorter than GS1 asks for.
namespace label {

enum class StartingLayout { ShelfTag, BarcodeAndName, BarcodeOnly };

// The three, in the order they are offered.
QList<StartingLayout> startingLayouts();
// "Label harga rak", "Barcode dan nama", "Barcode saja".
QString layoutName(StartingLayout layout);

// The list's columns a label shows. An empty name: the label has no name text; an empty price:
// no price text (the name then takes the whole width).
struct ListColumns {
    QString name;
    QString price;
    // The list's prices are already written as prices ("Rp 38.500", "38rb"): shown as they are
    // ({Harga}); otherwise they are numbers ("38500", "38.500") shown as prices ({Harga:rupiah}).
    bool priceAsText = false;
    bool operator==(const ListColumns &) const = default;
};

// The columns the templates Ombarik ships name: "Nama Barang", and "Harga" as a price.
ListColumns shippedColumns();

// The list's name and price columns guessed from its headers: the first header equal (letter
// case and spaces at the ends aside) to "Nama Barang", "Nama Produk", "Nama Item", "Nama",
// "Produk", "Barang", "Deskripsi", "Keterangan", "Item", "Name", "Product" or "Description", else
// the first that holds "nama"; for the price "Harga Jual", "Harga", "Harga Satuan", "Price",
// "Harga Ecer", else the first that holds "harga" and none of "lama", "coret", "beli", "modal",
// "pokok" (an old or a buying price). `priceCells`, some of the price column's cells: where one
// that is not empty is no plain number (digits with "." and ","), the prices are shown as the
// list has them.
ListColumns guessColumns(const QStringList &headers, const QStringList &priceCells = {});

// The same for a list of `rows` rows whose cells `cell` gives, its prices judged by the cells of
// its first 20 rows.
ListColumns guessColumns(const QStringList &headers, int rows,
                         const std::function<QString(int row, const QString &column)> &cell);

// The layout a list's columns fill: "Label harga rak" where it has a price column, "Barcode dan
// nama" where it has a name and no price, "Barcode saja" where it has neither.
StartingLayout layoutFor(const ListColumns &columns);

// The layout's objects on a label of `labelMm` (width x height, in mm) for a printer of
// `unitsPerInch` (150 for an office printer, 203 or 300 for a label printer), printing on demand
// (a label printer) or not, filled from `columns`. The barcode takes the row's code and
// symbology.
QList<Object> startingObjects(StartingLayout layout, const QSizeF &labelMm, int unitsPerInch,
                              bool onDemand, const ListColumns &columns);

} // namespace label
