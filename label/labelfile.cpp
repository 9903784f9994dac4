#include "labelfile.h"

#include "catalogue.h"
#include "labelimage.h"

#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace label {

namespace {

const char *alignName(Align align) {
    switch (align) {
    case Align::Centre:
        return "center";
    case Align::Right:
        return "right";
    case Align::Left:
        break;
    }
    return "left";
}

// Reads one element's attributes, the first bad value kept as the problem.
class Attributes {
  public:
    explicit Attributes(const QXmlStreamReader &xml) : m_attributes(xml.attributes()) {}

    QString problem() const { return m_problem; }

    QStringView value(const char *name) const { return m_attributes.value(QLatin1String(name)); }
    bool has(const char *name) const { return m_attributes.hasAttribute(QLatin1String(name)); }

    double mm(const char *name, double fallback, double lowest, double highest) {
        const QStringView text = value(name);
        if (text.isNull())
            return fallback;
        const std::optional<double> read = readMm(text);
        if (!read || *read < lowest || *read > highest) {
            fail(QStringLiteral("%1 harus ukuran dalam mm dari %2 sampai %3: %4")
                     .arg(QLatin1String(name), number(lowest), number(highest), text));
            return fallback;
        }
        return *read;
    }

    int whole(const char *name, int fallback, int lowest, int highest) {
        const QStringView text = value(name);
        if (text.isNull())
            return fallback;
        bool ok = false;
        const int read = text.trimmed().toInt(&ok);
        if (!ok || read < lowest || read > highest) {
            fail(QStringLiteral("%1 harus bilangan bulat dari %2 sampai %3: %4")
                     .arg(QLatin1String(name))
                     .arg(lowest)
                     .arg(highest)
                     .arg(text));
            return fallback;
        }
        return read;
    }

    bool flag(const char *name) {
        const QStringView text = value(name);
        if (text.isNull() || text == QLatin1String("0"))
            return false;
        if (text == QLatin1String("1"))
            return true;
        fail(QStringLiteral("%1 harus 0 atau 1: %2").arg(QLatin1String(name), text));
        return false;
    }

    // One of `names`, as its index; `fallback` where the attribute is not there.
    int choice(const char *name, std::initializer_list<const char *> names, int fallback) {
        const QStringView text = value(name);
        if (text.isNull())
            return fallback;
        QStringList words;
        int index = 0;
        for (const char *word : names) {
            if (text == QLatin1String(word))
                return index;
            words << QString::fromLatin1(word);
            ++index;
        }
        const QString last = words.takeLast();
        fail(QStringLiteral("%1 harus %2 atau %3: %4")
                 .arg(QLatin1String(name), words.join(QStringLiteral(", ")), last, text));
        return fallback;
    }

    void fail(const QString &problem) {
        if (m_problem.isEmpty())
            m_problem = problem;
    }

  private:
    static QString number(double value) { return QString::number(value, 'g', 6); }

    QXmlStreamAttributes m_attributes;
    QString m_problem;
};

Text readText(Attributes &a) {
    Text text;
    text.font = a.value("font").toString().trimmed();
    text.points = a.whole("font-size", text.points, 1, kLargestPoints);
    text.bold = a.flag("bold");
    text.italic = a.flag("italic");
    text.strike = a.flag("strike");
    text.align = Align(a.choice("align", {"left", "center", "right"}, 0));
    text.overflow = Overflow(a.choice("overflow", {"shrink", "wrap"}, 0));
    text.rotation = a.choice("rotation", {"0", "90", "180", "270"}, 0) * 90;
    return text;
}

Barcode readBarcode(Attributes &a) {
    Barcode barcode;
    if (a.has("column") && a.has("text")) {
        a.fail(QStringLiteral("<barcode> mengambil datanya dari column atau dari text, tidak dari "
                              "keduanya"));
    } else if (a.has("column")) {
        barcode.data = BarcodeData::Column;
        barcode.column = a.value("column").toString().trimmed();
        if (barcode.column.isEmpty())
            a.fail(QStringLiteral("column pada <barcode> tidak boleh kosong"));
    } else if (a.has("text")) {
        barcode.data = BarcodeData::Fixed;
        barcode.fixed = a.value("text").toString();
        if (barcode.fixed.isEmpty())
            a.fail(QStringLiteral("text pada <barcode> tidak boleh kosong"));
    }
    if (a.has("symbology")) {
        const QString number = a.value("symbology").toString().trimmed();
        const int index = catalogue::findByNumber(number);
        if (number.isEmpty() || catalogue::entryNumber(index) != number)
            a.fail(QStringLiteral("simbologi tidak dikenal: %1").arg(a.value("symbology")));
        else
            barcode.symbology = number;
    }
    return barcode;
}

// The base64 of an image, within its limit before it is decoded.
QByteArray imageBytes(const QString &content, Attributes &a) {
    QByteArray base64 = content.toLatin1();
    base64.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
    if (base64.size() > (kMaxImageBytes + 2) / 3 * 4) {
        a.fail(QStringLiteral("gambar lebih dari %1 MB").arg(kMaxImageBytes / (1024 * 1024)));
        return {};
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        a.fail(QStringLiteral("isi <image> bukan base64"));
        return {};
    }
    if (const QString problem = imageProblem(*decoded); !problem.isEmpty())
        a.fail(problem);
    return *decoded;
}

} // namespace

