#include "printers.h"

#include <QRegularExpression>

#include <cmath>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#define OMBARIK_CUPS
#include "cups.h"
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

namespace {
int perInchFromPerCm(int dotsPerCm) {
    return int(std::lround(dotsPerCm * 2.54));
}
} // namespace

int resolutionFromText(const QString &text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,5})(?:x\\d{1,5})?\\s*(dpi|dpcm)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return 0;
    const int value = m.captured(1).toInt();
    return m.captured(2).compare(QLatin1String("dpcm"), Qt::CaseInsensitive) == 0
               ? perInchFromPerCm(value)
               : value;
}

int printerResolution(const QString &printerName, const QStringList &jobOptions) {
    for (qsizetype i = 0; i + 1 < jobOptions.size(); i += 2) {
        if (jobOptions.at(i) == QLatin1String("Resolution") ||
            jobOptions.at(i) == QLatin1String("printer-resolution")) {
            if (const int dpi = resolutionFromText(jobOptions.at(i + 1)))
                return dpi;
        }
    }
    int dpi = 0;
#if defined(OMBARIK_CUPS)
    cups::Destination printer(printerName);
    if (cups_dest_t *dest = printer.dest()) {
        const cups::Library &lib = *printer.lib();
        for (const char *option : {"Resolution", "printer-resolution"}) {
            if (!dpi) {
                if (const char *value = lib.getOption(option, dest->num_options, dest->options))
                    dpi = resolutionFromText(QString::fromUtf8(value));
            }
        }
        // The queue's default: the driver's default resolution for a queue with a driver, the
        // printer's own for a driverless one.
        if (!dpi) {
            if (cups_dinfo_t *info = printer.info()) {
                if (ipp_attribute_t *attr =
                        lib.findDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
                    int yres = 0;
                    ipp_res_t units = IPP_RES_PER_INCH;
                    const int xres = lib.getResolution(attr, 0, &yres, &units);
                    dpi = units == IPP_RES_PER_CM ? perInchFromPerCm(xres) : xres;
                }
            }
        }
    }
#elif defined(Q_OS_WIN)
    // The printer's device context knows the resolution its driver prints at.
    const std::wstring device = printerName.toStdWString();
    if (HDC dc = CreateDCW(L"WINSPOOL", device.c_str(), nullptr, nullptr)) {
        dpi = GetDeviceCaps(dc, LOGPIXELSX);
        DeleteDC(dc);
    }
#else
    Q_UNUSED(printerName);
#endif
    return dpi > 0 ? dpi : 0;
}

} // namespace platform
