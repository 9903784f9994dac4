#include "productdialog.h"

#include "counts.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

// Keeps the products every word of the search is found in.
class ProductFilter : public QSortFilterProxyModel {
  public:
    ProductFilter(const QList<glabels::Product> &products, QObject *parent)
        : QSortFilterProxyModel(parent), m_products(products) {}
    void setQuery(const QString &query) {
        m_query = query;
        invalidateFilter();
    }

  protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override {
        return m_query.trimmed().isEmpty() || glabels::matches(m_products.at(row), m_query);
    }

  private:
    const QList<glabels::Product> &m_products;
    QString m_query;
};

} // namespace

ProductDialog::ProductDialog(const QList<glabels::Product> &products, QWidget *parent)
    : QDialog(parent), m_products(products) {
    setObjectName("ProductDialog");
    setWindowTitle("Produk gLabels");
    resize(640, 460);
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel("&Cari merek, nomor produk atau ukuran (mis. \"L7160\", "
                               "\"avery 63,5\"):",
                               this);
    m_search = new QLineEdit(this);
    m_search->setObjectName("ledCari");
    m_search->setClearButtonEnabled(true);
    caption->setBuddy(m_search);
    QStringList titles;
    titles.reserve(products.size());
    for (const glabels::Product &product : products)
        titles << product.title();
    auto *model = new QStringListModel(titles, this);
    auto *proxy = new ProductFilter(products, this);
    proxy->setSourceModel(model);
    m_proxy = proxy;
    m_list = new QListView(this);
    m_list->setObjectName("lstProduk");
    m_list->setModel(m_proxy);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_count = new QLabel(this);
    m_count->setObjectName("lblJumlahProduk");
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Ok)->setText("&Pilih");
    box->button(QDialogButtonBox::Cancel)->setText("&Batal");
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListView::doubleClicked, this, &QDialog::accept);
    layout->addWidget(caption);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_count);
    layout->addWidget(box);
    connect(m_search, &QLineEdit::textChanged, this, [proxy, this](const QString &text) {
        proxy->setQuery(text);
        filter();
    });
    filter();
}

void ProductDialog::filter() {
    // The first product found is the one Enter takes.
    if (m_proxy->rowCount() > 0)
        m_list->setCurrentIndex(m_proxy->index(0, 0));
    m_count->setText(QString("%1 dari %2 produk")
                         .arg(countText(m_proxy->rowCount()), countText(m_products.size())));
}

std::optional<glabels::Product> ProductDialog::chosen() const {
    const QModelIndex index = m_list->currentIndex();
    if (!index.isValid())
        return std::nullopt;
    return m_products.at(m_proxy->mapToSource(index).row());
}
