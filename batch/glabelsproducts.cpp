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

// How far an equivalent of an equivalent is followed.
constexpr int kMaxEquivalents = 16;
// The longest length of a product, in mm (the 100 inches a template's page may be a side), and
// the most labels a sheet of it may have (as many as a template's grid).
constexpr double kLongest = 2540;
constexpr qint64 kMostLabels = 100000;

// A document type declaration could bring entities in from elsewhere or expand into more than
// there is memory: none is taken. Reads up to the root element; false at a DTD.
bool refuseDtd(QXmlStreamReader &xml) {
    while (!xml.atEnd() && !xml.isStartElement()) {
        if (xml.readNext() == QXmlStreamReader::DTD)
            return false;
    }
    return true;
}

class FileReader {
  public:
    FileReader(QIODevice &device, const PaperSizes &papers) : m_xml(&device), m_papers(papers) {}

    bool read(QList<Product> &products, QList<Equivalent> &equivalents, QString *error,
              QStringList *passedOver) {
        m_passedOver = passedOver;
        if (!refuseDtd(m_xml))
            fail(QStringLiteral("deklarasi DTD tidak diizinkan"));
        if (!m_failed && m_xml.isStartElement()) {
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
    QString where(const QString &what) const {
        return QStringLiteral("baris %1, kolom %2: %3")
            .arg(m_xml.lineNumber())
            .arg(m_xml.columnNumber())
            .arg(what);
    }

    // The whole file is not read.
    void fail(const QString &what) {
        if (m_failed)
            return;
        m_failed = true;
        m_error = where(what);
        m_xml.raiseError(what);
    }

    // Only the template being read is passed over: the rest of the file still is read.
    void reject(const QString &what) {
        if (m_rejected)
            return;
        m_rejected = true;
        if (m_passedOver)
            m_passedOver->append(where(what));
    }

    // A length the template must have; `fallback` for one it may leave out.
    double length(const char *attribute, std::optional<double> fallback = std::nullopt) {
        const QStringView text = m_xml.attributes().value(QLatin1String(attribute));
        if (text.isNull() && fallback)
            return *fallback;
        const auto mm = parseLength(text);
        if (!mm) {
            reject(QStringLiteral("panjang tidak sah pada %1: \"%2\"").arg(attribute, text));
            return 0;
        }
        return *mm;
    }

    int count(const char *attribute) {
        bool ok = false;
        const int n = m_xml.attributes().value(QLatin1String(attribute)).toInt(&ok);
        if (!ok || n < 1) {
            reject(QStringLiteral("bilangan tidak sah pada %1").arg(attribute));
            return 1;
        }
        return n;
    }

    void readTemplate(QList<Product> &products, QList<Equivalent> &equivalents) {
        m_rejected = false;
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
                        readLayout(product);
                    }
                    m_xml.skipCurrentElement();
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // Rectangles in one regular grid, on a paper whose size is known.
        if (m_failed || m_rejected || shapes != 1 || !rectangle || layouts != 1 || !paperKnown)
            return;
        // Sizes a page can be printed in: labels and paper of some size, no length more than the
        // 100 inches a template's page may be, and no more labels than its grid may hold.
        const double lengths[] = {product.paperWidth,  product.paperHeight, product.labelWidth,
                                  product.labelHeight, product.left,        product.top,
                                  product.gapX,        product.gapY};
        if (std::any_of(std::begin(lengths), std::end(lengths),
                        [](double mm) { return std::abs(mm) > kLongest; })) {
            reject(QStringLiteral("panjang lebih dari 100 inci"));
            return;
        }
        if (qint64(product.columns) * product.rows > kMostLabels) {
            reject(QStringLiteral("lebih dari %1 label per lembar").arg(kMostLabels));
            return;
        }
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
        // Labels (after that) or paper of no size.
        if (product.labelWidth <= 0 || product.labelHeight <= 0 || product.paperWidth <= 0 ||
            product.paperHeight <= 0) {
            reject(QStringLiteral("label atau kertas tanpa lebar atau tinggi"));
            return;
        }
        // Labels over one another are no sheet that can be printed.
        if (product.gapX < 0 || product.gapY < 0) {
            reject(QStringLiteral("label saling menimpa: jaraknya lebih kecil dari labelnya"));
            return;
        }
        products.append(product);
        for (const auto &[brand, part] : aliases) {
            Product alias = product;
            alias.brand = brand.isEmpty() ? product.brand : brand;
            alias.part = part;
            products.append(alias);
        }
    }

    // gLabels' <Layout nx ny x0 y0 dx dy>: nx across by ny down, the first label's corner
    // (x0, y0) from the paper's left and top, dx and dy from one label's corner to the next.
    // One column has no pitch across to speak of (gLabels leaves it out or writes 0): nothing
    // between; likewise one row.
    void readLayout(Product &product) {
        product.columns = count("nx");
        product.rows = count("ny");
        product.left = length("x0");
        product.top = length("y0");
        const bool oneColumn = product.columns == 1;
        const bool oneRow = product.rows == 1;
        const double dx = length("dx", oneColumn ? std::optional<double>(0) : std::nullopt);
        const double dy = length("dy", oneRow ? std::optional<double>(0) : std::nullopt);
        product.gapX = oneColumn ? 0 : dx - product.labelWidth;
        product.gapY = oneRow ? 0 : dy - product.labelHeight;
    }

    QXmlStreamReader m_xml;
    const PaperSizes &m_papers;
    bool m_failed = false;
    bool m_rejected = false;
    QString m_error;
    QStringList *m_passedOver = nullptr;
};

// Each equivalent as a product with the layout of the one it names, followed through
// equivalents of equivalents (no further than kMaxEquivalents steps, so that a circle of them
// ends); those naming nothing known stay.
void resolve(QList<Product> &products, QList<Equivalent> &equivalents) {
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < products.size(); ++i)
        byId.insert(products.at(i).id(), i);
    QHash<QString, QString> named; // an equivalent's id: the id of the template it names
    for (const Equivalent &e : std::as_const(equivalents))
        named.insert(e.brand + u' ' + e.part, e.brand + u' ' + e.equiv);
    QList<Equivalent> left;
    for (const Equivalent &e : std::as_const(equivalents)) {
        QString id = e.brand + u' ' + e.equiv;
        auto found = byId.constFind(id);
        for (int step = 1; found == byId.cend() && step < kMaxEquivalents; ++step) {
            const auto next = named.constFind(id);
            if (next == named.cend())
                break;
            id = *next;
            found = byId.constFind(id);
        }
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
        QStringLiteral("^\\s*((?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?)\\s*"
                       "(pt|in|mm|cm|pc)?\\s*$"));
    const QRegularExpressionMatch match = form.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    // "11." is gLabels' own way of writing 11 inches: the point ends the number.
    QString number = match.captured(1);
    if (const qsizetype point = number.indexOf(u'.');
        point >= 0 && (point + 1 == number.size() || !number.at(point + 1).isDigit()))
        number.insert(point + 1, u'0');
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const QString unit = match.captured(2);
    if (unit == QLatin1String("mm"))
        return value;
    if (unit == QLatin1String("cm"))
        return value * 10;
    if (unit == QLatin1String("in"))
        return value * 25.4;
    if (unit == QLatin1String("pc")) // a pica: 12 points, a sixth of an inch
        return value * 12 * 25.4 / 72;
    return value * 25.4 / 72; // points
}

