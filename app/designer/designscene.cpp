#include "designscene.h"

#include "labelimage.h"
#include "labellayout.h"
#include "labelstock.h"
#include "pagepainter.h"
#include "snap.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QSet>

#include <cmath>

namespace designer {

namespace {

constexpr double kMmPerPoint = 25.4 / 72;
constexpr double kMargin = 6; // mm of canvas around the label
const QColor kSelection(0x1f, 0x6f, 0xd0);

// Text drawn `points` tall in a box in millimetres: the font at a hundred pixels, the painter
// scaled down to the size.
void drawText(QPainter *painter, const QRectF &box, const QString &text, QFont font,
              double points, int flags) {
    constexpr double kPixels = 100;
    font.setPixelSize(int(kPixels));
    const double s = points * kMmPerPoint / kPixels;
    painter->save();
    painter->scale(s, s);
    painter->setFont(font);
    painter->drawText(QRectF(box.topLeft() / s, box.size() / s), flags, text);
    painter->restore();
}

// A barcode's look on the canvas: bars from its data, with an EAN's guards, 113 modules wide with
// its quiet zones.
QImage standInBars(const QString &data) {
    constexpr int kModules = 113;
    QImage bars(kModules, 1, QImage::Format_Mono);
    bars.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bars.fill(0);
    quint32 state = qHash(data) | 1;
    for (int m = 11; m < 11 + 95; ++m) {
        const int i = m - 11;
        bool dark;
        if (i < 3 || i >= 92)
            dark = i % 2 == 0;
        else if (i >= 45 && i < 50)
            dark = i % 2 == 1;
        else {
            state = state * 1103515245u + 12345u;
            dark = (state >> 16) & 1;
        }
        bars.setPixel(m, 0, dark ? 1 : 0);
    }
    return bars;
}

void placeholder(QPainter *painter, const QRectF &r, const QString &words) {
    painter->setPen(QPen(QColor(0x90, 0x90, 0x90), 0));
    painter->setBrush(QColor(0xf2, 0xf2, 0xf2));
    painter->drawRect(r);
    QFont font(labelFontFamily());
    font.setItalic(true);
    drawText(painter, r, words, font, std::clamp(r.height() / kMmPerPoint * 0.4, 3.0, 9.0),
             Qt::AlignCenter);
}

} // namespace

ObjectItem::ObjectItem(DesignScene *scene, int id) : m_scene(scene), m_id(id) {
    setFlag(ItemIsSelectable);
}

void ObjectItem::show(const label::Object &object) {
    if (object == m_object && pos() == QPointF(object.x, object.y))
        return;
    prepareGeometryChange();
    m_object = object;
    setPos(object.x, object.y);
    update();
}

QRectF ObjectItem::boundingRect() const {
    const QRectF r = QRectF(0, 0, m_object.width, m_object.height).normalized();
    double margin = 0.5;
    if (const auto *line = m_object.as<label::Line>())
        margin = std::max(margin, line->thickness / 2 + 0.5);
    return r.adjusted(-margin, -margin, margin, margin);
}

QPainterPath ObjectItem::shape() const {
    QPainterPath path;
    if (const auto *line = m_object.as<label::Line>()) {
        path.moveTo(0, 0);
        path.lineTo(m_object.width, m_object.height);
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(line->thickness, 1.5)); // easy to pick up
        return stroker.createStroke(path);
    }
    path.addRect(QRectF(0, 0, m_object.width, m_object.height).normalized());
    return path;
}

void ObjectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    const QRectF r = QRectF(0, 0, m_object.width, m_object.height).normalized();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const Row &row = m_scene->row();
    if (const auto *text = m_object.as<label::Text>()) {
        const QString filled = filledText(text->text, row);
        if (filled.trimmed().isEmpty()) {
            placeholder(painter, r, QStringLiteral("teks"));
        } else {
            painter->save();
            QRectF box = r;
            if (text->rotation % 360 != 0) {
                painter->translate(r.center());
                painter->rotate(text->rotation);
                const bool across = text->rotation % 180 == 0;
                const QSizeF size = across ? r.size() : r.size().transposed();
                box = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
            }
            QFont font(labelFontFamily(text->font));
            font.setBold(text->bold);
            font.setItalic(text->italic);
            font.setStrikeOut(text->strike);
            font.setStyleStrategy(QFont::PreferNoShaping);
            const int align = text->align == label::Align::Centre  ? Qt::AlignHCenter
                              : text->align == label::Align::Right ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
            painter->setPen(Qt::black);
            if (text->overflow == label::Overflow::Wrap) {
                drawText(painter, box, filled, font, text->points,
                         align | Qt::AlignVCenter | Qt::TextWordWrap);
            } else {
                const int unitsPerInch = m_scene->unitsPerInch();
                const FittedText fitted =
                    fitText(filled, text->points, text->bold,
                            labelstock::toUnits(box.width(), unitsPerInch), unitsPerInch,
                            text->font);
                drawText(painter, box, fitted.text, font, fitted.fontSize,
                         align | Qt::AlignVCenter | Qt::TextSingleLine);
            }
            painter->restore();
        }
    } else if (const auto *barcode = m_object.as<label::Barcode>()) {
        const QString data = barcodeData(*barcode, row);
        if (data.isEmpty() || r.width() <= 0 || r.height() <= 0) {
            placeholder(painter, r, QStringLiteral("barcode"));
        } else {
            painter->fillRect(r, Qt::white);
            const double digits = r.height() > 6 ? std::min(2.8, r.height() * 0.15) : 0;
            painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter->drawImage(QRectF(r.left(), r.top(), r.width(), r.height() - digits),
                               standInBars(data));
            if (digits > 0) {
                painter->setPen(Qt::black);
                drawText(painter, QRectF(r.left(), r.bottom() - digits, r.width(), digits), data,
                         QFont(labelFontFamily()), digits / kMmPerPoint * 0.8, Qt::AlignCenter);
            }
        }
    } else if (const auto *image = m_object.as<label::Image>()) {
        if (image->bytes != m_imageBytes) {
            m_imageBytes = image->bytes;
            m_image = label::decodeImage(image->bytes, QSize(600, 600));
        }
        if (m_image.isNull() || r.isEmpty()) {
            placeholder(painter, r, QStringLiteral("gambar"));
        } else {
            const QSizeF size = QSizeF(m_image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            const QRectF placed(r.center() - QPointF(size.width() / 2, size.height() / 2), size);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(placed, m_image);
        }
    } else if (const auto *box = m_object.as<label::Box>()) {
        painter->setBrush(box->filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        if (box->outline > 0) {
            QPen pen(Qt::black, box->outline);
            pen.setJoinStyle(Qt::MiterJoin);
            painter->setPen(pen);
            const double half = std::min({box->outline / 2, r.width() / 2, r.height() / 2});
            painter->drawRect(r.adjusted(half, half, -half, -half));
        } else {
            painter->setPen(Qt::NoPen);
            painter->drawRect(r);
            if (!box->filled) { // nothing prints: outlined faintly, to be found
                painter->setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0, Qt::DotLine));
                painter->drawRect(r);
            }
        }
    } else if (const auto *line = m_object.as<label::Line>()) {
        QPen pen(Qt::black, line->thickness);
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        painter->drawLine(QPointF(0, 0), QPointF(m_object.width, m_object.height));
    }
    if (isSelected()) {
        QPen pen(kSelection, 0, Qt::DashLine);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        if (m_object.kind() == label::Kind::Line)
            painter->drawLine(QPointF(0, 0), QPointF(m_object.width, m_object.height));
        else
            painter->drawRect(r);
    }
}

DesignScene::DesignScene(Document *document, QObject *parent)
    : QGraphicsScene(parent), m_document(document) {
    setItemIndexMethod(NoIndex); // a label holds a few dozen objects at most
    connect(document, &Document::changed, this, &DesignScene::sync);
    sync();
}

void DesignScene::setRow(const Row &row) {
    m_row = row;
    for (ObjectItem *item : std::as_const(m_items))
        item->update();
}

void DesignScene::setUnitsPerInch(int unitsPerInch) {
    m_unitsPerInch = unitsPerInch;
    update();
}

void DesignScene::setPixelsPerMm(double pixels) {
    m_pixelsPerMm = pixels > 0 ? pixels : 1;
}

void DesignScene::sync() {
    QSet<int> live;
    const QList<Entry> &entries = m_document->entries();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries.at(i);
        live.insert(entry.id);
        ObjectItem *item = m_items.value(entry.id);
        if (!item) {
            item = new ObjectItem(this, entry.id);
            addItem(item);
            m_items.insert(entry.id, item);
        }
        item->show(entry.object);
        item->setZValue(double(i));
    }
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (live.contains(it.key())) {
            ++it;
            continue;
        }
        delete it.value();
        it = m_items.erase(it);
    }
    const QSizeF size = m_document->labelSize();
    setSceneRect(-kMargin, -kMargin, size.width() + 2 * kMargin, size.height() + 2 * kMargin);
    update();
}

QList<int> DesignScene::selectedIds() const {
    QList<int> out;
    for (const int id : m_document->ids()) {
        if (const ObjectItem *item = m_items.value(id); item && item->isSelected())
            out.append(id);
    }
    return out;
}

