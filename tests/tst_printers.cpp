// Printing to real print queues: a CUPS scheduler of the test's own with a 203-dpi ZPL label
// printer (CUPS's sample Zebra driver) and 300- and 600-dpi PWG raster printers, all printing to
// files. Each job is printed as Ctrl+P in the preview prints it, read back dot by dot, and every
// copy must be found with each bar and space exactly k times its width in the picture, and must
// decode.
#include "testsupport.h"

#include "batchdialog.h"
#include "catalogue.h"
#include "labelobject.h"
#include "labelstock.h"
#include "pagepainter.h"
#include "platform.h"
#include "previewdialog.h"
#include "printers.h"
#include "printsystem.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(labelstock::Printer)

namespace {

const QByteArray kLabelTemplate = R"(<report>
  <page width="400" height="125">
    <picture name="Picture1"/><picture name="Picture2"/><picture name="Picture3"/>
  </page>
</report>
)";

// The encoder's picture for the data, as Code 128 at scale 1.
QImage zintPicture(const QString &data) {
    return QImage::fromData(zintPng(20, data)).convertToFormat(QImage::Format_RGB32);
}

// The real print dialog, answered as a user answers it: the queue chosen in its list and, where
// asked, a resolution chosen under "Properti" in the printer's options; then OK.
struct RealPrintDialog : ScriptedDialogs {
    QString queue;
    QString resolution; // the choice's text, "300dpi"; empty: the printer's own
    bool choseResolution = false;
    int fromPage = 0; // above 0: a page range is chosen, from here
    int toPage = 0;
    int lastPageOffered = 0; // the highest page the range offered
    bool currentPageOffered = false;
    bool openedAtAll = false; // "Cetak semua" was chosen as it opened
    bool askedProperties = false;

    // Picks `choice` for the option `option` among the printer's options in the properties
    // dialog: a list of captions, each with the choices in a box beside it.
    static bool choose(QWidget *properties, const QString &option, const QString &choice) {
        for (auto *form : properties->findChildren<QFormLayout *>()) {
            for (int row = 0; row < form->rowCount(); ++row) {
                QLayoutItem *caption = form->itemAt(row, QFormLayout::LabelRole);
                QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
                auto *label = caption ? qobject_cast<QLabel *>(caption->widget()) : nullptr;
                if (!label || !field || !field->widget() ||
                    !label->text().remove('&').startsWith(option))
                    continue;
                auto *box = qobject_cast<QComboBox *>(field->widget());
                if (!box)
                    box = field->widget()->findChild<QComboBox *>();
                const int index = box ? box->findText(choice, Qt::MatchContains) : -1;
                if (index < 0)
                    return false;
                box->setCurrentIndex(index);
                return true;
            }
        }
        return false;
    }

    bool askPrinter(QWidget *parent, QPrinter &printer, int pageCount) override {
        std::function<void()> answer;
        answer = [this, &answer] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->inherits("QPrintPropertiesDialog")) {
                choseResolution = choose(dialog, "Resolution", resolution);
                dialog->accept();
                QTimer::singleShot(50, answer); // back to the print dialog
                return;
            }
            if (!dialog || !dialog->inherits("QPrintDialog")) {
                QTimer::singleShot(50, answer);
                return;
            }
            if (auto *printers = dialog->findChild<QComboBox *>("printers");
                printers && printers->currentText() != queue) {
                if (printers->findText(queue) < 0) {
                    dialog->reject(); // no such queue: the test fails rather than waits
                    return;
                }
                printers->setCurrentIndex(printers->findText(queue));
                QTimer::singleShot(50, answer);
                return;
            }
            if (!resolution.isEmpty() && !askedProperties) {
                if (auto *properties = dialog->findChild<QPushButton *>("properties")) {
                    askedProperties = true;
                    QTimer::singleShot(0, properties, &QPushButton::click);
                    QTimer::singleShot(50, answer);
                    return;
                }
            }
            if (fromPage > 0) { // "Halaman dari ... sampai ..."
                auto *range = dialog->findChild<QRadioButton *>("printRange");
                auto *from = dialog->findChild<QSpinBox *>("from");
                auto *to = dialog->findChild<QSpinBox *>("to");
                if (!range || !from || !to || !range->isEnabled()) {
                    dialog->reject();
                    return;
                }
                auto *all = dialog->findChild<QRadioButton *>("printAll");
                openedAtAll = all && all->isChecked();
                range->setChecked(true);
                lastPageOffered = to->maximum();
                auto *current = dialog->findChild<QRadioButton *>("printCurrentPage");
                currentPageOffered = current && current->isEnabled() && !current->isHidden();
                from->setValue(fromPage);
                to->setValue(toPage);
            }
            dialog->accept();
        };
        QTimer::singleShot(50, answer);
        return WidgetDialogs().askPrinter(parent, printer, pageCount);
    }
};

