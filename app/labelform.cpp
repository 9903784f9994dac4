#include "labelform.h"

#include "designdoc.h"
#include "designscene.h"
#include "labeldesigner.h"
#include "labellayout.h"
#include "pagepainter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using labelstock::LabelStock;
using labelstock::Paper;
using labelstock::Printer;

namespace {

// A barcode's look for the drawing (the encoder runs only for printing): bars from the code, in
// modules of up to two pixels, with quiet zones, as wide as an EAN-13 where the box allows.
QImage standInBarcode(const QString &code, QSize box) {
    constexpr int kModules = 113; // 95 and quiet zones of 11 and 7
    const int k = std::clamp(box.width() / kModules, 1, 2);
    const int height = std::clamp(box.height(), 1, 70 * k);
    QImage picture(kModules * k, height, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    picture.fill(0);
    quint32 state = qHash(code) | 1;
    for (int m = 11; m < 11 + 95; ++m) {
        const int i = m - 11;
        bool dark;
        if (i < 3 || i >= 92)
            dark = i % 2 == 0; // the guards
        else if (i >= 45 && i < 50)
            dark = i % 2 == 1;
        else {
            state = state * 1103515245u + 12345u;
            dark = (state >> 16) & 1;
        }
        if (!dark)
            continue;
        for (int x = m * k; x < (m + 1) * k; ++x)
            for (int y = 0; y < height; ++y)
                picture.setPixel(x, y, 1);
    }
    return picture;
}

QString mmText(double mm) {
    return labelstock::formatMillimetres(mm);
}

} // namespace

LabelDrawing::LabelDrawing(QWidget *parent) : QWidget(parent) {
    setObjectName("gbrLabel");
    setMinimumSize(240, 300);
}

void LabelDrawing::show(const LabelStock &stock, const QHash<QString, QString> &values) {
    m_stock = stock;
    m_values = values;
    update();
}

void LabelDrawing::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (m_stock.labelWidth <= 0 || m_stock.labelHeight <= 0)
        return;
    const QSizeF paper = labelstock::paperSize(m_stock);
    if (paper.width() <= 0 || paper.height() <= 0)
        return;
    const QRectF sheetArea = QRectF(rect()).adjusted(8, 8, -8, -height() / 2.0 - 4);
    const QRectF labelArea = QRectF(rect()).adjusted(8, height() / 2.0 + 4, -8, -8);

    // The sheet: its labels outlined, the first filled.
    {
        const double s = std::min(sheetArea.width() / paper.width(),
                                  sheetArea.height() / paper.height());
        const QRectF page(sheetArea.topLeft() + QPointF((sheetArea.width() - paper.width() * s) / 2,
                                                        0),
                          paper * s);
        painter.setPen(QPen(Qt::darkGray, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(page);
        const bool roll = m_stock.paper == Paper::Roll;
        const int columns = roll ? 1 : std::clamp(m_stock.columns, 1, 100);
        const int rows = roll ? 1 : std::clamp(m_stock.rows, 1, 200);
        painter.setClipRect(page.adjusted(-2, -2, 2, 2));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const double x = roll ? 0 : m_stock.left + c * (m_stock.labelWidth + m_stock.gapX);
                const double y = roll ? 0 : m_stock.top + r * (m_stock.labelHeight + m_stock.gapY);
                const QRectF label(page.left() + x * s, page.top() + y * s, m_stock.labelWidth * s,
                                   m_stock.labelHeight * s);
                const bool off = x + m_stock.labelWidth > paper.width() + 0.05 ||
                                 y + m_stock.labelHeight > paper.height() + 0.05;
                painter.setPen(QPen(off ? Qt::red : QColor(0x4a, 0x6f, 0xa5), 1));
                painter.setBrush(r == 0 && c == 0 ? QBrush(QColor(0xd6, 0xe4, 0xf5))
                                                  : QBrush(Qt::NoBrush));
                painter.drawRect(label);
            }
        }
        painter.setClipping(false);
    }

