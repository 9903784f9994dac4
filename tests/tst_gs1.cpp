// The sizes GS1 sets for its symbols, checked on barcodes as the encoder draws them and as they
// stand on a page: module width, bar height and quiet zones on a printer's dots or in a PDF.
#include "testsupport.h"

#include "gs1check.h"
#include "gs1sizes.h"
#include "catalogue.h"
#include "previewdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>

#include <QTest>

namespace {

// A page just as large as the encoder's picture of `data`, with the picture at its corner and,
// where given, a text view over part of it.
ReportPage pageWith(int symbology, const QString &data, const QStringList &options,
                    int unitsPerInch, const QRect &text = {}) {
    const QImage picture = QImage::fromData(zintPng(symbology, data, options));
    ReportPage page;
    page.unitsPerInch = unitsPerInch;
    page.width = picture.width();
    page.height = picture.height();
    ReportView view;
    view.name = "Picture1";
    view.width = picture.width();
    view.height = picture.height();
    view.picture = picture;
    view.symbology = QString::number(symbology);
    view.data = data;
    page.views << view;
    if (!text.isEmpty()) {
        ReportView words;
        words.kind = ReportView::Text;
        words.left = text.left();
        words.top = text.top();
        words.width = text.width();
        words.height = text.height();
        words.text = "Rp 9.000";
        page.views << words;
    }
    return page;
}

} // namespace

class TestGs1 : public QObject {
    Q_OBJECT

  private slots:
    // What the encoder draws, measured: its module, its bars without the text and the longer
    // guard bars (between the bearer bars of ITF-14), its quiet zones inside the picture.
    void symbolsAreMeasured_data() {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<int>>("expected"); // module, bars, quiet left, quiet right
        QTest::newRow("EAN-13") << 13 << "899123450101" << QStringList() << QList<int>{2, 100, 22, 14};
        QTest::newRow("EAN-13, Skala 3, Tinggi 70")
            << 13 << "899123450101" << QStringList{"--scale=3", "--height=70"}
            << QList<int>{6, 420, 66, 42};
        QTest::newRow("EAN-8") << 13 << "1234567" << QStringList() << QList<int>{2, 100, 14, 14};
        QTest::newRow("UPC-A") << 34 << "01234567890" << QStringList() << QList<int>{2, 100, 18, 18};
        QTest::newRow("ITF-14, its bars between the bearers")
            << 89 << "1234567890123" << QStringList() << QList<int>{2, 100, 20, 20};
    }
    void symbolsAreMeasured() {
        QFETCH(int, symbology);
        QFETCH(QString, data);
        QFETCH(QStringList, options);
        QFETCH(QList<int>, expected);
        const QImage png = QImage::fromData(zintPng(symbology, data, options));
        // As the PNG is read (one bit, white 0), as a batch holds it (one bit, black 0) and in
        // colour: the same symbol.
        QImage blackZero = png;
        blackZero.invertPixels();
        blackZero.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (const QImage &picture : {png, blackZero, png.convertToFormat(QImage::Format_RGB32)}) {
            const gs1::Measured m = gs1::measure(picture);
            QCOMPARE(
                (QList<int>{m.modulePixels, m.barPixels, m.quietLeftPixels, m.quietRightPixels}),
                expected);
        }
    }

