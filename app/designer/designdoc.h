#pragma once

#include "labelobject.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QUndoCommand>
#include <QUndoStack>

// The label being designed: its size and its objects, back to front, each known by a number of
// its own that stays with it through every change, undo and redo. Every change is one command on
// the document's undo stack; changes made in one gesture (a drag, a resize) merge into one step.
// No widgets: the canvas and the property panel only show the document and ask it for changes.
namespace designer {

struct Entry {
    int id = 0;
    label::Object object;
    bool operator==(const Entry &) const = default;
};

class Document : public QObject {
    Q_OBJECT
  public:
    explicit Document(QSizeF labelMm = {50, 30}, QObject *parent = nullptr);

    QSizeF labelSize() const { return m_label; }
    void setLabelSize(QSizeF labelMm);

    // The objects, back to front, and the numbers they are known by.
    const QList<Entry> &entries() const { return m_entries; }
    QList<label::Object> objects() const;
    QList<int> ids() const;
    int indexOf(int id) const; // -1 for none
    const label::Object *object(int id) const;
    // Starts again with these objects and nothing to undo.
    void setObjects(const QList<label::Object> &objects);

    QUndoStack *undoStack() { return &m_undo; }

    // A number for a gesture: the changes pushed with it merge into one undo step while nothing
    // else comes between them. 0 merges nothing.
    int newGesture() { return ++m_gestures; }

    // The changes, each an undo step named by `what` ("Tambah teks").
    QList<int> add(const QList<label::Object> &objects, const QString &what);
    int add(const label::Object &object);
    void remove(const QList<int> &ids);
    // Moves the objects by `deltaMm`.
    void move(const QList<int> &ids, QPointF deltaMm, int gesture = 0);
    // Places each object's box (x, y, width, height) as given.
    void setBoxes(const QList<std::pair<int, QRectF>> &boxes, const QString &what,
                  int gesture = 0);
    // Puts the object as given in the place of the one known by `id`.
    void change(int id, const label::Object &object, const QString &what, int gesture = 0);
    // Copies of the objects, 2 mm right and down, above everything; their numbers.
    QList<int> duplicate(const QList<int> &ids);
    // To the front (above every other) or to the back.
    void toFront(const QList<int> &ids);
    void toBack(const QList<int> &ids);

  signals:
    // After any change, undo or redo.
    void changed();

  private:
    friend class EditCommand;
    void apply(const QList<Entry> &entries);
    void push(const QList<Entry> &after, const QString &what, int gesture);

    QSizeF m_label;
    QList<Entry> m_entries;
    int m_nextId = 1;
    int m_gestures = 0;
    QUndoStack m_undo;
};

// One change: the objects before and after it. Changes of one gesture merge, so one drag is
// one step.
class EditCommand : public QUndoCommand {
  public:
    EditCommand(Document *document, QList<Entry> before, QList<Entry> after, const QString &what,
                int gesture);
    void undo() override;
    void redo() override;
    int id() const override { return m_gesture > 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand *other) override;

  private:
    Document *m_document;
    QList<Entry> m_before;
    QList<Entry> m_after;
    int m_gesture;
};

// The box of an object as x, y, width and height (a line's may be below 0).
QRectF box(const label::Object &object);
void setBox(label::Object &object, const QRectF &boxMm);

} // namespace designer
