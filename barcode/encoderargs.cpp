#include "encoderargs.h"

#include "gs1sizes.h"

#include <algorithm>

// Takes one optional sign and then ASCII digits only. Empty text, a sign alone, "2.5" and
// "2147483648", which overflows an int, all give none.
std::optional<int> fieldInteger(const QString &text) {
    int i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    for (int j = i; j < text.size(); ++j) {
        if (text[j] < u'0' || text[j] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString normalizedScale(const QString &scale) {
    return scale == QLatin1String("0") ? "1" : scale;
}

namespace {
bool above(const QString &text, int floor) {
    const auto value = fieldInteger(text);
    return value && *value > floor;
}
} // namespace

bool isComposite(const QString &symbologyNumber) {
    const auto number = fieldInteger(symbologyNumber);
    return number && *number >= 130 && *number <= 139;
}

bool supportsGs1Mode(const QString &symbologyNumber) {
    const int number = fieldInteger(symbologyNumber).value_or(0);
    return number == 71 || number == 58 || number == 92;
}

// Later bars stay in the second part: "899|[21]1|2" gives "899" and "[21]1|2".
std::optional<std::pair<QString, QString>> compositeParts(const QString &symbologyNumber,
                                                          const QString &data) {
    const qsizetype bar = data.indexOf(QLatin1Char('|'));
    if (!isComposite(symbologyNumber) || bar < 0)
        return std::nullopt;
    return std::make_pair(data.left(bar), data.mid(bar + 1));
}

QStringList buildEncoderArgs(const BarcodeOptions &o) {
    QStringList args{"-b", o.symbologyNumber};
    if (o.moduleUnits > 0) // the encoder draws a module 2s pixels wide at "--scale=s"
        args << "--scale=" + QString::number(o.moduleUnits / 2) +
                    (o.moduleUnits % 2 == 1 ? ".5" : "");
    else if (above(o.scale, 1))
        args << "--scale=" + o.scale;
    if (above(o.height, 0)) {
        args << "--height=" + o.height;
    } else if (o.gs1UnitsPerInch > 0) {
        // At "Skala" s the encoder draws a module 2s pixels wide, a pixel a unit of the page.
        const int pixels = 2 * std::max(1, fieldInteger(normalizedScale(o.scale)).value_or(1));
        const int modules = gs1::barModules(o.symbologyNumber, pixels * 25.4 / o.gs1UnitsPerInch);
        if (modules > 0)
            args << "--height=" + QString::number(modules);
    }
    if (above(o.whitespace, 0))
        args << "-w" << o.whitespace;
    if (above(o.border, 0))
        args << "--border=" + o.border;
    if (o.bold)
        args << "--bold";
    if (o.small)
        args << "--small";
    if (o.noText)
        args << "--notext";
    if (o.gs1Data) {
        if (supportsGs1Mode(o.symbologyNumber))
            args << "--gs1";
        // The encoder's checks of GS1 data (check digits, dates) refuse, not only warn.
        args << "--werror";
    }
    // A composite symbol takes its linear part (before the first "|") apart from its 2-D part.
    if (const auto parts = compositeParts(o.symbologyNumber, o.data))
        args << "--primary=" + parts->first << "-d" << parts->second;
    else
        args << "-d" << o.data;
    return args;
}

QString extensionOf(ImageFormat format) {
    switch (format) {
    case ImageFormat::Png:
        return QStringLiteral("png");
    case ImageFormat::Svg:
        return QStringLiteral("svg");
    case ImageFormat::Eps:
        return QStringLiteral("eps");
    case ImageFormat::Emf:
        return QStringLiteral("emf");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

QStringList outputFileArgs(const QStringList &renderArgs, ImageFormat format,
                           const QString &output) {
    // Works on a copy: "-b 20 --scale=2 -d X" becomes "-b 20 --filetype=SVG --output=... --scale=2
    // -d X". The qMin calls keep the insert positions valid for a shorter list.
    QStringList args = renderArgs;
    // After "-b N", the first two: every option of the render comes before its data.
    args.insert(qMin(qsizetype(2), args.size()),
                QStringLiteral("--filetype=") + extensionOf(format).toUpper());
    args.insert(qMin(qsizetype(3), args.size()), QStringLiteral("--output=") + output);
    return args;
}