    // A barcode on a page of `unitsPerInch`, printed at `dpi` (0: the PDF) on a label printer
    // (below 600 dpi) or an office printer: what is said, word for word.
    // An EAN's sizes follow its digits as the encoder reads them (its pictures' widths say so:
    // 81 modules with quiet zones for an EAN-8, 113 for an EAN-13): up to 5 digits an add-on
    // alone; under "13" up to 7 digits an EAN-8 (the encoder adds the check digit) and 8 an
    // EAN-13 padded with zeros; under "14" 8 digits, check digit included, an EAN-8.
    void eanSizesFollowTheDigits_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sizes"); // empty: not judged
        QTest::newRow("13, 5 digits") << "13" << "12345" << QString();
        QTest::newRow("13, 6 digits") << "13" << "123456" << "EAN-8";
        QTest::newRow("13, 7 digits") << "13" << "1234567" << "EAN-8";
        QTest::newRow("13, 8 digits") << "13" << "12345670" << "EAN-13";
        QTest::newRow("13, 12 digits") << "13" << "899123450101" << "EAN-13";
        QTest::newRow("14, 5 digits") << "14" << "12345" << QString();
        QTest::newRow("14, 8 digits") << "14" << "12345670" << "EAN-8";
        QTest::newRow("14, 13 digits") << "14" << "1234567890128" << "EAN-13";
    }
    void eanSizesFollowTheDigits() {
        QFETCH(QString, symbology);
        QFETCH(QString, code);
        QFETCH(QString, sizes);
        const gs1::SymbolSizes *found = gs1::sizesFor(symbology, code);
        QCOMPARE(found ? QString(found->name) : QString(), sizes);
    }

    void sizesAreJudgedWhereTheyPrint_data() {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("unitsPerInch");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("text");
        QTest::addColumn<QString>("said");
        const QString ean = "899123450101";
        QTest::newRow("EAN-13 on a 203-dpi label printer, 2 dots: 75 % with short bars")
            << 13 << ean << QStringList() << 203 << 203 << QRect()
            << "EAN-13: tinggi batang 12,5 mm di bawah 18,28 mm, lebar dengan zona tenang 28,3 mm, "
               "kurang dari 29,83 mm yang diminta GS1 untuk cetak termal di bawah 80 %. Pada "
               "printer 203 dpi ini, Tinggi 74 memberi batang 18,5 mm.";
        QTest::newRow("the same, bars and quiet zones as GS1 asks on demand")
            << 13 << ean << QStringList{"--height=74", "-w", "4"} << 203 << 203 << QRect()
            << QString();
        QTest::newRow("the same, quiet zones a module short of the width at 80 %")
            << 13 << ean << QStringList{"--height=74", "-w", "3"} << 203 << 203 << QRect()
            << "EAN-13: lebar dengan zona tenang 29,8 mm, kurang dari 29,83 mm yang diminta GS1 "
               "untuk cetak termal di bawah 80 %.";
        // 75 % of the target module (0,2475 mm), not of the minimum (0,198 mm): 2 dots at
        // 208 dpi are 0,244 mm, 74 %.
        QTest::newRow("the same at 74 % on demand: below what GS1 allows thermal printing")
            << 13 << ean << QStringList{"--height=74", "-w", "4"} << 208 << 208 << QRect()
            << "EAN-13: modul 0,244 mm (74 %) di bawah minimum GS1 0,264 mm, tinggi batang 18,1 mm "
               "di bawah 18,28 mm. Pada printer 208 dpi ini, Skala 2 memberi modul 4 titik = "
               "0,488 mm.";
        QTest::newRow("the same 2 dots on an office printer: below the minimum")
            << 13 << ean << QStringList{"--height=74", "-w", "2"} << 300 << 300 << QRect()
            << "EAN-13: modul 0,169 mm (51 %) di bawah minimum GS1 0,264 mm, tinggi batang 12,5 mm "
               "di bawah 18,28 mm. Pada printer 300 dpi ini, Skala 2 memberi modul 4 titik = "
               "0,339 mm.";
        QTest::newRow("the same with Zint's height: Skala 2 needs a Tinggi too")
            << 13 << ean << QStringList() << 300 << 300 << QRect()
            << "EAN-13: modul 0,169 mm (51 %) di bawah minimum GS1 0,264 mm, tinggi batang 8,5 mm "
               "di bawah 18,28 mm. Pada printer 300 dpi ini, Skala 2 dan Tinggi 70 memberi modul 4 "
               "titik = 0,339 mm.";
        QTest::newRow("EAN-13 at 100 units an inch on a 300-dpi office printer: short bars")
            << 13 << ean << QStringList() << 100 << 300 << QRect()
            << "EAN-13: tinggi batang 25,4 mm di bawah 35,18 mm. Pada printer 300 dpi ini, Tinggi "
               "70 memberi batang 35,6 mm.";
        QTest::newRow("EAN-13 at 150 units an inch, 600 dpi, GS1's height")
            << 13 << ean << QStringList{"--height=70"} << 150 << 600 << QRect() << QString();
        QTest::newRow("the same in the PDF") << 13 << ean << QStringList{"--height=70"} << 150 << 0
                                             << QRect() << QString();
        QTest::newRow("a text over the left quiet zone")
            << 13 << ean << QStringList{"--height=70"} << 150 << 600 << QRect(0, 10, 12, 20)
            << "EAN-13: zona tenang kiri 1,7 mm, kurang dari 11 modul (3,7 mm).";
        QTest::newRow("a text beside the bars, right of them, on the quiet zone")
            << 13 << ean << QStringList{"--height=70"} << 150 << 0 << QRect(216, 0, 10, 10)
            << "EAN-13: zona tenang kanan 0,7 mm, kurang dari 7 modul (2,4 mm).";
        QTest::newRow("EAN-8 at 100 units an inch in the PDF")
            << 13 << "1234567" << QStringList{"--height=55"} << 100 << 0 << QRect()
            << "EAN-8: tinggi batang 27,9 mm di bawah 28,06 mm. Pada PDF, Tinggi 56 memberi batang "
               "28,4 mm.";
        QTest::newRow("EAN-8, a module taller") << 13 << "1234567" << QStringList{"--height=56"}
                                                << 100 << 0 << QRect() << QString();
        QTest::newRow("UPC-A, too large a module")
            << 34 << "01234567890" << QStringList{"--scale=2", "--height=70"} << 100 << 0
            << QRect()
            << "UPC-A: modul 1,016 mm (308 %) di atas maksimum GS1 0,660 mm.";
        QTest::newRow("ITF-14 at 100 units an inch: module and bars short")
            << 89 << "1234567890123" << QStringList() << 100 << 0 << QRect()
            << "ITF-14: tinggi batang 25,4 mm di bawah 31,75 mm. Pada PDF, Tinggi 63 memberi batang "
               "32,0 mm.";
        QTest::newRow("ITF-14 at 203 units an inch: below its larger minimum")
            << 89 << "1234567890123" << QStringList{"--height=130"} << 203 << 0 << QRect()
            << "ITF-14: modul 0,250 mm (25 %) di bawah minimum GS1 0,495 mm. Pada PDF, Skala 2 "
               "memberi modul 0,500 mm.";
        QTest::newRow("EAN-8 on a 203-dpi label printer: 75 % with short bars, too narrow")
            << 13 << "1234567" << QStringList() << 203 << 203 << QRect()
            << "EAN-8: tinggi batang 12,5 mm di bawah 14,58 mm, lebar dengan zona tenang 20,3 mm, "
               "kurang dari 21,38 mm yang diminta GS1 untuk cetak termal di bawah 80 %. Pada "
               "printer 203 dpi ini, Tinggi 59 memberi batang 14,8 mm.";
        QTest::newRow("UPC-E at 100 units an inch in the PDF")
            << 37 << "0123456" << QStringList() << 100 << 0 << QRect()
            << "UPC-E: tinggi batang 25,4 mm di bawah 35,18 mm. Pada PDF, Tinggi 70 memberi batang "
               "35,6 mm.";
        QTest::newRow("GS1-128 without the room for its quiet zones")
            << 16 << "[01]09501101530003" << QStringList() << 100 << 0 << QRect()
            << "GS1-128: tinggi batang 25,4 mm di bawah 31,75 mm, zona tenang kiri 0,0 mm, kurang "
               "dari 10 modul (5,1 mm), zona tenang kanan 0,0 mm, kurang dari 10 modul (5,1 mm). "
               "Pada PDF, Tinggi 63 memberi batang 32,0 mm.";
        QTest::newRow("GS1 DataBar Omnidirectional: 33 modules high, no quiet zone needed")
            << 29 << "0123456789012" << QStringList() << 100 << 0 << QRect() << QString();
        QTest::newRow("GS1 DataBar Expanded at 203 units an inch: below the minimum module")
            << 31 << "[01]98898765432106" << QStringList() << 203 << 0 << QRect()
            << "GS1 DataBar Expanded: modul 0,250 mm (76 %) di bawah minimum GS1 0,264 mm, tinggi "
               "batang 8,5 mm di bawah 8,98 mm. Pada PDF, Skala 2 memberi modul 0,500 mm.";
        QTest::newRow("UPC-A with its check digit given, GS1's height")
            << 35 << "012345678905" << QStringList{"--height=70"} << 150 << 600 << QRect()
            << QString();
        QTest::newRow("UPC-A with its check digit given, Zint's height")
            << 35 << "012345678905" << QStringList() << 150 << 600 << QRect()
            << "UPC-A: tinggi batang 16,9 mm di bawah 23,45 mm. Pada printer 600 dpi ini, Tinggi 70 "
               "memberi batang 23,7 mm.";
        QTest::newRow("an EAN-13 composite: its module judged")
            << 130 << "[99]1234" << QStringList{"--primary=331234567890"} << 203 << 0 << QRect()
            << "EAN-13 komposit: modul 0,250 mm (76 %) di bawah minimum GS1 0,264 mm. Pada PDF, "
               "Skala 2 memberi modul 0,500 mm.";
        QTest::newRow("GS1 DataBar Stacked Omnidirectional: its module judged")
            << 80 << "0123456789012" << QStringList() << 100 << 0 << QRect() << QString();
        // The 2-D symbols of GS1's system, their module 1.5 times a linear one's.
        const QString gs1 = "[01]08991234567891[17]271231[10]A123";
        QTest::newRow("GS1 DataMatrix on a 203-dpi label printer, 2 dots, no room beside it")
            << 71 << gs1 << QStringList{"--gs1"} << 203 << 203 << QRect()
            << "GS1 DataMatrix: modul 0,250 mm (51 %) di bawah minimum GS1 0,396 mm, zona tenang "
               "kiri 0,0 mm, kurang dari 1 modul (0,3 mm), zona tenang kanan 0,0 mm, kurang dari 1 "
               "modul (0,3 mm). Pada printer 203 dpi ini, Skala 2 memberi modul 4 titik = 0,500 "
               "mm.";
        QTest::newRow("GS1 DataMatrix on a 300-dpi printer: Skala 2 is not yet enough")
            << 71 << gs1 << QStringList{"--gs1", "--quietzones"} << 300 << 300 << QRect()
            << "GS1 DataMatrix: modul 0,169 mm (34 %) di bawah minimum GS1 0,396 mm. Pada printer "
               "300 dpi ini, Skala 3 memberi modul 6 titik = 0,508 mm.";
        QTest::newRow("GS1 DataMatrix at Skala 3 on the 300-dpi printer")
            << 71 << gs1 << QStringList{"--gs1", "--quietzones", "--scale=3"} << 300 << 300
            << QRect() << QString();
        QTest::newRow("GS1 DataMatrix, too large a module")
            << 71 << gs1 << QStringList{"--gs1", "--quietzones", "--scale=2"} << 100 << 0 << QRect()
            << "GS1 DataMatrix: modul 1,016 mm (205 %) di atas maksimum GS1 0,990 mm.";
        QTest::newRow("GS1 QR Code at 100 units an inch, its quiet zones drawn")
            << 58 << gs1 << QStringList{"--gs1", "--quietzones"} << 100 << 0 << QRect()
            << QString();
        QTest::newRow("GS1 QR Code without its 4 modules of quiet zone")
            << 58 << gs1 << QStringList{"--gs1"} << 100 << 0 << QRect()
            << "GS1 QR Code: zona tenang kiri 0,0 mm, kurang dari 4 modul (2,0 mm), zona tenang "
               "kanan 0,0 mm, kurang dari 4 modul (2,0 mm).";
        QTest::newRow("Digital Link QR on a 203-dpi label printer")
            << 58 << "https://id.gs1.org/01/08991234567891/10/A123?17=271231"
            << QStringList{"--quietzones"} << 203 << 203 << QRect()
            << "QR Code GS1 Digital Link: modul 0,250 mm (51 %) di bawah minimum GS1 0,396 mm. "
               "Pada "
               "printer 203 dpi ini, Skala 2 memberi modul 4 titik = 0,500 mm.";
        QTest::newRow("a QR Code of other data is not judged")
            << 58 << "https://contoh.co.id/produk/1" << QStringList() << 203 << 203 << QRect()
            << QString();
        QTest::newRow("Code 128 is not judged")
            << 20 << "A-1" << QStringList() << 100 << 203 << QRect() << QString();
    }
    void sizesAreJudgedWhereTheyPrint() {
        QFETCH(int, symbology);
        QFETCH(QString, data);
        QFETCH(QStringList, options);
        QFETCH(int, unitsPerInch);
        QFETCH(int, dpi);
        QFETCH(QRect, text);
        QFETCH(QString, said);
        const QList<ReportPage> pages{pageWith(symbology, data, options, unitsPerInch, text)};
        QCOMPARE(gs1Problems(pages, dpi, dpi > 0 && dpi < 600).join("\n"), said);
    }

    // The main window names the module of a symbol GS1 sets sizes for; the print preview, the
    // sizes as its PDF has them.
    // The 2-D symbols judged for general distribution (Table 2), and a Data Matrix holding a
    // Digital Link address at the till: the encoder's picture of it on a PDF page.
    void twoDimensionalTables_data() {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("scanning"); // 0 point of sale, 1 general distribution
        QTest::addColumn<QString>("said");
        const QString gs1 = "[01]08991234567891[17]271231[10]A123";
        QTest::newRow("GS1 DataMatrix in distribution: from 0.743 mm")
            << 71 << gs1 << QStringList{"--gs1", "--quietzones"} << 1
            << "GS1 DataMatrix: modul 0,508 mm (68 %) di bawah minimum GS1 0,743 mm. Pada PDF, "
               "Skala 2 memberi modul 1,016 mm.";
        QTest::newRow("GS1 QR Code in distribution, Skala 2")
            << 58 << gs1 << QStringList{"--gs1", "--quietzones", "--scale=2"} << 1 << QString();
        QTest::newRow("GS1 QR Code in distribution, too large a module")
            << 58 << gs1 << QStringList{"--gs1", "--quietzones", "--scale=3"} << 1
            << "GS1 QR Code: modul 1,524 mm (205 %) di atas maksimum GS1 1,500 mm.";
        QTest::newRow("a Digital Link Data Matrix at the till, no quiet zone")
            << 71 << "https://id.gs1.org/01/08991234567891/10/A123" << QStringList() << 0
            << "Data Matrix GS1 Digital Link: zona tenang kiri 0,0 mm, kurang dari 1 modul (0,5 "
               "mm), zona tenang kanan 0,0 mm, kurang dari 1 modul (0,5 mm).";
        QTest::newRow("a Digital Link address is judged at the till only")
            << 71 << "https://id.gs1.org/01/08991234567891/10/A123" << QStringList() << 1
            << "(tidak dinilai)";
    }
    void twoDimensionalTables() {
        QFETCH(int, symbology);
        QFETCH(QString, data);
        QFETCH(QStringList, options);
        QFETCH(int, scanning);
        QFETCH(QString, said);
        const gs1::SymbolSizes *sizes = gs1::sizesFor(QString::number(symbology), data,
                                                      scanning ? gs1::Scanning::GeneralDistribution
                                                               : gs1::Scanning::PointOfSale);
        if (!sizes) {
            QCOMPARE(QString("(tidak dinilai)"), said);
            return;
        }
        const QImage picture = QImage::fromData(zintPng(symbology, data, options));
        gs1::Printed printed;
        printed.mmPerPixel = 25.4 / 100; // a pixel a unit, 100 units an inch, in the PDF
        QCOMPARE(gs1::message(*sizes, gs1::judge(*sizes, gs1::measure(picture), printed)), said);
    }

    void theWindowAndThePreviewSayIt() {
        WindowFixture f;
        f.window.show();
        auto *list = f.child<QListWidget>("ListBox1");
        auto *status = f.child<QStatusBar>("StatusBar1");
        list->setCurrentRow(catalogue::findByCode("13"));
        f.child<QLineEdit>("ledKodeNomor")->setText("899123450101");
        f.window.RenderBarcode(0);
        QCOMPARE(status->currentMessage(),
                 QString("EAN-13: modul 0,508 mm (154 % dari ukuran GS1 0,330 mm, minimum 0,264 mm) "
                         "pada 100 unit per inci"));
        QString warning;
        whenModal([&warning](QWidget *modal) {
            warning = modal->findChild<QLabel *>("PreviewWarning")->text();
        });
        f.window.RenderBarcode(2);
        QCOMPARE(warning, QString("Di luar ukuran GS1: EAN-13: tinggi batang 25,4 mm di bawah "
                                  "35,18 mm. Pada PDF, Tinggi 70 memberi batang 35,6 mm."));
        // At GS1's height the preview has nothing to say.
        f.child<QLineEdit>("ledTinggi")->setText("70");
        whenModal([&warning](QWidget *modal) {
            warning = modal->findChild<QLabel *>("PreviewWarning")->text();
        });
        f.window.RenderBarcode(2);
        QCOMPARE(warning, QString());
        // A page for a 203-dpi label printer, its EAN at 76 % with GS1's bars: nothing to say
        // before the printer is chosen; an office printer is told on "Cetak".
        const QList<ReportPage> roll{
            pageWith(13, "899123450101", {"--height=74", "-w", "4"}, 203)};
        QCOMPARE(PreviewDialog::copyWarnings(roll), QString());
        QCOMPARE(gs1Problems(roll, 300, false),
                 QStringList{"EAN-13: modul 0,169 mm (51 %) di bawah minimum GS1 0,264 mm, "
                             "tinggi batang 12,5 mm di bawah 18,28 mm. Pada printer 300 dpi ini, "
                             "Skala 2 memberi modul 4 titik = 0,339 mm."});
        // Code 128 has no GS1 sizes: nothing is said.
        list->setCurrentRow(catalogue::findByCode("20"));
        f.window.RenderBarcode(0);
        QCOMPARE(status->currentMessage(), QString());
    }
};

QTEST_MAIN(TestGs1)
#include "tst_gs1.moc"
