#include "labeldesigner.h"

#include "designdoc.h"
#include "designscene.h"
#include "designview.h"
#include "dialogseam.h"
#include "labelfile.h"
#include "labelimage.h"
#include "properties.h"
#include "snap.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace designer {

QByteArray objectsAsXml(const QList<label::Object> &objects) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement("objects");
    for (const label::Object &object : objects)
        label::writeObject(xml, object);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QList<label::Object> objectsFromXml(const QByteArray &bytes) {
    QList<label::Object> out;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("objects"))
        return {};
    while (xml.readNextStartElement()) {
        if (!label::isObjectElement(xml)) {
            xml.skipCurrentElement();
            continue;
        }
        QString problem;
        if (auto object = label::readObject(xml, &problem))
            out.append(*object);
    }
    return out;
}

LabelDesigner::LabelDesigner(DialogSeam *dialogs, QWidget *parent)
    : QWidget(parent), m_dialogs(dialogs) {
    setObjectName("pnlDesain");
    m_document = new Document({50, 30}, this);
    m_scene = new DesignScene(m_document, this);
    m_view = new DesignView(m_scene, this);
    m_properties = new PropertyPanel(m_document, this);
    m_properties->replaceImage = [this](int id) {
        const auto bytes = askImage();
        const label::Object *object = m_document->object(id);
        if (!bytes || !object)
            return;
        label::Object changed = *object;
        if (auto *image = changed.as<label::Image>())
            image->bytes = *bytes;
        m_document->change(id, changed, "Ganti gambar");
    };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QToolBar(this);
    tools->setObjectName("tbrDesain");
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    outer->addWidget(tools);

    const auto action = [this](const char *name, const QString &text, const QString &tip,
                               QKeySequence key, auto slot) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setToolTip(tip);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Added
    tools->addAction(action("actTeks", "Teks", "Tambah teks", {},
                              [this] { addObject(label::Kind::Text); }));
    tools->addAction(action("actBarcode", "Barcode", "Tambah barcode", {},
                              [this] { addObject(label::Kind::Barcode); }));
    tools->addAction(action("actGambar", "Gambar...", "Tambah gambar (logo PNG, JPEG, SVG)", {},
                              [this] { addObject(label::Kind::Image); }));
    tools->addAction(action("actKotak", "Kotak", "Tambah kotak", {},
                              [this] { addObject(label::Kind::Box); }));
    tools->addAction(action("actGaris", "Garis", "Tambah garis", {},
                              [this] { addObject(label::Kind::Line); }));
    // Lined up, on a second row
    auto *second = new QToolBar(this);
    second->setObjectName("tbrRata");
    second->setToolButtonStyle(Qt::ToolButtonTextOnly);
    outer->addWidget(second);
    const QList<std::tuple<const char *, QString, QString, Alignment>> alignments{
        {"actRataKiri", "⇤", "Ratakan kiri", Alignment::Left},
        {"actRataTengah", "↔", "Ratakan tengah (mendatar)", Alignment::CentreAcross},
        {"actRataKanan", "⇥", "Ratakan kanan", Alignment::Right},
        {"actRataAtas", "⤒", "Ratakan atas", Alignment::Top},
        {"actRataTengahTegak", "↕", "Ratakan tengah (tegak)", Alignment::CentreDown},
        {"actRataBawah", "⤓", "Ratakan bawah", Alignment::Bottom},
        {"actTengahLabel", "Tengah label ↔", "Tengahkan mendatar pada label",
         Alignment::LabelCentreAcross},
        {"actTengahLabelTegak", "Tengah label ↕", "Tengahkan tegak pada label",
         Alignment::LabelCentreDown}};
    for (const auto &[name, text, tip, how] : alignments) {
        QAction *a = action(name, text, tip, {}, [this, how = how] { alignSelected(int(how)); });
        second->addAction(a);
        m_needSelection << a;
    }
    tools->addSeparator();
    QAction *copyAction = action("actSalin", "Salin", "Salin (Ctrl+C)", QKeySequence::Copy,
                                 [this] { copy(); });
    QAction *pasteAction = action("actTempel", "Tempel", "Tempel (Ctrl+V)", QKeySequence::Paste,
                                  [this] { paste(); });
    QAction *duplicate = action("actGandakan", "Gandakan", "Gandakan (Ctrl+D)",
                                QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
                                    m_scene->select(m_document->duplicate(m_scene->selectedIds()));
                                });
    QAction *remove = action("actHapus", "Hapus", "Hapus (Del)", QKeySequence::Delete,
                             [this] { m_document->remove(m_scene->selectedIds()); });
    QAction *front = action("actKeDepan", "Ke depan", "Bawa ke depan", {},
                            [this] { m_document->toFront(m_scene->selectedIds()); });
    QAction *back = action("actKeBelakang", "Ke belakang", "Kirim ke belakang", {},
                           [this] { m_document->toBack(m_scene->selectedIds()); });
    for (QAction *a : {copyAction, pasteAction, duplicate, remove})
        tools->addAction(a);
    second->addSeparator();
    for (QAction *a : {front, back})
        second->addAction(a);
    m_needSelection << copyAction << duplicate << remove << front << back;
    second->addSeparator();
    QAction *undo = action("actUrungkan", "Urungkan", "Urungkan (Ctrl+Z)", QKeySequence::Undo,
                           [this] { m_document->undoStack()->undo(); });
    QAction *redo = action("actUlangi", "Ulangi", "Ulangi (Ctrl+Y)",
                           QKeySequence(Qt::CTRL | Qt::Key_Y),
                           [this] { m_document->undoStack()->redo(); });
    second->addAction(undo);
    second->addAction(redo);
    connect(m_document->undoStack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(m_document->undoStack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    undo->setEnabled(false);
    redo->setEnabled(false);

    auto *middle = new QHBoxLayout;
    outer->addLayout(middle, 1);
    auto *canvas = new QGridLayout;
    canvas->setSpacing(0);
    canvas->addWidget(new Ruler(m_view, Qt::Horizontal, this), 0, 1);
    canvas->addWidget(new Ruler(m_view, Qt::Vertical, this), 1, 0);
    canvas->addWidget(m_view, 1, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(canvas, 1);
    auto *rows = new QHBoxLayout;
    m_previous = new QToolButton(this);
    m_previous->setObjectName("btnBarisSebelum");
    m_previous->setText("◀");
    m_previous->setToolTip("Baris sebelumnya");
    m_next = new QToolButton(this);
    m_next->setObjectName("btnBarisBerikut");
    m_next->setText("▶");
    m_next->setToolTip("Baris berikutnya");
    m_rowText = new QLabel(this);
    m_rowText->setObjectName("lblBaris");
    rows->addWidget(m_previous);
    rows->addWidget(m_rowText);
    rows->addWidget(m_next);
    rows->addStretch(1);
    connect(m_previous, &QToolButton::clicked, this, [this] { showRow(m_row - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showRow(m_row + 1); });
    left->addLayout(rows);
    m_checks = new QLabel(this);
    m_checks->setObjectName("lblMasalahDesain");
    m_checks->setWordWrap(true);
    m_checks->setStyleSheet("color: #b00020;");
    left->addWidget(m_checks);
    middle->addLayout(left, 3);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_properties);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(300);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    middle->addWidget(scroll, 1);

    connect(m_scene, &QGraphicsScene::selectionChanged, this, &LabelDesigner::selectionChanged);
    connect(m_document, &Document::changed, this, [this] {
        updateChecks();
        emit changed();
    });
    selectionChanged();
    showRow(0);
}

LabelDesigner::~LabelDesigner() {
    // The scene's items go before the document they show.
    m_scene->disconnect(this);
}

void LabelDesigner::setColumns(const QStringList &columns) {
    m_columns = columns;
    m_properties->setColumns(columns);
}

void LabelDesigner::setRows(int count, std::function<Row(int)> rowAt, int current) {
    m_rowCount = count;
    m_rowAt = std::move(rowAt);
    showRow(current);
}

void LabelDesigner::showRow(int row) {
    m_row = m_rowCount > 0 ? std::clamp(row, 0, m_rowCount - 1) : 0;
    m_scene->setRow(m_rowCount > 0 && m_rowAt ? m_rowAt(m_row) : Row{});
    m_rowText->setText(m_rowCount > 0 ? QString("Baris %1 dari %2").arg(m_row + 1).arg(m_rowCount)
                                      : QString("Daftar masih kosong"));
    m_previous->setEnabled(m_row > 0);
    m_next->setEnabled(m_row + 1 < m_rowCount);
    updateChecks();
    emit changed();
}

void LabelDesigner::setPrinter(int unitsPerInch, bool onDemand) {
    m_unitsPerInch = unitsPerInch;
    m_onDemand = onDemand;
    m_scene->setUnitsPerInch(unitsPerInch);
    updateChecks();
}

QStringList LabelDesigner::checks() const {
    return designer::checks(m_document->objects(), m_document->labelSize(), m_scene->row(),
                            m_unitsPerInch, m_onDemand);
}

QStringList LabelDesigner::refusals() const {
    QStringList out;
    for (const Finding &finding : findings(m_document->objects(), m_document->labelSize(),
                                           m_scene->row(), m_unitsPerInch, m_onDemand)) {
        if (finding.refuses)
            out << finding.text;
    }
    return out;
}

void LabelDesigner::updateChecks() {
    const QStringList found = checks();
    m_checks->setText(found.join("\n"));
    m_checks->setVisible(!found.isEmpty());
}

void LabelDesigner::selectionChanged() {
    const QList<int> selected = m_scene->selectedIds();
    m_properties->showObject(selected.size() == 1 ? selected.first() : 0);
    for (QAction *a : std::as_const(m_needSelection))
        a->setEnabled(!selected.isEmpty());
    m_scene->update();
}

std::optional<QByteArray> LabelDesigner::askImage() {
    if (!m_dialogs)
        return std::nullopt;
    FileDialogSetup setup;
    setup.mode = FileDialogSetup::Open;
    setup.objectName = "OpenImageDialog";
    setup.title = "Pilih Gambar";
    setup.filters = {"Gambar (*.png *.jpg *.jpeg *.svg)", "Semua berkas (*)"};
    setup.fileMustExist = true;
    setup.kind = "gambar";
    const auto path = m_dialogs->chooseFile(this, setup);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (file.size() > label::kMaxImageBytes || !file.open(QIODevice::ReadOnly)) {
        m_dialogs->message(this, MessageIcon::Warning, "Label",
                           QString("Gambar tidak dapat dibuka: %1")
                               .arg(file.size() > label::kMaxImageBytes
                                        ? QString("lebih dari 2 MB")
                                        : file.errorString()));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (const QString problem = label::imageProblem(bytes); !problem.isEmpty()) {
        m_dialogs->message(this, MessageIcon::Warning, "Label",
                           QString("Gambar ini tidak dapat dipakai: %1").arg(problem));
        return std::nullopt;
    }
    return bytes;
}

int LabelDesigner::addObject(label::Kind kind) {
    const QSizeF size = m_document->labelSize();
    label::Object object;
    const auto place = [&](double width, double height) {
        object.width = std::min(width, std::max(1.0, size.width() - 4));
        object.height = std::min(height, std::max(1.0, size.height() - 4));
        object.x = std::round((size.width() - object.width) / 2 / kGridMm) * kGridMm;
        object.y = std::round((size.height() - object.height) / 2 / kGridMm) * kGridMm;
    };
    switch (kind) {
    case label::Kind::Text:
        place(size.width() - 4, 5);
        object.content = label::Text{"Teks", {}, 9};
        break;
    case label::Kind::Barcode:
        place(size.width() - 4, size.height() / 2);
        object.content = label::Barcode{};
        break;
    case label::Kind::Image: {
        const auto bytes = askImage();
        if (!bytes)
            return 0;
        const QImage picture = label::decodeImage(*bytes, QSize(400, 400));
        const double height = std::min(10.0, size.height() / 3);
        const double width =
            picture.isNull() || picture.height() == 0
                ? height
                : height * picture.width() / picture.height();
        place(width, height);
        object.content = label::Image{*bytes};
        break;
    }
    case label::Kind::Box:
        place(size.width() / 3, size.height() / 3);
        object.content = label::Box{};
        break;
    case label::Kind::Line:
        place(size.width() / 2, 0);
        object.height = 0;
        object.content = label::Line{};
        break;
    }
    const int id = m_document->add(object);
    m_scene->select({id});
    m_view->setFocus();
    return id;
}

void LabelDesigner::copy() {
    QList<label::Object> objects;
    for (const int id : m_scene->selectedIds())
        objects.append(*m_document->object(id));
    if (objects.isEmpty())
        return;
    auto *mime = new QMimeData;
    mime->setData(kObjectsMime, objectsAsXml(objects));
    QApplication::clipboard()->setMimeData(mime);
}

void LabelDesigner::paste() {
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(kObjectsMime))
        return;
    QList<label::Object> objects = objectsFromXml(mime->data(kObjectsMime));
    if (objects.isEmpty())
        return;
    // Over the copied ones, 2 mm right and down, where they are on this label.
    const QList<label::Object> here = m_document->objects();
    for (label::Object &object : objects) {
        if (here.contains(object)) {
            object.x += 2;
            object.y += 2;
        }
    }
    m_scene->select(m_document->add(objects, "Tempel"));
}

void LabelDesigner::alignSelected(int how) {
    const QList<int> ids = m_scene->selectedIds();
    if (ids.isEmpty())
        return;
    QList<QRectF> rects;
    for (const int id : ids)
        rects.append(label::bounds(*m_document->object(id)));
    const QList<QRectF> placed = aligned(rects, Alignment(how), m_document->labelSize());
    QList<std::pair<int, QRectF>> boxes;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QPointF shift = placed.at(i).topLeft() - rects.at(i).topLeft();
        boxes.append({ids.at(i), box(*m_document->object(ids.at(i))).translated(shift)});
    }
    m_document->setBoxes(boxes, "Ratakan");
}

} // namespace designer
