#pragma once

#include "glabelsproducts.h"

#include <QDialog>

class QLineEdit;
class QListView;
class QLabel;
class QSortFilterProxyModel;

// "Produk gLabels": gLabels' label products, found by brand, part number and size as typed
// ("L7160", "avery 63,5").
class ProductDialog : public QDialog {
    Q_OBJECT
  public:
    ProductDialog(const QList<glabels::Product> &products, QWidget *parent = nullptr);
    // The product chosen, once the dialog is accepted.
    std::optional<glabels::Product> chosen() const;

  private:
    void filter();

    const QList<glabels::Product> &m_products;
    QLineEdit *m_search;
    QListView *m_list;
    QLabel *m_count;
    QSortFilterProxyModel *m_proxy;
};
