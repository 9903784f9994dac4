#include "startinglayouts.h"

#include "barcodefit.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace label {

namespace {

// The code an EAN-13 box is judged with: its size is fixed by GS1, whatever its digits.
const QString kEan13 = QStringLiteral("13");
const QString kSampleCode = QStringLiteral("899123450101");

// A line of text of `points` with the room between lines, in mm (the fonts' own line spacing is
// about 1.16 times their size; a little more is left).
double lineMm(double points) {
    return points * 25.4 / 72 * 1.2;
}
// The largest size whose `lines` lines fit `mm`, at most `largest` points.
int pointsFor(double mm, int lines, int largest) {
    return std::clamp(int(std::floor(mm / lines / lineMm(1))), 6, largest);
}
double tenth(double mm) {
    return std::round(mm * 10) / 10;
}
double tenthDown(double mm) {
    return std::floor(mm * 10 + 1e-6) / 10;
}

// The least height, in tenths of a mm, at which an EAN-13 in a box `widthMm` wide meets GS1 on
// the printer; none within `mostMm`. Judged a dot smaller each way: placed on the label, the
// box's edges fall on whole dots and it may lose one.
std::optional<double> gs1Height(double widthMm, double mostMm, int unitsPerInch, bool onDemand) {
    const double dot = 25.4 / unitsPerInch;
    for (int tenths = 1; tenths <= int(std::floor(mostMm * 10 + 1e-6)); ++tenths) {
        const barcodefit::BoxAdvice advice = barcodefit::adviseBox(
            kEan13, kSampleCode, widthMm - dot, tenths / 10.0 - dot, unitsPerInch, onDemand);
        if (advice.refusal.isEmpty() && advice.warnings.isEmpty())
            return tenths / 10.0;
    }
    return std::nullopt;
}

// Placed at tenths of a millimetre, its size rounded down so that it stays inside its room.
template <typename Content>
Object placedInTenths(double x, double y, double width, double height, const Content &content) {
    return placed(tenth(x), tenth(y), tenthDown(width), tenthDown(height), content);
}

QString field(const QString &column, const char *format = nullptr) {
    return QStringLiteral("{%1%2}").arg(column, format ? QStringLiteral(":") + format : QString());
}

Text nameText(const ListColumns &columns, double heightMm, Align align) {
    Text name;
    name.text = field(columns.name);
    name.bold = true;
    name.align = align;
    const bool twoLines = heightMm >= 2 * lineMm(6);
    name.points = pointsFor(heightMm, twoLines ? 2 : 1, 9);
    name.overflow = twoLines ? Overflow::Wrap : Overflow::Shrink;
    return name;
}

Text priceText(const ListColumns &columns, double heightMm, Align align) {
    Text price;
    price.text = columns.priceAsText ? field(columns.price) : field(columns.price, "rupiah");
    price.bold = true;
    price.align = align;
    price.points = pointsFor(heightMm, 1, 20);
    return price;
}

} // namespace

QList<StartingLayout> startingLayouts() {
    return {StartingLayout::ShelfTag, StartingLayout::BarcodeAndName, StartingLayout::BarcodeOnly};
}

QString layoutName(StartingLayout layout) {
    switch (layout) {
    case StartingLayout::ShelfTag:
        return QStringLiteral("Label harga rak");
    case StartingLayout::BarcodeAndName:
        return QStringLiteral("Barcode dan nama");
    case StartingLayout::BarcodeOnly:
        break;
    }
    return QStringLiteral("Barcode saja");
}

ListColumns shippedColumns() {
    return {QStringLiteral("Nama Barang"), QStringLiteral("Harga"), false};
}

ListColumns guessColumns(const QStringList &headers, int rows,
                         const std::function<QString(int row, const QString &column)> &cell) {
    ListColumns columns = guessColumns(headers);
    if (columns.price.isEmpty() || !cell)
        return columns;
    QStringList cells;
    for (int r = 0; r < std::min(rows, 20); ++r)
        cells << cell(r, columns.price);
    return guessColumns(headers, cells);
}

