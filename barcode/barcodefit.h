#pragma once

#include <QString>

#include <algorithm>

// A barcode fitted to its box on a label, at whole printer dots: the module the largest whole
// number of dots with which the symbol and its quiet zones fit the box's width (and, for a 2-D
// symbol, its height); a linear symbol's bars as tall as the box less the text under them.
// Lengths in the label's units, which are the printer's dots (or, on an office sheet of 150 units
// an inch, whole dots at 300, 600 and 1200 dpi).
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

// The largest fit of `symbol` in a box of `boxWidth` x `boxHeight` units. Under a linear symbol's
// bars its text takes textUnits(module) units of the height (the encoder's own, measured); its
// bars are wantedBars(module) modules tall ("Tinggi" typed, or GS1's height for that module)
// where the box holds them, otherwise as tall as the box holds (0 wanted: as tall as it holds).
// A module whose text leaves no room for bars is taken down until a bar fits.
template <typename TextUnits, typename WantedBars>
Fit fit(const Symbol &symbol, int boxWidth, int boxHeight, const Limits &limits,
        TextUnits textUnits, WantedBars wantedBars);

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

template <typename TextUnits, typename WantedBars>
Fit fit(const Symbol &symbol, int boxWidth, int boxHeight, const Limits &limits,
        TextUnits textUnits, WantedBars wantedBars) {
    Fit out;
    out.module = largestModule(symbol, boxWidth, boxHeight, limits.largestModule);
    if (out.module == 0 || symbol.heightModules > 0)
        return out;
    for (; out.module > 0; --out.module) {
        const int room = (boxHeight - textUnits(out.module)) / out.module;
        if (room < 1)
            continue;
        const int wanted = wantedBars(out.module);
        out.barModules = wanted > 0 ? std::min(wanted, room) : room;
        return out;
    }
    return {};
}

} // namespace barcodefit
