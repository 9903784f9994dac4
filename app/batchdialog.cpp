/*
 * Lets the user edit a list of codes and quantities, checks it and previews it as sheets of
 * barcode labels; a small second dialog generates numbered series for it. The rows live in the
 * LabelList passed in by reference, which is also the table's model, and its signals keep the
 * summary line and the GS1 controls up to date. Choosing a label loads its page, and the fields on
 * that page become columns of the list. The preview reads the page again, hands rows and options
 * to a BatchJob, and writes the reasons for refused rows back into the list. While the job checks
 * codes, events are still processed, so m_checking holds the controls disabled and turns closing
 * the dialog into a cancel request.
 */
#include "batchdialog.h"

#include "batchjob.h"
#include "catalogue.h"
#include "counts.h"
#include "dialogseam.h"
#include "gs1dialog.h"
#include "labelform.h"
#include "labellayout.h"
#include "productdialog.h"
#include "report.h"
#include "savefile.h"
#include "workbook.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Pages laid out a turn of the event loop while the preview is shown: a few milliseconds.
constexpr int kPagesATurn = 8;

// "Jumlah" is edited in a spin box from 0 (no label for the row) to 9999.
class QuantityDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the editor widget is replaced; the inherited delegate still moves the number between
    // the model and the spin box, through the box's value property.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override {
        auto *box = new QSpinBox(parent);
        box->setRange(0, codelist::kMaxQuantity);
        // The box sits inside the cell, where a frame of its own would take room from the number.
        box->setFrame(false);
        return box;
    }
};

// Tab and Shift+Tab move through the cells that can be edited; "Keterangan" is skipped. Past the
// last cell, Tab leaves the table.
class ListTable : public QTableView {
  public:
    using QTableView::QTableView;

  protected:
    // Walks cell by cell in the direction asked until it meets an editable one. From the last
    // column of row 2, Tab makes c equal to the column count, so c becomes 0 and r becomes 3;
    // Shift+Tab from column 0 goes to the last column of the row above.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action != MoveNext && action != MovePrevious)
            return QTableView::moveCursor(action, modifiers);
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return QTableView::moveCursor(action, modifiers);
        const int columns = model()->columnCount();
        const int rows = model()->rowCount();
        int r = current.row();
        int c = current.column();
        const int step = action == MoveNext ? 1 : -1;
        do {
            c += step;
            if (c >= columns) {
                c = 0;
                ++r;
            } else if (c < 0) {
                c = columns - 1;
                --r;
            }
            // The column has just been brought back into range, so only the row can run out here.
            // The test comes before index() and flags() are asked, and it ends the loop when no
            // editable cell is left in this direction.
            if (r < 0 || r >= rows)
                return current;
        } while (!(model()->flags(model()->index(r, c)) & Qt::ItemIsEditable));
        return model()->index(r, c);
    }
};

} // namespace

