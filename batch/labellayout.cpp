#include "labellayout.h"

#include "encoderargs.h"

#include <algorithm>

LabelGrid labelGridFor(const ReportPage &page, QSize largest, const PrintFields &fields) {
    if (page.labels)
        return *page.labels;
    const auto value = [](const QString &text) { return fieldInteger(text).value_or(0); };
    const int spacing = value(fields.spacing);
    LabelGrid grid;
    grid.columns = copyCount(fields.copies);
    grid.left = value(fields.posX);
    grid.top = value(fields.posY);
    grid.width = std::max(1, largest.width());
    grid.height = std::max(1, largest.height());
    grid.gapX = spacing;
    grid.gapY = spacing;
    const qint64 room = qint64(page.height) - page.marginTop - page.marginBottom - grid.top;
    const qint64 pitch = std::max<qint64>(1, qint64(grid.height) + spacing);
    // n rows take n * height + (n - 1) * spacing.
    grid.rows = int(std::clamp<qint64>((room + spacing) / pitch, 1, 1000));
    return grid;
}

QList<ReportPage> layOutLabels(const ReportPage &page, const LabelGrid &grid,
                               const QList<QImage> &pictures, int skip) {
    QList<ReportPage> pages;
    if (pictures.isEmpty() || grid.perPage() < 1)
        return pages;
    ReportPage blank = page;
    blank.views.removeIf([](const ReportView &view) { return view.kind == ReportView::Picture; });
    const qsizetype fixedViews = blank.views.size();
    int slot = std::clamp(skip, 0, grid.perPage() - 1);
    for (const QImage &picture : pictures) {
        if (pages.isEmpty() || slot == grid.perPage()) {
            pages.append(blank);
            pages.last().views.reserve(fixedViews + grid.perPage());
            if (pages.size() > 1)
                slot = 0;
        }
        const QRect label = grid.label(slot + 1);
        ReportView view;
        view.kind = ReportView::Picture;
        view.name = QStringLiteral("Label%1").arg(slot + 1);
        view.label = slot + 1;
        view.width = picture.width();
        view.height = picture.height();
        // Centred, the odd unit to the right and below.
        view.left = label.left() + (label.width() - view.width) / 2;
        view.top = label.top() + (label.height() - view.height) / 2;
        view.picture = picture;
        pages.last().views.append(view);
        ++slot;
    }
    return pages;
}
