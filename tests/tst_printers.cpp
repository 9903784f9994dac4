// Printing to real print queues: a CUPS scheduler of the test's own with a 203-dpi ZPL label
// printer (CUPS's sample Zebra driver) and 300- and 600-dpi PWG raster printers, all printing to
// files. Each job is printed as Ctrl+P in the preview prints it, read back dot by dot, and every
// copy must be found with each bar and space exactly k times its width in the picture, and must
// decode.
#include "testsupport.h"

#include "pagepainter.h"
#include "platform.h"
#include "printers.h"
#include "previewdialog.h"
#include "printsystem.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QTest>

#include <memory>

namespace {

// Where in a printed page a picture row's runs stand, each scaled by k: the left end of every
// match, with the rows it was found on. Reversed runs count too (a printer may turn the page).
QMap<int, QList<int>> findCopies(const QImage &page, const QList<int> &runs, int k) {
    QList<int> want;
    for (const int r : runs)
        want << r * k;
    QList<int> reversed(want.rbegin(), want.rend());
    QMap<int, QList<int>> found;
    for (int y = 0; y < page.height(); ++y) {
        const uchar *line = page.constScanLine(y);
        QList<int> starts;
        QList<int> lengths;
        for (int x = 0; x < page.width();) {
            int end = x;
            while (end < page.width() && (line[end] < 128) == (line[x] < 128))
                ++end;
            starts << x;
            lengths << end - x;
            x = end;
        }
        for (int i = 0; i + want.size() <= lengths.size(); ++i) {
            if (page.constScanLine(y)[starts[i]] >= 128) // a match starts on a dark run
                continue;
            for (const QList<int> *sequence : {&want, &reversed}) {
                if (std::equal(sequence->begin(), sequence->end(), lengths.begin() + i))
                    found[starts[i]] << y;
            }
        }
    }
    return found;
}

const QByteArray kLabelTemplate = R"(<report>
  <page width="400" height="125">
    <picture name="Picture1"/><picture name="Picture2"/><picture name="Picture3"/>
  </page>
</report>
)";

} // namespace

class TestPrinters : public QObject {
    Q_OBJECT

    std::unique_ptr<PrintSystem> m_cups;

  private slots:
    void initTestCase() {
        m_cups = std::make_unique<PrintSystem>();
        QVERIFY2(m_cups->error().isEmpty(), qPrintable(m_cups->error()));
        QString why;
        QVERIFY2(m_cups->addQueue("zpl203", "drv:///sample.drv/zebra.ppd", {}, &why),
                 qPrintable(why));
        QVERIFY2(m_cups->addQueue("pwg300", "drv:///cupsfilters.drv/pwgrast.ppd",
                                  {"Resolution=300dpi"}, &why),
                 qPrintable(why));
        QVERIFY2(m_cups->addQueue("pwg600", "drv:///cupsfilters.drv/pwgrast.ppd", {}, &why),
                 qPrintable(why));
    }
    void cleanupTestCase() { m_cups.reset(); }

    void resolutionOfEachQueue_data() {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("dpi");
        QTest::newRow("label printer's default") << "zpl203" << QStringList() << 203;
        QTest::newRow("chosen in its properties")
            << "zpl203" << QStringList{"Resolution", "300dpi"} << 300;
        QTest::newRow("queue default set to 300") << "pwg300" << QStringList() << 300;
        QTest::newRow("driver default 600") << "pwg600" << QStringList() << 600;
    }
    void resolutionOfEachQueue() {
        QFETCH(QString, queue);
        QFETCH(QStringList, options);
        QFETCH(int, dpi);
        QPrinter printer(QPrinter::HighResolution);
        ScriptedDialogs dialogs;
        dialogs.printerName = queue;
        dialogs.printerOptions = options;
        dialogs.askPrinter(nullptr, printer);
        QCOMPARE(printerResolution(printer), dpi);
        printer.setOutputFormat(QPrinter::PdfFormat); // PDF has no printer resolution
        QCOMPARE(printerResolution(printer), 0);
        QCOMPARE(platform::printerResolution("nowhere", {}), 0); // an unknown queue
    }