// m_labels is built from m_setup, because the setup parameter has been moved from by then; this
// needs m_setup to be declared before m_labels in the class. The body ends with the first
// fillLabels(), which runs useLabel() and updateSummary() and so needs the table, the summary
// label and the label buttons to exist.
BatchDialog::BatchDialog(BatchSetup setup, LabelList &list, DialogSeam &dialogs, QWidget *parent)
    : QDialog(parent), m_setup(std::move(setup)), m_list(list), m_dialogs(dialogs),
      m_labels(m_setup.folder, m_setup.dataFolder, m_setup.glabelsFolders) {
    setObjectName("BatchDialog");
    setWindowTitle("Cetak Banyak");
    resize(760, 540);
    auto *layout = new QVBoxLayout(this);

    auto *symbologyRow = new QHBoxLayout;
    auto *symbologyCaption = new QLabel("&Simbologi", this);
    m_symbology = new SymbologyBox(this);
    m_symbology->setObjectName("cbxSimbologi");
    // A list kept from before prints in the symbology it was made with; a new one takes the
    // main window's.
    if (!m_list.isEmpty() && codelist::isSymbologyNumber(m_list.chosenSymbology()))
        m_setup.options.symbologyNumber = m_list.chosenSymbology();
    // Set before the connection below, so restoring the kept choice does not emit symbologyChosen.
    m_symbology->setCurrentIndex(catalogue::findByNumber(m_setup.options.symbologyNumber));
    symbologyCaption->setBuddy(m_symbology);
    // Written back so that a list that was empty, or had no valid number, also carries the
    // symbology now shown.
    m_list.setChosenSymbology(m_setup.options.symbologyNumber);
    connect(m_symbology, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_setup.options.symbologyNumber = catalogue::entryNumber(index);
        m_list.setChosenSymbology(m_setup.options.symbologyNumber);
        updateSummary();
        emit symbologyChosen(index);
    });
    symbologyRow->addWidget(symbologyCaption);
    symbologyRow->addWidget(m_symbology, 1);
    // The barcode's data: the row's code, or GS1 data built from its columns.
    auto *dataCaption = new QLabel("Dat&a barcode", this);
    m_data = new QComboBox(this);
    m_data->setObjectName("cbxDataBarcode");
    m_data->addItems({"Kode Nomor", "Data GS1 dari kolom", "GS1 Digital Link dari kolom"});
    dataCaption->setBuddy(m_data);
    // activated comes only from the user's own choice, so showDataChoice() can set the index from
    // the list without running dataChosen() again.
    connect(m_data, &QComboBox::activated, this, &BatchDialog::dataChosen);
    m_gs1Columns = new QPushButton("Kolom &GS1...", this);
    m_gs1Columns->setObjectName("btnKolomGs1");
    // Push buttons in a dialog are auto-default: the one with the focus would answer Enter. Turned
    // off here and on the other buttons so that Enter stays with "Pratinjau".
    m_gs1Columns->setAutoDefault(false);
    connect(m_gs1Columns, &QPushButton::clicked, this, &BatchDialog::chooseGs1Columns);
    symbologyRow->addWidget(dataCaption);
    symbologyRow->addWidget(m_data);
    symbologyRow->addWidget(m_gs1Columns);
    layout->addLayout(symbologyRow);
    showDataChoice();

    // The label stock printed on, kept across starts.
    auto *labelRow = new QHBoxLayout;
    auto *labelCaption = new QLabel("&Label", this);
    m_label = new QComboBox(this);
    m_label->setObjectName("cbxLabel");
    m_label->setMaxVisibleItems(20);
    labelCaption->setBuddy(m_label);
    // As wide as the caption in the row above, so that the two boxes start at the same place.
    labelCaption->setMinimumWidth(symbologyCaption->sizeHint().width());
    connect(m_label, &QComboBox::activated, this, &BatchDialog::labelActivated);
    auto *newLabelButton = new QPushButton("Label Ba&ru...", this);
    newLabelButton->setObjectName("btnLabelBaru");
    newLabelButton->setAutoDefault(false);
    connect(newLabelButton, &QPushButton::clicked, this, &BatchDialog::newLabel);
    m_editLabel = new QPushButton("Uba&h Label...", this);
    m_editLabel->setObjectName("btnUbahLabel");
    m_editLabel->setAutoDefault(false);
    connect(m_editLabel, &QPushButton::clicked, this, &BatchDialog::editLabel);
    m_newLabel = newLabelButton;
    labelRow->addWidget(labelCaption);
    labelRow->addWidget(m_label, 1);
    labelRow->addWidget(newLabelButton);
    labelRow->addWidget(m_editLabel);
    layout->addLayout(labelRow);

    m_table = new ListTable(this);
    m_table->setObjectName("tblDaftar");
    // setModel() does not take ownership; the list has to outlive the table.
    m_table->setModel(&m_list);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setItemDelegateForColumn(LabelList::QuantityColumn, new QuantityDelegate(m_table));
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    // One line a row; a reason too long for its cell shows whole as the cell's tooltip.
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Run once now and again after each model reset, because the number of field columns may have
    // changed. The loop stops before the reason column, which gets no fixed width here.
    const auto sizeColumns = [this] {
        m_table->setColumnWidth(LabelList::CodeColumn, 200);
        m_table->setColumnWidth(LabelList::QuantityColumn, 70);
        for (int c = LabelList::FirstFieldColumn; c < m_list.reasonColumn(); ++c)
            m_table->setColumnWidth(c, 150);
    };
    connect(&m_list, &QAbstractItemModel::modelReset, this, sizeColumns);
    sizeColumns();
    layout->addWidget(m_table, 1);

    // Adding the action to the table does two things: it puts the entry in the table's context
    // menu, through ActionsContextMenu, and makes the shortcut work while the table has the focus.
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

    auto *hint = new QLabel("Ketik Kode Nomor, Jumlah dan kolom lainnya, atau tempel baris dari "
                            "lembar kerja (Ctrl+V) di baris yang dipilih. Delete menghapus baris "
                            "terpilih.",
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto *row = new QHBoxLayout;
    m_summary = new QLabel(this);
    m_summary->setObjectName("lblRingkasan");
    m_summary->setWordWrap(true);
    row->addWidget(m_summary, 1);
    auto *startCaption = new QLabel("&Mulai dari label", this);
    m_start = new QSpinBox(this);
    m_start->setObjectName("spnMulaiDariLabel");
    // Counted from 1 for the user; preview() subtracts 1 before handing it to the job.
    m_start->setRange(1, codelist::kMaxLabels);
    startCaption->setBuddy(m_start);
    row->addWidget(startCaption);
    row->addWidget(m_start);
    layout->addLayout(row);

    auto *progressRow = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("prgPeriksa");
    // %v and %m are filled in by the progress bar with its value and maximum: at 12 of 300 it
    // reads "Memeriksa 12 dari 300 kode".
    m_progress->setFormat("Memeriksa %v dari %m kode");
    m_cancel = new QPushButton("&Batal", this);
    m_cancel->setObjectName("btnBatal");
    m_cancel->setAutoDefault(false);
    // Only raises a flag. The progress callback in preview() reads it after each code and answers
    // false to stop the job.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelAsked = true; });
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    layout->addLayout(progressRow);
    m_progress->hide();
    m_cancel->hide();

    auto *buttons = new QHBoxLayout;
    // Every button made here joins m_controls and is therefore disabled during a check.
    const auto button = [this, buttons](const char *name, const QString &text,
                                        void (BatchDialog::*handler)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        m_controls << b;
        return b;
    };
    button("btnImpor", "&Impor...", &BatchDialog::importList);
    button("btnUrutan", "&Urutan...", &BatchDialog::addSeries);
    button("btnSimpanDaftar", "Simpan &Daftar...", &BatchDialog::saveList);
    button("btnKosongkan", "&Kosongkan Daftar", &BatchDialog::clearRows);
    buttons->addStretch(1);
    // Enter presses it, except in a cell being edited, where Enter ends the edit.
    button("btnPratinjau", "&Pratinjau", &BatchDialog::preview)->setDefault(true);
    auto *close = new QPushButton("&Tutup", this);
    close->setObjectName("btnTutup");
    close->setAutoDefault(false);
    // reject() is virtual, so this reaches BatchDialog::reject() with its rule for a running
    // check.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    // m_cancel is left out because it must work during the check. m_gs1Columns, m_newLabel and
    // m_editLabel are left out because their state depends on more than the check;
    // showDataChoice() and enableLabelButtons() set it.
    m_controls << close << m_table << m_start << m_symbology << m_data << m_label;
    layout->addLayout(buttons);

    connect(&m_list, &LabelList::listChanged, this, &BatchDialog::updateSummary);
    connect(&m_list, &LabelList::listChanged, this, &BatchDialog::showDataChoice);
    // The summary is rebuilt first and the reason added after it, so the reason stays on screen
    // until the next updateSummary() and is not added twice.
    connect(&m_list, &LabelList::editRefused, this, [this](const QString &why) {
        updateSummary();
        m_summary->setText(m_summary->text() + ". " + why);
    });
    // A list kept from before on the label it was made for, where that label is still there.
    fillLabels(!m_list.isEmpty() && m_labels.find(m_list.chosenLabel()) ? m_list.chosenLabel()
                                                                        : m_labels.remembered());
}

