// "Cetak" / "Render dan PraCetak": the copy layout, the report template, the page painter and the
// print preview.
#include "testsupport.h"

#include "catalogue.h"
#include "encoderargs.h"
#include "labellayout.h"
#include "pagepainter.h"
#include "placement.h"
#include "previewdialog.h"
#include "printcheck.h"
#include "printjob.h"
#include "report.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// Checks printing from the copy fields to the finished PDF: where copies land, how a report
// template is read or refused, how pages are painted at a given scale, and what the preview and
// the printer check warn about. Some tests call the functions directly with plain values. Others
// drive a WindowFixture, whose fields, template file and scripted dialog answers have to be set
// before RenderBarcode(2) opens the modal preview. A slot ending in _data supplies the rows that
// the slot of the same name fetches. Several results are proved by reading the written PDF back
// and decoding its barcodes.
const QByteArray kTwoPageTemplate = R"(<?xml version="1.0"?>
<report>
  <page size="A4" margin-left="50" margin-top="50">
    <picture name="Picture1"/><picture name="Picture2"/><picture name="Picture3"/>
    <picture name="Logo" left="300" top="300" width="10" height="10"/>
    <text name="Memo1" left="0" top="600" width="400" height="30">Label gudang A</text>
  </page>
  <page size="A5" orientation="landscape">
    <picture name="Picture1"/><picture name="Picture2"/>
    <text name="Memo2" left="0" top="300" width="400" height="30">Rak B</text>
  </page>
</report>
)";

// A picture view after layout: the rectangle it was given, in page units, beside the pixel size of
// its image, so that a test can tell whether the box was made to match the image.
struct Placed {
    QString name;
    QRect rect;
    QSize picture;
};

// Walks the pages in order and the views in their order within each page, leaving out texts. Tests
// rely on that order only for counting and for taking the first entry; everything else is looked
// up by name.
QList<Placed> placedViews(const QList<ReportPage> &pages) {
    QList<Placed> placed;
    for (const ReportPage &page : pages) {
        for (const ReportView &view : page.views) {
            if (view.kind == ReportView::Picture)
                placed << Placed{
                    view.name, {view.left, view.top, view.width, view.height}, view.picture.size()};
        }
    }
    return placed;
}

} // namespace

// Has no fields, so nothing is carried from one test to the next: each slot builds its own
// fixture, dialogs, images or folder and can be run on its own.
class TestPrint : public QObject {
    Q_OBJECT

    // Renders in print mode and hands the open preview to `look` before it is closed.
    static void printWith(WindowFixture &f, const QString &data,
                          std::function<void(PreviewDialog *)> look) {
        f.child<QLineEdit>("ledKodeNomor")->setText(data);
        bool opened = false;
        // The hook has to be in place before RenderBarcode(2), which is what opens the dialog. A
        // modal of another type, such as an error box, fails the cast, leaves `opened` false and
        // so fails the check at the end.
        whenModal([&](QWidget *modal) {
            auto *preview = qobject_cast<PreviewDialog *>(modal);
            opened = preview != nullptr;
            if (preview && look)
                look(preview);
        });
        f.window.RenderBarcode(2);
        QApplication::processEvents();
        QVERIFY(opened);
    }

