// Lists and workbooks that ask for far more than they hold: a zip part that unpacks to a
// thousand times its size, a row or a cell repeated a million times, an entity expanded at every
// use, a 64 MB file of tiny records, one cell of 50 MB. Each is read as "Impor..." reads it
// (workbook::open and readSheet, codelist::readListFile), refused with the limit it passes named,
// or read as it is where it stays within them; the file itself is left as it was.
#include "codelist.h"
#include "counts.h"
#include "testsupport.h"
#include "workbook.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every main-namespace root built here takes this attribute: workbook, worksheet and sst. It
// carries no space on either side, so each use supplies the one before it.
const QByteArray kMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// An .xlsx of one sheet: `rows` its <sheetData>, `shared` its shared texts (none when empty),
// `sheets` the <sheet>s its workbook lists.
QByteArray xlsx(const QByteArray &rows, const QByteArray &shared = {},
                const QByteArray &sheets = "<sheet name=\"Daftar\" sheetId=\"1\" r:id=\"rId1\"/>",
                const QHash<QByteArray, quint32> &claimed = {}) {
    // Text in `rows` that opens with a DOCTYPE or an XML declaration is taken as the whole sheet
    // part; anything else is wrapped in a worksheet. There is one relationship, rId1, so every
    // <sheet> a caller lists must point at it and shares the one sheet part.
    QList<std::pair<QByteArray, QByteArray>> parts{
        {"xl/workbook.xml",
         "<workbook " + kMain +
             " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets>" +
             sheets + "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         rows.startsWith("<!DOCTYPE") || rows.startsWith("<?xml")
             ? rows
             : "<worksheet " + kMain + "><sheetData>" + rows + "</sheetData></worksheet>"}};
    if (!shared.isEmpty())
        parts.append({"xl/sharedStrings.xml", shared});
    // `claimed` is keyed by the part's name as spelled in `parts`, with a size in bytes as its
    // value.
    return zipArchive(parts, claimed);
}