// Index 0 stands for the row's code, 1 for GS1 data and 2 for a Digital Link. Going back to 0
// leaves setup.columns alone, so the columns chosen earlier are still there when GS1 is picked
// again.
void BatchDialog::dataChosen(int index) {
    gs1columns::Setup setup = m_list.gs1();
    // True while the setup still equals a default one. It has to be worked out before the two
    // flags below are changed, and it keeps the suggested columns from replacing the user's own.
    const bool first = !setup.enabled && setup == gs1columns::Setup{};
    setup.enabled = index > 0;
    setup.digitalLink = index == 2;
    // Chosen the first time: the columns named for each field.
    if (first && setup.enabled)
        setup.columns = gs1columns::suggestedColumns(m_list.fieldNames());
    m_list.setGs1(setup);
    showDataChoice();
}

// Brings the box and the button in line with the setup held by the list, which is the one place it
// is kept. Runs on each listChanged as well as when a check starts or ends.
void BatchDialog::showDataChoice() {
    const gs1columns::Setup &setup = m_list.gs1();
    m_data->setCurrentIndex(!setup.enabled ? 0 : setup.digitalLink ? 2 : 1);
    m_gs1Columns->setEnabled(setup.enabled && !m_checking);
}

// The dialog is given a function that makes an example from a setup still being edited; the list
// itself changes only when the dialog is accepted.
void BatchDialog::chooseGs1Columns() {
    Gs1Dialog dialog(
        m_list.gs1(), m_list.fieldNames(),
        [this](const gs1columns::Setup &setup) { return gs1Example(setup); }, this);
    if (dialog.exec() == QDialog::Accepted)
        m_list.setGs1(dialog.setup());
}

QString BatchDialog::gs1Example(const gs1columns::Setup &setup) const {
    // Must come before the clamp below: with no rows the upper bound would be -1, under the lower
    // bound, which std::clamp does not allow.
    if (m_list.isEmpty())
        return "Daftar masih kosong.";
    // The current row is -1 when no cell is current, and can be the empty row after the last one.
    // With 5 rows, -1 becomes 0 and 5 becomes 4.
    const int row = std::clamp(m_table->currentIndex().row(), 0, int(m_list.rows().size()) - 1);
    const QString symbology = m_list.symbology(row, m_setup.options.symbologyNumber);
    const gs1columns::RowData made = gs1columns::rowData(
        setup, symbology, [this, row](const QString &name) { return m_list.value(row, name); });
    if (!made.problem.isEmpty())
        return QString("Baris %1: %2").arg(row + 1).arg(made.problem);
    // The symbology and the data go in with one arg() call, so a sequence such as "%3" inside
    // either text is not taken for a place to fill.
    QString text = QString("Baris %1, simbologi %2: %3").arg(row + 1).arg(symbology, made.data);
    if (!made.caption.isEmpty())
        text += QString("\nTeks di bawahnya: %1").arg(made.caption);
    return text;
}

// Rebuilds the whole box around the label with this key and then puts that label to use. A key
// that is no longer found falls back to the first template, so templates() must hold at least one.
void BatchDialog::fillLabels(const QString &key) {
    std::optional<LabelChoice> chosen = m_labels.find(key);
    if (!chosen)
        chosen = m_labels.templates().constFirst(); // gone: the program's own template
    const QSignalBlocker blocker(m_label);
    m_label->clear();
    bool mine = false; // the user's own labels, after a line
    for (const LabelChoice &choice : m_labels.templates()) {
        // std::exchange returns the old flag while setting it, so the line goes in before the
        // first user label only. Program templates fail the first half of the test and leave the
        // flag alone.
        if (choice.kind == LabelChoice::User && !std::exchange(mine, true))
            m_label->insertSeparator(m_label->count());
        m_label->addItem(choice.kind == LabelChoice::User ? "Label saya: " + choice.title
                                                          : choice.title,
                         choice.key);
    }
    // Products are not all listed: the box holds the chosen one, if the choice is a product, and
    // an entry that opens the search. labelActivated() knows that entry by its data, so the two
    // strings must stay the same.
    if (m_labels.hasProducts()) {
        m_label->insertSeparator(m_label->count());
        if (chosen->kind == LabelChoice::Product)
            m_label->addItem(chosen->title, chosen->key);
        m_label->addItem("Cari produk gLabels...", QStringLiteral("cari-glabels"));
    }
    // findData() answers -1 for a key not in the box; the first entry is shown then.
    m_label->setCurrentIndex(std::max(0, m_label->findData(chosen->key)));
    useLabel(*chosen);
}

