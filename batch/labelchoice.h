#pragma once

#include "glabelsproducts.h"
#include "labelstock.h"
#include "programfolder.h"
#include "reportmodel.h"
#include "startinglayouts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One label stock "Cetak Banyak" can print on.
struct LabelChoice {
    enum Kind { Default, Shipped, User, Product };
    Kind kind = Default;
    // Kept across starts: "bawaan", "ombarik:<file>", "saya:<file>", "glabels:<brand part>".
    QString key;
    QString title; // as the "Label" list shows it
    QString path;  // its template file; none for a gLabels product
    std::optional<glabels::Product> product;
};

// The labels to choose from: the program's single-print template ("Bawaan (preprnbcd.lrf)"),
// the templates that come with Ombarik (`templates/` in the program folder), the user's own
// (`label/` in the user's data folder, never the program folder), and gLabels' products where
// its database is installed. The choice is kept in the data folder.
class LabelChoices {
  public:
    LabelChoices(ProgramFolder folder, QString dataFolder, QStringList glabelsFolders);

    // The default, the shipped templates and the user's, each group by title.
    QList<LabelChoice> templates() const;
    // gLabels' products, read when first asked for.
    const QList<glabels::Product> &products();
    // True where a gLabels database is installed.
    bool hasProducts() const;
    static LabelChoice productChoice(const glabels::Product &product);
    // The choice a key names, where it is still there.
    std::optional<LabelChoice> find(const QString &key);

    // The chosen label's key from the last run ("bawaan" the first time).
    QString remembered() const;
    void remember(const QString &key) const;

    // The label's template page. Nothing, with the reason, for a file that is gone or broken.
    // A gLabels product holds the starting layout the list's `columns` fill (layoutFor), laid
    // out on its label: a shelf tag of the list's name and price over the barcode, or the
    // barcode alone.
    std::optional<ReportPage> page(const LabelChoice &choice, QString *error,
                                   const label::ListColumns &columns = {}) const;
    // The label's stock as the form shows it: a template's own numbers, a product's geometry
    // with the layout above.
    std::optional<labelstock::LabelStock> stock(const LabelChoice &choice, QString *error,
                                                const label::ListColumns &columns = {}) const;

    // The user's labels' folder; empty without a data folder.
    QString userFolder() const;
    // A user's label of that name other than the file `except`, if there is one.
    bool nameTaken(const QString &name, const QString &except = {}) const;
    // Writes the stock as the user's label (over `replacing`, one of the user's, when given) and
    // returns its choice; nothing, with the reason, when it cannot be written.
    std::optional<LabelChoice> save(const labelstock::LabelStock &stock, const QString &replacing,
                                    QString *error) const;

  private:
    QList<LabelChoice> folderChoices(const QString &folder, LabelChoice::Kind kind,
                                     const QString &prefix) const;

    ProgramFolder m_folder;
    QString m_dataFolder;
    QStringList m_glabelsFolders;
    std::optional<QList<glabels::Product>> m_products;
};
