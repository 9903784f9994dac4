// gLabels' product database as the reader takes it: every file Debian installs read, the brands'
// best-known sheets found with the sizes their XML gives, and small files of products each with
// one thing gLabels' files do that the reader must take (or refuse) as it is.
#include "testsupport.h"

#include "glabelsproducts.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

namespace {

// "Avery 5160 on 215.900x279.400: 3x10 of 66.675x25.400 at 3.969,12.700 apart 3.969,0.000"
QString geometry(const glabels::Product &p) {
    const auto mm = [](double v) { return QString::number(v, 'f', 3); };
    return QString("%1 on %2x%3: %4x%5 of %6x%7 at %8,%9 apart %10,%11")
        .arg(p.id(), mm(p.paperWidth), mm(p.paperHeight))
        .arg(p.columns)
        .arg(p.rows)
        .arg(mm(p.labelWidth), mm(p.labelHeight), mm(p.left), mm(p.top), mm(p.gapX), mm(p.gapY));
}

const QByteArray head = "<?xml version=\"1.0\"?>\n<Glabels-templates>\n";

// One sheet of the brand "T" on A4, its label's size and its layout as gLabels writes them.
QByteArray sheet(const char *part, const char *label, const char *layout) {
    return QByteArray("<Template brand=\"T\" part=\"") + part +
           "\" size=\"A4\"><Label-rectangle id=\"0\" " + label + "><Layout " + layout +
           "/></Label-rectangle></Template>\n";
}

} // namespace

class TestGlabels : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (!QFile::exists(QString(GLABELS_TEMPLATES) + "/avery-us-templates.xml"))
            QFAIL("gLabels' product database (Debian's glabels-data) is not installed");
    }

    void everyFileOfTheDatabaseIsRead() {
        const QDir dir(GLABELS_TEMPLATES);
        QFile paperFile(dir.filePath("paper-sizes.xml"));
        QVERIFY(paperFile.open(QIODevice::ReadOnly));
        const glabels::PaperSizes papers = glabels::readPaperSizes(paperFile);
        QCOMPARE(papers.value("US-Letter"), QSizeF(215.9, 279.4));
        const QStringList files = dir.entryList({"*-templates.xml"}, QDir::Files);
        QCOMPARE(files.size(), 35);
        for (const QString &name : files) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QList<glabels::Product> products;
            QString error;
            QVERIFY2(glabels::readProducts(file, papers, products, &error),
                     qPrintable(name + ": " + error));
        }
        // 904 rectangles in one grid (Zweckform 3490, whose x0 is empty, and Hisago OP3015,
        // 24 mm labels 23 mm apart, passed over) and 554 equivalents of them, counted apart.
        QCOMPARE(glabelsDatabase().size(), 1458);
        for (const glabels::Product &p : glabelsDatabase())
            QVERIFY2(p.gapX >= 0 && p.gapY >= 0 && p.left >= 0 && p.top >= 0,
                     qPrintable(geometry(p)));
    }

    void productsOfTheDatabase_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("geometry");
        // 2.625 x 1 in, 3 x 10, from (0.15625, 0.5) in, 2.78125 x 1 in apart: left and top are
        // not alike, so neither can stand for the other.
        QTest::newRow("Avery 5160")
            << "Avery 5160"
            << "Avery 5160 on 215.900x279.400: 3x10 of 66.675x25.400 at 3.969,12.700 apart "
               "3.969,0.000";
        // The whole of US Letter in the file's own "11.in", one label with dx and dy 0.
        QTest::newRow("Avery 8165, 11.in")
            << "Avery 8165"
            << "Avery 8165 on 215.900x279.400: 1x1 of 215.900x279.400 at 0.000,0.000 apart "
               "0.000,0.000";
        // y0="1.in".
        QTest::newRow("SheetLabels SL573")
            << "SheetLabels SL573"
            << "SheetLabels SL573 on 215.900x279.400: 2x3 of 101.600x76.200 at 4.826,25.400 "
               "apart 3.175,0.000";
        // Herma 10801 is an equivalent of 4608, itself one of 4102: 136.913 x 72 pt, 4 x 11,
        // from (24.0945, 24.0945) pt, as far apart as they are large.
        QTest::newRow("Herma 10801, equivalent of an equivalent")
            << "Herma 10801"
            << "Herma 10801 on 210.000x297.000: 4x11 of 48.300x25.400 at 8.500,8.500 apart "
               "0.000,0.000";
        // One column with no dx at all: 2.753 x 1.973 in from (5.185, 0.748) in, 7.78 in down.
        QTest::newRow("Begalabel M-600 (box1), one column without dx")
            << "Begalabel M-600 (box1)"
            << "Begalabel M-600 (box1) on 215.900x279.400: 1x2 of 69.926x50.114 at "
               "131.699,18.999 apart 0.000,147.498";
    }
    void productsOfTheDatabase() {
        QFETCH(QString, id);
        QFETCH(QString, geometry);
        const auto p = glabelsProduct(id);
        QVERIFY2(p, qPrintable(id + " not read"));
        QCOMPARE(::geometry(*p), geometry);
    }

    void aTemplateWithABadLengthIsPassedOverAlone() {
        // Zweckform 3490 has x0="": the other Zweckform sheets of its file are there.
        QVERIFY(!glabelsProduct("Zweckform 3490"));
        QVERIFY(glabelsProduct("Zweckform 3475"));
        // Labels over one another: 24 mm high, 23 mm apart.
        QVERIFY(!glabelsProduct("Hisago OP3015"));
        QVERIFY(glabelsProduct("Hisago OP3016"));
    }

    // The same query asked of every product, then another: each answered for its own words.
    void theSearchTakesWordsAndSizes() {
        const auto p = glabelsProduct("Avery 5160");
        QVERIFY(p);
        QVERIFY(glabels::matches(*p, "avery 66,7 25,4"));
        QVERIFY(glabels::matches(*p, "AVERY 5160"));
        QVERIFY(glabels::matches(*p, "address"));
        QVERIFY(!glabels::matches(*p, "avery 70"));
        QVERIFY(!glabels::matches(*p, "herma"));
        QVERIFY(glabels::matches(*p, ""));
    }

    void aFileOfProducts_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<QStringList>("passedOver");

        QTest::newRow("11.in, 11.0in and .5in")
            << head +
                   R"(<Template brand="T" part="letter" size="Other" width="8.5in" height="11.in">
