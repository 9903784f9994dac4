#include "gs1check.h"

#include "barcodefit.h"
#include "gs1sizes.h"
#include "pagepainter.h"

#include <QHash>

#include <algorithm>

QStringList gs1Problems(const QList<ReportPage> &pages, int dpi, bool onDemand) {
    QStringList problems;
    QHash<qint64, gs1::Measured> measured; // each picture measured once
    for (const ReportPage &page : pages) {
        const double mmPerUnit = 25.4 / page.unitsPerInch;
        gs1::Printed printed;
        printed.dpi = dpi;
        printed.onDemand = onDemand;
        if (dpi > 0) {
            printed.dotsPerPixel = dotGrid(dpi, page.unitsPerInch).pixel;
            printed.mmPerPixel = printed.dotsPerPixel * 25.4 / dpi;
        } else {
            printed.mmPerPixel = mmPerUnit;
        }
        for (const ReportView &view : page.views) {
            if (view.kind != ReportView::Picture || view.picture.isNull())
                continue;
            const gs1::SymbolSizes *sizes = gs1::sizesFor(view.symbology, view.data);
            if (!sizes)
                continue;
            auto found = measured.find(view.picture.cacheKey());
            if (found == measured.end())
                found =
                    measured.insert(view.picture.cacheKey(), gs1::measure(view.picture.image()));
            const gs1::Measured &symbol = *found;
            if (symbol.modulePixels <= 0)
                continue;
            // The light room beside the bars: to the label's (or the page's) edge, or to the
            // nearest view beside the bars; a view over the picture takes what it covers.
            const QRect box = viewRect(page, view);
            const int bandTop = box.top() + symbol.barTopPixels;
            const int bandBottom = bandTop + symbol.barPixels - 1;
            QRect bound(0, 0, page.width, page.height);
            if (view.label > 0 && page.labels)
                bound = page.labels->label(view.label).translated(page.marginLeft, page.marginTop);
            int leftLimit = bound.left();
            int rightLimit = bound.right() + 1;
            for (const ReportView &other : page.views) {
                if (&other == &view)
                    continue;
                const QRect o = viewRect(page, other);
                // Copies stacked on the same place print as one.
                if (o.isEmpty() || o.bottom() < bandTop || o.top() > bandBottom ||
                    (o == box && other.kind == ReportView::Picture))
                    continue;
                if (o.center().x() < box.center().x())
                    leftLimit = std::max(leftLimit, o.right() + 1);
                else
                    rightLimit = std::min(rightLimit, o.left());
            }
            printed.roomLeftMm = (box.left() - leftLimit) * mmPerUnit;
            printed.roomRightMm = (rightLimit - box.right() - 1) * mmPerUnit;
            QString text = gs1::message(*sizes, gs1::judge(*sizes, symbol, printed));
            // A barcode fitted to its box on a label: what the box needs to meet GS1.
            if (!text.isEmpty() && view.label > 0 && page.labels) {
                const QPoint corner = bound.topLeft();
                for (const ReportView &inner : std::as_const(page.labels->views)) {
                    const QRect inBox(corner + QPoint(inner.left, inner.top),
                                      QSize(inner.width, inner.height));
                    if (inner.kind != ReportView::Picture || !inBox.contains(box.center()))
                        continue;
                    const barcodefit::BoxAdvice advice = barcodefit::adviseBox(
                        view.symbology, view.data, inner.width * mmPerUnit,
                        inner.height * mmPerUnit, page.unitsPerInch, onDemand);
                    if (!advice.warnings.isEmpty())
                        text += " " + advice.warnings.join(" ");
                    break;
                }
            }
            if (!text.isEmpty() && !problems.contains(text))
                problems << text;
        }
    }
    return problems;
}
