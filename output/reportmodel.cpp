#include "reportmodel.h"

#include "labelfile.h"
#include "labelimage.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageReader>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

namespace {

constexpr int kMaxPictureBytes = 16 * 1024 * 1024;
// A picture of a saved report is at most as large as the encoder may draw one, 16,384 pixels
// square; it is held as one bit a pixel by its distinct rows (PagePicture::compacted), so that
// forty barcodes of 5,500 pixels take a few megabytes, not gigabytes.
constexpr qint64 kMaxPicturePixels = qint64(16384) * 16384;

// The views of a page and their elements, the earlier two first.
struct ViewElement {
    ReportView::Kind kind;
    const char *name;
};
constexpr ViewElement kViewElements[] = {{ReportView::Picture, "picture"},
                                         {ReportView::Text, "text"},
                                         {ReportView::Box, "box"},
                                         {ReportView::Line, "line"},
                                         {ReportView::Image, "image"}};

const char *elementName(ReportView::Kind kind) {
    for (const ViewElement &element : kViewElements) {
        if (element.kind == kind)
            return element.name;
    }
    return "picture";
}

// Millimetres and units at `unitsPerInch`.
int toUnits(double mm, int unitsPerInch) {
    return int(std::lround(mm * unitsPerInch / 25.4));
}
double toMm(double units, int unitsPerInch) {
    return units * 25.4 / unitsPerInch;
}

struct PaperSize {
    const char *name;
    double width; // millimetres
    double height;
};
// F4 (215 x 330 mm) is the common office paper in Indonesia.
constexpr PaperSize kPapers[] = {{"A4", 210, 297},       {"F4", 215, 330},
                                 {"A5", 148, 210},       {"Letter", 215.9, 279.4},
                                 {"Legal", 215.9, 355.6}};

class Reader {
  public:
    explicit Reader(QIODevice &device) : m_xml(&device) {}

    bool read(QList<ReportPage> &pages, QString *error) {
        // A document type declaration could bring entities in from elsewhere: none is taken.
        while (!m_xml.atEnd() && !m_xml.isStartElement()) {
            if (m_xml.readNext() == QXmlStreamReader::DTD)
                fail(QStringLiteral("deklarasi DTD tidak diizinkan"));
        }
        if (!m_failed && m_xml.isStartElement()) {
            if (m_xml.name() != QLatin1String("report"))
                fail(QStringLiteral("elemen akar harus <report>"));
            while (!m_failed && m_xml.readNextStartElement()) {
                if (m_xml.name() == QLatin1String("page"))
                    readPage(pages);
                else
                    fail(QStringLiteral("elemen tidak dikenal <%1>").arg(m_xml.name()));
            }
        }
        if (!m_failed && m_xml.hasError())
            fail(parserProblem());
        if (!m_failed && pages.isEmpty())
            fail(QStringLiteral("tidak ada halaman"));
        if (m_failed && error)
            *error = m_error;
        return !m_failed;
    }

  private:
    // The XML parser's complaint in Indonesian, with its own words on a line of their own.
    QString parserProblem() const {
        QString what = QStringLiteral("susunan XML templat tidak sah");
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            what = QStringLiteral("templat berakhir sebelum semua elemennya ditutup");
        else if (m_xml.errorString().startsWith(QLatin1String("Opening and ending tag mismatch")))
            what = QStringLiteral("tag pembuka dan tag penutup tidak cocok");
        return what + QStringLiteral("\nKeterangan pengurai XML: ") + m_xml.errorString();
    }

    void fail(const QString &what) { failAt(m_xml.lineNumber(), m_xml.columnNumber(), what); }
    void failAt(qint64 line, qint64 column, const QString &what) {
        if (m_failed)
            return;
        m_failed = true;
        m_error = QStringLiteral("baris %1, kolom %2: %3").arg(line).arg(column).arg(what);
        m_xml.raiseError(what);
    }

