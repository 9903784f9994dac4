#pragma once

#include "labelstock.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// Label products from gLabels' product database (Debian's glabels-data:
// /usr/share/libglabels-3.0/templates/*.xml): the brand's sheets and rolls with their sizes,
// rectangular labels in one regular grid only.
namespace glabels {

struct Product {
    QString brand;
    QString part;
    QString description;
    QString paper;   // gLabels' paper id: "A4", "US-Letter", ... or "Other"
    double paperWidth = 0; // mm
    double paperHeight = 0;
    int columns = 1;
    int rows = 1;
    double labelWidth = 0; // mm
    double labelHeight = 0;
    double left = 0; // the first label's corner from the paper's
    double top = 0;
    double gapX = 0; // between labels
    double gapY = 0;

    // "Avery L7160"
    QString id() const { return brand + u' ' + part; }
    // "Avery L7160, 63,5 x 38,1 mm, 3 x 7 (A4): Mailing labels"
    QString title() const;
    bool operator==(const Product &) const = default;
};

// A gLabels length in millimetres: a number ("11", "11.", "11.0", ".5") with its unit (pt, in,
// mm, cm, pc: a pica of 12 points), points without one. Nothing for anything else.
std::optional<double> parseLength(QStringView text);

// Paper sizes by id, in mm, from gLabels' paper-sizes.xml.
using PaperSizes = QHash<QString, QSizeF>;
PaperSizes readPaperSizes(QIODevice &device);

// The products of one templates file: an equivalent (`equiv`, an equivalent of one too) or alias
// (`<Alias>`) of a product of the same file as a product of its own with that product's layout.
// A template with a length missing or bad, labels over one another, labels or paper of no size,
// a length of more than 100 inches or more than 100000 labels a sheet, is passed over alone, its
// reason (line, column, what) added to `passedOver`. False with the reason for a file that
// is not well formed or declares a DTD (nothing of it is expanded).
bool readProducts(QIODevice &device, const PaperSizes &papers, QList<Product> &products,
                  QString *error, QStringList *passedOver = nullptr);

// Every product of the templates files in `folders` (the first folder that has them), sorted by
// brand and part; an equivalent of a product in another file of the brand is resolved too.
// Files that cannot be read are passed over.
QList<Product> readDatabase(const QStringList &folders);

// True when every word of `query` is in the product's brand, part, description or size ("L7160",
// "avery 63,5", "63.5 x 38.1"), ignoring case.
bool matches(const Product &product, const QString &query);

// The product as label stock for the office printer, named by its title; a single label a page
// of a paper of its own ("Other") as a roll.
labelstock::LabelStock toStock(const Product &product);

} // namespace glabels
