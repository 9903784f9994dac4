#pragma once

#include "reportmodel.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

enum class PaintTarget { Device, Screen };

// Draws one page with `dotsPerUnit` device dots per layout unit. The same code serves the
// preview, the printer and PDF. Pictures are drawn without smoothing and without lossy
// compression, so with a whole number of dots per unit every bar edge falls on a dot. Only on
// screen, and only where a picture is drawn smaller than its pixels, it is smoothed, so that a
// zoomed-out preview keeps its text readable.
void paintPage(QPainter &painter, const ReportPage &page, double dotsPerUnit,
               PaintTarget target = PaintTarget::Device);

// Paints every page onto a paged device (printer or PDF writer), one device page per page, at
// the device's own resolution, measured from the paper's corner.
void paintPages(QPagedPaintDevice &device, const QList<ReportPage> &pages);

// Writes the pages as PDF at `dpi` (a multiple of 100). Returns false with the reason on failure.
bool writePdf(const QString &path, const QList<ReportPage> &pages, int dpi, QString *error);

// Sets a printer up for the pages: paper size of the first page, no margins, full page.
void preparePrinter(QPrinter &printer, const QList<ReportPage> &pages);
