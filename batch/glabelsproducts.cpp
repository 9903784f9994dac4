#include "glabelsproducts.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace glabels {

namespace {

// An equivalent named by part number: the product it names may be in another file of the brand.
struct Equivalent {
    QString brand;
    QString part;
    QString equiv;
};

// Papers the database names, for a folder without its paper-sizes.xml.
const PaperSizes &builtInPapers() {
    static const PaperSizes papers{{QStringLiteral("A4"), {210, 297}},
                                   {QStringLiteral("A5"), {148, 210}},
                                   {QStringLiteral("US-Letter"), {215.9, 279.4}},
                                   {QStringLiteral("US-Legal"), {215.9, 355.6}}};
    return papers;
}

QString tenths(double mm) {
    return QString::number(std::round(mm * 10) / 10, 'f', 1)
        .remove(QRegularExpression(QStringLiteral("\\.0$")))
        .replace(u'.', u',');
}

class FileReader {
  public:
    FileReader(QIODevice &device, const PaperSizes &papers) : m_xml(&device), m_papers(papers) {}

    bool read(QList<Product> &products, QList<Equivalent> &equivalents, QString *error) {
        if (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("Glabels-templates"))
                fail(QStringLiteral("elemen akar harus <Glabels-templates>"));
            while (!m_failed && m_xml.readNextStartElement()) {
                if (m_xml.name() == QLatin1String("Template"))
                    readTemplate(products, equivalents);
                else
                    m_xml.skipCurrentElement();
            }
        }
        if (!m_failed && m_xml.hasError())
            fail(m_xml.errorString());
        if (m_failed && error)
            *error = m_error;
        return !m_failed;
    }

  private:
    void fail(const QString &what) {
        if (m_failed)
            return;
        m_failed = true;
        m_error = QStringLiteral("baris %1, kolom %2: %3")
                      .arg(m_xml.lineNumber())
                      .arg(m_xml.columnNumber())
                      .arg(what);
        m_xml.raiseError(what);
    }

    double length(const char *attribute) {
        const QStringView text = m_xml.attributes().value(QLatin1String(attribute));
        const auto mm = parseLength(text);
        if (!mm) {
            fail(QStringLiteral("panjang tidak sah pada %1: \"%2\"").arg(attribute, text));
            return 0;
        }
        return *mm;
    }

    int count(const char *attribute) {
        bool ok = false;
        const int n = m_xml.attributes().value(QLatin1String(attribute)).toInt(&ok);
        if (!ok || n < 1) {
            fail(QStringLiteral("bilangan tidak sah pada %1").arg(attribute));
            return 1;
        }
        return n;
    }

    void readTemplate(QList<Product> &products, QList<Equivalent> &equivalents) {
        const QXmlStreamAttributes a = m_xml.attributes();
        Product product;
        product.brand = a.value(QLatin1String("brand")).toString();
        product.part = a.value(QLatin1String("part")).toString();
        product.description = a.value(QLatin1String("_description")).toString();
        if (product.description.isEmpty())
            product.description = a.value(QLatin1String("description")).toString();
        if (a.hasAttribute(QLatin1String("equiv"))) {
            equivalents.append(
                {product.brand, product.part, a.value(QLatin1String("equiv")).toString()});
            m_xml.skipCurrentElement();
            return;
        }
        product.paper = a.value(QLatin1String("size")).toString();
        bool paperKnown = true;
        if (product.paper == QLatin1String("Other")) {
            product.paperWidth = length("width");
            product.paperHeight = length("height");
        } else if (const QSizeF size = m_papers.value(product.paper,
                                                       builtInPapers().value(product.paper));
                   !size.isEmpty()) {
            product.paperWidth = size.width();
            product.paperHeight = size.height();
        } else {
            paperKnown = false;
        }
        int shapes = 0;
        int layouts = 0;
        bool rectangle = false;
        QList<std::pair<QString, QString>> aliases;
        while (!m_failed && m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == QLatin1String("Alias")) {
                aliases.append({m_xml.attributes().value(QLatin1String("brand")).toString(),
                                m_xml.attributes().value(QLatin1String("part")).toString()});
                m_xml.skipCurrentElement();
            } else if (name.startsWith(QLatin1String("Label-"))) {
                ++shapes;
                rectangle = name == QLatin1String("Label-rectangle");
                if (rectangle) {
                    product.labelWidth = length("width");
                    product.labelHeight = length("height");
                }
                while (!m_failed && m_xml.readNextStartElement()) {
                    if (m_xml.name() == QLatin1String("Layout") && rectangle) {
                        ++layouts;
                        product.columns = count("nx");
                        product.rows = count("ny");
                        product.left = length("x0");
                        product.top = length("y0");
                        product.gapX = length("dx") - product.labelWidth;
                        product.gapY = length("dy") - product.labelHeight;
                    }
                    m_xml.skipCurrentElement();
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // Rectangles in one regular grid, on a paper whose size is known.
        if (m_failed || shapes != 1 || !rectangle || layouts != 1 || !paperKnown)
            return;
        // Labels a hair's breadth more than their pitch (the database's rounding: Avery 7161 is
        // 132.6 pt high, 132.5 pt apart) touch: as high as the pitch, so none drifts.
        constexpr double kHair = 0.5; // mm
        if (product.gapX < 0 && product.gapX > -kHair) {
            product.labelWidth += product.gapX;
            product.gapX = 0;
        }
        if (product.gapY < 0 && product.gapY > -kHair) {
            product.labelHeight += product.gapY;
            product.gapY = 0;
        }
        products.append(product);
        for (const auto &[brand, part] : aliases) {
            Product alias = product;
            alias.brand = brand.isEmpty() ? product.brand : brand;
            alias.part = part;
            products.append(alias);
        }
    }

    QXmlStreamReader m_xml;
    const PaperSizes &m_papers;
    bool m_failed = false;
    QString m_error;
};

// Each equivalent as a product with the layout of the one it names; those naming nothing
// known stay.
void resolve(QList<Product> &products, QList<Equivalent> &equivalents) {
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < products.size(); ++i)
        byId.insert(products.at(i).id(), i);
    QList<Equivalent> left;
    for (const Equivalent &e : std::as_const(equivalents)) {
        const auto found = byId.constFind(e.brand + u' ' + e.equiv);
        if (found == byId.cend()) {
            left.append(e);
            continue;
        }
        Product product = products.at(*found);
        product.brand = e.brand;
        product.part = e.part;
        products.append(product);
    }
    equivalents = left;
}

} // namespace

