#pragma once

#include "printers.h"
#include "reportmodel.h"

#include <QRect>
#include <QStringList>

#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

enum class PaintTarget { Device, Screen };

// How a page maps onto a device. `paper` is device dots per layout unit for the page itself,
// `position` for where each view stands (rounded to whole dots), and `pixel`, when above 0,
// whole device dots per picture pixel.
struct PageScale {
    double paper = 1.0;
    double position = 1.0;
    int pixel = 0; // 0: pictures take their views' size at `position`
    PaintTarget target = PaintTarget::Device;

    // Everything at one scale: the preview and PDF.
    static PageScale uniform(double dotsPerUnit, PaintTarget target = PaintTarget::Device) {
        return {dotsPerUnit, dotsPerUnit, 0, target};
    }
};

// The grid of a printer with `dpi` dots per inch for a page of `unitsPerInch`: each picture
// pixel becomes k = max(1, round(dpi / unitsPerInch)) dots, so every module of a barcode is the
// same whole number of dots. Views stand at dpi / unitsPerInch dots per unit, rounded to whole
// dots, or at k where k is the larger, so that copies never overlap where their units do not.
PageScale dotGrid(int dpi, int unitsPerInch);

// The font family of a text view: the one it names, otherwise the first of the labels' own
// families (platform::labelFontFamilies) the system has, otherwise the application's font.
QString labelFontFamily(const QString &named = {});

// Draws one page. The same code serves the preview, the printer and PDF. Pictures are drawn
// without smoothing and without lossy compression, so on a printer's dot grid every bar edge
// falls on a dot. Only on screen, and only where a picture is drawn smaller than its pixels,
// it is smoothed, so that a zoomed-out preview keeps its text readable. A label's images (logos)
// are smoothed wherever they are scaled; boxes' outlines (inside their boxes) and level and
// upright lines (centred on their paths) are whole dots, at least one thick; texts are slanted,
// struck through and turned as their views say.
void paintPage(QPainter &painter, const ReportPage &page, const PageScale &scale);

// Told after each page of a job how many of how many are done; returning false stops the job
// there, before the next page.
using PageDone = std::function<bool(int done, int total)>;

// Paints every page onto a paged device (printer or PDF writer), one device page per page,
// measured from the paper's corner. With `printerDpi` above 0 the device is set to that
// resolution and the pages are painted on its dot grid; otherwise at the device's own
// resolution with every unit scaled. Returns how many pages were painted: fewer than there are
// when `pageDone` stopped the job. The job is closed either way, so a printer gets the pages
// painted.
int paintPages(QPagedPaintDevice &device, const QList<ReportPage> &pages, int printerDpi = 0,
               const PageDone &pageDone = {});

// Writes the pages as PDF at `dpi`. Returns false with the reason on failure; when `pageDone`
// stops it, nothing is written (a file already there is left as it was) and `stopped` is set.
bool writePdf(const QString &path, const QList<ReportPage> &pages, int dpi, QString *error,
              const PageDone &pageDone = {}, bool *stopped = nullptr);

// Sets a printer up for the pages: the first page's size as the media size, no margins, full
// page. Painting sets each page's size again after the print dialog.
void preparePrinter(QPrinter &printer, const QList<ReportPage> &pages);

// The papers the printer chosen in the print dialog takes, where the print system says so.
platform::PrinterMedia printerMedia(QPrinter &printer);

// The resolution the print system will rasterise a job for `printer` at: the one chosen in the
// print dialog's printer properties, otherwise the queue's default; 0 where none can be found
// (PDF output, an unknown queue).
int printerResolution(QPrinter &printer);

// The copies that a page does not hold whole, as named in the preview's status line: picture
// views clipped by the paper's edge or wholly outside it, each with the reason.
struct CopyProblem {
    QString name;         // how the user knows it: "salinan 2", "label 3"
    QRect box;            // where the view stands, in units from the paper's corner
    bool outside = false; // wholly outside the page; otherwise clipped
};
QList<CopyProblem> copiesOffPage(const ReportPage &page);

// The labels whose texts were cut short to fit their boxes: "label 3".
QStringList textsCut(const ReportPage &page);

// Pictures larger than the label they stand in (than its barcode box where it has one): the
// names of their views, as above.
QStringList picturesLargerThanLabels(const ReportPage &page);

// How messages name the picture view `viewIndex` of a page: "label 3" for a label of the page's
// grid, otherwise "salinan k" for "Picture<k>" or the k-th picture of the page.
QString copyName(const ReportPage &page, int viewIndex);

// A name on page `pageIndex` (from 0) of `pageCount`: "hal. 3: " before it when there are
// several pages.
QString onPage(const QString &name, int pageIndex, int pageCount);

// Names in a sentence: at most the first five, then how many more.
QString nameList(const QStringList &names);

// Where a view stands on its page, in units from the paper's corner.
QRect viewRect(const ReportPage &page, const ReportView &view);

// True when two neighbouring picture views on the page touch side by side and the picture has
// dark pixels at its left or right edge, so that a scanner may read the two as one code.
bool copiesTouch(const ReportPage &page);
