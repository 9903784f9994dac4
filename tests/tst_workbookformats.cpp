// A workbook's number cells as the sheet shows them: Excel's format codes written the Indonesian
// way, and the workbooks LibreOffice Calc saves (tests/data/lists/make-lists.py) read with their
// prices, weights, percentages and dates as they stand on the sheet.
#include "codelist.h"
#include "numberformat.h"
#include "testsupport.h"
#include "workbook.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What format() gives for a code that leaves the cell its digits.
const QString kDigits = QStringLiteral("(digits)");

// A list's code and quantity columns, its field names, then each row: its code, "x", its
// quantity and its fields, "|" between them.
QStringList shownList(const codelist::ReadResult &read) {
    // An empty quantityColumn leaves nothing between two bars, so a list without one opens
    // "Kode||Harga".
    QStringList shown{read.codeColumn + "|" + read.quantityColumn + "|" +
                      read.fieldNames.join(u'|')};
    // An empty field still gets its bar: "A2 x1|FALSE|" is a row of two fields, the second empty.
    // Dropped or shifted fields therefore change the string.
    for (const CodeRow &row : read.rows)
        shown << row.code + " x" + QString::number(row.quantity) + "|" + row.fields.join(u'|');
    return shown;
}

// An .xlsx of one sheet: `styles` is xl/styles.xml's <numFmts> and <cellXfs>, `rows` the
// sheet's <row>s, `shared` the <si>s of its shared texts (none when empty).
QByteArray xlsx(const QByteArray &styles, const QByteArray &rows, bool date1904 = false,
                const QByteArray &shared = {}) {
    // The main namespace, set as the default on the root of each part except the relationships,
    // which has its own.
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // The parts hang together by name: the sheet's r:id "rId1" is looked up in workbook.xml.rels,
    // whose target is relative to xl/ and so leads to xl/worksheets/sheet1.xml. Renaming one end
    // alone leaves the workbook without its sheet.
    QList<std::pair<QByteArray, QByteArray>> parts{
        {"xl/workbook.xml",
         "<workbook " + ns +
             " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
             (date1904 ? "<workbookPr date1904=\"1\"/>" : "") +
             "<sheets><sheet name=\"Daftar\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/styles.xml", "<styleSheet " + ns + ">" + styles + "</styleSheet>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet " + ns + "><sheetData>" + rows + "</sheetData></worksheet>"}};
    // Without `shared` the archive has no shared texts at all, so a cell of type "s" then points
    // at nothing; cellsThatAskForTooMuch() counts on that.
    if (!shared.isEmpty())
        parts.append({"xl/sharedStrings.xml", "<sst " + ns + ">" + shared + "</sst>"});
    // The archive stays in memory: the tests write it to a file themselves, and one changes its
    // header bytes first.
    return zipArchive(parts);
}

