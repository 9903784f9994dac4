#include "batchdialog.h"

#include "batchencode.h"
#include "dialogseam.h"
#include "labellayout.h"
#include "report.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum Column { CodeColumn, QuantityColumn, ReasonColumn };

const QColor kRefusedRow(255, 215, 215);

// "Jumlah" is edited in a spin box from 1 to 9999.
class QuantityDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override {
        auto *box = new QSpinBox(parent);
        box->setRange(1, codelist::kMaxQuantity);
        box->setFrame(false);
        return box;
    }
};

QTableWidgetItem *quantityItem(int quantity) {
    auto *item = new QTableWidgetItem;
    item->setData(Qt::EditRole, quantity);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem *reasonItem() {
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

BatchDialog::BatchDialog(BatchSetup setup, DialogSeam &dialogs, QWidget *parent)
    : QDialog(parent), m_setup(std::move(setup)), m_dialogs(dialogs) {
    setObjectName("BatchDialog");
    setWindowTitle("Cetak Banyak");
    resize(620, 520);
    auto *layout = new QVBoxLayout(this);

    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName("tblDaftar");
    m_table->setHorizontalHeaderLabels({"Kode Nomor", "Jumlah", "Keterangan"});
    m_table->horizontalHeader()->setSectionResizeMode(CodeColumn, QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(CodeColumn, 260);
    m_table->setColumnWidth(QuantityColumn, 70);
    m_table->setItemDelegateForColumn(QuantityColumn, new QuantityDelegate(m_table));
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    // One line a row; a reason too long for its cell shows whole as the cell's tooltip.
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    layout->addWidget(m_table, 1);

    const auto tableAction = [this](const char *name, const QString &text, const QKeySequence &keys,
                                    void (BatchDialog::*handler)()) {
        auto *action = new QAction(text, m_table);
        action->setObjectName(name);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut); // a cell being edited keeps its keys
        connect(action, &QAction::triggered, this, handler);
        m_table->addAction(action);
    };
    tableAction("actTempel", "Tempel Baris", QKeySequence::Paste, &BatchDialog::pasteRows);
    tableAction("actHapusBaris", "Hapus Baris", QKeySequence::Delete,
                &BatchDialog::deleteSelectedRows);
    tableAction("actKosongkan", "Kosongkan Daftar", QKeySequence(), &BatchDialog::clearRows);

    auto *hint = new QLabel("Ketik Kode Nomor dan Jumlah, atau tempel baris dari lembar kerja "
                            "(Ctrl+V). Delete menghapus baris terpilih; klik kanan untuk "
                            "mengosongkan daftar.",
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto *row = new QHBoxLayout;
    m_summary = new QLabel(this);
    m_summary->setObjectName("lblRingkasan");
    row->addWidget(m_summary, 1);
    auto *startCaption = new QLabel("&Mulai dari label", this);
    m_start = new QSpinBox(this);
    m_start->setObjectName("spnMulaiDariLabel");
    m_start->setRange(1, codelist::kMaxLabels);
    startCaption->setBuddy(m_start);
    row->addWidget(startCaption);
    row->addWidget(m_start);
    layout->addLayout(row);

    auto *progressRow = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("prgPeriksa");
    m_progress->setFormat("Memeriksa %v dari %m kode");
    m_cancel = new QPushButton("Batal", this);
    m_cancel->setObjectName("btnBatal");
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelAsked = true; });
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    layout->addLayout(progressRow);
    m_progress->hide();
    m_cancel->hide();

    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char *name, const QString &text,
                                        void (BatchDialog::*handler)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        m_buttons << b;
        return b;
    };
    button("btnImpor", "&Impor...", &BatchDialog::importList);
    button("btnUrutan", "&Urutan...", &BatchDialog::addSeries);
    buttons->addStretch(1);
    // Enter presses it, except in a cell being edited, where Enter ends the edit.
    button("btnPratinjau", "&Pratinjau", &BatchDialog::preview)->setDefault(true);
    auto *close = new QPushButton("Tutup", this);
    close->setObjectName("btnTutup");
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    m_buttons << close;
    layout->addLayout(buttons);

    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == ReasonColumn)
            return;
        markRow(item->row(), {}); // an edited row is checked again
        ensureEmptyLastRow();
        updateSummary();
    });
    ensureEmptyLastRow();
    updateSummary();
}

QList<CodeRow> BatchDialog::rows() const {
    // Every row has its three items, from insertRows.
    QList<CodeRow> out;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const QString code = m_table->item(r, CodeColumn)->text();
        if (!code.isEmpty())
            out.append(
                {code, std::max(1, m_table->item(r, QuantityColumn)->data(Qt::EditRole).toInt())});
    }
    return out;
}

void BatchDialog::insertRows(int at, const QList<CodeRow> &rows) {
    const QSignalBlocker blocker(m_table);
    m_table->setUpdatesEnabled(false);
    for (int i = 0; i < rows.size(); ++i) {
        m_table->insertRow(at + i);
        m_table->setItem(at + i, CodeColumn, new QTableWidgetItem(rows.at(i).code));
        m_table->setItem(at + i, QuantityColumn, quantityItem(rows.at(i).quantity));
        m_table->setItem(at + i, ReasonColumn, reasonItem());
    }
    m_table->setUpdatesEnabled(true);
}