    // A fraction of units (a thickness), from 0 to the largest number.
    double fraction(const char *attribute) {
        const QStringView text = m_xml.attributes().value(QLatin1String(attribute));
        if (text.isNull())
            return 0;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < 0 || value > kLargestNumber) {
            fail(QStringLiteral("%1 harus bilangan dari 0 sampai %2: %3")
                     .arg(attribute)
                     .arg(kLargestNumber)
                     .arg(text));
            return 0;
        }
        return value;
    }

    int number(const char *attribute, int fallback) {
        const QStringView text = m_xml.attributes().value(QLatin1String(attribute));
        if (text.isNull())
            return fallback;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok)
            fail(QStringLiteral("nilai \"%1\" tidak sah: %2").arg(attribute, text));
        return value;
    }

    void readPage(QList<ReportPage> &pages) {
        ReportPage page;
        // Units per inch first: the named paper sizes are given in it.
        const QStringView perInch = m_xml.attributes().value(QLatin1String("units-per-inch"));
        if (!perInch.isNull()) {
            bool ok = false;
            page.unitsPerInch = perInch.toInt(&ok);
            if (!ok || page.unitsPerInch < ReportPage::kMinUnitsPerInch ||
                page.unitsPerInch > ReportPage::kMaxUnitsPerInch)
                fail(QStringLiteral("units-per-inch harus bilangan bulat dari %1 sampai %2: %3")
                         .arg(ReportPage::kMinUnitsPerInch)
                         .arg(ReportPage::kMaxUnitsPerInch)
                         .arg(perInch));
        }
        const auto inUnits = [&page](int hundredths) {
            return int(std::lround(hundredths * page.unitsPerInch / 100.0));
        };
        page.width = inUnits(page.width);
        page.height = inUnits(page.height);
        const QStringView size = m_xml.attributes().value(QLatin1String("size"));
        if (!size.isNull()) {
            bool known = false;
            for (const PaperSize &paper : kPapers) {
                if (size.compare(QLatin1String(paper.name), Qt::CaseInsensitive) == 0) {
                    page.width = int(std::lround(paper.width * page.unitsPerInch / 25.4));
                    page.height = int(std::lround(paper.height * page.unitsPerInch / 25.4));
                    known = true;
                }
            }
            if (!known)
                fail(QStringLiteral("ukuran kertas tidak dikenal: %1").arg(size));
        }
        page.width = number("width", page.width);
        page.height = number("height", page.height);
        const QStringView orientation = m_xml.attributes().value(QLatin1String("orientation"));
        if (orientation == QLatin1String("landscape"))
            std::swap(page.width, page.height);
        else if (!orientation.isNull() && orientation != QLatin1String("portrait"))
            fail(QStringLiteral("orientasi tidak dikenal: %1").arg(orientation));
        page.marginLeft = number("margin-left", 0);
        page.marginTop = number("margin-top", 0);
        page.marginRight = number("margin-right", 0);
        page.marginBottom = number("margin-bottom", 0);
        // At most 100 inches a side.
        const int largest = 100 * page.unitsPerInch;
        if (page.width <= 0 || page.height <= 0 || page.width > largest || page.height > largest)
            fail(QStringLiteral("ukuran halaman tidak sah"));
        while (!m_failed && m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("labels")) {
                readLabels(page);
                continue;
            }
            const ViewElement *element = viewElement();
            if (!element) {
                fail(QStringLiteral("elemen tidak dikenal <%1>").arg(m_xml.name()));
                break;
            }
            page.views.append(readView(element->kind));
        }
        pages.append(page);
    }

    const ViewElement *viewElement() const {
        for (const ViewElement &element : kViewElements) {
            if (m_xml.name() == QLatin1String(element.name))
                return &element;
        }
        return nullptr;
    }

    ReportView readView(ReportView::Kind kind) {
        const bool picture = kind == ReportView::Picture;
        ReportView view;
        view.kind = kind;
        view.name = m_xml.attributes().value(QLatin1String("name")).toString();
        view.left = number("left", 0);
        view.top = number("top", 0);
        view.width = number("width", 0);
        view.height = number("height", 0);
        view.fontSize = number("font-size", 10);
        view.font = m_xml.attributes().value(QLatin1String("font")).toString().trimmed();
        view.bold = number("bold", 0) != 0;
        view.oneLine = number("one-line", 0) != 0;
        view.cut = number("cut", 0) != 0;
        view.symbology = m_xml.attributes().value(QLatin1String("symbology")).toString();
        view.data = m_xml.attributes().value(QLatin1String("data")).toString();
        view.label = std::max(0, number("label", 0));
        const QStringView align = m_xml.attributes().value(QLatin1String("align"));
        if (align == QLatin1String("center"))
            view.align = Qt::AlignHCenter;
        else if (align == QLatin1String("right"))
            view.align = Qt::AlignRight;
        else if (!align.isNull() && align != QLatin1String("left"))
            fail(QStringLiteral("align harus left, center atau right: %1").arg(align));
        view.italic = number("italic", 0) != 0;
        view.strike = number("strike", 0) != 0;
        view.wrap = number("wrap", 0) != 0;
        view.rotation = number("rotation", 0);
        if (view.rotation % 90 != 0 || view.rotation < 0 || view.rotation > 270)
            fail(QStringLiteral("rotation harus 0, 90, 180 atau 270: %1").arg(view.rotation));
        view.stroke = fraction("stroke");
        view.filled = number("fill", 0) != 0;
        const QString content = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if ((picture || kind == ReportView::Image) && !content.trimmed().isEmpty()) {
            const QByteArray png = QByteArray::fromBase64(content.toLatin1());
            QImage read;
            if (png.size() > kMaxPictureBytes || !readPicture(png, read))
                fail(QStringLiteral("gambar tidak sah pada %1").arg(view.name));
            view.picture = PagePicture::compacted(oneBitPicture(read));
        } else if (kind == ReportView::Text) {
            view.text = content;
        }
        return view;
    }

    // A PNG of at most kMaxPicturePixels pixels.
    static bool readPicture(const QByteArray &png, QImage &read) {
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        const QSize size = reader.size();
        if (size.isEmpty() || qint64(size.width()) * size.height() > kMaxPicturePixels)
            return false;
        read = reader.read();
        return !read.isNull();
    }

    // The label grid: at most one per page, every number in range.
    void readLabels(ReportPage &page) {
        if (page.labels) {
            fail(QStringLiteral("elemen <labels> hanya boleh satu per halaman"));
            return;
        }
        const auto field = [this](const char *attribute, int lowest) {
            const int value = number(attribute, lowest == 0 ? 0 : -1);
            if (!m_failed && (value < lowest || value > kLargestNumber))
                fail(QStringLiteral("<labels> %1 harus bilangan bulat dari %2 sampai %3")
                         .arg(attribute)
                         .arg(lowest)
                         .arg(kLargestNumber));
            return value;
        };
        LabelGrid grid;
        grid.columns = field("columns", 1);
        grid.rows = field("rows", 1);
        grid.left = field("left", 0);
        grid.top = field("top", 0);
        grid.width = field("width", 1);
        grid.height = field("height", 1);
        grid.gapX = field("gap-x", 0);
        grid.gapY = field("gap-y", 0);
        // Where the labels stand to a fraction of a unit. A person who edits the whole units by
        // hand is followed: positions that no longer agree with them are left out.
        const auto exact = [this](const char *attribute) {
            const QStringView text = m_xml.attributes().value(QLatin1String(attribute));
            if (text.isNull())
                return 0.0;
            bool ok = false;
            const double value = text.toDouble(&ok);
            if (!ok || !std::isfinite(value) || value < 0 || value > kLargestNumber)
                fail(QStringLiteral("<labels> %1 harus bilangan dari 0 sampai %2: %3")
                         .arg(attribute)
                         .arg(kLargestNumber)
                         .arg(text));
            return ok && std::isfinite(value) ? value : 0.0;
        };
        grid.x0 = exact("x0");
        grid.y0 = exact("y0");
        grid.dx = exact("dx");
        grid.dy = exact("dy");
        if (grid.dx > 0 && (std::abs(grid.x0 - grid.left) > 1 ||
                            std::abs(grid.dx - (qint64(grid.width) + grid.gapX)) > 1))
            grid.x0 = grid.dx = 0;
        if (grid.dy > 0 && (std::abs(grid.y0 - grid.top) > 1 ||
                            std::abs(grid.dy - (qint64(grid.height) + grid.gapY)) > 1))
            grid.y0 = grid.dy = 0;
        if (grid.dx == 0)
            grid.x0 = 0;
        if (grid.dy == 0)
            grid.y0 = 0;
        if (!m_failed && qint64(grid.columns) * grid.rows > kLargestNumber)
            fail(QStringLiteral("<labels> lebih dari %1 label per halaman").arg(kLargestNumber));
        // The label's own contents: objects in millimetres, or the earlier texts and barcode
        // boxes in units; where a label has both, every one as an object, in their order.
        QList<std::variant<ReportView, label::Object>> contents;
        bool objects = false;
        while (!m_failed && m_xml.readNextStartElement()) {
            const qint64 line = m_xml.lineNumber();
            const qint64 column = m_xml.columnNumber();
            if (label::isObjectElement(m_xml)) {
                for (const char *units : {"left", "top", "width", "height"}) {
                    if (m_xml.attributes().hasAttribute(QLatin1String(units)))
                        fail(QStringLiteral("<%1> di dalam <labels> diletakkan dalam mm (x-mm, "
                                            "y-mm, width-mm, height-mm), bukan dengan %2")
                                 .arg(m_xml.name(), QLatin1String(units)));
                }
                QString problem;
                const std::optional<label::Object> object = label::readObject(m_xml, &problem);
                if (!object) {
                    failAt(line, column, problem);
                    break;
                }
                contents.append(*object);
                objects = true;
                continue;
            }
            const bool picture = m_xml.name() == QLatin1String("picture");
            if (!picture && m_xml.name() != QLatin1String("text")) {
                fail(QStringLiteral("elemen tidak dikenal di dalam <labels>: <%1>")
                         .arg(m_xml.name()));
                break;
            }
            contents.append(readView(picture ? ReportView::Picture : ReportView::Text));
        }
        if (objects) {
            QList<label::Object> all;
            for (const auto &content : std::as_const(contents)) {
                const ReportView *view = std::get_if<ReportView>(&content);
                all.append(view ? objectOf(*view, page.unitsPerInch)
                                : std::get<label::Object>(content));
            }
            setObjects(grid, all, page.unitsPerInch);
        } else {
            for (const auto &content : std::as_const(contents))
                grid.views.append(std::get<ReportView>(content));
        }
        page.labels = grid;
    }

    static constexpr int kLargestNumber = 100000;

    QXmlStreamReader m_xml;
    bool m_failed = false;
    QString m_error;
};