// Handles two kinds of entry: the search for a product, which is an action and not a label, and a
// label to switch to.
void BatchDialog::labelActivated(int index) {
    const QString key = m_label->itemData(index).toString();
    if (key == QLatin1String("cari-glabels")) {
        ProductDialog dialog(m_labels.products(), this);
        std::optional<glabels::Product> product;
        if (dialog.exec() == QDialog::Accepted)
            product = dialog.chosen();
        // By now the box shows the search entry, so without a product it is set back to the label
        // still in use.
        if (!product) {
            m_label->setCurrentIndex(std::max(0, m_label->findData(m_chosen.key)));
            return;
        }
        const LabelChoice choice = LabelChoices::productChoice(*product);
        m_labels.remember(choice.key);
        // The product may not have an entry yet, so the box is rebuilt; that also calls
        // useLabel().
        fillLabels(choice.key);
        return;
    }
    // Picking the label already in use does not load its page again; preview() does that anyway.
    if (key == m_chosen.key)
        return;
    if (const auto choice = m_labels.find(key)) {
        m_labels.remember(choice->key);
        useLabel(*choice);
    }
}

// Makes the label current: records it in the list, loads its page and adds the columns it shows. A
// page that fails to load leaves m_page empty and is not reported here; preview() loads it again
// and shows m_pageError then.
void BatchDialog::useLabel(const LabelChoice &choice) {
    m_chosen = choice;
    m_list.setChosenLabel(choice.key, choice.title);
    m_pageError.clear();
    m_page = m_labels.page(choice, &m_pageError, listColumns());
    m_label->setToolTip(choice.path.isEmpty() ? choice.title
                                              : QDir::toNativeSeparators(choice.path));
    enableLabelButtons();
    // The fields the labels show are columns to type into from the start.
    if (m_page && m_page->labels)
        addTemplateFields(*m_page->labels);
    // A page without a grid passes an empty list instead of skipping the call, so that the formats
    // of the label used before do not stay behind.
    m_list.setFieldFormats(m_page && m_page->labels ? formattedFieldsIn(*m_page->labels)
                                                    : QList<fieldformat::Field>());
    updateSummary();
}

// Works on the list's current names and cells, so the callers ask for it anew each time they read
// a page or a stock. A cell without a value is passed on as empty text.
label::ListColumns BatchDialog::listColumns() const {
    return label::guessColumns(m_list.fieldNames(), int(m_list.rows().size()),
                               [this](int row, const QString &column) {
                                   return m_list.value(row, column).value_or(QString());
                               });
}

void BatchDialog::enableLabelButtons() {
    // The user's labels need the user's data folder; a label without a grid has nothing to change.
    const bool mine = !m_labels.userFolder().isEmpty() && !m_checking;
    m_newLabel->setEnabled(mine);
    // Depends on m_page, so useLabel() calls this after loading the page, and setChecking() calls
    // it again when a check starts or ends.
    m_editLabel->setEnabled(mine && m_page && m_page->labels);
}

void BatchDialog::newLabel() {
    // From the label chosen, as a start; otherwise the common A4 sheet.
    labelstock::LabelStock stock;
    // No error text is asked for, because the sheet below takes over when the stock cannot be read
    // or has no grid.
    if (const auto chosen = m_labels.stock(m_chosen, nullptr, listColumns());
        chosen && m_page && m_page->labels)
        stock = *chosen;
    else {
        // In millimetres, the sheet adds up on A4 (210 by 297): 7.2 + 3 × 63.5 + 2 × 2.5 = 202.7
        // across, leaving 7.3 on the right, and 15.1 + 7 × 38.1 = 281.8 down, leaving 15.2 at the
        // bottom.
        stock.columns = 3;
        stock.rows = 7;
        stock.labelWidth = 63.5;
        stock.labelHeight = 38.1;
        stock.left = 7.2;
        stock.top = 15.1;
        stock.gapX = 2.5;
    }
    // The new label must not inherit the name of the one it started from. The empty path passed
    // below marks it as new.
    stock.name.clear();
    openLabelForm(stock, {});
}

void BatchDialog::editLabel() {
    QString error;
    auto stock = m_labels.stock(m_chosen, &error, listColumns());
    if (!stock) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak",
                          QString("Label ini tidak dapat diubah: %1").arg(error));
        return;
    }
    // A label that came with Ombarik or from gLabels is changed as a copy of the user's own.
    if (m_chosen.kind == LabelChoice::User) {
        // The path of the user's own label goes along, so saving replaces it; the copies in the
        // other branch pass an empty path.
        openLabelForm(*stock, m_chosen.path);
    } else {
        // A product keeps its name, while a template gets a suffix: "Rak" becomes "Rak (salinan)".
        stock->name = m_chosen.kind == LabelChoice::Product ? stock->name
                                                            : stock->name + " (salinan)";
        openLabelForm(*stock, {});
    }
}

