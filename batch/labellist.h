#pragma once

#include "codelist.h"
#include "fieldformat.h"
#include "gs1columns.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>

// The list of "Cetak Banyak" as its table shows it: "Kode Nomor", "Jumlah", the list's fields by
// name, and "Keterangan" (read-only: the reason a row was refused, on red; else a warning that
// does not refuse, on yellow; else that a row of quantity 0 makes no label), with one empty row
// at the end to type a new row into. It lives as long as the program runs: closing the dialog
// keeps it.
class LabelList : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum { CodeColumn = 0, QuantityColumn = 1, FirstFieldColumn = 2 };

    explicit LabelList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int reasonColumn() const { return FirstFieldColumn + int(m_fieldNames.size()); }
    const QStringList &fieldNames() const { return m_fieldNames; }
    // Every row, the empty one to type into left out.
    const QList<CodeRow> &rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    qint64 labelCount() const { return codelist::labelCount(m_rows); }

    // Adds the rows read from a list after the ones there are, its fields matched to the list's
    // by name and the others added as columns. Returns why nothing was added when the list would
    // pass its limits, otherwise an empty text.
    QString add(const codelist::ReadResult &read);
    // Puts the rows read at row `at` and after, over the rows there and past the end, as a
    // spreadsheet pastes: the columns the rows have replace those of the rows they land on, the
    // others stay. Refused whole as `add`.
    QString paste(int at, const codelist::ReadResult &read);
    void removeRowsAt(QList<int> rows);
    void clear();
    // Columns for fields the list does not have yet, empty on every row.
    void addFields(const QStringList &names);

    QString reason(int row) const { return m_reasons.value(row); }
    // Every row's reason, by row; as long as the rows or shorter.
    const QStringList &reasons() const { return m_reasons; }
    void setReason(int row, const QString &reason);

    // The symbology of the rows without a "Tipe" of their own, which their warnings depend on:
    // the one the list is printed in, kept with it.
    void setChosenSymbology(const QString &symbology);
    QString chosenSymbology() const { return m_chosen; }
    // The label the list is printed on (LabelChoice's key and title), kept with it.
    void setChosenLabel(const QString &key, const QString &title);
    QString chosenLabel() const { return m_label; }
    QString chosenLabelTitle() const { return m_labelTitle; }
    // The fields the chosen label writes in a format (`{Harga:rupiah}`): a value such a field
    // cannot read is a warning on its row.
    void setFieldFormats(const QList<fieldformat::Field> &fields);
    // Why row `row`'s barcode may not be the one meant (see codehints), or a value its label
    // cannot write in its format ("Harga \"abc\" bukan angka: dicetak apa adanya"), or empty.
    QString warning(int row) const;
    int warningCount() const;
    // A word on the whole list's codes and the chosen symbology (see codehints), or empty.
    QString listHint() const;

    // True when `name` is a column of the list, compared as column names are.
    bool hasColumn(const QString &name) const;
    // The value a label's `{Name}` shows for row `row`: the field of that name, compared as
    // column names are; otherwise the code for "Kode Nomor" (and the other names of a code
    // column), or the quantity for "Jumlah" (and its other names). None when the list has no
    // such column.
    std::optional<QString> value(int row, const QString &name) const;
    // The symbology of row `row`: its "Tipe" field where it has one (as typed when it is no
    // symbology number), otherwise `chosen`.
    QString symbology(int row, const QString &chosen) const;

    // Whether the barcodes' data is built from the list's columns as GS1 data, and from which.
    const gs1columns::Setup &gs1() const { return m_gs1; }
    void setGs1(const gs1columns::Setup &setup);

    // The list as "Simpan Daftar..." writes it.
    QByteArray csv() const { return codelist::writeList(m_fieldNames, m_rows); }

  signals:
    // The rows or their quantities changed.
    void listChanged();
    // An edit was not taken, and why: a row's "Kode Nomor" cleared, or a "Tipe" that is no
    // symbology number (a list saved with it would not read back).
    void editRefused(const QString &reason);

  private:
    QList<CodeRow> merged(const codelist::ReadResult &read, QStringList *names, int at,
                          bool pasted) const;
    QString take(const QList<CodeRow> &rows, const QStringList &names,
                 const QStringList &reasons);
    int symbologyField() const;

    QStringList m_fieldNames;
    QList<CodeRow> m_rows;
    QStringList m_reasons; // by row; as long as the rows or shorter
    QString m_chosen;      // the symbology chosen for the list
    QString m_label;       // the label chosen for it, and its title
    QString m_labelTitle;
    gs1columns::Setup m_gs1;
    QList<fieldformat::Field> m_formats;
};