QByteArray pngOf(const QImage &image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void writeView(QXmlStreamWriter &xml, const ReportView &view) {
    const bool picture = view.kind == ReportView::Picture;
    xml.writeStartElement(elementName(view.kind));
    xml.writeAttribute("name", view.name);
    xml.writeAttribute("left", QString::number(view.left));
    xml.writeAttribute("top", QString::number(view.top));
    xml.writeAttribute("width", QString::number(view.width));
    xml.writeAttribute("height", QString::number(view.height));
    if (view.label > 0)
        xml.writeAttribute("label", QString::number(view.label));
    if (picture) {
        // A barcode's data where XML can hold it (a control character cannot stand in it).
        const bool holdable = std::all_of(view.data.begin(), view.data.end(), [](QChar c) {
            return c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r';
        });
        if (!view.symbology.isEmpty() && holdable) {
            xml.writeAttribute("symbology", view.symbology);
            xml.writeAttribute("data", view.data);
        }
        if (!view.picture.isNull())
            xml.writeCharacters(QString::fromLatin1(pngOf(view.picture.image()).toBase64()));
    } else if (view.kind == ReportView::Image) {
        if (!view.picture.isNull())
            xml.writeCharacters(QString::fromLatin1(pngOf(view.picture.image()).toBase64()));
    } else if (view.kind == ReportView::Box || view.kind == ReportView::Line) {
        if (view.stroke > 0)
            xml.writeAttribute("stroke",
                               QString::number(view.stroke, 'g', QLocale::FloatingPointShortest));
        if (view.filled)
            xml.writeAttribute("fill", "1");
    } else {
        xml.writeAttribute("font-size", QString::number(view.fontSize));
        if (!view.font.isEmpty())
            xml.writeAttribute("font", xmlText(view.font));
        if (view.bold)
            xml.writeAttribute("bold", "1");
        if (view.align != Qt::AlignLeft)
            xml.writeAttribute("align", view.align == Qt::AlignRight ? "right" : "center");
        if (view.oneLine)
            xml.writeAttribute("one-line", "1");
        if (view.cut)
            xml.writeAttribute("cut", "1");
        if (view.italic)
            xml.writeAttribute("italic", "1");
        if (view.strike)
            xml.writeAttribute("strike", "1");
        if (view.rotation != 0)
            xml.writeAttribute("rotation", QString::number(view.rotation));
        if (view.wrap)
            xml.writeAttribute("wrap", "1");
        xml.writeCharacters(xmlText(view.text));
    }
    xml.writeEndElement();
}

} // namespace