  private slots:
    // Each row places one named view for a barcode 200 x 60. Picture<k> stands at pos. x + (k - 1)
    // * (width + spacing) while k is within the number of copies; every other view stays at pos.
    // x. With 3 copies, spacing 10 and start 5, Picture3 stands at 5 + 2 * 210 = 425.
    void placement_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("fields"); // copies, spacing, pos. x, pos. y
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("reset");
        const QStringList three{"3", "10", "5", "8"};
        QTest::newRow("3 copies: Picture1") << "Picture1" << three << 5 << false;
        QTest::newRow("3 copies: Picture2") << "Picture2" << three << 215 << false;
        QTest::newRow("3 copies: Picture3") << "Picture3" << three << 425 << false;
        // Views beyond the number of copies are not hidden or moved away: they go to the start,
        // and so lie exactly under the first copy, which has the same picture.
        QTest::newRow("3 copies: Picture4 under the first") << "Picture4" << three << 5 << false;
        QTest::newRow("3 copies: Picture5 under the first") << "Picture5" << three << 5 << false;
        // The same view as in the row above, now within the number of copies: 5 + 4 * 210 = 845.
        QTest::newRow("5 copies: Picture5")
            << "Picture5" << QStringList{"5", "10", "5", "8"} << 845 << false;
        QTest::newRow("1 copy: all at the start")
            << "Picture3" << QStringList{"1", "10", "5", "8"} << 5 << false;
        QTest::newRow("0 copies") << "Picture2" << QStringList{"0", "10", "5", "8"} << 5 << false;
        // Too many copies are treated as a field to be reset: no view is shifted, not even
        // Picture2, and the caller is told through resetCopyField. Five copies, above, are still
        // accepted.
        QTest::newRow("7 copies resets the field")
            << "Picture2" << QStringList{"7", "10", "5", "8"} << 5 << true;
        QTest::newRow("empty gap is 0")
            << "Picture2" << QStringList{"2", "", "5", "8"} << 205 << false;
        // A field counts only if all of it is a number: "5a" gives 0, not 5. With spacing and
        // start both 0, Picture2 stands at the bare width, 200.
        QTest::newRow("non-numbers count as 0")
            << "Picture2" << QStringList{"2", "x", "5a", "y"} << 200 << false;
        QTest::newRow("other names keep the start")
            << "Logo" << QStringList{"3", "10", "5", "8"} << 5 << false;
        // The number in the name is matched as written, so a leading zero makes it an ordinary
        // view that keeps the start.
        QTest::newRow("Picture02 is not Picture2")
            << "Picture02" << QStringList{"3", "10", "5", "8"} << 5 << false;
    }
    void placement() {
        QFETCH(QString, view);
        QFETCH(QStringList, fields);
        QFETCH(int, left);
        QFETCH(bool, reset);
        const CopyPlacement p =
            placeCopy(view, 200, 60, {fields[0], fields[1], fields[2], fields[3]});
        QCOMPARE(p.left, left);
        // The top never depends on the copy, so it is compared with the field itself, read by the
        // same parser; "y" gives 0 here as the other non-numbers do.
        QCOMPARE(p.top, fieldInteger(fields[3]).value_or(0));
        QCOMPARE(QSize(p.width, p.height), QSize(200, 60));
        QCOMPARE(p.resetCopyField, reset);
    }

    // Runs the whole path from the window's fields to the preview's pages, on a template of two
    // pages with different paper. Every picture view is to get the barcode, the barcode's size and
    // a place from the copy fields, whatever the template said about it.
    void everyViewOnEveryPageGetsThePicture() {
        WindowFixture f;
        f.program.write("preprnbcd.lrf", kTwoPageTemplate);
        f.child<QLineEdit>("ledCopy")->setText("2");
        f.child<QLineEdit>("ledSpasiAntarImg")->setText("");
        f.child<QLineEdit>("ledSpasi")->setText("9"); // the barcode's own whitespace, not the gap
        f.child<QLineEdit>("ledPosX")->setText("4");
        f.child<QLineEdit>("ledPosY")->setText("6");
        QList<ReportPage> pages;
        // The pages are copied out of the preview because it is closed by the time printWith
        // returns; the checks below work on that copy.
        printWith(f, "12345", [&](PreviewDialog *preview) { pages = preview->pages(); });
        const QList<Placed> placed = placedViews(pages);
        // Four picture views on the first page, the Logo among them, and two on the second.
        QCOMPARE(placed.size(), 6);
        const QSize size = placed[0].picture;
        QVERIFY(!size.isEmpty());
        for (const Placed &p : placed) {
            QCOMPARE(p.picture, size);
            QCOMPARE(p.rect.size(), size);
            QCOMPARE(p.rect.top(), 6);
            // Two copies with an empty gap: Picture2 starts right where the first ends, at 4 +
            // width. Picture3 is past the number of copies and Logo has no number, so both go to
            // 4, and Logo loses the 300, 300 and 10 x 10 of the template.
            QCOMPARE(p.rect.left(), p.name == "Picture2" ? 4 + size.width() : 4);
        }
        // A5 on its side is 210 mm wide, which is 8.27 inches, or 827 units at 100 per inch.
        QCOMPARE(pages[1].width, 827); // A5 landscape
        // After a preview that opened and closed, the rendered file is gone again; templateErrors
        // checks the opposite for a cycle that ends at the error box.
        QVERIFY(!f.program.exists("out.png"));
    }

    // The window's side of the reset that placement checks by value: the views fall back to the
    // start and the field itself is put back to 1.
    void sevenCopiesResetTheField() {
        WindowFixture f;
        // Typed key by key, not set with setText, which would pass by a validator on the field.
        // The comparison that follows makes sure the 7 was really accepted before printing begins.
        QTest::keyClick(f.child<QLineEdit>("ledCopy"), Qt::Key_Backspace);
        QTest::keyClicks(f.child<QLineEdit>("ledCopy"), "7");
        QCOMPARE(f.child<QLineEdit>("ledCopy")->text(), QString("7"));
        QList<ReportPage> pages;
        printWith(f, "12345", [&](PreviewDialog *preview) { pages = preview->pages(); });
        for (const Placed &p : placedViews(pages))
            QCOMPARE(p.rect.topLeft(), QPoint(0, 0));
        QCOMPARE(f.child<QLineEdit>("ledCopy")->text(), QString("1"));
    }

    // The messages give line and column as the reader stood when it stopped. An empty `file`
    // stands for a template that does not exist, so the test removes the file and writes none.
    void templateErrors_data() {
        QTest::addColumn<QByteArray>("file"); // empty: no template at all
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "preprnbcd.lrf";
        // The fourth line is "</report>", nine characters long, so the mismatch is known at column
        // 9. The parser's own English text follows the translated sentence on a line of its own.
        QTest::newRow("malformed")
            << QByteArray("<report>\n  <page>\n    <picture name=\"P\">\n</report>")
            << "baris 4, kolom 9: tag pembuka dan tag penutup tidak cocok\nKeterangan pengurai "
               "XML: Opening and ending tag mismatch.";
        // The text ends after "<page>", six characters into the second line, with both elements
        // still open.
        QTest::newRow("cut short") << QByteArray("<report>\n<page>")
                                   << "baris 2, kolom 6: templat berakhir sebelum semua elemennya "
                                      "ditutup\nKeterangan pengurai XML: ";
        QTest::newRow("bad number")
            << QByteArray("<report><page><picture left=\"x\"/></page></report>") << "baris 1";
        // This row and the next lie one step outside the accepted range of 50 to 2400;
        // unitsPerInchAtBothEnds checks that the two limits themselves are accepted.
        QTest::newRow("units per inch below 50")
            << QByteArray("<report>\n<page units-per-inch=\"49\"/></report>") << "baris 2";
        QTest::newRow("units per inch above 2400")
            << QByteArray("<report><page units-per-inch=\"2401\"/></report>") << "2401";
        QTest::newRow("units per inch not whole")
            << QByteArray("<report><page units-per-inch=\"203.5\"/></report>") << "203.5";
        // The refusal comes at the end of the DTD, before the entity is ever used: the XML
        // declaration takes 21 characters and the DOCTYPE 54, which makes column 75. The report
        // element after it is not reached.
        QTest::newRow("external entity")
            << QByteArray(
                   "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                   "<report><page><text>&x;</text></page></report>")
            << "baris 1, kolom 75: deklarasi DTD tidak diizinkan";
    }
    // A template that cannot be read must give exactly one message, naming the file and the place,
    // and must leave the window ready for another try.
    void templateErrors() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        WindowFixture f;
        // The fixture's folder may already hold a template, so it is removed first; otherwise the
        // "missing" row would print with that one.
        QFile::remove(f.program.folder().reportTemplate());
        if (!file.isEmpty())
            f.program.write("preprnbcd.lrf", file);
        f.child<QLineEdit>("ledKodeNomor")->setText("12345");
        // No preview opens; were one to open, it is closed at once and the test fails.
        bool previewOpened = false;
        whenModal([&previewOpened](QWidget *modal) { previewOpened = modal != nullptr; });
        f.window.RenderBarcode(2);
        QApplication::processEvents();
        QVERIFY(!previewOpened);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages[0].caption, QString("Ombarik"));
        QVERIFY2(f.dialogs.messages[0].text.contains("preprnbcd.lrf"),
                 qPrintable(f.dialogs.messages[0].text));
        QVERIFY2(f.dialogs.messages[0].text.contains(message),
                 qPrintable(f.dialogs.messages[0].text));
        // The export and print actions are to be usable again after the error, not left disabled
        // by the cycle that broke off.
        QCOMPARE(exportPrintState(f), ActionsEnabled);
        QVERIFY(f.program.exists("out.png")); // the cycle ended at the error box
    }

    // The single "Cetak" on a template whose labels show {Kode Nomor}: every copy shows the code.
    void labelTextsShowTheCodeOnEveryCopy() {
        WindowFixture f;
        // Four labels on the sheet, each with two texts around its picture. {Harga} has no value
        // in a single print, so it is to come out empty and not as the literal placeholder.
        f.program.write("preprnbcd.lrf", R"(<report><page size="A4"><labels columns="2"
            rows="2" width="300" height="150"><text width="300" height="20">{Kode Nomor}</text>
            <text top="130" width="300" height="20">{Harga}</text><picture top="20" width="300"
            height="110"/></labels></page></report>)");
        f.child<QLineEdit>("ledCopy")->setText("3");
        QStringList texts;
        printWith(f, "OMB-77", [&](PreviewDialog *preview) {
            // Only texts are collected, each with the number of its label in front, which shows
            // both the order of the labels and which text belongs to which.
            for (const ReportView &view : preview->pages().constFirst().views) {
                if (view.kind == ReportView::Text)
                    texts << QString("%1 %2").arg(view.label).arg(view.text);
            }
        });
        // Three copies fill three of the four labels: the fourth leaves no texts at all. Each
        // label gives its code and then the empty price, hence "1 " with nothing after the space.
        QCOMPARE(texts, (QStringList{"1 OMB-77", "1 ", "2 OMB-77", "2 ", "3 OMB-77", "3 "}));
    }

    // The single "Cetak" on a label grid fits each copy's barcode to its box as "Cetak Banyak"
    // does: an EAN-13 at "Skala" 4 would be 904 units wide in a box of 240; it takes 2 units a
    // module, the most the box holds, inside it, and scans.
    void labelCopiesAreFittedToTheirBoxes() {
        WindowFixture f;
        // The grid puts label n, counted from 0, at 43 + n * 265 (width 250 plus gap 15) in the
        // first row. Its picture box starts 5 further right and 20 further down, at 48 + n * 265
        // and 109.
        f.program.write("preprnbcd.lrf", R"(<report><page size="A4" units-per-inch="150">
  <labels columns="3" rows="7" left="43" top="89" width="250" height="150" gap-x="15" gap-y="0">
    <text left="5" top="2" width="240" height="18" font-size="8" align="center">{Kode Nomor}</text>
    <picture left="5" top="20" width="240" height="118"/>
  </labels></page></report>)");
        f.child<QListWidget>("ListBox1")->setCurrentRow(catalogue::findByCode("13"));
        f.child<QLineEdit>("ledSkala")->setText("4");
        f.child<QLineEdit>("ledCopy")->setText("3");
        // Printed as a PDF through the print dialog: no printer's dots to fit them to again.
        const QString pdf = f.program.file("copies.pdf");
        f.dialogs.printerPdf = pdf;
        QList<ReportView> pictures;
        // Twelve digits are typed and thirteen are decoded below: the last is the check digit, 2,
        // worked out by the encoder.
        printWith(f, "899123000000", [&](PreviewDialog *preview) {
            for (const ReportView &view : preview->pages().constFirst().views)
                if (view.kind == ReportView::Picture)
                    pictures << view;
            // Printing is started while the preview is still open, since its actions are gone once
            // it closes; the pictures are collected first.
            preview->findChild<QAction *>("actPrint")->trigger();
        });
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        // Three copies of one code on the page are expected back as a single entry.
        QCOMPARE(decodeBarcodes(rasterizePdf(pdf, 300)), QStringList{"8991230000002"});
        QCOMPARE(pictures.size(), 3);
        for (int n = 0; n < 3; ++n) {
            const ReportView &view = pictures.at(n);
            // An EAN-13 with its quiet zones is 113 modules wide. Two units a module give 226,
            // which fits in 240; three would give 339. The height takes all 118 of the box.
            QCOMPARE(view.picture.size(), QSize(226, 118));
            // The picture is narrower than its box, so the test asks only that it lies inside, not
            // where exactly. The three boxes begin at 48, 313 and 578.
            QVERIFY(QRect(48 + 265 * n, 109, 240, 118)
                        .contains(QRect(view.left, view.top, view.width, view.height)));
            // Each picture is also decoded by itself, because the page as a whole would still give
            // the one expected entry if just one copy scanned.
            QCOMPARE(decodeBarcodes(view.picture.image()), QStringList{"8991230000002"});
        }
    }

    // A label box the code fits at no module: the single "Cetak" says what the box needs and
    // opens no preview, as "Cetak Banyak" marks the row.
    void aLabelCopyThatFitsNoModuleIsRefused() {
        WindowFixture f;
        // A box of 59 units at 150 per inch is 10.0 mm wide. The code needs 113 modules of at
        // least one unit each, and 113 units are 19.1 mm, so there is no module width that fits.
        f.program.write("preprnbcd.lrf", R"(<report><page size="A4" units-per-inch="150">
  <labels columns="3" rows="7" left="43" top="89" width="250" height="150">
    <picture left="5" top="20" width="59" height="59"/>
  </labels></page></report>)");
        f.child<QListWidget>("ListBox1")->setCurrentRow(catalogue::findByCode("13"));
        f.child<QLineEdit>("ledKodeNomor")->setText("899123000000");
        bool previewOpened = false;
        whenModal([&previewOpened](QWidget *modal) { previewOpened = modal != nullptr; });
        f.window.RenderBarcode(2);
        QApplication::processEvents();
        QVERIFY(!previewOpened);
        QCOMPARE(f.dialogs.messages.size(), 1);
        // The text is compared whole, so the decimal commas and the rounding to a tenth of a
        // millimetre are part of what is checked.
        QCOMPARE(f.dialogs.messages[0].text,
                 QString("Barcode tidak muat di kotaknya (10,0 x 10,0 mm): kode ini perlu kotak "
                         "selebar paling sedikit 19,1 mm."));
    }

    void printedCopiesScan_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("copies");
        QTest::newRow("300 dpi, 3 copies") << 300 << 3;
        QTest::newRow("600 dpi, 5 copies") << 600 << 5;
    }
    // Prints through the preview to a PDF and reads the dots back. It uses the fixture's own
    // template, whose margin of 50 and 100 units per inch go into the positions calculated below.
    void printedCopiesScan() {
        QFETCH(int, dpi);
        QFETCH(int, copies);
        WindowFixture f;
        f.child<QLineEdit>("ledCopy")->setText(QString::number(copies));
        f.child<QLineEdit>("ledSpasiAntarImg")->setText("30");
        f.child<QLineEdit>("ledPosX")->setText("10");
        f.child<QLineEdit>("ledPosY")->setText("20");
        const QString pdf = f.program.file("printed.pdf");
        f.dialogs.printerPdf = pdf;
        f.dialogs.printerDpi = dpi;
        QSize size;
        printWith(f, "2026", [&](PreviewDialog *preview) {
            // The barcode's size is taken from the preview and not written down here, so the
            // positions below follow whatever width the encoder gives.
            size = preview->pages()[0].views[0].picture.size();
            preview->findChild<QAction *>("actPrint")->trigger();
        });
        QVERIFY(QFile::exists(pdf));

        // Every picture pixel is exactly dpi/100 dots: read the page back at the print's own
        // resolution and check each copy's bars, then decode each copy on its own.
        const QImage page = rasterizePdf(pdf, dpi).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!page.isNull());
        // Whole dots for each picture pixel: 3 at 300 dpi and 6 at 600. A resolution that is not a
        // multiple of 100 would need dotGrid's figures instead of this division.
        const int dots = dpi / 100;
        const int margin = 50;
        for (int k = 0; k < copies; ++k) {
            // Margin, pos. x and the copies before this one, all in units and only then turned
            // into dots. With a barcode 100 units wide, copy 1 at 300 dpi would start at (60 +
            // 130) * 3 = 570.
            const int left = (margin + 10 + k * (size.width() + 30)) * dots;
            const int top = (margin + 20) * dots;
            const QRect copy(left, top, size.width() * dots, size.height() * dots);
            // Bar edges on dot boundaries: within each picture pixel, every dot has one colour.
            const int row = top + dots * 5 + dots / 2;
            for (int x = copy.left(); x <= copy.right(); x += dots) {
                for (int d = 1; d < dots; ++d)
                    QCOMPARE(qGray(page.pixel(x + d, row)) < 128, qGray(page.pixel(x, row)) < 128);
            }
            // Ten picture pixels of surroundings are kept for the quiet zone. The copies are 30
            // apart, so the neighbour is still 20 away and cannot be the code that gets decoded.
            // The crop is cut to the page for copies near its edge.
            const QRect quiet = copy.adjusted(-10 * dots, -10 * dots, 10 * dots, 10 * dots);
            const QImage crop = page.copy(quiet & page.rect());
            QCOMPARE(decodeBarcodes(crop), QStringList{"2026"});
        }

        // Pictures are stored losslessly, never as JPEG.
        const QString list =
            QString::fromUtf8(runHostProgram("pdfimages", {"-list", hostPath(pdf)}).output);
        QVERIFY2(!list.contains("jpeg") && !list.contains("dct"), qPrintable(list));
        QVERIFY2(list.count("image") >= copies, qPrintable(list));
    }

    // Works through the preview's actions in one session, because later steps build on earlier
    // ones: the report saved here is the one opened at the end. The scripted answers are used up
    // in the order in which they are queued.
    void previewCommands() {
        WindowFixture f;
        f.program.write("preprnbcd.lrf", kTwoPageTemplate);
        const QString saved = f.program.file("saved.lrp");
        const QString pdf = f.program.file("saved.pdf");
        printWith(f, "12345", [&](PreviewDialog *preview) {
            QVERIFY(preview->isModal());
            const auto act = [preview](const char *name) {
                preview->findChild<QAction *>(name)->trigger();
            };
            QCOMPARE(preview->findChild<QAction *>("actZoomIn")->shortcut(),
                     QKeySequence(QKeySequence::ZoomIn));
            QCOMPARE(preview->findChild<QAction *>("actPrint")->shortcut(),
                     QKeySequence(QKeySequence::Print));
            // Ctrl+= zooms in like Ctrl++ (no Shift needed on most keyboards).
            const double unzoomed = preview->zoom();
            // A shortcut reaches its action only in the active window, and a window may take a
            // moment to become active, so the key waits for that.
            QTRY_VERIFY(preview->isActiveWindow());
            QTest::keyClick(preview, Qt::Key_Equal, Qt::ControlModifier);
            QVERIFY(preview->zoom() > unzoomed);
            const double zoom = preview->zoom();
            act("actZoomIn");
            QVERIFY(preview->zoom() > zoom);
            // The first step out only takes back the step in just made; the second is needed to
            // get below the zoom noted before it.
            act("actZoomOut");
            act("actZoomOut");
            QVERIFY(preview->zoom() < zoom);
            act("actFitWidth");
            act("actFitPage");

            // The search ignores case: "rak b" finds "Rak B", which is on the second page,
            // numbered 1 here because currentPage counts from 0. The second answer is found
            // nowhere and gives the first of the two messages counted at the end.
            f.dialogs.textAnswers << "rak b"
                                  << "tidak ada";
            act("actFind");
            QCOMPARE(preview->currentPage(), 1);
            act("actFind");
            QCOMPARE(f.dialogs.messages.last().text,
                     QString("Teks \"tidak ada\" tidak ditemukan."));

            act("actHelp");
            QCOMPARE(f.dialogs.messages.last().caption, QString("Bantuan"));

            // The same action saves twice and the file's name decides the format: first a report
            // that can be opened again, then a PDF.
            f.dialogs.fileAnswers << saved << pdf;
            act("actSave");
            act("actSave");
            // The status line says where the last one went.
            const QString status = preview->findChild<QLabel *>("PreviewStatus")->text();
            QVERIFY2(status.endsWith("    Disimpan ke " + QDir::toNativeSeparators(pdf)),
                     qPrintable(status));
            // Kept before opening, since the open replaces the preview's pages and there would be
            // nothing left to compare with.
            const QList<ReportPage> before = preview->pages();
            f.dialogs.fileAnswers << saved;
            act("actOpen");
            QCOMPARE(preview->pages().size(), before.size());
            for (int i = 0; i < before.size(); ++i) {
                // Compared as painted, which takes in everything that shows on paper without
                // listing the fields of a view. The image holds A4 at 100 units per inch, and the
                // A5 landscape page, also 827 wide, fits in it.
                QImage a(827, 1169, QImage::Format_RGB32), b(827, 1169, QImage::Format_RGB32);
                QPainter pa(&a), pb(&b);
                paintPage(pa, before[i], PageScale::uniform(1.0));
                paintPage(pb, preview->pages()[i], PageScale::uniform(1.0));
                QCOMPARE(a, b);
            }
        });
        QVERIFY(QFile(saved).size() > 0);
        // A4 is 8.27 inches wide and so about 827 pixels at 100 dpi; 800 leaves room for rounding.
        QVERIFY(rasterizePdf(pdf, 100).width() > 800);
        QCOMPARE(f.dialogs.messages.size(), 2); // not found, help: nothing failed
    }

    // Paints black and white stripes one pixel wide, the hardest case for shrinking, and counts
    // the pixels that are neither: blending leaves greys, while picking whole pixels leaves only
    // black and white.
    void zoomedOutPreviewIsSmoothedOnScreenOnly() {
        ReportPage page;
        page.width = 200;
        page.height = 100;
        ReportView view;
        view.width = 40;
        view.height = 10;
        QImage stripes(40, 10, QImage::Format_RGB32);
        for (int x = 0; x < 40; ++x) // one-pixel stripes, as the thinnest bars and text
            for (int y = 0; y < 10; ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        view.picture = stripes;
        page.views << view;
        // Paints the page at the given zoom and counts greys along one row of the picture. The
        // row, 2, lies inside the picture at both zooms used: it is 5 pixels high at 0.5 and 20 at
        // 2.0.
        const auto greys = [&](PaintTarget target, double zoom) {
            QImage out(int(200 * zoom), int(100 * zoom), QImage::Format_RGB32);
            QPainter painter(&out);
            paintPage(painter, page, PageScale::uniform(zoom, target));
            painter.end();
            int count = 0;
            for (int x = 0; x < int(40 * zoom); ++x) {
                const int g = qGray(out.pixel(x, 2));
                // The limits leave out near-black and near-white, so slight rounding of a pure
                // colour does not count as blending; an even mix of the two stripes is about 127.
                count += g > 40 && g < 215;
            }
            return count;
        };
        // At half size two stripes share one screen pixel. Without blending one of each pair would
        // be dropped, and the picture would turn all black or all white.
        QVERIFY(greys(PaintTarget::Screen, 0.5) > 0); // blended: the stripes stay visible
        QCOMPARE(greys(PaintTarget::Device, 0.5), 0); // never on paper or in a PDF
        QCOMPARE(greys(PaintTarget::Screen, 2.0), 0); // whole pixels when zoomed in
    }

    // What the print dialog left in the printer is what is sent: pages numbered from 1, the
    // current page from 0.
    void theChosenPagesAreSent_data() {
        QTest::addColumn<int>("range"); // QPrinter::PrintRange
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("sent"); // by width, which numbers them here
        QTest::newRow("all") << int(QPrinter::AllPages) << "" << 0 << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("2-3") << int(QPrinter::PageRange) << "2-3" << 0 << QList<int>{2, 3};
        QTest::newRow("1,4-5") << int(QPrinter::PageRange) << "1,4-5" << 0 << QList<int>{1, 4, 5};
        // A range that runs past the end is cut to the pages there are, without an error.
        QTest::newRow("5-9 of 6") << int(QPrinter::PageRange) << "5-9" << 0 << QList<int>{5, 6};
        // The page shown is counted from 0, so 3 means the fourth page. The page number the
        // printer would use plays no part here.
        QTest::newRow("the page shown") << int(QPrinter::CurrentPage) << "" << 3 << QList<int>{4};
    }
    void theChosenPagesAreSent() {
        QFETCH(int, range);
        QFETCH(QString, pages);
        QFETCH(int, current);
        QFETCH(QList<int>, sent);
        QList<ReportPage> report;
        // The width is used only as a mark: page n is n units wide, so the list of widths tells
        // which pages were chosen and in what order.
        for (int n = 1; n <= 6; ++n) {
            ReportPage page;
            page.width = n;
            report << page;
        }
        QPrinter printer;
        printer.setPrintRange(QPrinter::PrintRange(range));
        if (!pages.isEmpty())
            printer.setPageRanges(QPageRanges::fromString(pages));
        QList<int> widths;
        for (const ReportPage &page : chosenPages(printer, report, current))
            widths << page.width;
        QCOMPARE(widths, sent);
    }

    // A PDF stopped between pages is not written; one left to run has every page.
    void aPdfStoppedBetweenPagesIsNotWritten() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("laporan.pdf");
        QFile before(pdf);
        QVERIFY(before.open(QIODevice::WriteOnly));
        // Stands for an earlier PDF of the same name. Closing the file flushes the text to disk
        // and lets go of the file before writePdf is given the same path.
        before.write("kept");
        before.close();
        const QList<ReportPage> pages(5, ReportPage{});
        QList<int> told;
        bool stopped = false;
        QString why;
        // The callback is told how many pages are done, out of how many, and its answer decides
        // whether to go on. It says no after the second page, so writePdf returns false and sets
        // `stopped`, which tells a stop apart from a failure.
        QVERIFY(!writePdf(pdf, pages, 600, &why,
                          [&](int done, int total) {
                              told << done << total;
                              return done < 2;
                          },
                          &stopped));
        QVERIFY(stopped);
        // Pairs of done and total: the calls (1, 5) and (2, 5), and none after the refusal.
        QCOMPARE(told, (QList<int>{1, 5, 2, 5}));
        QFile after(pdf);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), QByteArray("kept"));
        after.close();

        told.clear();
        // The comma expression adds the page to the list and then gives true, so this run is never
        // stopped. `stopped` is still true from the first run, so the next check also shows that
        // writePdf sets it back.
        QVERIFY(writePdf(pdf, pages, 600, &why, [&](int done, int) { return told << done, true; },
                         &stopped));
        QVERIFY(!stopped);
        QCOMPARE(told, (QList<int>{1, 2, 3, 4, 5}));
        const HostRun info = runHostProgram("pdfinfo", {hostPath(pdf)});
        // pdfinfo lines its values up in a column, so the spaces are part of the text looked for.
        QVERIFY2(info.output.contains("Pages:           5"), info.output.constData());
    }

    // Label texts are in a TrueType font every print driver can send: Liberation Sans unless the
    // template names its own.
    void labelTextsAreInTheirFont() {
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        QBuffer file;
        // The first text names no font and so shows the default; the second names its own and
        // mixes fixed text with a field, to give "Rp 12500".
        file.setData(R"(<report><page width="400" height="200"><labels columns="1" rows="1"
            width="400" height="200"><text left="0" top="0" width="400" height="50">{Nama}</text>
            <text left="0" top="100" width="400" height="50" font="DejaVu Serif">Rp {Harga}</text>
            </labels></page></report>)");
        QList<ReportPage> pages;
        QString why;
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(readReport(file, pages, &why), qPrintable(why));
        QCOMPARE(pages.constFirst().labels->views.at(1).font, QString("DejaVu Serif"));
        // Lays out a single label with no barcode image, as only the texts matter. The last
        // argument is asked for the value of each placeholder by name; its first parameter is not
        // needed here.
        const QList<ReportPage> laid = layOutLabels(
            pages.constFirst(), *pages.constFirst().labels, QList<LabelContent>{LabelContent{QImage(), 0}}, 0,
            [](int, const QString &name) { return QString(name == "Nama" ? "Kopi Gayo" : "12500"); });
        QTemporaryDir dir;
        const QString pdf = dir.filePath("label.pdf");
        QVERIFY2(writePdf(pdf, laid, 600, &why), qPrintable(why));
        const HostRun fonts = runHostProgram("pdffonts", {hostPath(pdf)});
        QVERIFY(fonts.finished && fonts.exitCode == 0);
        QStringList found;
        for (const QByteArray &line : fonts.output.split('\n')) {
            const QString text = QString::fromUtf8(line).simplified();
            // pdffonts prints a heading and then a line for each font, with the name in the first
            // column. Lines without "TrueType" are left out, and so is the subset prefix up to the
            // plus sign, which is not the same for every file.
            if (text.contains("TrueType"))
                found << text.section(" ", 0, 0).section("+", -1); // "ABCDEF+LiberationSans"
        }
        // Sorted because the order of the fonts in the PDF is not what is tested. The exact list
        // also shows that no third font crept in as a substitute.
        found.sort();
        QCOMPARE(found, (QStringList{"DejaVuSerif", "LiberationSans"}));
        const HostRun text = runHostProgram("pdftotext", {hostPath(pdf), "-"});
        QVERIFY(text.output.contains("Kopi Gayo") && text.output.contains("Rp 12500"));

        // Written back as it was read.
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The pages after layout are written, not the template as read, so this also shows that
        // layout carries the font over to each label's text.
        QVERIFY(writeReport(out, laid));
        QVERIFY(out.data().contains("font=\"DejaVu Serif\""));
    }

    void previewToolbarAndFitting_data() {
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<int>("count");
        QTest::newRow("A4 portrait") << "portrait" << 1;
        QTest::newRow("A4 landscape, wider than the window") << "landscape" << 1;
        QTest::newRow("three 50 x 30 mm labels, zoomed in beside the scroll bar")
            << "label" << 3;
    }
    // Checks the fitted zoom against what the scroll area really shows. The difficult case is
    // several small pages: the vertical scroll bar takes some of the width, and a fit that forgot
    // it would bring up the horizontal one.
    void previewToolbarAndFitting() {
        QFETCH(QString, orientation);
        QFETCH(int, count);
        ReportPage page;
        if (orientation == "landscape")
            std::swap(page.width, page.height);
        // 400 x 240 units at 203 per inch are 50 x 30 mm. Such a page is smaller than the window,
        // so fitting it enlarges it.
        if (orientation == "label") {
            page.width = 400;
            page.height = 240;
            page.unitsPerInch = 203;
        }
        ScriptedDialogs dialogs;
        PreviewDialog preview(QList<ReportPage>(count, page), dialogs);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto *scroll = preview.findChild<QScrollArea *>("PreviewPages");
        // Events are processed first because scroll bars appear and disappear only when the layout
        // has run; without that, the sizes would be those from before the zoom.
        const auto wholePageWidthShown = [&] {
            QApplication::processEvents();
            return !scroll->horizontalScrollBar()->isVisible() &&
                   scroll->widget()->width() <= scroll->viewport()->width();
        };
        // It opens showing the whole page ("Satu Halaman").
        QCOMPARE(preview.zoom() < 1.0, orientation != "label");
        QVERIFY(wholePageWidthShown());
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), count > 1);
        // The widget holds all the pages one below the other, so its height divided by their
        // number is the room one page takes, spacing included.
        QVERIFY(scroll->widget()->height() / count <= scroll->viewport()->height());
        preview.fitWidth();
        QVERIFY(wholePageWidthShown());
        // The page fills the width: at most a pixel of rounding is left over.
        QVERIFY2(scroll->viewport()->width() - scroll->widget()->width() <= 2,
                 qPrintable(QString("%1 of %2").arg(scroll->widget()->width())
                                .arg(scroll->viewport()->width())));
        preview.zoomIn();
        QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible()); // the check above can fail

        // Every toolbar picture has the same size.
        for (QAction *action : preview.findChild<QToolBar *>("PreviewToolBar")->actions()) {
            if (action->isSeparator())
                continue;
            // actualSize gives less than was asked for when an icon has no picture that large, so
            // this fails for an icon drawn smaller than the others.
            QCOMPARE(action->icon().actualSize(QSize(24, 24)), QSize(24, 24));
            QVERIFY(!action->icon().pixmap(24, 24).toImage().isNull());
        }
    }

    // dotsPerPixel is dpi / unitsPerInch rounded to a whole number, at least 1. Positions are
    // multiplied by the larger of that number and the exact ratio. At 203 dpi and 100 per inch
    // this gives 2 dots a pixel and 427 * 2.03 = 867.
    void dotGridOfEachPrinter_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("unitsPerInch");
        QTest::addColumn<int>("dotsPerPixel");
        QTest::addColumn<int>("leftAt427"); // where a view 427 units from the corner stands
        QTest::newRow("203 dpi, 100 per inch") << 203 << 100 << 2 << 867;
        QTest::newRow("300 dpi, 100 per inch") << 300 << 100 << 3 << 1281;
        QTest::newRow("600 dpi, 100 per inch") << 600 << 100 << 6 << 2562;
        QTest::newRow("1200 dpi, 100 per inch") << 1200 << 100 << 12 << 5124;
        QTest::newRow("136 dpi, 100 per inch") << 136 << 100 << 1 << 581;
        QTest::newRow("203 dpi, 203 per inch") << 203 << 203 << 1 << 427;
        QTest::newRow("300 dpi, 203 per inch") << 300 << 203 << 1 << 631;
        // The ratio here is 2.96, rounded up to 3 dots a pixel. Positions must then use 3 as well,
        // 427 * 3 = 1281: with the exact ratio the copies would stand closer together than they
        // are wide.
        QTest::newRow("600 dpi, 203 per inch") << 600 << 203 << 3 << 1281;
        QTest::newRow("1200 dpi, 203 per inch") << 1200 << 203 << 6 << 2562;
        // Fewer dots than units: the ratio is 0.67, but a picture pixel cannot be less than one
        // dot, so both the pixel and the position stay at 1.
        QTest::newRow("136 dpi, 203 per inch") << 136 << 203 << 1 << 427;
    }
    void dotGridOfEachPrinter() {
        QFETCH(int, dpi);
        QFETCH(int, unitsPerInch);
        QFETCH(int, dotsPerPixel);
        QFETCH(int, leftAt427);
        const PageScale grid = dotGrid(dpi, unitsPerInch);
        QCOMPARE(grid.pixel, dotsPerPixel);
        QCOMPARE(grid.paper, double(dpi) / unitsPerInch); // the paper keeps its size
        QCOMPARE(qRound64(427 * grid.position), qint64(leftAt427));
        // Copies side by side with no gap never overlap on paper, whatever their width.
        for (int width = 1; width < 400; ++width) {
            for (const int x : {0, 5, 333}) {
                const qint64 first = qRound64(x * grid.position);
                const qint64 second = qRound64((x + width) * grid.position);
                QVERIFY(second - first >= qint64(width) * grid.pixel);
            }
        }
    }

    void copiesThatDoNotFitAreNamed() {
        // The bar runs down the left edge and the rest is white, so a copy set directly against
        // another has black on the shared edge. That is what makes the first two copies below
        // count as touching.
        QImage picture(100, 40, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(0, 0, 4, 40, Qt::black); // a bar at the left edge
        ReportPage page;
        page.width = 300;
        page.height = 200;
        page.marginLeft = 10;
        // Makes a view exactly as large as the picture. The picture is captured by reference, so a
        // view gets it as it looks when the view is made.
        const auto view = [&picture](const char *name, int left, int top) {
            ReportView v;
            v.name = name;
            v.left = left;
            v.top = top;
            v.width = picture.width();
            v.height = picture.height();
            v.picture = picture;
            return v;
        };
        // The margin of 10 is added to each left. Picture3 runs from 210 to 310 on a page 300 wide
        // and is cut, Picture4 ends at 230 on a height of 200 and is cut, and Picture5 starts at
        // 410, wholly off the page. Picture1 ends at 110, where Picture2 begins.
        page.views = {view("Picture1", 0, 0), view("Picture2", 100, 0), view("Picture3", 200, 0),
                      view("Picture4", 0, 190), view("Picture5", 400, 0)};
        QCOMPARE(PreviewDialog::copyWarnings({page}),
                 QString("Tidak muat di halaman: salinan 3 terpotong, salinan 4 terpotong, "
                         "salinan 5 di luar halaman.  Salinan bersentuhan: pemindai dapat "
                         "membacanya sebagai satu kode (beri Spasi pada kelompok Print)"));

        // Shown in the preview: named in the status line, outlined on screen, never printed.
        ScriptedDialogs dialogs;
        PreviewDialog preview({page}, dialogs);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(preview.findChild<QLabel *>("PreviewWarning")->isVisible());
        // Grabs the widget that holds the pages, not the scroll area, so parts scrolled out of
        // sight are looked at too.
        const QImage screen = preview.findChild<QScrollArea *>()->widget()->grab().toImage();
        const auto reddish = [](const QImage &image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                        return true;
                }
            return false;
        };
        QVERIFY(reddish(screen));
        // The outlines stay on the paper: it runs from 16 screen pixels, 3 inches wide.
        const int right = 16 + int(300 * preview.zoom());
        // Copies 3 and 5 reach past the right edge of the paper, so an outline drawn at their full
        // size would show up in this strip.
        QVERIFY(!reddish(screen.copy(right + 1, 0, screen.width() - right - 1, screen.height())));
        QImage paper(300, 200, QImage::Format_RGB32);
        QPainter painter(&paper);
        // The same page painted without the preview: the outlines belong to the preview, and the
        // painter shared with printing knows nothing of them.
        paintPage(painter, page, PageScale::uniform(1.0));
        painter.end();
        QVERIFY(!reddish(paper));

        // A gap, or white edges, and nothing touches; pages that hold their copies say nothing.
        page.views = {view("Picture1", 0, 0), view("Picture2", 101, 0)};
        QVERIFY(!copiesTouch(page));
        QImage white = picture;
        white.fill(Qt::white);
        page.views = {view("Picture1", 0, 0), view("Picture2", 100, 0)};
        // Here the copies do meet, at 100, but neither has anything dark at the shared edge, so a
        // scanner still sees white between the codes.
        page.views[0].picture = page.views[1].picture = white;
        QVERIFY(!copiesTouch(page));
        QCOMPARE(PreviewDialog::copyWarnings({page}), QString());

        // A copy that ends exactly at the paper's edge fits; one unit further it does not. Views
        // that are not named Picture<k> are counted by their place.
        page.views = {view("Picture1", 190, 0)};
        // 10 + 190 + 100 = 300, exactly the width of the page.
        QCOMPARE(PreviewDialog::copyWarnings({page}), QString());
        page.views = {view("Picture1", 191, 0)};
        QCOMPARE(PreviewDialog::copyWarnings({page}),
                 QString("Tidak muat di halaman: salinan 1 terpotong"));
        page.views = {view("Logo", 0, 0), view("Barcode", 0, 161)};
        // The second view ends at 161 + 40 = 201 on a height of 200. Its name has no number, so it
        // is copy 2 by its place in the list. With more than one page, each name also gets its
        // page number in front.
        QCOMPARE(PreviewDialog::copyWarnings({page, page}),
                 QString("Tidak muat di halaman: hal. 1: salinan 2 terpotong, hal. 2: salinan 2 "
                         "terpotong"));

        // Labels: a barcode larger than its label is named by its label; past five names the
        // rest are counted.
        page.views.clear();
        // Two labels side by side on a page, each 60 x 40 with 10 between them, and no views of
        // their own, so that the barcode is measured against the label itself.
        page.labels = LabelGrid{2, 1, 0, 0, 60, 40, 10, 0, {}};
        QImage wide(61, 40, QImage::Format_RGB32);
        wide.fill(Qt::white);
        QImage fits(60, 40, QImage::Format_RGB32);
        fits.fill(Qt::white);
        // Two labels to a page: the first page gets `fits` and `wide`, the second `wide` and
        // `fits`. Only width differs, by one unit over the label's 60.
        const QList<ReportPage> labels = layOutLabels(page, *page.labels, {fits, wide, wide, fits});
        QCOMPARE(PreviewDialog::copyWarnings(labels),
                 QString("Barcode lebih besar dari labelnya: hal. 1: label 2, hal. 2: label 1"));
        // Seven labels take four pages. The first five are named, and the last two, label 2 on
        // page 3 and label 1 on page 4, are only counted.
        const QList<ReportPage> many = layOutLabels(page, *page.labels, QList<QImage>(7, wide));
        QCOMPARE(PreviewDialog::copyWarnings(many),
                 QString("Barcode lebih besar dari labelnya: hal. 1: label 1, hal. 1: label 2, "
                         "hal. 2: label 1, hal. 2: label 2, hal. 3: label 1 dan 2 lainnya"));
        // A label with a barcode box of its own: a barcode larger than the box is named, though
        // the label would hold it.
        ReportView box;
        box.top = 10;
        box.width = 50;
        box.height = 30;
        page.labels->views = {box};
        QImage inBox(50, 30, QImage::Format_RGB32);
        inBox.fill(Qt::white);
        QImage pastBox(51, 30, QImage::Format_RGB32);
        pastBox.fill(Qt::white);
        // 51 is over the box's 50 but well under the label's 60, so only a comparison with the box
        // can name it. Everything is on one page, so the page number is left out.
        QCOMPARE(PreviewDialog::copyWarnings(layOutLabels(page, *page.labels, {inBox, pastBox})),
                 QString("Barcode lebih besar dari labelnya: label 2"));
        page.labels->views.clear();
        // Five names are all named.
        QCOMPARE(PreviewDialog::copyWarnings(layOutLabels(page, *page.labels, QList<QImage>(5, wide))),
                 QString("Barcode lebih besar dari labelnya: hal. 1: label 1, hal. 1: label 2, "
                         "hal. 2: label 1, hal. 2: label 2, hal. 3: label 1"));
    }

    // Resolutions and paper sizes as the print system writes them.
    void printSystemTexts_data() {
        // Every text goes through both readers, so each row also shows that a resolution is not
        // taken for a paper size, nor a paper size for a resolution: they give an invalid size and
        // 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dpi");     // as a resolution
        QTest::addColumn<QSizeF>("size"); // as a media name, in mm
        QTest::newRow("203dpi") << "203dpi" << 203 << QSizeF();
        QTest::newRow("across first") << "600x300dpi" << 600 << QSizeF();
        // Dots per centimetre are turned into dots per inch and rounded: 118 * 2.54 = 299.72, so
        // 300.
        QTest::newRow("dots per centimetre") << "118dpcm" << 300 << QSizeF();
        QTest::newRow("junk") << "schnell" << 0 << QSizeF();
        QTest::newRow("A4") << "iso_a4_210x297mm" << 0 << QSizeF(210, 297);
        // Inches are converted to millimetres: 4 * 25.4 = 101.6 and 6 * 25.4 = 152.4. The number
        // in the name is taken from its end, after the words that describe it.
        QTest::newRow("largest of its own, inches") << "custom_max_4x6in" << 0 << QSizeF(101.6, 152.4);
        QTest::newRow("smallest of its own, mm") << "custom_min_25x25mm" << 0 << QSizeF(25, 25);
        QTest::newRow("Letter") << "na_letter_8.5x11in" << 0 << QSizeF(215.9, 279.4);
    }
    void printSystemTexts() {
        QFETCH(QString, text);
        QFETCH(int, dpi);
        QFETCH(QSizeF, size);
        QCOMPARE(platform::resolutionFromText(text), dpi);
        const QSizeF read = platform::sizeInMediaName(text);
        // An empty QSizeF is invalid, and that is how a row says that no size is to be found. Only
        // valid sizes are compared by number, with a tolerance because inches do not convert to
        // exact doubles.
        QCOMPARE(read.isValid(), size.isValid());
        if (size.isValid()) {
            QVERIFY2(qAbs(read.width() - size.width()) < 0.01 &&
                         qAbs(read.height() - size.height()) < 0.01,
                     qPrintable(QString("%1 x %2").arg(read.width()).arg(read.height())));
        }
    }

    // Both limits belong to the range; templateErrors refuses 49 and 2401, the values just
    // outside.
    void unitsPerInchAtBothEnds_data() {
        QTest::addColumn<int>("unitsPerInch");
        QTest::newRow("50") << 50;
        QTest::newRow("2400") << 2400;
    }
    void unitsPerInchAtBothEnds() {
        QFETCH(int, unitsPerInch);
        QByteArray xml = "<report><page width=\"100\" height=\"50\" units-per-inch=\"" +
                         QByteArray::number(unitsPerInch) + "\"/></report>";
        QBuffer file(&xml);
        file.open(QIODevice::ReadOnly);
        QList<ReportPage> pages;
        QString why;
        QVERIFY2(readReport(file, pages, &why), qPrintable(why));
        QCOMPARE(pages.constFirst().unitsPerInch, unitsPerInch);
    }

    void warningBeforePrinting_data() {
        // A label printer: two papers, 50.8 x 25.4 mm and 25.4 x 12.7 mm (200 x 100 and 100 x 50
        // units), each with its margins, and, where it says so, any size up to 110 x 300 mm with
        // no margins.
        QTest::addColumn<QSize>("page"); // in units, at 100 units per inch
        QTest::addColumn<QRect>("copy"); // the one copy
        QTest::addColumn<QMarginsF>("large");
        QTest::addColumn<QMarginsF>("small");
        QTest::addColumn<bool>("customSizes");
        QTest::addColumn<QString>("warning");
        const QString printAnyway = "\n\nPilih \"Cetak\" untuk tetap mencetak, atau \"Batal\".";
        // QMarginsF takes left, top, right and bottom, in that order. At 100 units per inch, 2.54
        // mm are 10 units and 5.08 mm are 20.
        const QMarginsF sides(2.54, 5.08, 2.54, 5.08); // 10 units at the sides, 20 above and below
        const QMarginsF none;
        // Starts exactly on the left margin of 10, so the first row also shows that touching the
        // margin is allowed and the next but one unit of shift is not.
        const QRect copy(10, 30, 40, 20);
        QTest::newRow("a paper it takes, the copy inside its margins")
            << QSize(200, 100) << copy << sides << sides << false << QString();
        const QString inMargin =
            "Salinan 1 jatuh di tepi kertas yang tidak dapat dicetak printer \"label\" (tepi "
            "kiri 2,5 mm, atas 5,1 mm, kanan 2,5 mm, bawah 5,1 mm), sehingga tidak tercetak "
            "utuh." +
            printAnyway;
        QTest::newRow("a copy reaching into the left margin")
            << QSize(200, 100) << copy.translated(-1, 0) << sides << sides << false << inMargin;
        QTest::newRow("a copy ending at the printable edge fits") // ends at 190 = 200 - 10
            << QSize(200, 100) << copy.translated(140, 0) << sides << sides << false << QString();
        QTest::newRow("one unit further it does not")
            << QSize(200, 100) << copy.translated(141, 0) << sides << sides << false << inMargin;
        // Only margins that are not zero are listed in the message, so left and top are missing
        // from it. The copy ends at 200, inside the paper but past the printable 190.
        QTest::newRow("margins on the right and bottom only, a copy reaching the right edge")
            << QSize(200, 100) << copy.translated(150, 0) << QMarginsF(0, 0, 2.54, 5.08) << none
            << false
            << "Salinan 1 jatuh di tepi kertas yang tidak dapat dicetak printer \"label\" (tepi "
               "kanan 2,5 mm, bawah 5,1 mm), sehingga tidak tercetak utuh." +
                   printAnyway;
        QTest::newRow("a copy the paper's edge cuts, on a printer without margins")
            << QSize(200, 100) << copy.translated(160, 0) << none << none << false
            << "Salinan 1 terpotong di tepi halaman, sehingga tidak tercetak utuh." + printAnyway;
        QTest::newRow("a copy the paper's top edge cuts")
            << QSize(200, 100) << copy.translated(0, -35) << none << none << false
            << "Salinan 1 terpotong di tepi halaman, sehingga tidak tercetak utuh." + printAnyway;
        QTest::newRow("a copy the paper's bottom edge cuts")
            << QSize(200, 100) << copy.translated(0, 51) << none << none << false
            << "Salinan 1 terpotong di tepi halaman, sehingga tidak tercetak utuh." + printAnyway;
        QTest::newRow("a copy ending at the paper's bottom edge is whole")
            << QSize(200, 100) << copy.translated(0, 50) << none << none << false << QString();
        // The copy runs from -5 to 35: it is cut by the edge and also lies in the left margin of
        // 10. Both sentences are given, and the closing question of what to press comes only once.
        QTest::newRow("cut by the paper's edge and in the margin on the other side")
            << QSize(200, 100) << copy.translated(-15, 0) << sides << sides << false
            << "Salinan 1 terpotong di tepi halaman, sehingga tidak tercetak utuh.\n\n" + inMargin;
        QTest::newRow("a copy wholly off the paper: the preview names it")
            << QSize(200, 100) << copy.translated(250, 0) << sides << sides << false << QString();
        // 90 x 40 units fit on both papers. The smaller is the one counted on, and its margins of
        // 10 and 20 catch a copy at 5, 10; by the larger paper's margins, which are none, there
        // would be nothing to say.
        QTest::newRow("two papers hold the page: the smaller one's margins count")
            << QSize(90, 40) << QRect(5, 10, 40, 20) << none << sides << false
            << "Salinan 1 jatuh di tepi kertas yang tidak dapat dicetak printer \"label\" (tepi "
               "kiri 2,5 mm, atas 5,1 mm, kanan 2,5 mm, bawah 5,1 mm), sehingga tidak tercetak "
               "utuh." +
                   printAnyway;
        QTest::newRow("a page smaller than a paper prints on it")
            << QSize(150, 80) << copy << sides << sides << false << QString();
        QTest::newRow("a page larger than every paper")
            << QSize(400, 125) << copy << sides << sides << false
            << "Printer \"label\" tidak dapat mencetak halaman 101,6 x 31,8 mm tanpa "
               "mengecilkannya: kertas terbesar yang diterimanya 50,8 x 25,4 mm." +
                   printAnyway;
        // No listed paper holds the page, but 101.6 x 31.8 mm is within the printer's own sizes,
        // which have no margins. The copy at 3 would fall in a margin of 10 if those of the papers
        // were used.
        QTest::newRow("the same page where it takes sizes of its own")
            << QSize(400, 125) << copy.translated(-7, 0) << sides << sides << true << QString();
        // 1200 units are 304.8 mm, past the 300 the printer takes. The largest paper named is now
        // the largest of its own sizes, not the larger of the two listed ones.
        QTest::newRow("larger than its own sizes too")
            << QSize(400, 1200) << copy << sides << sides << true
            << "Printer \"label\" tidak dapat mencetak halaman 101,6 x 304,8 mm tanpa "
               "mengecilkannya: kertas terbesar yang diterimanya 110,0 x 300,0 mm." +
                   printAnyway;
    }
    void warningBeforePrinting() {
        QFETCH(QSize, page);
        QFETCH(QRect, copy);
        QFETCH(QMarginsF, large);
        QFETCH(QMarginsF, small);
        QFETCH(bool, customSizes);
        QFETCH(QString, warning);
        platform::PrinterMedia media;
        media.known = true;
        // The names of the papers play no part in the expected messages; what counts is the size
        // in millimetres and the margins that go with it.
        media.sizes = {{"w144h72", QSizeF(50.8, 25.4), large}, {"w72h36", QSizeF(25.4, 12.7), small}};
        media.custom = customSizes;
        media.customMin = QSizeF(10, 10);
        media.customMax = QSizeF(110, 300);
        ReportPage sheet;
        sheet.width = page.width();
        sheet.height = page.height();
        ReportView view;
        view.name = "Picture1";
        view.left = copy.left();
        view.top = copy.top();
        view.width = copy.width();
        view.height = copy.height();
        view.picture = QImage(copy.size(), QImage::Format_RGB32);
        sheet.views = {view};
        QCOMPARE(printerWarning("label", {sheet}, media), warning);
        // Without knowledge of the printer there must be no warning, whatever the row expects,
        // since a guess would stop prints that are in order.
        media.known = false; // the print system said nothing: nothing is said
        QCOMPARE(printerWarning("label", {sheet}, media), QString());
    }

    // The status line counts the page at the top of the view, however the view got there.
    void thePageNumberFollowsTheScrollBar() {
        ScriptedDialogs dialogs;
        PreviewDialog preview(QList<ReportPage>(3, ReportPage{}), dialogs);
        preview.resize(800, 600);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto *status = preview.findChild<QLabel *>("PreviewStatus");
        QScrollBar *bar = preview.findChild<QScrollArea *>("PreviewPages")->verticalScrollBar();
        // The scroll bar has no range until the pages are laid out in the shown window; moving it
        // to the end before that would leave it at 0.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->triggerAction(QAbstractSlider::SliderToMaximum); // dragged to the end
        QVERIFY2(status->text().startsWith("Halaman 3 dari 3"), qPrintable(status->text()));
        // The same page in its two ways of counting: 3 in the status line, from 1, and 2 from
        // currentPage, from 0.
        QCOMPARE(preview.currentPage(), 2);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        QVERIFY2(status->text().startsWith("Halaman 1 dari 3"), qPrintable(status->text()));
    }

    // The file is well-formed XML whose picture text cannot be read as an image, so the failure
    // comes from the content and not from the parser's tags.
    void openingABadReportSaysSo() {
        ScriptedDialogs dialogs;
        TempProgramFolder program(TempProgramFolder::NoEncoder);
        program.write("bad.lrp", "<report><page><picture>@@@</picture></page></report>");
        PreviewDialog preview({ReportPage{}}, dialogs);
        dialogs.fileAnswers << program.file("bad.lrp");
        preview.openReport();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].caption, QString("Error"));
        // The report that was open before is kept: a failed open shows its message and does not
        // empty the preview.
        QCOMPARE(preview.pages().size(), 1);
    }
};

// Makes the application object and runs the slots. The moc file is included after the class
// because Q_OBJECT stands in a .cpp file here: the generated code needs the full definition of the
// class before it.
QTEST_MAIN(TestPrint)
#include "tst_print.moc"
