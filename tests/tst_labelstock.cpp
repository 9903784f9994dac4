// Label stock without a window: gLabels' product database read as the boxes give their sizes,
// millimetres made into printer units, the checks that name what cannot work, and the template a
// label is written as and read back from.
#include "testsupport.h"

#include "glabelsproducts.h"
#include "labellayout.h"
#include "labelstock.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using labelstock::LabelStock;
using labelstock::LabelText;
using labelstock::Paper;
using labelstock::Printer;

namespace {

// The shelf sheet as its box gives it: A4, 3 x 7 labels of 63,5 x 38,1 mm.
LabelStock shelfSheet() {
    // The base that the other tests copy and spoil one way at a time, so it has to pass the checks
    // itself: three columns end at 7.2 + 3 x 63.5 + 2 x 2.5 = 202.7 mm of 210, seven rows at 15.1
    // + 7 x 38.1 = 281.8 mm of 297. The gap down keeps its default, which the grids below expect
    // to be 0.
    LabelStock stock;
    stock.name = "Rak A4";
    stock.paper = Paper::A4;
    stock.columns = 3;
    stock.rows = 7;
    stock.labelWidth = 63.5;
    stock.labelHeight = 38.1;
    stock.left = 7.2;
    stock.top = 15.1;
    stock.gapX = 2.5;
    // The name goes above the barcode and the price below it, so the barcode box loses height at
    // both ends.
    stock.texts = {{"{Nama Barang}", 9, false, Qt::AlignHCenter, false},
                   {"{Harga}", 12, true, Qt::AlignHCenter, true}};
    return stock;
}

// Parses a product file held in memory and hands back the reader's own verdict. The paper table
// knows A4 alone, so a template on another named paper has no size to be found. The data goes in
// before the buffer is opened, because QBuffer ignores setData() while open.
bool readFixture(const QByteArray &xml, QList<glabels::Product> &products, QString *error) {
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    return glabels::readProducts(buffer, {{"A4", QSizeF(210, 297)}}, products, error);
}

} // namespace

class TestLabelStock : public QObject {
    Q_OBJECT

  private slots:
    // Runs before the tests, and a failure here keeps them from running: one clear message in
    // place of a row of failed lookups.
    void initTestCase() {
        if (!QFile::exists(QString(GLABELS_TEMPLATES) + "/avery-iso-templates.xml"))
            QFAIL("gLabels' product database (Debian's glabels-data) is not installed");
    }