void writeExactPositions(QXmlStreamWriter &xml, const LabelGrid &grid) {
    // As few digits as read back the same number.
    const auto number = [](double value) {
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    };
    if (grid.dx > 0) {
        xml.writeAttribute("x0", number(grid.x0));
        xml.writeAttribute("dx", number(grid.dx));
    }
    if (grid.dy > 0) {
        xml.writeAttribute("y0", number(grid.y0));
        xml.writeAttribute("dy", number(grid.dy));
    }
}

bool readReport(QIODevice &device, QList<ReportPage> &pages, QString *error) {
    pages.clear();
    return Reader(device).read(pages, error);
}

QString xmlText(const QString &text) {
    return label::xmlText(text);
}

ReportView viewOf(const label::Object &object, int unitsPerInch) {
    ReportView view;
    view.left = toUnits(object.x, unitsPerInch);
    view.top = toUnits(object.y, unitsPerInch);
    view.width = toUnits(object.x + object.width, unitsPerInch) - view.left;
    view.height = toUnits(object.y + object.height, unitsPerInch) - view.top;
    const double perMm = unitsPerInch / 25.4;
    if (const label::Text *text = object.as<label::Text>()) {
        view.kind = ReportView::Text;
        view.text = text->text;
        view.font = text->font;
        view.fontSize = text->points;
        view.bold = text->bold;
        view.italic = text->italic;
        view.strike = text->strike;
        view.align = text->align == label::Align::Centre  ? Qt::AlignHCenter
                     : text->align == label::Align::Right ? Qt::AlignRight
                                                          : Qt::AlignLeft;
        view.rotation = text->rotation;
        view.wrap = text->overflow == label::Overflow::Wrap;
    } else if (const label::Barcode *barcode = object.as<label::Barcode>()) {
        view.kind = ReportView::Picture;
        view.dataSource = barcode->data;
        view.dataValue = barcode->data == label::BarcodeData::Column  ? barcode->column
                         : barcode->data == label::BarcodeData::Fixed ? barcode->fixed
                                                                      : QString();
        view.ownSymbology = barcode->symbology;
    } else if (const label::Image *image = object.as<label::Image>()) {
        view.kind = ReportView::Image;
        // An SVG drawn fine enough for an office printer, or for the page's units.
        const double dotsPerMm = std::max(600, unitsPerInch) / 25.4;
        view.picture = label::decodeImage(
            image->bytes, QSize(int(std::ceil(std::abs(object.width) * dotsPerMm)),
                                int(std::ceil(std::abs(object.height) * dotsPerMm))));
    } else if (const label::Box *box = object.as<label::Box>()) {
        view.kind = ReportView::Box;
        view.stroke = box->outline * perMm;
        view.filled = box->filled;
    } else if (const label::Line *line = object.as<label::Line>()) {
        view.kind = ReportView::Line;
        view.stroke = line->thickness * perMm;
    }
    return view;
}