void BatchDialog::ensureEmptyLastRow() {
    const int last = m_table->rowCount() - 1;
    const QTableWidgetItem *code = last >= 0 ? m_table->item(last, CodeColumn) : nullptr;
    if (last < 0 || (code && !code->text().isEmpty()))
        insertRows(m_table->rowCount(), {CodeRow{}}); // a row to type into
}

bool BatchDialog::addRows(const QList<CodeRow> &more) {
    return insertWithinLimits(m_table->rowCount() - 1, more);
}

bool BatchDialog::insertWithinLimits(int at, const QList<CodeRow> &more) {
    const QList<CodeRow> now = rows();
    const QString problem = codelist::limitProblem(
        now.size() + more.size(), codelist::labelCount(now) + codelist::labelCount(more));
    if (!problem.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak", problem);
        return false;
    }
    insertRows(std::clamp(at, 0, m_table->rowCount() - 1), more);
    ensureEmptyLastRow();
    updateSummary();
    return true;
}

void BatchDialog::clearRows() {
    m_table->setRowCount(0);
    ensureEmptyLastRow();
    updateSummary();
}

void BatchDialog::deleteSelectedRows() {
    QList<int> selected;
    for (const QModelIndex &index : m_table->selectionModel()->selectedIndexes())
        selected << index.row();
    if (selected.isEmpty() && m_table->currentRow() >= 0)
        selected << m_table->currentRow();
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    {
        const QSignalBlocker blocker(m_table);
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            m_table->removeRow(*it);
    }
    ensureEmptyLastRow();
    updateSummary();
}

void BatchDialog::pasteRows() {
    const codelist::ReadResult read = codelist::parseList(QApplication::clipboard()->text());
    if (!read.error.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak",
                          "Baris yang ditempel tidak diambil.\n" + read.error);
        return;
    }
    // Where the current row is, as a spreadsheet pastes; at the end from the empty last row.
    const int current = m_table->currentRow();
    insertWithinLimits(current >= 0 ? current : m_table->rowCount() - 1, read.rows);
}

void BatchDialog::importList() {
    const FileDialogSetup setup{.mode = FileDialogSetup::Open,
                                .objectName = "ImportListDialog",
                                .title = "Impor Daftar",
                                .filters = {"Daftar kode (*.csv *.txt)", "Semua berkas (*)"},
                                .fileMustExist = true};
    const auto path = m_dialogs.askFile(this, setup);
    if (!path)
        return;
    const codelist::ReadResult read = codelist::readListFile(*path);
    if (!read.error.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak",
                          "Daftar tidak diimpor.\n" + read.error);
        return;
    }
    addRows(read.rows);
}

void BatchDialog::addSeries() {
    SeriesDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const codelist::ReadResult made = codelist::makeSeries(dialog.series());
    if (!made.error.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak", made.error);
        return;
    }
    addRows(made.rows);
}

void BatchDialog::updateSummary() {
    const QList<CodeRow> list = rows();
    m_summary->setText(
        QString("%1 baris, %2 label").arg(list.size()).arg(codelist::labelCount(list)));
}

void BatchDialog::markRow(int row, const QString &reason) {
    if (row < 0 || row >= m_table->rowCount())
        return;
    const QSignalBlocker blocker(m_table);
    for (int column : {CodeColumn, QuantityColumn, ReasonColumn}) {
        QTableWidgetItem *item = m_table->item(row, column);
        item->setBackground(reason.isEmpty() ? QBrush() : QBrush(kRefusedRow));
        item->setToolTip(reason);
    }
    m_table->item(row, ReasonColumn)->setText(QString(reason).replace(u'\n', u' '));
}

void BatchDialog::setChecking(bool checking) {
    if (checking)
        m_focusBefore = focusWidget(); // before the table is disabled and gives its focus away
    m_checking = checking;
    m_cancelAsked = false;
    m_table->setEnabled(!checking);
    m_start->setEnabled(!checking);
    for (QPushButton *b : std::as_const(m_buttons))
        b->setEnabled(!checking);
    m_progress->setVisible(checking);
    m_cancel->setVisible(checking);
    // Focus goes to "Batal" while checking, and back to where it was afterwards.
    if (checking) {
        m_cancel->setFocus();
    } else if (m_focusBefore) {
        m_focusBefore->setFocus();
    }
}

void BatchDialog::reject() {
    if (m_checking) {
        m_cancelAsked = true; // Esc while checking stops the check, not the dialog
        return;
    }
    QDialog::reject();
}