// Shared by new and changed labels; replacing is the path of the label being changed, or empty for
// a new one. Fills the form with sample data from the list, and on acceptance saves the stock and
// makes the saved label the current one.
void BatchDialog::openLabelForm(labelstock::LabelStock stock, const QString &replacing) {
    LabelForm::Setup setup;
    setup.stock = std::move(stock);
    setup.columns = QStringList{"Kode Nomor"} + m_list.fieldNames();
    const QList<CodeRow> rows = m_list.rows();
    const QModelIndex current = m_table->currentIndex();
    // Row 0 stands in when no cell is current or the cursor is on the empty last row. With an
    // empty list row 0 fails the test below, and the form gets no sample values.
    const int row = current.isValid() && current.row() < rows.size() ? current.row() : 0;
    if (row < rows.size()) {
        for (const QString &name : setup.columns)
            setup.values.insert(name, m_list.value(row, name).value_or(QString()));
        // Set after the loop, so this entry holds the row's code whatever value() gave for that
        // name.
        setup.values.insert("Kode Nomor", rows.at(row).code);
        setup.symbology = m_list.symbology(row, m_setup.options.symbologyNumber);
        setup.code = rows.at(row).code;
    }
    // The designer steps through the list's rows, each filled as it is shown.
    setup.rowCount = int(rows.size());
    setup.currentRow = row;
    // Called by the form later, after setup has been moved into it, so the callback holds its own
    // copies of the rows and the column names. n must lie between 0 and rowCount - 1, since
    // rows.at() does no fallback.
    setup.rowAt = [this, rows, columns = setup.columns](int n) {
        designer::Row filled;
        for (const QString &name : columns)
            filled.values.insert(name, m_list.value(n, name).value_or(QString()));
        filled.values.insert("Kode Nomor", rows.at(n).code);
        filled.symbology = m_list.symbology(n, m_setup.options.symbologyNumber);
        filled.code = rows.at(n).code;
        return filled;
    };
    setup.dialogs = &m_dialogs;
    // The path being replaced goes along, so a label under edit can be told apart from others with
    // the same name.
    setup.nameTaken = [this, replacing](const QString &name) {
        return m_labels.nameTaken(name, replacing);
    };
    // Left unset when there are no products, so the form can tell that there is nothing to pick
    // from.
    if (m_labels.hasProducts()) {
        setup.pickProduct = [this](QWidget *parent) -> std::optional<glabels::Product> {
            ProductDialog dialog(m_labels.products(), parent);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return dialog.chosen();
        };
    }
    setup.confirmDiscard = [this](QWidget *parent) {
        return m_dialogs.confirm(parent, "Cetak Banyak", "Buang perubahan pada label ini?", "&Ya",
                                 "&Tidak");
    };
    LabelForm form(std::move(setup), this);
    form.setWindowTitle(replacing.isEmpty() ? "Label Baru" : "Ubah Label");
    if (form.exec() != QDialog::Accepted)
        return;
    QString error;
    const auto saved = m_labels.save(form.stock(), replacing, &error);
    if (!saved) {
        m_dialogs.message(this, MessageIcon::Error, "Cetak Banyak", error);
        return;
    }
    // Remembered first, then the box is rebuilt, because the saved label may be new to it or have
    // another name.
    m_labels.remember(saved->key);
    fillLabels(saved->key);
    // Must be set after fillLabels(): that one runs updateSummary(), which shows this text once
    // and clears it, so set any earlier it would be gone after the call below.
    m_saidSaved = QString("Label disimpan ke %1").arg(QDir::toNativeSeparators(saved->path));
    updateSummary();
}

// Returns the names that were added. useLabel() ignores them, while preview() stops on them
// because the new columns are still empty.
QStringList BatchDialog::addTemplateFields(const LabelGrid &grid) {
    QStringList missing;
    for (const QString &name : fieldsIn(grid)) {
        if (!m_list.hasColumn(name))
            missing << name;
    }
    m_list.addFields(missing);
    return missing;
}

// An empty answer from the list means the rows were taken; any other text is the reason they were
// not, shown here so that callers need only the result.
bool BatchDialog::addRows(const codelist::ReadResult &read) {
    const QString problem = m_list.add(read);
    if (!problem.isEmpty())
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak", problem);
    return problem.isEmpty();
}

bool BatchDialog::addRows(const QList<CodeRow> &rows) {
    codelist::ReadResult read;
    read.rows = rows;
    // The rows bring their own quantities, and the flag says so to the list.
    read.hasQuantity = true;
    return addRows(read);
}

void BatchDialog::clearRows() {
    // Columns may remain after the last row is gone, so both have to be empty before there is
    // nothing to ask about.
    if (m_list.isEmpty() && m_list.fieldNames().isEmpty())
        return;
    if (!m_dialogs.confirm(this, "Kosongkan Daftar",
                           QString("Kosongkan daftar? %1 baris beserta kolomnya akan dihapus.")
                               .arg(countText(m_list.rows().size())),
                           "&Ya", "&Tidak"))
        return;
    m_list.clear();
}

// The selection is made of cells, so a row with three selected cells comes up three times. The
// numbers handed to removeRowsAt() may therefore repeat and follow no order.
void BatchDialog::deleteSelectedRows() {
    QList<int> selected;
    for (const QModelIndex &index : m_table->selectionModel()->selectedIndexes())
        selected << index.row();
    // With nothing selected, the row of the current cell is the one deleted.
    if (selected.isEmpty() && m_table->currentIndex().isValid())
        selected << m_table->currentIndex().row();
    m_list.removeRowsAt(selected);
}

// The clipboard text is read as a whole before the list is touched, so a read error leaves the
// list as it was.
void BatchDialog::pasteRows() {
    const codelist::ReadResult read = codelist::parseList(QApplication::clipboard()->text());
    if (!read.error.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak",
                          "Baris yang ditempel tidak diambil.\n" + read.error);
        return;
    }
    // At the current row, as a spreadsheet pastes; at the end from the empty last row.
    const QModelIndex current = m_table->currentIndex();
    const int at = current.isValid() ? current.row() : int(m_list.rows().size());
    const QString problem = m_list.paste(at, read);
    if (!problem.isEmpty())
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak", problem);
    else
        tellColumnsTaken(read);
}

