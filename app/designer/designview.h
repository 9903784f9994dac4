#pragma once

#include <QGraphicsView>
#include <QWidget>

// The canvas: the label as large as the view holds it at its real proportions, zoomed with
// Ctrl and the mouse wheel (Ctrl+0 back to the whole label), and rulers in millimetres beside it.
namespace designer {

class DesignScene;

class DesignView : public QGraphicsView {
    Q_OBJECT
  public:
    explicit DesignView(DesignScene *scene, QWidget *parent = nullptr);
    DesignScene *designScene() const { return m_scene; }
    // The zoom, 1 the whole label in view.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The view's pixels a millimetre.
    double pixelsPerMm() const { return transform().m11(); }

  signals:
    // The view moved or zoomed: the rulers follow.
    void viewChanged();

  protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void fit();

    DesignScene *m_scene;
    double m_zoom = 1;
};

// A ruler along the view's top or left side, in millimetres from the label's corner.
class Ruler : public QWidget {
    Q_OBJECT
  public:
    Ruler(DesignView *view, Qt::Orientation orientation, QWidget *parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    DesignView *m_view;
    Qt::Orientation m_orientation;
};

} // namespace designer