QString Product::title() const {
    const QString where = paper == QLatin1String("Other")
                              ? (columns * rows == 1 ? QStringLiteral("rol") : QString())
                              : paper;
    QString out = QStringLiteral("%1, %2 x %3 mm, %4 x %5")
                      .arg(id(), tenths(labelWidth), tenths(labelHeight))
                      .arg(columns)
                      .arg(rows);
    if (!where.isEmpty())
        out += QStringLiteral(" (%1)").arg(where);
    if (!description.isEmpty())
        out += QStringLiteral(": ") + description;
    return out;
}

std::optional<double> parseLength(QStringView text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*([0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*(pt|in|mm|cm|pc)?\\s*$"));
    const QRegularExpressionMatch match = form.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit == QLatin1String("mm"))
        return value;
    if (unit == QLatin1String("cm"))
        return value * 10;
    if (unit == QLatin1String("in"))
        return value * 25.4;
    if (unit == QLatin1String("pc"))
        return value * 12 * 25.4 / 72;
    return value * 25.4 / 72; // points
}

PaperSizes readPaperSizes(QIODevice &device) {
    PaperSizes papers;
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("Paper-size"))
            continue;
        const auto width = parseLength(xml.attributes().value(QLatin1String("width")));
        const auto height = parseLength(xml.attributes().value(QLatin1String("height")));
        if (width && height)
            papers.insert(xml.attributes().value(QLatin1String("id")).toString(),
                          QSizeF(*width, *height));
    }
    return papers;
}

bool readProducts(QIODevice &device, const PaperSizes &papers, QList<Product> &products,
                  QString *error) {
    QList<Product> read;
    QList<Equivalent> equivalents;
    if (!FileReader(device, papers).read(read, equivalents, error))
        return false;
    resolve(read, equivalents);
    products += read;
    return true;
}

QList<Product> readDatabase(const QStringList &folders) {
    QList<Product> products;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QStringList files =
            dir.entryList({QStringLiteral("*-templates.xml")}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            continue;
        PaperSizes papers;
        if (QFile file(dir.filePath(QStringLiteral("paper-sizes.xml")));
            file.open(QIODevice::ReadOnly))
            papers = readPaperSizes(file);
        QList<Equivalent> equivalents;
        for (const QString &name : files) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QList<Product> read;
            QList<Equivalent> named;
            if (!FileReader(file, papers).read(read, named, nullptr))
                continue;
            products += read;
            equivalents += named;
        }
        resolve(products, equivalents);
        break;
    }
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(products.begin(), products.end(),
                     [&collator](const Product &a, const Product &b) {
                         const int brand = collator.compare(a.brand, b.brand);
                         return brand != 0 ? brand < 0 : collator.compare(a.part, b.part) < 0;
                     });
    return products;
}

bool matches(const Product &product, const QString &query) {
    const QString words = product.title();
    for (const QString &word : query.split(QRegularExpression(QStringLiteral("\\s+")),
                                           Qt::SkipEmptyParts)) {
        if (words.contains(word, Qt::CaseInsensitive))
            continue;
        // A size as the box gives it matches a label within half a millimetre of it.
        const auto mm = labelstock::parseMillimetres(word);
        const auto near = [&mm](double size) { return std::abs(size - *mm) <= 0.5; };
        if (mm && *mm > 0 && (near(product.labelWidth) || near(product.labelHeight)))
            continue;
        return false;
    }
    return true;
}

labelstock::LabelStock toStock(const Product &product) {
    using labelstock::Paper;
    labelstock::LabelStock stock;
    stock.name = product.id();
    stock.columns = product.columns;
    stock.rows = product.rows;
    stock.labelWidth = product.labelWidth;
    stock.labelHeight = product.labelHeight;
    stock.left = product.left;
    stock.top = product.top;
    stock.gapX = product.gapX;
    stock.gapY = product.gapY;
    stock.paperWidth = product.paperWidth;
    stock.paperHeight = product.paperHeight;
    static const QHash<QString, Paper> named{{QStringLiteral("A4"), Paper::A4},
                                             {QStringLiteral("A5"), Paper::A5},
                                             {QStringLiteral("US-Letter"), Paper::Letter},
                                             {QStringLiteral("US-Legal"), Paper::Legal}};
    stock.paper = named.value(product.paper, Paper::Custom);
    if (product.paper == QLatin1String("Other") && product.columns * product.rows == 1)
        stock.paper = Paper::Roll;
    return stock;
}

} // namespace glabels