    // One label as it prints, filled from the row.
    const ReportPage page = labelstock::templatePage(m_stock);
    const LabelGrid &grid = *page.labels;
    if (grid.width <= 0 || grid.height <= 0)
        return;
    QSize box;
    for (const ReportView &view : grid.views) {
        if (view.kind == ReportView::Picture)
            box = QSize(view.width, view.height);
    }
    if (box.width() <= 0 || box.height() <= 0)
        box = QSize(1, 1);
    const QString code = m_values.value(QStringLiteral("Kode Nomor"));
    const QList<LabelContent> labels{{standInBarcode(code, box), 0, {}, code}};
    const QList<ReportPage> laid = layOutLabels(
        page, grid, labels, 0,
        [this](int, const QString &name) { return m_values.value(name); });
    if (laid.isEmpty())
        return;
    const double s = std::min(labelArea.width() / grid.width, labelArea.height() / grid.height);
    const QPointF corner = labelArea.topLeft() +
                           QPointF((labelArea.width() - grid.width * s) / 2, 0);
    painter.save();
    painter.translate(corner - QPointF(grid.left * s, grid.top * s));
    painter.setClipRect(QRectF(grid.left * s, grid.top * s, grid.width * s, grid.height * s));
    paintPage(painter, laid.constFirst(), PageScale::uniform(s, PaintTarget::Screen));
    painter.restore();
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(corner, QSizeF(grid.width * s, grid.height * s)));
}

