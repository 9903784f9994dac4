#pragma once

#include "labelobject.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// The selected object's properties: its place and size in millimetres typed the Indonesian way
// ("12,5"), and what its kind has (a text's words, font size, bold, ...; a barcode's data and
// symbology; a box's outline; a line's thickness). It only shows the document: each change made
// here is handed to `changed` as the object as it would be, for the document to make.
namespace designer {

class Document;

class PropertyPanel : public QWidget {
    Q_OBJECT
  public:
    PropertyPanel(Document *document, QWidget *parent = nullptr);
    // The list's columns, for `{Column}` in a text and a barcode's data.
    void setColumns(const QStringList &columns);
    // The object shown: its number in the document, 0 for none (or several).
    void showObject(int id);
    int shownId() const { return m_id; }
    // Asks for a new picture for an image object (the designer's "Ganti gambar...").
    std::function<void(int id)> replaceImage;

  protected:
    // Enter in one of the panel's edits takes what was typed, and is not the dialog's "Simpan".
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void refresh();
    void commit(const label::Object &object, const QString &what);
    label::Object current() const;

    Document *m_document;
    int m_id = 0;
    bool m_filling = false;
    QLabel *m_kind;
    QWidget *m_common;
    QLineEdit *m_x;
    QLineEdit *m_y;
    QLineEdit *m_width;
    QLineEdit *m_height;
    QStackedWidget *m_pages;
    QWidget *m_none;
    // Text
    QWidget *m_textPage;
    QLineEdit *m_text;
    QComboBox *m_textField;
    QSpinBox *m_points;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    QCheckBox *m_strike;
    QComboBox *m_align;
    QComboBox *m_rotation;
    QComboBox *m_overflow;
    // Barcode
    QWidget *m_barcodePage;
    QComboBox *m_dataSource;
    QComboBox *m_dataColumn;
    QLineEdit *m_fixed;
    QComboBox *m_symbology;
    // Image
    QWidget *m_imagePage;
    QPushButton *m_replace;
    // Box and line
    QWidget *m_boxPage;
    QLineEdit *m_outline;
    QCheckBox *m_filled;
    QWidget *m_linePage;
    QLineEdit *m_thickness;
};

} // namespace designer
