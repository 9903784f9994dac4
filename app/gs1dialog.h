#pragma once

#include "gs1columns.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Kolom GS1": which of the list's columns each GS1 field comes from (GTIN, batch, dates,
// serial, net weight, price), the domain of a Digital Link URI, and the text under the symbol.
// A row of the list shows what its barcode would hold.
class Gs1Dialog : public QDialog {
    Q_OBJECT
  public:
    // `columns` are the list's columns besides the code; `example(setup)` is what the current
    // row's barcode holds with `setup`, or why it cannot be made.
    Gs1Dialog(const gs1columns::Setup &setup, const QStringList &columns,
              std::function<QString(const gs1columns::Setup &)> example, QWidget *parent = nullptr);
    gs1columns::Setup setup() const;

  private:
    void showExample();

    gs1columns::Setup m_setup;
    std::array<QComboBox *, gs1::kFieldCount> m_columns{};
    QLineEdit *m_domain;
    QCheckBox *m_plainText;
    QLabel *m_example;
    std::function<QString(const gs1columns::Setup &)> m_exampleOf;
};
