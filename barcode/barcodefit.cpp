#include "barcodefit.h"

#include "encoderargs.h"
#include "gs1sizes.h"

#include <algorithm>

namespace barcodefit {

int largestModule(const Symbol &symbol, int boxWidth, int boxHeight, int largest) {
    if (symbol.widthModules <= 0)
        return 0;
    const int across = symbol.widthModules + 2 * symbol.quietModules;
    int module = boxWidth / across;
    if (symbol.heightModules > 0)
        module = std::min(module, boxHeight / (symbol.heightModules + 2 * symbol.quietModules));
    if (largest > 0)
        module = std::min(module, largest);
    return std::max(0, module);
}

QuietZone neededQuietZone(const QString &symbologyNumber, const QString &data) {
    const int number = fieldInteger(symbologyNumber).value_or(0);
    if (number == 58)
        return {4, 4}; // QR Code
    if (number == 71)
        return {1, 1}; // Data Matrix
    if (const gs1::SymbolSizes *sizes = gs1::sizesFor(symbologyNumber, data))
        return {sizes->quietLeft, sizes->quietRight};
    // The others take theirs from the room the box leaves beside them: a template that printed
    // a Code 128 at 2 dots a module with 8 modules of label beside it prints it so still, rather
    // than at one dot a module, which a thermal printer barely makes.
    return {};
}

int quietBeyond(const QuietZone &needed, int drawnLeft, int drawnRight) {
    return std::max({0, needed.left - drawnLeft, needed.right - drawnRight});
}

} // namespace barcodefit
