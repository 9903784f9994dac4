#include "batchfit.h"

#include "encoderargs.h"
#include "gs1sizes.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

// Symbologies whose height follows their data (2-D, stacked and composite symbols): fitted in
// both directions, "Tinggi" aside.
bool heightFollowsData(const QString &symbology) {
    static const QSet<int> kFixed = {23, 24, 55, 56,  57,  58,  71,  74,  79,  80,  81,
                                     84, 92, 97, 104, 112, 115, 116, 141, 142, 144, 145};
    const int number = fieldInteger(symbology).value_or(0);
    return kFixed.contains(number) || (number >= 130 && number <= 139);
}

// The bars' height a picture drawn with bars of `bars` modules at `module` units shows below
// them: the rest of its height.
int textBelow(const QImage &picture, int bars, int module) {
    return std::max(0, picture.height() - bars * module);
}

constexpr int kProbeBars = 10;

} // namespace

BatchFitter::BatchFitter(BarcodeOptions options, QSize box, int unitsPerInch, bool onDemand)
    : m_options(std::move(options)), m_box(box), m_unitsPerInch(std::max(1, unitsPerInch)),
      m_onDemand(onDemand) {}

bool BatchFitter::widthFollowsLength(const QString &symbology) {
    // EAN, UPC-A, UPC-E, ITF-14, EAN-14: every code of a length is as wide.
    static const QSet<int> kByLength = {13, 34, 37, 89, 72};
    return kByLength.contains(fieldInteger(symbology).value_or(0));
}

QString BatchFitter::probeKey(const BatchCode &code) const {
    if (widthFollowsLength(code.symbology))
        return code.symbology + QLatin1Char('#') + QString::number(code.code.size());
    return code.symbology + QLatin1Char(':') + code.code;
}

int BatchFitter::textUnits(const ProgramFolder &folder, const BatchCode &code, int module) {
    const QString key = code.symbology + QLatin1Char('@') + QString::number(module);
    if (const auto known = m_textUnits.constFind(key); known != m_textUnits.cend())
        return *known;
    BarcodeOptions probe = m_options;
    probe.moduleUnits = module;
    probe.height = QString::number(kProbeBars);
    probe.gs1UnitsPerInch = 0;
    const BatchPictures drawn = encodeCodes(folder, probe, {code});
    const PagePicture picture = drawn.pictures.value(code);
    // A code refused here is refused again when it is encoded; its text is taken as none.
    const int units = picture.isNull() ? 0 : textBelow(picture.image(), kProbeBars, module);
    m_textUnits.insert(key, units);
    return units;
}

BatchPictures BatchFitter::encode(const ProgramFolder &folder, const QList<BatchCode> &codes,
                                  const std::function<bool(int, int)> &progress) {
    BatchPictures result;
    // Each symbol drawn at one unit a module, once a width.
    QList<BatchCode> probes;
    QSet<QString> asked;
    for (const BatchCode &code : codes) {
        const QString key = probeKey(code);
        if (!m_symbols.contains(key) && !asked.contains(key)) {
            asked.insert(key);
            probes.append(code);
        }
    }
    if (!probes.isEmpty()) {
        BarcodeOptions probe = m_options;
        probe.moduleUnits = 1;
        probe.height = QString::number(kProbeBars);
        probe.gs1UnitsPerInch = 0;
        const BatchPictures drawn = encodeCodes(folder, probe, probes, [&](int, int) {
            return !progress || progress(0, int(codes.size())); // "Batal" is heard here too
        });
        if (!drawn.stopped.isEmpty() || drawn.cancelled) {
            result.stopped = drawn.stopped;
            result.cancelled = drawn.cancelled;
            return result;
        }
        for (const BatchCode &code : std::as_const(probes)) {
            const PagePicture picture = drawn.pictures.value(code);
            if (picture.isNull())
                continue; // refused: said when it is encoded
            const QImage image = picture.image();
            const bool twoD = heightFollowsData(code.symbology);
            barcodefit::Symbol symbol;
            symbol.widthModules = image.width();
            symbol.heightModules = twoD ? image.height() : 0;
            const gs1::Measured measured = gs1::measure(image);
            symbol.quietModules = barcodefit::quietBeyond(
                barcodefit::neededQuietZone(code.symbology, code.code),
                twoD ? 0 : measured.quietLeftPixels, twoD ? 0 : measured.quietRightPixels);
            m_symbols.insert(probeKey(code), symbol);
        }
    }

    // Each code's module and height, the codes of one alike encoded together.
    const int typedScale = fieldInteger(m_options.scale).value_or(0);
    const int typedBars = fieldInteger(m_options.height).value_or(0);
    const barcodefit::Limits limits{typedScale > 0 ? 2 * typedScale : 0};
    QMap<std::pair<int, int>, QList<BatchCode>> alike;
    QList<BatchCode> unprobed;
    for (const BatchCode &code : codes) {
        const auto symbol = m_symbols.constFind(probeKey(code));
        if (symbol == m_symbols.cend()) {
            unprobed.append(code); // the encoder refused it: it says why below
            continue;
        }
        const barcodefit::Fit fit = barcodefit::fit(
            *symbol, m_box.width(), m_box.height(), limits,
            [&](int module) { return textUnits(folder, code, module); },
            [&](int module) {
                if (typedBars > 0)
                    return typedBars;
                // GS1's height for that module, where the box holds it: labels made before
                // print as they did.
                if (m_options.gs1UnitsPerInch <= 0)
                    return 0;
                return gs1::barModules(code.symbology, module * 25.4 / m_unitsPerInch);
            },
            [&](int module) {
                const gs1::SymbolSizes *sizes = gs1::sizesFor(code.symbology, code.code);
                return sizes && barcodefit::gs1TakesModule(*sizes, module * 25.4 / m_unitsPerInch,
                                                           m_onDemand);
            });
        if (fit.module == 0) {
            const int across = symbol->widthModules + 2 * symbol->quietModules;
            const auto mm = [this](int units) {
                return gs1::millimetres(units * 25.4 / m_unitsPerInch, 1);
            };
            result.refused.insert(code,
                                  QString("Barcode tidak muat di kotaknya (%1 x %2 mm): "
                                          "kode ini perlu kotak selebar paling sedikit %3 mm.")
                                      .arg(mm(m_box.width()), mm(m_box.height()), mm(across)));
            continue;
        }
        m_fits.insert(code, fit);
        alike[{fit.module, fit.barModules}].append(code);
    }
    const int total = int(codes.size());
    int done = int(result.refused.size());
    if (!unprobed.isEmpty())
        alike[{0, 0}].append(unprobed);
    for (auto group = alike.cbegin(); group != alike.cend(); ++group) {
        BarcodeOptions one = m_options;
        one.moduleUnits = group.key().first;
        if (group.key().second > 0)
            one.height = QString::number(group.key().second);
        if (group.key().first > 0)
            one.gs1UnitsPerInch = 0;
        const int before = done;
        const BatchPictures drawn = encodeCodes(folder, one, group.value(), [&](int written, int) {
            return !progress || progress(before + written, total);
        });
        result.pictures.insert(drawn.pictures);
        result.refused.insert(drawn.refused);
        if (!drawn.stopped.isEmpty() || drawn.cancelled) {
            result.stopped = drawn.stopped;
            result.cancelled = drawn.cancelled;
            return result;
        }
        done += int(group.value().size());
    }
    return result;
}