void BatchDialog::importList() {
    FileDialogSetup setup{.mode = FileDialogSetup::Open,
                          .objectName = "ImportListDialog",
                          .title = "Impor Daftar",
                          .filters = {"Daftar kode (*.csv *.txt *.xlsx *.ods)",
                                      "Buku kerja Excel (*.xlsx)",
                                      "Lembar kerja LibreOffice (*.ods)", "Semua berkas (*)"},
                          .fileMustExist = true,
                          .kind = "daftar"};
    const auto path = m_dialogs.chooseFile(this, setup);
    if (!path)
        return;
    codelist::ReadResult read;
    // The file's name decides how it is read, not the filter picked in the dialog, since the last
    // filter lets any file through.
    if (workbook::isWorkbookName(*path)) {
        const workbook::Workbook book = workbook::open(*path);
        int sheet = 0;
        // The question comes only when there is a choice; otherwise the first sheet is read.
        if (book.sheets.size() > 1) {
            const auto chosen = m_dialogs.askChoice(this, "Impor Daftar",
                                                    "Buku kerja ini memiliki beberapa lembar. "
                                                    "Lembar mana yang berisi daftar?",
                                                    book.sheets);
            if (!chosen)
                return;
            sheet = *chosen;
        }
        read = workbook::readSheet(book, sheet);
    } else {
        read = codelist::readListFile(*path);
    }
    // Both ways of reading report through read.error, so one test covers workbooks and text files.
    if (!read.error.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak",
                          "Daftar tidak diimpor.\n" + read.error);
        return;
    }
    // A refused list has been reported by addRows(), and the columns are told only for rows that
    // were taken.
    if (addRows(read))
        tellColumnsTaken(read);
}

// The text stays in the summary until another import or paste replaces it or the list is emptied.
// With the code in "SKU" and the quantity in "Stok" it reads: Kode dari kolom "SKU", jumlah dari
// kolom "Stok".
void BatchDialog::tellColumnsTaken(const codelist::ReadResult &read) {
    // Which columns were read as the code and the quantity, named as the list names them.
    if (read.codeColumn.isEmpty())
        m_columnsTaken.clear();
    else if (read.quantityColumn.isEmpty())
        m_columnsTaken = QString("Kode dari kolom \"%1\", tanpa kolom jumlah (1 label per baris)")
                             .arg(read.codeColumn);
    else
        m_columnsTaken = QString("Kode dari kolom \"%1\", jumlah dari kolom \"%2\"")
                             .arg(read.codeColumn, read.quantityColumn);
    updateSummary();
}

// A series becomes the same kind of result as an imported file, so it enters the list through the
// same addRows() and is refused with the same messages.
void BatchDialog::addSeries() {
    SeriesDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const codelist::ReadResult made = codelist::makeSeries(dialog.series());
    if (!made.error.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak", made.error);
        return;
    }
    addRows(made);
}

void BatchDialog::saveList() {
    FileDialogSetup setup{.mode = FileDialogSetup::Save,
                          .objectName = "SaveListDialog",
                          .title = "Simpan Daftar",
                          .filters = {"Daftar CSV (*.csv)"},
                          .defaultSuffix = "csv",
                          .confirmOverwrite = true,
                          .kind = "daftar"};
    const auto path = m_dialogs.chooseFile(this, setup);
    if (!path)
        return;
    if (QString why; !platform::saveWhole(*path, m_list.csv(), &why)) {
        m_dialogs.message(this, MessageIcon::Error, "Cetak Banyak",
                          QString("Daftar tidak dapat disimpan: %1\n%2")
                              .arg(QDir::toNativeSeparators(*path), why));
        return;
    }
    // Left for updateSummary() to show once, so a successful save needs no message box.
    m_saidSaved = QString("Daftar disimpan ke %1").arg(QDir::toNativeSeparators(*path));
    updateSummary();
}

// Keeps the counts as they are now beside the notice, so updateSummary() can tell when the list
// has moved on.
void BatchDialog::showNotice(const QString &notice) {
    m_notice = notice;
    m_noticeCounts = countsText();
    updateSummary();
}

// Also serves as the key compared in updateSummary(): the same text there means the same counts.
QString BatchDialog::countsText() const {
    return QString("%1 baris, %2 label")
        .arg(countText(m_list.rows().size()), countText(m_list.labelCount()));
}

// Builds the whole line anew from the state of the list and the label, and clears texts that no
// longer apply on the way. It is not a plain redraw: a saved message is used up by being shown.
void BatchDialog::updateSummary() {
    QStringList parts{countsText()};
    // The restored list's word stands for the counts until they change.
    if (!m_notice.isEmpty() && m_noticeCounts == parts.constFirst())
        parts.first() = m_notice.chopped(m_notice.endsWith('.') ? 1 : 0);
    else
        m_notice.clear();
    // parts has one entry at this point, so the warnings join the counts or the notice standing in
    // for them: "12 baris, 30 label, 2 peringatan (kuning)".
    if (const int warnings = m_list.warningCount(); warnings > 0)
        parts.last() += QString(", %1 peringatan (kuning)").arg(warnings);
    if (m_list.isEmpty())
        m_columnsTaken.clear(); // emptied: the columns of the last import no longer apply
    if (!m_columnsTaken.isEmpty())
        parts << m_columnsTaken;
    if (const QString hint = m_list.listHint(); !hint.isEmpty())
        parts << hint;
    if (const QString trap = labelHint(); !trap.isEmpty())
        parts << trap;
    if (!m_saidSaved.isEmpty())
        parts << std::exchange(m_saidSaved, {}); // said once, until the next change
    // The separator brings its own period, which is why a notice loses its final one above.
    m_summary->setText(parts.join(". "));
}

