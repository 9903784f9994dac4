#pragma once

#include "designchecks.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class DialogSeam;
class QAction;
class QLabel;
class QToolBar;
class QToolButton;

// The label designer: a toolbar to add texts, barcodes, images, boxes and lines, to line them up,
// copy, paste, duplicate, delete, undo and redo; the label on a canvas with rulers in mm, filled
// from a row of the list with buttons to step through the rows; the selected object's properties;
// and under the drawing what cannot print, with the number to change.
namespace designer {

class Document;
class DesignScene;
class DesignView;
class PropertyPanel;

class LabelDesigner : public QWidget {
    Q_OBJECT
  public:
    // `dialogs` asks for an image's file.
    LabelDesigner(DialogSeam *dialogs, QWidget *parent = nullptr);
    ~LabelDesigner() override;

    Document *document() const { return m_document; }
    DesignScene *scene() const { return m_scene; }
    DesignView *view() const { return m_view; }
    PropertyPanel *properties() const { return m_properties; }

    // The list's columns, for `{Column}`s and a barcode's data.
    void setColumns(const QStringList &columns);
    // The list's rows: how many, each asked for as it is shown, and the one to show first.
    void setRows(int count, std::function<Row(int)> rowAt, int current = 0);
    int currentRow() const { return m_row; }
    void showRow(int row);
    // The printer the label is for: its units an inch, and whether it prints on demand (a label
    // printer) for GS1's sizes.
    void setPrinter(int unitsPerInch, bool onDemand);

    // What cannot print as drawn, as said under the drawing.
    QStringList checks() const;
    // Those of them that keep the label from being saved: a barcode that cannot print.
    QStringList refusals() const;
    // A new object of `kind` placed on the label and selected: the toolbar's buttons.
    int addObject(label::Kind kind);

  signals:
    void changed();

  private:
    void updateChecks();
    void selectionChanged();
    void copy();
    void paste();
    void alignSelected(int how);
    std::optional<QByteArray> askImage();

    DialogSeam *m_dialogs;
    Document *m_document;
    DesignScene *m_scene;
    DesignView *m_view;
    PropertyPanel *m_properties;
    QLabel *m_rowText;
    QToolButton *m_previous;
    QToolButton *m_next;
    QLabel *m_checks;
    QList<QAction *> m_needSelection;
    int m_rowCount = 0;
    int m_row = 0;
    std::function<Row(int)> m_rowAt;
    int m_unitsPerInch = 150;
    bool m_onDemand = false;
    QStringList m_columns;
};

// The objects as the clipboard keeps them between labels: their elements (label/labelfile).
QByteArray objectsAsXml(const QList<label::Object> &objects);
QList<label::Object> objectsFromXml(const QByteArray &xml);
inline constexpr const char *kObjectsMime = "application/x-ombarik-label-objects";

} // namespace designer
