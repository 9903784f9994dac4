#include "properties.h"

#include "catalogue.h"
#include "designdoc.h"
#include "labelfile.h"
#include "labelstock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace designer {

namespace {

QString mmText(double mm) {
    return labelstock::formatMillimetres(std::round(mm * 100) / 100);
}

QLineEdit *numberEdit(QWidget *parent, const char *name) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(80);
    return edit;
}

} // namespace

PropertyPanel::PropertyPanel(Document *document, QWidget *parent)
    : QWidget(parent), m_document(document) {
    setObjectName("pnlSifat");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_kind = new QLabel(this);
    m_kind->setObjectName("lblJenisObjek");
    QFont bold = m_kind->font();
    bold.setBold(true);
    m_kind->setFont(bold);
    outer->addWidget(m_kind);

    m_common = new QWidget(this);
    auto *place = new QFormLayout(m_common);
    place->setContentsMargins(0, 0, 0, 0);
    m_x = numberEdit(m_common, "ledX");
    m_y = numberEdit(m_common, "ledY");
    m_width = numberEdit(m_common, "ledLebar");
    m_height = numberEdit(m_common, "ledTinggi");
    place->addRow("&X (mm)", m_x);
    place->addRow("&Y (mm)", m_y);
    place->addRow("&Lebar (mm)", m_width);
    place->addRow("&Tinggi (mm)", m_height);
    outer->addWidget(m_common);

    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);
    outer->addStretch(1);
    m_none = new QLabel("Pilih objek pada label untuk mengubah sifatnya.", this);
    static_cast<QLabel *>(m_none)->setWordWrap(true);
    m_pages->addWidget(m_none);

    // Text
    m_textPage = new QWidget(this);
    auto *text = new QFormLayout(m_textPage);
    text->setContentsMargins(0, 0, 0, 0);
    m_text = new QLineEdit(m_textPage);
    m_text->setObjectName("ledIsiTeks");
    text->addRow("T&eks", m_text);
    m_textField = new QComboBox(m_textPage);
    m_textField->setObjectName("cbxKolomTeks");
    text->addRow(QString(), m_textField);
    m_points = new QSpinBox(m_textPage);
    m_points->setObjectName("spnUkuranTeks");
    m_points->setRange(4, label::kLargestPoints);
    m_points->setSuffix(" pt");
    text->addRow("&Ukuran", m_points);
    m_bold = new QCheckBox("Te&bal", m_textPage);
    m_bold->setObjectName("chkTebal");
    m_italic = new QCheckBox("&Miring", m_textPage);
    m_italic->setObjectName("chkMiring");
    m_strike = new QCheckBox("&Coret", m_textPage);
    m_strike->setObjectName("chkCoret");
    auto *styles = new QWidget(m_textPage);
    auto *stylesRow = new QHBoxLayout(styles);
    stylesRow->setContentsMargins(0, 0, 0, 0);
    stylesRow->addWidget(m_bold);
    stylesRow->addWidget(m_italic);
    stylesRow->addWidget(m_strike);
    text->addRow(QString(), styles);
    m_align = new QComboBox(m_textPage);
    m_align->setObjectName("cbxRataTeks");
    m_align->addItem("Kiri", int(label::Align::Left));
    m_align->addItem("Tengah", int(label::Align::Centre));
    m_align->addItem("Kanan", int(label::Align::Right));
    text->addRow("&Rata", m_align);
    m_rotation = new QComboBox(m_textPage);
    m_rotation->setObjectName("cbxPutar");
    for (const int degrees : {0, 90, 180, 270})
        m_rotation->addItem(QString("%1°").arg(degrees), degrees);
    text->addRow("&Putar", m_rotation);
    m_overflow = new QComboBox(m_textPage);
    m_overflow->setObjectName("cbxTerlaluPanjang");
    m_overflow->addItem("Perkecil agar muat", int(label::Overflow::Shrink));
    m_overflow->addItem("Lipat ke baris berikut", int(label::Overflow::Wrap));
    text->addRow("&Jika panjang", m_overflow);
    m_pages->addWidget(m_textPage);

    // Barcode
    m_barcodePage = new QWidget(this);
    auto *barcode = new QFormLayout(m_barcodePage);
    barcode->setContentsMargins(0, 0, 0, 0);
    m_dataSource = new QComboBox(m_barcodePage);
    m_dataSource->setObjectName("cbxDataBarcode");
    m_dataSource->addItem("Kode Nomor baris", int(label::BarcodeData::Code));
    m_dataSource->addItem("Kolom lain", int(label::BarcodeData::Column));
    m_dataSource->addItem("Teks tetap", int(label::BarcodeData::Fixed));
    barcode->addRow("&Data", m_dataSource);
    m_dataColumn = new QComboBox(m_barcodePage);
    m_dataColumn->setObjectName("cbxKolomBarcode");
    barcode->addRow("K&olom", m_dataColumn);
    m_fixed = new QLineEdit(m_barcodePage);
    m_fixed->setObjectName("ledTeksTetap");
    barcode->addRow("Teks te&tap", m_fixed);
    m_symbology = new QComboBox(m_barcodePage);
    m_symbology->setObjectName("cbxSimbologi");
    m_symbology->addItem("Seperti baris daftar", QString());
    for (int i = 0; i < catalogue::count(); ++i)
        m_symbology->addItem(catalogue::entryText(i), catalogue::entryNumber(i));
    m_symbology->setMinimumContentsLength(16);
    m_symbology->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    barcode->addRow("&Simbologi", m_symbology);
    m_pages->addWidget(m_barcodePage);

    // Image
    m_imagePage = new QWidget(this);
    auto *image = new QVBoxLayout(m_imagePage);
    image->setContentsMargins(0, 0, 0, 0);
    m_replace = new QPushButton("&Ganti gambar...", m_imagePage);
    m_replace->setObjectName("btnGantiGambar");
    m_replace->setAutoDefault(false);
    image->addWidget(m_replace);
    m_pages->addWidget(m_imagePage);

    // Box
    m_boxPage = new QWidget(this);
    auto *boxForm = new QFormLayout(m_boxPage);
    boxForm->setContentsMargins(0, 0, 0, 0);
    m_outline = numberEdit(m_boxPage, "ledTebalBingkai");
    boxForm->addRow("&Bingkai (mm)", m_outline);
    m_filled = new QCheckBox("&Isi hitam", m_boxPage);
    m_filled->setObjectName("chkIsi");
    boxForm->addRow(QString(), m_filled);
    m_pages->addWidget(m_boxPage);

    // Line
    m_linePage = new QWidget(this);
    auto *lineForm = new QFormLayout(m_linePage);
    lineForm->setContentsMargins(0, 0, 0, 0);
    m_thickness = numberEdit(m_linePage, "ledTebalGaris");
    lineForm->addRow("Te&bal (mm)", m_thickness);
    m_pages->addWidget(m_linePage);

    // Each change as the object it makes.
    const auto number = [this](QLineEdit *edit, const QString &what,
                               const std::function<void(label::Object &, double)> &set) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, what, set] {
            if (m_filling || m_id == 0)
                return;
            const auto value = labelstock::parseMillimetres(edit->text());
            if (!value || std::abs(*value) > label::kLargestMm) {
                refresh(); // not a number: back to what it was
                return;
            }
            label::Object object = current();
            set(object, *value);
            commit(object, what);
        });
    };
    number(m_x, "Ubah X", [](label::Object &o, double v) { o.x = v; });
    number(m_y, "Ubah Y", [](label::Object &o, double v) { o.y = v; });
    number(m_width, "Ubah lebar", [](label::Object &o, double v) {
        o.width = o.kind() == label::Kind::Line ? v : std::max(0.0, v);
    });
    number(m_height, "Ubah tinggi", [](label::Object &o, double v) {
        o.height = o.kind() == label::Kind::Line ? v : std::max(0.0, v);
    });
    number(m_outline, "Ubah bingkai", [](label::Object &o, double v) {
        if (auto *b = o.as<label::Box>())
            b->outline = std::clamp(v, 0.0, label::kThickestMm);
    });
    number(m_thickness, "Ubah tebal garis", [](label::Object &o, double v) {
        if (auto *l = o.as<label::Line>())
            l->thickness = std::clamp(v, 0.0, label::kThickestMm);
    });
    const auto textChange = [this](const QString &what,
                                   const std::function<void(label::Text &)> &set) {
        return [this, what, set] {
            if (m_filling || m_id == 0)
                return;
            label::Object object = current();
            if (auto *t = object.as<label::Text>()) {
                set(*t);
                commit(object, what);
            }
        };
    };
    connect(m_text, &QLineEdit::editingFinished, this,
            textChange("Ubah teks", [this](label::Text &t) { t.text = m_text->text(); }));
    connect(m_textField, &QComboBox::activated, this, [this](int index) {
        if (index > 0) {
            m_text->insert("{" + m_textField->itemText(index) + "}");
            m_textField->setCurrentIndex(0);
            emit m_text->editingFinished();
        }
    });
    connect(m_points, &QSpinBox::valueChanged, this,
            textChange("Ubah ukuran teks", [this](label::Text &t) { t.points = m_points->value(); }));
    connect(m_bold, &QCheckBox::toggled, this,
            textChange("Tebal", [this](label::Text &t) { t.bold = m_bold->isChecked(); }));
    connect(m_italic, &QCheckBox::toggled, this,
            textChange("Miring", [this](label::Text &t) { t.italic = m_italic->isChecked(); }));
    connect(m_strike, &QCheckBox::toggled, this,
            textChange("Coret", [this](label::Text &t) { t.strike = m_strike->isChecked(); }));
    connect(m_align, &QComboBox::currentIndexChanged, this,
            textChange("Ubah rata", [this](label::Text &t) {
                t.align = label::Align(m_align->currentData().toInt());
            }));
    connect(m_rotation, &QComboBox::currentIndexChanged, this,
            textChange("Putar", [this](label::Text &t) {
                t.rotation = m_rotation->currentData().toInt();
            }));
    connect(m_overflow, &QComboBox::currentIndexChanged, this,
            textChange("Ubah teks panjang", [this](label::Text &t) {
                t.overflow = label::Overflow(m_overflow->currentData().toInt());
            }));
    const auto barcodeChange = [this] {
        if (m_filling || m_id == 0)
            return;
        label::Object object = current();
        if (auto *b = object.as<label::Barcode>()) {
            b->data = label::BarcodeData(m_dataSource->currentData().toInt());
            b->column = b->data == label::BarcodeData::Column ? m_dataColumn->currentText()
                                                              : QString();
            b->fixed = b->data == label::BarcodeData::Fixed ? m_fixed->text() : QString();
            b->symbology = m_symbology->currentData().toString();
            commit(object, "Ubah barcode");
        }
    };
    connect(m_dataSource, &QComboBox::currentIndexChanged, this, barcodeChange);
    connect(m_dataColumn, &QComboBox::currentIndexChanged, this, barcodeChange);
    connect(m_fixed, &QLineEdit::editingFinished, this, barcodeChange);
    connect(m_symbology, &QComboBox::currentIndexChanged, this, barcodeChange);
    connect(m_filled, &QCheckBox::toggled, this, [this] {
        if (m_filling || m_id == 0)
            return;
        label::Object object = current();
        if (auto *b = object.as<label::Box>()) {
            b->filled = m_filled->isChecked();
            commit(object, "Isi kotak");
        }
    });
    connect(m_replace, &QPushButton::clicked, this, [this] {
        if (replaceImage && m_id != 0)
            replaceImage(m_id);
    });
    connect(document, &Document::changed, this, &PropertyPanel::refresh);
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->installEventFilter(this);
    refresh();
}