LabelForm::LabelForm(Setup setup, QWidget *parent) : QDialog(parent), m_setup(std::move(setup)) {
    setObjectName("LabelForm");
    setWindowTitle("Label");
    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns, 1);
    auto *left = new QVBoxLayout;
    columns->addLayout(left, 2);
    auto *form = new QFormLayout;
    left->addLayout(form);

    const auto numberEdit = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaximumWidth(90);
        connect(edit, &QLineEdit::textChanged, this, &LabelForm::changed);
        return edit;
    };
    const auto pair = [this](QWidget *a, const QString &between, QWidget *b) {
        auto *row = new QWidget(this);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(a);
        layout->addWidget(new QLabel(between, row));
        layout->addWidget(b);
        layout->addStretch(1);
        return row;
    };

    m_name = new QLineEdit(this);
    m_name->setObjectName("ledNama");
    connect(m_name, &QLineEdit::textChanged, this, &LabelForm::changed);
    form->addRow("&Nama", m_name);

    m_paper = new QComboBox(this);
    m_paper->setObjectName("cbxKertas");
    m_paper->addItem("A4 (210 x 297 mm)", int(Paper::A4));
    m_paper->addItem("F4 (215 x 330 mm)", int(Paper::F4));
    m_paper->addItem("A5 (148 x 210 mm)", int(Paper::A5));
    m_paper->addItem("Letter (215,9 x 279,4 mm)", int(Paper::Letter));
    m_paper->addItem("Legal (215,9 x 355,6 mm)", int(Paper::Legal));
    m_paper->addItem("Ukuran sendiri", int(Paper::Custom));
    m_paper->addItem("Rol (satu label per halaman)", int(Paper::Roll));
    connect(m_paper, &QComboBox::currentIndexChanged, this, &LabelForm::changed);
    form->addRow("&Kertas", m_paper);
    m_paperWidth = numberEdit("ledLebarKertas");
    m_paperHeight = numberEdit("ledTinggiKertas");
    m_paperSize = pair(m_paperWidth, "x", m_paperHeight);
    form->addRow("Ukuran kertas (mm)", m_paperSize);
    m_form = form;

    m_printer = new QComboBox(this);
    m_printer->setObjectName("cbxPrinter");
    m_printer->addItem("Printer kantor (laser, inkjet)", int(Printer::Office));
    m_printer->addItem("Printer label termal 203 dpi", int(Printer::Thermal203));
    m_printer->addItem("Printer label termal 300 dpi", int(Printer::Thermal300));
    connect(m_printer, &QComboBox::currentIndexChanged, this, &LabelForm::changed);
    form->addRow("&Printer", m_printer);

    m_columns = new QSpinBox(this);
    m_columns->setObjectName("spnKolom");
    m_columns->setRange(1, 50);
    m_rows = new QSpinBox(this);
    m_rows->setObjectName("spnBaris");
    m_rows->setRange(1, 100);
    for (QSpinBox *spin : {m_columns, m_rows})
        connect(spin, &QSpinBox::valueChanged, this, &LabelForm::changed);
    form->addRow("K&olom x baris", pair(m_columns, "x", m_rows));
    m_labelWidth = numberEdit("ledLebarLabel");
    m_labelHeight = numberEdit("ledTinggiLabel");
    form->addRow("&Ukuran label (mm)", pair(m_labelWidth, "x", m_labelHeight));
    m_left = numberEdit("ledMarginKiri");
    m_top = numberEdit("ledMarginAtas");
    form->addRow("&Margin kiri, atas (mm)", pair(m_left, ",", m_top));
    m_gapX = numberEdit("ledJarakSamping");
    m_gapY = numberEdit("ledJarakBawah");
    form->addRow("&Jarak ke samping, ke bawah (mm)", pair(m_gapX, ",", m_gapY));

    // A label new or of another size starts from a layout a shop uses, filled with the list's
    // own columns.
    m_layout = new QComboBox(this);
    m_layout->setObjectName("cbxSusunan");
    m_layout->addItem("(susunan label ini)", -1);
    for (const label::StartingLayout layout : label::startingLayouts())
        m_layout->addItem(label::layoutName(layout), int(layout));
    connect(m_layout, &QComboBox::activated, this, [this](int index) {
        const int layout = m_layout->itemData(index).toInt();
        if (layout < 0)
            return;
        m_layoutChosen = label::StartingLayout(layout);
        m_laidOut = laidOutFor(typedStock());
        m_filling = true;
        m_designer->document()->setObjects(m_laidOut);
        m_filling = false;
        changed();
    });
    form->addRow("Susunan &awal", m_layout);

    if (m_setup.pickProduct) {
        auto *fromProduct = new QPushButton("Dari produk &gLabels...", this);
        fromProduct->setObjectName("btnDariGlabels");
        fromProduct->setAutoDefault(false);
        connect(fromProduct, &QPushButton::clicked, this, [this] {
            const auto product = m_setup.pickProduct(this);
            if (!product)
                return;
            // The product's grid and paper; the name, printer and label's objects stay as made.
            LabelStock made = glabels::toStock(*product);
            LabelStock now = stock();
            made.name = now.name.trimmed().isEmpty() ? made.name : now.name;
            made.printer = now.printer;
            made.texts = now.texts;
            made.objects = now.objects;
            setStock(made);
        });
        form->addRow(QString(), fromProduct);
    }

    m_drawing = new LabelDrawing(this);
    m_drawing->setMinimumSize(240, 260);
    left->addWidget(m_drawing, 1);

    // The label itself, in the designer, filled from the list's rows.
    m_designer = new designer::LabelDesigner(m_setup.dialogs, this);
    m_designer->setColumns(m_setup.columns);
    if (m_setup.rowAt) {
        m_designer->setRows(m_setup.rowCount, m_setup.rowAt, m_setup.currentRow);
    } else {
        const designer::Row row{m_setup.values, m_setup.symbology, m_setup.code};
        const bool any = !m_setup.values.isEmpty() || !m_setup.code.isEmpty();
        m_designer->setRows(any ? 1 : 0, [row](int) { return row; });
    }
    columns->addWidget(m_designer, 5);
    connect(m_designer, &designer::LabelDesigner::changed, this, &LabelForm::changed);

    m_problems = new QLabel(this);
    m_problems->setObjectName("lblMasalah");
    m_problems->setWordWrap(true);
    m_problems->setStyleSheet("color: #b00020;");
    outer->addWidget(m_problems);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    m_save = box->button(QDialogButtonBox::Save);
    m_save->setObjectName("btnSimpan");
    m_save->setText("&Simpan");
    box->button(QDialogButtonBox::Cancel)->setText("Bata&l");
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        if (problems().isEmpty())
            accept();
    });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(box);
    resize(1240, 720);
    setStock(m_setup.stock);
    m_opened = stock();
}

