#include "designview.h"

#include "designdoc.h"
#include "designscene.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace designer {

DesignView::DesignView(DesignScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent), m_scene(scene) {
    setObjectName("gbrDesain");
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setViewportUpdateMode(FullViewportUpdate);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 220);
    connect(scene, &QGraphicsScene::sceneRectChanged, this, [this] { fit(); });
}

void DesignView::setZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.25, 16.0);
    fit();
}

void DesignView::fit() {
    const QRectF area = sceneRect();
    if (area.isEmpty() || viewport()->width() <= 0)
        return;
    const double whole = std::min((viewport()->width() - 4) / area.width(),
                                  (viewport()->height() - 4) / area.height());
    const double s = std::max(0.01, whole * m_zoom);
    setTransform(QTransform::fromScale(s, s));
    m_scene->setPixelsPerMm(s);
    emit viewChanged();
}

bool DesignView::event(QEvent *event) {
    // Tab goes from object to object, not out of the canvas.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            m_scene->selectNext(key->key() == Qt::Key_Backtab ||
                                (key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_0 && (key->modifiers() & Qt::ControlModifier)) {
            setZoom(1);
            return true;
        }
    }
    return QGraphicsView::event(event);
}

void DesignView::resizeEvent(QResizeEvent *event) {
    QGraphicsView::resizeEvent(event);
    fit();
}

void DesignView::wheelEvent(QWheelEvent *event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    setTransformationAnchor(AnchorUnderMouse);
    setZoom(m_zoom * std::pow(1.25, event->angleDelta().y() / 120.0));
    setTransformationAnchor(AnchorViewCenter);
    event->accept();
}

void DesignView::scrollContentsBy(int dx, int dy) {
    QGraphicsView::scrollContentsBy(dx, dy);
    emit viewChanged();
}

Ruler::Ruler(DesignView *view, Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_view(view), m_orientation(orientation) {
    setObjectName(orientation == Qt::Horizontal ? "pngGarisAtas" : "pngGarisKiri");
    connect(view, &DesignView::viewChanged, this, qOverload<>(&QWidget::update));
    if (orientation == Qt::Horizontal)
        setFixedHeight(20);
    else
        setFixedWidth(24);
}

QSize Ruler::sizeHint() const {
    return m_orientation == Qt::Horizontal ? QSize(100, 20) : QSize(24, 100);
}

void Ruler::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const bool across = m_orientation == Qt::Horizontal;
    const double s = m_view->pixelsPerMm();
    if (s <= 0)
        return;
    // Where the label's corner (0 mm) is along this ruler.
    const QPoint corner =
        mapFromGlobal(m_view->viewport()->mapToGlobal(m_view->mapFromScene(QPointF(0, 0))));
    const double zero = across ? corner.x() : corner.y();
    const int length = across ? width() : height();
    const QSizeF label = m_view->designScene()->document()->labelSize();
    const double labelLength = across ? label.width() : label.height();
    // Numbers every 5 or 10 mm (more apart when small), ticks every millimetre where room.
    const int every = s >= 6 ? 5 : s >= 2 ? 10 : 20;
    const bool millimetres = s >= 3;
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    const QColor ink = palette().color(QPalette::WindowText);
    const int depth = across ? height() : width();
    const int first = int(std::floor(-zero / s));
    const int last = int(std::ceil((length - zero) / s));
    for (int mm = first; mm <= last; ++mm) {
        const double at = zero + mm * s;
        const bool numbered = mm % every == 0;
        if (!numbered && !millimetres && mm % 5 != 0)
            continue;
        const int tick = numbered ? depth / 2 : mm % 5 == 0 ? depth / 3 : depth / 5;
        const bool inside = mm >= 0 && mm <= labelLength + 1e-9;
        painter.setPen(inside ? ink : QColor(0x99, 0x99, 0x99));
        if (across)
            painter.drawLine(QPointF(at, depth - tick), QPointF(at, depth));
        else
            painter.drawLine(QPointF(depth - tick, at), QPointF(depth, at));
        if (numbered) {
            const QString number = QString::number(mm);
            if (across)
                painter.drawText(QPointF(at + 2, 10), number);
            else
                painter.drawText(QRectF(0, at + 1, depth - 2, 10), Qt::AlignRight, number);
        }
    }
}

} // namespace designer
