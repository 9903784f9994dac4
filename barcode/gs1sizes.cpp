#include "gs1sizes.h"

#include "encoderargs.h"

#include <QLocale>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace gs1 {

namespace {

// GS1 General Specifications, section 5.12.3, its tables of symbol sizes.
// Table 1 (5.12.3.1), trade items scanned at general retail POS: EAN/UPC and GS1 DataBar
// Omnidirectional, Stacked Omnidirectional, Expanded and Expanded Stacked. Quiet zones of
// EAN/UPC from 5.2.3.4; GS1 DataBar needs none (5.5.1.1). The 75 % allowance for on-demand
// (thermal) printing of EAN/UPC from the note to Table 1.
constexpr SymbolSizes kEan13{"EAN-13", 0.264, 0.330, 0.660, 18.28, 22.85, true, 11, 7, 95, true};
constexpr SymbolSizes kEan8{"EAN-8", 0.264, 0.330, 0.660, 14.58, 18.23, true, 7, 7, 67, true};
constexpr SymbolSizes kUpcA{"UPC-A", 0.264, 0.330, 0.660, 18.28, 22.85, true, 9, 9, 95, true};
constexpr SymbolSizes kUpcE{"UPC-E", 0.264, 0.330, 0.660, 18.28, 22.85, true, 9, 7, 51, true};
// GS1 DataBar Omnidirectional is 33 modules high, Expanded 34 (5.5.2, 5.5.3): the table's
// 8.71 and 8.98 mm at the minimum X, written as the modules they are.
constexpr SymbolSizes kDataBarOmni{"GS1 DataBar Omnidirectional", 0.264, 0.330, 0.660, 33 * 0.264,
                                  33 * 0.330, true, 0, 0, 0, false};
constexpr SymbolSizes kDataBarExpanded{"GS1 DataBar Expanded", 0.264, 0.330, 0.660, 34 * 0.264,
                                      34 * 0.330, true, 0, 0, 0, false};
constexpr SymbolSizes kDataBarStackedOmni{"GS1 DataBar Stacked Omnidirectional", 0.264, 0.330,
                                         0.660, 0, 0, false, 0, 0, 0, false};
constexpr SymbolSizes kDataBarExpandedStacked{"GS1 DataBar Expanded Stacked", 0.264, 0.330, 0.660,
                                             0, 0, false, 0, 0, 0, false};
// Table 2 (5.12.3.2), trade items scanned in general distribution: ITF-14 (quiet zones 10X,
// 5.3.2.2) and GS1-128 (10X, 5.4.4.2), bars 31.75 mm high at every X.
constexpr SymbolSizes kItf14{"ITF-14", 0.495, 1.016, 1.016, 31.75, 31.75, false, 10, 10, 0, false};
constexpr SymbolSizes kGs1128{"GS1-128", 0.495, 0.495, 1.016, 31.75, 31.75, false, 10, 10, 0, false};
// Composite symbols (5.11): the X of their linear part's table; their height follows the rows
// of the 2-D part, and their quiet zones stand around both parts.
constexpr SymbolSizes kEanComposite{"EAN-13 komposit", 0.264, 0.330, 0.660, 0, 0, false, 0, 0, 0,
                                   false};
constexpr SymbolSizes kUpcAComposite{"UPC-A komposit", 0.264, 0.330, 0.660, 0, 0, false, 0, 0, 0,
                                    false};
constexpr SymbolSizes kUpcEComposite{"UPC-E komposit", 0.264, 0.330, 0.660, 0, 0, false, 0, 0, 0,
                                    false};
constexpr SymbolSizes kGs1128Composite{"GS1-128 komposit", 0.495, 0.495, 1.016, 0, 0, false, 0, 0,
                                      0, false};
constexpr SymbolSizes kDataBarComposite{"GS1 DataBar komposit", 0.264, 0.330, 0.660, 0, 0, false, 0,
                                       0, 0, false};

// The 2-D symbols of GS1's system, whose module is 1.5 times a linear one's (the note to the
// tables), square, with quiet zones on every side: GS1 DataMatrix 1X, GS1 QR Code 4X (5.12.3).
// Table 1 (5.12.3.1), general retail POS: GS1 DataMatrix, GS1 QR Code and a QR Code or Data Matrix
// holding a GS1 Digital Link URI. Table 2 (5.12.3.2), general distribution.
constexpr SymbolSizes kDataMatrixPos{
    "GS1 DataMatrix", 0.396, 0.495, 0.990, 0, 0, false, 1, 1, 0, false};
constexpr SymbolSizes kQrCodePos{"GS1 QR Code", 0.396, 0.495, 0.990, 0, 0, false, 4, 4, 0, false};
constexpr SymbolSizes kDigitalLinkQrPos{
    "QR Code GS1 Digital Link", 0.396, 0.495, 0.990, 0, 0, false, 4, 4, 0, false};
constexpr SymbolSizes kDigitalLinkDataMatrixPos{
    "Data Matrix GS1 Digital Link", 0.396, 0.495, 0.990, 0, 0, false, 1, 1, 0, false};
constexpr SymbolSizes kDataMatrixDistribution{
    "GS1 DataMatrix", 0.743, 0.743, 1.50, 0, 0, false, 1, 1, 0, false};
constexpr SymbolSizes kQrCodeDistribution{"GS1 QR Code", 0.743, 0.743, 1.50, 0,    0,
                                          false,         4,     4,     0,    false};

constexpr double kTolerance = 0.0005; // half a thousandth of a millimetre

// The digits of an EAN's main part, without an add-on ("+12") or check digit given apart.
int eanDigits(const QString &code) {
    return int(code.section(u'+', 0, 0).trimmed().size());
}

QString percentText(int percent) {
    return QStringLiteral("%1 %").arg(percent);
}

} // namespace