    // Real products as gLabels' database describes them, in mm: its lengths are points unless
    // they name their unit.
    void productsOfTheDatabase_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QList<double>>("geometry"); // columns rows w h left top gapX gapY
        // 181.4 x 108 pt, from (21.2, 43.9) pt, 187.2 pt apart across; an equivalent of 7160.
        QTest::newRow("Avery L7160") << "Avery L7160" << "A4"
                                     << QList<double>{3, 7, 63.994, 38.1, 7.479, 15.487, 2.046, 0};
        QTest::newRow("Herma 4283") << "Herma 4283" << "A4"
                                    << QList<double>{1, 6, 192.0, 39.0, 9.0, 11.5, 0, 8.0};
        QTest::newRow("Herma 5090, the same layout") << "Herma 5090" << "A4"
                                    << QList<double>{1, 6, 192.0, 39.0, 9.0, 11.5, 0, 8.0};
        // 132.6 pt high and 132.5 pt apart: touching, as high as the pitch.
        QTest::newRow("Avery 7161, a hair's overlap") << "Avery 7161" << "A4"
                                    << QList<double>{3, 6, 63.571, 46.743, 7.408, 8.114, 2.363, 0};
        // Lengths in mm; a paper of its own, one label.
        QTest::newRow("Dymo 11352 roll") << "Dymo 11352" << "Other"
                                         << QList<double>{1, 1, 25, 54, 0, 0, 0, 0};
    }
    void productsOfTheDatabase() {
        QFETCH(QString, id);
        QFETCH(QString, paper);
        QFETCH(QList<double>, geometry);
        const auto p = glabelsProduct(id);
        QVERIFY2(p, qPrintable(id + " not read"));
        QCOMPARE(p->paper, paper);
        const QList<double> got{double(p->columns), double(p->rows), p->labelWidth,
                                p->labelHeight,     p->left,         p->top,
                                p->gapX,            p->gapY};
        for (int i = 0; i < geometry.size(); ++i)
            QVERIFY2(std::abs(got.at(i) - geometry.at(i)) < 0.001,
                     qPrintable(QString("value %1: %2, expected %3")
                                    .arg(i).arg(got.at(i)).arg(geometry.at(i))));
    }

    void theDatabaseIsSearchedByBrandPartAndSize() {
        const QList<glabels::Product> all = glabelsDatabase();
        QVERIFY2(all.size() > 1000, qPrintable(QString::number(all.size())));
        // Rectangles only: no CD labels, no round ones.
        QVERIFY(!glabelsProduct("Avery L7676")); // CD/DVD labels
        const auto found = [&all](const QString &query) {
            QStringList ids;
            for (const glabels::Product &p : all) {
                if (glabels::matches(p, query))
                    ids << p.id();
            }
            return ids;
        };
        QCOMPARE(found("L7160"), QStringList{"Avery L7160"});
        // A size as the box gives it: within half a millimetre.
        const QStringList avery = found("avery 63,5 38,1");
        QVERIFY2(avery.contains("Avery L7160") && avery.contains("Avery J8160"),
                 qPrintable(avery.join(", ")));
        QVERIFY(std::all_of(avery.begin(), avery.end(),
                            [](const QString &id) { return id.startsWith("Avery "); }));
        QVERIFY(!found("herma 192").isEmpty());
        QVERIFY(found("herma 63,5 99").isEmpty() || !found("herma 63,5 99").contains("Herma 4283"));
        QCOMPARE(glabelsProduct("Avery L7160")->title(),
                 QString("Avery L7160, 64 x 38,1 mm, 3 x 7 (A4): Mailing labels"));
    }

    void aFileOfProducts_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("titles");
        const QByteArray head = "<?xml version=\"1.0\"?>\n<Glabels-templates>\n";
        // 2.5in is 63.5 mm and 3.81cm is 38.1 mm. The alias becomes a product of its own with the
        // same layout and description. Titles hold no margins or gaps, so this row asks of those
        // lengths just that their units are accepted.
        QTest::newRow("units and an alias")
            << head + R"(<Template brand="Koala" part="21" size="A4" _description="Label rak">
  <Alias brand="Tanex" part="T-21"/>
  <Label-rectangle id="0" width="2.5in" height="3.81cm"><Layout nx="3" ny="7" x0="7.2mm" y0="1pc" dx="66mm" dy="108pt"/></Label-rectangle>
</Template></Glabels-templates>)"
            << QString()
            << QStringList{"Koala 21, 63,5 x 38,1 mm, 3 x 7 (A4): Label rak",
                           "Tanex T-21, 63,5 x 38,1 mm, 3 x 7 (A4): Label rak"};
        // A template with a length that is none is passed over alone; the file's others stay.
        QTest::newRow("a bad length")
            << head + R"(<Template brand="Koala" part="21" size="A4">
  <Label-rectangle id="0" width="12furlongs" height="10mm"><Layout nx="1" ny="1" x0="0" y0="0" dx="1" dy="1"/></Label-rectangle>
</Template>
<Template brand="Koala" part="22" size="A4" _description="Label rak">
  <Label-rectangle id="0" width="2.5in" height="3.81cm"><Layout nx="3" ny="7" x0="7.2mm" y0="1pc" dx="66mm" dy="108pt"/></Label-rectangle>
</Template></Glabels-templates>)"
            << QString() << QStringList{"Koala 22, 63,5 x 38,1 mm, 3 x 7 (A4): Label rak"};
        // Unlike a bad length, these are no errors: the reading succeeds and gives nothing. The
        // third template is passed over for its paper, which readFixture's table does not hold.
        QTest::newRow("round labels and two layouts are passed over")
            << head + R"(<Template brand="A" part="round" size="A4"><Label-round id="0" radius="10mm"><Layout nx="1" ny="1" x0="0" y0="0" dx="1" dy="1"/></Label-round></Template>
