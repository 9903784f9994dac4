// Barcodes fitted to their box on a label, as the real encoder draws them: the module, the bars'
// height and the picture for boxes of known millimetres at a label printer's 203 and 300 dpi,
// an office printer's 600 and a sheet's 150 units an inch; each picture inside its box and read
// back by an independent reader.
#include "batchfit.h"
#include "labelstock.h"
#include "testsupport.h"

#include <QPainter>
#include <QtTest>

class TestBarcodeFit : public QObject {
    Q_OBJECT

  private slots:
    void aBarcodeFillsItsBoxAtWholeDots_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<double>("boxWidthMm");
        QTest::addColumn<double>("boxHeightMm");
        QTest::addColumn<int>("unitsPerInch");
        QTest::addColumn<int>("module");     // units (dots) a module
        QTest::addColumn<int>("barModules"); // 0 for a 2-D symbol
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("scale");  // "Skala" typed: the largest module
        QTest::addColumn<QString>("height"); // "Tinggi" typed
        QTest::addColumn<bool>("onDemand");  // a label printer's, whose modules GS1 takes to 75 %
        // An EAN-13 is 113 modules wide with the quiet zones it draws, its digits 8 modules tall
        // under the bars. 40 x 20 mm at 203 dpi is 320 x 160 dots: 2 dots a module (0,250 mm),
        // 3 would take 339; the bars take the 144 dots the digits leave.
        QTest::newRow("EAN-13, 40 x 20 mm, 203 dpi")
            << "13"
            << "899123450101" << 40.0 << 20.0 << 203 << 2 << 72 << QSize(226, 160) << ""
            << "" << false;
        // 472 x 236 dots: 4 a module (0,339 mm), the bars 51 modules (17,3 mm) under 32 dots of
        // digits; GS1's 69 modules for that module do not fit.
        QTest::newRow("EAN-13, 40 x 20 mm, 300 dpi")
            << "13"
            << "899123450101" << 40.0 << 20.0 << 300 << 4 << 51 << QSize(452, 236) << ""
            << "" << false;
        // 945 x 472 dots: 8 a module (0,339 mm) would give bars of 51 modules where GS1 asks 69
        // (74 %); 7 (0,296 mm) give 59 of the 70 it asks there (84 %): the nearer.
        QTest::newRow("EAN-13, 40 x 20 mm, 600 dpi")
            << "13"
            << "899123450101" << 40.0 << 20.0 << 600 << 7 << 59 << QSize(791, 469) << ""
            << "" << false;
        QTest::newRow("EAN-13, 40 x 20 mm, 150 units an inch")
            << "13"
            << "899123450101" << 40.0 << 20.0 << 150 << 2 << 51 << QSize(226, 118) << ""
            << "" << false;
        // "Skala" 1 typed: at most 2 dots a module (0,169 mm); the bars then as tall as GS1 asks
        // at its minimum module (108 modules, 18,3 mm), which the box holds.
        QTest::newRow("EAN-13, 300 dpi, Skala 1 an upper limit")
            << "13"
            << "899123450101" << 40.0 << 20.0 << 300 << 2 << 108 << QSize(226, 232) << "1"
            << "" << false;
        // "Tinggi" typed stands where it fits.
        QTest::newRow("EAN-13, 300 dpi, Tinggi 30")
            << "13"
            << "899123450101" << 40.0 << 20.0 << 300 << 4 << 30 << QSize(452, 152) << ""
            << "30" << false;
        // 211 modules, more than 320 / 2: one dot a module (0,125 mm); at that module the
        // encoder draws no text, and the bars fill the box.
        QTest::newRow("Code 128 of 20 characters, 40 x 20 mm, 203 dpi")
            << "20"
            << "ABCDEFGHIJ0123456789" << 40.0 << 20.0 << 203 << 1 << 160 << QSize(211, 160) << ""
            << "" << false;
        // A stacked symbol's height follows its rows: 103 x 24 modules, 3 dots a module across
        // 320, "Tinggi" aside.
        QTest::newRow("PDF417, 40 x 20 mm, 203 dpi")
            << "55"
            << "8991234501017" << 40.0 << 20.0 << 203 << 3 << 0 << QSize(309, 72) << ""
            << "" << false;
        // 14 x 14 modules and 1 of quiet zone on every side in 120 x 120 dots: 7 dots a module.
        QTest::newRow("Data Matrix in a 15 mm square, 203 dpi")
            << "71"
            << "8991234501017" << 15.0 << 15.0 << 203 << 7 << 0 << QSize(98, 98) << ""
            << "" << false;
        // 25 x 25 modules and 4 of quiet zone on every side in 120 x 120 dots: 3 dots a module.
        // The box a 50 x 30 mm label leaves under a name and a price, 376 x 158 dots: 3 dots a
        // module fit its width, but GS1 asks 70 modules of bars there (26 mm) and the box holds 44;
        // at 2 dots (0,250 mm, which GS1 takes on a label printer) it asks 74 and the box holds
        // 71: the nearer.
        QTest::newRow("EAN-13, 47,05 x 19,77 mm, 203 dpi label printer")
            << "13"
            << "899123450101" << 47.05 << 19.77 << 203 << 2 << 71 << QSize(226, 158) << ""
            << "" << true;
        // 0,7 mm taller, and GS1's 74 modules fit.
        QTest::newRow("EAN-13, 47,05 x 20,5 mm, 203 dpi label printer")
            << "13"
            << "899123450101" << 47.05 << 20.5 << 203 << 2 << 74 << QSize(226, 164) << ""
            << "" << true;
        // A composite symbol is fitted as a 2-D one, its height following its 2-D part: 117
        // modules across, 2 dots a module in 320 x 160, as the encoder draws it at Skala 1.
        QTest::newRow("EAN-13 composite, 40 x 20 mm, 203 dpi")
            << "130"
            << "8991234501017|[99]1234-ABCD" << 40.0 << 20.0 << 203 << 2 << 0 << QSize(234, 116)
            << "" << "" << false;
        QTest::newRow("QR Code in a 15 mm square, 203 dpi")
            << "58"
            << "https://contoh.id/produk/8991234501017" << 15.0 << 15.0 << 203 << 3 << 0
            << QSize(75, 75) << ""
            << "" << false;
    }
    void aBarcodeFillsItsBoxAtWholeDots() {
        QFETCH(QString, symbology);
        QFETCH(QString, data);
        QFETCH(double, boxWidthMm);
        QFETCH(double, boxHeightMm);
        QFETCH(int, unitsPerInch);
        QFETCH(int, module);
        QFETCH(int, barModules);
        QFETCH(QSize, picture);
        QFETCH(QString, scale);
        QFETCH(QString, height);
        QFETCH(bool, onDemand);
        const TempProgramFolder program;
        BarcodeOptions options;
        options.symbologyNumber = symbology;
        options.scale = scale;
        options.height = height;
        options.gs1UnitsPerInch = unitsPerInch;
        const QSize box(labelstock::toUnits(boxWidthMm, unitsPerInch),
                        labelstock::toUnits(boxHeightMm, unitsPerInch));
        BatchFitter fitter(options, box, unitsPerInch, onDemand);
        const BatchCode code{symbology, data};
        const BatchPictures drawn = fitter.encode(program.folder(), {code});
        QCOMPARE(drawn.refused.value(code), QString());
        const QImage image = drawn.pictures.value(code).image();
        QCOMPARE(fitter.fitOf(code).module, module);
        QCOMPARE(fitter.fitOf(code).barModules, barModules);
        QCOMPARE(image.size(), picture);
        QVERIFY(image.width() <= box.width() && image.height() <= box.height());
        // Read in the light its box leaves around it.
        QImage inBox(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
        inBox.fill(Qt::white);
        QPainter(&inBox).drawImage(20, 20, image);
        // A composite symbol's linear part is read (the part before "|").
        QCOMPARE(decodeBarcodes(inBox),
                 QStringList{symbology == "13" ? data + "7" : data.section('|', 0, 0)});
    }

    // The box on a label told as the designer and the label form tell it: refused where the
    // symbol fits at no module of the printer's dots, the size to make it where no module gives
    // GS1's sizes, nothing where one does.
    void aBoxIsToldWhatItNeeds_data() {
        QTest::addColumn<double>("widthMm");
        QTest::addColumn<double>("heightMm");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("onDemand");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("the 50 x 30 mm label under a name and a price")
            << 47.05 << 19.77 << 203 << true << QString()
            << QStringList{"Kotak barcode terlalu pendek 0,7 mm untuk ukuran GS1; tinggikan "
                           "menjadi 20,5 mm."};
        QTest::newRow("tall enough") << 47.05 << 20.5 << 203 << true << QString() << QStringList();
        // On an office printer GS1 takes no module under 0,264 mm: 1 unit (0,169 mm) is too
        // small, 2 (0,339 mm) ask 226 units across, which 38,2 mm typed gives.
        QTest::newRow("narrow on an office sheet")
            << 30.0 << 30.0 << 150 << false << QString()
            << QStringList{"Kotak barcode terlalu sempit 8,2 mm untuk ukuran GS1; lebarkan "
                           "menjadi 38,2 mm."};
        QTest::newRow("smaller than the symbol at one dot")
            << 12.0 << 20.0 << 203 << true
            << QString("Kotak barcode 12,0 x 20,0 mm terlalu kecil untuk barcode ini: paling "
                       "sedikit 14,1 x 1,1 mm.")
            << QStringList();
    }
    void aBoxIsToldWhatItNeeds() {
        QFETCH(double, widthMm);
        QFETCH(double, heightMm);
        QFETCH(int, dpi);
        QFETCH(bool, onDemand);
        QFETCH(QString, refusal);
        QFETCH(QStringList, warnings);
        const barcodefit::BoxAdvice advice =
            barcodefit::adviseBox("13", "8991234501017", widthMm, heightMm, dpi, onDemand);
        QCOMPARE(advice.refusal, refusal);
        QCOMPARE(advice.warnings, warnings);
    }

    // GS1-128 needs its quiet zones of 10 modules inside the box: (01) 08991234501017 is 134
    // modules, 154 with them. A box of 420 dots (52,5 mm at 203 dpi) would hold the symbol alone
    // at 3 dots a module (402), but with its quiet zones only at 2 (308).
    void aGs1SymbolKeepsItsQuietZonesInsideItsBox() {
        const TempProgramFolder program;
        BarcodeOptions options;
        options.symbologyNumber = "16";
        BatchFitter fitter(options, QSize(420, 160), 203);
        const BatchCode code{"16", "[01]08991234501017"};
        const BatchPictures drawn = fitter.encode(program.folder(), {code});
        QCOMPARE(drawn.refused.value(code), QString());
        QCOMPARE(fitter.fitOf(code).module, 2);
        QCOMPARE(drawn.pictures.value(code).width(), 268);
    }

    // Two Code 128 codes of one length, 90 and 145 modules wide (digits pair up, letters do not),
    // each get their own module in a box of 300 dots: 3 and 2.
    void codesOfOneLengthFitByTheirOwnWidth() {
        const TempProgramFolder program;
        BarcodeOptions options;
        options.symbologyNumber = "20";
        BatchFitter fitter(options, QSize(300, 100), 203);
        const BatchCode digits{"20", "1234567890"};
        const BatchCode letters{"20", "ABCDEFGHIJ"};
        const BatchPictures drawn = fitter.encode(program.folder(), {digits, letters});
        QCOMPARE(fitter.fitOf(digits).module, 3);
        QCOMPARE(fitter.fitOf(letters).module, 2);
        QCOMPARE(drawn.pictures.value(digits).width(), 270);
        QCOMPARE(drawn.pictures.value(letters).width(), 290);
    }

    // A box too narrow for the symbol at one dot a module is the code's refusal, with the width
    // it needs, its quiet zones in it: never a barcode over its box.
    void aBoxTooSmallRefusesTheCode_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("refusal");
        // 113 modules of 0,125 mm.
        QTest::newRow("EAN-13 in 10 x 10 mm")
            << "13"
            << "899123450101"
            << "Barcode tidak muat di kotaknya (10,0 x 10,0 mm): kode ini perlu kotak selebar "
               "paling sedikit 14,1 mm.";
        // 25 modules and 4 of quiet zone each side: 33 dots, 4,1 mm.
        QTest::newRow("QR Code in 2,5 x 2,5 mm")
            << "58"
            << "https://contoh.id/produk/8991234501017"
            << "Barcode tidak muat di kotaknya (2,5 x 2,5 mm): kode ini perlu kotak selebar paling "
               "sedikit 4,1 mm.";
    }
    void aBoxTooSmallRefusesTheCode() {
        QFETCH(QString, symbology);
        QFETCH(QString, data);
        QFETCH(QString, refusal);
        const TempProgramFolder program;
        BarcodeOptions options;
        options.symbologyNumber = symbology;
        const int side = symbology == "13" ? 80 : 20; // 10 mm or 2,5 mm at 203 dpi
        BatchFitter fitter(options, QSize(side, side), 203);
        const BatchCode code{symbology, data};
        const BatchPictures drawn = fitter.encode(program.folder(), {code});
        QVERIFY(drawn.pictures.isEmpty());
        QCOMPARE(drawn.refused.value(code), refusal);
    }
};

QTEST_MAIN(TestBarcodeFit)
#include "tst_barcodefit.moc"