QString BatchDialog::labelHint() const {
    if (!m_page || m_page->labels)
        return {};
    // A page without a label grid sets the barcodes in rows, one below the other, without the
    // list's texts: fine for a few codes, a trap for a shop's list. A barcode of about an inch by
    // half an inch stands for the list's.
    const int perPage =
        labelGridFor(*m_page, QSize(m_page->unitsPerInch, m_page->unitsPerInch / 2), m_setup.fields)
            .perPage();
    QStringList printed = m_list.fieldNames();
    printed.removeAll(QStringLiteral("Tipe")); // a row's symbology, not a text of the label
    // Silent when nothing would be lost: no text columns, and labels that fit one page. With room
    // for 10 on a page, 8 labels of bare codes give no hint, while 11 labels or a "Nama" column
    // do.
    if (printed.isEmpty() && m_list.labelCount() <= perPage)
        return {};
    return QString("Label \"%1\" tidak punya susunan label: barcode dicetak berderet tanpa nama "
                   "dan harga. Pilih kertas label Anda di \"Label\" (Alt+L), atau buat dengan "
                   "\"Label Baru...\"")
        .arg(m_chosen.title);
}

// Called in pairs around the check in preview(). The cancel flag is cleared on both calls, so a
// request made in one check cannot stop the next.
void BatchDialog::setChecking(bool checking) {
    if (checking)
        m_focusBefore = focusWidget(); // before the table is disabled and gives its focus away
    m_checking = checking;
    m_cancelAsked = false;
    for (QWidget *control : std::as_const(m_controls))
        control->setEnabled(!checking);
    enableLabelButtons();
    showDataChoice();
    m_progress->setVisible(checking);
    m_cancel->setVisible(checking);
    // Focus goes to "Batal" while checking, and back to where it was afterwards.
    if (checking) {
        // Only after the button has been shown above, as the controls that had the focus are
        // disabled by now.
        m_cancel->setFocus();
    } else if (m_focusBefore) {
        // The controls are enabled again at this point; a disabled widget would not take the
        // focus.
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

// Goes from the cheapest test to the dearest: counts, the page, its columns, each row, then the
// encoding. Each step that finds a problem tells the user and returns, so the preview opens only
// for a list that passed them all.
void BatchDialog::preview() {
    // Events are processed during the check, so a second call could arrive while the first is
    // still running.
    if (m_checking)
        return;
    const QList<CodeRow> list = m_list.rows(); // as it stands when "Pratinjau" is pressed
    if (list.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Information, "Cetak Banyak",
                          "Daftar masih kosong. Ketik, tempel (Ctrl+V), impor, atau buat urutan "
                          "Kode Nomor terlebih dahulu.");
        return;
    }
    if (const QString problem = codelist::limitProblem(list.size(), m_list.labelCount());
        !problem.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak", problem);
        return;
    }
    // Rows with quantity 0 are allowed, but a list made only of them would have no page to show.
    if (m_list.labelCount() == 0) {
        m_dialogs.message(this, MessageIcon::Information, "Cetak Banyak",
                          "Semua baris berjumlah 0, jadi tidak ada label untuk dicetak. Isi "
                          "Jumlah baris yang ingin dicetak.");
        return;
    }
    // Read anew: the file may have changed since it was chosen.
    m_page = m_labels.page(m_chosen, &m_pageError, listColumns());
    if (!m_page) {
        m_dialogs.message(this, MessageIcon::Error, "Ombarik", m_pageError);
        return;
    }
    const ReportPage page = *m_page;
    // Every name the labels show must be a column of the list.
    if (page.labels) {
        // The call has already added the missing columns, so this stop happens once for them: the
        // next press finds them in the list and goes on.
        QStringList missing = addTemplateFields(*page.labels);
        if (!missing.isEmpty()) {
            // Shown in braces: Nama and Harga appear as "{Nama}, {Harga}".
            for (QString &name : missing)
                name = "{" + name + "}";
            m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak",
                              QString("Templat label memakai kolom yang tidak ada di daftar: %1. "
                                      "Kolom itu sudah ditambahkan ke daftar; isi lalu tekan "
                                      "Pratinjau lagi.")
                                  .arg(missing.join(", ")));
            return;
        }
    }

    // Each row checked first, then the codes encoded as their pages come (batch/batchjob).
    BatchRows rows{
        list, {}, [this](int row, const QString &name) { return m_list.value(row, name); }};
    rows.symbologies.reserve(list.size());
    // Entry r belongs to row r of the list, so rows with quantity 0 get one too; leaving them out
    // would shift all that follow.
    for (int r = 0; r < list.size(); ++r)
        rows.symbologies.append(m_list.symbology(r, m_setup.options.symbologyNumber));
    // Shared, because the callbacks given to the preview below hold the job as well. The start
    // position is turned from counting at 1 to counting at 0: "Mulai dari label" 4 passes 3.
    auto job = std::make_shared<BatchJob>(BatchJobSetup{m_setup.folder, m_setup.options, page,
                                                        m_setup.fields, m_list.gs1(),
                                                        m_start->value() - 1},
                                          std::move(rows));
    // These reasons are known before anything is encoded. The call is needed even without any,
    // since it also clears the marks left by an earlier attempt.
    if (markRefused(job->rowReasons(), list))
        return;
    setChecking(true);
    m_progress->setRange(0, job->codeCount());
    m_progress->setValue(0);
    // The bar moves a few times a second, not once a code; "Batal" is heard after every code.
    QElapsedTimer shown;
    shown.start();
    const bool started = job->start([this, &shown](int done, int total) {
        // The first and the last code pass whatever the time, so the bar leaves 0 at once and
        // reaches its end even when the whole check takes less than 40 ms.
        if (shown.elapsed() >= 40 || done == total || done == 1) {
            m_progress->setValue(done);
            shown.restart();
        }
        // Lets a click on "Batal" or Esc come through; both only set m_cancelAsked, and the false
        // returned below then stops the job.
        QCoreApplication::processEvents();
        return !m_cancelAsked;
    });
    // Comes before any of the returns and messages below, so the dialog is usable again however
    // the check ended.
    setChecking(false);
    // The order matters: a stopped job shows its own error and a cancelled one ends without a
    // word, so both are sorted out before the general message for a job that did not start.
    if (!job->stopped().isEmpty()) {
        m_dialogs.message(this, MessageIcon::Error, "Ombarik", job->stopped());
        return;
    }
    if (job->cancelled())
        return;
    if (!started) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak", job->problem());
        return;
    }
    // Now the rows the encoder refused during the check, marked in the same way as those found
    // before it.
    if (markRefused(job->refusedRows(), list))
        return;

    // The first page at once, the others while it is shown; the codes the encoder refuses on
    // them are marked when the preview closes.
    const QList<ReportPage> firstPage = job->next(1);
    Report::showPreview(
        firstPage, job->pageCount(), [job] { return job->next(kPagesATurn); }, this, m_dialogs,
        /*pdfFirst=*/true, [job] { return job->whyNotPrintable(); },
        // A label grid's barcodes fitted again for a printer whose dots are not the labels'.
        page.labels ? PreviewDialog::RemakeForPrinter([job](int dpi, const PageDone &progress) {
            return job->remadeFor(dpi, progress);
        })
                    : PreviewDialog::RemakeForPrinter());
    // No message and no clearing this time: the marks of earlier attempts went with the
    // markRefused() calls above, so only new reasons are written.
    const QHash<int, QString> refused = job->refusedRows();
    for (auto it = refused.cbegin(); it != refused.cend(); ++it)
        m_list.setReason(it.key(), it.value());
}