void BatchDialog::preview() {
    if (m_checking)
        return;
    const QList<CodeRow> list = rows();
    if (list.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Information, "Cetak Banyak",
                          "Daftar masih kosong. Ketik, tempel (Ctrl+V), impor, atau buat urutan "
                          "Kode Nomor terlebih dahulu.");
        return;
    }
    if (const QString problem = codelist::limitProblem(list.size(), codelist::labelCount(list));
        !problem.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak", problem);
        return;
    }
    Report report;
    QString error;
    if (!report.loadFromFile(m_setup.folder.reportTemplate(), &error)) {
        m_dialogs.message(this, MessageIcon::Error, "Ombarik", error);
        return;
    }

    QStringList codes;
    for (const CodeRow &row : list)
        codes << row.code;
    const QStringList distinct = distinctCodes(codes);
    setChecking(true);
    m_progress->setRange(0, int(distinct.size()));
    m_progress->setValue(0);
    // The bar moves a few times a second, not once a code; "Batal" is heard after every code.
    QElapsedTimer shown;
    shown.start();
    const BatchPictures encoded =
        encodeCodes(m_setup.folder, m_setup.options, distinct, [this, &shown](int done, int total) {
            if (shown.elapsed() >= 40 || done == total || done == 1) {
                m_progress->setValue(done);
                shown.restart();
            }
            QCoreApplication::processEvents();
            return !m_cancelAsked;
        });
    setChecking(false);
    if (!encoded.stopped.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Error, "Ombarik", encoded.stopped);
        return;
    }
    if (encoded.cancelled)
        return;

    int refused = 0;
    QString first;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const QTableWidgetItem *code = m_table->item(r, CodeColumn);
        if (!code || code->text().isEmpty())
            continue;
        const QString reason = encoded.refused.value(code->text());
        markRow(r, reason);
        if (!reason.isEmpty() && refused++ == 0) {
            m_table->setCurrentCell(r, CodeColumn);
            first = QString("Baris %1 (\"%2\"): %3").arg(r + 1).arg(code->text(), reason);
        }
    }
    if (refused > 0) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak",
                          QString("%1 baris tidak dapat dibuat barcodenya dan ditandai merah. "
                                  "Perbaiki atau hapus baris itu, lalu tekan Pratinjau lagi.\n%2")
                              .arg(refused)
                              .arg(first));
        return;
    }

    // Every label shares its code's one picture.
    QList<QImage> labels;
    labels.reserve(codelist::labelCount(list));
    QSize largest;
    for (const CodeRow &row : list) {
        const QImage &picture = encoded.pictures[row.code];
        largest = largest.expandedTo(picture.size());
        for (int i = 0; i < row.quantity; ++i)
            labels.append(picture);
    }
    const ReportPage &page = report.templatePages().constFirst();
    const LabelGrid grid = labelGridFor(page, largest, m_setup.fields);
    if (m_start->value() > grid.perPage()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak",
                          QString("Mulai dari label harus 1 sampai %1: satu halaman templat ini "
                                  "memuat %1 label.")
                              .arg(grid.perPage()));
        return;
    }
    Report::showPreview(layOutLabels(page, grid, labels, m_start->value() - 1), this, m_dialogs);
}

SeriesDialog::SeriesDialog(QWidget *parent) : QDialog(parent) {
    setObjectName("SeriesDialog");
    setWindowTitle("Urutan");
    auto *form = new QFormLayout(this);
    const auto numberEdit = [this](const char *name, const QString &text) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[0-9]{1,18}"), edit));
        return edit;
    };
    m_prefix = new QLineEdit(this);
    m_prefix->setObjectName("ledAwalan");
    m_first = numberEdit("ledNomorAwal", "1");
    m_count = new QSpinBox(this);
    m_count->setObjectName("spnBanyaknya");
    m_count->setRange(1, codelist::kMaxRows);
    m_count->setValue(10);
    m_step = numberEdit("ledLangkah", "1");
    m_digits = new QSpinBox(this);
    m_digits->setObjectName("spnDigit");
    m_digits->setRange(0, 18);
    m_suffix = new QLineEdit(this);
    m_suffix->setObjectName("ledAkhiran");
    m_example = new QLabel(this);
    m_example->setObjectName("lblContoh");
    form->addRow("&Awalan", m_prefix);
    form->addRow("Nomor a&wal", m_first);
    form->addRow("&Banyaknya", m_count);
    form->addRow("&Langkah", m_step);
    form->addRow("&Digit (nol di depan)", m_digits);
    form->addRow("A&khiran", m_suffix);
    form->addRow("Contoh", m_example);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(box);
    const auto showExample = [this] {
        codelist::Series s = series();
        const int count = s.count;
        s.count = 1;
        const QString first = codelist::makeSeries(s).rows.value(0).code;
        s.first += qint64(count - 1) * s.step;
        const QString last = codelist::makeSeries(s).rows.value(0).code;
        m_example->setText(count > 1 ? first + " ... " + last : first);
    };
    for (QLineEdit *edit : {m_prefix, m_first, m_step, m_suffix})
        connect(edit, &QLineEdit::textChanged, this, showExample);
    for (QSpinBox *spin : {m_count, m_digits})
        connect(spin, &QSpinBox::valueChanged, this, showExample);
    showExample();
}

codelist::Series SeriesDialog::series() const {
    return {m_prefix->text(),  m_first->text().toLongLong(),
            m_count->value(),  m_step->text().toLongLong(),
            m_digits->value(), m_suffix->text()};
}