<Template brand="A" part="two" size="A4"><Label-rectangle id="0" width="10mm" height="10mm"><Layout nx="1" ny="1" x0="0" y0="0" dx="1" dy="1"/><Layout nx="1" ny="1" x0="50" y0="0" dx="1" dy="1"/></Label-rectangle></Template>
<Template brand="A" part="odd-paper" size="Tabloid"><Label-rectangle id="0" width="10mm" height="10mm"><Layout nx="1" ny="1" x0="0" y0="0" dx="1" dy="1"/></Label-rectangle></Template>
</Glabels-templates>)"
            << QString() << QStringList();
    }
    void aFileOfProducts() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, error);
        QFETCH(QStringList, titles);
        QList<glabels::Product> products;
        QString why;
        // An empty expected error stands for success, so one column gives both the return value
        // and the message, which has to stay empty when all went well.
        QCOMPARE(readFixture(xml, products, &why), error.isEmpty());
        QCOMPARE(why, error);
        QStringList got;
        for (const glabels::Product &p : products)
            got << p.title();
        QCOMPARE(got, titles);
    }

    void millimetresInPrinterUnits_data() {
        QTest::addColumn<double>("mm");
        QTest::addColumn<int>("unitsPerInch");
        QTest::addColumn<int>("units");
        // Units are mm / 25.4 x units per inch, rounded to the nearest: 63.5 / 25.4 is exactly 2.5
        // inches, so 375. At 203 it is 507.5, and the half goes up.
        QTest::newRow("63,5 mm at 150") << 63.5 << 150 << 375;
        QTest::newRow("63,5 mm at 203: half a dot up") << 63.5 << 203 << 508;
        QTest::newRow("1,3 mm at 203 (10.39 dots)") << 1.3 << 203 << 10;
        QTest::newRow("2,6 mm at 300 (30.71 dots)") << 2.6 << 300 << 31;
        QTest::newRow("F4's 330 mm at 203") << 330.0 << 203 << 2637;
    }
    void millimetresInPrinterUnits() {
        QFETCH(double, mm);
        QFETCH(int, unitsPerInch);
        QFETCH(int, units);
        QCOMPARE(labelstock::toUnits(mm, unitsPerInch), units);
    }

    void numbersAreWrittenTheIndonesianWay_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("mm"); // -1: refused
        QTest::newRow("comma") << "63,5" << 63.5;
        QTest::newRow("point") << "63.5" << 63.5;
        QTest::newRow("with mm") << " 2,54 mm" << 2.54;
        QTest::newRow("mm joined") << "38,1mm" << 38.1;
        QTest::newRow("whole") << "210" << 210.0;
        // With both marks it is unclear which one is the decimal, so the text is refused rather
        // than guessed at.
        QTest::newRow("both marks") << "1.063,5" << -1.0;
        QTest::newRow("words") << "enam" << -1.0;
    }
    void numbersAreWrittenTheIndonesianWay() {
        QFETCH(QString, typed);
        QFETCH(double, mm);
        const auto read = labelstock::parseMillimetres(typed);
        QCOMPARE(read.value_or(-1), mm);
        // What was accepted is also written back: the same digits with a comma and without the
        // unit, " 2,54 mm" as 2,54 and 210 without decimals.
        if (read)
            QCOMPARE(labelstock::formatMillimetres(*read), typed.trimmed().remove("mm").trimmed().replace('.', ','));
    }

    // The grid in the printer's units: the pitch measured from label to label, so that seven rows
    // do not drift; the label's texts and barcode box inside it.
    void theTemplateIsInWholePrinterDots_data() {
        QTest::addColumn<LabelStock>("stock");
        QTest::addColumn<QList<int>>("page"); // units per inch, width, height
        QTest::addColumn<QList<int>>("grid"); // columns rows left top width height gapX gapY
        QTest::addColumn<QList<int>>("barcode"); // left top width height
        LabelStock sheet = shelfSheet();
        // At 150 units per inch 7.2 mm is 42.5, so 43. The pitch of 66 mm is 390 units, less the
        // label's 375 leaves a gap of 15. The barcode box keeps 9 units, about 1.5 mm, free at
        // each side: 375 - 18 = 357.
        QTest::newRow("A4, office printer") << sheet << QList<int>{150, 1240, 1754}
                                            << QList<int>{3, 7, 43, 89, 375, 225, 15, 0}
                                            << QList<int>{9, 26, 357, 165};
        // The row above already holds its own copy, so the same sheet can be changed for the next
        // one. The pitch is now 780 units, less 750 for the label: 30.
        sheet.printer = Printer::Thermal300;
        sheet.paper = Paper::F4;
        QTest::newRow("F4, 300 dpi") << sheet << QList<int>{300, 2539, 3898}
                                     << QList<int>{3, 7, 85, 178, 750, 450, 30, 0}
                                     << QList<int>{18, 53, 714, 328};
        LabelStock roll;
        roll.name = "Rak termal";
        roll.paper = Paper::Roll;
        roll.columns = 4; // a roll has one label a page whatever is typed
        // Ignored for a roll, like the columns: the grid below starts at 0 and the page is as
        // large as the label.
        roll.left = 3;
        roll.printer = Printer::Thermal203;
        // With no text above, the barcode box starts 4 units from the top; the price takes its
        // room from the bottom, 240 - 4 - 190 = 46 units.
        roll.texts = {{"{Harga}", 12, true, Qt::AlignHCenter, true}};
        QTest::newRow("roll 50 x 30, 203 dpi") << roll << QList<int>{203, 400, 240}
                                               << QList<int>{1, 1, 0, 0, 400, 240, 0, 0}
                                               << QList<int>{12, 4, 376, 190};
    }
    void theTemplateIsInWholePrinterDots() {
        QFETCH(LabelStock, stock);
        QFETCH(QList<int>, page);
        QFETCH(QList<int>, grid);
        QFETCH(QList<int>, barcode);
        const ReportPage made = labelstock::templatePage(stock);
        QCOMPARE((QList<int>{made.unitsPerInch, made.width, made.height}), page);
        const LabelGrid &g = *made.labels;
        QCOMPARE((QList<int>{g.columns, g.rows, g.left, g.top, g.width, g.height, g.gapX, g.gapY}),
                 grid);
        // The barcode's box is the template's picture view, found by its kind so that the order of
        // the texts around it does not matter.
        const auto picture = std::find_if(g.views.begin(), g.views.end(), [](const ReportView &v) {
            return v.kind == ReportView::Picture;
        });
        QVERIFY(picture != g.views.end());
        QCOMPARE((QList<int>{picture->left, picture->top, picture->width, picture->height}),
                 barcode);

        // Written and read back: the same page, and the stock as it was typed.
        const QByteArray file = labelstock::templateFile(stock);
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        QList<ReportPage> pages;
        QString error;
        QVERIFY2(readReport(buffer, pages, &error), qPrintable(error));
        QCOMPARE(pages.constFirst().width, made.width);
        QCOMPARE(pages.constFirst().height, made.height);
        QCOMPARE(*pages.constFirst().labels, g);
        // readReport has read the buffer to its end, and readStock needs the file from the start.
        buffer.seek(0);
        const auto back = labelstock::readStock(buffer, &error);
        QVERIFY2(back, qPrintable(error));
        // What a roll ignores does not come back as typed: it is read as one column at margin 0,
        // so the expected stock is adjusted first.
        if (stock.paper == Paper::Roll)
            stock.columns = 1, stock.left = 0;
        QCOMPARE(back->name, stock.name);
        QCOMPARE(back->paper, stock.paper);
        QCOMPARE(back->printer, stock.printer);
        QCOMPARE(back->texts, stock.texts);
        QCOMPARE(back->labelWidth, stock.labelWidth);
        // The millimetres cannot be worked out from the grid: 43 units at 150 per inch are 7.28
        // mm, yet the 7.2 that was typed must come back. The file has to carry the typed numbers
        // too.
        QCOMPARE(back->left, stock.left);
        QCOMPARE(back->gapX, stock.gapX);
        QVERIFY(QString::fromUtf8(file).contains("Label Ombarik \"" + stock.name + "\""));
    }

    // Each label stands where the box puts it, rounded to the printer's dot on its own: a pitch of
    // 66 mm is 527.48 dots at 203 dpi, and seven rows of 38,1 mm (304.5 dots) are not 305 apart.
    // The template saved, read back as the batch reads it, and the labels laid out in it.
    void labelsStandWhereTheBoxPutsThem_data() {
        QTest::addColumn<LabelStock>("stock");
        QTest::addColumn<QList<int>>("lefts"); // of the columns
        QTest::addColumn<QList<int>>("tops");  // of the rows
        LabelStock sheet = shelfSheet();
        sheet.printer = Printer::Thermal203;
        // 7,2 + c * 66 mm and 15,1 + r * 38,1 mm in dots: 57.54, 585.02, 1112.50; 120.68,
        // 425.18, 729.68, 1034.18, 1338.68, 1643.18, 1947.68.
        QTest::newRow("A4 at 203 dpi") << sheet << QList<int>{58, 585, 1113}
                                       << QList<int>{121, 425, 730, 1034, 1339, 1643, 1948};
        sheet.printer = Printer::Office;
        // 42.52, 432.28, 822.05; 89.17 + r * 225.
        QTest::newRow("A4, office printer")
            << sheet << QList<int>{43, 432, 822} << QList<int>{89, 314, 539, 764, 989, 1214, 1439};
        LabelStock avery = shelfSheet();
        avery.printer = Printer::Thermal300;
        avery.gapX = 2.54;
        avery.gapY = 0.3;
        // 7,2 + c * 66,04 mm and 15,1 + r * 38,4 mm at 300 dpi: 85.04, 865.04, 1645.04; 178.35,
        // 631.89, 1085.43, 1538.98, 1992.52, 2446.06, 2899.61.
        QTest::newRow("A4 at 300 dpi, gaps of their own")
            << avery << QList<int>{85, 865, 1645}
            << QList<int>{178, 632, 1085, 1539, 1993, 2446, 2900};
    }
    void labelsStandWhereTheBoxPutsThem() {
        QFETCH(LabelStock, stock);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, tops);
        QBuffer buffer;
        buffer.setData(labelstock::templateFile(stock));
        buffer.open(QIODevice::ReadOnly);
        QList<ReportPage> pages;
        QString error;
        QVERIFY2(readReport(buffer, pages, &error), qPrintable(error));
        const ReportPage &page = pages.constFirst();
        QVERIFY(page.labels);
        const LabelGrid &grid = *page.labels;
        for (int r = 0; r < tops.size(); ++r) {
            for (int c = 0; c < lefts.size(); ++c) {
                const QRect box = grid.label(r * int(lefts.size()) + c + 1);
                QCOMPARE(box, QRect(lefts.at(c), tops.at(r), grid.width, grid.height));
            }
        }
        // The labels laid out: each label's texts and barcode from its own corner.
        QImage picture(40, 20, QImage::Format_Mono);
        picture.fill(1);
        const QList<ReportPage> laid = layOutLabels(page, grid, QList<QImage>(21, picture));
        QCOMPARE(laid.size(), 1);
        const int perLabel = int(grid.views.size());
        for (int n = 0; n < 21; ++n) {
            const ReportView &name = laid.constFirst().views.at(n * perLabel);
            QCOMPARE(name.label, n + 1);
            QCOMPARE(QPoint(name.left, name.top),
                     QPoint(lefts.at(n % 3), tops.at(n / 3)) +
                         QPoint(grid.views.constFirst().left, grid.views.constFirst().top));
        }
    }

    // The fractional positions a template keeps give way to the whole units a person edits by
    // hand; one that is no number is named.
    void exactPositionsFollowTheWholeUnits_data() {
        QTest::addColumn<QByteArray>("labels");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QList<int>>("lefts"); // of the three columns
        QTest::newRow("as written")
            << QByteArray(R"(left="58" width="508" gap-x="19" x0="57.5433" dx="527.4803")")
            << QString() << QList<int>{58, 585, 1113};
        QTest::newRow("left edited by hand")
            << QByteArray(R"(left="100" width="508" gap-x="19" x0="57.5433" dx="527.4803")")
            << QString() << QList<int>{100, 627, 1154};
        QTest::newRow("gap edited by hand")
            << QByteArray(R"(left="58" width="508" gap-x="40" x0="57.5433" dx="527.4803")")
            << QString() << QList<int>{58, 606, 1154};
        QTest::newRow("no number")
            << QByteArray(R"(left="58" width="508" gap-x="19" x0="57.5433" dx="lebar")")
            << QString("baris 1, kolom 161: <labels> dx harus bilangan dari 0 sampai 100000: lebar")
            << QList<int>{};
    }
    void exactPositionsFollowTheWholeUnits() {
        QFETCH(QByteArray, labels);
        QFETCH(QString, error);
        QFETCH(QList<int>, lefts);
        QBuffer buffer;
        buffer.setData(
            R"(<report><page width="1700" height="400" units-per-inch="203"><labels columns="3" rows="1" height="305" )" +
            labels + "/></page></report>");
        buffer.open(QIODevice::ReadOnly);
        QList<ReportPage> pages;
        QString why;
        QCOMPARE(readReport(buffer, pages, &why), error.isEmpty());
        QCOMPARE(why, error);
        for (int c = 0; c < lefts.size(); ++c)
            QCOMPARE(pages.constFirst().labels->label(c + 1).left(), lefts.at(c));
    }

    // Whatever a user types or pastes as the label's name and texts, its file reads back: "--"
    // cannot stand in an XML comment, a control character nowhere in XML (it prints as nothing).
    void whatAUserTypesReadsBack_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nameBack");
        QTest::addColumn<QString>("textBack");
        QTest::newRow("dashes") << "Rak --- A"
                                << "{Harga} -- promo"
                                << "Rak --- A"
                                << "{Harga} -- promo";
        QTest::newRow("a dash at the end") << "Rak -"
                                           << "{Nama Barang}"
                                           << "Rak -"
                                           << "{Nama Barang}";
        QTest::newRow("control characters") << "Rak\x01 A"
                                            << "{Harga}\x02\x0b"
                                            << "Rak A"
                                            << "{Harga}";
        QTest::newRow("letters beyond the first plane") << "Rak \U0001F600"
                                                        << "Rp\u00A0{Harga}"
                                                        << "Rak \U0001F600"
                                                        << "Rp\u00A0{Harga}";
    }
    void whatAUserTypesReadsBack() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, nameBack);
        QFETCH(QString, textBack);
        LabelStock stock = shelfSheet();
        stock.name = name;
        stock.texts = {{text, 12, true, Qt::AlignHCenter, true}};
        QBuffer buffer;
        buffer.setData(labelstock::templateFile(stock));
        buffer.open(QIODevice::ReadOnly);
        QList<ReportPage> pages;
        QString error;
        QVERIFY2(readReport(buffer, pages, &error), qPrintable(error));
        buffer.seek(0);
        const auto back = labelstock::readStock(buffer, &error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->name, nameBack);
        QCOMPARE(back->texts.value(0).text, textBack);
    }

    // A label laid out in the designer: its objects kept in the template as elements in mm, as
    // typed, and read back as they were, their texts as the texts above its first barcode.
    void aLabelOfObjectsIsWrittenAndReadBack() {
        LabelStock stock = shelfSheet();
        stock.texts.clear();
        using label::placed;
        label::Text name{"{Nama Barang}", {}, 11, true};
        name.overflow = label::Overflow::Wrap;
        label::Text old{"Rp 52.000", {}, 9};
        old.strike = true;
        old.align = label::Align::Right;
        stock.objects = {placed(2, 1.5, 59.5, 9, name),
                         placed(2, 11, 30, 7, label::Text{"Rp {Harga}", {}, 16, true}),
                         placed(34, 12, 27.5, 5, old), placed(2, 18.5, 59.5, 0, label::Line{0.25}),
                         placed(6, 19.5, 51.5, 17.5, label::Barcode{})};
        const QByteArray file = labelstock::templateFile(stock);
        QVERIFY2(file.contains("<barcode x-mm=\"6\" y-mm=\"19.5\" width-mm=\"51.5\" "
                               "height-mm=\"17.5\"/>"),
                 file.constData());
        QVERIFY(!file.contains("<picture"));
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        QString error;
        const auto back = labelstock::readStock(buffer, &error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->objects, stock.objects);
        QCOMPARE(back->texts, (QList<LabelText>{{"{Nama Barang}", 11, true, Qt::AlignLeft, false},
                                                {"Rp {Harga}", 16, true, Qt::AlignLeft, false},
                                                {"Rp 52.000", 9, false, Qt::AlignRight, false}}));
        QCOMPARE((QList<double>{back->labelWidth, back->labelHeight, back->left, back->top}),
                 (QList<double>{63.5, 38.1, 7.2, 15.1}));
        QCOMPARE(labelstock::problems(*back), QStringList());
        // Without a barcode it cannot be a label of Cetak Banyak.
        stock.objects.removeLast();
        QCOMPARE(labelstock::problems(stock),
                 QStringList{"Label belum punya barcode; tambahkan dengan \"Barcode\"."});
    }

    // A label of the earlier form opens in the designer as it printed: its text above, the
    // barcode box in what the texts leave, its text below, at the office printer's units (A4,
    // 150 an inch: 1,5 mm in from the sides is 9 units, 0,5 mm from the top 3, a 9 pt line 23).
    void aLabelOfTextsOpensAsItsObjects() {
        const QList<label::Object> objects = labelstock::objectsOf(shelfSheet());
        QCOMPARE(objects.size(), 3);
        const QList<QList<double>> boxes{{1.524, 0.508, 60.452, 3.894667},
                                         {1.524, 4.402667, 60.452, 27.94},
                                         {1.524, 32.342667, 60.452, 5.249333}};
        for (int i = 0; i < 3; ++i) {
            const label::Object &o = objects.at(i);
            const QList<double> box{o.x, o.y, o.width, o.height};
            for (int k = 0; k < 4; ++k)
                QVERIFY2(std::abs(box.at(k) - boxes.at(i).at(k)) < 1e-6,
                         qPrintable(QString("object %1: %2, %3, %4, %5")
                                        .arg(i).arg(o.x).arg(o.y).arg(o.width).arg(o.height)));
        }
        QCOMPARE(objects.at(0).kind(), label::Kind::Text);
        QCOMPARE(objects.at(0).as<label::Text>()->text, QString("{Nama Barang}"));
        QCOMPARE(objects.at(0).as<label::Text>()->align, label::Align::Centre);
        QCOMPARE(*objects.at(1).as<label::Barcode>(), label::Barcode{});
        QCOMPARE(objects.at(2).as<label::Text>()->points, 12);
        QVERIFY(objects.at(2).as<label::Text>()->bold);
        // Read from its file, it keeps its texts and no objects of its own, as it was.
        QBuffer buffer;
        buffer.setData(labelstock::templateFile(shelfSheet()));
        buffer.open(QIODevice::ReadOnly);
        const auto back = labelstock::readStock(buffer);
        QVERIFY(back);
        QCOMPARE(back->objects, QList<label::Object>());
        QCOMPARE(labelstock::objectsOf(*back), objects);
    }

    // A template written by hand in the earlier form, its barcode box and price where no form
    // puts them (in 1/100 inch): read as objects where they print.
    void aHandWrittenTemplateOpensAsItPrints() {
        QBuffer buffer;
        buffer.setData("<report name=\"Rak lama\"><page size=\"A4\">"
                       "<labels columns=\"3\" rows=\"7\" left=\"30\" top=\"60\" width=\"250\" "
                       "height=\"150\"><picture left=\"5\" top=\"10\" width=\"240\" "
                       "height=\"100\"/><text left=\"5\" top=\"115\" width=\"120\" "
                       "height=\"25\" font-size=\"12\" bold=\"1\">{Harga}</text>"
                       "</labels></page></report>");
        buffer.open(QIODevice::ReadOnly);
        QString error;
        const auto stock = labelstock::readStock(buffer, &error);
        QVERIFY2(stock, qPrintable(error));
        QCOMPARE(stock->objects.size(), 2);
        const label::Object &box = stock->objects.at(0);
        const label::Object &price = stock->objects.at(1);
        QCOMPARE(box.kind(), label::Kind::Barcode);
        QCOMPARE((QList<double>{box.x, box.y, box.width, box.height}),
                 (QList<double>{1.27, 2.54, 60.96, 25.4}));
        QCOMPARE(price.as<label::Text>()->text, QString("{Harga}"));
        QCOMPARE((QList<double>{price.x, price.y, price.width, price.height}),
                 (QList<double>{1.27, 29.21, 30.48, 6.35}));
    }

    // An earlier template whose barcode stands at the label's very top: its name under it is a
    // text below the barcode.
    void aTextUnderABarcodeAtTheTopIsBelowIt() {
        QBuffer buffer;
        buffer.setData("<report><page size=\"A4\" units-per-inch=\"150\"><labels columns=\"3\" "
                       "rows=\"7\" left=\"43\" top=\"89\" width=\"375\" height=\"225\">"
                       "<picture left=\"12\" top=\"0\" width=\"351\" height=\"160\"/>"
                       "<text left=\"12\" top=\"165\" width=\"351\" height=\"40\" "
                       "font-size=\"10\" align=\"center\">{Nama Barang}</text>"
                       "</labels></page></report>");
        buffer.open(QIODevice::ReadOnly);
        QString error;
        const auto stock = labelstock::readStock(buffer, &error);
        QVERIFY2(stock, qPrintable(error));
        QCOMPARE(stock->texts,
                 (QList<LabelText>{{"{Nama Barang}", 10, false, Qt::AlignHCenter, true}}));
    }

    // The templates that come with Ombarik open in the form with the numbers of their boxes.
    void aShippedTemplateOpensAsItsBox() {
        QFile file(QString(TEMPLATES_DIR) + "/rak-a4-3x7.lrf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto stock = labelstock::readStock(file);
        QVERIFY(stock);
        QCOMPARE(stock->paper, Paper::A4);
        QCOMPARE(stock->printer, Printer::Office);
        QCOMPARE((QList<double>{double(stock->columns), double(stock->rows), stock->labelWidth,
                                stock->labelHeight, stock->left, stock->top, stock->gapX,
                                stock->gapY}),
                 (QList<double>{3, 7, 63.5, 38.1, 7.3, 15.1, 2.5, 0}));
        QCOMPARE(stock->texts.size(), 2);
        QCOMPARE(stock->texts.at(0).below, false);
        QCOMPARE(stock->texts.at(1),
                 (LabelText{"{Harga:rupiah}", 12, true, Qt::AlignHCenter, true}));
        QCOMPARE(stock->name, QString("Rak A4 3 x 7, 63,5 x 38,1 mm"));
        QFile roll(QString(TEMPLATES_DIR) + "/rak-203dpi-50x30.lrf");
        QVERIFY(roll.open(QIODevice::ReadOnly));
        const auto thermal = labelstock::readStock(roll);
        QCOMPARE(thermal->paper, Paper::Roll);
        QCOMPARE(thermal->printer, Printer::Thermal203);
        QCOMPARE(thermal->labelWidth, 50.0);
        QCOMPARE(thermal->labelHeight, 30.0);
    }

    // A template's name is read without its DTD: entities that multiply (a few hundred bytes
    // that expand to gigabytes) are never expanded; the label is listed by its file's name.
    void aTemplateNameIsReadWithoutItsDtd() {
        QTemporaryDir dir;
        QFile file(dir.filePath("bom.lrf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray dtd =
            "<?xml version=\"1.0\"?>\n<!DOCTYPE report [\n<!ENTITY a0 \"Rak Rak Rak Rak\">\n";
        for (int i = 1; i < 10; ++i)
            dtd += QString("<!ENTITY a%1 \"&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;\">\n")
                       .arg(i)
                       .arg(i - 1)
                       .toLatin1();
        file.write(dtd +
                   "]>\n<report name=\"&a9;\"><page width=\"100\" height=\"100\"/></report>\n");
        file.close();
        QCOMPARE(labelstock::templateName(file.fileName()), QString());
        QFile plain(dir.filePath("rak.lrf"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("<report name=\" Rak kecil \"><page width=\"100\" height=\"100\"/></report>");
        plain.close();
        QCOMPARE(labelstock::templateName(plain.fileName()), QString("Rak kecil"));
    }

    void whatCannotWorkIsNamed_data() {
        QTest::addColumn<LabelStock>("stock");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("fits") << shelfSheet() << QStringList();
        LabelStock edge = shelfSheet();
        edge.left = 0;
        edge.top = 0;
        QTest::newRow("from the paper's very edge") << edge << QStringList();
        LabelStock wide = shelfSheet();
        wide.gapX = 7;
        QTest::newRow("a gap too wide")
            << wide << QStringList{"Label melewati tepi kanan kertas: 3 kolom berakhir 211,7 mm "
                                   "dari tepi kiri, kertas hanya selebar 210 mm."};
        wide.gapX = 2.5;
        wide.left = 20;
        QTest::newRow("past the right edge")
            << wide << QStringList{"Label melewati tepi kanan kertas: 3 kolom berakhir 215,5 mm "
                                   "dari tepi kiri, kertas hanya selebar 210 mm."};
        LabelStock tall = shelfSheet();
        tall.rows = 8;
        QTest::newRow("a row too many")
            << tall << QStringList{"Label melewati tepi bawah kertas: 8 baris berakhir 319,9 mm "
                                   "dari tepi atas, kertas hanya setinggi 297 mm."};
        LabelStock gap = shelfSheet();
        gap.gapY = -1;
        QTest::newRow("negative gap") << gap
                                      << QStringList{"Jarak antar label tidak boleh negatif."};
        LabelStock small = shelfSheet();
        small.labelHeight = 20;
        small.rows = 13;
        // A box 9,82 mm tall holds an EAN-13 (bars of 21 modules): it prints, short of GS1.
        QTest::newRow("barcode box too low") << small << QStringList();
        small.labelHeight = 11.4;
        QTest::newRow("barcode box lower than the digits")
            << small
            << QStringList{"Kotak barcode 60,5 x 1,2 mm terlalu kecil untuk barcode ini: "
                           "paling sedikit 19,1 x 1,5 mm. Perbesar label atau kurangi "
                           "teks."};
        LabelStock crowded = shelfSheet();
        crowded.labelHeight = 10;
        QTest::newRow("texts fill the label")
            << crowded << QStringList{"Teks memenuhi label: tidak ada ruang untuk barcode."};
        LabelStock unnamed = shelfSheet();
        unnamed.name = " ";
        QTest::newRow("no name") << unnamed << QStringList{"Nama label masih kosong."};
    }
    void whatCannotWorkIsNamed() {
        QFETCH(LabelStock, stock);
        QFETCH(QStringList, problems);
        QCOMPARE(labelstock::problems(stock, "13", "8991234501017"), problems);
    }

    // A label that prints but short of GS1's sizes says what to make its box, and may be saved.
    void whatFallsShortOfGs1IsNamed() {
        LabelStock small = shelfSheet();
        small.labelHeight = 20;
        small.rows = 13;
        QCOMPARE(labelstock::problems(small, "13", "8991234501017"), QStringList());
        // On an office printer the least module GS1 takes at whole units is 2 (0,339 mm), with
        // bars of 70 modules (23,5 mm) and the digits' 8: 156 units, which 26,4 mm gives.
        QCOMPARE(labelstock::warnings(small, "13", "8991234501017"),
                 QStringList{"Kotak barcode terlalu pendek 16,6 mm untuk ukuran GS1; tinggikan "
                             "menjadi 26,4 mm."});
        QCOMPARE(labelstock::warnings(shelfSheet(), "13", "8991234501017"), QStringList());
    }
};

// The class is declared in this source file, so the moc output has to be included after it for its
// slots to be found.
QTEST_MAIN(TestLabelStock)
#include "tst_labelstock.moc"
