// The "Cetak Banyak" job without a window: its pages against the same labels laid out at once,
// the first page before the last code is encoded, refusals that come late, "Batal" in the
// middle, the pictures it holds at once, and the list's limits.
#include "batchfit.h"
#include "batchjob.h"
#include "codelist.h"
#include "labellist.h"
#include "pageunits.h"
#include "previewdialog.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QPainter>
#include <QtTest>

namespace {

// The shipped shelf template's page, a smaller sheet: 3 x 2 labels with a name and a price.
const QByteArray kSheet = R"(<report><page width="1200" height="500" units-per-inch="150">
  <labels columns="3" rows="2" left="10" top="10" width="375" height="225" gap-x="15" gap-y="0">
    <text left="12" top="4" width="351" height="32" font-size="9" align="center">{Nama Barang}</text>
    <picture left="12" top="36" width="351" height="158"/>
    <text left="12" top="195" width="351" height="28" font-size="12" bold="1" align="center">{Harga}</text>
  </labels>
</page></report>)";

ReportPage sheetPage() {
    return readTemplate(kSheet).value(0);
}

// Rows of codes with their symbologies, a name and a price for each row.
struct Fixture {
    QList<CodeRow> rows;
    QStringList symbologies;
    BatchRows batchRows() const {
        BatchRows made{rows, symbologies, {}};
        const QList<CodeRow> copy = rows;
        made.value = [copy](int row, const QString &name) -> std::optional<QString> {
            if (name == "Nama Barang")
                return QString("Barang %1").arg(row + 1);
            if (name == "Harga")
                return QString("Rp %1").arg(1000 + row);
            return std::nullopt;
        };
        return made;
    }
    void add(const QString &symbology, const QString &code, int quantity = 1) {
        CodeRow row;
        row.code = code;
        row.quantity = quantity;
        rows.append(row);
        symbologies.append(symbology);
    }
};

// The last two digits of ean12(i) with its check digit, as an EAN-13 reader gives them.
QString i10(int i) {
    static const char *const kEnds[] = {"02", "19", "26", "33", "40", "57"};
    return kEnds[i];
}

QString ean12(int i) {
    return QString("899123%1").arg(i, 6, 10, QChar('0'));
}

BatchJobSetup setupFor(const TempProgramFolder &program, int skip = 0) {
    BarcodeOptions options;
    options.symbologyNumber = "13";
    options.scale = "1";
    return {program.folder(), options, sheetPage(), PrintFields{}, {}, skip};
}

// Every page the job gives, a few at a time as the preview asks for them.
QList<ReportPage> allPages(BatchJob &job) {
    QList<ReportPage> pages = job.next(1);
    while (!job.atEnd()) {
        const QList<ReportPage> more = job.next(8);
        if (more.isEmpty())
            break;
        pages.append(more);
    }
    return pages;
}