void DesignScene::select(const QList<int> &ids) {
    const QSignalBlocker quiet(this);
    for (ObjectItem *item : std::as_const(m_items))
        item->setSelected(ids.contains(item->id()));
    blockSignals(false);
    emit selectionChanged();
}

void DesignScene::selectNext(bool backwards) {
    const QList<int> ids = m_document->ids();
    if (ids.isEmpty())
        return;
    const QList<int> selected = selectedIds();
    qsizetype at = selected.isEmpty() ? (backwards ? 0 : -1)
                                      : ids.indexOf(backwards ? selected.first() : selected.last());
    at = (at + (backwards ? -1 : 1) + ids.size()) % ids.size();
    select({ids.at(at)});
}

QList<std::pair<DesignScene::Handle, QPointF>> DesignScene::handles(const label::Object &object) {
    const QRectF r(object.x, object.y, object.width, object.height);
    if (object.kind() == label::Kind::Line)
        return {{Start, r.topLeft()}, {End, r.bottomRight()}};
    const QRectF n = r.normalized();
    return {{TopLeft, n.topLeft()},
            {Top, QPointF(n.center().x(), n.top())},
            {TopRight, n.topRight()},
            {Right, QPointF(n.right(), n.center().y())},
            {BottomRight, n.bottomRight()},
            {Bottom, QPointF(n.center().x(), n.bottom())},
            {BottomLeft, n.bottomLeft()},
            {Left, QPointF(n.left(), n.center().y())}};
}

DesignScene::Handle DesignScene::handleAt(QPointF scenePos, int *id) const {
    const QList<int> selected = selectedIds();
    if (selected.size() != 1)
        return None;
    const label::Object *object = m_document->object(selected.first());
    if (!object)
        return None;
    const double reach = 5 / m_pixelsPerMm;
    for (const auto &[handle, at] : handles(*object)) {
        if (std::abs(scenePos.x() - at.x()) <= reach && std::abs(scenePos.y() - at.y()) <= reach) {
            *id = selected.first();
            return handle;
        }
    }
    return None;
}

void DesignScene::drawBackground(QPainter *painter, const QRectF &rect) {
    painter->fillRect(rect, QColor(0xc8, 0xcc, 0xd2));
    const QSizeF size = m_document->labelSize();
    const QRectF labelRect(QPointF(0, 0), size);
    painter->fillRect(labelRect, Qt::white);
    // The label's centre lines, faint.
    QPen centre(QColor(0xc0, 0xd0, 0xe8), 0, Qt::DashLine);
    centre.setCosmetic(true);
    painter->setPen(centre);
    painter->drawLine(QPointF(size.width() / 2, 0), QPointF(size.width() / 2, size.height()));
    painter->drawLine(QPointF(0, size.height() / 2), QPointF(size.width(), size.height() / 2));
}

void DesignScene::drawForeground(QPainter *painter, const QRectF &) {
    const QSizeF size = m_document->labelSize();
    QPen edge(QColor(0x60, 0x60, 0x60), 0);
    edge.setCosmetic(true);
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(QPointF(0, 0), size));
    QPen guide(QColor(0xd0, 0x20, 0xa0), 0);
    guide.setCosmetic(true);
    painter->setPen(guide);
    if (m_guideX)
        painter->drawLine(QPointF(*m_guideX, -kMargin), QPointF(*m_guideX, size.height() + kMargin));
    if (m_guideY)
        painter->drawLine(QPointF(-kMargin, *m_guideY), QPointF(size.width() + kMargin, *m_guideY));
    const QList<int> selected = selectedIds();
    if (selected.size() != 1)
        return;
    const label::Object *object = m_document->object(selected.first());
    if (!object)
        return;
    const double half = 3.5 / m_pixelsPerMm;
    QPen pen(kSelection, 0);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::white);
    for (const auto &[handle, at] : handles(*object))
        painter->drawRect(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half));
}

void DesignScene::mousePressEvent(QGraphicsSceneMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPointF at = event->scenePos();
    m_pressed = at;
    int id = 0;
    if (const Handle handle = handleAt(at, &id); handle != None) {
        m_gesture = Gesture::Resize;
        m_handle = handle;
        m_grabbed = id;
        m_startBoxes = {{id, box(*m_document->object(id))}};
        m_gestureNumber = m_document->newGesture();
        return;
    }
    auto *item = dynamic_cast<ObjectItem *>(itemAt(at, QTransform()));
    if (!item) {
        select({});
        m_gesture = Gesture::None;
        return;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        QList<int> ids = selectedIds();
        if (ids.contains(item->id()))
            ids.removeAll(item->id());
        else
            ids.append(item->id());
        select(ids);
        m_gesture = Gesture::None;
        return;
    }
    if (!item->isSelected())
        select({item->id()});
    m_gesture = Gesture::Move;
    m_grabbed = item->id();
    m_startBoxes.clear();
    for (const int selected : selectedIds())
        m_startBoxes.append({selected, box(*m_document->object(selected))});
    m_gestureNumber = m_document->newGesture();
}

void DesignScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event) {
    if (m_gesture == Gesture::None || !(event->buttons() & Qt::LeftButton)) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const bool snapping = !(event->modifiers() & Qt::AltModifier);
    QList<QRectF> others;
    QList<int> moved;
    for (const auto &[id, start] : m_startBoxes)
        moved.append(id);
    for (const Entry &entry : m_document->entries()) {
        if (!moved.contains(entry.id))
            others.append(label::bounds(entry.object));
    }
    const SnapLines lines = snapLines(m_document->labelSize(), others);
    m_guideX.reset();
    m_guideY.reset();
    QPointF delta = event->scenePos() - m_pressed;
    if (m_gesture == Gesture::Move) {
        QRectF grabbed;
        for (const auto &[id, start] : m_startBoxes) {
            if (id == m_grabbed)
                grabbed = start;
        }
        if (snapping) {
            const Snapped snapped = snapMove(grabbed, delta, lines, tolerance());
            delta = snapped.delta;
            m_guideX = snapped.lineX;
            m_guideY = snapped.lineY;
        }
        QList<std::pair<int, QRectF>> boxes;
        for (const auto &[id, start] : m_startBoxes)
            boxes.append({id, start.translated(delta)});
        m_document->setBoxes(boxes, QStringLiteral("Geser"), m_gestureNumber);
    } else {
        const QRectF start = m_startBoxes.constFirst().second;
        const label::Object *object = m_document->object(m_grabbed);
        if (!object)
            return;
        label::Object before = *object;
        setBox(before, start);
        QPointF handleAt;
        for (const auto &[handle, at] : handles(before)) {
            if (handle == m_handle)
                handleAt = at;
        }
        QPointF to = handleAt + delta;
        if (snapping) {
            const bool movesX = m_handle != Top && m_handle != Bottom;
            const bool movesY = m_handle != Left && m_handle != Right;
            if (movesX)
                to.setX(snapEdge(to.x(), lines.xs, tolerance(), kGridMm, &m_guideX));
            if (movesY)
                to.setY(snapEdge(to.y(), lines.ys, tolerance(), kGridMm, &m_guideY));
        }
        QRectF placed;
        if (m_handle == Start || m_handle == End) {
            const QPointF a = m_handle == Start ? to : start.topLeft();
            const QPointF b = m_handle == End ? to : start.bottomRight();
            placed = QRectF(a, QSizeF(b.x() - a.x(), b.y() - a.y()));
        } else {
            constexpr double kLeast = 0.5;
            QRectF n = start.normalized();
            double left = n.left(), right = n.right(), top = n.top(), bottom = n.bottom();
            if (m_handle == TopLeft || m_handle == Left || m_handle == BottomLeft)
                left = std::min(to.x(), right - kLeast);
            if (m_handle == TopRight || m_handle == Right || m_handle == BottomRight)
                right = std::max(to.x(), left + kLeast);
            if (m_handle == TopLeft || m_handle == Top || m_handle == TopRight)
                top = std::min(to.y(), bottom - kLeast);
            if (m_handle == BottomLeft || m_handle == Bottom || m_handle == BottomRight)
                bottom = std::max(to.y(), top + kLeast);
            placed = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
        m_document->setBoxes({{m_grabbed, placed}}, QStringLiteral("Ubah ukuran"),
                             m_gestureNumber);
    }
    update();
}

void DesignScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) {
    if (event->button() == Qt::LeftButton && m_gesture != Gesture::None) {
        m_gesture = Gesture::None;
        m_guideX.reset();
        m_guideY.reset();
        update();
        event->accept();
        return;
    }
    QGraphicsScene::mouseReleaseEvent(event);
}

void DesignScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) {
    mousePressEvent(event); // a second click presses again, nothing more
}

void DesignScene::keyPressEvent(QKeyEvent *event) {
    const QList<int> selected = selectedIds();
    const double step = event->modifiers() & Qt::ShiftModifier ? 1.0 : 0.1;
    QPointF delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = {-step, 0};
        break;
    case Qt::Key_Right:
        delta = {step, 0};
        break;
    case Qt::Key_Up:
        delta = {0, -step};
        break;
    case Qt::Key_Down:
        delta = {0, step};
        break;
    default:
        QGraphicsScene::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!selected.isEmpty())
        m_document->move(selected, delta);
}

} // namespace designer
