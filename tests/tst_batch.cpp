// Batch labels without a window: reading lists, number series, and the labels on the pages.
#include "testsupport.h"

#include "codelist.h"
#include "labellayout.h"
#include "reportmodel.h"

#include <QBuffer>
#include <QTest>

namespace {

QList<ReportPage> readTemplate(const QByteArray &xml, QString *error = nullptr) {
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    QList<ReportPage> pages;
    QString why;
    readReport(buffer, pages, &why);
    if (error)
        *error = why;
    return pages;
}

QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class TestBatch : public QObject {
    Q_OBJECT

  private slots:
    void readingLists_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("error"); // the start of the error; empty: none
        QTest::newRow("tabs, as a spreadsheet copies")
            << QByteArray("8991234567891\t2\n8991234567892\t3\n")
            << QStringList{"8991234567891 x2", "8991234567892 x3"} << QString();
        QTest::newRow("semicolons, CR LF, a header")
            << QByteArray("Kode Nomor;Jumlah\r\nA-1;4\r\nB-2;1\r\n")
            << QStringList{"A-1 x4", "B-2 x1"} << QString();
        QTest::newRow("an English header, commas")
            << QByteArray("code,qty\nX,2\n") << QStringList{"X x2"} << QString();
        QTest::newRow("a first line that is data is kept")
            << QByteArray("123,2\n456\n") << QStringList{"123 x2", "456 x1"} << QString();
        QTest::newRow("quotes: separator, doubled quote and line end inside")
            << QByteArray("\"A,1\",2\n\"say \"\"hi\"\"\",1\n\"X\nY\",3\n")
            << QStringList{"A,1 x2", "say \"hi\" x1", "X\nY x3"} << QString();
        QTest::newRow("semicolon wins over a comma in a later field")
            << QByteArray("P1;2;1,50\nP2;1;2,00\n") << QStringList{"P1 x2", "P2 x1"} << QString();
        QTest::newRow("missing quantity is 1, empty lines and empty rows skipped")
            << QByteArray("\n111\n\n222;\n;\n  \n") << QStringList{"111 x1", "222 x1"} << QString();
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBFKopi \xC3\xA9;2\n")
                                                      << QStringList{"Kopi \u00E9 x2"} << QString();
        QTest::newRow("8-bit bytes that are not UTF-8")
            << QByteArray("Caf\xE9;1\n") << QStringList{"Caf\u00E9 x1"} << QString();
        QTest::newRow("a bad quantity named by its line")
            << QByteArray("Kode;Jumlah\nA;1\n\nB;dua\nC;1\n") << QStringList()
            << "Baris 4: jumlah \"dua\" bukan bilangan bulat 1 sampai 9999.";
        QTest::newRow("quantity 0")
            << QByteArray("A;0\n") << QStringList() << "Baris 1: jumlah \"0\"";
        QTest::newRow("quantity 10000")
            << QByteArray("A;10000\n") << QStringList() << "Baris 1: jumlah \"10000\"";
        QTest::newRow("a quantity without a code")
            << QByteArray("A;1\n;3\n") << QStringList() << "Baris 2: Kode Nomor kosong.";
        QTest::newRow("a quote never closed")
            << QByteArray("A;1\n\"B;2\nC;1\n") << QStringList()
            << "Baris 2: tanda kutip dibuka tetapi tidak ditutup.";
        QByteArray many;
        for (int i = 0; i < 10001; ++i)
            many += QByteArray::number(i) + "\n";
        QTest::newRow("10,001 rows")
            << many << QStringList()
            << "Daftar menjadi 10.001 baris, lebih dari batas 10.000 baris.";
        QTest::newRow("109,989 labels") << QByteArray("A;9999\n").repeated(11) << QStringList()
                                        << "Daftar menjadi 109.989 label, lebih dari batas 100.000";
    }
    void readingLists() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QFETCH(QString, error);
        const codelist::ReadResult read = codelist::parseList(codelist::decodeText(bytes));
        QVERIFY2(error.isEmpty() ? read.error.isEmpty() : read.error.startsWith(error),
                 qPrintable(read.error));
        QCOMPARE(shownRows(read.rows), rows);
    }

    void series_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("some"); // the first codes, then the last
        QTest::addColumn<QString>("error");
        QTest::newRow("invoices") << "INV-" << qint64(1) << 100 << qint64(1) << 5 << ""
                                  << QStringList{"INV-00001", "INV-00002", "INV-00100"} << "";
        QTest::newRow("step and suffix") << "" << qint64(10) << 3 << qint64(5) << 3 << "-A"
                                         << QStringList{"010-A", "015-A", "020-A"} << "";
        QTest::newRow("no padding") << "R" << qint64(98) << 3 << qint64(1) << 0 << ""
                                    << QStringList{"R98", "R99", "R100"} << "";
        QTest::newRow("numbers outgrow their digits")
            << "" << qint64(99) << 2 << qint64(1) << 2 << "" << QStringList{"99", "100"} << "";
        QTest::newRow("10,001 numbers") << "S" << qint64(1) << 10001 << qint64(1) << 5 << ""
                                        << QStringList() << "Daftar menjadi 10.001 baris";
        QTest::newRow("past eighteen digits")
            << "" << qint64(999999999999999990) << 3 << qint64(5) << 0 << "" << QStringList()
            << "Nomor terakhir urutan melebihi 18 digit.";
    }
    void series() {
        QFETCH(QString, prefix);
        QFETCH(qint64, first);
        QFETCH(int, count);
        QFETCH(qint64, step);
        QFETCH(int, digits);
        QFETCH(QString, suffix);
        QFETCH(QStringList, some);
        QFETCH(QString, error);
        const codelist::ReadResult made =
            codelist::makeSeries({prefix, first, count, step, digits, suffix});
        QVERIFY2(error.isEmpty() ? made.error.isEmpty() : made.error.startsWith(error),
                 qPrintable(made.error));
        if (!error.isEmpty()) {
            QVERIFY(made.rows.isEmpty());
            return;
        }
        QCOMPARE(made.rows.size(), count);
        QStringList seen;
        for (int i = 0; i < some.size() - 1; ++i)
            seen << made.rows.at(i).code;
        seen << made.rows.constLast().code;
        QCOMPARE(seen, some);
    }

    // Where each picture goes: "page:left,top" in units from the corner inside the margins.
    void labelsFillTheGrid_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QList<QSize>>("pictures");
        QTest::addColumn<QStringList>("fields"); // H.Copy, Spasi, Pos. X, Pos. Y
        QTest::addColumn<int>("skip");
        QTest::addColumn<QStringList>("places");
        const QByteArray sheet =
            R"(<page width="400" height="200" margin-left="5" margin-top="5">
                 <labels columns="3" rows="2" left="10" top="20" width="100" height="50"
                         gap-x="8" gap-y="4"/>
                 <picture name="Picture1"/>
                 <text left="0" top="150" width="100" height="20">Gudang</text>
               </page>)";
        QTest::newRow("<labels>: reading order, then the next page")
            << sheet << QList<QSize>(8, QSize(40, 30)) << QStringList{"1", "0", "0", "0"} << 0
            << QStringList{"1:40,30",  "1:148,30", "1:256,30", "1:40,84",
                           "1:148,84", "1:256,84", "2:40,30",  "2:148,30"};
        QTest::newRow("<labels>: the first four of the sheet used already")
            << sheet << QList<QSize>(3, QSize(40, 30)) << QStringList{"1", "0", "0", "0"} << 4
            << QStringList{"1:148,84", "1:256,84", "2:40,30"};
        QTest::newRow("<labels>: each picture centred on its own, odd units right and down")
            << sheet << QList<QSize>{{40, 30}, {61, 11}, {100, 50}}
            << QStringList{"1", "0", "0", "0"} << 0
            << QStringList{"1:40,30", "1:137,39", "1:226,20"};
        const QByteArray plain = R"(<page width="400" height="300" margin-top="10"
                                          margin-bottom="10"><picture name="Picture1"/></page>)";
        // Two columns 50 + 5 apart from x 7; rows 40 + 5 apart from y 3: six fit in 277.
        QList<QSize> thirteen = {{50, 40}, {30, 40}};
        thirteen += QList<QSize>(11, QSize(50, 40));
        QTest::newRow("no <labels>: H.Copy columns, rows as fit, from the widest and tallest")
            << plain << thirteen << QStringList{"2", "5", "7", "3"} << 0
            << QStringList{"1:7,3",   "1:72,3",   "1:7,48",   "1:62,48", "1:7,93",
                           "1:62,93", "1:7,138",  "1:62,138", "1:7,183", "1:62,183",
                           "1:7,228", "1:62,228", "2:7,3"};
        QTest::newRow("no <labels>: H.Copy past five is one column")
            << plain << QList<QSize>(3, QSize(50, 100)) << QStringList{"9", "0", "0", "0"} << 1
            << QStringList{"1:0,100", "2:0,0", "2:0,100"};
        QTest::newRow("no <labels>: one row even where none fits")
            << plain << QList<QSize>(2, QSize(50, 400)) << QStringList{"1", "0", "0", "0"} << 0
            << QStringList{"1:0,0", "2:0,0"};
    }
    void labelsFillTheGrid() {
        QFETCH(QByteArray, page);
        QFETCH(QList<QSize>, pictures);
        QFETCH(QStringList, fields);
        QFETCH(int, skip);
        QFETCH(QStringList, places);
        QString error;
        const QList<ReportPage> templ = readTemplate("<report>" + page + "</report>", &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QList<QImage> images;
        QSize largest;
        for (const QSize &size : pictures) {
            images << blank(size.width(), size.height());
            largest = largest.expandedTo(size);
        }
        const LabelGrid grid =
            labelGridFor(templ.constFirst(), largest, {fields[0], fields[1], fields[2], fields[3]});
        const QList<ReportPage> pages = layOutLabels(templ.constFirst(), grid, images, skip);
        QStringList seen;
        int picture = 0;
        for (int p = 0; p < pages.size(); ++p) {
            int texts = 0;
            for (const ReportView &view : pages.at(p).views) {
                if (view.kind == ReportView::Text) {
                    ++texts;
                    continue;
                }
                seen << QString("%1:%2,%3").arg(p + 1).arg(view.left).arg(view.top);
                // Each label its own picture, never the one before it.
                QCOMPARE(view.picture.size(), pictures.at(picture++));
                QCOMPARE(QSize(view.width, view.height), view.picture.size());
            }
            // The fixed texts stand on every page; the template's picture views on none.
            QCOMPARE(texts, templ.constFirst().views.size() - 1);
        }
        QCOMPARE(seen, places);
    }

    void labelsElementIsChecked_data() {
        QTest::addColumn<QByteArray>("labels");
        QTest::addColumn<QString>("error");
        QTest::newRow("complete") << QByteArray(R"(<labels columns="3" rows="1" left="0" top="0"
            width="256" height="200" gap-x="16" gap-y="0"/>)")
                                  << QString();
        QTest::newRow("gaps and corner may be left out")
            << QByteArray(R"(<labels columns="1" rows="4" width="10" height="10"/>)") << QString();
        QTest::newRow("no columns")
            << QByteArray(R"(<labels rows="1" width="10" height="10"/>)")
            << "baris 1, kolom 80: <labels> columns harus bilangan bulat dari 1 sampai 100000";
        QTest::newRow("zero width")
            << QByteArray(R"(<labels columns="1" rows="1" width="0" height="10"/>)")
            << "baris 1, kolom 91: <labels> width harus bilangan bulat dari 1 sampai 100000";
        QTest::newRow("not a number")
            << QByteArray(R"(<labels columns="x" rows="1" width="1" height="10"/>)")
            << "baris 1, kolom 91: nilai \"columns\" tidak sah: x";
        QTest::newRow("two grids")
            << QByteArray(
                   R"(<labels columns="1" rows="1" width="1" height="1"/><labels columns="1" rows="1" width="1" height="1"/>)")
            << "baris 1, kolom 141: elemen <labels> hanya boleh satu per halaman";
    }
    void labelsElementIsChecked() {
        QFETCH(QByteArray, labels);
        QFETCH(QString, error);
        QString why;
        const QList<ReportPage> pages = readTemplate(
            R"(<report><page width="831" height="200">)" + labels + "</page></report>", &why);
        QCOMPARE(why, error);
        if (error.isEmpty()) {
            QVERIFY(pages.constFirst().labels.has_value());
            // A saved report keeps the grid.
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            QVERIFY(writeReport(out, pages));
            QCOMPARE(readTemplate(out.data()).constFirst().labels, pages.constFirst().labels);
        }
    }
};

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