// A window on a program folder whose print dialog is the real one.
struct RealDialogWindow {
    explicit RealDialogWindow(const QString &queue) : window(program.folder(), &dialogs) {
        dialogs.queue = queue;
    }
    void print(const QByteArray &layout, const QString &data) {
        if (!layout.isEmpty())
            program.write("preprnbcd.lrf", layout);
        for (const auto &[name, text] : {std::pair{"ledCopy", "3"},
                                         {"ledSpasiAntarImg", "10"},
                                         {"ledPosX", "5"},
                                         {"ledPosY", "5"}})
            window.findChild<QLineEdit *>(name)->setText(text);
        window.findChild<QLineEdit *>("ledKodeNomor")->setText(data);
        whenModal([](QWidget *modal) {
            if (auto *preview = qobject_cast<PreviewDialog *>(modal))
                preview->findChild<QAction *>("actPrint")->trigger(); // Ctrl+P
        });
        window.RenderBarcode(2);
    }
    TempProgramFolder program;
    RealPrintDialog dialogs;
    FormMain window;
};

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
        // An office laser printer whose paper is Letter unless told otherwise.
        QVERIFY2(m_cups->addQueue("pcl", "drv:///sample.drv/generpcl.ppd", {}, &why),
                 qPrintable(why));
        // A label printer with a fixed set of labels, the widest 2.25 in, and unprintable
        // margins of 2 points at the sides and 14.9 at the top and bottom.
        QVERIFY2(m_cups->addQueue("dymo", "drv:///sample.drv/dymo.ppd", {}, &why), qPrintable(why));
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
        dialogs.askPrinter(nullptr, printer, 1);
        QCOMPARE(printerResolution(printer), dpi);
        printer.setOutputFormat(QPrinter::PdfFormat); // PDF has no printer resolution
        QCOMPARE(printerResolution(printer), 0);
        QCOMPARE(platform::printerResolution("nowhere", {}), 0); // an unknown queue
    }

    void officeQueueGetsTheTemplatesPaper() {
        // Chosen in the real print dialog, as a user chooses it: the queue's own paper is Letter.
        RealDialogWindow w("pcl");
        w.print({}, "OMB-26"); // the shipped A4 template
        const QByteArray out = m_cups->waitForOutput("pcl");
        QVERIFY2(!out.isEmpty(), qPrintable(m_cups->log()));
        QVERIFY(w.dialogs.messages.isEmpty()); // A4 is among its papers: nothing to say
        const auto job = m_cups->lastJob();
        QCOMPARE(job.media, QString("A4"));
        QVERIFY(job.document.contains("/MediaBox [0 0 595.000000 842.000000]"));
        // The printer was told A4 (PCL's page size 26) and got the copies on its 300-dpi grid.
        QVERIFY(out.contains("\x1b&l26A"));
        const PrintedPage page = readPcl(out);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        QCOMPARE(page.dpi, 300);
        const QImage picture = zintPicture("OMB-26");
        const QMap<int, QList<int>> copies =
            findCopies(page.image, darkAndLightRuns(picture, picture.height() / 4), 3);
        QCOMPARE(copies.keys().size(), 3);
        // Each copy the picture's width and a gap of 10 units from the one before, at 3 dots a
        // unit: (202 + 10) x 3 = 636 dots apart.
        QCOMPARE(copies.keys()[1] - copies.keys()[0], 636);
        QCOMPARE(copies.keys()[2] - copies.keys()[1], 636);
    }

    void labelPrinterThatCannotTakeThePageAsksFirst_data() {
        QTest::addColumn<bool>("print"); // the answer: "Cetak", or "Batal"
        QTest::newRow("Batal sends nothing") << false;
        QTest::newRow("Cetak prints") << true;
    }
    void labelPrinterThatCannotTakeThePageAsksFirst() {
        QFETCH(bool, print);
        RealDialogWindow w("dymo");
        w.dialogs.confirmAnswers << print;
        const int before = m_cups->jobCount();
        w.print(kLabelTemplate, "26"); // 4 x 1.25 in; its widest label is 2.25 in
        QCOMPARE(w.dialogs.messages.size(), 1);
        QCOMPARE(w.dialogs.messages[0].icon, MessageIcon::Warning);
        QCOMPARE(w.dialogs.messages[0].text,
                 QString("Printer \"dymo\" tidak dapat mencetak halaman 101,6 x 31,8 mm tanpa "
                         "mengecilkannya: kertas terbesar yang diterimanya 57,2 x 190,5 mm.\n\n"
                         "Pilih \"Cetak\" untuk tetap mencetak, atau \"Batal\".\n[Cetak] [Batal]"));
        if (print) {
            QVERIFY(!m_cups->waitForOutput("dymo").isEmpty());
            QCOMPARE(m_cups->jobCount(), before + 1);
        } else {
            QTest::qWait(1000);
            QCOMPARE(m_cups->jobCount(), before);
        }
    }

    void copiesInTheUnprintableMarginAreNamedAndNotShifted() {
        // The 2.25 x 7.5 in label, which the printer takes, a unit a dot of its 300 dpi; the
        // copies 5 dots from the top, where it cannot print (14.9 points, 5.3 mm).
        RealDialogWindow w("dymo");
        w.dialogs.confirmAnswers << true;
        w.print("<report><page width=\"675\" height=\"2250\" units-per-inch=\"300\">\n"
                "<picture name=\"Picture1\"/><picture name=\"Picture2\"/>"
                "<picture name=\"Picture3\"/></page></report>",
                "26");
        QCOMPARE(w.dialogs.messages.size(), 1);
        QCOMPARE(w.dialogs.messages[0].text,
                 QString("Salinan 1, salinan 2, salinan 3 jatuh di tepi kertas yang tidak dapat "
                         "dicetak printer \"dymo\" (tepi kiri 0,7 mm, atas 5,3 mm, kanan 0,7 mm, "
                         "bawah 5,3 mm), sehingga tidak tercetak utuh.\n\nPilih \"Cetak\" untuk "
                         "tetap mencetak, atau \"Batal\".\n[Cetak] [Batal]"));
        QVERIFY(!m_cups->waitForOutput("dymo").isEmpty());
        // The job as Qt submitted it: the paper the label's size, the copies from its corner.
        const auto job = m_cups->lastJob();
        QCOMPARE(job.media, QString("w162h540"));
        QTemporaryDir dir;
        QFile pdf(dir.filePath("job.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write(job.document);
        pdf.close();
        const QImage page =
            rasterizePdf(pdf.fileName(), 300).convertToFormat(QImage::Format_Grayscale8);
        QCOMPARE(page.size(), QSize(675, 2250)); // 2.25 x 7.5 in at 300 dpi
        const QImage picture = zintPicture("26");
        int firstDark = -1;
        const QList<int> runs = darkAndLightRuns(picture, picture.height() / 4, &firstDark);
        const QMap<int, QList<int>> copies = findCopies(page, runs, 1);
        QCOMPARE(copies.keys().size(), 3);
        // Pos. X and Pos. Y 5: the first copy at dot 5 from the paper's corner, not 5 more the
        // printer's margins (about 6 dots at the side, 42 at the top).
        QCOMPARE(copies.keys()[0], 5 + firstDark);
        QCOMPARE(copies.first().first(), 5);
    }

    void resolutionChosenUnderPropertiReachesTheDotGrid() {
        // As a user chooses it: "Properti" in the print dialog, the printer's options, 300 dpi.
        QPrinter printer(QPrinter::HighResolution);
        RealPrintDialog dialogs;
        dialogs.queue = "zpl203";
        dialogs.resolution = "300";
        QVERIFY(dialogs.askPrinter(nullptr, printer, 1));
        QVERIFY(dialogs.choseResolution);
        QCOMPARE(printer.printerName(), QString("zpl203"));
        QCOMPARE(printerResolution(printer), 300);
        QCOMPARE(dotGrid(printerResolution(printer), 100).pixel, 3);
    }

    void printsOnTheDotGrid_data() {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("layout"); // empty: the shipped A4 template
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("pageDots"); // the printed page, where it is checked
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("k"); // printer dots a picture pixel
        // Each copy, in reading order: its left edge in dots from the paper's edge, (margin +
        // Pos. X + n (width + Spasi)) units at max(dpi / units-per-inch, k) dots, and its top in
        // dots below the first copy's.
        QTest::addColumn<QList<QPoint>>("corners");
        QTest::newRow("ZPL 203 dpi, A4 template")
            << "zpl203" << QStringList() << QByteArray() << 203 << QSize() << "OMB-26" << 2
            << QList<QPoint>{{112, 0}, {542, 0}, {972, 0}};
        QTest::newRow("ZPL at 300 dpi chosen in the properties")
            << "zpl203" << QStringList{"Resolution", "300dpi"} << QByteArray() << 300 << QSize()
            << "OMB-26" << 3 << QList<QPoint>{{165, 0}, {801, 0}, {1437, 0}};
        QTest::newRow("PWG 300 dpi")
            << "pwg300" << QStringList() << QByteArray() << 300 << QSize() << "OMB-26" << 3
            << QList<QPoint>{{165, 0}, {801, 0}, {1437, 0}};
        QTest::newRow("PWG 600 dpi")
            << "pwg600" << QStringList() << QByteArray() << 600 << QSize() << "OMB-26" << 6
            << QList<QPoint>{{330, 0}, {1602, 0}, {2874, 0}};
        QTest::newRow("ZPL 203 dpi, 4 x 1.25 in label")
            << "zpl203" << QStringList() << kLabelTemplate << 203 << QSize(812, 254) << "26" << 2
            << QList<QPoint>{{10, 0}, {217, 0}, {424, 0}};
        QByteArray perDot = kLabelTemplate;
        perDot.replace("<page width=\"400\" height=\"125\">",
                       "<page width=\"812\" height=\"254\" units-per-inch=\"203\">");
        // Two labels across and three down, 256 x 195 dots, 16 across and 12 down apart, from dot
        // 16: "Cetak" fills them row by row, so copy 3 starts the second row (by column, all
        // three would stand in the first column). A 202-dot-wide picture centred in each starts
        // 27 dots in.
        const QByteArray twoByThree = R"(<report>
  <page width="560" height="609" units-per-inch="203" margin-left="16">
    <labels columns="2" rows="3" left="0" top="0" width="256" height="195" gap-x="16" gap-y="12"/>
  </page>
</report>)";
        QTest::newRow("ZPL 203 dpi, labels two across and three down, centred")
            << "zpl203" << QStringList() << twoByThree << 203 << QSize(560, 609) << "OMB-26" << 1
            << QList<QPoint>{{43, 0}, {315, 0}, {43, 207}};
        QTest::newRow("PWG 600 dpi, 203 units per inch: 3 dots, not 2")
            << "pwg600" << QStringList() << perDot << 600 << QSize() << "OMB-26" << 3
            << QList<QPoint>{{15, 0}, {651, 0}, {1287, 0}};
        QTest::newRow("ZPL 203 dpi, one dot per picture pixel")
            << "zpl203" << QStringList() << perDot << 203 << QSize(812, 254) << "OMB-26" << 1
            << QList<QPoint>{{5, 0}, {217, 0}, {429, 0}};
    }
    void printsOnTheDotGrid() {
        QFETCH(QString, queue);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, layout);
        QFETCH(int, dpi);
        QFETCH(QSize, pageDots);
        QFETCH(QString, data);
        QFETCH(int, k);
        QFETCH(QList<QPoint>, corners);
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
        bool opened = false;
        whenModal([&](QWidget *modal) {
            auto *preview = qobject_cast<PreviewDialog *>(modal);
            opened = preview != nullptr;
            if (!preview)
                return;
            picture = preview->pages()[0].views[0].picture.image();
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
        const QList<int> runs = darkAndLightRuns(picture, picture.height() / 4);
        const QList<QRect> copies = copiesInReadingOrder(findCopies(page.image, runs, k));
        QStringList where;
        for (const QRect &copy : copies)
            where
                << QString("(%1, %2) %3 rows").arg(copy.left()).arg(copy.top()).arg(copy.height());
        QVERIFY2(copies.size() == 3, qPrintable(where.join(", ")));
        // Where each copy stands, from the paper's corner. The print system's rasterisers place
        // the whole page to within a dot (PWG raster one dot right, the ZPL filter's custom
        // sizes one dot left): the same offset for every copy, the distances between them exact.
        const int offset = copies.constFirst().left() - corners.constFirst().x();
        QVERIFY2(std::abs(offset) <= 1, qPrintable(where.join(", ")));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(copies.at(i).left() - offset, corners.at(i).x());
            QCOMPARE(copies.at(i).top() - copies.constFirst().top(), corners.at(i).y());
        }
        for (const QRect &found : copies) {
            QVERIFY(found.height() >= picture.height() / 4 * k);
            // The copy alone, with the quiet zone around it that its neighbours leave no room for.
            const QRect copy = QRect(QPoint(found.left(), found.top() - picture.height() * k),
                                     QPoint(found.left() + picture.width() * k - 1,
                                            found.bottom() + picture.height() * k)) &
                               page.image.rect();
            QImage alone(copy.size() + QSize(40 * k, 40 * k), QImage::Format_Grayscale8);
            alone.fill(255);
            QPainter(&alone).drawImage(20 * k, 20 * k, page.image.copy(copy));
            QCOMPARE(decodeBarcodes(alone), QStringList{data});
        }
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

    // Batches on the shipped three-across template, printed on the 203-dpi label printer: every
    // label of every page holds its own code, in the list's order, each module two dots; and the
    // same pages as PDF through "Simpan".
    // A batch of Code 128 labels "INV-00001" onwards, one to six a page on the label printer,
    // shown in the preview, where `act` prints them.
    static void printSeries(WindowFixture &f, int count, int perPage,
                            const std::function<void(PreviewDialog *)> &act) {
        f.program.write("preprnbcd.lrf",
                        QString(R"(<report><page width="831" height="420" units-per-inch="203"
            margin-left="16"><labels columns="%1" rows="%2" left="0" top="0" width="256"
            height="200" gap-x="16" gap-y="20"/></page></report>)")
                            .arg(perPage == 1 ? 1 : 3)
                            .arg(perPage == 1 ? 1 : 2)
                            .toUtf8());
        f.child<QListWidget>("ListBox1")->setCurrentRow(catalogue::findByCode("20"));
        f.dialogs.printerName = "zpl203";
        const OnOpen preview("PreviewDialog", [&](QWidget *modal) {
            auto *p = static_cast<PreviewDialog *>(modal);
            act(p);
        });
        const OnOpen urutan("SeriesDialog", [&](QWidget *modal) {
            modal->findChild<QLineEdit *>("ledAwalan")->setText("INV-");
            modal->findChild<QLineEdit *>("ledNomorAwal")->setText("1");
            modal->findChild<QSpinBox *>("spnBanyaknya")->setValue(count);
            modal->findChild<QSpinBox *>("spnDigit")->setValue(5);
            static_cast<QDialog *>(modal)->accept();
        });
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            modal->findChild<QPushButton *>("btnUrutan")->click();
            modal->findChild<QPushButton *>("btnPratinjau")->click();
        });
        f.window.findChild<QAction *>("MenuCetakBanyak")->trigger();
        QCOMPARE(preview.count(), 1);
    }

    void aPageRangeSendsOnlyThosePages_data() {
        QTest::addColumn<bool>("realDialog");
        QTest::newRow("chosen in the print dialog") << true;
        QTest::newRow("left in the printer's range") << false;
    }
    void aPageRangeSendsOnlyThosePages() {
        QFETCH(bool, realDialog);
        // 36 labels, six a page: pages 2 and 3 hold INV-00007 to INV-00018.
        WindowFixture f;
        f.dialogs.printerPages = "2-3";
        RealPrintDialog real;
        real.queue = "zpl203";
        real.fromPage = 2;
        real.toPage = 3;
        const int jobsBefore = m_cups->jobCount();
        printSeries(f, 36, 6, [&](PreviewDialog *p) {
            if (!realDialog) {
                p->printReport(); // Ctrl+P
                return;
            }
            PreviewDialog same(p->pages(), real);
            same.printReport();
        });
        if (realDialog) {
            QCOMPARE(real.lastPageOffered, 6);
            QVERIFY(real.currentPageOffered);
            QVERIFY(real.openedAtAll);
        }
        else
            QCOMPARE(f.dialogs.printerPageCounts, QList<int>{6});
        QCOMPARE(m_cups->jobCount(), jobsBefore + 1);
        const QList<PrintedPage> printed = readZplPages(m_cups->waitForOutput("zpl203"));
        QCOMPARE(printed.size(), 2);
        for (int p = 0; p < 2; ++p) {
            for (int n = 0; n < 6; ++n) {
                const QRect label(16 + 272 * (n % 3), 220 * (n / 3), 256, 200);
                QImage alone(label.size() + QSize(40, 40), QImage::Format_Grayscale8);
                alone.fill(255);
                QPainter(&alone).drawImage(20, 20, printed.at(p).image.copy(label));
                QCOMPARE(decodeBarcodes(alone),
                         QStringList{QString("INV-%1").arg(7 + 6 * p + n, 5, 10, QChar('0'))});
            }
        }
    }

    void batalStopsALongJobBetweenPages() {
        // 200 labels, one a page; "Batal" once the fifth page is done.
        WindowFixture f;
        QString shown;
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<QProgressDialog *>(w);
                if (!progress || !progress->isVisible() || progress->value() < 5)
                    continue;
                shown = progress->labelText();
                for (auto *button : progress->findChildren<QPushButton *>()) {
                    if (button->text() == "Batal") {
                        watch.stop();
                        button->click();
                    }
                }
            }
        });
        const int jobsBefore = m_cups->jobCount();
        printSeries(f, 200, 1, [&](PreviewDialog *p) {
            watch.start();
            p->printReport(); // Ctrl+P
        });
        QVERIFY(!watch.isActive());
        QCOMPARE(shown.left(17), QString("Mencetak halaman "));
        QVERIFY2(shown.endsWith(" dari 200"), qPrintable(shown));
        QCOMPARE(f.dialogs.messages.size(), 1);
        static const QRegularExpression said(
            "^Pencetakan dihentikan: (\\d+) dari 200 halaman terkirim ke printer \"zpl203\".$");
        const QRegularExpressionMatch match = said.match(f.dialogs.messages.constFirst().text);
        QVERIFY2(match.hasMatch(), qPrintable(f.dialogs.messages.constFirst().text));
        const int sent = match.captured(1).toInt();
        QVERIFY2(sent >= 5 && sent < 200, qPrintable(match.captured(1)));
        QCOMPARE(m_cups->jobCount(), jobsBefore + 1);
        const QList<PrintedPage> printed = readZplPages(m_cups->waitForOutput("zpl203"));
        QCOMPARE(printed.size(), sent);
        for (int p = 0; p < sent; ++p) {
            QImage alone(256 + 40, 200 + 40, QImage::Format_Grayscale8);
            alone.fill(255);
            QPainter(&alone).drawImage(20, 20, printed.at(p).image.copy(16, 0, 256, 200));
            QCOMPARE(decodeBarcodes(alone),
                     QStringList{QString("INV-%1").arg(p + 1, 5, 10, QChar('0'))});
        }
    }

    void batchPrintsEveryLabelInOrder_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("pasted"); // rows pasted as a spreadsheet copies them
        QTest::addColumn<QStringList>(
            "series"); // or made by "Urutan": prefix, first, count, digits
        QTest::addColumn<QStringList>("labels"); // the code on each label, in order
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("tinggi"); // the main window's "Tinggi"
        const QStringList seven{"8991234501017", "8991234501024", "8991234501024", "8991234501031",
                                "8991234501031", "8991234501031", "8991234501048", "8991234501055",
                                "8991234501055", "8991234501062", "8991234501062", "8991234501062",
                                "8991234501079"};
        // "Tinggi" of the user's own: 50 modules, shorter than GS1 asks on this printer.
        QTest::newRow("seven EAN-13 codes, Tinggi 50")
            << "13"
            << "8991234501017\t1\n8991234501024\t2\n8991234501031\t3\n8991234501048\t1\n"
               "8991234501055\t2\n8991234501062\t3\n8991234501079\t1\n"
            << QStringList() << seven << false << "50";
        QTest::newRow("seven EAN-13 codes, one to three labels each")
            << "13"
            << "8991234501017\t1\n8991234501024\t2\n8991234501031\t3\n8991234501048\t1\n"
               "8991234501055\t2\n8991234501062\t3\n8991234501079\t1\n"
            << QStringList()
            << QStringList{"8991234501017", "8991234501024", "8991234501024", "8991234501031",
                           "8991234501031", "8991234501031", "8991234501048", "8991234501055",
                           "8991234501055", "8991234501062", "8991234501062", "8991234501062",
                           "8991234501079"}
            << true << "0";
        // A hundred codes, as a shop's spreadsheet holds them: 8991234560000 plus i, each with
        // its check digit.
        QString hundred;
        QStringList hundredCodes;
        for (int i = 0; i < 100; ++i) {
            QString code = QString("899123456%1").arg(i, 3, 10, QChar('0'));
            int sum = 0;
            for (int d = 0; d < 12; ++d)
                sum += code.at(d).digitValue() * (d % 2 ? 3 : 1);
            code += QString::number((10 - sum % 10) % 10);
            hundred += code + "\t1\r\n";
            hundredCodes << code;
        }
        QTest::newRow("a hundred EAN-13 codes pasted")
            << "13" << hundred << QStringList() << hundredCodes << false << "0";
        QStringList invoices;
        for (int i = 1; i <= 30; ++i)
            invoices << QString("INV-%1").arg(i, 5, 10, QChar('0'));
        QTest::newRow("a five-digit series in Code 128")
            << "20" << QString() << QStringList{"INV-", "1", "30", "5"} << invoices << false
            << "0";
    }
    void batchPrintsEveryLabelInOrder() {
        QFETCH(QString, symbology);
        QFETCH(QString, pasted);
        QFETCH(QStringList, series);
        QFETCH(QStringList, labels);
        QFETCH(bool, pdf);
        QFETCH(QString, tinggi);
        // A roll of labels three across and two down, 256 x 200 dots, 272 apart across from dot
        // 16 and 220 down; a 226-dot EAN-13 centred in each. Read across, then down.
        const int pageCount = (int(labels.size()) + 5) / 6;
        const QList<int> eanLefts = {31, 303, 575};
        WindowFixture f;
        f.program.write("preprnbcd.lrf",
                        R"(<report><page width="831" height="420" units-per-inch="203"
            margin-left="16"><labels columns="3" rows="2" left="0" top="0" width="256"
            height="200" gap-x="16" gap-y="20"/></page></report>)");
        f.child<QListWidget>("ListBox1")->setCurrentRow(catalogue::findByCode(symbology));
        f.child<QLineEdit>("ledTinggi")->setText(tinggi);
        f.dialogs.printerName = "zpl203";
        f.dialogs.confirmAnswers = {true}; // "Cetak" after the check
        const QString pdfFile = f.program.file("labels.pdf");
        f.dialogs.fileAnswers = {pdfFile};
        int pages = 0;
        const OnOpen preview("PreviewDialog", [&](QWidget *modal) {
            auto *p = static_cast<PreviewDialog *>(modal);
            pages = p->pages().size();
            p->findChild<QAction *>("actPrint")->trigger(); // Ctrl+P
            if (pdf)
                p->findChild<QAction *>("actSave")->trigger(); // Ctrl+S
        });
        const OnOpen urutan("SeriesDialog", [&](QWidget *modal) {
            modal->findChild<QLineEdit *>("ledAwalan")->setText(series.value(0));
            modal->findChild<QLineEdit *>("ledNomorAwal")->setText(series.value(1));
            modal->findChild<QSpinBox *>("spnBanyaknya")->setValue(series.value(2).toInt());
            modal->findChild<QSpinBox *>("spnDigit")->setValue(series.value(3).toInt());
            static_cast<QDialog *>(modal)->accept();
        });
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            auto *dialog = static_cast<BatchDialog *>(modal);
            if (!pasted.isEmpty()) {
                QApplication::clipboard()->setText(pasted);
                dialog->findChild<QAction *>("actTempel")->trigger(); // Ctrl+V
            } else {
                dialog->findChild<QPushButton *>("btnUrutan")->click();
            }
            dialog->findChild<QPushButton *>("btnPratinjau")->click();
        });
        f.window.findChild<QAction *>("MenuCetakBanyak")->trigger();
        QCOMPARE(batch.count(), 1);
        QCOMPARE(pages, pageCount);
        // An EAN-13 two dots a module on this label printer is within GS1's 75 % for printing
        // on demand; with "Tinggi" left alone its bars are as tall as GS1 asks there (74
        // modules), with a "Tinggi" of 50 they are not: the check before printing says so, and
        // "Cetak" goes on. Code 128 has no GS1 sizes.
        if (tinggi == "50") {
            QCOMPARE(f.dialogs.messages.size(), 1);
            QCOMPARE(f.dialogs.messages.constFirst().caption, QString("Periksa Sebelum Mencetak"));
            QCOMPARE(f.dialogs.messages.constFirst().text,
                     QString("Ukuran barcode di luar ukuran GS1 pada printer \"zpl203\" (203 dpi), "
                             "sehingga pemindai kasir mungkin gagal membacanya:\nEAN-13: tinggi "
                             "batang 12,5 mm di bawah 18,28 mm. Pada printer 203 dpi ini, Tinggi 74 "
                             "memberi batang 18,5 mm.\n\nPilih \"Cetak\" untuk tetap mencetak, atau "
                             "\"Batal\".\n[Cetak] [Batal]"));
        } else {
            QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        }

        const QByteArray job = m_cups->waitForOutput("zpl203");
        QVERIFY2(!job.isEmpty(), qPrintable(m_cups->log()));
        const QList<PrintedPage> printed = readZplPages(job);
        QCOMPARE(printed.size(), pageCount);
        for (int p = 0; p < printed.size(); ++p) {
            const PrintedPage &page = printed.at(p);
            QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
            for (int n = 0; n < 6; ++n) {
                // The label alone, with a quiet zone around it.
                const QRect label(16 + 272 * (n % 3), 220 * (n / 3), 256, 200);
                QImage alone(label.size() + QSize(40, 40), QImage::Format_Grayscale8);
                alone.fill(255);
                QPainter(&alone).drawImage(20, 20, page.image.copy(label));
                const QString code = labels.value(6 * p + n);
                QCOMPARE(decodeBarcodes(alone), code.isEmpty() ? QStringList() : QStringList{code});
                if (code.isEmpty() || symbology != "13")
                    continue;
                // Two dots a module, where the label's picture stands (within the dot the
                // printer's filter shifts the whole page by).
                const QImage picture = QImage::fromData(
                    zintPng(13, code, {"--height=" + QString(tinggi == "50" ? "50" : "74")}));
                int firstDark = 0; // the picture's own quiet zone comes before its first bar
                const QList<int> runs = darkAndLightRuns(picture, picture.height() / 4, &firstDark);
                const QMap<int, QList<int>> found = findCopies(page.image.copy(label), runs, 1);
                QList<int> at;
                for (const int x : found.keys())
                    at << label.left() + x - firstDark;
                const bool here = std::any_of(at.begin(), at.end(), [&](int x) {
                    return std::abs(x - eanLefts.at(n % 3)) <= 1;
                });
                QVERIFY2(here, qPrintable(QString("page %1 label %2: %3")
                                              .arg(p + 1)
                                              .arg(n + 1)
                                              .arg(at.value(0, -1))));
            }
        }

        // The PDF: the same labels on the same pages.
        for (int p = 0; pdf && p < pageCount; ++p) {
            const QImage page = rasterizePdf(pdfFile, 406, p + 1);
            QVERIFY(!page.isNull());
            for (int n = 0; n < 6; ++n) {
                QImage alone(512 + 80, 400 + 80, QImage::Format_Grayscale8);
                alone.fill(255);
                QPainter(&alone).drawImage(40, 40,
                                           page.copy(32 + 544 * (n % 3), 440 * (n / 3), 512, 400));
                const QString code = labels.value(6 * p + n);
                QCOMPARE(decodeBarcodes(alone), code.isEmpty() ? QStringList() : QStringList{code});
            }
        }
    }

    // A label made in "Label Baru" for a 203-dpi printer, a roll of 50 x 30 mm labels with the
    // name above and the price below: one label a page on the label queue, 400 x 240 dots, each
    // barcode decoding in the list's order.
    void aLabelMadeInTheFormPrintsOnTheLabelQueue() {
        labelstock::LabelStock roll;
        roll.name = "Rak 203";
        roll.paper = labelstock::Paper::Roll;
        roll.printer = labelstock::Printer::Thermal203;
        roll.labelWidth = 50;
        roll.labelHeight = 30;
        // Texts of 8 and 10 points leave the barcode box 169 dots (21.1 mm) for the EAN-13's
        // 164 (bars 18.5 mm and the digits under them).
        roll.texts = {{"{Nama Barang}", 8, false, Qt::AlignHCenter, false},
                      {"{Harga}", 10, true, Qt::AlignHCenter, true}};
        QVERIFY(labelstock::problems(roll, "13", "8991234501017").isEmpty());
        QVERIFY(labelstock::warnings(roll, "13", "8991234501017").isEmpty());
        WindowFixture f;
        f.program.write("preprnbcd.lrf", labelstock::templateFile(roll));
        f.child<QListWidget>("ListBox1")->setCurrentRow(catalogue::findByCode("13"));
        f.dialogs.printerName = "zpl203";
        const QStringList codes{"8991234501017", "8991234501024", "8991234501031"};
        const OnOpen preview("PreviewDialog", [](QWidget *modal) {
            modal->findChild<QAction *>("actPrint")->trigger();
        });
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            QApplication::clipboard()->setText("Kode Nomor\tJumlah\tNama Barang\tHarga\n" +
                                               codes.at(0) + "\t1\tKopi Gayo\tRp 45.000\n" +
                                               codes.at(1) + "\t1\tTeh Melati\tRp 8.500\n" +
                                               codes.at(2) + "\t1\tGula Aren\tRp 21.000\n");
            modal->findChild<QAction *>("actTempel")->trigger();
            modal->findChild<QPushButton *>("btnPratinjau")->click();
        });
        f.window.findChild<QAction *>("MenuCetakBanyak")->trigger();
        QCOMPARE(batch.count(), 1);
        QCOMPARE(preview.count(), 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        const QByteArray job = m_cups->waitForOutput("zpl203");
        QVERIFY2(!job.isEmpty(), qPrintable(m_cups->log()));
        const QList<PrintedPage> printed = readZplPages(job);
        QCOMPARE(printed.size(), 3);
        for (int p = 0; p < printed.size(); ++p) {
            QVERIFY2(printed.at(p).error.isEmpty(), qPrintable(printed.at(p).error));
            QCOMPARE(printed.at(p).image.width(), 400);
            QImage alone(440, 280, QImage::Format_Grayscale8);
            alone.fill(255);
            QPainter(&alone).drawImage(20, 20, printed.at(p).image);
            QCOMPARE(decodeBarcodes(alone), QStringList{codes.at(p)});
        }
    }

    // A shelf tag laid out in the designer's objects on a 50 x 30 mm roll, printed on the 203-dpi
    // label queue through "Cetak Banyak": on each label the EAN-13 of its row and the QR Code of
    // its SKU column, each read in its place, and no dot of them outside their boxes. A label made
    // for a 300-dpi printer is fitted again to the 203-dpi one's dots: its EAN-13 at 2 dots a
    // module there, as the label made for it, not its 3 units a module as 3 dots, 42 mm wide in a
    // 34 mm box.
    void aDesignedLabelPrintsOnTheLabelQueue_data() {
        QTest::addColumn<labelstock::Printer>("madeFor");
        QTest::newRow("made for this 203-dpi printer") << labelstock::Printer::Thermal203;
        QTest::newRow("made for a 300-dpi printer") << labelstock::Printer::Thermal300;
    }
    void aDesignedLabelPrintsOnTheLabelQueue() {
        QFETCH(labelstock::Printer, madeFor);
        labelstock::LabelStock roll;
        roll.name = "Rak desain";
        roll.paper = labelstock::Paper::Roll;
        roll.printer = madeFor;
        roll.labelWidth = 50;
        roll.labelHeight = 30;
        using label::placed;
        label::Text name{"{Nama Barang}", {}, 7};
        name.overflow = label::Overflow::Wrap;
        label::Text old{"{Harga Lama}", {}, 7};
        old.strike = true;
        label::Text price{"{Harga}", {}, 11, true};
        price.align = label::Align::Right;
        label::Barcode sku;
        sku.data = label::BarcodeData::Column;
        sku.column = "SKU";
        sku.symbology = "58";
        // The EAN-13's box, 34 x 20,5 mm, holds it at 2 dots a module with GS1's bars.
        roll.objects = {placed(1, 0.3, 48, 5, name), placed(1, 5.3, 14, 3.5, old),
                        placed(16, 5, 33, 4, price), placed(1, 9, 34, 20.5, label::Barcode{}),
                        placed(36, 11, 13, 13, sku)};
        WindowFixture f;
        f.program.write("preprnbcd.lrf", labelstock::templateFile(roll));
        f.child<QListWidget>("ListBox1")->setCurrentRow(catalogue::findByCode("13"));
        f.dialogs.printerName = "zpl203";
        const QStringList codes{"8991234501017", "8991234501024", "8991234501031"};
        const OnOpen preview("PreviewDialog", [](QWidget *modal) {
            modal->findChild<QAction *>("actPrint")->trigger();
        });
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            QApplication::clipboard()->setText(
                "Kode Nomor\tNama Barang\tHarga Lama\tHarga\tSKU\n" + codes.at(0) +
                "\tKopi Arabika Gayo Giling Halus\tRp 52.000\tRp 45.000\tSKU-1\n" + codes.at(1) +
                "\tTeh Melati\tRp 9.000\tRp 8.500\tSKU-2\n" + codes.at(2) +
                "\tGula Aren Cair\tRp 23.000\tRp 21.000\tSKU-3\n");
            modal->findChild<QAction *>("actTempel")->trigger();
            modal->findChild<QPushButton *>("btnPratinjau")->click();
        });
        f.window.findChild<QAction *>("MenuCetakBanyak")->trigger();
        QCOMPARE(batch.count(), 1);
        QCOMPARE(preview.count(), 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        const QByteArray job = m_cups->waitForOutput("zpl203");
        QVERIFY2(!job.isEmpty(), qPrintable(m_cups->log()));
        const QList<PrintedPage> printed = readZplPages(job);
        QCOMPARE(printed.size(), 3);
        // The objects' boxes in dots (203 an inch), a dot of rounding around each.
        const auto dots = [](double mm) { return int(std::lround(mm * 203 / 25.4)); };
        QList<QRect> boxes;
        for (const label::Object &object : std::as_const(roll.objects))
            boxes << QRect(dots(object.x) - 1, dots(object.y) - 1, dots(object.width) + 2,
                           dots(object.height) + 2);
        const QRect ean = boxes.at(3);
        const QRect qr = boxes.at(4);
        for (int p = 0; p < printed.size(); ++p) {
            const QImage &page = printed.at(p).image;
            QVERIFY2(printed.at(p).error.isEmpty(), qPrintable(printed.at(p).error));
            const auto alone = [&page](const QRect &box) {
                QImage out(box.width() + 40, box.height() + 40, QImage::Format_Grayscale8);
                out.fill(255);
                QPainter(&out).drawImage(20, 20, page.copy(box));
                return out;
            };
            QCOMPARE(decodeBarcodes(alone(ean)), QStringList{codes.at(p)});
            QCOMPARE(decodeBarcodes(alone(qr)), QStringList{QString("SKU-%1").arg(p + 1)});
            // Every bar and space of the EAN-13 two dots a module: the encoder's picture at
            // Skala 1 found dot for dot.
            const QImage picture = QImage::fromData(zintPng(13, codes.at(p)));
            const QList<int> runs = darkAndLightRuns(picture, picture.height() / 4);
            QCOMPARE(findCopies(page.copy(ean), runs, 1).size(), 1);
            // No dot beside the barcodes outside their boxes, from the top of the higher one down.
            int outside = 0;
            for (int y = std::min(ean.top(), qr.top()); y < page.height(); ++y) {
                for (int x = 0; x < page.width(); ++x) {
                    if (page.constScanLine(y)[x] < 128 &&
                        std::none_of(boxes.cbegin(), boxes.cend(),
                                     [x, y](const QRect &box) { return box.contains(x, y); }))
                        ++outside;
                }
            }
            QCOMPARE(outside, 0);
        }
    }
};

QTEST_MAIN(TestPrinters)
#include "tst_printers.moc"
