#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Where an object dragged or resized on a label comes to rest: an edge or its centre that comes
// near a line worth lining up with (the label's edges and centre lines, another object's edges and
// centre) takes that line; otherwise its corner stands on the 0.5 mm grid. Plain arithmetic in
// millimetres; the canvas holds Alt for none.
namespace designer {

constexpr double kGridMm = 0.5;

// The lines an object may line up with, across (x) and down (y).
struct SnapLines {
    QList<double> xs;
    QList<double> ys;
};
// The label's edges and centre lines, and the edges and centres of `others`.
SnapLines snapLines(QSizeF labelMm, const QList<QRectF> &others);

// Where a moved object went, and the lines it lined up with (for drawing them).
struct Snapped {
    QPointF delta;
    std::optional<double> lineX;
    std::optional<double> lineY;
};
// `start` moved by `delta`: the nearest of its left edge, centre and right edge that is within
// `tolerance` of a line takes it (the same down), otherwise its top-left corner takes the grid.
Snapped snapMove(const QRectF &start, QPointF delta, const SnapLines &lines, double tolerance,
                 double grid = kGridMm);

// One edge at `value`: the nearest line within `tolerance`, otherwise the grid's nearest step.
// `line` is set to the line taken.
double snapEdge(double value, const QList<double> &lines, double tolerance, double grid = kGridMm,
                std::optional<double> *line = nullptr);

// How selected objects are lined up: with each other's left edges, centres across, ... (or with
// the label's, for one object alone), or centred on the label across or down together.
enum class Alignment { Left, CentreAcross, Right, Top, CentreDown, Bottom, LabelCentreAcross,
                       LabelCentreDown };
// The rectangles moved as `how` says; their sizes stay.
QList<QRectF> aligned(const QList<QRectF> &rects, Alignment how, QSizeF labelMm);

} // namespace designer