QStringList runFolders(const TempProgramFolder &program) {
    return QDir(program.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

class TestBatchJob : public QObject {
    Q_OBJECT

  private slots:
    // A few hundred labels over several symbologies, repeated codes, empty rows and labels
    // skipped at the start: the same pages, pictures and texts as the labels laid out at once
    // from every code encoded first.
    void pagesAreTheLabelsLaidOutAtOnce() {
        const TempProgramFolder program;
        Fixture list;
        for (int i = 0; i < 260; ++i) {
            switch (i % 5) {
            case 0:
                list.add("20", QString("KODE-%1").arg(i));
                break;
            case 1:
                list.add("58", QString("https://contoh.id/%1").arg(i));
                break;
            case 2:
                list.add("13", ean12(i), 2);
                break;
            case 3:
                list.add("13", ean12(7), 1);
                break; // the same code again and again
            default:
                list.add("13", ean12(i), i % 3);
                break; // some rows without labels
            }
        }
        BatchJob job(setupFor(program, 2), list.batchRows());
        QVERIFY(!job.rowsRefused());
        QVERIFY(job.start());
        const QList<ReportPage> pages = allPages(job);

        // The same labels, every code encoded at once and fitted to the 351 x 158 box, laid out
        // in one go.
        QList<BatchCode> codes;
        for (int r = 0; r < list.rows.size(); ++r)
            codes.append({list.symbologies.at(r), list.rows.at(r).code});
        BarcodeOptions options = setupFor(program).options;
        options.gs1UnitsPerInch = 150;
        BatchFitter fitter(options, QSize(351, 158), 150);
        const BatchPictures encoded = fitter.encode(program.folder(), distinctCodes(codes));
        QCOMPARE(encoded.refused.size(), 0);
        QList<LabelContent> labels;
        for (int r = 0; r < list.rows.size(); ++r) {
            for (int n = 0; n < list.rows.at(r).quantity; ++n)
                labels.append({encoded.pictures.value(codes.at(r)), r, codes.at(r).symbology,
                               codes.at(r).code});
        }
        QCOMPARE(job.labelCount(), qint64(labels.size()));
        const BatchRows rows = list.batchRows();
        const QList<ReportPage> atOnce =
            layOutLabels(sheetPage(), *sheetPage().labels, labels, 2,
                         [&rows](int row, const QString &name) { return *rows.value(row, name); });
        QCOMPARE(pages.size(), atOnce.size());
        QCOMPARE(job.pageCount(), int(atOnce.size()));
        for (int p = 0; p < pages.size(); ++p)
            QVERIFY2(pages.at(p).views == atOnce.at(p).views,
                     qPrintable(QString("page %1").arg(p + 1)));
        QVERIFY(job.whyNotPrintable().isEmpty());
        QCOMPARE(runFolders(program), QStringList());
    }

    // A shelf template of the earlier form, its picture box (240 x 118 units) shorter than
    // GS1's bars for Skala 1 (70 modules and the digits, 156 units): every barcode is fitted
    // inside its box (bars of 51 modules) instead of running into the next row, every label
    // scans, and the preview says the bars are short of GS1's height.
    void aPictureBoxSmallerThanItsBarcodeHoldsIt() {
        const TempProgramFolder program;
        QString why;
        const QList<ReportPage> templ =
            readTemplate(R"(<report><page size="A4" units-per-inch="150">
  <labels columns="3" rows="7" left="43" top="89" width="250" height="150" gap-x="15" gap-y="0">
    <text left="5" top="2" width="240" height="18" font-size="8" align="center">{Nama Barang}</text>
    <picture left="5" top="20" width="240" height="118"/>
  </labels></page></report>)",
                         &why);
        QVERIFY2(!templ.isEmpty(), qPrintable(why));
        Fixture list;
        for (int i = 0; i < 6; ++i)
            list.add("13", ean12(i));
        BatchJobSetup setup = setupFor(program);
        setup.page = templ.at(0);
        BatchJob job(setup, list.batchRows());
        QVERIFY(job.start());
        const QList<ReportPage> pages = job.next(1);
        QCOMPARE(pages.size(), 1);
        const LabelGrid &grid = *templ.at(0).labels;
        int pictures = 0;
        for (const ReportView &view : pages.at(0).views) {
            if (view.kind != ReportView::Picture)
                continue;
            const int n = view.label - 1;
            const QRect box(grid.left + (n % 3) * 265 + 5, grid.top + (n / 3) * 150 + 20, 240, 118);
            const QRect drawn(view.left, view.top, view.width, view.height);
            QVERIFY2(box.contains(drawn), qPrintable(QString("label %1").arg(n + 1)));
            QCOMPARE(view.picture.size(), QSize(226, 118)); // 2 units a module, bars 51 modules
            QCOMPARE(decodeBarcodes(view.picture.image()),
                     QStringList{QString("89912300000%1").arg(i10(n))});
            ++pictures;
        }
        QCOMPARE(pictures, 6);
        const QString warning = PreviewDialog::copyWarnings(pages);
        // With what the box needs: 70 modules of bars and 8 of digits at 2 units a module.
        QVERIFY2(warning.contains("Di luar ukuran GS1") && !warning.contains("lebih besar") &&
                     warning.contains("Kotak barcode terlalu pendek 6,4 mm untuk ukuran GS1; "
                                      "tinggikan menjadi 26,4 mm."),
                 qPrintable(warning));
    }

    // The sheet laid out again for a 203-dpi printer: every label where it stood to the dot, its
    // boxes' edges at the nearest dot, its texts' sizes in points as they were; a label of objects
    // made again from their millimetres.
    void aPageInAPrintersDots() {
        const ReportPage page = pageInUnits(sheetPage(), 203);
        QCOMPARE(page.unitsPerInch, 203);
        QCOMPARE(QSize(page.width, page.height), QSize(1624, 677));
        const LabelGrid &grid = *page.labels;
        // 10 units and 390 apart at 150 an inch: 13,53 dots and 527,8 apart.
        QCOMPARE(grid.label(1), QRect(14, 14, 508, 305));
        QCOMPARE(grid.label(2).topLeft(), QPoint(541, 14));
        QCOMPARE(grid.label(3).topLeft(), QPoint(1069, 14));
        QCOMPARE(grid.label(4).topLeft(), QPoint(14, 318));
        const ReportView &name = grid.views.at(0);
        QCOMPARE(QRect(name.left, name.top, name.width, name.height), QRect(16, 5, 475, 44));
        QCOMPARE(name.fontSize, 9);
        const ReportView &box = grid.views.at(1);
        QCOMPARE(QRect(box.left, box.top, box.width, box.height), QRect(16, 49, 475, 214));

        label::Object line;
        line.x = 2;
        line.y = 10;
        line.width = 30;
        line.height = -5;
        line.content = label::Line{0.3};
        ReportPage designed = sheetPage();
        setObjects(*designed.labels, {line}, 150);
        const ReportView drawn = pageInUnits(designed, 300).labels->views.value(0);
        QCOMPARE(drawn.kind, ReportView::Line);
        QCOMPARE(QRect(drawn.left, drawn.top, drawn.width, drawn.height), QRect(24, 118, 354, -59));
        QCOMPARE(drawn.stroke, 0.3 * 300 / 25.4);
    }

    // A job's pages made again for a printer of other dots: the same labels, each barcode fitted
    // to its box in that printer's dots; a box that holds its code at the label's own units but
    // at no dot of a coarser printer prints nothing and says which row.
    void aJobMadeAgainForAPrinter() {
        const TempProgramFolder program;
        Fixture list;
        for (int i = 0; i < 6; ++i)
            list.add("13", ean12(i));
        BatchJob job(setupFor(program), list.batchRows());
        QVERIFY(job.start());
        QList<int> told;
        const PrinterPages remade = job.remadeFor(203, [&told](int done, int total) {
            told << done << total;
            return true;
        });
        QVERIFY2(remade.problem.isEmpty(), qPrintable(remade.problem));
        QVERIFY(!remade.cancelled);
        QCOMPARE(remade.pages.size(), 1);
        QCOMPARE(told.mid(told.size() - 2), (QList<int>{1, 1}));
        QCOMPARE(remade.pages.at(0).unitsPerInch, 203);
        int pictures = 0;
        for (const ReportView &view : remade.pages.at(0).views) {
            if (view.kind != ReportView::Picture)
                continue;
            const int n = view.label - 1;
            // The box of label n at 203 dots an inch (aPageInAPrintersDots).
            const QRect box(QList<int>{14, 541, 1069}.at(n % 3) + 16, (n < 3 ? 14 : 318) + 49, 475,
                            214);
            QVERIFY2(box.contains(QRect(view.left, view.top, view.width, view.height)),
                     qPrintable(QString("label %1").arg(n + 1)));
            // 2 dots a module, GS1's least for a label printer: 113 modules, 226 dots.
            QCOMPARE(view.picture.width(), 226);
            QCOMPARE(decodeBarcodes(view.picture.image()),
                     QStringList{QString("89912300000%1").arg(i10(n))});
            ++pictures;
        }
        QCOMPARE(pictures, 6);
        QVERIFY(remade.whyNot && remade.whyNot().isEmpty());
        QVERIFY(job.remadeFor(203, [](int, int) { return false; }).cancelled);

        BatchJobSetup narrow = setupFor(program);
        narrow.page = readTemplate(R"(<report><page width="600" height="300" units-per-inch="300">
  <labels columns="1" rows="1" left="0" top="0" width="200" height="120">
    <picture left="10" top="10" width="150" height="100"/>
  </labels></page></report>)")
                          .value(0);
        BatchJob small(narrow, list.batchRows());
        QVERIFY(small.start());
        QVERIFY(small.refusedRows().isEmpty()); // 1 unit a module, 113 of the box's 150
        const PrinterPages none = small.remadeFor(203);
        QVERIFY(none.pages.isEmpty());
        QCOMPARE(none.problem,
                 QString("Pada printer 203 dpi ini, barcode 6 baris tidak muat di kotaknya, jadi "
                         "tidak ada yang dicetak.\nBaris 1 (\"899123000000\"): Barcode tidak "
                         "muat di kotaknya (12,6 x 8,4 mm): kode ini perlu kotak selebar paling "
                         "sedikit 14,1 mm."));
    }

    // A shelf tag with a barcode of the row's code, a QR Code of its "SKU" column and a Code 128
    // of fixed text: each box shows its own barcode, fitted to it, read back as its data; a row
    // whose SKU is empty is refused with the box it leaves bare.
    void boxesWithBarcodesOfTheirOwn() {
        const TempProgramFolder program;
        QString why;
        const QList<ReportPage> templ =
            readTemplate(R"(<report><page width="1200" height="300" units-per-inch="150">
  <labels columns="3" rows="1" left="10" top="10" width="375" height="225" gap-x="15" gap-y="0">
    <barcode x-mm="1" y-mm="1" width-mm="40" height-mm="20"/>
    <barcode x-mm="43" y-mm="1" width-mm="18" height-mm="18" column="SKU" symbology="58"/>
    <barcode x-mm="1" y-mm="23" width-mm="40" height-mm="14" text="PROMO-1" symbology="20"/>
  </labels></page></report>)",
                         &why);
        QVERIFY2(!templ.isEmpty(), qPrintable(why));
        QCOMPARE(fieldsIn(*templ.at(0).labels), QStringList{"SKU"});
        Fixture list;
        for (int i = 0; i < 4; ++i)
            list.add("13", ean12(i));
        BatchRows rows = list.batchRows();
        rows.value = [](int row, const QString &name) -> std::optional<QString> {
            if (name != "SKU")
                return std::nullopt;
            return row == 3 ? QString() : QString("SKU-%1").arg(row + 1);
        };
        BatchJobSetup setup = setupFor(program);
        setup.page = templ.at(0);
        BatchJob job(setup, rows);
        QCOMPARE(job.rowReasons().value(3),
                 QString("Kolom \"SKU\" kosong: barcode kotak ke-2 diambil darinya."));
        QCOMPARE(job.rowReasons().mid(0, 3), (QStringList{"", "", ""}));
        // The three rows without their fourth, on one page.
        Fixture three;
        for (int i = 0; i < 3; ++i)
            three.add("13", ean12(i));
        BatchRows threeRows = three.batchRows();
        threeRows.value = rows.value;
        BatchJob printable(setup, threeRows);
        QVERIFY(printable.start());
        const QList<ReportPage> pages = printable.next(1);
        QCOMPARE(pages.size(), 1);
        QStringList read;
        for (const ReportView &view : pages.at(0).views) {
            if (view.kind != ReportView::Picture)
                continue;
            // Each inside its own box: 40 x 20 mm (236 x 118 units), 18 mm (106), 40 x 14 (83).
            const QSize box = view.symbology == "58"   ? QSize(106, 106)
                              : view.symbology == "20" ? QSize(236, 83)
                                                       : QSize(236, 118);
            QVERIFY2(view.width <= box.width() && view.height <= box.height(),
                     qPrintable(view.symbology));
            QImage inLight(view.picture.width() + 40, view.picture.height() + 40,
                           QImage::Format_RGB32);
            inLight.fill(Qt::white);
            QPainter(&inLight).drawImage(20, 20, view.picture.image());
            read << QString("%1 %2").arg(view.symbology, decodeBarcodes(inLight).join("+"));
        }
        QCOMPARE(read, (QStringList{"13 8991230000002", "58 SKU-1", "20 PROMO-1",
                                    "13 8991230000019", "58 SKU-2", "20 PROMO-1",
                                    "13 8991230000026", "58 SKU-3", "20 PROMO-1"}));
        QVERIFY(printable.whyNotPrintable().isEmpty());
    }

    // "Pratinjau" shows the first page once its own codes are in; the others are encoded as
    // their pages are asked for, a stretch at a time.
    void theFirstPageComesBeforeTheLastCodeIsEncoded() {
        const TempProgramFolder program;
        Fixture list;
        for (int i = 0; i < 1500; ++i)
            list.add("13", ean12(i));
        BatchJob job(setupFor(program), list.batchRows());
        QVERIFY(job.start());
        QCOMPARE(job.codeCount(), 1500);
        QCOMPARE(job.codesEncoded(), 6); // the first page's six labels
        QCOMPARE(job.pageCount(), 250);
        const QList<ReportPage> first = job.next(1);
        QCOMPARE(first.size(), 1);
        QCOMPARE(decodeBarcodes(first.at(0).views.value(1).picture.image()),
                 QStringList{"8991230000002"});
        // The next pages bring the next stretch of 1,024 codes.
        QCOMPARE(job.next(8).size(), 8);
        QCOMPARE(job.codesEncoded(), 1030);
        QVERIFY(!job.atEnd());
        QCOMPARE(job.whyNotPrintable(), QString("Halaman belum selesai disusun: 9 dari 250."));
    }

    // A code the encoder refuses on a later page leaves the first pages to be shown; once all
    // are laid out its row carries the reason, and the pages cannot go out.
    void aCodeRefusedLateIsItsRowsReason() {
        const TempProgramFolder program;
        Fixture list;
        for (int i = 0; i < 40; ++i)
            list.add("13", i == 31 ? "89912X" : ean12(i));
        BatchJob job(setupFor(program), list.batchRows());
        QVERIFY(job.start());
        QCOMPARE(job.refusedRows(), (QHash<int, QString>{}));
        const QList<ReportPage> pages = allPages(job);
        QCOMPARE(pages.size(), 7);
        const QHash<int, QString> refused = job.refusedRows();
        QCOMPARE(refused.keys(), QList<int>{31});
        QVERIFY2(job.whyNotPrintable().startsWith(
                     "1 baris tidak dapat dibuat barcodenya dan ditandai merah. Perbaiki atau "
                     "hapus baris itu, lalu tekan Pratinjau lagi.\nBaris 32 (\"89912X\"): "),
                 qPrintable(job.whyNotPrintable()));
        // Its label keeps its texts, without a barcode.
        const QList<ReportView> &views = pages.at(5).views;
        QCOMPARE(views.value(3).text, QString("Barang 32"));
        QCOMPARE(views.value(4).kind, ReportView::Picture);
        QVERIFY(views.value(4).picture.isNull());
    }

    // Rows that cannot be printed are known before anything is encoded.
    void rowsAreCheckedFirst() {
        const TempProgramFolder program(TempProgramFolder::RecordingEncoder);
        Fixture list;
        list.add("13", ean12(1));
        list.add("13", "");
        list.add("999", "123");
        list.add("13", "", 0); // no label: nothing to check
        BatchJob job(setupFor(program), list.batchRows());
        QVERIFY(job.rowsRefused());
        QCOMPARE(job.rowReasons(),
                 (QStringList{"", "Kode Nomor kosong.",
                              "Tipe \"999\" bukan nomor simbologi dari daftar simbologi.", ""}));
        QCOMPARE(program.recordedRuns(), 0);
    }

    // "Mulai dari label" past the page's labels is refused with the page's count.
    void aStartPastThePageIsRefused() {
        const TempProgramFolder program;
        Fixture list;
        list.add("13", ean12(1));
        BatchJob job(setupFor(program, 6), list.batchRows());
        QVERIFY(!job.start());
        QCOMPARE(job.problem(),
                 QString("Mulai dari label harus 1 sampai 6: satu halaman templat ini memuat 6 "
                         "label."));
    }

    // "Batal" while a stretch is encoded ends its runs at once: no run folder, no encoder left.
    void batalInTheMiddleLeavesNothingBehind() {
        const TempProgramFolder program;
        QFile::remove(program.folder().encoder());
        QVERIFY(QFile::copy(HOLDING_ENCODER, program.folder().encoder()));
        Fixture list;
        for (int i = 0; i < 6; ++i)
            list.add("20", QString("A-%1").arg(i));
        list.add("20", "HOLD"); // the first code of the next stretch holds its run
        for (int i = 0; i < 100; ++i)
            list.add("20", QString("B-%1").arg(i));
        BatchJobSetup setup = setupFor(program);
        setup.options.symbologyNumber = "20";
        BatchJob job(setup, list.batchRows());
        QVERIFY(job.start());
        QCOMPARE(job.next(1).size(), 1);
        int calls = 0;
        QElapsedTimer waited;
        waited.start();
        const QList<ReportPage> more = job.next(8, [&calls](int, int) { return ++calls < 3; });
        QVERIFY(more.isEmpty());
        QVERIFY(job.cancelled());
        QVERIFY2(waited.elapsed() < 30000, "the held run was waited for");
        QCOMPARE(runFolders(program), QStringList());
        QVERIFY(!QFileInfo::exists(program.file("batch-ran-out")));
    }

    // A million labels laid out page by page and drawn hold no more pictures than the bound,
    // and a page drawn again after its pictures were let go shows them again.
    void aMillionLabelsHoldBoundedPictures() {
        const TempProgramFolder program;
        Fixture list;
        for (int i = 0; i < 2000; ++i)
            list.add("13", ean12(i), 500);
        BatchJobSetup setup = setupFor(program);
        setup.heldBytes = 64 * 1024;
        BatchJob job(setup, list.batchRows());
        QVERIFY(job.start());
        QCOMPARE(job.labelCount(), qint64(1000000));
        QCOMPARE(job.pageCount(), 166667);
        ReportPage first;
        qsizetype most = 0;
        int pages = 0;
        while (!job.atEnd()) {
            const QList<ReportPage> more = job.next(500);
            QVERIFY(!more.isEmpty());
            if (pages == 0)
                first = more.at(0);
            pages += int(more.size());
            // Each stretch's last page drawn, as the preview or the PDF draws it.
            for (const ReportView &view : more.constLast().views)
                QVERIFY(view.kind != ReportView::Picture || !view.picture.image().isNull());
            most = std::max(most, job.heldBytes());
        }
        QCOMPARE(pages, 166667);
        QVERIFY2(most <= 64 * 1024, qPrintable(QString::number(most)));
        QCOMPARE(decodeBarcodes(first.views.value(1).picture.image()),
                 QStringList{"8991230000002"});
        QVERIFY(job.whyNotPrintable().isEmpty());
    }

    // Lists up to 200,000 rows are taken, read or added to; one more and the whole of what is
    // read or added is refused.
    void listLimits_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("problem");
        QTest::newRow("200,000 rows") << 200000 << QString();
        QTest::newRow("200,001 rows")
            << 200001
            << QString("Daftar menjadi 200.001 baris, lebih dari batas 200.000 baris. Tidak ada "
                       "baris yang diambil.");
    }
    void listLimits() {
        QFETCH(int, rows);
        QFETCH(QString, problem);
        QString csv = "Kode Nomor;Nama Barang\n";
        for (int i = 0; i < rows; ++i)
            csv += QString("%1;Barang %2\n").arg(ean12(i)).arg(i);
        const codelist::ReadResult read = codelist::parseList(csv);
        QCOMPARE(read.error, problem);
        QCOMPARE(read.rows.size(), problem.isEmpty() ? rows : 0);
        if (!problem.isEmpty())
            return;
        LabelList list;
        QCOMPARE(list.add(read), QString());
        QCOMPARE(list.rows().size(), 200000);
        // One row more, added to the full list.
        QCOMPARE(list.add(codelist::parseList("Kode Nomor\n8991239999994\n")),
                 QString("Daftar menjadi 200.001 baris, lebih dari batas 200.000 baris. Tidak ada "
                         "baris yang diambil."));
        QCOMPARE(list.rows().size(), 200000);
    }

    // A million labels are taken (a hundred rows of 9,999 and one of 100); one more and the
    // whole list is refused.
    void labelLimits_data() {
        QTest::addColumn<int>("lastQuantity");
        QTest::addColumn<QString>("problem");
        QTest::newRow("1,000,000 labels") << 100 << QString();
        QTest::newRow("1,000,001 labels")
            << 101
            << QString("Daftar menjadi 1.000.001 label, lebih dari batas 1.000.000 label. Tidak "
                       "ada baris yang diambil.");
    }
    void labelLimits() {
        QFETCH(int, lastQuantity);
        QFETCH(QString, problem);
        QString csv = "Kode Nomor;Jumlah\n";
        for (int i = 0; i < 100; ++i)
            csv += QString("%1;9999\n").arg(ean12(i));
        csv += QString("%1;%2\n").arg(ean12(100)).arg(lastQuantity);
        const codelist::ReadResult read = codelist::parseList(csv);
        QCOMPARE(read.error, problem);
        QCOMPARE(codelist::labelCount(read.rows), problem.isEmpty() ? 1000000 : 0);
    }
};

QTEST_MAIN(TestBatchJob)
#include "tst_batchjob.moc"