QList<label::Object> LabelForm::laidOutFor(const LabelStock &stock) const {
    if (m_layoutChosen) {
        // The list's name and price columns, and whether its prices are written as prices.
        const label::ListColumns columns = label::guessColumns(
            m_setup.columns, m_setup.rowCount,
            m_setup.rowAt ? std::function([this](int row, const QString &column) {
                return m_setup.rowAt(row).values.value(column);
            })
                          : std::function<QString(int, const QString &)>());
        return label::startingObjects(*m_layoutChosen, {stock.labelWidth, stock.labelHeight},
                                      labelstock::unitsPerInch(stock.printer),
                                      stock.printer != Printer::Office, columns);
    }
    LabelStock texts = stock;
    texts.objects.clear();
    texts.texts = m_laidOutTexts;
    return labelstock::objectsOf(texts);
}

void LabelForm::reject() {
    if (stock() != m_opened && m_setup.confirmDiscard && !m_setup.confirmDiscard(this))
        return;
    QDialog::reject();
}

void LabelForm::setStock(const LabelStock &stock) {
    m_filling = true;
    m_name->setText(stock.name);
    m_paper->setCurrentIndex(std::max(0, m_paper->findData(int(stock.paper))));
    m_printer->setCurrentIndex(std::max(0, m_printer->findData(int(stock.printer))));
    const QSizeF paper = labelstock::paperSize(stock);
    m_paperWidth->setText(mmText(stock.paper == Paper::Custom ? stock.paperWidth : paper.width()));
    m_paperHeight->setText(
        mmText(stock.paper == Paper::Custom ? stock.paperHeight : paper.height()));
    m_columns->setValue(stock.columns);
    m_rows->setValue(stock.rows);
    m_labelWidth->setText(mmText(stock.labelWidth));
    m_labelHeight->setText(mmText(stock.labelHeight));
    m_left->setText(mmText(stock.left));
    m_top->setText(mmText(stock.top));
    m_gapX->setText(mmText(stock.gapX));
    m_gapY->setText(mmText(stock.gapY));
    // Texts above and below a barcode (a new label, one of the earlier form) are laid out as
    // objects, which follow the label's size while they stay as laid out.
    if (stock.objects.isEmpty() || stock.objects == m_laidOut) {
        if (stock.objects.isEmpty()) {
            m_laidOutTexts = stock.texts;
            m_layoutChosen.reset();
        }
        m_laidOut = laidOutFor(stock);
        m_designer->document()->setObjects(m_laidOut);
    } else {
        m_laidOut.clear();
        m_layoutChosen.reset();
        m_designer->document()->setObjects(stock.objects);
    }
    m_layout->setCurrentIndex(m_layoutChosen ? m_layout->findData(int(*m_layoutChosen)) : 0);
    m_filling = false;
    changed();
}

LabelStock LabelForm::stock() const {
    LabelStock s = typedStock();
    s.objects = m_designer->document()->objects();
    s.texts = labelstock::textsOf(*labelstock::templatePage(s).labels);
    return s;
}