QList<ReportView> viewsOf(const QList<label::Object> &objects, int unitsPerInch) {
    QList<ReportView> views;
    views.reserve(objects.size());
    for (const label::Object &object : objects)
        views.append(viewOf(object, unitsPerInch));
    return views;
}

label::Object objectOf(const ReportView &view, int unitsPerInch) {
    label::Object object;
    object.x = toMm(view.left, unitsPerInch);
    object.y = toMm(view.top, unitsPerInch);
    object.width = toMm(view.width, unitsPerInch);
    object.height = toMm(view.height, unitsPerInch);
    switch (view.kind) {
    case ReportView::Text: {
        label::Text text;
        text.text = view.text;
        text.font = view.font;
        text.points = view.fontSize;
        text.bold = view.bold;
        text.italic = view.italic;
        text.strike = view.strike;
        text.align = view.align == Qt::AlignHCenter ? label::Align::Centre
                     : view.align == Qt::AlignRight ? label::Align::Right
                                                    : label::Align::Left;
        text.rotation = view.rotation;
        text.overflow = view.wrap ? label::Overflow::Wrap : label::Overflow::Shrink;
        object.content = text;
        break;
    }
    case ReportView::Picture: {
        label::Barcode barcode;
        barcode.data = view.dataSource;
        if (view.dataSource == label::BarcodeData::Column)
            barcode.column = view.dataValue;
        else if (view.dataSource == label::BarcodeData::Fixed)
            barcode.fixed = view.dataValue;
        barcode.symbology = view.ownSymbology;
        object.content = barcode;
        break;
    }
    case ReportView::Image:
        object.content =
            label::Image{view.picture.isNull() ? QByteArray() : pngOf(view.picture.image())};
        break;
    case ReportView::Box:
        object.content = label::Box{toMm(view.stroke, unitsPerInch), view.filled};
        break;
    case ReportView::Line:
        object.content = label::Line{toMm(view.stroke, unitsPerInch)};
        break;
    }
    return object;
}