<Label-rectangle id="0" width="7.5in" height="10.0in"><Layout nx="1" ny="1" x0=".5in" y0="0.5in"/></Label-rectangle></Template>
</Glabels-templates>)"
            << QString()
            << QStringList{"T letter on 215.900x279.400: 1x1 of 190.500x254.000 at 12.700,12.700 "
                           "apart 0.000,0.000"}
            << QStringList();
        // A pica is 12 points: 12pc is 2 in, 3pc half an inch.
        QTest::newRow("picas")
            << head +
                   sheet("pica", R"(width="12pc" height="3pc")",
                         R"(nx="2" ny="3" x0="1pc" y0="2pc" dx="13pc" dy="4pc")") +
                   "</Glabels-templates>"
            << QString()
            << QStringList{"T pica on 210.000x297.000: 2x3 of 50.800x12.700 at 4.233,8.467 "
                           "apart 4.233,4.233"}
            << QStringList();
        QTest::newRow("a length missing or empty passes over that template alone")
            << head +
                   sheet("1", R"(width="50mm" height="20mm")",
                         R"(nx="2" ny="2" x0="5mm" y0="6mm" dx="60mm" dy="25mm")") +
                   sheet("no-x0", R"(width="50mm" height="20mm")",
                         R"(nx="2" ny="2" x0="" y0="6mm" dx="60mm" dy="25mm")") +
                   sheet("no-height", R"(width="50mm")",
                         R"(nx="2" ny="2" x0="5mm" y0="6mm" dx="60mm" dy="25mm")") +
                   sheet("no-dx", R"(width="50mm" height="20mm")",
                         R"(nx="2" ny="2" x0="5mm" y0="6mm" dy="25mm")") +
                   sheet("2", R"(width="40mm" height="30mm")",
                         R"(nx="3" ny="1" x0="7mm" y0="8mm" dx="45mm" dy="30mm")") +
                   "</Glabels-templates>"
            << QString()
            << QStringList{"T 1 on 210.000x297.000: 2x2 of 50.000x20.000 at 5.000,6.000 apart "
                           "10.000,5.000",
                           "T 2 on 210.000x297.000: 3x1 of 40.000x30.000 at 7.000,8.000 apart "
                           "5.000,0.000"}
            << QStringList{"baris 4, kolom 152: panjang tidak sah pada x0: \"\"",
                           "baris 5, kolom 84: panjang tidak sah pada height: \"\"",
                           "baris 6, kolom 145: panjang tidak sah pada dx: \"\""};
        QTest::newRow("one column with dx 0, one row with dy 0")
            << head +
                   sheet("column", R"(width="100mm" height="50mm")",
                         R"(nx="1" ny="4" x0="5mm" y0="10mm" dx="0" dy="60mm")") +
                   sheet("row", R"(width="60mm" height="40mm")",
                         R"(nx="3" ny="1" x0="2mm" y0="3mm" dx="65mm" dy="0")") +
                   "</Glabels-templates>"
            << QString()
            << QStringList{"T column on 210.000x297.000: 1x4 of 100.000x50.000 at 5.000,10.000 "
                           "apart 0.000,10.000",
                           "T row on 210.000x297.000: 3x1 of 60.000x40.000 at 2.000,3.000 apart "
                           "5.000,0.000"}
            << QStringList();
        QTest::newRow("labels over one another")
            << head +
                   sheet("over", R"(width="60mm" height="40mm")",
                         R"(nx="2" ny="1" x0="2mm" y0="3mm" dx="50mm" dy="0")") +
                   "</Glabels-templates>"
            << QString() << QStringList()
            << QStringList{"baris 3, kolom 180: label saling menimpa: jaraknya lebih kecil dari "
                           "labelnya"};
        // Sizes no page is printed in: the template is passed over, not laid out in billions of
        // labels (or none) when it is chosen.
        QTest::newRow("no size, too long, too many labels")
            << head +
                   sheet("many", R"(width="1pt" height="1pt")",
                         R"(nx="100000" ny="100000" x0="0" y0="0" dx="1pt" dy="1pt")") +
                   sheet("long", R"(width="1e300mm" height="10mm")",
                         R"(nx="1" ny="1" x0="0" y0="0")") +
                   sheet("far", R"(width="10mm" height="10mm")",
                         R"(nx="2" ny="1" x0="101in" y0="0" dx="20mm")") +
                   sheet("none", R"(width="0" height="0")",
                         R"(nx="3" ny="3" x0="0" y0="0" dx="0" dy="0")") +
                   sheet("flat", R"(width="50mm" height="0")",
                         R"(nx="2" ny="2" x0="5mm" y0="6mm" dx="60mm" dy="25mm")") +
                   sheet("1", R"(width="50mm" height="20mm")",
                         R"(nx="2" ny="2" x0="5mm" y0="6mm" dx="60mm" dy="25mm")") +
                   "</Glabels-templates>"
            << QString()
            << QStringList{"T 1 on 210.000x297.000: 2x2 of 50.000x20.000 at 5.000,6.000 apart "
                           "10.000,5.000"}
            << QStringList{"baris 3, kolom 185: lebih dari 100000 label per lembar",
                           "baris 4, kolom 162: panjang lebih dari 100 inci",
                           "baris 5, kolom 172: panjang lebih dari 100 inci",
                           "baris 6, kolom 167: label atau kertas tanpa lebar atau tinggi",
                           "baris 7, kolom 180: label atau kertas tanpa lebar atau tinggi"};
        // Only no size is none: labels of a millimetre are labels.
        QTest::newRow("labels of 1 mm")
            << head +
                   sheet("mm", R"(width="1mm" height="1mm")",
                         R"(nx="2" ny="2" x0="5mm" y0="6mm" dx="3mm" dy="4mm")") +
                   "</Glabels-templates>"
            << QString()
            << QStringList{"T mm on 210.000x297.000: 2x2 of 1.000x1.000 at 5.000,6.000 apart "
                           "2.000,3.000"}
            << QStringList();
        QTest::newRow("an equivalent of an equivalent, and a circle of them")
            << head + R"(<Template brand="T" part="3" equiv="2"/>
