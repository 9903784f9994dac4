#pragma once

#include "designchecks.h"
#include "glabelsproducts.h"
#include "labelstock.h"
#include "startinglayouts.h"

#include <QDialog>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class DialogSeam;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace designer {
class LabelDesigner;
}

// A drawing of label stock: the sheet with its labels, and one label as it prints, its texts
// filled from a row of the list and a barcode standing in for the row's.
class LabelDrawing : public QWidget {
    Q_OBJECT
  public:
    explicit LabelDrawing(QWidget *parent = nullptr);
    // `values`: the row's value of each column, the code under "Kode Nomor".
    void show(const labelstock::LabelStock &stock, const QHash<QString, QString> &values);
    QSize sizeHint() const override { return {360, 420}; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    labelstock::LabelStock m_stock;
    QHash<QString, QString> m_values;
};

// "Label Baru" and "Ubah Label": label stock typed from its box, without XML: the paper, the
// labels' grid in millimetres and the printer, with a drawing of the sheet redrawn as the numbers
// change, and the label itself laid out in the designer, filled from the list's rows; what cannot
// work is named before it can be saved.
class LabelForm : public QDialog {
    Q_OBJECT
  public:
    struct Setup {
        labelstock::LabelStock stock;
        QStringList columns;             // the list's columns, for "{Column}" in the texts
        QHash<QString, QString> values;  // the list's current row
        QString symbology;               // the row's symbology and code, for its barcode's box
        QString code;
        // The list's rows, each asked for as the designer shows it, and the one shown first; none:
        // the one row above.
        int rowCount = 0;
        std::function<designer::Row(int row)> rowAt;
        int currentRow = 0;
        DialogSeam *dialogs = nullptr; // asks for an image's file
        std::function<bool(const QString &name)> nameTaken;
        // Picks a gLabels product to fill the grid from; none where gLabels is not installed.
        std::function<std::optional<glabels::Product>(QWidget *parent)> pickProduct;
        // Asks whether the changes typed may be thrown away ("Batal", Esc); none: they are.
        std::function<bool(QWidget *parent)> confirmDiscard;
    };
    explicit LabelForm(Setup setup, QWidget *parent = nullptr);

    // The stock as the form stands.
    labelstock::LabelStock stock() const;
    // What keeps it from being saved, one sentence each.
    QStringList problems() const;
    // What would print short of GS1's sizes or not as drawn, with the number to change; it can be
    // saved.
    QStringList warnings() const;
    void setStock(const labelstock::LabelStock &stock);
    designer::LabelDesigner *designer() const { return m_designer; }

  protected:
    // Closed with changes typed: only when the user agrees to lose them.
    void reject() override;

  private:
    void changed();
    // The stock typed, without its objects.
    labelstock::LabelStock typedStock() const;

    Setup m_setup;
    labelstock::LabelStock m_opened; // the stock as the form showed it when it opened
    QFormLayout *m_form;
    QWidget *m_paperSize; // the paper's size, of no use for a roll
    QLineEdit *m_name;
    QComboBox *m_paper;
    QLineEdit *m_paperWidth;
    QLineEdit *m_paperHeight;
    QComboBox *m_printer;
    QSpinBox *m_columns;
    QSpinBox *m_rows;
    QLineEdit *m_labelWidth;
    QLineEdit *m_labelHeight;
    QLineEdit *m_left;
    QLineEdit *m_top;
    QLineEdit *m_gapX;
    QLineEdit *m_gapY;
    designer::LabelDesigner *m_designer;
    // The objects laid out for texts above and below a barcode (a new label, one of the earlier
    // form), and the texts: while the objects stay as laid out, they follow the label's size.
    // The layout a shop starts from ("Label harga rak", ...), chosen in "Susunan awal": its
    // objects follow the label's size while they stay as laid out.
    QComboBox *m_layout = nullptr;
    std::optional<label::StartingLayout> m_layoutChosen;
    // The objects laid out for `stock`: the layout chosen, or the texts above and below.
    QList<label::Object> laidOutFor(const labelstock::LabelStock &stock) const;
    QList<label::Object> m_laidOut;
    QList<labelstock::LabelText> m_laidOutTexts;
    LabelDrawing *m_drawing;
    QLabel *m_problems;
    QPushButton *m_save;
    bool m_filling = false;
};