StartingLayout layoutFor(const ListColumns &columns) {
    if (!columns.price.isEmpty())
        return StartingLayout::ShelfTag;
    return columns.name.isEmpty() ? StartingLayout::BarcodeOnly : StartingLayout::BarcodeAndName;
}

ListColumns guessColumns(const QStringList &headers, const QStringList &priceCells) {
    const auto find = [&headers](const QStringList &names,
                                 const std::function<bool(const QString &)> &holds) {
        for (const QString &name : names) {
            for (const QString &header : headers) {
                if (header.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                    return header;
            }
        }
        for (const QString &header : headers) {
            if (holds(header.trimmed().toLower()))
                return header;
        }
        return QString();
    };
    ListColumns out;
    out.name = find({"Nama Barang", "Nama Produk", "Nama Item", "Nama", "Produk", "Barang",
                     "Deskripsi", "Keterangan", "Item", "Name", "Product", "Description"},
                    [](const QString &h) { return h.contains(QLatin1String("nama")); });
    out.price =
        find({"Harga Jual", "Harga", "Harga Satuan", "Price", "Harga Ecer"}, [](const QString &h) {
            if (!h.contains(QLatin1String("harga")))
                return false;
            for (const char *other : {"lama", "coret", "beli", "modal", "pokok"}) {
                if (h.contains(QLatin1String(other)))
                    return false;
            }
            return true;
        });
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9.,]*$"));
    out.priceAsText = std::any_of(priceCells.begin(), priceCells.end(), [](const QString &cell) {
        const QString value = cell.trimmed();
        return !value.isEmpty() && !number.match(value).hasMatch();
    });
    if (out.price.isEmpty())
        out.priceAsText = false;
    return out;
}

QList<Object> startingObjects(StartingLayout layout, const QSizeF &labelMm, int unitsPerInch,
                              bool onDemand, const ListColumns &columns) {
    const double edge = labelMm.height() < 20 ? 1.0 : 1.5;
    const double width = labelMm.width() - 2 * edge;
    const double height = labelMm.height() - 2 * edge;
    if (width <= 0 || height <= 0)
        return {};
    const Barcode code;
    const bool name = layout != StartingLayout::BarcodeOnly && !columns.name.isEmpty();
    const bool price = layout == StartingLayout::ShelfTag && !columns.price.isEmpty();
    if (!name && !price)
        return {placedInTenths(edge, edge, width, height, code)};

    // The barcode as tall as GS1 asks, the texts above it: at least one line of 6 pt, 0.3 mm
    // apart from the barcode.
    constexpr double kGap = 0.3;
    const double leastText = lineMm(6);
    const double most = height - leastText - kGap;
    const double bars = gs1Height(width, most, unitsPerInch, onDemand).value_or(tenthDown(most));
    const double texts = tenthDown(height - bars - kGap);
    QList<Object> out;
    if (name && price && texts >= 2 * lineMm(8) + lineMm(14)) {
        // Stacked: the name on two lines, the price under it, both centred.
        const double nameHeight = 2 * lineMm(8);
        out << placedInTenths(edge, edge, width, nameHeight, nameText(columns, nameHeight, Align::Centre));
        out << placedInTenths(edge, edge + nameHeight, width, texts - nameHeight,
                      priceText(columns, texts - nameHeight, Align::Centre));
    } else if (name && price) {
        // Side by side: the name at the left, the price at the right.
        const double nameWidth = tenthDown(width * 0.55);
        out << placedInTenths(edge, edge, nameWidth, texts, nameText(columns, texts, Align::Left));
        out << placedInTenths(edge + nameWidth, edge, width - nameWidth, texts,
                      priceText(columns, texts, Align::Right));
    } else if (name) {
        out << placedInTenths(edge, edge, width, texts, nameText(columns, texts, Align::Centre));
    } else {
        out << placedInTenths(edge, edge, width, texts, priceText(columns, texts, Align::Centre));
    }
    out << placedInTenths(edge, edge + height - bars, width, bars, code);
    return out;
}

} // namespace label