void setObjects(LabelGrid &grid, const QList<label::Object> &objects, int unitsPerInch) {
    grid.objects = objects;
    grid.views = viewsOf(objects, unitsPerInch);
}

bool writeReport(QIODevice &device, const QList<ReportPage> &pages) {
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("report");
    for (const ReportPage &page : pages) {
        xml.writeStartElement("page");
        xml.writeAttribute("width", QString::number(page.width));
        xml.writeAttribute("height", QString::number(page.height));
        xml.writeAttribute("units-per-inch", QString::number(page.unitsPerInch));
        xml.writeAttribute("margin-left", QString::number(page.marginLeft));
        xml.writeAttribute("margin-top", QString::number(page.marginTop));
        xml.writeAttribute("margin-right", QString::number(page.marginRight));
        xml.writeAttribute("margin-bottom", QString::number(page.marginBottom));
        if (const auto &grid = page.labels) {
            xml.writeStartElement("labels");
            xml.writeAttribute("columns", QString::number(grid->columns));
            xml.writeAttribute("rows", QString::number(grid->rows));
            xml.writeAttribute("left", QString::number(grid->left));
            xml.writeAttribute("top", QString::number(grid->top));
            xml.writeAttribute("width", QString::number(grid->width));
            xml.writeAttribute("height", QString::number(grid->height));
            xml.writeAttribute("gap-x", QString::number(grid->gapX));
            xml.writeAttribute("gap-y", QString::number(grid->gapY));
            writeExactPositions(xml, *grid);
            // A label's objects in millimetres; views of the earlier forms as they were, and any
            // other as the object it stands for.
            const bool earlier =
                std::all_of(grid->views.cbegin(), grid->views.cend(), [](const ReportView &view) {
                    return view.kind == ReportView::Text || view.kind == ReportView::Picture;
                });
            if (!grid->objects.isEmpty()) {
                for (const label::Object &object : grid->objects)
                    label::writeObject(xml, object);
            } else if (!earlier) {
                for (const ReportView &view : grid->views)
                    label::writeObject(xml, objectOf(view, page.unitsPerInch));
            } else {
                for (const ReportView &view : grid->views)
                    writeView(xml, view);
            }
            xml.writeEndElement();
        }
        for (const ReportView &view : page.views)
            writeView(xml, view);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}
