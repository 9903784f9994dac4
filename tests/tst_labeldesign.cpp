// A label made of objects: the objects in the template file, the templates of the earlier forms
// read as they printed, and a designed label laid out and printed.
#include "testsupport.h"

#include "labelfile.h"
#include "labelimage.h"
#include "labellayout.h"
#include "labelobject.h"
#include "pagepainter.h"
#include "reportmodel.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(label::Object)

namespace {

QByteArray written(const QList<ReportPage> &pages) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    writeReport(out, pages);
    return out.data();
}

QByteArray encoded(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A logo of two colours, 40 x 20 pixels: red on the left half, blue on the right.
QImage logoPicture() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter(&image).fillRect(20, 0, 20, 20, Qt::blue);
    return image;
}

// The same logo as an SVG drawing.
const QByteArray kSvgLogo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">\n"
    "  <rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"red\"/>\n"
    "  <rect x=\"20\" y=\"0\" width=\"20\" height=\"20\" fill=\"blue\"/>\n"
    "</svg>\n";

using label::placed;

// A page of 50 x 30 mm at `unitsPerInch` whose one label holds `objects`.
ReportPage labelPage(const QList<label::Object> &objects, int unitsPerInch = 203) {
    ReportPage page;
    page.unitsPerInch = unitsPerInch;
    page.width = int(std::lround(50 / 25.4 * unitsPerInch));
    page.height = int(std::lround(30 / 25.4 * unitsPerInch));
    LabelGrid grid;
    grid.width = page.width;
    grid.height = page.height;
    setObjects(grid, objects, unitsPerInch);
    page.labels = grid;
    return page;
}

// A view in a line: "L2 T 55,93 351x32 9pt center one-line Kopi" (its label, kind, place and
// size, and a text's look).
QString described(const ReportView &v) {
    static const char *const kKinds[] = {"P", "T", "B", "-", "I"};
    QString s = QString("%1 %2,%3 %4x%5")
                    .arg(kKinds[v.kind])
                    .arg(v.left)
                    .arg(v.top)
                    .arg(v.width)
                    .arg(v.height);
    if (v.label > 0)
        s = QString("L%1 ").arg(v.label) + s;
    if (v.kind == ReportView::Text)
        s += QString(" %1pt%2 %3%4%5 %6")
                 .arg(v.fontSize)
                 .arg(v.bold ? " bold" : "")
                 .arg(v.align == Qt::AlignHCenter ? "center"
                      : v.align == Qt::AlignRight ? "right"
                                                  : "left")
                 .arg(v.oneLine ? " one-line" : "")
                 .arg(v.cut ? " cut" : "")
                 .arg(v.text);
    if (!v.name.isEmpty())
        s += " name=" + v.name;
    return s;
}
QStringList described(const QList<ReportView> &views) {
    QStringList out;
    for (const ReportView &view : views)
        out << described(view);
    return out;
}