<Template brand="T" part="2" equiv="1"/>
<Template brand="T" part="8" equiv="9"/>
<Template brand="T" part="9" equiv="8"/>
<Template brand="T" part="7" equiv="7"/>
)" +
                   sheet("1", R"(width="50mm" height="20mm")",
                         R"(nx="2" ny="2" x0="5mm" y0="6mm" dx="60mm" dy="25mm")") +
                   "</Glabels-templates>"
            << QString()
            << QStringList{"T 1 on 210.000x297.000: 2x2 of 50.000x20.000 at 5.000,6.000 apart "
                           "10.000,5.000",
                           "T 3 on 210.000x297.000: 2x2 of 50.000x20.000 at 5.000,6.000 apart "
                           "10.000,5.000",
                           "T 2 on 210.000x297.000: 2x2 of 50.000x20.000 at 5.000,6.000 apart "
                           "10.000,5.000"}
            << QStringList();
        // Ten entities of ten of the one before: a billion "lol"s, if they were expanded.
        QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE Glabels-templates [\n"
                          "<!ENTITY lol0 \"lol\">\n";
        for (int i = 1; i < 10; ++i) {
            bomb += "<!ENTITY lol" + QByteArray::number(i) + " \"";
            for (int j = 0; j < 10; ++j)
                bomb += "&lol" + QByteArray::number(i - 1) + ";";
            bomb += "\">\n";
        }
        bomb += "]>\n<Glabels-templates>\n" +
                sheet("&lol9;", R"(width="50mm" height="20mm")", R"(nx="1" ny="1" x0="0" y0="0")") +
                "</Glabels-templates>";
        QTest::newRow("a DTD is refused, its entities untouched")
            << bomb << QString("baris 13, kolom 2: deklarasi DTD tidak diizinkan") << QStringList()
            << QStringList();
    }
    void aFileOfProducts() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, error);
        QFETCH(QStringList, products);
        QFETCH(QStringList, passedOver);
        QBuffer buffer;
        buffer.setData(xml);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QList<glabels::Product> read;
        QString why;
        QStringList skipped;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(glabels::readProducts(buffer, {{"A4", QSizeF(210, 297)}}, read, &why, &skipped),
                 error.isEmpty());
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(why, error);
        QStringList got;
        for (const glabels::Product &p : read)
            got << geometry(p);
        QCOMPARE(got, products);
        QCOMPARE(skipped, passedOver);
    }

    void lengths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("mm"); // -1: refused
        QTest::newRow("points without a unit") << "72" << 25.4;
        QTest::newRow("11.in") << "11.in" << 279.4;
        QTest::newRow("11.0in") << "11.0in" << 279.4;
        QTest::newRow(".5in") << ".5in" << 12.7;
        QTest::newRow("1pc, a sixth of an inch") << "1pc" << 25.4 / 6;
        QTest::newRow("cm") << "3.81cm" << 38.1;
        QTest::newRow("mm, spaced") << " 7.2 mm " << 7.2;
        QTest::newRow("pt") << "108pt" << 38.1;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("a point alone") << "." << -1.0;
        QTest::newRow("a point alone with a unit") << ".in" << -1.0;
        QTest::newRow("furlongs") << "12furlongs" << -1.0;
        QTest::newRow("negative") << "-5mm" << -1.0;
    }
    void lengths() {
        QFETCH(QString, text);
        QFETCH(double, mm);
        const auto got = glabels::parseLength(text);
        if (mm < 0) {
            QVERIFY2(!got, qPrintable(QString::number(got.value_or(0))));
            return;
        }
        QVERIFY(got);
        QVERIFY2(std::abs(*got - mm) < 1e-9, qPrintable(QString::number(*got, 'f', 6)));
    }
};

QTEST_MAIN(TestGlabels)
#include "tst_glabels.moc"
