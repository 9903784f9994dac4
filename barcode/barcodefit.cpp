#include "barcodefit.h"

#include "encoderargs.h"
#include "gs1sizes.h"

#include <algorithm>
#include <cmath>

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

bool gs1TakesModule(const gs1::SymbolSizes &sizes, double xMm, bool onDemand) {
    constexpr double kTolerance = 0.0005;
    const double least = onDemand && sizes.onDemand75 ? 0.75 * sizes.xTarget : sizes.xMin;
    return xMm >= least - kTolerance && xMm <= sizes.xMax + kTolerance;
}

double gs1LeastBarsMm(const gs1::SymbolSizes &sizes, double xMm) {
    return sizes.heightScales ? sizes.heightMin * std::max(1.0, xMm / sizes.xMin) : sizes.heightMin;
}

BoxAdvice adviseBox(const QString &symbologyNumber, const QString &code, double boxWidthMm,
                    double boxHeightMm, int unitsPerInch, bool onDemand) {
    BoxAdvice out;
    const gs1::SymbolSizes *sizes = gs1::sizesFor(symbologyNumber, code);
    if (!sizes || sizes->symbolModules <= 0 || unitsPerInch <= 0)
        return out;
    const double dot = 25.4 / unitsPerInch;
    const int across = sizes->symbolModules + sizes->quietLeft + sizes->quietRight;
    // EAN and UPC carry their digits under the bars, 8 modules tall as the encoder draws them.
    const int digits = [&] {
        const int number = fieldInteger(symbologyNumber).value_or(0);
        return number == 13 || number == 34 || number == 37 ? 8 : 0;
    }();
    const int width = int(std::lround(boxWidthMm / dot));
    const int height = int(std::lround(boxHeightMm / dot));
    const auto mm = [](double value) { return gs1::millimetres(value, 1) + " mm"; };
    if (width < across || height < digits + 1) {
        out.refusal = QString("Kotak barcode %1 x %2 terlalu kecil untuk barcode ini: paling "
                              "sedikit %3 x %4.")
                          .arg(gs1::millimetres(boxWidthMm, 1), mm(boxHeightMm),
                               gs1::millimetres(across * dot, 1), mm((digits + 1) * dot));
        return out;
    }
    const auto bars = [&](int module) {
        return int(std::ceil(gs1LeastBarsMm(*sizes, module * dot) / (module * dot) - 0.0005));
    };
    for (int module = width / across; module > 0; --module) {
        if (gs1TakesModule(*sizes, module * dot, onDemand) &&
            (bars(module) + digits) * module <= height)
            return out; // a module of whole dots meets GS1 in the box
    }
    // The least module GS1 takes at whole dots, and the box it needs.
    int least = 1;
    while (!gs1TakesModule(*sizes, least * dot, onDemand) && least * dot < sizes->xMax)
        ++least;
    const int needWidth = across * least;
    const int needHeight = (bars(least) + digits) * least;
    // The least tenth of a millimetre that gives those dots, as the form rounds what is typed.
    const auto typed = [dot](int dots) {
        double tenth = std::floor(dots * dot * 10) / 10;
        while (std::lround(tenth / dot) < dots)
            tenth += 0.1;
        return tenth;
    };
    const auto shortBy = [](double to, double from) {
        return gs1::millimetres(std::max(0.1, std::round((to - from) * 10) / 10), 1) + " mm";
    };
    if (width < needWidth) {
        const double to = typed(needWidth);
        out.warnings << QString("Kotak barcode terlalu sempit %1 untuk ukuran GS1; lebarkan "
                                "menjadi %2.")
                            .arg(shortBy(to, boxWidthMm), mm(to));
    }
    if (height < needHeight) {
        const double to = typed(needHeight);
        out.warnings << QString("Kotak barcode terlalu pendek %1 untuk ukuran GS1; tinggikan "
                                "menjadi %2.")
                            .arg(shortBy(to, boxHeightMm), mm(to));
    }
    return out;
}

} // namespace barcodefit
