#pragma once

#include "codelist.h"
#include "encoderargs.h"
#include "placement.h"
#include "programfolder.h"

#include <QDialog>
#include <QPointer>

class DialogSeam;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

// What a batch takes from the main window: the symbology and the "Barcode" options, and the
// "Print" fields for templates without a label grid.
struct BatchSetup {
    ProgramFolder folder;
    BarcodeOptions options;
    PrintFields fields;
};

// "Cetak Banyak": a list of codes with a quantity each, typed, pasted, imported or generated,
// checked by encoding every distinct code once, and shown in the print preview as labels.
class BatchDialog : public QDialog {
    Q_OBJECT
  public:
    BatchDialog(BatchSetup setup, DialogSeam &dialogs, QWidget *parent = nullptr);

    // The rows with data, in order.
    QList<CodeRow> rows() const;
    // Adds rows after the ones there are, or refuses them all with a message when the list would
    // pass its limits. True when they were added.
    bool addRows(const QList<CodeRow> &rows);
    // Pastes the clipboard's rows where the current row is.
    void clearRows();
    void deleteSelectedRows();
    void pasteRows();
    // Adds the rows of a list file chosen by the user, or of a number series.
    void importList();
    void addSeries();
    // Checks every row and opens the print preview when none fails.
    void preview();

  protected:
    void reject() override;

  private:
    void insertRows(int at, const QList<CodeRow> &rows);
    bool insertWithinLimits(int at, const QList<CodeRow> &rows);
    void ensureEmptyLastRow();
    void updateSummary();
    void setChecking(bool checking);
    void markRow(int row, const QString &reason);

    BatchSetup m_setup;
    DialogSeam &m_dialogs;
    QTableWidget *m_table;
    QLabel *m_summary;
    QSpinBox *m_start;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    QList<QPushButton *> m_buttons;
    QPointer<QWidget> m_focusBefore;
    bool m_checking = false;
    bool m_cancelAsked = false;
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
