#include "pageunits.h"

#include <cmath>

namespace {

struct Rescale {
    double factor;

    int at(qint64 units) const { return int(std::lround(double(units) * factor)); }
    double exact(double units) const { return units * factor; }

    // Both edges at the nearest new unit, so that boxes side by side stay side by side.
    void view(ReportView &view) const {
        const int left = at(view.left);
        const int top = at(view.top);
        view.width = at(qint64(view.left) + view.width) - left;
        view.height = at(qint64(view.top) + view.height) - top;
        view.left = left;
        view.top = top;
        view.stroke = exact(view.stroke);
    }
};

} // namespace

bool dotsAreWholeUnits(int dpi, int unitsPerInch) {
    return dpi > 0 && unitsPerInch > 0 && dpi % unitsPerInch == 0;
}

ReportPage pageInUnits(const ReportPage &page, int unitsPerInch) {
    if (unitsPerInch <= 0 || unitsPerInch == page.unitsPerInch)
        return page;
    const Rescale to{double(unitsPerInch) / page.unitsPerInch};
    ReportPage out = page;
    out.unitsPerInch = unitsPerInch;
    out.width = to.at(page.width);
    out.height = to.at(page.height);
    out.marginLeft = to.at(page.marginLeft);
    out.marginTop = to.at(page.marginTop);
    out.marginRight = to.at(page.marginRight);
    out.marginBottom = to.at(page.marginBottom);
    for (ReportView &view : out.views)
        to.view(view);
    if (page.labels) {
        const LabelGrid &grid = *page.labels;
        LabelGrid &moved = *out.labels;
        // Every label where it stood, to the new unit: its corner and pitch kept exact.
        moved.x0 = grid.dx > 0 ? to.exact(grid.x0) : to.exact(grid.left);
        moved.y0 = grid.dy > 0 ? to.exact(grid.y0) : to.exact(grid.top);
        moved.dx = to.exact(grid.dx > 0 ? grid.dx : grid.width + grid.gapX);
        moved.dy = to.exact(grid.dy > 0 ? grid.dy : grid.height + grid.gapY);
        moved.left = int(std::lround(moved.x0));
        moved.top = int(std::lround(moved.y0));
        moved.width = to.at(grid.width);
        moved.height = to.at(grid.height);
        moved.gapX = int(std::lround(moved.dx)) - moved.width;
        moved.gapY = int(std::lround(moved.dy)) - moved.height;
        if (!grid.objects.isEmpty()) {
            setObjects(moved, grid.objects, unitsPerInch);
        } else {
            for (ReportView &view : moved.views)
                to.view(view);
        }
    }
    return out;
}
