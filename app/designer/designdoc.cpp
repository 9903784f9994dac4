#include "designdoc.h"

#include <algorithm>
#include <cmath>

namespace designer {

QRectF box(const label::Object &object) {
    return {object.x, object.y, object.width, object.height};
}

void setBox(label::Object &object, const QRectF &boxMm) {
    object.x = boxMm.x();
    object.y = boxMm.y();
    object.width = boxMm.width();
    object.height = boxMm.height();
}

Document::Document(QSizeF labelMm, QObject *parent) : QObject(parent), m_label(labelMm) {}

void Document::setLabelSize(QSizeF labelMm) {
    if (labelMm == m_label)
        return;
    m_label = labelMm;
    emit changed();
}

QList<label::Object> Document::objects() const {
    QList<label::Object> out;
    out.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        out.append(entry.object);
    return out;
}

QList<int> Document::ids() const {
    QList<int> out;
    for (const Entry &entry : m_entries)
        out.append(entry.id);
    return out;
}

int Document::indexOf(int id) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).id == id)
            return int(i);
    }
    return -1;
}

const label::Object *Document::object(int id) const {
    const int i = indexOf(id);
    return i < 0 ? nullptr : &m_entries.at(i).object;
}

void Document::setObjects(const QList<label::Object> &objects) {
    m_undo.clear();
    QList<Entry> entries;
    for (const label::Object &object : objects)
        entries.append({m_nextId++, object});
    apply(entries);
}

void Document::apply(const QList<Entry> &entries) {
    m_entries = entries;
    emit changed();
}

void Document::push(const QList<Entry> &after, const QString &what, int gesture) {
    if (after == m_entries)
        return;
    m_undo.push(new EditCommand(this, m_entries, after, what, gesture));
}

QList<int> Document::add(const QList<label::Object> &objects, const QString &what) {
    QList<Entry> after = m_entries;
    QList<int> made;
    for (const label::Object &object : objects) {
        after.append({m_nextId, object});
        made.append(m_nextId++);
    }
    push(after, what, 0);
    return made;
}

int Document::add(const label::Object &object) {
    return add(QList<label::Object>{object},
               QStringLiteral("Tambah %1").arg(label::kindName(object.kind())))
        .constFirst();
}

void Document::remove(const QList<int> &ids) {
    QList<Entry> after = m_entries;
    after.removeIf([&ids](const Entry &entry) { return ids.contains(entry.id); });
    push(after, QStringLiteral("Hapus"), 0);
}

void Document::move(const QList<int> &ids, QPointF deltaMm, int gesture) {
    QList<Entry> after = m_entries;
    for (Entry &entry : after) {
        if (!ids.contains(entry.id))
            continue;
        // To a ten-thousandth of a millimetre, so that ten steps of 0.1 mm make 1 mm.
        entry.object.x = std::round((entry.object.x + deltaMm.x()) * 1e4) / 1e4;
        entry.object.y = std::round((entry.object.y + deltaMm.y()) * 1e4) / 1e4;
    }
    push(after, QStringLiteral("Geser"), gesture);
}

void Document::setBoxes(const QList<std::pair<int, QRectF>> &boxes, const QString &what,
                        int gesture) {
    QList<Entry> after = m_entries;
    for (const auto &[id, placed] : boxes) {
        for (Entry &entry : after) {
            if (entry.id == id)
                setBox(entry.object, placed);
        }
    }
    push(after, what, gesture);
}

void Document::change(int id, const label::Object &object, const QString &what, int gesture) {
    QList<Entry> after = m_entries;
    for (Entry &entry : after) {
        if (entry.id == id)
            entry.object = object;
    }
    push(after, what, gesture);
}

QList<int> Document::duplicate(const QList<int> &ids) {
    QList<label::Object> copies;
    for (const Entry &entry : m_entries) {
        if (!ids.contains(entry.id))
            continue;
        label::Object copy = entry.object;
        copy.x += 2;
        copy.y += 2;
        copies.append(copy);
    }
    if (copies.isEmpty())
        return {};
    return add(copies, QStringLiteral("Gandakan"));
}

void Document::toFront(const QList<int> &ids) {
    QList<Entry> after = m_entries;
    std::stable_partition(after.begin(), after.end(),
                          [&ids](const Entry &entry) { return !ids.contains(entry.id); });
    push(after, QStringLiteral("Ke depan"), 0);
}

void Document::toBack(const QList<int> &ids) {
    QList<Entry> after = m_entries;
    std::stable_partition(after.begin(), after.end(),
                          [&ids](const Entry &entry) { return ids.contains(entry.id); });
    push(after, QStringLiteral("Ke belakang"), 0);
}

EditCommand::EditCommand(Document *document, QList<Entry> before, QList<Entry> after,
                         const QString &what, int gesture)
    : QUndoCommand(what), m_document(document), m_before(std::move(before)),
      m_after(std::move(after)), m_gesture(gesture) {}

void EditCommand::undo() {
    m_document->apply(m_before);
}

void EditCommand::redo() {
    m_document->apply(m_after);
}

bool EditCommand::mergeWith(const QUndoCommand *other) {
    const auto *next = static_cast<const EditCommand *>(other);
    if (next->m_gesture != m_gesture || next->m_document != m_document)
        return false;
    m_after = next->m_after;
    setObsolete(m_after == m_before);
    return true;
}

} // namespace designer
