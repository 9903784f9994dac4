#pragma once

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace platform {

// The horizontal resolution in a resolution's text as print systems write it ("203dpi",
// "300x600dpi", "118dpcm"); 0 when the text is none.
int resolutionFromText(const QString &text);

// The resolution, in dots per inch, at which the print system rasterises a job for the printer
// `printerName`: a resolution among `jobOptions` (names and values in turn, as the print
// dialog's printer properties set them), otherwise the printer's saved option or its default.
// 0 when none can be found.
int printerResolution(const QString &printerName, const QStringList &jobOptions);

// A paper a printer takes: its size and the margins it cannot print on, in millimetres.
struct PaperSize {
    QString name;
    QSizeF size;
    QMarginsF margins; // left, top, right, bottom
};

// The papers a printer takes, as its print system describes them.
struct PrinterMedia {
    bool known = false; // false: the print system said nothing, and nothing is checked
    QList<PaperSize> sizes;
    bool custom = false; // it also takes any size between these, with these margins
    QSizeF customMin;
    QSizeF customMax;
    QMarginsF customMargins;
};

// Asks the print system (CUPS, or the printer's device context on Windows) which papers the
// printer `printerName` takes.
PrinterMedia printerMedia(const QString &printerName);

// True where the system's print dialog gives back the pages chosen only when it was opened with
// a page range: Wine's (8.0) returns the range typed but never says that "Pages" was chosen.
// Opened with all pages as the range, it says "all" in either form, whatever is chosen.
bool printDialogNeedsAPageRange();

// The size in a media name as the print system writes it ("iso_a4_210x297mm",
// "custom_max_4x6in"), in millimetres; invalid when the name carries none.
QSizeF sizeInMediaName(const QString &name);

} // namespace platform