bool isObjectElement(const QXmlStreamReader &xml) {
    const QStringView name = xml.name();
    if (name == QLatin1String("barcode") || name == QLatin1String("image") ||
        name == QLatin1String("box") || name == QLatin1String("line"))
        return true;
    if (name != QLatin1String("text"))
        return false;
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const char *mm : {"x-mm", "y-mm", "width-mm", "height-mm"}) {
        if (attributes.hasAttribute(QLatin1String(mm)))
            return true;
    }
    return false;
}

std::optional<Object> readObject(QXmlStreamReader &xml, QString *problem) {
    Attributes a(xml);
    Object object;
    const QStringView name = xml.name();
    const bool line = name == QLatin1String("line");
    // A line's width and height are how far its second end lies from its first, to either side.
    const double smallestSize = line ? -kLargestMm : 0;
    object.x = a.mm("x-mm", 0, -kLargestMm, kLargestMm);
    object.y = a.mm("y-mm", 0, -kLargestMm, kLargestMm);
    object.width = a.mm("width-mm", 0, smallestSize, kLargestMm);
    object.height = a.mm("height-mm", 0, smallestSize, kLargestMm);
    bool image = false;
    if (name == QLatin1String("text")) {
        object.content = readText(a);
    } else if (name == QLatin1String("barcode")) {
        object.content = readBarcode(a);
    } else if (name == QLatin1String("image")) {
        object.content = Image{};
        image = true;
    } else if (name == QLatin1String("box")) {
        Box box;
        box.outline = a.mm("outline-mm", box.outline, 0, kThickestMm);
        box.filled = a.flag("fill");
        object.content = box;
    } else if (line) {
        Line drawn;
        drawn.thickness = a.mm("thickness-mm", drawn.thickness, 0, kThickestMm);
        object.content = drawn;
    } else {
        a.fail(QStringLiteral("elemen tidak dikenal di dalam <labels>: <%1>").arg(name));
    }
    const QString content = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (Text *text = object.as<Text>())
        text->text = content;
    else if (image && a.problem().isEmpty())
        object.content = Image{imageBytes(content, a)};
    if (!a.problem().isEmpty()) {
        if (problem)
            *problem = a.problem();
        return std::nullopt;
    }
    return object;
}

void writeObject(QXmlStreamWriter &xml, const Object &object) {
    static const char *const kElements[] = {"text", "barcode", "image", "box", "line"};
    xml.writeStartElement(kElements[object.content.index()]);
    xml.writeAttribute("x-mm", mmText(object.x));
    xml.writeAttribute("y-mm", mmText(object.y));
    xml.writeAttribute("width-mm", mmText(object.width));
    xml.writeAttribute("height-mm", mmText(object.height));
    if (const Text *text = object.as<Text>()) {
        if (!text->font.isEmpty())
            xml.writeAttribute("font", xmlText(text->font));
        xml.writeAttribute("font-size", QString::number(text->points));
        if (text->bold)
            xml.writeAttribute("bold", "1");
        if (text->italic)
            xml.writeAttribute("italic", "1");
        if (text->strike)
            xml.writeAttribute("strike", "1");
        if (text->align != Align::Left)
            xml.writeAttribute("align", alignName(text->align));
        if (text->rotation != 0)
            xml.writeAttribute("rotation", QString::number(text->rotation));
        if (text->overflow == Overflow::Wrap)
            xml.writeAttribute("overflow", "wrap");
        xml.writeCharacters(xmlText(text->text));
    } else if (const Barcode *barcode = object.as<Barcode>()) {
        if (barcode->data == BarcodeData::Column)
            xml.writeAttribute("column", xmlText(barcode->column));
        else if (barcode->data == BarcodeData::Fixed)
            xml.writeAttribute("text", xmlText(barcode->fixed));
        if (!barcode->symbology.isEmpty())
            xml.writeAttribute("symbology", barcode->symbology);
    } else if (const Image *picture = object.as<Image>()) {
        xml.writeCharacters(QString::fromLatin1(picture->bytes.toBase64()));
    } else if (const Box *box = object.as<Box>()) {
        xml.writeAttribute("outline-mm", mmText(box->outline));
        if (box->filled)
            xml.writeAttribute("fill", "1");
    } else if (const Line *line = object.as<Line>()) {
        xml.writeAttribute("thickness-mm", mmText(line->thickness));
    }
    xml.writeEndElement();
}

QString mmText(double mm) {
    return QString::number(mm == 0 ? 0.0 : mm, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> readMm(QStringView text) {
    QString t = text.trimmed().toString();
    if (t.contains(u',') && t.contains(u'.'))
        return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString xmlText(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if ((c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') &&
                   !c.isSurrogate() && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
            out += c;
        }
    }
    return out;
}

} // namespace label