QString millimetres(double mm, int decimals) {
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(mm, 'f', decimals);
}

bool isDigitalLink(const QString &data) {
    // A web address whose path holds the GTIN as a Digital Link URI has it: "/01/" and 14 digits.
    static const QRegularExpression uri(
        QStringLiteral("^https?://[^/?#]+(/[^?#]*)?/01/\\d{14}([/?]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    return uri.match(data).hasMatch();
}

const SymbolSizes *sizesFor(const QString &symbologyNumber, const QString &code,
                            Scanning scanning) {
    const auto number = fieldInteger(symbologyNumber);
    if (!number)
        return nullptr;
    const bool distribution = scanning == Scanning::GeneralDistribution;
    switch (*number) {
    case 71: // GS1 data: an element string in the encoder's GS1 mode, or a Digital Link URI
        if (code.startsWith(u'['))
            return distribution ? &kDataMatrixDistribution : &kDataMatrixPos;
        return isDigitalLink(code) && !distribution ? &kDigitalLinkDataMatrixPos : nullptr;
    case 58:
        if (code.startsWith(u'['))
            return distribution ? &kQrCodeDistribution : &kQrCodePos;
        return isDigitalLink(code) && !distribution ? &kDigitalLinkQrPos : nullptr;
    case 13: // EAN: up to 5 digits an add-on alone; an EAN-8 for up to 7 digits, to which the
    case 14: // encoder adds the check digit (with "14", 8 with their own), EAN-13 above
    {
        const int digits = eanDigits(code);
        if (digits <= 5)
            return nullptr;
        return digits <= (*number == 14 ? 8 : 7) ? &kEan8 : &kEan13;
    }
    case 34:
    case 35:
        return &kUpcA;
    case 37:
    case 38:
        return &kUpcE;
    case 16:
        return &kGs1128;
    case 89:
        return &kItf14;
    case 29:
        return &kDataBarOmni;
    case 31:
        return &kDataBarExpanded;
    case 80:
        return &kDataBarStackedOmni;
    case 81:
        return &kDataBarExpandedStacked;
    case 130:
        return &kEanComposite;
    case 131:
        return &kGs1128Composite;
    case 135:
        return &kUpcAComposite;
    case 136:
        return &kUpcEComposite;
    case 132:
    case 134:
    case 138:
    case 139:
        return &kDataBarComposite;
    default:
        return nullptr; // Limited and Stacked (not for retail POS) and everything outside GS1
    }
}

int barModules(const QString &symbologyNumber, double xMm) {
    const SymbolSizes *sizes = sizesFor(symbologyNumber, QStringLiteral("899123450101"));
    if (!sizes || sizes->heightMin <= 0 || xMm <= 0)
        return 0;
    const double needed =
        sizes->heightScales ? sizes->heightMin * std::max(1.0, xMm / sizes->xMin) : sizes->heightMin;
    return int(std::ceil(needed / xMm - kTolerance));
}

Measured measure(const QImage &source) {
    // A one-bit picture (a batch's) is read as it is: turned into grey first, a large one took
    // longer than everything else of a preview.
    const bool mono = source.format() == QImage::Format_Mono && source.colorCount() == 2;
    const QImage picture = mono ? source : source.convertToFormat(QImage::Format_Grayscale8);
    const bool darkIndex[2] = {mono && qGray(source.color(0)) < 128,
                               mono && qGray(source.color(1)) < 128};
    Measured out;
    const int w = picture.width();
    const int h = picture.height();
    const auto dark = [&](int x, int y) {
        const uchar *line = picture.constScanLine(y);
        if (mono)
            return darkIndex[(line[x >> 3] >> (7 - (x & 7))) & 1];
        return line[x] < 128;
    };
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < h && top < 0; ++y) {
        for (int x = 0; x < w; ++x) {
            if (dark(x, y)) {
                top = y;
                break;
            }
        }
    }
    if (top < 0)
        return out;
    for (int y = h - 1; y >= top && bottom < 0; --y) {
        for (int x = 0; x < w; ++x) {
            if (dark(x, y)) {
                bottom = y;
                break;
            }
        }
    }
    // A row through the bars, a third of the way down: above any text under them.
    const int row = top + (bottom - top) / 3;
    struct Run {
        int start;
        int length;
        bool dark;
    };
    QList<Run> runs;
    for (int x = 0; x < w; ++x) {
        const bool d = dark(x, row);
        if (runs.isEmpty() || runs.constLast().dark != d)
            runs.append({x, 1, d});
        else
            ++runs.last().length;
    }
    // Light runs at the picture's edges are quiet zone, not part of the symbol.
    const int firstDark = runs.constFirst().dark ? 0 : 1;
    const int lastDark = runs.constLast().dark ? int(runs.size()) - 1 : int(runs.size()) - 2;
    if (firstDark > lastDark)
        return out;
    const int left = runs.at(firstDark).start;
    const int right = runs.at(lastDark).start + runs.at(lastDark).length - 1;
    // Bearer bars (ITF-14): a dark row across the whole symbol at its top.
    bool bearer = true;
    for (int x = left; x <= right && bearer; ++x)
        bearer = dark(x, top);
    // With the box's sides, the symbol's quiet zones lie inside them.
    const auto darkUpwards = [&](int x) {
        for (int y = row; y >= top; --y) {
            if (!dark(x, y))
                return false;
        }
        return true;
    };
    int first = firstDark;
    int last = lastDark;
    if (bearer && lastDark - firstDark >= 4 && darkUpwards(left) && darkUpwards(right)) {
        out.quietLeftPixels = runs.at(firstDark + 1).length;
        out.quietRightPixels = runs.at(lastDark - 1).length;
        first = firstDark + 2;
        last = lastDark - 2;
    } else {
        out.quietLeftPixels = left;
        out.quietRightPixels = w - 1 - right;
    }
    out.symbolPixels = runs.at(last).start + runs.at(last).length - runs.at(first).start;
    out.modulePixels = w;
    for (int i = first; i <= last; ++i)
        out.modulePixels = std::min(out.modulePixels, runs.at(i).length);
    const auto runThrough = [&](int x, bool wanted, int *from = nullptr) {
        int y0 = row;
        int y1 = row;
        while (y0 > 0 && dark(x, y0 - 1) == wanted)
            --y0;
        while (y1 < h - 1 && dark(x, y1 + 1) == wanted)
            ++y1;
        if (from)
            *from = y0;
        return y1 - y0 + 1;
    };
    out.barTopPixels = top;
    if (bearer) {
        // Between bearer bars: the height of a space between two bars.
        for (int i = first; i <= last; ++i) {
            if (!runs.at(i).dark) {
                out.barPixels = runThrough(runs.at(i).start + runs.at(i).length / 2, false,
                                           &out.barTopPixels);
                break;
            }
        }
    } else {
        // The height most bars have: guard bars reach further down.
        QMap<int, int> heights;
        for (int i = first; i <= last; ++i) {
            if (runs.at(i).dark)
                ++heights[runThrough(runs.at(i).start, true)];
        }
        int most = 0;
        for (auto it = heights.cbegin(); it != heights.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                out.barPixels = it.key();
            }
        }
    }
    return out;
}