// An .ods of one sheet: `styles` its automatic styles, `rows` its <table:table-row>s.
QByteArray ods(const QByteArray &styles, const QByteArray &rows) {
    return zipArchive(
        {{"META-INF/manifest.xml",
          "<manifest:manifest "
          "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"/>"},
         {"content.xml",
          "<office:document-content "
          "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
          "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\">"
          "<office:automatic-styles>" +
              styles +
              "</office:automatic-styles><office:body><office:spreadsheet>"
              "<table:table table:name=\"Daftar\">" +
              rows +
              "</table:table></office:spreadsheet></office:body></office:document-content>"}});
}

// The text goes into the XML as it is, so a caller passing & or < must escape it.
QByteArray odsText(const char *text) {
    return QByteArray("<table:table-cell office:value-type=\"string\"><text:p>") + text +
           "</text:p></table:table-cell>";
}

// The cell carries no <text:p>, so what it shows has to come from office:value and its style. The
// value is passed as text, which puts a 13-digit code in the file digit for digit; an empty
// `style` names no style.
QByteArray odsNumber(const char *style, const char *value) {
    return QByteArray("<table:table-cell table:style-name=\"") + style +
           "\" office:value-type=\"float\" office:value=\"" + value + "\"/>";
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The format tests call numberformat directly, the
// others go through a file, workbook::open() and workbook::readSheet().
class TestWorkbookFormats : public QObject {
    Q_OBJECT

  private slots:
    // A number as a cell of that format shows it, the Indonesian way.
    void aNumberShowsAsItsFormatWritesIt_data() {
        // The column names and types must match the QFETCH calls of the test, and each row streams
        // its values in this order.
        QTest::addColumn<QString>("code");
        // Qt Test checks a streamed value's type against its column, so the values are written as
        // doubles: 38500.0, not 38500.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("thousands grouped") << "#,##0" << 38500.0 << "38.500";
        // Thirteen digits are past a 32-bit integer but well within the whole numbers a double
        // holds exactly, so no digit may change.
        QTest::newRow("an EAN grouped") << "#,##0" << 8991234567891.0 << "8.991.234.567.891";
        // The half rounds up before the grouping: 1234567.5 becomes 1234568, then 1.234.568.
        QTest::newRow("grouped, rounded") << "#,##0" << 1234567.5 << "1.234.568";
        // Code and result swap their marks: the comma of the code groups with a point, and its
        // point becomes the decimal comma.
        QTest::newRow("grouped with decimals") << "#,##0.00" << 1250.5 << "1.250,50";
        QTest::newRow("under a thousand") << "#,##0" << 999.0 << "999";
        // The nearest double to 2.675 lies a little below it, so rounding the binary value would
        // give 2,67. The sheet rounds the decimal digits as typed, giving 2,68.
        QTest::newRow("decimals rounded as a sheet rounds") << "0.00" << 2.675 << "2,68";
        // 0.125 is exact in binary, a true tie: rounding half to even would give 0,12.
        QTest::newRow("half a cent up") << "0.00" << 0.125 << "0,13";
        // With one section the minus is added by the formatter, and the half rounds away from
        // zero: -0.005 becomes -0,01.
        QTest::newRow("negative, one section") << "0.00" << -0.005 << "-0,01";
        QTest::newRow("zeros in front") << "00000" << 123.0 << "00123";
        // A # shows no digit where there is none of worth: the whole part 0 vanishes, and so does
        // the second decimal.
        QTest::newRow("no whole digit") << "#.##" << 0.5 << ",5";
        // A comma after the last digit place divides by a thousand instead of grouping: 1500000
        // becomes 1500, shown as 1.500.
        QTest::newRow("in thousands") << "#,##0," << 1500000.0 << "1.500";
        QTest::newRow("a unit in quotes") << "0.0\" kg\"" << 12.5 << "12,5 kg";
        // Each backslash makes the next character plain text. Read bare, the s would be the
        // seconds of a date format.
        QTest::newRow("a unit after backslashes") << "0\\ \\p\\c\\s" << 3.0 << "3 pcs";
        // A semicolon parts the sections of a code, but not inside quotes. Split there, this code
        // would lose its digit place.
        QTest::newRow("a semicolon in quotes") << "\"a;b \"0" << 5.0 << "a;b 5";
        // The percent sign multiplies by a hundred as well as being shown: 0.15 becomes 15%.
        QTest::newRow("percent") << "0%" << 0.15 << "15%";
        QTest::newRow("percent with decimals") << "0.00%" << 0.0125 << "1,25%";
        // Escaped, the sign is plain text and multiplies nothing, so 15 stays 15 and not 1500.
        QTest::newRow("a percent sign escaped") << "0\\%" << 15.0 << "15%";
        // Of a [$...] block the sheet shows what stands between the $ and the dash, here Rp; the
        // rest is not shown.
        QTest::newRow("Rupiah as Calc writes it") << "[$Rp-421]\\ #,##0" << 38500.0 << "Rp 38.500";
        // The added minus goes before the whole text, symbol included, not between Rp and the
        // digits.
        QTest::newRow("Rupiah negative") << "[$Rp-421]\\ #,##0" << -38500.0 << "-Rp 38.500";
        // A second section writes its own minus, here the escaped one, and is given the value
        // without its sign; otherwise two would show. The colour in brackets leaves no text.
        QTest::newRow("Rupiah's red minus section")
            << "[$Rp-421]\\ #,##0.00;[RED]\\-[$Rp-421]\\ #,##0.00" << -1250.5 << "-Rp 1.250,50";
        // The brackets stand for the sign, so no minus is added beside them.
        QTest::newRow("negative in brackets") << "#,##0;(#,##0)" << -1500.0 << "(1.500)";
        QTest::newRow("the zero section") << "#,##0;-#,##0;\"nihil\"" << 0.0 << "nihil";
        // The third section is there but empty, so the cell shows an empty text. That is an
        // answer, unlike a code that leaves the cell its digits.
        QTest::newRow("zero hidden") << "0;-0;;@" << 0.0 << "";
        // An underscore leaves a gap as wide as the next character and a star repeats the next one
        // to fill the column. Both are layout for a column's width, so no space or dash of theirs
        // reaches the text.
        QTest::newRow("accounting spacing and fill")
            << "_-* #,##0_-;-* #,##0_-" << 38500.0 << "38.500";
        QTest::newRow("a colour") << "[Blue]#,##0" << 38500.0 << "38.500";
        // General on its own keeps the digits, but beside other text the number is written out,
        // with a decimal comma.
        QTest::newRow("General inside text") << "\"Stok \"General" << 7.5 << "Stok 7,5";
        // The hundredfold comes before General writes the number: 0.125 becomes 12.5, then 12,5%.
        QTest::newRow("General in percent") << "General%" << 0.125 << "12,5%";
        // A date is a count of days, and 46752 is the last day of 2027; the date rows below build
        // on it, 46757 being five days later and 46784 thirty-two.
        QTest::newRow("date, day first") << "dd/mm/yyyy" << 46752.0 << "31/12/2027";
        // Four m's give the month's full name, in Indonesian; the bracket here has no symbol
        // before its dash, so it shows nothing.
        QTest::newRow("date as Calc writes it for Indonesia")
            << "[$-421]d\\ mmmm\\ yyyy" << 46784.0 << "1 Februari 2028";
        QTest::newRow("short month, two-digit year") << "d mmm yy" << 46784.0 << "1 Feb 28";
        QTest::newRow("day name") << "dddd, d mmm yyyy" << 46752.0 << "Jumat, 31 Des 2027";
        QTest::newRow("capitals, dashes") << "DD-MM-YY" << 46757.0 << "05-01-28";
        // Day 0 is 30/12/1899, as Calc counts. Excel calls day 1 1/1/1900, because it counts a 29
        // February 1900 that never was.
        QTest::newRow("the first day counted") << "dd/mm/yyyy" << 1.0 << "31/12/1899";
        // From day 61 on Excel and Calc agree, the extra day lying behind them.
        QTest::newRow("1 March 1900") << "dd/mm/yyyy" << 61.0 << "01/03/1900";
        // After an hour mm means minutes, though earlier in the same code it is the month. The
        // fraction is the time: 0.4375 of 24 hours is 10.5 hours, 10:30.
        QTest::newRow("date and time, mm as minutes")
            << "dd/mm/yyyy hh:mm" << 46752.4375 << "31/12/2027 10:30";
        // With no hour before it, the seconds after it make mm minutes: 90 of a day's 86400
        // seconds show as 01:30.
        QTest::newRow("mm before seconds") << "mm:ss" << (90.0 / 86400) << "01:30";
        // AM/PM turns the hour to a 12-hour clock: 0.75 of a day is 18:00, shown as 6:00 PM.
        QTest::newRow("afternoon, 12 hours") << "h:mm AM/PM" << 0.75 << "6:00 PM";
        // Brackets round the h let the hours run on past 24: a day and a half is 36:00, where a
        // plain h would give 12:00.
        QTest::newRow("hours elapsed") << "[h]:mm" << 1.5 << "36:00";
        // A built-in format is known by number alone, without a code in the workbook, so builtIn()
        // supplies the code that format() then reads.
        QTest::newRow("Excel's short date (14)")
            << numberformat::builtIn(14) << 46752.0 << "31/12/2027";
        QTest::newRow("Excel's #,##0.00 (4)") << numberformat::builtIn(4) << 38500.0 << "38.500,00";
        QTest::newRow("Excel's 0.00% (10)") << numberformat::builtIn(10) << 0.5 << "50,00%";
        QTest::newRow("General keeps the digits") << "General" << 38500.0 << kDigits;
        QTest::newRow("text format keeps the digits") << "@" << 38500.0 << kDigits;
        QTest::newRow("no format keeps the digits") << "" << 38500.0 << kDigits;
        QTest::newRow("scientific keeps the digits") << "0.00E+00" << 12345.0 << kDigits;
        QTest::newRow("a fraction keeps the digits") << "# ?/?" << 1.5 << kDigits;
        QTest::newRow("a date before the first day") << "dd/mm/yyyy" << -1.0 << kDigits;
        QTest::newRow("a code too long to be a shop's")
            << QString(5000, u'0') << 38500.0 << kDigits;
        // The code has 992 characters, fewer than the 1,000 another test sees accepted, so it is
        // the result that is too long: 21 whole digits, a comma and 990 decimals make 1,012
        // characters.
        QTest::newRow("a text too long for a label")
            << "0." + QString(990, u'0') << 1e20 << kDigits;
    }
    void aNumberShowsAsItsFormatWritesIt() {
        QFETCH(QString, code);
        QFETCH(double, value);
        QFETCH(QString, shown);
        // format() returns an optional: without a value the row expects kDigits, which keeps
        // "leave the digits" apart from the empty text of a hidden zero.
        QCOMPARE(numberformat::format(value, code).value_or(kDigits), shown);
    }

    // A date format is told from a number format by its letters outside quotes and brackets.
    void aDateFormatIsKnownByItsLetters_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date");
        // The ids go through builtIn() first, so the row fails if either the code it gives or the
        // judgement of that code is off. Times count as dates here.
        for (const int id : {14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47})
            QTest::addRow("Excel's %d", id) << numberformat::builtIn(id) << true;
        QTest::newRow("day first, capitals") << "DD/MM/YYYY" << true;
        QTest::newRow("a unit in quotes") << "0.0\" kg\"" << false;
        // The d of Red is inside brackets, so it does not count as a day.
        QTest::newRow("red") << "[Red]#,##0" << false;
        QTest::newRow("Rupiah") << "[$Rp-421]\\ #,##0" << false;
        // A backslash shields a letter as quotes do: this d is text after the number.
        QTest::newRow("an escaped d") << "0\\d" << false;
        QTest::newRow("General") << "General" << false;
    }
    void aDateFormatIsKnownByItsLetters() {
        QFETCH(QString, code);
        QFETCH(bool, date);
        QCOMPARE(numberformat::isDate(code), date);
    }

    // Calc's workbooks read with every field as the sheet shows it, and the code and quantity
    // as their values, though the sheet shows those grouped and with decimals.
    void aWorkbookShowsItsCellsAsTheSheetDoes_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "formats.xlsx";
        QTest::newRow("ods") << "formats.ods";
    }
    void aWorkbookShowsItsCellsAsTheSheetDoes() {
        QFETCH(QString, file);
        // LISTS_DIR is set by the build and points at the saved lists, so the test does not depend
        // on the folder it is started from.
        const workbook::Workbook book = workbook::open(QString(LISTS_DIR) + "/" + file);
        // An empty error means success. It is checked before the sheet is read, so that a failure
        // shows the reader's own message and not a difference between lists.
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        const codelist::ReadResult read = workbook::readSheet(book, 0);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        // One expectation serves both files, so the two readers must agree. A Stok of 7.5 keeps
        // its point, for its digits are left as they are, while 12,5 kg went through a format and
        // has the comma.
        QCOMPARE(shownList(read),
                 (QStringList{"Barcode|Jumlah|Nama Barang|Harga|Berat|Diskon|Kedaluwarsa|Catatan|"
                              "Stok|Harga Grosir|Terjual",
                              "8991234567891 x2|Kopi Gayo|Rp 38.500|12,5 kg|15%|31/12/2027|"
                              "Simpan di tempat kering|0|Rp 1.250,50|38.500",
                              "8991234567907 x1|Sabun Refill|Rp 12.500|0,3 kg|13%|1 Februari 2028|"
                              "|1250|-Rp 1.250,50|1.234.567",
                              "8991234567914 x3|Teh Melati|Rp 0|1,0 kg|100%|05/01/2028|Promo|7.5|"
                              "Rp 0,00|999"}));
    }

    // Workbooks made here as other programs write them, and as one built to hurt would be: a
    // format code of a million characters, more styles than any workbook holds, styles that name
    // each other round in a circle. Each reads at once; cells of styles past the limits keep their
    // digits; Excel for Mac's day numbers (from 1904) still give the date; an .ods row's default
    // style shows its cells, and a date cell written without its text comes as its date.
    void workbooksMadeByHand_data() {
        // The suffix becomes the end of the file's name, the bytes its content, and `shown` is
        // what shownList() must give.
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("shown");
        // A cell's style is a position in <cellXfs>, not a numFmtId: position 0 is the Rupiah
        // format, 1 the million-character one, 2 to 100001 the built-in 3, and 100002 Rupiah
        // again.
        QByteArray formats = "<numFmts><numFmt numFmtId=\"164\" formatCode=\"[$Rp-421]\\ #,##0\"/>"
                             "<numFmt numFmtId=\"165\" formatCode=\"" +
                             QByteArray(1000000, '0') + "\"/>";
        // A hundred thousand formats that no cell style uses: they test only what it costs to read
        // them.
        for (int id = 166; id < 100166; ++id)
            formats += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\"0.00\"/>";
        formats += "</numFmts><cellXfs><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>";
        for (int i = 0; i < 100000; ++i)
            formats += "<xf numFmtId=\"3\"/>";
        // Rupiah again on purpose: a cell at this position would show Rp 38.500 if the limit did
        // not hold, so its bare 38500 proves the style was left unread.
        formats += "<xf numFmtId=\"164\"/></cellXfs>";
        // `style` is written as given, so a row can name any position, even one past the end of
        // the list.
        const auto cell = [](const char *at, const char *style, const char *value) {
            return QByteArray("<c r=\"") + at + "\" s=\"" + style + "\"><v>" + value + "</v></c>";
        };
        // The text sits in the cell itself, so these sheets need no shared texts part.
        const auto text = [](const char *at, const char *value) {
            return QByteArray("<c r=\"") + at + "\" t=\"inlineStr\"><is><t>" + value +
                   "</t></is></c>";
        };
        // All prices are the same 38500, so any difference between the columns comes from the
        // style. The code in A2 has the Rupiah style too, yet must be read as its bare digits.
        const QByteArray rows =
            "<row r=\"1\">" + text("A1", "Kode") + text("B1", "Harga") + text("C1", "Panjang") +
            text("D1", "Jauh") + text("E1", "Dekat") + text("F1", "Terakhir") +
            text("G1", "Lewat") + "</row><row r=\"2\">" + cell("A2", "0", "8991234567891") +
            cell("B2", "0", "38500") + cell("C2", "1", "38500") + cell("D2", "100002", "38500") +
            cell("E2", "2", "38500") + cell("F2", "65535", "38500") + cell("G2", "65536", "38500") +
            "</row>";
        // 65,536 cell formats are kept: the last one read formats, the one after it none.
        QTest::newRow("xlsx") << ".xlsx" << xlsx(formats, rows)
                              << QStringList{"Kode||Harga|Panjang|Jauh|Dekat|Terakhir|Lewat",
                                             "8991234567891 x1|Rp 38.500|38500|38500|38.500|"
                                             "38.500|38500"};
        // A code the sheet pads with zeros (a UPC in a column formatted 000000000000) keeps them;
        // one it groups by thousands is its digits.
        QTest::newRow("xlsx, a UPC's leading zero")
            << ".xlsx"
            << xlsx("<numFmts><numFmt numFmtId=\"164\" formatCode=\"000000000000\"/></numFmts>"
                    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"3\"/>"
                    "</cellXfs>",
                    "<row r=\"1\">" + text("A1", "Kode") + text("B1", "Stok") +
                        "</row><row r=\"2\">" + cell("A2", "1", "36000291452") +
                        cell("B2", "1", "7") + "</row><row r=\"3\">" +
                        cell("A3", "2", "8991234567891") + cell("B3", "0", "7") + "</row>")
            << QStringList{"Kode||Stok", "036000291452 x1|000000000007", "8991234567891 x1|7"};
        // Day counts from 1904 run 1462 behind the others: 45290 + 1462 = 46752, the 31/12/2027 of
        // the format tests. Ignoring date1904 would put the date about four years early.
        QTest::newRow("xlsx from Excel for Mac")
            << ".xlsx"
            << xlsx("<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>",
                    "<row r=\"1\">" + text("A1", "Kode") + text("B1", "Kedaluwarsa") +
                        "</row><row r=\"2\">" + cell("A2", "0", "8991234567891") +
                        cell("B2", "1", "45290") + "</row>",
                    true)
            << QStringList{"Kode||Kedaluwarsa", "8991234567891 x1|31/12/2027"};
        // A format code as long as one is read: 996 digit places grouped by thousands.
        QTest::newRow("xlsx, a format code of 1,000 characters")
            << ".xlsx"
            << xlsx("<numFmts><numFmt numFmtId=\"164\" formatCode=\"" + QByteArray(996, '#') +
                        ",##0\"/></numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"
                        "</cellXfs>",
                    "<row r=\"1\">" + text("A1", "Kode") + text("B1", "Harga") +
                        "</row><row r=\"2\">" + cell("A2", "0", "8991234567891") +
                        cell("B2", "1", "38500") + "</row>")
            << QStringList{"Kode||Harga", "8991234567891 x1|38.500"};
        // Excel keeps a text typed in parts of their own fonts as runs, and a Japanese name with
        // its reading (<rPh>, furigana), which the sheet does not show; a formula's text result
        // is text, the leading zero of a code made by one kept.
        QTest::newRow("xlsx, shared texts in runs and with their reading, a formula's text")
            << ".xlsx"
            << xlsx({},
                    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c><c r=\"B1\" t=\"s\"><v>3</v>"
                    "</c><c r=\"C1\" t=\"s\"><v>4</v></c></row><row r=\"2\">" +
                        text("A2", "A1") + "<c r=\"B2\" t=\"s\"><v>0</v></c></row><row r=\"3\">" +
                        text("A3", "A2") +
                        "<c r=\"B3\" t=\"s\"><v>1</v></c></row><row r=\"4\"><c r=\"A4\" "
                        "t=\"str\"><f>\"0\"&amp;C4</f><v>036000291452</v></c><c r=\"C4\">"
                        "<v>36000291452</v></c></row>",
                    false,
                    "<si><r><t xml:space=\"preserve\">Kopi </t></r><r><rPr><b/></rPr><t>Gayo</t>"
                    "</r></si><si><t>緑茶</t><rPh sb=\"0\" eb=\"2\"><t>リョクチャ</t></rPh>"
                    "<phoneticPr fontId=\"1\"/></si><si><t>Kode</t></si><si><t>Nama</t></si>"
                    "<si><t>Angka</t></si>")
            << QStringList{"Kode||Nama|Angka", "A1 x1|Kopi Gayo|", "A2 x1|緑茶|",
                           "036000291452 x1||36000291452"};

        // The number style "Panjang" ends in a million-character text and the cell style "panjang"
        // uses it; the names differ in case alone. The styles "a" and "b" are each other's parent,
        // so a search for a format up the parents must stop by itself.
        QByteArray styles = "<number:currency-style style:name=\"Rp\"><number:currency-symbol>Rp"
                            "</number:currency-symbol><number:text> </number:text><number:number "
                            "number:decimal-places=\"0\" number:grouping=\"true\"/>"
                            "</number:currency-style><number:number-style style:name=\"Panjang\">"
                            "<number:number/><number:text>" +
                            QByteArray(1000000, 'x') +
                            "</number:text></number:number-style>"
                            "<style:style style:name=\"panjang\" style:family=\"table-cell\" "
                            "style:data-style-name=\"Panjang\"/>"
                            "<style:style style:name=\"a\" style:family=\"table-cell\" "
                            "style:parent-style-name=\"b\"/>"
                            "<style:style style:name=\"b\" style:family=\"table-cell\" "
                            "style:parent-style-name=\"a\"/>";
        // s0 to s99999 all name the same Rupiah format, so a cell of s99999 that keeps its digits
        // shows that the limit on styles was met, not that its format was bad.
        for (int i = 0; i < 100000; ++i)
            styles += "<style:style style:name=\"s" + QByteArray::number(i) +
                      "\" style:family=\"table-cell\" style:data-style-name=\"Rp\"/>";
        // Three of the four prices keep their digits for different reasons: a text too long, a
        // circle of parents, a style past the limit. Only s0 gives Rp 38.500.
        QTest::newRow("ods") << ".ods"
                             << ods(styles,
                                    "<table:table-row>" + odsText("Kode") + odsText("Panjang") +
                                        odsText("Putaran") + odsText("Jauh") + odsText("Dekat") +
                                        "</table:table-row><table:table-row>" +
                                        odsNumber("s0", "8991234567891") +
                                        odsNumber("panjang", "38500") + odsNumber("a", "38500") +
                                        odsNumber("s99999", "38500") + odsNumber("s0", "38500") +
                                        "</table:table-row>")
                             << QStringList{"Kode||Panjang|Putaran|Jauh|Dekat",
                                            "8991234567891 x1|38500|38500|38500|Rp 38.500"};
        // The price has no style and takes the row's "rp"; "grosir" has no format and takes its
        // parent's. The second date names "Default" itself, which overrides the row's style and
        // has no date format here, so it shows as 2027-06-30 and not as Rupiah.
        QTest::newRow("ods written by a program")
            << ".ods"
            << ods("<number:currency-style style:name=\"Rp\"><number:currency-symbol>Rp"
                   "</number:currency-symbol><number:text> </number:text><number:number "
                   "number:decimal-places=\"0\" number:grouping=\"true\"/></number:currency-style>"
                   "<number:date-style style:name=\"Tgl\"><number:day number:style=\"long\"/>"
                   "<number:text>/</number:text><number:month number:style=\"long\"/>"
                   "<number:text>/</number:text><number:year number:style=\"long\"/>"
                   "</number:date-style><style:style style:name=\"rp\" style:family=\"table-cell\" "
                   "style:data-style-name=\"Rp\"/><style:style style:name=\"tgl\" "
                   "style:family=\"table-cell\" style:data-style-name=\"Tgl\"/>"
                   "<style:style style:name=\"grosir\" style:family=\"table-cell\" "
                   "style:parent-style-name=\"rp\"/>",
                   "<table:table-row>" + odsText("Kode") + odsText("Harga") +
                       odsText("Kedaluwarsa") + odsText("Dibuat") + odsText("Grosir") +
                       "</table:table-row><table:table-row "
                       "table:default-cell-style-name=\"rp\">"
                       "<table:table-cell office:value-type=\"float\" "
                       "office:value=\"8991234567891\"/><table:table-cell "
                       "office:value-type=\"currency\" office:value=\"38500\"/>"
                       "<table:table-cell table:style-name=\"tgl\" office:value-type=\"date\" "
                       "office:date-value=\"2027-12-31\"/><table:table-cell "
                       "table:style-name=\"Default\" office:value-type=\"date\" "
                       "office:date-value=\"2027-06-30\"/><table:table-cell "
                       "table:style-name=\"grosir\" office:value-type=\"float\" "
                       "office:value=\"12500\"/></table:table-row>")
            << QStringList{"Kode||Harga|Kedaluwarsa|Dibuat|Grosir",
                           "8991234567891 x1|Rp 38.500|31/12/2027|2027-06-30|Rp 12.500"};
        // A cell of truth holds 1 or 0 (some programs write true and false): the sheet shows
        // TRUE or FALSE, the words the workbook's formulas are written in, whatever language the
        // Excel that opens it speaks.
        QTest::newRow("xlsx, cells of truth")
            << ".xlsx"
            << xlsx({}, "<row r=\"1\">" + text("A1", "Kode") + text("B1", "Aktif") +
                            text("C1", "Promo") + "</row><row r=\"2\">" + text("A2", "A1") +
                            "<c r=\"B2\" t=\"b\"><v>1</v></c><c r=\"C2\" t=\"b\"><v>0</v></c>"
                            "</row><row r=\"3\">" +
                            text("A3", "A2") +
                            "<c r=\"B3\" t=\"b\"><f>1=2</f><v>0</v></c></row>"
                            "<row r=\"4\">" +
                            text("A4", "A3") +
                            "<c r=\"B4\" t=\"b\"><v>true</v></c><c r=\"C4\" t=\"b\"><v>False</v>"
                            "</c></row>")
            << QStringList{"Kode||Aktif|Promo", "A1 x1|TRUE|FALSE", "A2 x1|FALSE|",
                           "A3 x1|TRUE|FALSE"};
        // LibreOffice writes equal neighbours as one cell repeated, equal rows as one row
        // repeated, and the empty rest of each row and of the sheet the same way.
        const QByteArray price = "<table:table-cell table:number-columns-repeated=\"2\" "
                                 "office:value-type=\"float\" office:value=\"5000\"/>";
        // Calc fills a row to the sheet's edge with one empty cell repeated; these 16,000 must add
        // no columns to the list.
        const QByteArray edge = "<table:table-cell table:number-columns-repeated=\"16000\"/>";
        // The text "ada" repeated twice fills the fourth and fifth columns, one more than the
        // headings name, so the fifth is called "Kolom 5" and is empty in the row of A1. The row
        // of A2, repeated twice, gives two rows; the million empty ones give none.
        QTest::newRow("ods, repeated cells and rows as Calc writes them")
            << ".ods"
            << ods({}, "<table:table-row>" + odsText("Kode") + odsText("Harga") +
                           odsText("Grosir") + odsText("Stok") + edge +
                           "</table:table-row><table:table-row>" + odsText("A1") + price +
                           odsNumber("", "7") + edge +
                           "</table:table-row><table:table-row "
                           "table:number-rows-repeated=\"2\">" +
                           odsText("A2") + odsNumber("", "4500") +
                           "<table:table-cell/><table:table-cell "
                           "table:number-columns-repeated=\"2\" office:value-type=\"string\">"
                           "<text:p>ada</text:p></table:table-cell>" +
                           edge +
                           "</table:table-row><table:table-row "
                           "table:number-rows-repeated=\"1048000\">" +
                           edge + "</table:table-row>")
            << QStringList{"Kode||Harga|Grosir|Stok|Kolom 5", "A1 x1|5000|5000|7|",
                           "A2 x1|4500||ada|ada", "A2 x1|4500||ada|ada"};
    }
    void workbooksMadeByHand() {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, shown);
        // The folder and what is in it are deleted when this goes out of scope, also when a check
        // fails and returns early.
        QTemporaryDir folder;
        const QString path = folder.filePath("daftar" + suffix);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closing writes out what the file object still buffers; open() reads by path and could
        // otherwise find the workbook cut short.
        file.close();
        QElapsedTimer timer;
        // Started after the file is written, so the time covers opening, reading and comparing,
        // not the making of the workbook.
        timer.start();
        const workbook::Workbook book = workbook::open(path);
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        const codelist::ReadResult read = workbook::readSheet(book, 0);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(shownList(read), shown);
        // Ten seconds is far more than a plain read takes; it catches work that grows with the
        // square of the styles or the length of a code.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    // A workbook saved with a password is called so, never damaged: LibreOffice keeps its parts
    // encrypted and names the key in its manifest (dilindungi.ods: Calc 7.4 saved it with the
    // password "rahasia"); a zip archive may encrypt its parts itself.
    void aWorkbookWithAPasswordIsCalledSo_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("bytes");
        QFile saved(QString(LISTS_DIR) + "/dilindungi.ods");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QTest::newRow("ods saved by Calc with a password") << ".ods" << saved.readAll();
        // What the sheet holds does not matter, since the file must be refused before any cell is
        // read.
        QByteArray encrypted = xlsx({}, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
        // The flag of an encrypted part, in each part's local header and directory entry.
        for (qsizetype at = 0; (at = encrypted.indexOf("PK\x03\x04", at)) >= 0; at += 4)
            encrypted[at + 6] = char(encrypted[at + 6] | 1);
        // A directory entry has two version fields before its flags, which puts them at byte 8.
        // Both places are marked, so it does not matter which of them a reader looks at.
        for (qsizetype at = 0; (at = encrypted.indexOf("PK\x01\x02", at)) >= 0; at += 4)
            encrypted[at + 8] = char(encrypted[at + 8] | 1);
        QTest::newRow("xlsx whose archive encrypts its parts") << ".xlsx" << encrypted;
    }
    void aWorkbookWithAPasswordIsCalledSo() {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        const QString path = folder.filePath("daftar" + suffix);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        const workbook::Workbook book = workbook::open(path);
        // The message is compared whole, path included. It shows the path with the system's own
        // separators, hence toNativeSeparators().
        QCOMPARE(book.error, "Buku kerja tidak dapat dibaca: " + QDir::toNativeSeparators(path) +
                                 "\nberkas dilindungi kata sandi. Buka di Excel atau "
                                 "LibreOffice, lalu simpan tanpa kata sandi.");
        // Reading a sheet of a workbook that failed to open is allowed: it gives no rows and hands
        // on the same error, so a caller may check just once, at the end.
        const codelist::ReadResult read = workbook::readSheet(book, 0);
        QVERIFY(read.rows.isEmpty());
        QCOMPARE(read.error, book.error);
    }

    // Small files that would expand without bound, or point at what is not there: a run of a
    // billion spaces is cut to what a cell shows; a shared text that is none refuses the file.
    void cellsThatAskForTooMuch() {
        QTemporaryDir folder;
        // The file's name depends on the suffix alone, so two calls with the same one would write
        // to the same file; the two below differ.
        const auto read = [&folder](const char *suffix, const QByteArray &bytes) {
            const QString path = folder.filePath(QString("daftar") + suffix);
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            file.close();
            return workbook::readSheet(workbook::open(path), 0);
        };
        // The <text:s> element stands for as many spaces as its text:c says: a few dozen bytes
        // that would become a gigabyte if written out.
        const codelist::ReadResult spaces = read(
            ".ods", ods({}, "<table:table-row>" + odsText("Kode") + odsText("Nama") +
                                "</table:table-row><table:table-row>" + odsText("A1") +
                                "<table:table-cell office:value-type=\"string\"><text:p>A<text:s "
                                "text:c=\"1000000000\"/>B</text:p></table:table-cell>"
                                "</table:table-row>"));
        QVERIFY2(spaces.error.isEmpty(), qPrintable(spaces.error));
        // The cut falls on the run, not on the cell's end: a thousand spaces stay and the B after
        // them is kept. value(0) gives an empty default when there is no such row, so the
        // comparison fails instead of crashing.
        QCOMPARE(spaces.rows.value(0).fields.value(0), "A" + QString(1000, u' ') + "B");
        // A cell of type "s" holds a number into the shared texts; here it is the letter x, and
        // the workbook has no shared texts either.
        const codelist::ReadResult shared = read(
            ".xlsx", xlsx({}, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is>"
                              "</c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>x</v></c></row>"));
        // The sheet is refused as a whole rather than read with an empty cell, which might pass
        // for a row without a code.
        QVERIFY(shared.rows.isEmpty());
        QVERIFY2(shared.error.contains("teks bersama \"x\" tidak ada"), qPrintable(shared.error));
    }
};

// No window is needed, so the tests run with a core application and work without a display. The
// .moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_GUILESS_MAIN(TestWorkbookFormats)
#include "tst_workbookformats.moc"