// Position in the list of reasons is the row number, and an empty text means the row is fine.
// Turned into a table by row for the overload that does the work.
bool BatchDialog::markRefused(const QStringList &reasons, const QList<CodeRow> &list) {
    QHash<int, QString> byRow;
    for (int r = 0; r < reasons.size(); ++r) {
        if (!reasons.at(r).isEmpty())
            byRow.insert(r, reasons.at(r));
    }
    return markRefused(byRow, list);
}

// Returns true when at least one row is refused, which tells preview() to stop. It goes through
// every row, not just the refused ones, because writing an empty reason is what removes an old
// mark.
bool BatchDialog::markRefused(const QHash<int, QString> &reasons, const QList<CodeRow> &list) {
    int refused = 0;
    QString first;
    for (int r = 0; r < list.size(); ++r) {
        // A row with quantity 0 prints nothing, so its reason is dropped and it does not hold up
        // the others. A row missing from the table gives an empty text.
        const QString reason = list.at(r).quantity > 0 ? reasons.value(r) : QString();
        m_list.setReason(r, reason);
        // The counter goes up only for refused rows, and only the first moves the cursor. With
        // rows 1 and 4 refused, counted from 0, the cursor goes to row 1, the message quotes
        // "Baris 2" and the count is 2.
        if (!reason.isEmpty() && refused++ == 0) {
            m_table->setCurrentIndex(m_list.index(r, LabelList::CodeColumn));
            first = QString("Baris %1 (\"%2\"): %3").arg(r + 1).arg(list.at(r).code, reason);
        }
    }
    if (refused == 0)
        return false;
    m_dialogs.message(this, MessageIcon::Warning, "Cetak Banyak",
                      QString("%1 baris tidak dapat dibuat barcodenya dan ditandai merah. "
                              "Perbaiki atau hapus baris itu, lalu tekan Pratinjau lagi.\n%2")
                          .arg(countText(refused), first));
    return true;
}

// The fields get their starting values before they are connected, so the example is made once at
// the end and then again on each change.
SeriesDialog::SeriesDialog(QWidget *parent) : QDialog(parent) {
    setObjectName("SeriesDialog");
    setWindowTitle("Urutan");
    auto *form = new QFormLayout(this);
    const auto numberEdit = [this](const char *name, const QString &text) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        // At most 18 digits, which fit a 64-bit number, so toLongLong() in series() cannot
        // overflow. An empty field is still possible and is read there as 0.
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
    // The example changes as the fields are typed; the dialog keeps its size, and an example
    // wider than the dialog shows whole as the label's tooltip.
    m_example->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(420);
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
    // Makes two series of one code each, not the whole one, so typing stays quick with a large
    // count. The last code starts at first + (count - 1) × step: from 1, 10 codes in steps of 5
    // end at 46.
    const auto showExample = [this] {
        codelist::Series s = series();
        const int count = s.count;
        s.count = 1;
        // value(0) gives an empty row when the series could not be made, so the example is then
        // blank; the reason is shown by addSeries() after the dialog is accepted.
        const QString first = codelist::makeSeries(s).rows.value(0).code;
        s.first += qint64(count - 1) * s.step;
        const QString last = codelist::makeSeries(s).rows.value(0).code;
        m_example->setText(count > 1 ? first + " ... " + last : first);
        m_example->setToolTip(m_example->text());
    };
    for (QLineEdit *edit : {m_prefix, m_first, m_step, m_suffix})
        connect(edit, &QLineEdit::textChanged, this, showExample);
    for (QSpinBox *spin : {m_count, m_digits})
        connect(spin, &QSpinBox::valueChanged, this, showExample);
    showExample();
}

// The values are matched to the fields of Series by position, so a change in the order of its
// fields has to be followed here.
codelist::Series SeriesDialog::series() const {
    return {m_prefix->text(),  m_first->text().toLongLong(),
            m_count->value(),  m_step->text().toLongLong(),
            m_digits->value(), m_suffix->text()};
}
