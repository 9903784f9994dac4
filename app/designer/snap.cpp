#include "snap.h"

#include <cmath>

namespace designer {

SnapLines snapLines(QSizeF labelMm, const QList<QRectF> &others) {
    SnapLines lines;
    lines.xs = {0, labelMm.width() / 2, labelMm.width()};
    lines.ys = {0, labelMm.height() / 2, labelMm.height()};
    for (const QRectF &other : others) {
        const QRectF r = other.normalized();
        lines.xs << r.left() << r.center().x() << r.right();
        lines.ys << r.top() << r.center().y() << r.bottom();
    }
    return lines;
}

namespace {

double onGrid(double value, double grid) {
    return grid > 0 ? std::round(value / grid) * grid : value;
}

// The shift that puts the nearest of `points` on the nearest of `lines`, within `tolerance`.
std::optional<double> shiftToLine(const QList<double> &points, const QList<double> &lines,
                                  double tolerance, double *line) {
    std::optional<double> best;
    for (const double point : points) {
        for (const double target : lines) {
            const double shift = target - point;
            if (std::abs(shift) <= tolerance && (!best || std::abs(shift) < std::abs(*best))) {
                best = shift;
                *line = target;
            }
        }
    }
    return best;
}

} // namespace

double snapEdge(double value, const QList<double> &lines, double tolerance, double grid,
                std::optional<double> *line) {
    double target = 0;
    if (const auto shift = shiftToLine({value}, lines, tolerance, &target)) {
        if (line)
            *line = target;
        return value + *shift;
    }
    if (line)
        line->reset();
    return onGrid(value, grid);
}

Snapped snapMove(const QRectF &start, QPointF delta, const SnapLines &lines, double tolerance,
                 double grid) {
    const QRectF moved = start.normalized().translated(delta);
    Snapped out;
    double line = 0;
    double dx = delta.x();
    if (const auto shift = shiftToLine({moved.left(), moved.center().x(), moved.right()},
                                       lines.xs, tolerance, &line)) {
        dx += *shift;
        out.lineX = line;
    } else {
        dx += onGrid(moved.left(), grid) - moved.left();
    }
    double dy = delta.y();
    if (const auto shift = shiftToLine({moved.top(), moved.center().y(), moved.bottom()},
                                       lines.ys, tolerance, &line)) {
        dy += *shift;
        out.lineY = line;
    } else {
        dy += onGrid(moved.top(), grid) - moved.top();
    }
    out.delta = {dx, dy};
    return out;
}

QList<QRectF> aligned(const QList<QRectF> &rects, Alignment how, QSizeF labelMm) {
    if (rects.isEmpty())
        return {};
    QRectF all = rects.constFirst().normalized();
    for (const QRectF &r : rects)
        all |= r.normalized();
    const QRectF against = rects.size() > 1 ? all : QRectF(QPointF(0, 0), labelMm);
    QList<QRectF> out;
    for (const QRectF &rect : rects) {
        const QRectF r = rect.normalized();
        QPointF shift;
        switch (how) {
        case Alignment::Left:
            shift.setX(against.left() - r.left());
            break;
        case Alignment::Right:
            shift.setX(against.right() - r.right());
            break;
        case Alignment::CentreAcross:
            shift.setX(against.center().x() - r.center().x());
            break;
        case Alignment::Top:
            shift.setY(against.top() - r.top());
            break;
        case Alignment::Bottom:
            shift.setY(against.bottom() - r.bottom());
            break;
        case Alignment::CentreDown:
            shift.setY(against.center().y() - r.center().y());
            break;
        case Alignment::LabelCentreAcross: // the selection as one, centred
            shift.setX(labelMm.width() / 2 - all.center().x());
            break;
        case Alignment::LabelCentreDown:
            shift.setY(labelMm.height() / 2 - all.center().y());
            break;
        }
        out.append(rect.translated(shift));
    }
    return out;
}

} // namespace designer