PaperSizes readPaperSizes(QIODevice &device) {
    PaperSizes papers;
    QXmlStreamReader xml(&device);
    if (!refuseDtd(xml))
        return papers;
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
                  QString *error, QStringList *passedOver) {
    QList<Product> read;
    QList<Equivalent> equivalents;
    if (!FileReader(device, papers).read(read, equivalents, error, passedOver))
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
            if (!FileReader(file, papers).read(read, named, nullptr, nullptr))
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
    // The search box asks the same query of every product: its words and sizes are worked out
    // once, not once a product.
    struct Word {
        QString text;
        std::optional<double> mm;
    };
    thread_local std::optional<QString> parsed;
    thread_local QList<Word> words;
    if (parsed != query) {
        static const QRegularExpression space(QStringLiteral("\\s+"));
        words.clear();
        for (const QString &word : query.split(space, Qt::SkipEmptyParts)) {
            // A size as the box gives it matches a label within half a millimetre of it.
            auto mm = labelstock::parseMillimetres(word);
            if (mm && *mm <= 0)
                mm.reset();
            words.append({word, mm});
        }
        parsed = query;
    }
    QString title;
    for (const Word &word : std::as_const(words)) {
        const auto near = [&word](double size) { return std::abs(size - *word.mm) <= 0.5; };
        if (word.mm && (near(product.labelWidth) || near(product.labelHeight)))
            continue;
        if (title.isNull())
            title = product.title();
        if (!title.contains(word.text, Qt::CaseInsensitive))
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