// Where a picture has ink (anything darker than mid grey) within `area`: the rectangle around it.
QRect inked(const QImage &image, const QRect &area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The page painted at one dot a unit.
QImage painted(const ReportPage &page) {
    QImage image(page.width, page.height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    paintPage(painter, page, PageScale::uniform(1.0));
    return image;
}

ReportView view(ReportView::Kind kind, int left, int top, int width, int height) {
    ReportView v;
    v.kind = kind;
    v.left = left;
    v.top = top;
    v.width = width;
    v.height = height;
    return v;
}

// A shelf tag of 50 x 30 mm: a frame, a logo, the name wrapped on two lines, the old price struck
// through, the price, a line, and the barcode under them, from a column of its own.
QList<label::Object> shelfTag() {
    label::Text name;
    name.text = "{Nama Barang}";
    name.bold = true;
    name.overflow = label::Overflow::Wrap;
    label::Text old;
    old.text = "{Harga Lama:rupiah}";
    old.points = 8;
    old.strike = true;
    label::Text price;
    price.text = "{Harga:rupiah}";
    price.points = 14;
    price.bold = true;
    price.align = label::Align::Right;
    return {placed(0.5, 0.5, 49, 29, label::Box{0.2, false}),
            placed(2, 2, 8, 4, label::Image{encoded(logoPicture(), "PNG")}),
            placed(11, 1, 37, 7.5, name),
            placed(2, 9, 20, 4, old),
            placed(22, 8.5, 26, 5, price),
            placed(2, 13.5, 46, 0, label::Line{0.3}),
            placed(2, 14, 46, 15, label::Barcode{label::BarcodeData::Column, "EAN", {}, "13"})};
}

QString shelfValue(int row, const QString &column) {
    if (column == "Nama Barang")
        return row == 0 ? "Kopi Arabika Gayo Premium 250 g" : "Teh Melati";
    if (column == "Harga Lama")
        return row == 0 ? "52000" : "";
    return column == "Harga" ? (row == 0 ? "45000" : "9000") : QString();
}

} // namespace

class TestLabelDesign : public QObject {
    Q_OBJECT

  private slots:
    // Every kind of object, with the values a designer gives it, written into a template and
    // read back: the same object, made into the same views, and written again the same.
    void objectsReadBackEqual_data() {
        QTest::addColumn<label::Object>("object");
        QTest::addColumn<QString>("element"); // as the file writes it, up to its content

        label::Text every{
            "Rp {Harga:rupiah}",  "DejaVu Serif", 14, true, true, true, label::Align::Right, 90,
            label::Overflow::Wrap};
        QTest::newRow("text, every option")
            << placed(2.5, 1.25, 40, 9, every)
            << R"(<text x-mm="2.5" y-mm="1.25" width-mm="40" height-mm="9" font="DejaVu Serif" )"
               R"(font-size="14" bold="1" italic="1" strike="1" align="right" rotation="90" )"
               R"(overflow="wrap">Rp {Harga:rupiah}</text>)";
        label::Text starting;
        starting.text = "{Nama Barang}";
        QTest::newRow("text as it starts")
            << placed(0, 0, 46, 5, starting)
            << R"(<text x-mm="0" y-mm="0" width-mm="46" height-mm="5" font-size="9">{Nama Barang}</text>)";
        label::Text twoLines;
        twoLines.text = "Kopi & \"Teh\" <Gayo>\nBaris 2";
        twoLines.points = 8;
        twoLines.align = label::Align::Centre;
        twoLines.rotation = 270;
        QTest::newRow("text on two lines, with marks XML escapes")
            << placed(1, 2, 30, 8, twoLines)
            << R"(<text x-mm="1" y-mm="2" width-mm="30" height-mm="8" font-size="8" align="center" )"
               "rotation=\"270\">Kopi &amp; &quot;Teh&quot; &lt;Gayo&gt;\nBaris 2</text>";
        QTest::newRow("barcode of the row's code")
            << placed(2, 18, 46, 11.5, label::Barcode{})
            << R"(<barcode x-mm="2" y-mm="18" width-mm="46" height-mm="11.5"/>)";
        QTest::newRow("QR code of another column")
            << placed(35, 2, 12.7, 12.7,
                      label::Barcode{label::BarcodeData::Column, "Tautan Produk", {}, "58"})
            << R"(<barcode x-mm="35" y-mm="2" width-mm="12.7" height-mm="12.7" column="Tautan Produk" symbology="58"/>)";
        QTest::newRow("Code 128 of fixed text")
            << placed(2, 2, 30, 8,
                      label::Barcode{label::BarcodeData::Fixed, {}, "PROMO-2027", "20"})
            << R"(<barcode x-mm="2" y-mm="2" width-mm="30" height-mm="8" text="PROMO-2027" symbology="20"/>)";
        const QByteArray png = encoded(logoPicture(), "PNG");
        QTest::newRow("PNG logo") << placed(1, 1, 10, 5, label::Image{png})
                                  << R"(<image x-mm="1" y-mm="1" width-mm="10" height-mm="5">)" +
                                         QString::fromLatin1(png.toBase64().left(20));
        // (Qt for Windows is built here without JPEG.)
        if (QImageWriter::supportedImageFormats().contains("jpeg")) {
            const QByteArray jpeg = encoded(logoPicture(), "JPEG");
            QTest::newRow("JPEG logo")
                << placed(1, 1, 10, 5, label::Image{jpeg})
                << R"(<image x-mm="1" y-mm="1" width-mm="10" height-mm="5">)" +
                       QString::fromLatin1(jpeg.toBase64().left(20));
        }
        if (label::drawsSvg())
            QTest::newRow("SVG logo")
                << placed(1, 1, 10, 5, label::Image{kSvgLogo})
                << R"(<image x-mm="1" y-mm="1" width-mm="10" height-mm="5">)" +
                       QString::fromLatin1(kSvgLogo.toBase64().left(20));
        QTest::newRow("box outlined")
            << placed(0.5, 0.5, 49, 29, label::Box{0.25, false})
            << R"(<box x-mm="0.5" y-mm="0.5" width-mm="49" height-mm="29" outline-mm="0.25"/>)";
        QTest::newRow("box filled, no outline")
            << placed(30, 20, 18.5, 8, label::Box{0, true})
            << R"(<box x-mm="30" y-mm="20" width-mm="18.5" height-mm="8" outline-mm="0" fill="1"/>)";
        QTest::newRow("line rising to the right")
            << placed(2, 17, 46, -3.5, label::Line{0.3})
            << R"(<line x-mm="2" y-mm="17" width-mm="46" height-mm="-3.5" thickness-mm="0.3"/>)";
    }
    void objectsReadBackEqual() {
        QFETCH(label::Object, object);
        QFETCH(QString, element);
        const ReportPage page = labelPage({object});
        const QByteArray file = written({page});
        QVERIFY2(QString::fromUtf8(file).contains(element), file.constData());
        QString error;
        const QList<ReportPage> read = readTemplate(file, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(read.size(), 1);
        QVERIFY(read.constFirst().labels);
        QCOMPARE(read.constFirst().labels->objects, QList<label::Object>{object});
        QCOMPARE(read.constFirst().labels->views, page.labels->views);
        QCOMPARE(written(read), file);
    }

    // The views an object makes, in the page's units: each edge at the nearest unit, a line's
    // second end to either side, a thickness to a fraction, a logo with its own pixels.
    // A photo's JPEG as a camera writes it, turned by its EXIF orientation: read turned as it was
    // taken, by Qt's reader or, where the build's Qt reads no JPEG (Windows), the system's.
    void aJpegLogoReadsTurnedAsTaken_data() {
        QTest::addColumn<int>("orientation"); // 0: the file has no EXIF
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("dark"); // a pixel of the black half
        QTest::addColumn<QPoint>("light");
        QTest::addColumn<bool>("big"); // the EXIF's numbers most significant byte first
        QTest::newRow("as it is") << 0 << QSize(40, 20) << QPoint(5, 10) << QPoint(35, 10)
                                  << false;
        QTest::newRow("turned a quarter right")
            << 6 << QSize(20, 40) << QPoint(10, 5) << QPoint(10, 35) << false;
        QTest::newRow("upside down") << 3 << QSize(40, 20) << QPoint(35, 10) << QPoint(5, 10)
                                     << false;
        QTest::newRow("turned a quarter left, most significant byte first")
            << 8 << QSize(20, 40) << QPoint(10, 35) << QPoint(10, 5) << true;
    }
    void aJpegLogoReadsTurnedAsTaken() {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QPoint, dark);
        QFETCH(QPoint, light);
        QFETCH(bool, big);
        // 40 x 20 pixels, black on the left half and white on the right.
        QByteArray jpeg = QByteArray::fromBase64(
            "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoHBwYIDAoMDAsKCwsNDh"
            "IQDQ4RDgsLEBYQERMUFRUVDA8XGBYUGBIUFRT/wAALCAAUACgBAREA/8QAFgABAQEAAAAAAAAAAAAAAAAA"
            "CQAK/8QAGBABAAMBAAAAAAAAAAAAAAAAAAlHhcT/2gAIAQEAAD8AKpFUgtu3E7yqJlXRVILbtxO8qiZV0V"
            "SC27cTvKon/9k=");
        if (orientation > 0) {
            // An EXIF segment after the JFIF one: a TIFF header in the byte order the camera
            // chose and one entry, Orientation (274), a short.
            const auto number = [big](int value, int bytesLong) {
                QByteArray bytes;
                for (int k = 0; k < bytesLong; ++k)
                    bytes += char(value >> (8 * (big ? bytesLong - 1 - k : k)));
                return bytes;
            };
            const QByteArray tiff = QByteArray(big ? "MM" : "II") + number(42, 2) + number(8, 4) +
                                    number(1, 2) + number(274, 2) + number(3, 2) + number(1, 4) +
                                    number(orientation, 2) + number(0, 2) + number(0, 4);
            const QByteArray exif = QByteArray("\xff\xe1\x00", 3) + char(2 + 6 + tiff.size()) +
                                    QByteArray("Exif\0\0", 6) + tiff;
            jpeg.insert(20, exif);
        }
        QCOMPARE(label::exifOrientation(jpeg), std::max(1, orientation));
        QCOMPARE(label::imageProblem(jpeg), QString());
        const QImage image = label::decodeImage(jpeg);
        QCOMPARE(image.size(), size);
        QVERIFY2(qGray(image.pixel(dark)) < 64, qPrintable(QString::number(qGray(image.pixel(dark)))));
        QVERIFY2(qGray(image.pixel(light)) > 192,
                 qPrintable(QString::number(qGray(image.pixel(light)))));
    }

    void objectsBecomeViewsInUnits() {
        const QList<label::Object> objects{
            placed(2.5, 1.25, 40, 9,
                   label::Text{"{Nama Barang}",
                               {},
                               10,
                               true,
                               true,
                               true,
                               label::Align::Centre,
                               180,
                               label::Overflow::Wrap}),
            placed(35, 2, 12.7, 12.7,
                   label::Barcode{label::BarcodeData::Column, "Tautan", {}, "58"}),
            placed(1, 1, 10, 5, label::Image{encoded(logoPicture(), "PNG")}),
            placed(0.5, 0.5, 49, 29, label::Box{0.3, true}),
            placed(2, 17, 46, -3.5, label::Line{0.25})};
        const QList<ReportView> views = viewsOf(objects, 203);
        QCOMPARE(views.size(), 5);
        // At 203 units an inch: 2.5 mm is 19.98 units, 42.5 mm 339.67, 1.25 mm 9.99, 10.25 mm
        // 81.92.
        QCOMPARE(described(views),
                 (QStringList{"T 20,10 320x72 10pt bold center {Nama Barang}", "P 280,16 101x101",
                              "I 8,8 80x40", "B 4,4 392x232", "- 16,136 368x-28"}));
        const ReportView &text = views.at(0);
        QVERIFY(text.italic && text.strike && text.wrap && !text.oneLine);
        QCOMPARE(text.rotation, 180);
        QCOMPARE(views.at(1).dataSource, label::BarcodeData::Column);
        QCOMPARE(views.at(1).dataValue, QString("Tautan"));
        QCOMPARE(views.at(1).ownSymbology, QString("58"));
        QVERIFY(views.at(1).picture.isNull());
        QCOMPARE(views.at(2).picture.image().convertToFormat(QImage::Format_RGB32), logoPicture());
        // 0.3 mm is 2.398 units at 203 an inch, 0.25 mm 1.998.
        QCOMPARE(qRound(views.at(3).stroke * 1000), 2398);
        QVERIFY(views.at(3).filled);
        QCOMPARE(qRound(views.at(4).stroke * 1000), 1998);
        // An SVG is drawn as large as fits its box at 600 dots an inch: 10 x 5 mm, 237 x 119
        // dots, its 2:1 at 237 x 118.
        if (label::drawsSvg()) {
            const ReportView svg = viewOf(placed(1, 1, 10, 5, label::Image{kSvgLogo}), 203);
            QCOMPARE(svg.picture.size(), QSize(237, 118));
            const QImage drawn = svg.picture.image();
            QCOMPARE(QColor(drawn.pixel(50, 60)), QColor(Qt::red));
            QCOMPARE(QColor(drawn.pixel(180, 60)), QColor(Qt::blue));
        }
    }

    // Millimetres as the user typed them: read with a comma or a point, written with a point in
    // as few digits as give the number back.
    void millimetresAreKeptAsTyped() {
        const QList<ReportPage> read =
            readTemplate(R"(<report><page width="400" height="240" units-per-inch="203">
            <labels columns="1" rows="1" width="400" height="240">
              <text x-mm="2,5" y-mm=" 1.25 " width-mm="40,05" height-mm="7">{Harga}</text>
            </labels></page></report>)");
        QCOMPARE(read.size(), 1);
        const label::Object &object = read.constFirst().labels->objects.value(0);
        QCOMPARE(object.x, 2.5);
        QCOMPARE(object.y, 1.25);
        QCOMPARE(object.width, 40.05);
        QVERIFY(written(read).contains(
            R"(<text x-mm="2.5" y-mm="1.25" width-mm="40.05" height-mm="7" font-size="9">{Harga}</text>)"));
    }

    // A template's bad values are refused, each with where it is and why, in Indonesian.
    void badValuesAreRefused_data() {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("message");
        QTest::newRow("a place that is no number")
            << QByteArray(R"(<text x-mm="dua">A</text>)")
            << "x-mm harus ukuran dalam mm dari -2540 sampai 2540: dua";
        QTest::newRow("a point and a comma")
            << QByteArray(R"(<box x-mm="1.250,5"/>)")
            << "x-mm harus ukuran dalam mm dari -2540 sampai 2540: 1.250,5";
        QTest::newRow("a box of a negative width")
            << QByteArray(R"(<box x-mm="1" width-mm="-3"/>)")
            << "width-mm harus ukuran dalam mm dari 0 sampai 2540: -3";
        QTest::newRow("a line longer than a label can be")
            << QByteArray(R"(<line x-mm="1" width-mm="3000"/>)")
            << "width-mm harus ukuran dalam mm dari -2540 sampai 2540: 3000";
        QTest::newRow("a thickness past 100 mm")
            << QByteArray(R"(<line x-mm="1" width-mm="3" thickness-mm="150"/>)")
            << "thickness-mm harus ukuran dalam mm dari 0 sampai 100: 150";
        QTest::newRow("a turn of 45 degrees")
            << QByteArray(R"(<text x-mm="1" rotation="45">A</text>)")
            << "rotation harus 0, 90, 180 atau 270: 45";
        QTest::newRow("an overflow of no kind")
            << QByteArray(R"(<text x-mm="1" overflow="fold">A</text>)")
            << "overflow harus shrink atau wrap: fold";
        QTest::newRow("an alignment of no kind")
            << QByteArray(R"(<text x-mm="1" align="middle">A</text>)")
            << "align harus left, center atau right: middle";
        QTest::newRow("a size of 0 points")
            << QByteArray(R"(<text x-mm="1" font-size="0">A</text>)")
            << "font-size harus bilangan bulat dari 1 sampai 500: 0";
        QTest::newRow("italic in words")
            << QByteArray(R"(<text x-mm="1" italic="ya">A</text>)") << "italic harus 0 atau 1: ya";
        QTest::newRow("a barcode of a column and a text")
            << QByteArray(R"(<barcode x-mm="1" column="SKU" text="A-1"/>)")
            << "<barcode> mengambil datanya dari column atau dari text, tidak dari keduanya";
        QTest::newRow("a barcode of a column without a name")
            << QByteArray(R"(<barcode x-mm="1" column=" "/>)")
            << "column pada <barcode> tidak boleh kosong";
        QTest::newRow("a symbology the encoder has not")
            << QByteArray(R"(<barcode x-mm="1" symbology="999"/>)")
            << "simbologi tidak dikenal: 999";
        QTest::newRow("a box placed in units")
            << QByteArray(R"(<box left="10" top="10" width="100" height="50"/>)")
            << "<box> di dalam <labels> diletakkan dalam mm (x-mm, y-mm, width-mm, height-mm), "
               "bukan dengan left";
        QTest::newRow("an object of no kind")
            << QByteArray(R"(<ellipse x-mm="1"/>)")
            << "elemen tidak dikenal di dalam <labels>: <ellipse>";
        QTest::newRow("an image without a picture")
            << QByteArray(R"(<image x-mm="1" width-mm="5" height-mm="5"/>)") << "gambar kosong";
        QTest::newRow("an image that is no base64")
            << QByteArray(R"(<image x-mm="1">bukan*gambar</image>)") << "isi <image> bukan base64";
        QTest::newRow("an image that is text")
            << QByteArray(R"(<image x-mm="1">)") + QByteArray("Halo dunia").toBase64() + "</image>"
            << "gambar bukan berkas PNG, JPEG atau SVG";
        // A PNG's start and 2 MB of noise after it: refused before it is decoded.
        QByteArray noise(8 + 4 * (512 * 1024 + 1), '\0'); // 2 MB and 12 bytes
        noise.replace(0, 8, "\x89PNG\r\n\x1a\n");
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data() + 8),
                                      (noise.size() - 8) / 4);
        QTest::newRow("an image of more than 2 MB")
            << QByteArray(R"(<image x-mm="1">)") + noise.toBase64() + "</image>"
            << "gambar lebih dari 2 MB";
        // 20 million white pixels pack into a few kilobytes.
        QImage huge(5000, 4000, QImage::Format_Mono);
        huge.fill(1);
        QTest::newRow("an image of 20 million pixels")
            << QByteArray(R"(<image x-mm="1">)") + encoded(huge, "PNG").toBase64() + "</image>"
            << "gambar 5000 x 4000 piksel terlalu besar: paling banyak 16 juta piksel";
        const QByteArray png = encoded(logoPicture(), "PNG");
        QTest::newRow("a PNG cut short")
            << QByteArray(R"(<image x-mm="1">)") + png.left(png.size() / 2).toBase64() + "</image>"
            << "gambar tidak dapat dibaca";
        if (label::drawsSvg()) {
            const QByteArray elsewhere =
                R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10">)"
                R"(<image xlink:href="file:///etc/passwd" width="10" height="10"/></svg>)";
            QTest::newRow("an SVG that draws another file")
                << QByteArray(R"(<image x-mm="1">)") + elsewhere.toBase64() + "</image>"
                << "gambar SVG tidak boleh merujuk berkas lain";
        }
    }
    void badValuesAreRefused() {
        QFETCH(QByteArray, element);
        QFETCH(QString, message);
        QString error;
        const QList<ReportPage> pages =
            readTemplate("<report><page width=\"400\" height=\"240\" units-per-inch=\"203\">\n"
                         "<labels columns=\"1\" rows=\"1\" width=\"400\" height=\"240\">\n" +
                             element + "\n</labels></page></report>",
                         &error);
        QVERIFY2(error.startsWith("baris 3, kolom "), qPrintable(error));
        QVERIFY2(error.contains(": " + message), qPrintable(error));
    }

    // What an element leaves out takes its default (a place at the label's corner, 9 pt), and the
    // largest values taken are taken.
    void leftOutAndLargestValuesRead() {
        QString error;
        const QList<ReportPage> pages = readTemplate(
            "<report><page width=\"400\" height=\"240\" units-per-inch=\"203\">\n"
            "<labels columns=\"1\" rows=\"1\" width=\"400\" height=\"240\">\n"
            "<box width-mm=\"5\" height-mm=\"4\"/><text width-mm=\"30\" height-mm=\"5\">A</text>"
            "<text x-mm=\"1\" width-mm=\"30\" height-mm=\"5\" font-size=\"500\" "
            "rotation=\"270\">B</text>\n</labels></page></report>",
            &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QList<label::Object> objects = pages.value(0).labels->objects;
        QCOMPARE(objects.size(), 3);
        QCOMPARE(objects.at(0), placed(0, 0, 5, 4, label::Box{}));
        QCOMPARE(objects.at(1).as<label::Text>()->points, 9);
        QCOMPARE(objects.at(2).as<label::Text>()->points, 500);
        QCOMPARE(objects.at(2).as<label::Text>()->rotation, 270);
    }

    // The templates that come with Ombarik and the page template of the earlier form read as the
    // reader before objects read them, and their labels lay out the same: the views written out
    // here are what that reader and layout gave, for two rows of a shop's list (the second name
    // too long for its box at 9 pt) and a barcode of 190 x 100 units.
    void earlierTemplatesReadAsBefore_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("views"); // the page's own, then the label's
        QTest::addColumn<QStringList>("laid");  // the first page laid out
        QTest::newRow("report page of five pictures")
            << QString(TEMPLATE_FILE) << "827x1169 at 100, margins 50 50 50 50"
            << QStringList{"P 0,0 0x0 name=Picture1", "P 0,0 0x0 name=Picture2",
                           "P 0,0 0x0 name=Picture3", "P 0,0 0x0 name=Picture4",
                           "P 0,0 0x0 name=Picture5"}
            << QStringList{};
        QTest::newRow("thermal roll of three labels")
            << QString(TEMPLATES_DIR "/label-3-kolom-203dpi.lrf")
            << "831x200 at 203, margins 16 0 0 0"
            << QStringList{"grid 3x1 at 0,0 256x200 gaps 16,0"}
            << QStringList{"L1 P 33,50 190x100 name=Label1", "L2 P 305,50 190x100 name=Label2"};
        QTest::newRow("thermal shelf label 50 x 30 mm")
            << QString(TEMPLATES_DIR "/rak-203dpi-50x30.lrf") << "400x240 at 203, margins 0 0 0 0"
            << QStringList{"grid 1x1 at 0,0 400x240 gaps 0,0",
                           "T 10,2 380x34 9pt center {Nama Barang}", "P 10,37 380x166",
                           "T 10,204 380x35 12pt bold center {Harga:rupiah}"}
            << QStringList{"L1 T 10,2 380x34 9pt center one-line Kopi Arabika Gayo #1 name=Label1",
                           "L1 P 105,70 190x100 name=Label1",
                           "L1 T 10,204 380x35 12pt bold center one-line Rp 45.000 name=Label1"};
        QTest::newRow("A4 shelf sheet 3 x 7")
            << QString(TEMPLATES_DIR "/rak-a4-3x7.lrf") << "1240x1754 at 150, margins 0 0 0 0"
            << QStringList{"grid 3x7 at 43,89 375x225 gaps 15,0",
                           "T 12,4 351x32 9pt center {Nama Barang}", "P 12,36 351x158",
                           "T 12,195 351x28 12pt bold center {Harga:rupiah}"}
            << QStringList{
                   "L1 T 55,93 351x32 9pt center one-line Kopi Arabika Gayo #1 name=Label1",
                   "L1 P 135,154 190x100 name=Label1",
                   "L1 T 55,284 351x28 12pt bold center one-line Rp 45.000 name=Label1",
                   "L2 T 445,93 351x32 7pt center one-line Keripik Singkong Pedas Manis Level "
                   "Lima Ekstra name=Label2",
                   "L2 P 525,154 190x100 name=Label2",
                   "L2 T 445,284 351x28 12pt bold center one-line Rp 9.000 name=Label2"};
    }
    void earlierTemplatesReadAsBefore() {
        QFETCH(QString, file);
        QFETCH(QString, page);
        QFETCH(QStringList, views);
        QFETCH(QStringList, laid);
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QList<ReportPage> pages = readTemplate(in.readAll());
        QCOMPARE(pages.size(), 1);
        const ReportPage &p = pages.constFirst();
        QCOMPARE(QString("%1x%2 at %3, margins %4 %5 %6 %7")
                     .arg(p.width)
                     .arg(p.height)
                     .arg(p.unitsPerInch)
                     .arg(p.marginLeft)
                     .arg(p.marginTop)
                     .arg(p.marginRight)
                     .arg(p.marginBottom),
                 page);
        QStringList seen = described(p.views);
        if (p.labels) {
            const LabelGrid &g = *p.labels;
            QVERIFY(g.objects.isEmpty());
            QCOMPARE(g.dx + g.dy + g.x0 + g.y0, 0.0);
            seen << QString("grid %1x%2 at %3,%4 %5x%6 gaps %7,%8")
                        .arg(g.columns)
                        .arg(g.rows)
                        .arg(g.left)
                        .arg(g.top)
                        .arg(g.width)
                        .arg(g.height)
                        .arg(g.gapX)
                        .arg(g.gapY)
                 << described(g.views);
        }
        QCOMPARE(seen, views);
        // Every view is of the earlier two kinds, drawn as before: no text turned, wrapped,
        // slanted or struck, no barcode of another column or symbology.
        QList<ReportView> all = p.views;
        if (p.labels)
            all << p.labels->views;
        for (const ReportView &view : std::as_const(all)) {
            QVERIFY(view.kind == ReportView::Picture || view.kind == ReportView::Text);
            QVERIFY(!view.italic && !view.strike && !view.wrap && view.rotation == 0);
            QVERIFY(view.dataSource == label::BarcodeData::Code && view.ownSymbology.isEmpty());
        }
        if (!p.labels)
            return;
        // Texts are fitted as their font measures them.
        if (!platformHasFonts() && !fieldsIn(*p.labels).isEmpty())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        QImage barcode(190, 100, QImage::Format_RGB32);
        barcode.fill(Qt::white);
        const QList<ReportPage> pagesLaid = layOutLabels(
            p, *p.labels,
            {{barcode, 0, "13", "8991234501017"}, {barcode, 1, "13", "8991234501024"}}, 0,
            [](int row, const QString &name) {
                if (name == "Nama Barang")
                    return row == 0 ? QString("Kopi Arabika Gayo #1")
                                    : QString("Keripik Singkong Pedas Manis Level Lima Ekstra");
                return name == "Harga" ? QString(row == 0 ? "45000" : "9.000") : QString();
            });
        QCOMPARE(described(pagesLaid.value(0).views), laid);
    }

    // Boxes, lines and logos on paper, at one dot a unit: an outline inside its box (one of a
    // small box too), a fill, a level line centred on its path, an upright one, a slanted one as
    // thick as its stroke, a logo as large as its box holds it, centred, its proportions kept.
    void shapesAreDrawnWhereTheyStand() {
        ReportPage page;
        page.width = 200;
        page.height = 100;
        page.marginLeft = 5; // counted in, as every view's place is
        ReportView outline = view(ReportView::Box, 5, 10, 50, 30);
        outline.stroke = 2.4; // 2 dots
        ReportView filled = view(ReportView::Box, 65, 10, 20, 20);
        filled.filled = true;
        ReportView level = view(ReportView::Line, 5, 60, 100, 0);
        level.stroke = 3;
        ReportView upright = view(ReportView::Line, 180, 90, 0, -80); // drawn from the bottom up
        upright.stroke = 0.4;                                         // at least one dot
        ReportView logo = view(ReportView::Image, 115, 50, 40, 40);
        logo.picture = logoPicture();
        ReportView small = view(ReportView::Box, 95, 10, 5, 5); // 1 dot inside its outline
        small.stroke = 2.4;
        ReportView slanted = view(ReportView::Line, 95, 20, 60, 20);
        slanted.stroke = 4.4; // 4 dots
        page.views = {outline, filled, level, upright, logo, small, slanted};
        const QImage image = painted(page);
        const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        // The outline: 2 dots inside the box from (10, 10) to (59, 39), white within.
        QCOMPARE(inked(image, QRect(8, 8, 54, 34)), QRect(10, 10, 50, 30));
        QVERIFY(dark(11, 11) && dark(58, 38) && dark(30, 10) && dark(30, 39));
        QVERIFY(!dark(12, 12) && !dark(57, 37) && !dark(35, 25));
        QCOMPARE(inked(image, QRect(68, 8, 24, 24)), QRect(70, 10, 20, 20));
        QVERIFY(dark(80, 20));
        // 3 dots across y = 60, from x = 10 to 109.
        QCOMPARE(inked(image, QRect(0, 50, 114, 20)), QRect(10, 59, 100, 3));
        QCOMPARE(inked(image, QRect(180, 0, 10, 100)), QRect(185, 10, 1, 80));
        // The logo's 2:1 in a square: 40 x 20, 10 from the box's top.
        QCOMPARE(QColor(image.pixel(125, 58)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(121, 61)), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(158, 78)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(125, 81)), QColor(Qt::white));
        // A box whose outline leaves one dot inside is an outline still.
        QCOMPARE(inked(image, QRect(97, 8, 11, 9)), QRect(100, 10, 5, 5));
        QVERIFY(dark(101, 11) && !dark(102, 12));
        // A slanted line of 4 dots from (100, 20) to (160, 40): 4 dots down through x = 130.
        QCOMPARE(inked(image, QRect(130, 16, 1, 30)), QRect(130, 28, 1, 4));
        // Paper round the objects stays white.
        QCOMPARE(QColor(image.pixel(195, 5)), QColor(Qt::white));
    }

    // What hangs past the paper's edge is cut at it, after a logo as before one: the drawing
    // round the paper (the preview's background) stays as it was.
    void viewsAreCutAtThePapersEdge() {
        ReportPage page;
        page.width = 100;
        page.height = 50;
        ReportView logo = view(ReportView::Image, 10, 10, 40, 20);
        logo.picture = logoPicture();
        ReportView past = view(ReportView::Box, 80, 30, 50, 30);
        past.filled = true;
        page.views = {logo, past};
        QImage image(130, 70, QImage::Format_RGB32);
        image.fill(Qt::gray);
        {
            QPainter painter(&image);
            paintPage(painter, page, PageScale::uniform(1.0));
        }
        QCOMPARE(QColor(image.pixel(30, 20)), QColor(Qt::blue));
        QCOMPARE(inked(image, QRect(60, 0, 70, 70)), QRect(80, 30, 20, 20));
        QCOMPARE(QColor(image.pixel(110, 40)), QColor(Qt::gray));
    }

    // A text turned by a quarter runs along its box's height; struck through, a line crosses it
    // from its first letter to its last; italic, it slants.
    void textsAreTurnedAndStruck() {
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        ReportPage page;
        page.width = 400;
        page.height = 300;
        page.unitsPerInch = 150;
        const auto text = [](int left, int top, int width, int height) {
            ReportView v = view(ReportView::Text, left, top, width, height);
            v.text = "Rp 45.000";
            v.fontSize = 12;
            v.oneLine = true;
            v.align = Qt::AlignHCenter;
            return v;
        };
        ReportView level = text(0, 0, 200, 40);
        ReportView turned = text(250, 0, 40, 200);
        turned.rotation = 90;
        turned.align = Qt::AlignLeft;
        ReportView struck = text(0, 100, 200, 40);
        struck.strike = true;
        page.views = {level, turned, struck};
        const QImage image = painted(page);
        const QRect across = inked(image, QRect(0, 0, 200, 40));
        const QRect along = inked(image, QRect(250, 0, 40, 200));
        QVERIFY2(across.width() > 3 * across.height(), qPrintable(QString::number(across.width())));
        // The same text, a quarter turned: as tall as the other is wide, to a dot.
        QVERIFY2(std::abs(along.height() - across.width()) <= 1 &&
                     std::abs(along.width() - across.height()) <= 1,
                 qPrintable(QString("%1x%2").arg(along.width()).arg(along.height())));
        QVERIFY(QRect(250, 0, 40, 200).contains(along));
        // Turned clockwise, its start, aligned left, is at the box's top.
        QVERIFY2(along.top() <= 2, qPrintable(QString::number(along.top())));
        // A struck text has a row of ink from its first letter's left to its last's right; the
        // plain one has none.
        const auto longestRun = [&image](const QRect &area) {
            int longest = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                int run = 0;
                for (int x = area.left(); x <= area.right(); ++x) {
                    run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
            }
            return longest;
        };
        const QRect strike = inked(image, QRect(0, 100, 200, 40));
        QVERIFY2(longestRun(strike) >= strike.width() - 2,
                 qPrintable(QString("%1 of %2").arg(longestRun(strike)).arg(strike.width())));
        QVERIFY(longestRun(across) < across.width() / 3);
    }

    // A text to be wrapped: onto as many lines as its box holds at its size, then a point at a
    // time smaller, then cut. In Liberation Sans an "M" is 0.833 of the size, a space 0.278, a
    // line 1.117 high and 1.150 from the next: at 9 pt and 100 units an inch, "MMMM MMMM" is 86.8
    // units wide and two lines take 28.3 units (25.1 at 8 pt, three at 9 pt 42.7).
    void wrappedTextsFitTheirBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("cut");
        const QString four = "MMMM MMMM MMMM MMMM";
        QTest::newRow("one line at its size")
            << "MMMM MMMM" << QSize(90, 29) << "MMMM MMMM" << 9 << false;
        QTest::newRow("two lines at its size")
            << four << QSize(90, 29) << "MMMM MMMM\nMMMM MMMM" << 9 << false;
        QTest::newRow("two lines a point smaller")
            << four << QSize(90, 28) << "MMMM MMMM\nMMMM MMMM" << 8 << false;
        QTest::newRow("three lines in a box of three")
            << four + " MMMM" << QSize(90, 43) << "MMMM MMMM\nMMMM MMMM\nMMMM" << 9 << false;
        QTest::newRow("its own line break")
            << "Kopi\nGayo" << QSize(90, 29) << "Kopi\nGayo" << 9 << false;
        // At 6 pt three words fit a line, and the box holds one: the rest cut short.
        QTest::newRow("cut at 6 pt") << QString("MMMM ").repeated(10).trimmed() << QSize(90, 16)
                                     << "MMMM MMMM MMM\u2026" << 6 << true;
        QTest::newRow("a word wider than the box")
            << QString(20, u'M') << QSize(90, 29) << QString(11, u'M') + "\u2026" << 6 << true;
    }
    void wrappedTextsFitTheirBox() {
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        if (labelFontFamily() != "Liberation Sans")
            QSKIP("Measured in Liberation Sans (fonts-liberation).");
        QFETCH(QString, text);
        QFETCH(QSize, box);
        QFETCH(QString, lines);
        QFETCH(int, points);
        QFETCH(bool, cut);
        const FittedText fitted = fitWrapped(text, 9, false, false, box.width(), box.height(), 100);
        QCOMPARE(fitted.text, lines);
        QCOMPARE(fitted.fontSize, points);
        QCOMPARE(fitted.cut, cut);
    }

    // A designed label on each of two labels: its texts filled from the row (the name wrapped,
    // the old price struck through), the frame, logo and line where they stand on every label,
    // the barcode centred in its box with its object's column and symbology carried along.
    void aDesignedLabelIsLaidOutFromItsRow() {
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        ReportPage page = labelPage(shelfTag());
        page.width = 2 * 400 + 16;
        page.labels->columns = 2;
        page.labels->gapX = 16;
        QImage barcode(226, 116, QImage::Format_RGB32);
        barcode.fill(Qt::white);
        const QList<ReportPage> pages =
            layOutLabels(page, *page.labels,
                         {{barcode, 0, "13", "8991234501017"}, {barcode, 1, "13", "8991234501024"}},
                         0, shelfValue);
        QCOMPARE(pages.size(), 1);
        const QList<ReportView> &views = pages.constFirst().views;
        QCOMPARE(views.size(), 14);
        // At 203 units an inch; the second label 416 units to the right. The barcode centred in
        // its box of 368 x 120 units from (16, 112): 71 units in, 2 down.
        QStringList seen = described(views);
        seen[2] = seen[2].section(QChar(0x20), 0, 6); // the name's lines are looked at below
        QCOMPARE(seen, (QStringList{
                           "L1 B 4,4 392x232 name=Label1", "L1 I 16,16 64x32 name=Label1",
                           "L1 T 88,8 296x60 9pt bold left",
                           "L1 T 16,72 160x32 8pt left one-line Rp 52.000 name=Label1",
                           "L1 T 176,68 208x40 14pt bold right one-line Rp 45.000 name=Label1",
                           "L1 - 16,108 368x0 name=Label1", "L1 P 87,114 226x116 name=Label1",
                           "L2 B 420,4 392x232 name=Label2", "L2 I 432,16 64x32 name=Label2",
                           "L2 T 504,8 296x60 9pt bold left Teh Melati name=Label2",
                           "L2 T 432,72 160x32 8pt left one-line  name=Label2",
                           "L2 T 592,68 208x40 14pt bold right one-line Rp 9.000 name=Label2",
                           "L2 - 432,108 368x0 name=Label2", "L2 P 503,114 226x116 name=Label2"}));
        // The name on two lines at 9 pt, each within its box of 296 units (36.5 mm): the words
        // in their order, broken between them.
        const ReportView &name = views.at(2);
        QVERIFY(name.wrap && !name.oneLine && !name.cut);
        const QStringList lines = name.text.split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.join(' '), QString("Kopi Arabika Gayo Premium 250 g"));
        QVERIFY(views.at(3).strike && !views.at(4).strike);
        QVERIFY(qAbs(views.at(0).stroke - 1.598) < 0.001); // 0.2 mm
        QVERIFY(!views.at(1).picture.isNull());
        const ReportView &code = views.at(6);
        QCOMPARE(code.data, QString("8991234501017"));
        QCOMPARE(code.symbology, QString("13"));
        QCOMPARE(code.dataSource, label::BarcodeData::Column);
        QCOMPARE(code.dataValue, QString("EAN"));
        QCOMPARE(code.ownSymbology, QString("13"));
        // A text turned by a quarter is fitted to its box's height: "Rp 45.000" at 14 pt, about
        // 84 units long at 100 an inch, keeps its size in a box 31 units wide and 110 high.
        label::Text turned;
        turned.text = "{Harga:rupiah}";
        turned.points = 14;
        turned.rotation = 270;
        ReportPage upright = labelPage({placed(2, 2, 8, 28, turned)}, 100);
        const QList<ReportPage> laid =
            layOutLabels(upright, *upright.labels, {{barcode, 0}}, 0, shelfValue);
        QCOMPARE(laid.constFirst().views.at(0).text, QString("Rp 45.000"));
        QCOMPARE(laid.constFirst().views.at(0).fontSize, 14);
        QCOMPARE(laid.constFirst().views.at(0).rotation, 270);
    }

    // The shelf tag printed to PDF at 600 dpi: the name's two lines, the old price and the price
    // read back as text, the logo is an image of its own, and the barcode scans.
    void aDesignedLabelPrintsToPdf() {
        ReportPage page = labelPage(shelfTag());
        const QImage barcode = QImage::fromData(zintPng(13, "899123450101"));
        QCOMPARE(barcode.size(), QSize(226, 116));
        const QList<ReportPage> pages =
            layOutLabels(page, *page.labels, {{barcode, 0, "13", "8991234501017"}}, 0, shelfValue);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("rak.pdf");
        QString why;
        QVERIFY2(writePdf(pdf, pages, 600, &why), qPrintable(why));
        const QImage printed = rasterizePdf(pdf, 300);
        QVERIFY(!printed.isNull());
        QCOMPARE(decodeBarcodes(printed), QStringList{"8991234501017"});
        const QStringList images =
            QString::fromUtf8(runHostProgram("pdfimages", {"-list", hostPath(pdf)}).output)
                .split('\n', Qt::SkipEmptyParts)
                .mid(2);
        QStringList sizes;
        for (const QString &line : images) {
            const QStringList column = line.simplified().split(' ');
            sizes << QString("%1x%2 %3").arg(column.value(3), column.value(4), column.value(5));
        }
        sizes.sort();
        QCOMPARE(sizes, (QStringList{"226x116 rgb", "40x20 rgb"}));
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        const QStringList text =
            QString::fromUtf8(runHostProgram("pdftotext", {"-layout", hostPath(pdf), "-"}).output)
                .split('\n', Qt::SkipEmptyParts);
        const QStringList name = pages.constFirst().views.at(2).text.split('\n');
        QCOMPARE(name.size(), 2);
        // Each of the name's lines on a line of its own, the first above the second.
        const auto lineWith = [&text](const QString &words) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text.at(i).contains(words))
                    return i;
            }
            return qsizetype(-1);
        };
        const qsizetype first = lineWith(name.at(0));
        const qsizetype second = lineWith(name.at(1));
        QVERIFY2(first >= 0 && second > first && !text.at(first).contains(name.at(1)),
                 qPrintable(text.join('\n')));
        QVERIFY2(lineWith("Rp 52.000") >= 0 && lineWith("Rp 45.000") >= 0,
                 qPrintable(text.join('\n')));
    }

    // On a printer that keeps margins of its own (10 mm here) a page counts from the paper's
    // corner: the job leaves the printer in full-page mode with no margins, by which Windows'
    // print engine would move every dot otherwise.
    void aPrinterIsLeftWithNoMargins() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("cetak.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        ReportPage page;
        page.unitsPerInch = 300;
        page.width = 591; // 50 x 30 mm
        page.height = 354;
        ReportView frame = view(ReportView::Box, 6, 6, 579, 342);
        frame.stroke = 3;
        page.views = {frame};
        paintPages(printer, {page}, 300);
        QCOMPARE(printer.pageLayout().margins(QPageLayout::Point), QMarginsF(0, 0, 0, 0));
        QVERIFY(printer.fullPage());
        const QImage printed = rasterizePdf(pdf, 300);
        // The frame 6 dots from the paper's corner, to the dot the PDF's whole points round to.
        const QRect ink = inked(printed, printed.rect());
        QVERIFY2(std::abs(ink.left() - 6) <= 1 && std::abs(ink.top() - 6) <= 1 &&
                     std::abs(ink.width() - 579) <= 1 && std::abs(ink.height() - 342) <= 1,
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.width())
                                .arg(ink.height())));
    }

    // The README's shelf tag reads as the objects it shows (its logo's base64 cut short there,
    // a real one here).
    void theReadmeExampleReads() {
        QFile readme(README_FILE);
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype start = text.indexOf("**A label made of objects.**");
        QVERIFY(start > 0);
        const qsizetype from = text.indexOf("<labels ", start);
        const qsizetype to = text.indexOf("</labels>", from) + 9;
        QVERIFY(from > 0 && to > from);
        QString labels = text.mid(from, to - from);
        labels.replace("iVBORw0KGgoAAAANSUhEUgAA...",
                       QString::fromLatin1(encoded(logoPicture(), "PNG").toBase64()));
        QString error;
        const QList<ReportPage> read = readTemplate(
            ("<report><page size=\"A4\" units-per-inch=\"150\">" + labels + "</page></report>")
                .toUtf8(),
            &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QList<label::Kind> kinds;
        for (const label::Object &object : read.constFirst().labels->objects)
            kinds << object.kind();
        QCOMPARE(kinds, (QList<label::Kind>{label::Kind::Box, label::Kind::Image, label::Kind::Text,
                                            label::Kind::Text, label::Kind::Text, label::Kind::Line,
                                            label::Kind::Barcode}));
    }

    // Labels laid out and saved as a report (.lrp) open again as they were: a logo in its
    // colours, a box, a line and texts turned, slanted, struck through and wrapped.
    void aSavedReportKeepsItsObjects() {
        ReportPage page;
        page.width = 400;
        page.height = 240;
        page.unitsPerInch = 203;
        ReportView logo = view(ReportView::Image, 16, 16, 64, 32);
        logo.picture = logoPicture();
        logo.label = 1;
        ReportView frame = view(ReportView::Box, 4, 4, 392, 232);
        frame.stroke = 1.598;
        ReportView filled = view(ReportView::Box, 300, 200, 40, 20);
        filled.filled = true;
        ReportView line = view(ReportView::Line, 16, 108, 368, -20);
        line.stroke = 2.3976;
        ReportView name = view(ReportView::Text, 88, 8, 296, 60);
        name.text = "Kopi Arabika Gayo\nPremium 250 g";
        name.wrap = true;
        name.italic = true;
        ReportView old = view(ReportView::Text, 16, 72, 160, 32);
        old.text = "Rp 52.000";
        old.strike = true;
        old.rotation = 270;
        old.oneLine = true;
        page.views = {frame, logo, filled, line, name, old};
        QString error;
        const QList<ReportPage> read = readTemplate(written({page}), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(read.size(), 1);
        const QList<ReportView> &views = read.constFirst().views;
        QCOMPARE(views.size(), 6);
        QCOMPARE(views.at(1).picture.image().convertToFormat(QImage::Format_RGB32), logoPicture());
        QList<ReportView> shown = views;
        shown[1].picture = logo.picture; // compared above by its pixels
        QCOMPARE(shown, page.views);
    }

    // A label with texts and barcode boxes of both forms, in units and as objects, keeps them in
    // their order, each as an object; the earlier ones stand where they stood.
    void bothFormsInOneLabelKeepTheirOrder() {
        QString error;
        const QList<ReportPage> read = readTemplate(R"(<report><page size="A4" units-per-inch="150">
            <labels columns="3" rows="7" left="43" top="89" width="375" height="225" gap-x="15">
              <box x-mm="0.5" y-mm="0.5" width-mm="62.5" height-mm="37.1" outline-mm="0.2"/>
              <text left="12" top="4" width="351" height="32" font-size="9" align="center">{Nama Barang}</text>
              <picture left="12" top="36" width="351" height="158"/>
              <text x-mm="2" y-mm="33" width-mm="59.5" height-mm="4.5" font-size="12" bold="1" align="right">{Harga:rupiah}</text>
            </labels></page></report>)",
                                                    &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const LabelGrid &grid = *read.constFirst().labels;
        QCOMPARE(grid.objects.size(), 4);
        QCOMPARE(grid.objects.at(1).kind(), label::Kind::Text);
        QCOMPARE(grid.objects.at(2).kind(), label::Kind::Barcode);
        // 12 units at 150 an inch is 2.032 mm.
        QCOMPARE(qRound(grid.objects.at(1).x * 1000), 2032);
        QCOMPARE(
            described(grid.views),
            (QStringList{"B 3,3 369x219", "T 12,4 351x32 9pt center {Nama Barang}",
                         "P 12,36 351x158", "T 12,195 351x26 12pt bold right {Harga:rupiah}"}));
        // Written again, every one is an object, and reads back the same.
        const QList<ReportPage> again = readTemplate(written(read), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(again.constFirst().labels->views, grid.views);
    }
};

QTEST_MAIN(TestLabelDesign)
#include "tst_labeldesign.moc"
