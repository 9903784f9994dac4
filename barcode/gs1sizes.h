#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The sizes GS1 sets for the symbols of its system, and a printed symbol judged against them.
namespace gs1 {

// One symbol's sizes: X-dimension (the module's width) and bar height in millimetres, quiet
// zones in modules.
struct SymbolSizes {
    const char *name;
    double xMin;
    double xTarget;
    double xMax;
    // The minimum bar height at xMin and at xTarget; 0: not judged (stacked and composite
    // symbols, whose height follows their rows).
    double heightMin;
    double heightTarget;
    bool heightScales; // the minimum height grows with X (it is a number of modules)
    int quietLeft;
    int quietRight;
    int symbolModules; // the symbol's width without its quiet zones; 0: not fixed
    // Printed on demand (thermal), X may go down to 75 % of the target, with bars no shorter
    // than heightMin and the quiet zones widened so that the whole is as wide as at xMin.
    bool onDemand75;
};

// Where a symbol is scanned, which decides its table: at a shop's till (Table 1), or in general
// distribution (Table 2, for the 2-D symbols; the linear ones have theirs by symbology).
enum class Scanning { PointOfSale, GeneralDistribution };

// The sizes for a code in a symbology of the catalogue ("13", "8991234501017"); none for a
// symbology GS1 sets no sizes for (Code 128 outside GS1, Code 39 ...). Data Matrix and QR Code
// have GS1's sizes where they hold GS1 data: an element string ("[01]...", as GS1 DataMatrix and
// GS1 QR Code) or a GS1 Digital Link URI (point of sale only).
const SymbolSizes *sizesFor(const QString &symbologyNumber, const QString &code,
                            Scanning scanning = Scanning::PointOfSale);
// True for a web address holding a GTIN as a GS1 Digital Link URI does ("https://id.gs1.org/01/
// 08991234567891/10/A123").
bool isDigitalLink(const QString &data);

// The bar height, in modules, that GS1 asks of a symbology's symbols printed with modules of
// `xMm` (EAN and UPC as EAN-13, the taller of them): at least the height for that module, and
// below the minimum module (thermal printing at 75 %) the height at the minimum. 0 where GS1
// sets no height the encoder's "Tinggi" could give (stacked and composite symbols, and symbols
// outside GS1).
int barModules(const QString &symbologyNumber, double xMm);

// A symbol as the encoder drew it, in the picture's pixels: its narrowest bar or space (one
// module), the height of its bars (without the human-readable text and the longer guard bars,
// between bearer bars where it has them), and the light space to either side of its bars inside
// the picture. Zero where nothing dark was found.
struct Measured {
    int modulePixels = 0;
    int barPixels = 0;
    int quietLeftPixels = 0;
    int quietRightPixels = 0;
    int symbolPixels = 0; // from the first bar to the last
    int barTopPixels = 0; // where the bars begin, from the picture's top
};
Measured measure(const QImage &picture);

// Where a symbol prints: millimetres a picture pixel; the printer's own dots a pixel and its
// resolution (0 for a PDF, whose pixels take their units' size); printed on demand; the light
// room beside the picture that nothing else covers, in millimetres.
struct Printed {
    double mmPerPixel = 0;
    int dotsPerPixel = 0;
    int dpi = 0;
    bool onDemand = false;
    double roomLeftMm = 0;
    double roomRightMm = 0;
};

struct Judgement {
    double xMm = 0;
    double heightMm = 0;
    int magnification = 0; // X against the target, in per cent
    QStringList problems;  // what falls short, in Indonesian; none: within GS1's sizes
    QString suggestion;    // the smallest "Skala" (or "Tinggi") that meets GS1 there
};
Judgement judge(const SymbolSizes &sizes, const Measured &measured, const Printed &printed);

// "EAN-13: modul 0,25 mm (76 %) di bawah minimum GS1 0,264 mm, ... Pada printer 203 dpi ini,
// Skala 2 memberi modul 4 titik = 0,501 mm."; empty when the symbol is within GS1's sizes.
QString message(const SymbolSizes &sizes, const Judgement &judgement);

// A length as the messages give it: Indonesian decimals, `decimals` places.
QString millimetres(double mm, int decimals);

} // namespace gs1
