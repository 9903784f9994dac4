#pragma once

#include "designchecks.h"
#include "designdoc.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHash>
#include <QImage>

#include <optional>

// The label on a canvas: a QGraphicsScene in millimetres, one item for each object of the
// document, drawn filled from a row of the list. Selecting is the scene's; dragging, the handles
// and the arrow keys ask the document for the change, snapped (designer/snap) unless Alt is held.
namespace designer {

class DesignScene;

// One object of the document, drawn as it prints (a barcode by bars standing in for the
// encoder's, which runs only for printing).
class ObjectItem : public QGraphicsItem {
  public:
    ObjectItem(DesignScene *scene, int id);
    int id() const { return m_id; }
    void show(const label::Object &object);
    const label::Object &object() const { return m_object; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

  private:
    DesignScene *m_scene;
    int m_id;
    label::Object m_object;
    QImage m_image; // an image object's picture, decoded once
    QByteArray m_imageBytes;
};

class DesignScene : public QGraphicsScene {
    Q_OBJECT
  public:
    explicit DesignScene(Document *document, QObject *parent = nullptr);

    Document *document() const { return m_document; }
    // The row the objects are filled from; the printer's units, for how texts fit.
    void setRow(const Row &row);
    const Row &row() const { return m_row; }
    void setUnitsPerInch(int unitsPerInch);
    int unitsPerInch() const { return m_unitsPerInch; }
    // The view's pixels a millimetre: handles and how near a line snaps are in pixels.
    void setPixelsPerMm(double pixels);
    double pixelsPerMm() const { return m_pixelsPerMm; }

    ObjectItem *item(int id) const { return m_items.value(id); }
    // The selected objects' numbers, back to front.
    QList<int> selectedIds() const;
    void select(const QList<int> &ids);
    // Selects the next object (the previous one), the first after the last: Tab, Shift+Tab.
    void selectNext(bool backwards);

    // The line snapped to while dragging, for drawing; none when not dragging.
    std::optional<double> guideX() const { return m_guideX; }
    std::optional<double> guideY() const { return m_guideY; }

    // The eight handles of a box (corners and middles of its sides), or a line's two ends.
    enum Handle { None = -1, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left,
                  Start, End };
    static QList<std::pair<Handle, QPointF>> handles(const label::Object &object);

  protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void sync();
    Handle handleAt(QPointF scenePos, int *id) const;
    double tolerance() const { return 6 / m_pixelsPerMm; }

    Document *m_document;
    Row m_row;
    int m_unitsPerInch = 150;
    double m_pixelsPerMm = 4;
    QHash<int, ObjectItem *> m_items;

    // A drag or resize under way.
    enum class Gesture { None, Move, Resize };
    Gesture m_gesture = Gesture::None;
    int m_gestureNumber = 0;
    QPointF m_pressed;
    QList<std::pair<int, QRectF>> m_startBoxes; // the moved objects' boxes as the drag began
    int m_grabbed = 0;                          // the object under the mouse
    Handle m_handle = None;
    std::optional<double> m_guideX;
    std::optional<double> m_guideY;
};

} // namespace designer
