#pragma once

#include "gs1data.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// "Data GS1": a barcode's data built from the columns of a list's row (GTIN, batch, dates,
// serial, net weight, price) instead of its "Kode Nomor", for GS1 DataMatrix and GS1 QR Code (as
// element strings, the encoder in its GS1 mode), a QR Code or Data Matrix holding the GS1 Digital
// Link URI, GS1-128 and GS1 DataBar Expanded (element strings), or the GTIN alone in EAN-13,
// UPC-A, GS1 DataBar, ITF-14 and EAN-14.
namespace gs1columns {

// The name that stands for a row's "Kode Nomor" among the columns.
inline constexpr char kCodeColumn[] = "Kode Nomor";

struct Setup {
    bool enabled = false;     // the data comes from the columns
    bool digitalLink = false; // as a GS1 Digital Link URI (QR Code, Data Matrix)
    QString domain;           // the URI's domain as typed; empty: id.gs1.org
    bool plainText = false;   // under the symbol "Exp 31/12/2027" instead of "(17) 271231"
    // The column each field (gs1::Field, in order) comes from; empty: not used. The GTIN comes
    // from the row's code unless another column is chosen.
    std::array<QString, gs1::kFieldCount> columns{kCodeColumn};

    bool operator==(const Setup &) const = default;
};

// The columns of a list chosen by their names for each field, where the list has one: "GTIN";
// "Batch", "Lot", "No. Batch"; "Kedaluwarsa", "Exp"; "Best before"; "Tanggal Produksi"; "Serial",
// "No. Seri"; "Berat bersih (kg)", "Netto". The GTIN from the code where no column is named so. A
// price is never chosen by its name: GS1 carries it only for goods of variable measure, and a
// shop's "Harga" column is the price of goods of fixed measure.
std::array<QString, gs1::kFieldCount> suggestedColumns(const QStringList &fieldNames);

// A row's barcode as Data GS1: what the encoder takes, the text under the symbol (for the 2-D
// symbols, which draw none of their own), or why the row cannot be printed, in Indonesian.
struct RowData {
    QString data;
    QString caption;
    QString problem;
};
// `value(name)` is the row's value of column `name` (its code for "Kode Nomor"), none when the
// list has no such column. An empty value leaves its AI out.
RowData rowData(const Setup &setup, const QString &symbologyNumber,
                const std::function<std::optional<QString>(const QString &)> &value);

} // namespace gs1columns
