#pragma once

#include "codelist.h"
#include "labelchoice.h"
#include "labellist.h"
#include "widgets.h"
#include "encoderargs.h"
#include "placement.h"
#include "reportmodel.h"
#include "programfolder.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class DialogSeam;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

// What a batch takes from the main window: the symbology and the "Barcode" options, and the
// "Print" fields for templates without a label grid.
struct BatchSetup {
    ProgramFolder folder;
    BarcodeOptions options;
    PrintFields fields;
    QString dataFolder{};        // the user's data folder: their labels and the label chosen
    QStringList glabelsFolders{}; // where gLabels' product database may be
};

// "Cetak Banyak": the list (a LabelList the main window keeps for the program's run) shown as a
// table with its fields, typed, pasted, imported or generated, saved as CSV, checked by encoding
// every distinct code once, and shown in the print preview as labels.
class BatchDialog : public QDialog {
    Q_OBJECT
  public:
    BatchDialog(BatchSetup setup, LabelList &list, DialogSeam &dialogs, QWidget *parent = nullptr);

    // The rows of the list, in order.
    QList<CodeRow> rows() const { return m_list.rows(); }
    // Adds rows after the ones there are, or refuses them all with a message when the list would
    // pass its limits. True when they were added.
    bool addRows(const codelist::ReadResult &read);
    bool addRows(const QList<CodeRow> &rows);
    // Asks, then empties the list.
    void clearRows();
    void deleteSelectedRows();
    // Pastes the clipboard's rows at the current row, over the rows there and past the end.
    void pasteRows();
    // Adds the rows of a list file chosen by the user, or of a number series.
    void importList();
    void addSeries();
    // Saves the list, fields included, as a CSV file chosen by the user.
    void saveList();
    // Checks every row and opens the print preview when none fails.
    void preview();
    // A word that takes the counts' place in the status line until they change.
    void showNotice(const QString &notice);
    // The label printed on: its key (LabelChoice::key).
    QString chosenLabel() const { return m_chosen.key; }
    // The symbology chosen, as a number of the catalogue ("13").
    QString symbology() const { return m_setup.options.symbologyNumber; }
    // "Label Baru...": a new label of the user's, made in the form.
    void newLabel();
    // "Ubah Label...": the chosen label in the form, saved as the user's.
    void editLabel();
    // "Kolom GS1...": the columns the GS1 data comes from, in their dialog.
    void chooseGs1Columns();

  signals:
    // The symbology chosen in the dialog, as an index of the catalogue.
    void symbologyChosen(int index);

  protected:
    void reject() override;

  private:
    // Fills the "Label" list, the label with `key` chosen.
    void fillLabels(const QString &key);
    void labelActivated(int index);
    void useLabel(const LabelChoice &choice);
    void openLabelForm(labelstock::LabelStock stock, const QString &replacing);
    void enableLabelButtons();
    // The list's name and price columns, which a gLabels product's label shows.
    label::ListColumns listColumns() const;
    // The template's label fields the list lacks, added as empty columns.
    QStringList addTemplateFields(const LabelGrid &grid);
    void updateSummary();
    QString countsText() const; // "40 baris, 86 label"
    // The status line's word when the chosen label has no grid for a list that needs one.
    QString labelHint() const;
    // Names in the status line the columns an imported list's code and quantity came from.
    void tellColumnsTaken(const codelist::ReadResult &read);
    void setChecking(bool checking);
    // Marks each row with its reason (none: cleared) and, where any has one, says so and
    // selects the first; true then.
    bool markRefused(const QStringList &reasons, const QList<CodeRow> &list);
    bool markRefused(const QHash<int, QString> &reasons, const QList<CodeRow> &list);
    // "Data barcode": the row's code (0), GS1 data (1) or a GS1 Digital Link URI (2) from its
    // columns.
    void dataChosen(int index);
    void showDataChoice();
    // What the current row's barcode holds with `setup`, for the GS1 dialog.
    QString gs1Example(const gs1columns::Setup &setup) const;

    BatchSetup m_setup;
    LabelList &m_list;
    DialogSeam &m_dialogs;
    SymbologyBox *m_symbology;
    LabelChoices m_labels;
    LabelChoice m_chosen;
    std::optional<ReportPage> m_page; // the chosen label's page; none when it cannot be read
    QString m_pageError;
    QComboBox *m_data;
    QPushButton *m_gs1Columns;
    QComboBox *m_label;
    QPushButton *m_newLabel;
    QPushButton *m_editLabel;
    QTableView *m_table;
    QLabel *m_summary;
    QSpinBox *m_start;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    QList<QWidget *> m_controls;
    QPointer<QWidget> m_focusBefore;
    bool m_checking = false;
    bool m_cancelAsked = false;
    QString m_columnsTaken; // what the last import took as code and quantity
    QString m_notice;       // the restored list's word, while the counts are those it names
    QString m_noticeCounts;
    QString m_saidSaved; // where "Simpan Daftar" wrote the list
};

// "Urutan": the fields of a number series.
class SeriesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SeriesDialog(QWidget *parent = nullptr);
    codelist::Series series() const;

  private:
    QLineEdit *m_prefix;
    QLineEdit *m_first;
    QSpinBox *m_count;
    QLineEdit *m_step;
    QSpinBox *m_digits;
    QLineEdit *m_suffix;
    QLabel *m_example;
};