// The text goes in unescaped, so a caller can pass markup such as "&a;" and have it stay an entity
// reference. Being inline, it needs no shared texts part.
QByteArray inlineText(const QByteArray &at, const QByteArray &text) {
    return "<c r=\"" + at + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// An .ods of one sheet "Daftar" of `rows`.
QByteArray ods(const QByteArray &rows) {
    // The mimetype entry comes first, as the OpenDocument package format asks. `rows` is placed as
    // raw markup, so it must be whole table-row elements.
    return zipArchive(
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
         {"META-INF/manifest.xml",
          "<manifest:manifest "
          "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"/>"},
         {"content.xml",
          "<office:document-content "
          "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body>"
          "<office:spreadsheet><table:table table:name=\"Daftar\">" +
              rows +
              "</table:table></office:spreadsheet></office:body></office:document-content>"}});
}

// `repeat` is text, not a number, and an empty one leaves the attribute out, which means a single
// cell. `text` may hold markup such as <text:s/>.
QByteArray odsText(const QByteArray &text, const QByteArray &repeat = {}) {
    return "<table:table-cell office:value-type=\"string\"" +
           (repeat.isEmpty() ? QByteArray() : " table:number-columns-repeated=\"" + repeat + "\"") +
           "><text:p>" + text + "</text:p></table:table-cell>";
}

QByteArray odsRow(const QByteArray &cells, const QByteArray &repeat = {}) {
    return "<table:table-row" +
           (repeat.isEmpty() ? QByteArray() : " table:number-rows-repeated=\"" + repeat + "\"") +
           ">" + cells + "</table:table-row>";
}

// The file is hashed through the device rather than loaded whole, which matters for the 64 MB
// lists. The result is empty when the file cannot be opened or read.
QByteArray hashOf(const QString &path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

} // namespace

// Qt Test runs each test once per row of the _data slot that shares its name, so the two names
// must stay paired. Each case writes its bytes to a fresh folder, hashes the file, reads it, and
// then compares the message, the rows and the hash.
class TestReadLimits : public QObject {
    Q_OBJECT

  private slots:
    // Workbooks of at most 100 KB. `error`: the message after the file's name, empty where the
    // workbook reads; `rows` what it reads.
    void workbooksThatAskForMore_data() {
        // The names and types must match the QFETCH calls in the test, and each row must stream
        // its values in this order.
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("rows");
        // The limit is formatted from codelist::kMaxRows, so the expected text follows a change of
        // that constant; the column and cell limits below are written out and do not.
        const QString rowLimit = QString("lebih dari batas %1 baris. Tidak ada baris yang diambil.")
                                     .arg(countText(codelist::kMaxRows));
        // A row that reaches the last column has 16,384 cells. The header names a code column but
        // no quantity column, so one is taken off, leaving 16,383.
        const QString columns = "Daftar memiliki 16.383 kolom selain Kode Nomor dan Jumlah, "
                                "lebih dari batas 50 kolom. Baris 2 berisi 16.384 kolom.";
        const QString tooLong =
            "Baris 2, kolom 2 (Nama): isi sel lebih panjang dari batas 8.000 karakter.";
        const QByteArray header = odsRow(odsText("Kode") + odsText("Nama"));

        // 2,147,483,647 is the largest signed 32-bit number, and the count in the message leaves
        // out the header row. Forty columns stay within the limit of 50, so it is the row limit
        // that is passed.
        QTest::newRow("ods: a row of forty cells repeated as often as a file can say")
            << ".ods" << ods(header + odsRow(odsText("A1", "40"), "2147483647"))
            << "Daftar menjadi 2.147.483.647 baris, " + rowLimit << QStringList();
        // One cell plus 16,383 repeats makes the 16,384 columns the message reports.
        QTest::newRow("ods: a cell repeated to the sheet's last column")
            << ".ods" << ods(header + odsRow(odsText("A1") + odsText("x", "16383"))) << columns
            << QStringList();
        QByteArray spaces;
        // 100,000 elements of 1,000 spaces each stand for 100,000,000 characters, while the
        // repeated markup packs small enough for the file size check in the test.
        for (int i = 0; i < 100000; ++i)
            spaces += "<text:s text:c=\"1000\"/>";
        QTest::newRow("ods: a hundred million spaces, a thousand at a time")
            << ".ods" << ods(header + odsRow(odsText("A1") + odsText("x" + spaces + "y")))
            << tooLong << QStringList();
        // LibreOffice writes a sheet to its edge: the empty rows after the last and the empty
        // cells after the last of each row as one element repeated.
        const QByteArray empty = "<table:table-cell table:number-columns-repeated=\"16382\"/>";
        // The repeats fill the sheet exactly: 2 + 16,382 = 16,384 columns and 2 + 1,048,573 + 1 =
        // 1,048,576 rows. Counting these empty cells or rows against the limits would refuse an
        // ordinary file, so the one filled row must still be read.
        QTest::newRow("ods: empty rows and cells repeated to the sheet's edge")
            << ".ods"
            << ods(odsRow(odsText("Kode") + odsText("Nama") + empty) +
                   odsRow(odsText("A1") + odsText("Kopi") + empty) +
                   odsRow("<table:table-cell table:number-columns-repeated=\"16384\"/>",
                          "1048573") +
                   odsRow("<table:table-cell table:number-columns-repeated=\"16384\"/>"))
            << QString() << QStringList{"A1 x1"};

        QByteArray wide =
            "<row r=\"1\">" + inlineText("A1", "Kode") + inlineText("B1", "Nama") + "</row>";
        // XFD is column 16,384, so each row holds two cells but spans the whole width; filling the
        // gaps of these 19,998 rows would make about 328 million cells. The rows carry no number
        // of their own, and the message must still name row 2, the first after the header.
        for (int i = 2; i < 20000; ++i)
            wide += "<row><c t=\"inlineStr\"><is><t>A</t></is></c><c r=\"XFD" +
                    QByteArray::number(i) + "\" t=\"inlineStr\"><is><t>x</t></is></c></row>";
        QTest::newRow("xlsx: rows with a cell in the sheet's last column")
            << ".xlsx" << xlsx(wide) << columns << QStringList();
        QByteArray many = "<row>" + inlineText("A1", "Kode") + "</row>";
        // The header stands apart from these, so the message gives kMaxRows + 5 and not one more.
        for (int i = 0; i < codelist::kMaxRows + 5; ++i)
            many += "<row><c t=\"inlineStr\"><is><t>A</t></is></c></row>";
        QTest::newRow("xlsx: rows past the limit")
            << ".xlsx" << xlsx(many)
            << QString("Daftar menjadi %1 baris, ").arg(countText(codelist::kMaxRows + 5)) +
                   rowLimit
            << QStringList();
        // Without a bound, each use of &a; would put 4,000 characters in the list.
        QByteArray uses;
        // Five uses in each of 20,000 texts would come to 400,000,000 characters.
        for (int i = 0; i < 20000; ++i)
            uses += "<si><t>&a;&a;&a;&a;&a;</t></si>";
        const QByteArray entity = "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"" +
                                  QByteArray(4000, 'a') + "\">]><sst " + kMain + ">";
        // The cell points at shared text 0, so the sheet does depend on the part being refused.
        QTest::newRow("xlsx: an entity expanded at every use of it")
            << ".xlsx"
            << xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", entity + uses + "</sst>")
            << "bagian xl/sharedStrings.xml memuat deklarasi DTD, yang tidak diizinkan"
            << QStringList();
        // The entity is a single character, so the refusal rests on the declaration itself and not
        // on how much it expands to.
        QTest::newRow("xlsx: a sheet that declares an entity")
            << ".xlsx"
            << xlsx("<!DOCTYPE worksheet [<!ENTITY a \"x\">]><worksheet " + kMain +
                    "><sheetData><row r=\"1\">" + inlineText("A1", "&a;") +
                    "</row></sheetData></worksheet>")
            << "bagian xl/worksheets/sheet1.xml memuat deklarasi DTD, yang tidak diizinkan"
            << QStringList();
        // The message names the cell that uses the shared text, row 2 and column 2, rather than
        // the part that holds it.
        QTest::newRow("xlsx: a shared text of a million characters")
            << ".xlsx"
            << xlsx("<row r=\"1\">" + inlineText("A1", "Kode") + inlineText("B1", "Nama") +
                        "</row><row r=\"2\">" + inlineText("A2", "A1") +
                        "<c r=\"B2\" t=\"s\"><v>0</v></c></row>",
                    "<sst " + kMain + "><si><t>" + QByteArray(1000000, 'x') + "</t></si></sst>")
            << tooLong << QStringList();
        QByteArray sheets;
        // The bound is inclusive, giving 10,001 sheets, one more than the limit.
        for (int i = 0; i <= 10000; ++i)
            sheets += "<sheet name=\"L" + QByteArray::number(i) + "\" r:id=\"rId1\"/>";
        QTest::newRow("xlsx: more sheets than Calc holds")
            << ".xlsx" << xlsx(inlineText("A1", "Kode"), {}, sheets)
            << "buku kerja memiliki lebih dari 10.000 lembar, batas buku kerja." << QStringList();
        // 300u << 20 is 314,572,800 bytes, above the 256 MB limit of 268,435,456. The part really
        // holds one short row, so only the stated size can cause the refusal.
        QTest::newRow("xlsx: a sheet that says it unpacks to 300 MB")
            << ".xlsx"
            << xlsx("<row r=\"1\">" + inlineText("A1", "A1") + "</row>", {},
                    "<sheet name=\"Daftar\" r:id=\"rId1\"/>",
                    {{"xl/worksheets/sheet1.xml", 300u << 20}})
            << "bagian xl/worksheets/sheet1.xml terlalu besar: lebih dari 256 MB setelah dibuka"
            << QStringList();
    }
    void workbooksThatAskForMore() {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(QStringList, rows);
        // Keeps each case honest: a workbook that grew past 102,400 bytes would no longer show a
        // small file asking for much.
        QVERIFY2(bytes.size() < 100 * 1024, qPrintable(QString::number(bytes.size())));
        QTemporaryDir folder;
        const QString path = folder.filePath("daftar" + suffix);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closing flushes buffered bytes to disk; the hash and the reader below open the path on
        // their own.
        file.close();
        const QByteArray before = hashOf(path);
        const workbook::Workbook book = workbook::open(path);
        // A sheet is read only from a workbook that opened. Otherwise the default result stands
        // in, with no rows, and the message comes from the workbook.
        const codelist::ReadResult read =
            book.error.isEmpty() ? workbook::readSheet(book, 0) : codelist::ReadResult{};
        const QString said = book.error.isEmpty() ? read.error : book.error;
        const QString named = QDir::toNativeSeparators(path);
        if (error.isEmpty()) {
            QVERIFY2(said.isEmpty(), qPrintable(said));
        } else {
            // The message names the file: the sheet's, or the workbook's where it is unreadable.
            const bool listed = said == "Lembar \"Daftar\" di " + named + ": " + error;
            // Either form is accepted, so a case need not say whether opening the workbook or
            // reading the sheet refuses it.
            const bool unreadable =
                said == "Buku kerja tidak dapat dibaca: " + named + "\n" + error;
            QVERIFY2(listed || unreadable, qPrintable(said));
        }
        // For a refused workbook the expected list is empty, so rows read before the limit was met
        // must not be handed back.
        QCOMPARE(shownRows(read.rows), rows);
        QCOMPARE(hashOf(path), before);
    }

    // List files (CSV, text) as large as a list file may be, or holding what no list holds.
    void listsThatAskForMore_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("rows");
        // Two bytes times 33,554,432 is 64 MB. There is no header here, so every line counts as a
        // row.
        QTest::newRow("64 MB of records of one character each")
            << QByteArray("1\n").repeated(32 * 1024 * 1024)
            << QString(
                   "Daftar menjadi 33.554.432 baris, lebih dari batas %1 baris. Tidak ada baris "
                   "yang diambil.")
                   .arg(countText(codelist::kMaxRows))
            << QStringList();
        QTest::newRow("one cell of 50 MB")
            << "Kode;Nama\nA1;" + QByteArray(50 * 1000 * 1000, 'x') + "\n"
            << "Baris 2, kolom 2 (Nama): isi sel lebih panjang dari batas 8.000 karakter."
            << QStringList();
        // Line breaks inside the quotes belong to the cell, so the message must still say row 2
        // however many lines the cell covers.
        QTest::newRow("one quoted cell of 50 MB across 25 million lines")
            << "Kode;Nama\nA1;\"" + QByteArray("x\n").repeated(25 * 1000 * 1000) + "\"\nB1;y\n"
            << "Baris 2, kolom 2 (Nama): isi sel lebih panjang dari batas 8.000 karakter."
            << QStringList();
        // The leading A and ten million more cells make 10,000,001 columns. With no header, two
        // are taken off for code and quantity, leaving 9,999,999.
        QTest::newRow("a line of ten million columns")
            << "A" + QByteArray(";x").repeated(10 * 1000 * 1000) + "\n"
            << "Daftar memiliki 9.999.999 kolom selain Kode Nomor dan Jumlah, lebih dari batas 50 "
               "kolom. Baris 1 berisi 10.000.001 kolom."
            << QStringList();
        // The limit is inclusive: 8,000 characters pass, both in the code column and in another
        // one.
        QTest::newRow("the longest cell a list holds")
            << "Kode;Nama\n" + QByteArray(8000, '7') + ";x\nA1;" + QByteArray(8000, 'y') + "\n"
            << QString() << QStringList{QString(8000, u'7') + " x1", "A1 x1"};
        // The overlong cell is itself the column's heading, so the message gives the column's
        // number without a name in brackets.
        QTest::newRow("one character more, in the header")
            << "Kode;" + QByteArray(8001, 'N') + "\nA1;x\n"
            << "Baris 1, kolom 2: isi sel lebih panjang dari batas 8.000 karakter."
            << QStringList();
        // The code column comes second here, so the check must also cover a column that stands
        // before it.
        QTest::newRow("one character more, in the header's first column")
            << QByteArray(8001, 'N') + ";Kode\nx;A1\n"
            << "Baris 1, kolom 1: isi sel lebih panjang dari batas 8.000 karakter."
            << QStringList();
    }
    void listsThatAskForMore() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(QStringList, rows);
        QTemporaryDir folder;
        const QString path = folder.filePath("daftar.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        const QByteArray before = hashOf(path);
        const codelist::ReadResult read = codelist::readListFile(path);
        // Unlike the workbook messages, these do not carry the file's name, so the whole text is
        // compared.
        QCOMPARE(read.error, error);
        QCOMPARE(shownRows(read.rows), rows);
        QCOMPARE(hashOf(path), before);
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestReadLimits)
#include "tst_readlimits.moc"