Judgement judge(const SymbolSizes &sizes, const Measured &measured, const Printed &printed) {
    Judgement out;
    const double mm = printed.mmPerPixel;
    out.xMm = measured.modulePixels * mm;
    out.heightMm = measured.barPixels * mm;
    out.magnification = int(std::lround(100 * out.xMm / sizes.xTarget));
    const bool thermal = printed.onDemand && sizes.onDemand75 && out.xMm < sizes.xMin - kTolerance &&
                         out.xMm >= 0.75 * sizes.xTarget - kTolerance;
    const auto minimumHeight = [&sizes](double x) {
        return sizes.heightScales ? sizes.heightMin * std::max(1.0, x / sizes.xMin) : sizes.heightMin;
    };
    bool xShort = false;
    if (out.xMm < sizes.xMin - kTolerance && !thermal) {
        xShort = true;
        out.problems << QStringLiteral("modul %1 mm (%2) di bawah minimum GS1 %3 mm")
                            .arg(millimetres(out.xMm, 3), percentText(out.magnification),
                                 millimetres(sizes.xMin, 3));
    } else if (out.xMm > sizes.xMax + kTolerance) {
        out.problems << QStringLiteral("modul %1 mm (%2) di atas maksimum GS1 %3 mm")
                            .arg(millimetres(out.xMm, 3), percentText(out.magnification),
                                 millimetres(sizes.xMax, 3));
    }
    const double neededHeight = minimumHeight(out.xMm);
    const bool heightShort = sizes.heightMin > 0 && out.heightMm < neededHeight - kTolerance;
    if (heightShort)
        out.problems << QStringLiteral("tinggi batang %1 mm di bawah %2 mm")
                            .arg(millimetres(out.heightMm, 1), millimetres(neededHeight, 2));
    const double left = measured.quietLeftPixels * mm + printed.roomLeftMm;
    const double right = measured.quietRightPixels * mm + printed.roomRightMm;
    const auto quiet = [&](const char *side, double have, int modules) {
        if (modules > 0 && have < modules * out.xMm - kTolerance)
            out.problems << QStringLiteral("zona tenang %1 %2 mm, kurang dari %3 modul (%4 mm)")
                                .arg(QLatin1String(side), millimetres(std::max(0.0, have), 1))
                                .arg(modules)
                                .arg(millimetres(modules * out.xMm, 1));
    };
    quiet("kiri", left, sizes.quietLeft);
    quiet("kanan", right, sizes.quietRight);
    if (thermal) {
        const double wanted = (sizes.quietLeft + sizes.symbolModules + sizes.quietRight) * sizes.xMin;
        const double whole = left + measured.symbolPixels * mm + right;
        if (whole < wanted - kTolerance)
            out.problems
                << QStringLiteral("lebar dengan zona tenang %1 mm, kurang dari %2 mm yang diminta "
                                  "GS1 untuk cetak termal di bawah 80 %")
                       .arg(millimetres(whole, 1), millimetres(wanted, 2));
    }
    if (out.problems.isEmpty() || measured.modulePixels <= 0)
        return out;

    // The smallest Skala that meets GS1 where it prints: at Skala s the encoder draws a module
    // 2s pixels wide, and the bars keep their number of modules.
    const double modulesHigh = double(measured.barPixels) / measured.modulePixels;
    const auto where = [&printed](int pixels, double x) {
        return printed.dpi > 0 ? QStringLiteral("modul %1 titik = %2 mm")
                                     .arg(pixels * printed.dotsPerPixel)
                                     .arg(millimetres(x, 3))
                               : QStringLiteral("modul %1 mm").arg(millimetres(x, 3));
    };
    const QString place = printed.dpi > 0
                              ? QStringLiteral("Pada printer %1 dpi ini, ").arg(printed.dpi)
                              : QStringLiteral("Pada PDF, ");
    if (xShort) {
        for (int s = 1; s <= 100; ++s) {
            const double x = 2 * s * mm;
            if (x < sizes.xMin - kTolerance)
                continue;
            if (x > sizes.xMax + kTolerance)
                break;
            QString text = place + QStringLiteral("Skala %1").arg(s);
            if (sizes.heightMin > 0 && modulesHigh * x < minimumHeight(x) - kTolerance)
                text += QStringLiteral(" dan Tinggi %1")
                            .arg(int(std::ceil(minimumHeight(x) / x - kTolerance)));
            out.suggestion = text + QStringLiteral(" memberi %1.").arg(where(2 * s, x));
            break;
        }
    } else if (heightShort && out.xMm > 0) {
        const int modules = int(std::ceil(neededHeight / out.xMm - kTolerance));
        out.suggestion = place + QStringLiteral("Tinggi %1 memberi batang %2 mm.")
                                     .arg(modules)
                                     .arg(millimetres(modules * out.xMm, 1));
    }
    return out;
}

QString message(const SymbolSizes &sizes, const Judgement &judgement) {
    if (judgement.problems.isEmpty())
        return {};
    QString text = QStringLiteral("%1: %2.").arg(QLatin1String(sizes.name),
                                                 judgement.problems.join(QStringLiteral(", ")));
    if (!judgement.suggestion.isEmpty())
        text += u' ' + judgement.suggestion;
    return text;
}

} // namespace gs1