bool PropertyPanel::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    emit edit->editingFinished();
    edit->selectAll();
    return true;
}

void PropertyPanel::setColumns(const QStringList &columns) {
    m_filling = true;
    m_textField->clear();
    m_textField->addItem("+ Kolom");
    m_textField->addItems(columns);
    m_dataColumn->clear();
    m_dataColumn->addItems(columns);
    m_filling = false;
    refresh();
}

void PropertyPanel::showObject(int id) {
    m_id = id;
    refresh();
}

label::Object PropertyPanel::current() const {
    const label::Object *object = m_document->object(m_id);
    return object ? *object : label::Object{};
}

void PropertyPanel::commit(const label::Object &object, const QString &what) {
    m_document->change(m_id, object, what);
}

void PropertyPanel::refresh() {
    const label::Object *object = m_document->object(m_id);
    m_filling = true;
    m_common->setVisible(object != nullptr);
    if (!object) {
        m_id = 0;
        m_kind->setText("Sifat objek");
        m_pages->setCurrentWidget(m_none);
        m_filling = false;
        return;
    }
    QString kind = label::kindName(object->kind());
    kind[0] = kind[0].toUpper();
    m_kind->setText(kind);
    m_x->setText(mmText(object->x));
    m_y->setText(mmText(object->y));
    m_width->setText(mmText(object->width));
    m_height->setText(mmText(object->height));
    if (const auto *t = object->as<label::Text>()) {
        m_pages->setCurrentWidget(m_textPage);
        if (m_text->text() != t->text)
            m_text->setText(t->text);
        m_points->setValue(t->points);
        m_bold->setChecked(t->bold);
        m_italic->setChecked(t->italic);
        m_strike->setChecked(t->strike);
        m_align->setCurrentIndex(std::max(0, m_align->findData(int(t->align))));
        m_rotation->setCurrentIndex(std::max(0, m_rotation->findData(t->rotation)));
        m_overflow->setCurrentIndex(std::max(0, m_overflow->findData(int(t->overflow))));
    } else if (const auto *b = object->as<label::Barcode>()) {
        m_pages->setCurrentWidget(m_barcodePage);
        m_dataSource->setCurrentIndex(std::max(0, m_dataSource->findData(int(b->data))));
        if (b->data == label::BarcodeData::Column && m_dataColumn->findText(b->column) < 0)
            m_dataColumn->addItem(b->column);
        m_dataColumn->setCurrentIndex(m_dataColumn->findText(b->column));
        m_dataColumn->setEnabled(b->data == label::BarcodeData::Column);
        m_fixed->setText(b->fixed);
        m_fixed->setEnabled(b->data == label::BarcodeData::Fixed);
        m_symbology->setCurrentIndex(std::max(0, m_symbology->findData(b->symbology)));
    } else if (object->kind() == label::Kind::Image) {
        m_pages->setCurrentWidget(m_imagePage);
    } else if (const auto *box = object->as<label::Box>()) {
        m_pages->setCurrentWidget(m_boxPage);
        m_outline->setText(mmText(box->outline));
        m_filled->setChecked(box->filled);
    } else if (const auto *line = object->as<label::Line>()) {
        m_pages->setCurrentWidget(m_linePage);
        m_thickness->setText(mmText(line->thickness));
    }
    m_filling = false;
}

} // namespace designer
