// Batch labels without a window: reading lists, number series, and the labels on the pages.
#include "testsupport.h"

#include "batchencode.h"
#include "codelist.h"
#include "encodermessages.h"
#include "gs1check.h"
#include "labellayout.h"
#include "labellist.h"
#include "listautosave.h"
#include "pagepainter.h"
#include "reportmodel.h"
#include "workbook.h"
#include "workingimage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <QThread>

#include <cmath>

namespace {

// A list's field names, then each row's fields, "|" between them; none without fields.
QStringList shownFields(const codelist::ReadResult &read) {
    QStringList shown;
    if (!read.fieldNames.isEmpty()) {
        shown << read.fieldNames.join(u'|');
        for (const CodeRow &row : read.rows)
            shown << row.fields.join(u'|');
    }
    return shown;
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
    // A list printed with GS1 data from its columns comes back after a restart printing the
    // same data: the choice, its columns, domain and text are kept with the rows.
    // A grid of a product's absurd numbers (46,341 x 46,341 labels) counts without overflow.
    void aHugeGridCountsWithoutOverflow() {
        LabelGrid grid;
        grid.columns = 46341;
        grid.rows = 46341;
        QCOMPARE(grid.perPage(), std::numeric_limits<int>::max());
        grid.columns = 3;
        grid.rows = 7;
        QCOMPARE(grid.perPage(), 21);
    }

    void aKeptListKeepsItsGs1Data() {
        QTemporaryDir data;
        gs1columns::Setup setup;
        setup.enabled = true;
        setup.digitalLink = true;
        setup.domain = "contoh.co.id";
        setup.plainText = true;
        setup.columns = gs1columns::suggestedColumns({"Lot", "Exp"});
        {
            LabelList list;
            ListAutosave kept(list, data.path());
            kept.restore();
            QCOMPARE(
                list.add(codelist::parseList("Kode Nomor;Lot;Exp\n8991234567891;A1;31/12/2027\n")),
                QString());
            list.setGs1(setup);
            QCoreApplication::processEvents();
        }
        {
            LabelList again;
            ListAutosave againKept(again, data.path());
            QCOMPARE(againKept.restore(), QString("Daftar terakhir dipulihkan: 1 baris, 1 label."));
            QCOMPARE(again.gs1().columns,
                     (std::array<QString, gs1::kFieldCount>{"Kode Nomor", "Lot", "", "", "Exp"}));
            QVERIFY(again.gs1() == setup);
            // A change of the choice alone is kept too.
            setup.enabled = false;
            again.setGs1(setup);
            QCoreApplication::processEvents();
        }
        LabelList third;
        ListAutosave thirdKept(third, data.path());
        QVERIFY(!thirdKept.restore().isEmpty());
        QVERIFY(third.gs1() == setup);
    }

    // A kept copy this program cannot have written is set aside under a name of its own and
    // named; the list starts empty, and the next change is kept in a copy of its own.
    void anUnreadableKeptListIsSetAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        const QByteArray good = "{\"kolom\":[\"Nama\"],\"baris\":[{\"kode\":\"A1\","
                                "\"jumlah\":2,\"kolom\":[\"Kopi\"]}]}";
        QTest::newRow("cut short") << good.left(40) << "terpotong atau rusak (";
        QTest::newRow("no JSON") << QByteArray("Kode;Jumlah\nA1;2\n") << "terpotong atau rusak (";
        QTest::newRow("another shape") << QByteArray("[1,2,3]") << "bukan daftar Cetak Banyak";
        QTest::newRow("rows that are no list")
            << QByteArray("{\"kolom\":[],\"baris\":{}}") << "bukan daftar Cetak Banyak";
        QTest::newRow("a quantity past an int")
            << QByteArray(good).replace("\"jumlah\":2", "\"jumlah\":2147483648")
            << "baris 1: jumlah bukan bilangan bulat 0 sampai 9999";
        QTest::newRow("a negative quantity")
            << QByteArray(good).replace("\"jumlah\":2", "\"jumlah\":-1")
            << "baris 1: jumlah bukan bilangan bulat 0 sampai 9999";
        QByteArray many = "{\"kolom\":[],\"baris\":[";
        for (int i = 0; i <= codelist::kMaxRows; ++i)
            many += (i ? ",{\"kode\":\"A" : "{\"kode\":\"A") + QByteArray::number(i) + "\"}";
        many += "]}";
        QTest::newRow("past the rows a list holds")
            << many << "Daftar menjadi 200.001 baris, lebih dari batas 200.000 baris.";
    }
    void anUnreadableKeptListIsSetAside() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        QTemporaryDir data;
        const QString path = data.filePath("daftar-terakhir.json");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        LabelList list;
        ListAutosave kept(list, data.path());
        const QString told = kept.restore();
        const QStringList aside = QDir(data.path()).entryList({"daftar-terakhir-rusak-*.json"});
        QCOMPARE(aside.size(), 1);
        QVERIFY2(told.startsWith("Daftar terakhir tidak dapat dibaca (" + why) &&
                     told.endsWith("disimpan sebagai " +
                                   QDir::toNativeSeparators(data.filePath(aside.first())) +
                                   "; daftar dimulai kosong."),
                 qPrintable(told));
        QVERIFY(list.isEmpty());
        QFile setAside(data.filePath(aside.first()));
        QVERIFY(setAside.open(QIODevice::ReadOnly));
        QCOMPARE(setAside.readAll(), bytes);
        QCOMPARE(list.add(codelist::parseList("B1\n")), QString());
        QCoreApplication::processEvents();
        QTRY_VERIFY(!kept.writing()); // written off the window's thread
        QFile fresh(path);
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        QVERIFY(fresh.readAll().contains("B1"));
    }

    // A reason longer than any the program writes is cut to size; the list comes back.
    void aKeptReasonIsCutToSize() {
        QTemporaryDir data;
        {
            QFile file(data.filePath("daftar-terakhir.json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"kolom\":[],\"baris\":[{\"kode\":\"A1\",\"keterangan\":\"" +
                       QByteArray(100000, 'x') + "\"}]}");
        }
        LabelList list;
        ListAutosave kept(list, data.path());
        QCOMPARE(kept.restore(), QString("Daftar terakhir dipulihkan: 1 baris, 1 label."));
        QCOMPARE(list.reason(0).size(), 4000);
    }

    // A supermarket's list of 200,000 rows is kept and restored as it was, reasons included;
    // an edit is written off the window's thread, so typing goes on meanwhile.
    void aKeptListOf200000RowsComesBackEqual() {
        QTemporaryDir data;
        LabelList list;
        codelist::ReadResult read;
        read.fieldNames = {"Nama Barang", "Harga"};
        read.hasQuantity = true;
        for (int i = 0; i < codelist::kMaxRows; ++i)
            read.rows.append({QString("8991%1").arg(i, 9, 10, QChar('0')), 1 + i % 3,
                              {QString("Barang nomor %1").arg(i + 1), QString::number(1000 + i)}});
        QCOMPARE(list.add(read), QString());
        {
            ListAutosave keeper(list, data.path());
            QCOMPARE(keeper.restore(), QString());
            list.setReason(199999, "Kode Nomor kosong.");
            list.setData(list.index(5, LabelList::CodeColumn), QString("8991000000005X"),
                         Qt::EditRole);
            QCoreApplication::processEvents(); // the write begins, and the window goes on
            QVERIFY(keeper.writing());
            list.setData(list.index(6, LabelList::CodeColumn), QString("8991000000006Y"),
                         Qt::EditRole);
            QCoreApplication::processEvents();
        } // the write under way ends, and the last change is written after it
        LabelList restored;
        ListAutosave again(restored, data.path());
        const QString told = again.restore();
        QVERIFY2(told.startsWith("Daftar terakhir dipulihkan: 200.000 baris, 399.999 label"),
                 qPrintable(told));
        QCOMPARE(restored.rows().size(), 200000);
        QCOMPARE(restored.fieldNames(), read.fieldNames);
        QCOMPARE(restored.rows().at(5).code, QString("8991000000005X"));
        QCOMPARE(restored.rows().at(6).code, QString("8991000000006Y"));
        QCOMPARE(restored.rows().at(199999).fields, (QStringList{"Barang nomor 200000", "200999"}));
        QCOMPARE(restored.reason(199999), QString("Kode Nomor kosong."));
        QCOMPARE(restored.rows().mid(7), read.rows.mid(7));
    }

    void aKeptListIsEachInstancesOwn() {
        QTemporaryDir data;
        const QString folder = data.filePath("Ombarik"); // made when missing
        LabelList first;
        auto firstKept = std::make_unique<ListAutosave>(first, folder);
        QCOMPARE(firstKept->restore(), QString()); // nothing kept yet
        codelist::ReadResult read;
        read.fieldNames = {"Nama", "Harga"};
        read.hasQuantity = true;
        read.rows = {{"8991234501017", 2, {"Kopi Gayo", "12500"}}, {"ABC", 0, {"Teh", ""}}};
        QCOMPARE(first.add(read), QString());
        first.setReason(1, "Kode nomor tidak dapat menghasilkan barcode");
        QCoreApplication::processEvents(); // written when the program next waits
        first.setReason(0, "Harga belum diisi"); // a reason alone is a change too
        QCoreApplication::processEvents();
        QTRY_VERIFY(!firstKept->writing());
        QCOMPARE(firstKept->path(), folder + "/daftar-terakhir.json");
        const QByteArray firstCopy = [&] {
            QFile file(firstKept->path());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(firstCopy.contains("Kopi Gayo"));

        // A second instance while the first runs keeps a copy of its own, and restores nothing.
        {
            LabelList second;
            ListAutosave secondKept(second, folder);
            QCOMPARE(secondKept.path(), folder + "/daftar-terakhir-2.json");
            QCOMPARE(secondKept.restore(), QString());
            QCOMPARE(second.add(codelist::parseList("INV-1\n")), QString());
            QCoreApplication::processEvents();
            QFile file(firstKept->path());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), firstCopy);
        }

        // Once the first has ended, the next start takes its copy: rows, fields and reasons.
        firstKept.reset();
        LabelList again;
        ListAutosave againKept(again, folder);
        QCOMPARE(againKept.path(), folder + "/daftar-terakhir.json");
        QCOMPARE(againKept.restore(), QString("Daftar terakhir dipulihkan: 2 baris, 2 label."));
        QCOMPARE(again.fieldNames(), (QStringList{"Nama", "Harga"}));
        QCOMPARE(again.rows(), read.rows);
        QCOMPARE(again.reason(1), QString("Kode nomor tidak dapat menghasilkan barcode"));
        QCOMPARE(again.reason(0), QString("Harga belum diisi"));

        // A copy that cannot be written says so, once until a write succeeds again.
        QStringList failures;
        connect(&againKept, &ListAutosave::saveFailed, this,
                [&](const QString &why) { failures << why; });
        QVERIFY(QFile::remove(againKept.path()));
        QVERIFY(QDir(folder).mkdir("daftar-terakhir.json")); // a folder where the file goes
        QVERIFY(!againKept.save());
        QVERIFY(!againKept.save());
        QCOMPARE(failures.size(), 1);
        QVERIFY(!againKept.error().isEmpty());
        QVERIFY(QDir(folder).rmdir("daftar-terakhir.json"));
        QVERIFY(againKept.save());
        QCOMPARE(againKept.error(), QString());

        // A folder that cannot be made keeps nothing, and says so.
        QFile blocker(data.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        LabelList nowhere;
        ListAutosave nowhereKept(nowhere, data.filePath("file/Ombarik"));
        QCOMPARE(nowhereKept.path(), QString());
        QCOMPARE(nowhereKept.restore(),
                 QString("Daftar Cetak Banyak tidak dapat disimpan otomatis: folder %1 tidak dapat "
                         "ditulis.")
                     .arg(QDir::toNativeSeparators(data.filePath("file/Ombarik"))));
    }

    void readingLists_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("error"); // the start of the error; empty: none
        // The field names, then each row's fields, "|" between them; none without fields.
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("a shop's export: columns by name, Windows-1252, quotes, CR LF")
            << QByteArray("Kode;Nama Barang;Harga;Jumlah\r\n"
                          "8991234501017;\"Kopi Arabika Gayo #1\";Rp 45.000;2\r\n"
                          "8991234501024;\"Cr\xE8me \"\"Kacang\"\"; 250 g\";Rp 12.500;\r\n"
                          "8991234501031;Keripik \x96 Level 5;Rp 9.000;3\r\n")
            << QStringList{"8991234501017 x2", "8991234501024 x1", "8991234501031 x3"}
            << QString()
            << QStringList{"Nama Barang|Harga", "Kopi Arabika Gayo #1|Rp 45.000",
                           "Cr\u00E8me \"Kacang\"; 250 g|Rp 12.500",
                           "Keripik \u2013 Level 5|Rp 9.000"};
        QTest::newRow("a classic Mac's line ends, CR alone")
            << QByteArray("Kode Nomor;Jumlah;Nama\r8991234501017;2;Kopi\rA2;1;Teh\r")
            << QStringList{"8991234501017 x2", "A2 x1"} << QString()
            << QStringList{"Nama", "Kopi", "Teh"};
        QTest::newRow("names matched whatever their case, spaces and punctuation")
            << QByteArray("harga,KODE_NOMOR,QTY,tipe\n5000,A-1,2,13\n")
            << QStringList{"A-1 x2"} << QString() << QStringList{"harga|tipe", "5000|13"};
        QTest::newRow("no header: code, quantity, then numbered columns")
            << QByteArray("A;2;Kopi;;x\nB\n")
            << QStringList{"A x2", "B x1"} << QString()
            << QStringList{"Kolom 3|Kolom 4|Kolom 5", "Kopi||x", "||"};
        QTest::newRow("a one-column list headed by its name")
            << QByteArray("Kode Nomor\nA\nB\n") << QStringList{"A x1", "B x1"} << QString()
            << QStringList();
        QTest::newRow("columns without a name or with a name taken")
            << QByteArray("Barcode;Nama;;Nama;Kode\nA;n1;x;n2;k\n") << QStringList{"A x1"}
            << QString() << QStringList{"Nama|Kolom 3|Nama (2)|Kode", "n1|x|n2|k"};
        // Two names that say code as plainly: the first is the code, the other a field.
        QTest::newRow("two code columns, the first the code")
            << QByteArray("Kode Barang;Kode Produk;Nama\nBRG-1;P-1;Kopi\n")
            << QStringList{"BRG-1 x1"} << QString()
            << QStringList{"Kode Produk|Nama", "P-1|Kopi"};
        QTest::newRow("two barcode columns, the first the code")
            << QByteArray("EAN;Barcode\n8991234501017;0036000291452\n")
            << QStringList{"8991234501017 x1"} << QString()
            << QStringList{"Barcode", "0036000291452"};
        QTest::newRow("tabs, as a spreadsheet copies")
            << QByteArray("8991234567891\t2\n8991234567892\t3\n")
            << QStringList{"8991234567891 x2", "8991234567892 x3"} << QString() << QStringList();
        QTest::newRow("semicolons, CR LF, a header")
            << QByteArray("Kode Nomor;Jumlah\r\nA-1;4\r\nB-2;1\r\n")
            << QStringList{"A-1 x4", "B-2 x1"} << QString() << QStringList();
        QTest::newRow("an English header, commas")
            << QByteArray("code,qty\nX,2\n") << QStringList{"X x2"} << QString() << QStringList();
        QTest::newRow("a first line of data whose last column holds a column's name")
            << QByteArray("8991234501017;2;EAN\n8991234501024;1;EAN\n")
            << QStringList{"8991234501017 x2", "8991234501024 x1"} << QString()
            << QStringList{"Kolom 3", "EAN", "EAN"};
        QTest::newRow("a first line of words and a number: data, not a header")
            << QByteArray("ABC;1;Data\nDEF;2;Teh\n") << QStringList{"ABC x1", "DEF x2"}
            << QString() << QStringList{"Kolom 3", "Data", "Teh"};
        // A number in a first line makes it a row: with a decimal point, a comma, a sign or a
        // space between its digits; a name holding a digit is still a name.
        for (const char *number : {"1.000", "12,5", "-3", "+3", "1 000"})
            QTest::newRow(qPrintable(QString("a first row whose only number is %1").arg(number)))
                << QByteArray("EAN;;Data;") + number + "\nSKU;;Teh;0\n"
                << QStringList{"EAN x1", "SKU x1"} << QString()
                << QStringList{"Kolom 3|Kolom 4", QString("Data|") + number, "Teh|0"};
        QTest::newRow("a header whose names hold digits")
            << QByteArray("Kode;Harga 2024;Kolom 3\nA;5;x\n") << QStringList{"A x1"} << QString()
            << QStringList{"Harga 2024|Kolom 3", "5|x"};
        QTest::newRow("the last line ends in a lone CR")
            << QByteArray("A\r") << QStringList{"A x1"} << QString() << QStringList();
        QTest::newRow("the last line, with a quantity, ends in a lone CR")
            << QByteArray("B;1\nA;3\r") << QStringList{"B x1", "A x3"} << QString()
            << QStringList();
        // In a list of LF line ends a CR alone is a character of its field, one at the very end
        // none.
        QTest::newRow("a CR alone inside a field, and at the end of the last")
            << QByteArray("Kode;Nama\nA;Kopi\rGayo\nB;Teh\r") << QStringList{"A x1", "B x1"}
            << QString() << QStringList{"Nama", "Kopi\rGayo", "Teh"};
        QTest::newRow("Windows-1252 at both ends of its letters: 0x80 and 0x9F")
            << QByteArray("Harga \x80 5;1;\x9F\n") << QStringList{"Harga \u20AC 5 x1"} << QString()
            << QStringList{"Kolom 3", "\u0178"};
        QTest::newRow("symbology numbers of three digits and zero-padded")
            << QByteArray("Kode;Tipe\nA;102\nB|[21]1;130\nC;013\n")
            << QStringList{"A x1", "B|[21]1 x1", "C x1"} << QString()
            << QStringList{"Tipe", "102", "130", "013"};
        QByteArray fifty = "A;1";
        QStringList fiftyFields{QString(), QString()};
        for (int i = 0; i < 50; ++i) {
            fifty += ";v" + QByteArray::number(i);
            fiftyFields[0] += QString("%1Kolom %2").arg(i ? "|" : "").arg(i + 3);
            fiftyFields[1] += QString("%1v%2").arg(i ? "|" : "").arg(i);
        }
        QTest::newRow("50 columns besides the code and quantity: the limit itself")
            << fifty + "\n" << QStringList{"A x1"} << QString()
            << QStringList{fiftyFields[0], fiftyFields[1]};
        QTest::newRow("51 columns besides the code and quantity")
            << fifty + ";v50\n" << QStringList()
            << "Daftar memiliki 51 kolom selain Kode Nomor dan Jumlah, lebih dari batas 50 kolom."
            << QStringList();
        QTest::newRow("a first line that is data is kept")
            << QByteArray("123,2\n456\n") << QStringList{"123 x2", "456 x1"} << QString()
            << QStringList();
        QTest::newRow("quotes: separator, doubled quote and line end inside")
            << QByteArray("\"A,1\",2\n\"say \"\"hi\"\"\",1\n\"X\nY\",3\n")
            << QStringList{"A,1 x2", "say \"hi\" x1", "X\nY x3"} << QString() << QStringList();
        QTest::newRow("a quote inside an unquoted field is a character of it")
            << QByteArray("12\" pipa;2\nkabel 3\";1\n") << QStringList{"12\" pipa x2", "kabel 3\" x1"}
            << QString() << QStringList();
        QStringList mostRows;
        QByteArray mostRowsText;
        for (int i = 0; i < 200000; ++i) {
            mostRows << QString("%1 x1").arg(i);
            mostRowsText += QByteArray::number(i) + "\n";
        }
        QTest::newRow("200,000 rows: the limit itself")
            << mostRowsText << mostRows << QString() << QStringList();
        QTest::newRow("1,000,000 labels: the limit itself")
            << QByteArray("A;9999\n").repeated(100) + "B;100\n"
            << QStringList(100, "A x9999") + QStringList{"B x100"} << QString() << QStringList();
        QTest::newRow("semicolon wins over a comma in a later field")
            << QByteArray("P1;2;1,50\nP2;1;2,00\n") << QStringList{"P1 x2", "P2 x1"} << QString()
            << QStringList{"Kolom 3", "1,50", "2,00"};
        // Quoted fields with decimal commas, a line with a note more, a last line of its code
        // alone and a blank after it: a line that is no empty line, so the list is split by its
        // semicolons, not by the commas inside its quotes (which would split every other line
        // in two).
        QTest::newRow("quoted fields, decimal commas, a last line of its code and a blank")
            << QByteArray("\"P1\";\"2\";\"1,50\"\n\"P2\";\"1\";\"2,00\";\"baru\"\n\"P3\" \n")
            << QStringList{"P1 x2", "P2 x1", "P3  x1"} << QString()
            << QStringList{"Kolom 3|Kolom 4", "1,50|", "2,00|baru", "|"};
        QTest::newRow("missing quantity is 1, empty lines and empty rows skipped")
            << QByteArray("\n111\n\n222;\n;\n  \n") << QStringList{"111 x1", "222 x1"} << QString()
            << QStringList();
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBFKopi \xC3\xA9;2\n") << QStringList{"Kopi \u00E9 x2"}
            << QString() << QStringList();
        QTest::newRow("8-bit bytes that are not UTF-8")
            << QByteArray("Caf\xE9;1\n") << QStringList{"Caf\u00E9 x1"} << QString()
            << QStringList();
        QTest::newRow("a bad quantity named by its line")
            << QByteArray("Kode;Jumlah\nA;1\n\nB;dua\nC;1\n") << QStringList()
            << "Baris 4, kolom 2 (Jumlah): jumlah \"dua\" bukan bilangan bulat 0 sampai 9999."
            << QStringList();
        QTest::newRow("quantity 0: a row without a label")
            << QByteArray("Kode;Jumlah\nA;0\nB;2\n") << QStringList{"A x0", "B x2"} << QString()
            << QStringList();
        QTest::newRow("UTF-16 big endian with its byte-order mark")
            << QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE)
                                             .encode(QString("Kode\tNama\n1\t\u20AC\n"))
            << QStringList{"1 x1"} << QString() << QStringList{"Nama", "\u20AC"};
        QTest::newRow("a comma file with a semicolon in a name, no header")
            << QByteArray("A,1,Sabun; isi 3\nB,2,Kopi\n") << QStringList{"A x1", "B x2"}
            << QString() << QStringList{"Kolom 3", "Sabun; isi 3", "Kopi"};
        QTest::newRow("a code with an exponent, with a decimal comma")
            << QByteArray("Kode;Nama\nA;x\n3,60003E+10;y\n") << QStringList()
            << "Baris 3, kolom 1 (Kode): \"3,60003E+10\" adalah angka yang ditulis dengan pangkat"
            << QStringList();
        QTest::newRow("\"Nomor\" alone is no code column")
            << QByteArray("Nomor;Nama\n1;Kopi\n") << QStringList()
            << "Baris 1: tidak ada kolom Kode Nomor" << QStringList();
        QTest::newRow("quantity 10000")
            << QByteArray("A;10000\n") << QStringList()
            << "Baris 1, kolom 2 (Jumlah): jumlah \"10000\"" << QStringList();
        QTest::newRow("a quantity without a code")
            << QByteArray("A;1\n;3\n") << QStringList()
            << "Baris 2, kolom 1 (Kode Nomor): Kode Nomor kosong." << QStringList();
        QTest::newRow("a bad quantity in a named column, its line counted past a quoted line end")
            << QByteArray("Kode;Nama;Jml\nA;\"X\nY\";1\nB;Z;dua\n") << QStringList()
            << "Baris 4, kolom 3 (Jml): jumlah \"dua\" bukan bilangan bulat 0 sampai 9999."
            << QStringList();
        QTest::newRow("a header without a code column")
            << QByteArray("Nama;Jumlah\nKopi;2\n") << QStringList()
            << "Baris 1: tidak ada kolom Kode Nomor" << QStringList();
        QTest::newRow("a symbology that is not in the list")
            << QByteArray("Kode;Tipe\nA;20\nB;13\nC;EAN\n") << QStringList()
            << "Baris 4, kolom 2 (Tipe): \"EAN\" bukan nomor simbologi" << QStringList();
        QTest::newRow("a quote never closed")
            << QByteArray("A;1\n\"B;2\nC;1\n") << QStringList()
            << "Baris 2: tanda kutip dibuka tetapi tidak ditutup." << QStringList();
        QByteArray many;
        for (int i = 0; i < 200001; ++i)
            many += QByteArray::number(i) + "\n";
        QTest::newRow("200,001 rows")
            << many << QStringList()
            << "Daftar menjadi 200.001 baris, lebih dari batas 200.000 baris." << QStringList();
        QTest::newRow("1,000,001 labels")
            << QByteArray("A;9999\n").repeated(100) + "B;101\n"
            << QStringList() << "Daftar menjadi 1.000.001 label, lebih dari batas 1.000.000"
            << QStringList();
        QTest::newRow("1,009,899 labels")
            << QByteArray("A;9999\n").repeated(101) << QStringList()
            << "Daftar menjadi 1.009.899 label, lebih dari batas 1.000.000" << QStringList();
    }
    void readingLists() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QFETCH(QString, error);
        QFETCH(QStringList, fields);
        const codelist::ReadResult read = codelist::parseList(codelist::decodeText(bytes));
        QVERIFY2(error.isEmpty() ? read.error.isEmpty() : read.error.startsWith(error),
                 qPrintable(read.error));
        QCOMPARE(shownRows(read.rows), rows);
        QCOMPARE(shownFields(read), fields);
    }

    // Lists as LibreOffice Calc writes them (tests/data/lists/make-lists.py made each with
    // Calc), and its workbooks read directly.
    void listsAsSpreadsheetsWriteThem_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("fields"); // as in readingLists
        QTest::addColumn<QString>("columns");    // the code's and the quantity's column
        QTest::addColumn<QString>("error");      // the start of the error; empty: none
        QTest::newRow("Calc's comma export, a semicolon in a name")
            << "calc-comma.csv" << 0
            << QStringList{"8991234501017 x2", "8991234501024 x1", "8991234501031 x3"}
            << QStringList{"Nama Barang", "Kopi Gayo", "Sabun; isi 3", "Teh \"Melati\", 250 g"}
            << "Kode|Jumlah" << QString();
        QTest::newRow("Unicode Text: tabs in UTF-16 little endian")
            << "unicode-text.txt" << 0
            << QStringList{"8991234501017 x2", "8991234501024 x1", "8991234501031 x3",
                           "8991234501048 x1"}
            << QStringList{"Nama Barang", "Kopi Gayo", "Sabun; isi 3", "Teh \"Melati\", 250 g",
                           "Kerupuk Udang \u2013 Pedas"}
            << "Kode|Jumlah" << QString();
        QTest::newRow("codes shown with an exponent")
            << "scientific.csv" << 0 << QStringList() << QStringList() << "Kode|"
            << "Baris 2, kolom 1 (Kode): \"8.99123E+12\" adalah angka yang ditulis dengan "
               "pangkat (notasi ilmiah), bukan kode: lembar kerja menyimpan kode ini sebagai "
               "angka dan digit belakangnya hilang. Di lembar kerja, format kolom kode sebagai "
               "Teks (atau Angka tanpa desimal)";
        QTest::newRow("row numbers beside the code")
            << "nomor-kode.csv" << 0 << QStringList{"8991234501017 x1", "8991234501024 x1"}
            << QStringList{"No|Nama Barang", "1|Kopi", "2|Sabun"} << "Kode|" << QString();
        QTest::newRow("an internal code beside the barcode")
            << "kode-barcode.csv" << 0 << QStringList{"8991234501017 x1", "8991234501024 x1"}
            << QStringList{"Kode|Nama Barang", "BRG-0001|Kopi", "BRG-0002|Sabun"} << "Barcode|"
            << QString();
        QTest::newRow("a UPC as printed, and stock 0")
            << "upc-stock.csv" << 0 << QStringList{"036000291452 x2", "8991234501024 x0"}
            << QStringList{"Nama", "Kacang kaleng", "Sabun"} << "Kode|Jumlah" << QString();
        for (const char *book : {"workbook.xlsx", "workbook.ods"}) {
            QTest::newRow(qPrintable(QString("%1, its first sheet").arg(book)))
                << book << 0
                << QStringList{"8991234567891 x2", "8991234567907 x1", "8991234567914 x3"}
                << QStringList{"Kode Barang|Nama Barang|Harga", "00123|Kopi Gayo|45000",
                               "00456|Sabun Refill\nisi 3|12500", "07890||9000.5"}
                << "EAN|Jumlah" << QString();
            QTest::newRow(qPrintable(QString("%1, its second sheet").arg(book)))
                << book << 1 << QStringList{"0036000291452 x1", "8991234501017 x1"}
                << QStringList{"Stok", "0", "7"} << "Barcode|" << QString();
        }
    }
    void listsAsSpreadsheetsWriteThem() {
        QFETCH(QString, file);
        QFETCH(int, sheet);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, fields);
        QFETCH(QString, columns);
        QFETCH(QString, error);
        const QString path = QString(LISTS_DIR) + "/" + file;
        codelist::ReadResult read;
        if (workbook::isWorkbookName(path)) {
            const workbook::Workbook book = workbook::open(path);
            QCOMPARE(book.sheets, (QStringList{"Harga", "Stok"}));
            read = workbook::readSheet(book, sheet);
        } else {
            read = codelist::readListFile(path);
        }
        QVERIFY2(error.isEmpty() ? read.error.isEmpty() : read.error.startsWith(error),
                 qPrintable(read.error));
        QCOMPARE(shownRows(read.rows), rows);
        QCOMPARE(shownFields(read), fields);
        QCOMPARE(read.codeColumn + "|" + read.quantityColumn, columns);
    }

    // A workbook that cannot be read whole gives nothing and says why.
    void aBrokenWorkbookIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QFile file(QString(LISTS_DIR) + "/workbook.xlsx");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray xlsx = file.readAll();
        QTest::newRow("cut short") << xlsx.left(xlsx.size() / 2) << "bukan buku kerja .xlsx";
        QByteArray corrupt = xlsx;
        // Inside the sheet's compressed data: it no longer unpacks, or its checksum fails.
        const qsizetype sheet = xlsx.indexOf("xl/worksheets/sheet1.xml") + 40;
        QVERIFY(sheet > 40);
        for (qsizetype i = sheet; i < sheet + 60; ++i)
            corrupt[i] = char(corrupt[i] ^ 0x5A);
        QTest::newRow("damaged inside") << corrupt << "rusak";
        QTest::newRow("protected by a password, as Excel keeps it")
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1").append(500, '\0')
            << "buku kerja ini dilindungi kata sandi";
        QTest::newRow("a text file named .xlsx") << QByteArray("Kode;Jumlah\nA;1\n")
                                                 << "bukan buku kerja .xlsx";
        // An .ods that lost one of its two parts (renamed here in its archive) is an .ods all
        // the same, by the part it keeps, whatever its name: the part it lacks is named.
        QFile saved(QString(LISTS_DIR) + "/workbook.ods");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray ods = saved.readAll();
        QTest::newRow("an .ods without its manifest")
            << QByteArray(ods).replace("META-INF/manifest.xml", "META-INF/manifest.bak")
            << "bagian META-INF/manifest.xml tidak ada";
        QTest::newRow("an .ods without its content")
            << QByteArray(ods).replace("content.xml", "content.bak")
            << "bagian content.xml tidak ada";
    }
    void aBrokenWorkbookIsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        QTemporaryDir folder;
        const QString path = folder.filePath("daftar.xlsx");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        const workbook::Workbook book = workbook::open(path);
        const codelist::ReadResult read = workbook::readSheet(book, 0);
        QVERIFY(read.rows.isEmpty());
        QVERIFY2(read.error.contains(why), qPrintable(read.error));
        QVERIFY2(read.error.startsWith("Buku kerja tidak dapat dibaca"), qPrintable(read.error));
    }

    void numbersAsTheirDigits_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("an EAN") << "8991234567891" << "8991234567891";
        QTest::newRow("an EAN with an exponent") << "8.991234567891E+12" << "8991234567891";
        QTest::newRow("a price with cents") << "9000.5" << "9000.5";
        QTest::newRow("a sum's rounding") << "0.30000000000000004" << "0.3";
        QTest::newRow("a small share") << "1.5E-7" << "0.00000015";
        QTest::newRow("negative") << "-12" << "-12";
        QTest::newRow("a tiny share, past 'f' with ten decimals") << "1E-11"
                                                                  << "0.00000000001";
    }
    void numbersAsTheirDigits() {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QCOMPARE(workbook::numberText(stored), text);
    }

    // Codes that read but may not make the barcode meant: yellow, counted, never refused.
    void warningsDoNotRefuse() {
        LabelList list;
        codelist::ReadResult read;
        read.hasQuantity = true;
        read.rows = {{"036000291452", 2, {}},
                     {"036000291453", 1, {}},
                     {"0036000291452", 1, {}},
                     {"036000291452", 0, {}}};
        QVERIFY(list.add(read).isEmpty());
        const int keterangan = list.reasonColumn();
        list.setChosenSymbology("13");
        QCOMPARE(list.index(0, keterangan).data().toString(),
                 QString("dicetak sebagai EAN-13 0360002914522; jika ini UPC-A, pilih 34 UPC A"));
        QCOMPARE(list.index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 243, 190));
        QCOMPARE(list.warning(1), QString()); // its last digit is no UPC-A check digit
        QCOMPARE(list.warning(2), QString());
        QCOMPARE(list.index(3, keterangan).data().toString(),
                 QString("Jumlah 0: tidak ada label untuk baris ini."));
        QCOMPARE(list.warningCount(), 1);
        QCOMPARE(list.labelCount(), 4);
        QVERIFY(list.setData(list.index(0, LabelList::QuantityColumn), 1, Qt::EditRole));
        QCOMPARE(list.warningCount(), 1); // one label is a label to warn of
        QVERIFY(list.setData(list.index(0, LabelList::QuantityColumn), 2, Qt::EditRole));
        QCOMPARE(list.listHint(), QString());
        list.setChosenSymbology("34");
        QCOMPARE(list.warningCount(), 0);
        QVERIFY(!list.index(0, 0).data(Qt::BackgroundRole).isValid());

        // Every code an EAN-13 or a UPC-A, the symbology another: said once for the list.
        list.removeRowsAt({1});
        list.setChosenSymbology("20");
        QCOMPARE(list.listHint(),
                 QString("Semua kode tampak EAN-13 atau UPC-A; Simbologi sekarang 20 Code 128"));
        list.removeRowsAt({0, 2});
        QCOMPARE(list.listHint(),
                 QString("Semua kode tampak EAN-13; Simbologi sekarang 20 Code 128"));
        // The EAN and UPC symbologies and their composites take them as they are.
        for (const char *gtin : {"13", "14", "34", "35", "37", "38", "130", "135", "136"}) {
            list.setChosenSymbology(gtin);
            QVERIFY2(list.listHint().isEmpty(), gtin);
        }
        // Every digit counts for the check digit, the first too.
        read.rows = {{"8991234501017", 1, {}}};
        QVERIFY(list.add(read).isEmpty());
        list.setChosenSymbology("20");
        QCOMPARE(list.listHint(),
                 QString("Semua kode tampak EAN-13; Simbologi sekarang 20 Code 128"));
        read.rows = {{"8991234501018", 1, {}}};
        QVERIFY(list.add(read).isEmpty());
        QCOMPARE(list.listHint(), QString());
        list.removeRowsAt({2});
        list.setChosenSymbology("71");
        QVERIFY(list.listHint().endsWith("Simbologi sekarang 71 Data Matrix"));
        read.rows = {{"BRG-0001", 1, {}}};
        QVERIFY(list.add(read).isEmpty());
        QCOMPARE(list.listHint(), QString());
    }

    void aSavedListReadsBackUnchanged() {
        codelist::ReadResult list;
        list.fieldNames = {"Nama Barang", "Harga", "Catatan; \"khusus\""};
        list.rows = {{"8991234501017", 2, {"Kopi \"Gayo\"; 1 kg", "Rp 45.000", ""}},
                     {"  A,1\t", 9999, {"baris\r\nkedua", "", "Cr\u00E8me \u2013 \u20AC"}},
                     {"\"Q\"", 1, {"", "", ""}}};
        const QByteArray bytes = codelist::writeList(list.fieldNames, list.rows);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFKode Nomor;Jumlah;Nama Barang;Harga;"
                                 "\"Catatan; \"\"khusus\"\"\"\r\n"));
        const codelist::ReadResult read = codelist::parseList(codelist::decodeText(bytes));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.fieldNames, list.fieldNames);
        QCOMPARE(read.rows, list.rows);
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
        QTest::newRow("200,001 numbers") << "S" << qint64(1) << 200001 << qint64(1) << 5 << ""
                                         << QStringList() << "Daftar menjadi 200.001 baris";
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

    // The codes of a list encoded for a batch against each encoded by a run of its own, as a
    // render does: the same pixels for every code, the same reason for every refused one, none
    // taken for its neighbour. Options: scale, height, whitespace, border, then b(old), s(mall),
    // n(o text) and g (GS1 data from a list's columns).
    void batchEqualsSingleRuns_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("refused");
        QTest::newRow("EAN-13, refused codes among good ones")
            << "13" << QStringList{"1", "0", "0", "0", ""}
            << QStringList{"8991234501017", "89912A", "1234567", "8991234501018", "899123450104"}
            << 2;
        QTest::newRow("Code 128: scale, height, whitespace, border, bold; spaces at the ends")
            << "20" << QStringList{"2", "20", "3", "2", "b"}
            << QStringList{" A 1 ", "C:\\dir\\n", "Kopi \u00E9", "\u2013", "AB\nCD", "EF\r", "Z"}
            << 1; // the dash is no Latin-1 letter
        QTest::newRow("Code 128 with small text, no text")
            << "20" << QStringList{"1", "0", "0", "0", "sn"} << QStringList{"A", "B2"} << 0;
        QTest::newRow("Data Matrix, small then large then small")
            << "71" << QStringList{"1", "0", "0", "0", ""}
            << QStringList{"A", QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(3), "B"} << 0;
        QTest::newRow("PDF417: its height follows the data") << "55" << QStringList{"1", "0", "0", "0", ""}
            << QStringList{"12", "1234567890123456789012", "34"} << 0;
        // Every symbology whose height follows from its data, short, long, short again: a
        // picture never takes the height of the one before it.
        const QStringList shortLongShort{"AB12", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD", "CD"};
        for (const char *number : {"23", "24", "56", "74", "84", "106", "108"})
            QTest::newRow(qPrintable(QString("symbology %1, short, long, short").arg(number)))
                << number << QStringList{"1", "0", "0", "0", ""} << shortLongShort << 0;
        QTest::newRow("symbology 81 (DataBar Expanded Stacked), short, long, short")
            << "81" << QStringList{"1", "0", "0", "0", ""}
            << QStringList{"[01]98898765432106",
                           "[01]98898765432106[3103]001750[15]991231[10]ABC123456789[21]XYZ98765",
                           "[01]98898765432113"}
            << 0;
        // More codes than one run takes: the encoder runs side by side, each its own lines.
        QStringList many;
        for (int i = 0; i < 150; ++i)
            many << QString("899123%1").arg(i, 6, 10, QChar('0'));
        many[10] = "89912A";
        many[140] = "8991234501018"; // a wrong check digit
        QTest::newRow(
            "150 EAN-13 at Skala 5 in runs side by side, a refused code in the first and the last")
            << "13" << QStringList{"5", "0", "0", "0", ""} << many << 2;
        QTest::newRow("QR Code") << "58" << QStringList{"3", "0", "0", "0", ""}
                                 << QStringList{"https://ombarik.example/produk/8991234501017", "A"}
                                 << 0;
        QTest::newRow("MaxiCode, its hexagons") << "57" << QStringList{"2", "0", "0", "0", ""}
                                                << QStringList{"ABC123", "Gudang A, rak 7"} << 0;
        // GS1 data: the encoder's own checks of it refuse the codes they find wrong.
        const QStringList gs1{"[01]08991234567891[17]271231[10]A123", "[01]08991234567892",
                              "[01]08991234567891[17]310231", "[01]08991234567907[10]B-7"};
        QTest::newRow("GS1 DataMatrix") << "71" << QStringList{"1", "0", "0", "0", "g"} << gs1 << 2;
        QTest::newRow("GS1 QR Code") << "58" << QStringList{"1", "0", "0", "0", "g"} << gs1 << 2;
        QTest::newRow("GS1-128") << "16" << QStringList{"1", "0", "0", "0", "g"} << gs1 << 2;
        QTest::newRow("a composite, linear part apart")
            << "130" << QStringList{"1", "0", "0", "0", ""}
            << QStringList{"331234567890|[99]1234-abcd", "331234567890|[99]5678"} << 0;
    }
    void batchEqualsSingleRuns() {
        QFETCH(QString, symbology);
        QFETCH(QStringList, options);
        QFETCH(QStringList, codes);
        QFETCH(int, refused);
        const TempProgramFolder program;
        BarcodeOptions one{symbology,
                           options.at(0),
                           options.at(1),
                           options.at(2),
                           options.at(3),
                           options.at(4).contains('b'),
                           options.at(4).contains('s'),
                           options.at(4).contains('n'),
                           {}};
        one.gs1Data = options.at(4).contains('g');
        QList<BatchCode> list;
        for (const QString &code : codes)
            list.append({symbology, code});
        const BatchPictures batch = encodeCodes(program.folder(), one, list);
        QVERIFY2(batch.stopped.isEmpty(), qPrintable(batch.stopped));
        QCOMPARE(batch.refused.size(), refused);
        for (const BatchCode &code : std::as_const(list)) {
            one.data = code.code;
            EncodedPicture single =
                encodeWorkingImage(program.folder(), buildEncoderArgs(one), true);
            // Wine now and then fails to start a process ("Internal error"): the reference run,
            // not the batch, is started once more.
            if (single.outcome == EncodedPicture::StartFailed)
                single = encodeWorkingImage(program.folder(), buildEncoderArgs(one), true);
            if (single.outcome != EncodedPicture::Encoded) {
                QCOMPARE(batch.refused.value(code), refusalReason(one, single.detail));
                continue;
            }
            const QImage picture = batch.pictures.value(code).image();
            QVERIFY2(!picture.isNull(), qPrintable(code.code));
            QCOMPARE(picture.format(), QImage::Format_Mono); // one bit a pixel
            QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
                     single.picture.convertToFormat(QImage::Format_RGB32));
        }
        if (one.gs1Data) {
            QCOMPARE(
                batch.refused.value({symbology, "[01]08991234567892"}),
                QString("Digit pemeriksa pada AI (01), posisi 14, salah: '2', seharusnya '1'."));
            QCOMPARE(batch.refused.value({symbology, "[01]08991234567891[17]310231"}),
                     QString("Tanggal pada AI (17) tidak ada: hari '31' (posisi 5)."));
        }
        // The pictures' folder is gone with the run, and so is the working image.
        QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 TempProgramFolder::untouchedFiles());
    }

    // Thousands of a batch's pictures stay in memory until the last page is printed: each is
    // held by its distinct rows, and gives back the encoder's own pixels.
    void batchPicturesAreHeldByTheirRows_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mostBytes");
        // 148 bytes a row as an image, 85,840 in all (3,464 held): its bars are one row, its
        // digits a few.
        QTest::newRow("EAN-13 at Skala 5") << "13"
                                           << "5"
                                           << "8991234501017" << QSize(1130, 580) << 4000;
        QTest::newRow("Code 128 at Skala 1")
            << "20"
            << "1"
            << "INV-00001" << QSize(246, 116) << 800; // 3,712 as an image, 616 held
    }
    void batchPicturesAreHeldByTheirRows() {
        QFETCH(QString, symbology);
        QFETCH(QString, scale);
        QFETCH(QString, code);
        QFETCH(QSize, size);
        QFETCH(int, mostBytes);
        const TempProgramFolder program;
        BarcodeOptions options;
        options.symbologyNumber = symbology;
        options.scale = scale;
        const BatchPictures batch = encodeCodes(program.folder(), options, {{symbology, code}});
        const PagePicture held = batch.pictures.value({symbology, code});
        QVERIFY(held.isCompact());
        QCOMPARE(held.size(), size);
        QVERIFY2(held.heldBytes() <= mostBytes, qPrintable(QString::number(held.heldBytes())));
        options.data = code;
        const EncodedPicture single =
            encodeWorkingImage(program.folder(), buildEncoderArgs(options), true);
        QCOMPARE(held.image().convertToFormat(QImage::Format_RGB32),
                 single.picture.convertToFormat(QImage::Format_RGB32));
        // Made into an image again, it is the same image: a PDF writes it once.
        const PagePicture copy = held;
        QCOMPARE(copy.image().cacheKey(), held.image().cacheKey());
        QCOMPARE(copy.cacheKey(), held.cacheKey());
    }

    // A picture is held by its rows only where it is one bit a pixel and that is smaller, and
    // always gives back the pixels it was made of.
    void pagePicturesHoldWhatTheyAreGiven_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("heldBytes");
        // 64 pixels: 8 bytes a row, with no padding, as the encoder's widths of 32 a multiple.
        const auto oneBit = [](const QList<int> &rows) {
            QImage image(64, int(rows.size()), QImage::Format_Mono);
            image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
            for (int y = 0; y < rows.size(); ++y)
                for (int x = 0; x < 64; ++x)
                    image.setPixel(x, y, (x / (rows.at(y) + 1)) % 2);
            return image;
        };
        QTest::newRow("one bit, a row repeated: two rows and four indexes")
            << oneBit({0, 0, 3, 0}) << true << 2 * 8 + 4 * 2;
        QImage whiteZero = oneBit({0, 0, 3, 0}); // as the encoder's PNG has it
        whiteZero.invertPixels();
        whiteZero.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        QTest::newRow("one bit, white 0: its colours kept") << whiteZero << true << 2 * 8 + 4 * 2;
        QTest::newRow("one bit, every row its own: no smaller, held as it is")
            << oneBit({0, 1, 2, 3}) << false << 4 * 8;
        QImage colour(10, 10, QImage::Format_RGB32);
        colour.fill(qRgb(200, 0, 0));
        colour.setPixel(3, 4, qRgb(0, 0, 255));
        QTest::newRow("colour, held as it is") << colour << false << 400;
    }
    void pagePicturesHoldWhatTheyAreGiven() {
        QFETCH(QImage, image);
        QFETCH(bool, compact);
        QFETCH(int, heldBytes);
        const PagePicture held = PagePicture::compacted(image);
        QCOMPARE(held.isCompact(), compact);
        QCOMPARE(held.heldBytes(), heldBytes);
        QCOMPARE(held.size(), image.size());
        QCOMPARE(held.image().convertToFormat(QImage::Format_RGB32),
                 image.convertToFormat(QImage::Format_RGB32));
    }

    // Codes of several symbologies, some in batch runs and some in runs of their own: the
    // progress counts up to the total and never goes back.
    void progressCountsUpAcrossSymbologies() {
        const TempProgramFolder program;
        BarcodeOptions options;
        options.scale = "5";
        // Runs long enough that the pictures are counted while they are written: large ones.
        QList<BatchCode> codes{{"55", "PDF-1"}, {"55", "PDF-2"}};
        for (int i = 0; i < 300; ++i) {
            codes.append({"20", QString("A-%1").arg(i)});
            codes.append({"13", QString("899123450%1").arg(i, 3, 10, QChar('0'))});
        }
        QList<int> seen;
        const BatchPictures batch = encodeCodes(program.folder(), options, codes,
                                                [&seen](int done, int total) {
                                                    seen << done;
                                                    return total == 602;
                                                });
        QVERIFY(batch.stopped.isEmpty() && !batch.cancelled);
        QCOMPARE(batch.pictures.size(), 602);
        QVERIFY(!seen.isEmpty());
        for (int i = 1; i < seen.size(); ++i)
            QVERIFY2(seen.at(i) >= seen.at(i - 1), qPrintable(QString("%1 after %2").arg(seen.at(i)).arg(seen.at(i - 1))));
        QCOMPARE(seen.constLast(), 602);
    }

    // The dialog is busy between the waits for the encoder (it repaints, it handles events):
    // an encoder that ended meanwhile still ends the check, which never runs on by itself.
    void aCheckEndsWhenTheEncoderEndsBetweenWaits() {
        const TempProgramFolder program;
        BarcodeOptions options;
        options.scale = "5";
        QList<BatchCode> codes;
        for (int i = 0; i < 200; ++i)
            codes.append({"20", QString("A-%1").arg(i)});
        int calls = 0;
        const BatchPictures batch =
            encodeCodes(program.folder(), options, codes, [&calls](int, int) {
                QThread::msleep(100);
                QCoreApplication::processEvents();
                return ++calls < 100; // ten seconds of waiting: it runs on
            });
        QVERIFY2(!batch.cancelled, qPrintable(QString("%1 waits").arg(calls)));
        QCOMPARE(batch.pictures.size(), 200);
    }

    // A picture is taken once the encoder has written it whole, however slowly it writes.
    void aPictureIsTakenOnceWrittenWhole() {
#ifdef Q_OS_WIN
        QSKIP("the stand-in encoder writes slowly only where it can start the real one with fork");
#endif
        const TempProgramFolder program;
        QFile::remove(program.folder().encoder());
        QVERIFY(QFile::copy(HOLDING_ENCODER, program.folder().encoder()));
        BarcodeOptions options;
        options.symbologyNumber = "20";
        options.scale = "1";
        const QList<BatchCode> codes{{"20", "SLOW"}, {"20", "B-2"}, {"20", "C-3"}};
        const BatchPictures batch = encodeCodes(program.folder(), options, codes);
        QCOMPARE(batch.refused, (QHash<BatchCode, QString>{}));
        for (const BatchCode &code : codes) {
            const QImage expected =
                QImage::fromData(zintPng(20, code.code)).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(batch.pictures.value(code).image().convertToFormat(QImage::Format_RGB32),
                     expected);
        }
    }

    // A picture the encoder wrote that cannot be read is the row's refusal, never a blank label.
    void anUnreadablePictureRefusesItsRow() {
        const TempProgramFolder program;
        QFile::remove(program.folder().encoder());
        QVERIFY(QFile::copy(HOLDING_ENCODER, program.folder().encoder()));
        BarcodeOptions options;
        options.symbologyNumber = "20";
        options.scale = "1";
        const BatchPictures batch = encodeCodes(program.folder(), options, {{"20", "JUNK"}});
        QVERIFY(batch.pictures.isEmpty());
        QVERIFY2(batch.refused.value({"20", "JUNK"}).startsWith("Gambar barcode tidak dapat dimuat: "),
                 qPrintable(batch.refused.value({"20", "JUNK"})));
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
        QTest::newRow("no <labels>: the last row ends at the bottom margin") // 6 x 40 + 5 x 5
            << plain << QList<QSize>(7, QSize(50, 40)) << QStringList{"1", "5", "0", "15"} << 0
            << QStringList{"1:0,15",  "1:0,60",  "1:0,105", "1:0,150",
                           "1:0,195", "1:0,240", "2:0,15"};
        QTest::newRow("no <labels>: H.Copy past five is one column")
            << plain << QList<QSize>(3, QSize(50, 100)) << QStringList{"9", "0", "0", "0"} << 1
            << QStringList{"1:0,100", "2:0,0", "2:0,100"};
        QTest::newRow("no <labels>: one row even where none fits")
            << plain << QList<QSize>(2, QSize(50, 400)) << QStringList{"1", "0", "0", "0"} << 0
            << QStringList{"1:0,0", "2:0,0"};
    }
    // The preview's pages a few at a time are the pages all at once: none lost, none twice, the
    // sheet's used labels skipped on the first page only.
    void labelPagesComeAsLaidOutWhole_data() {
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("lot"); // pages asked for at a time
        QTest::addColumn<int>("pageCount");
        QTest::newRow("8 labels, a page at a time") << 8 << 0 << 1 << 2;
        QTest::newRow("3 labels after 4 used") << 3 << 4 << 1 << 2;
        QTest::newRow("20 labels after 5 used, two pages at a time") << 20 << 5 << 2 << 5;
        QTest::newRow("a full page, asked for eight") << 6 << 0 << 8 << 1;
        QTest::newRow("more labels used than a page has: all but its last") << 6 << 9 << 3 << 2;
        QTest::newRow("no labels: no page") << 0 << 4 << 1 << 0;
    }
    void labelPagesComeAsLaidOutWhole() {
        QFETCH(int, labels);
        QFETCH(int, skip);
        QFETCH(int, lot);
        QFETCH(int, pageCount);
        QString error;
        const QList<ReportPage> templ = readTemplate(
            R"(<report><page width="400" height="200"><labels columns="3" rows="2" width="100"
                 height="50"><text left="0" top="0" width="100" height="10">{Nama}</text>
               </labels></page></report>)",
            &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const ReportPage &page = templ.constFirst();
        QList<LabelContent> contents;
        for (int i = 0; i < labels; ++i)
            contents.append({blank(40 + i, 30), i});
        const FieldValue value = [](int row, const QString &) {
            return QString("Barang %1").arg(row);
        };
        const QList<ReportPage> whole = layOutLabels(page, *page.labels, contents, skip, value);
        LabelPages lots(page, *page.labels, contents, skip, value);
        QCOMPARE(lots.pageCount(), pageCount);
        QList<ReportPage> given;
        for (QList<ReportPage> more; !(more = lots.next(lot)).isEmpty();) {
            QVERIFY(more.size() <= lot);
            given += more;
        }
        QCOMPARE(given.size(), pageCount);
        QCOMPARE(whole.size(), pageCount);
        for (int p = 0; p < pageCount; ++p)
            QCOMPARE(given.at(p).views, whole.at(p).views);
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

    // What a paste or an import does to a list of three rows (A x1 Kopi, B x2 Teh, C x3 Gula,
    // a field "Nama"): "code xN field|field" for every row afterwards.
    void pastingAndAddingRows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at"); // -1: added at the end
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("taken");
        QTest::newRow("pasted at the second row: over it and past the end")
            << "X\t5\nY\t6\nZ\t7" << 1
            << QStringList{"A x1 Kopi", "X x5 Teh", "Y x6 Gula", "Z x7 "} << true;
        QTest::newRow("codes alone keep the quantities and fields they land on")
            << "X\nY" << 0 << QStringList{"X x1 Kopi", "Y x2 Teh", "C x3 Gula"} << true;
        QTest::newRow("a header: its fields by name, new ones added as columns")
            << "harga;kode;nama\n5000;X;Susu" << 2
            << QStringList{"A x1 Kopi|", "B x2 Teh|", "X x3 Susu|5000"} << true;
        QTest::newRow("pasted on the empty last row: added")
            << "X;4" << 3 << QStringList{"A x1 Kopi", "B x2 Teh", "C x3 Gula", "X x4 "} << true;
        QTest::newRow("imported: after the rows there are")
            << "Kode;Nama;Jumlah\nX;Susu;9" << -1
            << QStringList{"A x1 Kopi", "B x2 Teh", "C x3 Gula", "X x9 Susu"} << true;
        QTest::newRow("past 1,000,000 labels: nothing taken")
            << QString("X;9999\n").repeated(100) + "Y;95" << 3
            << QStringList{"A x1 Kopi", "B x2 Teh", "C x3 Gula"} << false;
    }
    void pastingAndAddingRows() {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QStringList, rows);
        QFETCH(bool, taken);
        LabelList list;
        QVERIFY(list.add(codelist::parseList("Kode;Jumlah;Nama\nA;1;Kopi\nB;2;Teh\nC;3;Gula\n"))
                    .isEmpty());
        list.setReason(0, "ditolak");
        list.setReason(2, "ditolak");
        const codelist::ReadResult read = codelist::parseList(text);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        const QString problem = at < 0 ? list.add(read) : list.paste(at, read);
        QCOMPARE(problem.isEmpty(), taken);
        QStringList seen;
        for (const CodeRow &row : list.rows())
            seen << QString("%1 x%2 %3").arg(row.code).arg(row.quantity).arg(row.fields.join(u'|'));
        QCOMPARE(seen, rows);
        // The rows pasted over are checked again; the others keep their reasons.
        if (problem.isEmpty() && at >= 0) {
            QCOMPARE(list.reason(0).isEmpty(), at == 0);
            QCOMPARE(list.reason(2).isEmpty(), at <= 2 && at + read.rows.size() > 2);
        }
        // The table shows the same: one more row to type into, "Keterangan" read-only.
        QCOMPARE(list.rowCount(), rows.size() + 1);
        QCOMPARE(list.headerData(list.reasonColumn(), Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Keterangan"));
        QVERIFY(!(list.flags(list.index(0, list.reasonColumn())) & Qt::ItemIsEditable));
    }

    // What is typed into the table is what "Simpan Daftar" writes and "Impor" reads back: an
    // edit that would make the saved list unreadable is refused where it is typed.
    void theTableTakesOnlyWhatReadsBack() {
        LabelList list;
        QVERIFY(list.add(codelist::parseList("Kode;Jumlah;Tipe\nA;1;13\nB;2;\nC;3;\n")).isEmpty());
        QStringList refusals;
        connect(&list, &LabelList::editRefused, this,
                [&refusals](const QString &why) { refusals << why; });
        const auto set = [&list](int row, int column, const QVariant &value) {
            return list.setData(list.index(row, column), value, Qt::EditRole);
        };
        QVERIFY(!set(0, LabelList::CodeColumn, ""));
        QVERIFY(!set(1, 2, "EAN"));
        QVERIFY(!set(3, 2, "EAN")); // the row to type into stays empty
        QCOMPARE(refusals,
                 (QStringList{"Kode Nomor tidak boleh kosong; hapus barisnya dengan Delete.",
                              "Tipe \"EAN\" bukan nomor simbologi dari daftar simbologi; isi "
                              "nomornya, misalnya 13 untuk EAN.",
                              "Tipe \"EAN\" bukan nomor simbologi dari daftar simbologi; isi "
                              "nomornya, misalnya 13 untuk EAN."}));
        // A quantity alone typed into the row to type into adds no row.
        QVERIFY(!set(3, LabelList::QuantityColumn, 5));
        QCOMPARE(list.rowCount(), 4);
        QVERIFY(set(1, 2, "013"));
        QVERIFY(set(2, 2, "130"));
        QVERIFY(set(2, 2, "")); // back to the dialog's symbology
        QVERIFY(set(0, LabelList::CodeColumn, "A-2"));
        QVERIFY(set(3, LabelList::CodeColumn, "D"));
        QCOMPARE(shownRows(list.rows()), (QStringList{"A-2 x1", "B x2", "C x3", "D x1"}));
        const codelist::ReadResult read = codelist::parseList(codelist::decodeText(list.csv()));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.rows, list.rows());
        QCOMPARE(read.rows.at(1).fields, QStringList{"013"});

        // A refused row deleted takes its reason along: the row moving up is not red.
        list.setReason(1, "ditolak");
        list.removeRowsAt({1});
        QCOMPARE(shownRows(list.rows()), (QStringList{"A-2 x1", "C x3", "D x1"}));
        QCOMPARE(list.reason(1), QString());
        QVERIFY(!list.index(1, 0).data(Qt::BackgroundRole).isValid());
        QCOMPARE(list.index(1, list.reasonColumn()).data().toString(), QString());
    }

    void labelsCarryTheirRowsTexts() {
        const QList<ReportPage> templ = readTemplate(R"(<report><page width="800" height="400">
            <labels columns="2" rows="2" left="10" top="20" width="300" height="150" gap-x="20">
              <text left="5" top="4" width="290" height="24" font-size="9" align="center">{Nama Barang}</text>
              <picture left="5" top="30" width="290" height="90"/>
              <text left="5" top="122" width="290" height="24" font-size="12" bold="1" align="right">Rp {harga} / {KODE}</text>
            </labels>
            <text left="0" top="380" width="100" height="20">Gudang</text>
          </page></report>)");
        QCOMPARE(templ.size(), 1);
        const ReportPage &page = templ.constFirst();
        QCOMPARE(fieldsIn(*page.labels), (QStringList{"Nama Barang", "harga", "KODE"}));
        LabelList list;
        QVERIFY(list.add(codelist::parseList(
                             "Kode;Nama Barang;Harga;Jumlah\n"
                             "899;Kopi;45.000;2\n"
                             "900;" + QString("Keripik Singkong Pedas Manis Level Lima ").repeated(4) +
                             ";1;1\n"))
                    .isEmpty());
        const QList<ReportPage> pages = layOutLabels(
            page, *page.labels, {{blank(100, 60), 0}, {blank(100, 60), 0}, {blank(101, 61), 1}},
            1, [&list](int row, const QString &name) { return list.value(row, name).value_or("?"); });
        QCOMPARE(pages.size(), 1);
        QStringList seen;
        for (const ReportView &view : pages.constFirst().views) {
            seen << QString("%1 %2,%3 %4x%5 %6").arg(view.label).arg(view.left).arg(view.top)
                        .arg(view.width).arg(view.height)
                        .arg(view.kind == ReportView::Picture ? QString("[barcode]")
                                                               : QString("%1pt %2%3").arg(view.fontSize).arg(view.text.left(12)).arg(view.cut ? " cut" : ""));
        }
        // From the second label on: the label's corner plus each view's place in it, the barcode
        // centred in its box, the odd unit to the right and below.
        QCOMPARE(seen, (QStringList{"0 0,380 100x20 10pt Gudang",
                                    "2 335,24 290x24 9pt Kopi",
                                    "2 430,65 100x60 [barcode]",
                                    "2 335,142 290x24 12pt Rp 45.000 / ",
                                    "3 15,174 290x24 9pt Kopi",
                                    "3 110,215 100x60 [barcode]",
                                    "3 15,292 290x24 12pt Rp 45.000 / ",
                                    "4 335,174 290x24 6pt Keripik Sing cut",
                                    "4 429,214 101x61 [barcode]",
                                    "4 335,292 290x24 12pt Rp 1 / 900"}));
        const ReportView &cut = pages.constFirst().views.at(7);
        QVERIFY2(cut.text.endsWith(u'\u2026') && cut.text.size() < 160, qPrintable(cut.text));
        QVERIFY(cut.oneLine && cut.align == Qt::AlignHCenter);
        QCOMPARE(pages.constFirst().views.at(3).text, QString("Rp 45.000 / 899"));
        QCOMPARE(textsCut(pages.constFirst()), QStringList{"label 4"});
    }

    // A 2-D symbol's caption stands under it, the two centred together in the barcode's box.
    void aCaptionStandsUnderItsSymbol() {
        const QList<ReportPage> templ = readTemplate(R"(<report><page width="800" height="400">
            <labels columns="1" rows="1" left="10" top="20" width="300" height="150">
              <picture left="5" top="30" width="290" height="90"/>
            </labels>
          </page></report>)");
        QCOMPARE(templ.size(), 1);
        const ReportPage &page = templ.constFirst();
        LabelContent label{blank(40, 40), 0, "71", "[01]08991234567891[10]A1"};
        label.caption = "(01) 08991234567891 (10) A1";
        const QList<ReportPage> pages = layOutLabels(page, *page.labels, {label});
        QCOMPARE(pages.size(), 1);
        const QList<ReportView> &views = pages.constFirst().views;
        QCOMPARE(views.size(), 2);
        // At 100 units an inch, 7 pt is 9.7 units: a line of 12, 2 below the symbol; 54 units
        // in all, centred in the 90 of the box.
        QCOMPARE(QRect(views.at(0).left, views.at(0).top, views.at(0).width, views.at(0).height),
                 QRect(140, 68, 40, 40));
        QCOMPARE(views.at(1).kind, ReportView::Text);
        QCOMPARE(QRect(views.at(1).left, views.at(1).top, views.at(1).width, views.at(1).height),
                 QRect(15, 110, 290, 12));
        QCOMPARE(views.at(1).text, label.caption);
        QCOMPARE(views.at(1).fontSize, 7);
        QCOMPARE(views.at(1).align, Qt::AlignHCenter);
    }

    // A saved report of large barcodes opens as one-bit pictures held by their rows: a QR Code
    // of 5,000 pixels square (25 million, 100 MB as a 32-bit picture) is held in a few kilobytes,
    // and still scans.
    void aReportOfLargeBarcodesOpensSmall() {
        const QByteArray png =
            zintPng(58, "https://contoh.id/produk/8991234501017", {"--scale=100"});
        QByteArray xml = "<report><page width=\"6000\" height=\"6000\" units-per-inch=\"720\">";
        for (int i = 0; i < 3; ++i)
            xml += "<picture name=\"Picture" + QByteArray::number(i + 1) +
                   "\" left=\"0\" top=\"0\" width=\"5000\" height=\"5000\">" + png.toBase64() +
                   "</picture>";
        xml += "</page></report>";
        QString error;
        const QList<ReportPage> read = readTemplate(xml, &error);
        QCOMPARE(error, QString());
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.at(0).views.size(), 3);
        for (const ReportView &view : read.at(0).views) {
            QCOMPARE(view.picture.size(), QSize(5000, 5000));
            QVERIFY(view.picture.isCompact());
            QVERIFY2(view.picture.heldBytes() < 64 * 1024,
                     qPrintable(QString::number(view.picture.heldBytes())));
        }
        QImage inLight(600, 600, QImage::Format_RGB32);
        inLight.fill(Qt::white);
        QPainter(&inLight).drawImage(50, 50,
                                     read.at(0).views.at(0).picture.image().scaled(500, 500));
        QCOMPARE(decodeBarcodes(inLight), QStringList{"https://contoh.id/produk/8991234501017"});
    }

    // A labelled report saved as .lrp and opened again: every view as it was, its label, its
    // text's size, weight, alignment, the mark of a text cut short, and its barcode's symbology
    // and data (for the check of its size before printing).
    void aLabelledReportReadsBackWhole() {
        ReportPage page;
        page.width = 400;
        page.height = 300;
        page.unitsPerInch = 150;
        page.labels = LabelGrid{2, 2, 10, 20, 150, 100, 5, 5, {}};
        QImage barcode(31, 17, QImage::Format_RGB32);
        barcode.fill(Qt::white);
        barcode.setPixel(3, 4, qRgb(0, 0, 0));
        const auto text = [](int label, const QString &words, Qt::Alignment align, bool cut) {
            ReportView view;
            view.kind = ReportView::Text;
            view.name = QString("Label%1").arg(label);
            view.left = 10 + label;
            view.top = 20;
            view.width = 140;
            view.height = 16;
            view.text = words;
            view.fontSize = 7;
            view.bold = label == 3;
            view.align = align;
            view.oneLine = true;
            view.cut = cut;
            view.label = label;
            return view;
        };
        ReportView picture;
        picture.name = "Label2";
        picture.left = 170;
        picture.top = 40;
        picture.width = 31;
        picture.height = 17;
        picture.picture = barcode;
        picture.label = 2;
        picture.symbology = "13";
        picture.data = "8991234501017";
        page.views = {text(2, "Kopi Arabika", Qt::AlignRight, false), picture,
                      text(3, "Keripik Singkong Pedas Ma\u2026", Qt::AlignHCenter, true),
                      text(4, "Rp 9.000", Qt::AlignLeft, false)};
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(writeReport(out, {page}));
        QString error;
        const QList<ReportPage> read = readTemplate(out.data(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.constFirst().views, page.views);
        QCOMPARE(read.constFirst().labels, page.labels);
        QCOMPARE(textsCut(read.constFirst()), QStringList{"label 3"});
        // Data XML cannot hold (a GS1 group separator) is left out, and the report still reads.
        page.views[1].data = QString("[01]1\x1D[21]2");
        QBuffer again;
        again.open(QIODevice::WriteOnly);
        QVERIFY(writeReport(again, {page}));
        const QList<ReportPage> reread = readTemplate(again.data(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(reread.constFirst().views.at(1).picture.size(), QSize(31, 17));
        QCOMPARE(reread.constFirst().views.at(1).data, QString());
        // So is a control character in a text (a list's cell may hold one): it prints as nothing.
        page.views[3].text = QString("Rp\x01 9.000");
        QBuffer third;
        third.open(QIODevice::WriteOnly);
        QVERIFY(writeReport(third, {page}));
        const QList<ReportPage> written = readTemplate(third.data(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(written.constFirst().views.at(3).text, QString("Rp 9.000"));
    }

    // On the page a text stands where its alignment puts it in its box.
    void alignedTextsAreDrawnWhereTheyAlign() {
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        ReportPage page;
        page.width = 600;
        page.height = 90;
        for (const Qt::Alignment align : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
            ReportView view;
            view.kind = ReportView::Text;
            view.left = 0;
            view.top = int(page.views.size()) * 30;
            view.width = 600;
            view.height = 30;
            view.text = "Rp 9.000";
            view.fontSize = 12;
            view.align = align;
            view.oneLine = true;
            page.views << view;
        }
        QImage image(600, 90, QImage::Format_RGB32);
        QPainter painter(&image);
        paintPage(painter, page, PageScale::uniform(1.0));
        painter.end();
        QStringList inked;
        for (int band = 0; band < 3; ++band) {
            int first = -1;
            int last = -1;
            for (int x = 0; x < image.width(); ++x) {
                for (int y = band * 30; y < band * 30 + 30; ++y) {
                    if (qGray(image.pixel(x, y)) < 128) {
                        first = first < 0 ? x : first;
                        last = x;
                    }
                }
            }
            // Where the ink lies in the 600 units: the left, the middle or the right sixth.
            inked << QString("%1-%2").arg(first / 100).arg(last / 100);
        }
        QCOMPARE(inked, (QStringList{"0-0", "2-3", "5-5"}));
    }

    // A long text shrinks a point at a time until it fits, to 6 pt, then it is cut.
    void labelTextsFitTheirBoxes_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("cut");
        QTest::newRow("room enough") << 2000 << 12 << false;
        // Bold, its letters' advances sum to 18.062 em (Helvetica-Bold's widths, which Arial
        // and Liberation Sans share): 162.6 pt at 9 pt, 180.6 at 10; the box is 2.4 in, 172.8 pt.
        QTest::newRow("shrunk") << 240 << 9 << false;
        QTest::newRow("cut at 6 pt") << 150 << 6 << true;
    }
    void labelTextsFitTheirBoxes() {
        QFETCH(int, width);
        QFETCH(int, size);
        QFETCH(bool, cut);
        const QString text = "Kopi Arabika Gayo Wine Process 1 kg";
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        // Label texts are in Liberation Sans here, which measures as Arial does on Windows.
        QCOMPARE(labelFontFamily(), QString("Liberation Sans"));
        const FittedText fitted = fitText(text, 12, true, width, 100);
        QCOMPARE(fitted.fontSize, size);
        QCOMPARE(fitted.cut, cut);
        QCOMPARE(fitted.text == text, !cut);
        // What is kept fits: at 1200 dpi, the box is width * 12 dots.
        QFont font("Liberation Sans");
        font.setBold(true);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::PreferNoShaping);
        font.setPixelSize(fitted.fontSize * 1200 / 72);
        QVERIFY(QFontMetricsF(font).horizontalAdvance(fitted.text) <= width * 12);
        if (!cut && fitted.fontSize < 12) {
            font.setPixelSize((fitted.fontSize + 1) * 1200 / 72);
            QVERIFY(QFontMetricsF(font).horizontalAdvance(text) > width * 12);
        }
    }

    // The smallest size is one a text may be shown at whole; a text of that size or smaller
    // is never made larger.
    void theSmallestSizeIsStillWhole() {
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        const QString text = "Kopi Arabika Gayo Wine Process 1 kg";
        QFont font("Liberation Sans");
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::PreferNoShaping);
        font.setPixelSize(6 * 1200 / 72);
        // Just wide enough at 6 pt, 100 units an inch: 12 dots a unit at 1200 dpi.
        const int width = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text) / 12));
        FittedText fitted = fitText(text, 12, false, width, 100);
        QCOMPARE(fitted.fontSize, 6);
        QCOMPARE(fitted.text, text);
        QVERIFY(!fitted.cut);
        fitted = fitText(text, 5, false, 2000, 100);
        QCOMPARE(fitted.fontSize, 5);
        QCOMPARE(fitted.text, text);
        fitted = fitText(text, 5, false, 30, 100);
        QCOMPARE(fitted.fontSize, 5);
        QVERIFY(fitted.cut && fitted.text.endsWith(u'\u2026'));
    }

    // The templates as shipped hold an EAN-13 at the default options on every label, each label
    // inside the paper; the shelf labels a shop's name and price too.
    // and within GS1's sizes on the printers each is for (the EAN's bars as tall as a batch
    // makes them with "Tinggi" left alone).
    void shippedTemplatesHoldTheirLabels_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("barModules");
        QTest::addColumn<QList<int>>("printers"); // dpi; below 600 a label printer
        const QStringList shelf{"Nama Barang", "Harga"};
        QTest::newRow("A4 sheet, 3 x 7")
            << "rak-a4-3x7.lrf" << 21 << shelf << 70 << QList<int>{300, 600, 1200};
        QTest::newRow("203-dpi roll, 50 x 30 mm")
            << "rak-203dpi-50x30.lrf" << 1 << shelf << 74 << QList<int>{203};
        QTest::newRow("203-dpi roll, three across")
            << "label-3-kolom-203dpi.lrf" << 3 << QStringList() << 74 << QList<int>{203};
    }
    void shippedTemplatesHoldTheirLabels() {
        QFETCH(QString, file);
        QFETCH(int, perPage);
        QFETCH(QStringList, fields);
        QFETCH(int, barModules);
        QFETCH(QList<int>, printers);
        QFile shipped(QString(TEMPLATES_DIR) + "/" + file);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QString error;
        const QList<ReportPage> templ = readTemplate(shipped.readAll(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const ReportPage &page = templ.constFirst();
        QVERIFY(page.labels);
        QCOMPARE(page.labels->perPage(), perPage);
        QCOMPARE(fieldsIn(*page.labels), fields);
        BarcodeOptions batch;
        batch.symbologyNumber = "13";
        batch.gs1UnitsPerInch = page.unitsPerInch;
        batch.data = "899123450101";
        QVERIFY(buildEncoderArgs(batch).contains(QString("--height=%1").arg(barModules)));
        const QImage ean =
            QImage::fromData(zintPng(13, "899123450101", {QString("--height=%1").arg(barModules)}));
        QCOMPARE(ean.size(), QSize(226, 16 + 2 * barModules));
        LabelList list;
        QVERIFY(list.add(codelist::parseList("Kode;Nama Barang;Harga\n899123450101;Kopi Arabika "
                                             "Gayo Wine Process 1 kg;Rp 145.000\n"))
                    .isEmpty());
        const QList<ReportPage> pages =
            layOutLabels(page, *page.labels,
                         QList<LabelContent>(perPage, {ean, 0, "13", "899123450101"}), 0,
                         [&list](int row, const QString &name) { return *list.value(row, name); });
        QCOMPARE(pages.size(), 1);
        QVERIFY(copiesOffPage(pages.constFirst()).isEmpty());
        QVERIFY(picturesLargerThanLabels(pages.constFirst()).isEmpty());
        for (const int dpi : printers)
            QCOMPARE(gs1Problems(pages, dpi, dpi < 600), QStringList());
        // The texts stand apart from the barcode: above and below it, never over its bars.
        QRect barcode;
        for (const ReportView &view : pages.constFirst().views) {
            if (view.kind == ReportView::Picture && view.label == 1)
                barcode = QRect(view.left, view.top, view.width, view.height);
        }
        for (const ReportView &view : pages.constFirst().views) {
            if (view.kind == ReportView::Text && view.label == 1)
                QVERIFY(!QRect(view.left, view.top, view.width, view.height).intersects(barcode));
        }
        const QRect last = page.labels->label(perPage).translated(page.marginLeft, page.marginTop);
        QVERIFY(QRect(0, 0, page.width, page.height).contains(last));
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        QVERIFY(textsCut(pages.constFirst()).isEmpty());
    }

    void labelsElementIsChecked_data() {
        QTest::addColumn<QByteArray>("labels");
        QTest::addColumn<QString>("error");
        QTest::newRow("complete") << QByteArray(R"(<labels columns="3" rows="1" left="0" top="0"
            width="256" height="200" gap-x="16" gap-y="0"/>)")
                                  << QString();
        QTest::newRow("gaps and corner may be left out")
            << QByteArray(R"(<labels columns="1" rows="4" width="10" height="10"/>)") << QString();
        QTest::newRow("the label's own texts and barcode box")
            << QByteArray(R"(<labels columns="1" rows="1" width="100" height="60">
                 <text left="2" top="2" width="96" height="14" font-size="8" bold="1"
                       align="right">{Nama}</text><picture left="2" top="18" width="96" height="40"/>
               </labels>)")
            << QString();
        QTest::newRow("an alignment that is none")
            << QByteArray(R"(<labels columns="1" rows="1" width="100" height="60"><text align="middle"/></labels>)")
            << "baris 1, kolom 114: align harus left, center atau right: middle";
        QTest::newRow("an element a label cannot hold")
            << QByteArray(R"(<labels columns="1" rows="1" width="100" height="60"><labels/></labels>)")
            << "baris 1, kolom 101: elemen tidak dikenal di dalam <labels>: <labels>";
        QTest::newRow("every number at its largest")
            << QByteArray(R"(<labels columns="100000" rows="1" left="100000" top="100000"
                width="100000" height="100000" gap-x="100000" gap-y="100000"/>)")
            << QString();
        QTest::newRow("one label a page more than the largest")
            << QByteArray(R"(<labels columns="50001" rows="2" width="1" height="1"/>)")
            << "baris 1, kolom 94: <labels> lebih dari 100000 label per halaman";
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
