// Every entry of "Tipe Barcode" and every option through the real zint encoder, as a user
// chooses them in the window: the entry's text word for word, the picture the encoder makes for
// the entry's symbology number, and, where ZXing or ZBar reads the symbology, the data it holds.
#include "testsupport.h"

#include "catalogue.h"
#include "widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Read {
    QString text;
    QString format;
};

// Reads a picture with ZXing, or ZBar where ZXing finds nothing (stacked DataBar). The encoder
// draws no quiet zone around 2D symbols, so the picture gets a white margin first.
Read readSymbol(const QImage &picture) {
    QImage padded(picture.size() + QSize(40, 40), QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter(&padded).drawImage(20, 20, picture);
    QTemporaryDir dir;
    const QString file = dir.filePath("symbol.png");
    padded.save(file);
    const QString out =
        QString::fromUtf8(runHostProgram("ZXingReader", {hostPath(file)}, 60000).output);
    static const QRegularExpression text("^Text:\\s+\"(.*)\"$",
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression format("^Format:\\s+(\\S+)$",
                                           QRegularExpression::MultilineOption);
    if (const auto t = text.match(out); t.hasMatch())
        return {t.captured(1), format.match(out).captured(1)};
    const QString line =
        QString::fromUtf8(runHostProgram("zbarimg", {"-q", hostPath(file)}, 60000).output)
            .section('\n', 0, 0);
    return {line.section(':', 1), line.section(':', 0, 0)};
}

// The encoder's own picture for a symbology number and data, made by running zint by hand.
QImage encodedByZint(int number, const QString &data, const QStringList &options = {}) {
    return QImage::fromData(zintPng(number, data, options)).convertToFormat(QImage::Format_RGB32);
}

QImage shown(const WindowFixture &f) {
    return f.child<QLabel>("Image1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestSymbologies : public QObject {
    Q_OBJECT

  private slots:
    void everyEntry_data() {
        QTest::addColumn<int>("index");      // where it stands in the list
        QTest::addColumn<QString>("entry");  // word for word
        QTest::addColumn<int>("number");     // zint's symbology number for it
        QTest::addColumn<QString>("data");   // valid for the symbology
        QTest::addColumn<QString>("read");   // what a reader finds; empty: no reader for it
        QTest::addColumn<QString>("format"); // as the reader names the symbology
        int index = 0;                       // rows stand in the list's order
        const auto row = [&index](const char *entry, int number, const char *data,
                                  const char *read = "", const char *format = "") {
            QTest::newRow(entry) << index++ << QString(entry) << number << QString(data)
                                 << QString(read) << QString(format);
        };
        const char *hibc = "A123BJC5D6E71";
        const char *hibcRead = "+A123BJC5D6E71G";
        const char *gs1 = "[01]09501101530003";
        row("01 Code 11", 1, "12345");
        row("02 Standard Code 2 of 5", 2, "12345");
        row("03 Interleaved 2 of 5", 3, "123456", "123456", "ITF");
        row("04 Code 2 of 5 IATA", 4, "12345");
        row("06 Code 2 of 5 Data Logic", 6, "12345");
        row("07 Code 2 of 5 Industrial", 7, "12345");
        row("08 Code 3 of 9 (Code 39)", 8, "CODE39", "CODE39", "Code39");
        row("09 Extended Code 3 of 9 (Code 39+)", 9, "ABC123", "ABC123", "Code39");
        row("13 EAN (Including EAN-8 and EAN-13)", 13, "978020137962", "9780201379624", "EAN-13");
        row("14 EAN + Check Digit", 14, "9780201379624", "9780201379624", "EAN-13");
        row("16 GS1-128 (UCC.EAN-128)", 16, gs1, "0109501101530003", "Code128");
        row("18 Codabar", 18, "A12345B", "12345", "Codabar");
        row("20 Code 128 (automatic subset switching)", 20, "OMB-12345", "OMB-12345", "Code128");
        row("21 Deutshe Post Leitcode", 21, "2045703000360", "20457030003605", "ITF");
        row("22 Deutshe Post Identcode", 22, "12345678901", "123456789016", "ITF");
        row("23 Code 16K", 23, "OMB16K");
        row("24 Code 49", 24, "OMB49");
        row("25 Code 93", 25, "CODE93", "CODE93", "Code93");
        row("28 Flattermarken", 28, "12345");
        row("29 GS1 DataBar-14", 29, "0950110153000", "09501101530003", "DataBar");
        row("30 GS1 DataBar Limited", 30, "0950110153000");
        row("31 GS1 DataBar Extended", 31, gs1, "0109501101530003", "DataBar-Exp");
        row("32 Telepen Alpha", 32, "TELEPEN");
        row("34 UPC A", 34, "72527273070", "725272730706", "UPC-A");
        row("35 UPC A + Check Digit", 35, "725272730706", "725272730706", "UPC-A");
        row("37 UPC E", 37, "0123456", "01234565", "UPC-E");
        row("38 UPC E + Check Digit", 38, "01234565", "01234565", "UPC-E");
        row("40 PostNet", 40, "12345");
        row("47 MSI Plessey", 47, "12345");
        row("49 FIM", 49, "A");
        row("50 LOGMARS", 50, "LOGMARS", "LOGMARS", "Code39");
        row("51 Pharmacode One-Track", 51, "1234");
        row("52 PZN", 52, "123456", "-01234562", "Code39");
        row("53 Pharmacode Two-Track", 53, "1234");
        row("55 PDF417", 55, "OMB-PDF417", "OMB-PDF417", "PDF417");
        row("56 PDF417 Truncated", 56, "OMB-PDF417", "OMB-PDF417", "PDF417");
        row("57 Maxicode", 57, "OMB MAXICODE", "OMB MAXICODE", "MaxiCode");
        row("58 QR Code (GS1 QR Code, GS1 Digital Link)", 58, "OMB-QR", "OMB-QR", "QRCode");
        row("60 Code 128 (Subset B)", 60, "Code128B", "Code128B", "Code128");
        row("63 Australia Post Standard Customer", 63, "12345678");
        row("66 Australia Post Reply Paid", 66, "12345678");
        row("67 Australia Post Routing", 67, "12345678");
        row("68 Australia Post Redirection", 68, "12345678");
        row("69 ISBN (EAN-13 with verification stage)", 69, "9780201379624", "9780201379624",
            "EAN-13");
        row("70 Royal Mail 4 State (RM4SCC)", 70, "OMB12345");
        row("71 Data Matrix (ECC200, GS1 DataMatrix)", 71, "OMB-DATAMATRIX", "OMB-DATAMATRIX",
            "DataMatrix");
        row("72 EAN-14", 72, "1234567890123", "0112345678901231", "Code128");
        row("74 Codablock-F", 74, "OMB CODABLOCK");
        row("75 NVE-18", 75, "12345678901234567", "00123456789012345675", "Code128");
        row("76 Japanese Postal Code", 76, "1234567");
        row("77 Korea Post", 77, "123456");
        row("79 GS1 DataBar-14 Stacked", 79, "0950110153000", "0109501101530003", "DataBar");
        row("80 GS1 DataBar-14 Stacked Omnidirectional", 80, "0950110153000", "0109501101530003",
            "DataBar");
        row("81 GS1 DataBar Expanded Stacked", 81, gs1, "0109501101530003", "DataBar-Exp");
        row("82 PLANET", 82, "12345678901");
        row("84 MicroPDF417", 84, "OMB-MICROPDF");
        row("85 USPS OneCode", 85, "01234567094987654321");
        row("86 Plessey Code", 86, "12345");
        row("87 Telepen Numeric", 87, "123456");
        row("89 ITF-14", 89, "1234567890123", "12345678901231", "ITF");
        row("90 Dutch Post KIX Code", 90, "1231FZ2XH");
        row("92 Aztec Code", 92, "OMB-AZTEC", "OMB-AZTEC", "Aztec");
        row("93 DAFT Code", 93, "AFTD");
        row("97 Micro QR Code", 97, "OMB12", "OMB12", "MicroQRCode");
        row("98 HIBC Code 128", 98, hibc, hibcRead, "Code128");
        row("99 HIBC Code 39", 99, hibc, hibcRead, "Code39");
        row("102 HIBC Data Matrix ECC200", 102, hibc, hibcRead, "DataMatrix");
        row("104 HIBC QR Code", 104, hibc, hibcRead, "QRCode");
        row("106 HIBC PDF417", 106, hibc, hibcRead, "PDF417");
        row("108 HIBC MicroPDF417", 108, hibc);
        row("112 HIBC Aztec Code", 112, hibc, hibcRead, "Aztec");
        row("115 DotCode", 115, "OMB-DOTCODE");
        row("116 Han Xin (Chinese Sensible) Code", 116, "OMB-HANXIN");
        row("128 Aztec Runes", 128, "25");
        row("129 Code 32", 129, "12345678", "3PRM8N", "Code39");
        // The composites: the linear part, "|", the 2-D part. Readers find the linear part.
        row("130 Composite Symbol with EAN linear component", 130, "8991234567891|[21]12345",
            "8991234567891", "EAN-13");
        row("131 Composite Symbol with GS1-128 linear component", 131,
            "[01]09501101530003|[21]12345", "0109501101530003", "Code128");
        row("132 Composite Symbol with GS1 DataBar-14 linear component", 132,
            "0950110153000|[21]12345");
        row("133 Composite Symbol with GS1 DataBar Limited component", 133,
            "0950110153000|[21]12345");
        row("134 Composite Symbol with GS1 DataBar Extended component", 134,
            "[01]09501101530003|[21]12345", "0109501101530003", "DataBar-Exp");
        row("135 Composite Symbol with UPC A linear component", 135, "72527273070|[21]12345",
            "725272730706", "UPC-A");
        row("136 Composite Symbol with UPC E linear component", 136, "0123456|[21]12345",
            "01234565", "UPC-E");
        row("137 Composite Symbol with GS1 DataBar-14 Stacked component", 137,
            "0950110153000|[21]12345");
        row("138 Composite Symbol with GS1 DataBar-14 Stacked Omnidirectional component", 138,
            "0950110153000|[21]12345", "0109501101530003", "DataBar");
        row("139 Composite Symbol with GS1 DataBar Expanded Stacked component", 139,
            "[01]09501101530003|[21]12345", "0109501101530003", "DataBar-Exp");
        row("140 Channel Code", 140, "123");
        row("141 Code One", 141, "OMB-CODEONE");
        row("142 Grid Matrix", 142, "OMB-GRID");
    }
    void everyEntry() {
        QFETCH(int, index);
        QFETCH(QString, entry);
        QFETCH(int, number);
        QFETCH(QString, data);
        QFETCH(QString, read);
        QFETCH(QString, format);
        WindowFixture f;
        auto *list = f.child<QListWidget>("ListBox1");
        QCOMPARE(list->count(), 88);
        QCOMPARE(list->item(index)->text(), entry);
        list->setCurrentRow(index);
        f.child<QLineEdit>("ledKodeNomor")->setText(data);
        f.window.RenderBarcode(0);
        QVERIFY(f.dialogs.messages.isEmpty());
        const auto *panel = f.child<CaptionPanel>("PanelBarcode");
        QVERIFY2(panel->caption().isEmpty(), qPrintable(panel->detail()));
        // The symbology the entry names: the same picture zint makes for that number (for a
        // composite, from its linear part and its 2-D part).
        const QImage picture = shown(f);
        QVERIFY(!picture.isNull());
        if (const qsizetype bar = data.indexOf('|'); number >= 130 && number <= 139)
            QCOMPARE(picture,
                     encodedByZint(number, data.mid(bar + 1), {"--primary=" + data.left(bar)}));
        else
            QCOMPARE(picture, encodedByZint(number, data));
        if (read.isEmpty())
            return;
        const Read got = readSymbol(picture);
        QCOMPARE(got.text, read);
        QCOMPARE(got.format, format);
    }

    void everyOption_data() {
        QTest::addColumn<QString>("field"); // the option set, as the user sets it
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("code"); // the entry's code
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("read"); // what a reader finds, with the option and without
        QTest::addColumn<QSize>("plain");  // the picture without the option
        QTest::addColumn<QSize>("with");   // and with it
        const QSize code128(246, 116);
        QTest::newRow("Skala 2 doubles every module") << "ledSkala"
                                                      << "2"
                                                      << "20"
                                                      << "OMB-12345"
                                                      << "OMB-12345" << code128 << QSize(492, 232);
        QTest::newRow("Tinggi 100 makes the bars 100 modules high")
            << "ledTinggi"
            << "100"
            << "20"
            << "OMB-12345"
            << "OMB-12345" << code128 << QSize(246, 216);
        QTest::newRow("Spasi 10 adds 10 modules each side")
            << "ledSpasi"
            << "10"
            << "20"
            << "OMB-12345"
            << "OMB-12345" << code128 << QSize(286, 116);
        QTest::newRow("Bingkai 10 widens ITF-14's bearer bars from 5 to 10 modules")
            << "ledBorder"
            << "10"
            << "89"
            << "1234567890123"
            << "12345678901231" << QSize(330, 136) << QSize(350, 156);
        QTest::newRow("Teks Tebal keeps the size, darkens the text")
            << "cbxBold"
            << "1"
            << "20"
            << "OMB-12345"
            << "OMB-12345" << code128 << code128;
        QTest::newRow("Teks Kecil makes the text smaller")
            << "CbxSmall"
            << "1"
            << "20"
            << "OMB-12345"
            << "OMB-12345" << code128 << QSize(246, 112);
        QTest::newRow("Tanpa Teks leaves the text out")
            << "cbxNoTeks"
            << "1"
            << "20"
            << "OMB-12345"
            << "OMB-12345" << code128 << QSize(246, 100);
    }
    void everyOption() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, code);
        QFETCH(QString, data);
        QFETCH(QString, read);
        QFETCH(QSize, plain);
        QFETCH(QSize, with);
        WindowFixture f;
        f.child<QListWidget>("ListBox1")->setCurrentRow(catalogue::findByCode(code));
        f.child<QLineEdit>("ledKodeNomor")->setText(data);
        f.window.RenderBarcode(0);
        const QImage before = shown(f);
        QCOMPARE(before.size(), plain);
        if (auto *box = f.window.findChild<QCheckBox *>(field))
            box->setChecked(true);
        else
            f.child<QLineEdit>(field.toLatin1().constData())->setText(value);
        f.window.RenderBarcode(0);
        const QImage after = shown(f);
        QCOMPARE(after.size(), with);
        QCOMPARE(readSymbol(before).text, read);
        QCOMPARE(readSymbol(after).text, read); // the option keeps it readable

        const int bars = before.height() / 4; // a row through the bars
        if (field == "ledSkala") {
            QList<int> doubled;
            for (const int run : darkAndLightRuns(before, bars))
                doubled << 2 * run;
            QCOMPARE(darkAndLightRuns(after, 2 * bars), doubled);
        } else if (field == "ledSpasi") {
            QCOMPARE(after.copy(20, 0, plain.width(), plain.height()), before);
        } else if (field == "cbxBold") {
            const QRect text(0, 100, plain.width(), plain.height() - 100);
            QVERIFY(darkPixels(after.copy(text)) > darkPixels(before.copy(text)));
            QCOMPARE(after.copy(0, 0, plain.width(), 100), before.copy(0, 0, plain.width(), 100));
        }
    }

  private:
    static int darkPixels(const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 128;
        return count;
    }
};

QTEST_MAIN(TestSymbologies)
#include "tst_symbologies.moc"
