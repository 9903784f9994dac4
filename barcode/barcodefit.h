#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>

// A barcode fitted to its box on a label, at whole printer dots: the module the largest whole
// number of dots with which the symbol and its quiet zones fit the box's width (and, for a 2-D
// symbol, its height); a linear symbol's bars as tall as the box less the text under them.
// Lengths in the label's units, which are the printer's dots (or, on an office sheet of 150 units
// an inch, whole dots at 300, 600 and 1200 dpi).
namespace gs1 {
struct SymbolSizes;
}

namespace barcodefit {

// A symbol as the encoder draws it at one unit a module (its "Skala" 0.5).
struct Symbol {
    int widthModules = 0;  // the picture's width, with what quiet zone the encoder draws
    int heightModules = 0; // a 2-D symbol's height (its rows and columns fix it); 0: linear
    // Quiet zone the symbol needs beyond what the encoder draws, in modules, on each side; a
    // 2-D symbol's on every side.
    int quietModules = 0;
};

// The largest module the fit may take, in units ("Skala" s: 2s; 0: none).
struct Limits {
    int largestModule = 0;
};

struct Fit {
    int module = 0;     // units a module; 0: the symbol fits its box at no module
    int barModules = 0; // a linear symbol's bar height, in modules; 0 for a 2-D symbol
    bool operator==(const Fit &) const = default;
};

// The fit of `symbol` in a box of `boxWidth` x `boxHeight` units. Under a linear symbol's bars
// its text takes textUnits(module) units of the height (the encoder's own, measured); its bars
// are wantedBars(module) modules tall ("Tinggi" typed, or GS1's height for that module; 0: as
// tall as the box holds). The largest module GS1 takes (meets(module)) whose wanted bars the box
// holds is chosen; where none is, the module GS1 takes whose bars come nearest to those wanted,
// and where GS1 takes none, the largest module with room for bars; its bars then as tall as the
// box holds.
template <typename TextUnits, typename WantedBars, typename Meets>
Fit fit(const Symbol &symbol, int boxWidth, int boxHeight, const Limits &limits,
        TextUnits textUnits, WantedBars wantedBars, Meets meets);

// GS1's sizes for a symbol printed with modules of `xMm`: whether GS1 takes that module (down to
// 75 % of its target where it is printed on demand, on a label printer), and the least bar height
// it asks for it, in mm.
bool gs1TakesModule(const gs1::SymbolSizes &sizes, double xMm, bool onDemand);
double gs1LeastBarsMm(const gs1::SymbolSizes &sizes, double xMm);

// What a barcode box on a label means for a code the list holds (the designer's and the label
// form's check): `refusal` where the symbol fits the box at no module of the printer's dots,
// otherwise, where no module of the printer's dots gives GS1's sizes in it, what to make the box
// ("Kotak barcode terlalu pendek 0,7 mm untuk ukuran GS1; tinggikan menjadi 20,5 mm."). Judged
// for the symbologies whose width GS1 fixes (EAN, UPC, ITF-14); nothing for the others, whose
// width follows their data.
struct BoxAdvice {
    QString refusal;
    QStringList warnings;
};
BoxAdvice adviseBox(const QString &symbologyNumber, const QString &code, double boxWidthMm,
                    double boxHeightMm, int unitsPerInch, bool onDemand);

// The module alone: the largest whole number of units with which the symbol and its quiet
// zones fit the box, at most `largestModule` (0: no bound); 0 where none does.
int largestModule(const Symbol &symbol, int boxWidth, int boxHeight, int largestModule = 0);

// The quiet zone a symbol needs inside its box to its left and right, in modules: GS1's where it
// sets one (EAN-13 11 and 7, GS1-128 10), 4 for QR Code, 1 for Data Matrix; the others none
// beyond the room the box leaves beside them.
struct QuietZone {
    int left = 0;
    int right = 0;
};
QuietZone neededQuietZone(const QString &symbologyNumber, const QString &data);

// The quiet zone to leave beside a picture whose own light edges are `drawnLeft` and `drawnRight`
// modules wide, on each side alike (the picture is centred in its box).
int quietBeyond(const QuietZone &needed, int drawnLeft, int drawnRight);

// ------------------------------------------------------------------------------------------------

template <typename TextUnits, typename WantedBars, typename Meets>
Fit fit(const Symbol &symbol, int boxWidth, int boxHeight, const Limits &limits,
        TextUnits textUnits, WantedBars wantedBars, Meets meets) {
    const int largest = largestModule(symbol, boxWidth, boxHeight, limits.largestModule);
    if (largest == 0 || symbol.heightModules > 0)
        return {largest, 0};
    const auto room = [&](int module) { return (boxHeight - textUnits(module)) / module; };
    for (int module = largest; module > 0; --module) {
        const int wanted = wantedBars(module);
        if (wanted > 0 && meets(module) && wanted <= room(module))
            return {module, wanted};
    }
    Fit nearest;
    double nearestShare = 0;
    for (int module = largest; module > 0; --module) {
        const int wanted = wantedBars(module);
        const int bars = room(module);
        if (wanted <= 0 || bars < 1 || !meets(module))
            continue;
        if (const double share = double(bars) / wanted; share > nearestShare) {
            nearest = {module, bars};
            nearestShare = share;
        }
    }
    if (nearest.module > 0)
        return nearest;
    for (int module = largest; module > 0; --module) {
        const int bars = room(module);
        if (bars < 1)
            continue;
        const int wanted = wantedBars(module);
        return {module, wanted > 0 ? std::min(wanted, bars) : bars};
    }
    return {};
}

} // namespace barcodefit