LabelStock LabelForm::typedStock() const {
    LabelStock s;
    const auto mm = [](const QLineEdit *edit) {
        return labelstock::parseMillimetres(edit->text()).value_or(0);
    };
    s.name = m_name->text().trimmed();
    s.paper = Paper(m_paper->currentData().toInt());
    s.printer = Printer(m_printer->currentData().toInt());
    s.paperWidth = mm(m_paperWidth);
    s.paperHeight = mm(m_paperHeight);
    s.columns = m_columns->value();
    s.rows = m_rows->value();
    s.labelWidth = mm(m_labelWidth);
    s.labelHeight = mm(m_labelHeight);
    s.left = mm(m_left);
    s.top = mm(m_top);
    s.gapX = mm(m_gapX);
    s.gapY = mm(m_gapY);
    if (s.paper == Paper::Roll) {
        s.columns = s.rows = 1;
        s.left = s.top = s.gapX = s.gapY = 0;
    }
    return s;
}

QStringList LabelForm::problems() const {
    QStringList out;
    const QList<std::pair<const QLineEdit *, QString>> numbers{
        {m_paperWidth, "Lebar kertas"}, {m_paperHeight, "Tinggi kertas"},
        {m_labelWidth, "Lebar label"},  {m_labelHeight, "Tinggi label"},
        {m_left, "Margin kiri"},        {m_top, "Margin atas"},
        {m_gapX, "Jarak ke samping"},   {m_gapY, "Jarak ke bawah"}};
    for (const auto &[edit, name] : numbers) {
        if (edit->isEnabled() && !labelstock::parseMillimetres(edit->text()))
            out << QString("%1 bukan angka: \"%2\".").arg(name, edit->text());
    }
    if (!out.isEmpty())
        return out;
    const LabelStock s = stock();
    // The barcodes' boxes are judged by the designer, each with its own data for the row shown.
    out = labelstock::problems(s) + m_designer->refusals();
    if (!s.name.isEmpty() && m_setup.nameTaken && m_setup.nameTaken(s.name))
        out << QString("Sudah ada label bernama \"%1\"; beri nama lain.").arg(s.name);
    return out;
}

QStringList LabelForm::warnings() const {
    if (!problems().isEmpty())
        return {};
    QStringList out = m_designer->checks();
    for (const QString &refusal : m_designer->refusals())
        out.removeAll(refusal);
    return out;
}

void LabelForm::changed() {
    if (m_filling)
        return;
    const Paper paper = Paper(m_paper->currentData().toInt());
    const bool roll = paper == Paper::Roll;
    m_paperWidth->setEnabled(paper == Paper::Custom);
    m_paperHeight->setEnabled(paper == Paper::Custom);
    m_form->setRowVisible(m_paperSize, !roll); // a roll is as wide as its labels
    if (paper != Paper::Custom && !roll) {
        LabelStock named;
        named.paper = paper;
        const QSizeF size = labelstock::paperSize(named);
        const QSignalBlocker a(m_paperWidth);
        const QSignalBlocker b(m_paperHeight);
        m_paperWidth->setText(mmText(size.width()));
        m_paperHeight->setText(mmText(size.height()));
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_columns, m_rows, m_left, m_top, m_gapX,
                                                      m_gapY})
        w->setEnabled(!roll);
    // The designer's label as typed; texts laid out for it follow its size while untouched.
    const LabelStock typed = typedStock();
    m_filling = true;
    m_designer->document()->setLabelSize({typed.labelWidth, typed.labelHeight});
    m_designer->setPrinter(labelstock::unitsPerInch(typed.printer),
                           typed.printer != Printer::Office);
    if (!m_laidOut.isEmpty() && m_designer->document()->objects() == m_laidOut) {
        const QList<label::Object> laidOut = laidOutFor(typed);
        if (laidOut != m_laidOut) {
            m_laidOut = laidOut;
            m_designer->document()->setObjects(laidOut);
        }
    }
    m_filling = false;
    QStringList found = problems();
    m_save->setEnabled(found.isEmpty());
    // What the designer says under its drawing is not said twice.
    for (const QString &refusal : m_designer->refusals())
        found.removeAll(refusal);
    m_problems->setText(found.join("\n"));
    designer::Row row = m_designer->scene()->row();
    row.values.insert("Kode Nomor", row.code);
    m_drawing->show(stock(), row.values);
}
