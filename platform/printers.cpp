/*
 * Finds a printer's resolution and the papers it takes, through CUPS on Unix systems other than
 * macOS and through the driver's device context and capabilities on Windows. Both routes end in
 * the same units, dots per inch and millimetres, so callers need not know which one ran. A
 * resolution goes from the most specific source to the most general: the job's options, then the
 * printer's saved ones, then its default. Nothing is cached between calls, and a printer that
 * cannot be reached gives 0 or a PrinterMedia with `known` false.
 */
#include "printers.h"

#include <QRegularExpression>

#include <cmath>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#define OMBARIK_CUPS
#include "cups.h"
#endif
#ifdef Q_OS_WIN
#include <windows.h>

#include <cwchar>
#include <vector>
#endif

namespace platform {

namespace {
int perInchFromPerCm(int dotsPerCm) {
    // Rounded, not cut off: 118 dots per cm are 299.72 per inch, which has to come out as 300 and
    // not 299.
    return int(std::lround(dotsPerCm * 2.54));
}
} // namespace

int resolutionFromText(const QString &text) {
    // The unit is required, so a bare "300" is no resolution. At most five digits are taken, which
    // keeps toInt() within range. In "300x600dpi" the second number is matched but not captured,
    // so the result is 300.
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
    // Steps over name and value pairs; a last name without a value is ignored. A value that cannot
    // be read does not end the search, as a later pair may still hold one.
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
            // Reached only when no saved option gave a resolution, as info() has to ask the print
            // system for the queue's details.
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
    // 0 is the only sign for "not found", so a negative answer becomes 0 as well.
    return dpi > 0 ? dpi : 0;
}

QSizeF sizeInMediaName(const QString &name) {
    // Tied to the end of the name, so digits earlier in it, as in "iso_a4_210x297mm", are not
    // taken for a size. "custom_max_4x6in" gives 4 * 25.4 by 6 * 25.4, that is 101.6 x 152.4 mm.
    static const QRegularExpression pattern(
        QStringLiteral("_(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)(in|mm)$"));
    const auto m = pattern.match(name);
    if (!m.hasMatch())
        return {};
    const double unit = m.captured(3) == QLatin1String("in") ? 25.4 : 1.0;
    return {m.captured(1).toDouble() * unit, m.captured(2).toDouble() * unit};
}

PrinterMedia printerMedia(const QString &printerName) {
    PrinterMedia media;
#if defined(OMBARIK_CUPS)
    cups::Destination printer(printerName);
    // info() is null both for an unknown printer and for one that gives no details; either way the
    // empty result, with `known` false, goes back.
    cups_dinfo_t *info = printer.dest() ? printer.info() : nullptr;
    if (!info)
        return media;
    const cups::Library &lib = *printer.lib();
    // CUPS gives lengths in hundredths of a millimetre: 21000 is 210 mm.
    const auto mm = [](int hundredths) { return hundredths / 100.0; };
    const int count =
        lib.getDestMediaCount(CUPS_HTTP_DEFAULT, printer.dest(), info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size = {};
        if (!lib.getDestMediaByIndex(CUPS_HTTP_DEFAULT, printer.dest(), info, i,
                                     CUPS_MEDIA_FLAGS_DEFAULT, &size))
            continue;
        media.sizes.append(
            {QString::fromUtf8(size.media), QSizeF(mm(size.width), mm(size.length)),
             QMarginsF(mm(size.left), mm(size.top), mm(size.right), mm(size.bottom))});
    }
    // A printer that takes sizes of its own choosing says so with two media names, the smallest
    // and the largest.
    if (ipp_attribute_t *supported =
            lib.findDestSupported(CUPS_HTTP_DEFAULT, printer.dest(), info, "media")) {
        for (int i = 0; i < lib.getCount(supported); ++i) {
            const QString name = QString::fromUtf8(lib.getString(supported, i, nullptr));
            if (name.startsWith(QLatin1String("custom_min_")))
                media.customMin = sizeInMediaName(name);
            else if (name.startsWith(QLatin1String("custom_max_")))
                media.customMax = sizeInMediaName(name);
        }
    }
    // The largest size decides: without it, or with a side of zero, there is no range to offer,
    // even if a smallest size was found.
    media.custom = media.customMax.isValid() && !media.customMax.isEmpty();
    if (media.custom) {
        cups_size_t size = {};
        // CUPS gives margins only for a definite size, so the smallest one is asked about, or one
        // inch square when none was named. If that finds nothing, the first listed paper's margins
        // stand in.
        const QSizeF probe = media.customMin.isValid() ? media.customMin : QSizeF(25.4, 25.4);
        if (lib.getDestMediaBySize(CUPS_HTTP_DEFAULT, printer.dest(), info,
                                   int(probe.width() * 100), int(probe.height() * 100),
                                   CUPS_MEDIA_FLAGS_DEFAULT, &size))
            media.customMargins =
                QMarginsF(mm(size.left), mm(size.top), mm(size.right), mm(size.bottom));
        else if (!media.sizes.isEmpty())
            media.customMargins = media.sizes.constFirst().margins;
    }
    media.known = !media.sizes.isEmpty() || media.custom;
#elif defined(Q_OS_WIN)
    // The driver lists its papers in tenths of a millimetre; the device context says what it
    // cannot print on, for the paper it is set to.
    const std::wstring device = printerName.toStdWString();
    // Without a buffer the call returns just the number of papers, or -1 on failure, so the test
    // for more than 0 below covers both cases.
    const int count = DeviceCapabilitiesW(device.c_str(), nullptr, DC_PAPERSIZE, nullptr, nullptr);
    QMarginsF margins;
    if (HDC dc = CreateDCW(L"WINSPOOL", device.c_str(), nullptr, nullptr)) {
        const double perMmX = GetDeviceCaps(dc, LOGPIXELSX) / 25.4;
        const double perMmY = GetDeviceCaps(dc, LOGPIXELSY) / 25.4;
        const int left = GetDeviceCaps(dc, PHYSICALOFFSETX);
        const int top = GetDeviceCaps(dc, PHYSICALOFFSETY);
        // What remains of the sheet after the printable width and the left offset. With 4960 dots
        // across, 4720 printable and 120 on the left, 120 remain; at 600 dpi that is 5.08 mm.
        const int right = GetDeviceCaps(dc, PHYSICALWIDTH) - GetDeviceCaps(dc, HORZRES) - left;
        const int bottom = GetDeviceCaps(dc, PHYSICALHEIGHT) - GetDeviceCaps(dc, VERTRES) - top;
        if (perMmX > 0 && perMmY > 0)
            margins = QMarginsF(left / perMmX, top / perMmY, right / perMmX, bottom / perMmY);
        DeleteDC(dc);
    }
    if (count > 0) {
        std::vector<POINT> sizes(static_cast<size_t>(count));
        // The driver writes each name into a slot of 64 characters, with no closing null when the
        // name fills it. That is why the names are read at steps of 64 and their length is bounded
        // by wcsnlen().
        std::vector<wchar_t> names(static_cast<size_t>(count) * 64);
        DeviceCapabilitiesW(device.c_str(), nullptr, DC_PAPERSIZE,
                            reinterpret_cast<LPWSTR>(sizes.data()), nullptr);
        DeviceCapabilitiesW(device.c_str(), nullptr, DC_PAPERNAMES, names.data(), nullptr);
        for (int i = 0; i < count; ++i) {
            const wchar_t *name = names.data() + size_t(i) * 64;
            media.sizes.append({QString::fromWCharArray(name, int(wcsnlen(name, 64))),
                                QSizeF(sizes[size_t(i)].x / 10.0, sizes[size_t(i)].y / 10.0),
                                margins});
        }
        const DWORD largest =
            DeviceCapabilitiesW(device.c_str(), nullptr, DC_MAXEXTENT, nullptr, nullptr);
        const DWORD smallest =
            DeviceCapabilitiesW(device.c_str(), nullptr, DC_MINEXTENT, nullptr, nullptr);
        // The two extents pack the width into the low word and the length into the high word, in
        // tenths of a millimetre: a low word of 1016 is 101.6 mm. DWORD(-1) is the call's failure
        // value and must be ruled out before the words are split.
        if (largest != DWORD(-1) && LOWORD(largest) > 0) {
            media.custom = true;
            media.customMax = QSizeF(LOWORD(largest) / 10.0, HIWORD(largest) / 10.0);
            media.customMin = QSizeF(LOWORD(smallest) / 10.0, HIWORD(smallest) / 10.0);
            media.customMargins = margins;
        }
        media.known = true;
    }
#else
    Q_UNUSED(printerName);
#endif
    return media;
}

// ntdll is present in every Windows process, so its handle is neither loaded nor released here,
// and the answer is looked up once.
bool printDialogNeedsAPageRange() {
#ifdef Q_OS_WIN
    // Wine's ntdll exports its version; Windows' does not.
    static const bool underWine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return underWine;
#else
    return false;
#endif
}

} // namespace platform