    void printsOnTheDotGrid_data() {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("layout"); // empty: the shipped A4 template
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("pageDots"); // the printed page, where it is checked
        QTest::addColumn<QString>("data");
        QTest::newRow("ZPL 203 dpi, A4 template")
            << "zpl203" << QStringList() << QByteArray() << 203 << QSize() << "OMB-26";
        QTest::newRow("ZPL at 300 dpi chosen in the properties")
            << "zpl203" << QStringList{"Resolution", "300dpi"} << QByteArray() << 300 << QSize()
            << "OMB-26";
        QTest::newRow("PWG 300 dpi")
            << "pwg300" << QStringList() << QByteArray() << 300 << QSize() << "OMB-26";
        QTest::newRow("PWG 600 dpi")
            << "pwg600" << QStringList() << QByteArray() << 600 << QSize() << "OMB-26";
        QTest::newRow("ZPL 203 dpi, 4 x 1.25 in label")
            << "zpl203" << QStringList() << kLabelTemplate << 203 << QSize(812, 254) << "26";
        QByteArray perDot = kLabelTemplate;
        perDot.replace("<page width=\"400\" height=\"125\">",
                       "<page width=\"812\" height=\"254\" units-per-inch=\"203\">");
        QFile shipped(LABEL_TEMPLATE_FILE);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QTest::newRow("ZPL 203 dpi, the shipped three-across label template")
            << "zpl203" << QStringList() << shipped.readAll() << 203 << QSize(831, 200) << "OMB-26";
        QTest::newRow("ZPL 203 dpi, one dot per picture pixel")
            << "zpl203" << QStringList() << perDot << 203 << QSize(812, 254) << "OMB-26";
    }
    void printsOnTheDotGrid() {
        QFETCH(QString, queue);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, layout);
        QFETCH(int, dpi);
        QFETCH(QSize, pageDots);
        QFETCH(QString, data);
        WindowFixture f;
        if (!layout.isEmpty())
            f.program.write("preprnbcd.lrf", layout);
        f.child<QLineEdit>("ledCopy")->setText("3");
        f.child<QLineEdit>("ledSpasiAntarImg")->setText("10");
        f.child<QLineEdit>("ledPosX")->setText("5");
        f.child<QLineEdit>("ledPosY")->setText("5");
        f.child<QLineEdit>("ledKodeNomor")->setText(data);
        f.dialogs.printerName = queue;
        f.dialogs.printerOptions = options;
        QImage picture;
        int unitsPerInch = 0;
        bool opened = false;
        whenModal([&](QWidget *modal) {
            auto *preview = qobject_cast<PreviewDialog *>(modal);
            opened = preview != nullptr;
            if (!preview)
                return;
            picture = preview->pages()[0].views[0].picture;
            unitsPerInch = preview->pages()[0].unitsPerInch;
            preview->findChild<QAction *>("actPrint")->trigger(); // Ctrl+P
        });
        f.window.RenderBarcode(2);
        QVERIFY(opened);

        const QByteArray job = m_cups->waitForOutput(queue);
        QVERIFY2(!job.isEmpty(), qPrintable(m_cups->log()));
        int printWidth = 0;
        const PrintedPage page =
            queue.startsWith("zpl") ? readZpl(job, &printWidth) : readRaster(job);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        if (page.dpi)
            QCOMPARE(page.dpi, dpi);

        // Every module of every copy is the same whole number of dots.
        const int k = std::max(1, int(std::lround(double(dpi) / unitsPerInch)));
        const QList<int> runs = darkAndLightRuns(picture, picture.height() / 4);
        const QMap<int, QList<int>> copies = findCopies(page.image, runs, k);
        QStringList where;
        for (auto it = copies.begin(); it != copies.end(); ++it)
            where << QString("x %1: %2 rows").arg(it.key()).arg(it.value().size());
        QVERIFY2(copies.size() == 3, qPrintable(where.join(", ")));
        for (auto it = copies.begin(); it != copies.end(); ++it) {
            const int top = it.value().constFirst();
            const int bottom = it.value().constLast();
            QVERIFY(bottom - top + 1 >= picture.height() / 4 * k);
            // The copy alone, with the quiet zone around it that its neighbours leave no room for.
            const QRect copy =
                QRect(QPoint(it.key(), top - picture.height() * k),
                      QPoint(it.key() + picture.width() * k - 1, bottom + picture.height() * k)) &
                page.image.rect();
            QImage alone(copy.size() + QSize(40 * k, 40 * k), QImage::Format_Grayscale8);
            alone.fill(255);
            QPainter(&alone).drawImage(20 * k, 20 * k, page.image.copy(copy));
            QCOMPARE(decodeBarcodes(alone), QStringList{data});
        }
        // The template's page is the printed media.
        // The template's page is the printed media, to within the whole point (1/72 in) that
        // page sizes travel in.
        if (pageDots.isValid()) {
            const int point = (dpi + 71) / 72;
            const QSize printed(printWidth ? printWidth : page.image.width(), page.image.height());
            QVERIFY2(
                std::abs(printed.width() - pageDots.width()) <= point &&
                    std::abs(printed.height() - pageDots.height()) <= point,
                qPrintable(QString("%1 x %2 dots").arg(printed.width()).arg(printed.height())));
        }
    }
};

QTEST_MAIN(TestPrinters)
#include "tst_printers.moc"
