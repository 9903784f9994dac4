/*
 * Makes the preview toolbar's icons in one common size, either drawn here or rescaled from an icon
 * handed in. Each is rendered at the common size and at twice that on a transparent ground, then
 * kept in a cache for the rest of the run, so a second request returns the stored icon. The drawn
 * ones share one grid, which the painter's scale fits to either size.
 */
#include "previewicons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace previewicons {
namespace {

// Draws on a 24 x 24 grid, scaled to the pixmap's size.
void draw(QPainter &p, Kind kind) {
    const QColor ink(40, 40, 40);
    const QColor paper(250, 250, 250);
    const QColor accent(31, 95, 153);
    p.setRenderHint(QPainter::Antialiasing);
    // Sets pen and brush and leaves them set, so the cases pick their accent pen after calling
    // this.
    const auto page = [&](QRectF r) {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(paper);
        p.drawRect(r);
    };
    switch (kind) {
    case ZoomIn:
    case ZoomOut: {
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(paper);
        p.drawEllipse(QPointF(10, 10), 7, 7);
        p.drawLine(QPointF(15.2, 15.2), QPointF(21.5, 21.5));
        p.setPen(QPen(accent, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
        if (kind == ZoomIn)
            p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
        break;
    }
    case FitPage:
        page(QRectF(6.5, 2.5, 11, 19));
        p.setPen(QPen(accent, 1.6));
        // The frame goes around the page and is drawn after it; a filled one would cover the page.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3.5, 1, 17, 22));
        break;
    case FitWidth: {
        page(QRectF(2.5, 2.5, 19, 19));
        p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(5.5, 12), QPointF(18.5, 12));
        p.drawPolyline(QPolygonF{{8.5, 9}, {5.5, 12}, {8.5, 15}});
        p.drawPolyline(QPolygonF{{15.5, 9}, {18.5, 12}, {15.5, 15}});
        break;
    }
    case Print:
        // Painted back to front: the printer's body covers the foot of the upper sheet, and the
        // lower sheet lies over the body.
        page(QRectF(6.5, 2.5, 11, 7));
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
        page(QRectF(6.5, 14.5, 11, 7));
        p.setPen(QPen(accent, 1.2));
        for (const double y : {17.0, 19.5})
            p.drawLine(QPointF(8.5, y), QPointF(15.5, y));
        break;
    }
}

} // namespace

QIcon drawn(Kind kind) {
    // Drawn once a run: the preview is built anew for every print.
    static QHash<int, QIcon> cache;
    if (const auto it = cache.constFind(kind); it != cache.constEnd())
        return *it;
    QIcon icon;
    for (const int size : {kSize, 2 * kSize}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // The pixmap of twice the common size gets a scale of 2.
        painter.scale(size / double(kSize), size / double(kSize));
        draw(painter, kind);
        painter.end();
        icon.addPixmap(pixmap);
    }
    cache.insert(kind, icon);
    return icon;
}

QIcon normalized(const QIcon &icon) {
    static QHash<qint64, QIcon> cache;
    if (const auto it = cache.constFind(icon.cacheKey()); it != cache.constEnd())
        return *it;
    // The largest picture the style has, scaled to the common size with its proportions kept.
    QSize largest;
    // `largest` starts out invalid with width -1, so a listed size replaces it; an icon that lists
    // none leaves it invalid and is asked for 64 x 64.
    for (const QSize &size : icon.availableSizes())
        largest = size.width() > largest.width() ? size : largest;
    const QPixmap source = icon.pixmap(largest.isValid() ? largest : QSize(64, 64));
    QIcon result;
    for (const int size : {kSize, 2 * kSize}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A 64 x 32 picture put into 24 x 24 becomes 24 x 12 and is drawn 6 pixels down, in the
        // middle.
        const QSize fitted = source.size().scaled(size, size, Qt::KeepAspectRatio);
        painter.drawPixmap(
            QRect(QPoint((size - fitted.width()) / 2, (size - fitted.height()) / 2), fitted),
            source);
        painter.end();
        result.addPixmap(pixmap);
    }
    cache.insert(icon.cacheKey(), result);
    return result;
}

} // namespace previewicons
