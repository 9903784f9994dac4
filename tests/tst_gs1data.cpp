// GS1 data from a list's row: AIs made from values as shops and producers type them, checked,
// ordered and written as element strings, the text under a symbol and GS1 Digital Link URIs.
#include "gs1columns.h"
#include "gs1data.h"

#include <QHash>
#include <QTest>

using gs1columns::Setup;

namespace {

// A row of a list, by column name ("Kode Nomor" its code).
using Row = QHash<QString, QString>;

gs1columns::RowData dataOf(const Setup &setup, const QString &symbology, const Row &row) {
    return gs1columns::rowData(setup, symbology, [&row](const QString &name) {
        return row.contains(name) ? std::optional<QString>(row.value(name)) : std::nullopt;
    });
}

// The columns of a producer's list, as its header names them.
Setup producerSetup(bool digitalLink = false) {
    Setup setup;
    setup.enabled = true;
    setup.digitalLink = digitalLink;
    setup.columns =
        gs1columns::suggestedColumns({"Nama Barang", "No. Batch", "Kedaluwarsa", "Tanggal Produksi",
                                      "Serial", "Berat bersih (kg)", "Harga"});
    return setup;
}

} // namespace

class TestGs1Data : public QObject {
    Q_OBJECT

  private slots:
    // A row's values, each under its column, to the element string, the text under the
    // symbol and the Digital Link URI, or the reason the row is refused.
    void rowsBecomeGs1Data_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("elements"); // for GS1 DataMatrix
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("uri"); // for the Digital Link QR
        QTest::addColumn<QString>("problem");
        QTest::newRow("GTIN-13, date typed with slashes")
            << "8991234567891"
            << "A123"
            << "31/12/2027"
            << ""
            << "[01]08991234567891[17]271231[10]A123"
            << "(01) 08991234567891 (17) 271231 (10) A123"
            << "https://id.gs1.org/01/08991234567891/10/A123?17=271231"
            << "";
        QTest::newRow("GTIN-14, date with dashes")
            << "18991234567898"
            << "z9-Z0"
            << "1-2-2028"
            << ""
            << "[01]18991234567898[17]280201[10]z9-Z0"
            << "(01) 18991234567898 (17) 280201 (10) z9-Z0"
            << "https://id.gs1.org/01/18991234567898/10/z9-Z0?17=280201"
            << "";
        QTest::newRow("date as the sheet holds it (a day number)")
            << "8991234567891"
            << ""
            << "46752"
            << ""
            << "[01]08991234567891[17]271231"
            << "(01) 08991234567891 (17) 271231"
            << "https://id.gs1.org/01/08991234567891?17=271231"
            << "";
        QTest::newRow("ISO date, as a workbook's date cell")
            << "8991234567891"
            << ""
            << "2027-12-31"
            << ""
            << "[01]08991234567891[17]271231"
            << "(01) 08991234567891 (17) 271231"
            << "https://id.gs1.org/01/08991234567891?17=271231"
            << "";
        QTest::newRow("a sheet's long date, in Indonesian")
            << "8991234567891"
            << ""
            << "31 Desember 2027"
            << ""
            << "[01]08991234567891[17]271231"
            << "(01) 08991234567891 (17) 271231"
            << "https://id.gs1.org/01/08991234567891?17=271231"
            << "";
        QTest::newRow("YYMMDD, 29 February of a leap year")
            << "8991234567891"
            << ""
            << "280229"
            << ""
            << "[01]08991234567891[17]280229"
            << "(01) 08991234567891 (17) 280229"
            << "https://id.gs1.org/01/08991234567891?17=280229"
            << "";
        QTest::newRow("YYMMDD, 29 February of another year")
            << "8991234567891"
            << ""
            << "270229"
            << ""
            << ""
            << ""
            << ""
            << "Kedaluwarsa (AI 17): \"270229\" bukan tanggal (tulis misalnya 31/12/2027).";
        QTest::newRow("YYMMDD, a 13th month")
            << "8991234567891"
            << ""
            << "271301"
            << ""
            << ""
            << ""
            << ""
            << "Kedaluwarsa (AI 17): \"271301\" bukan tanggal (tulis misalnya 31/12/2027).";
        QTest::newRow("YYMMDD with day 00, the month's end")
            << "8991234567891"
            << ""
            << "271200"
            << ""
            << "[01]08991234567891[17]271200"
            << "(01) 08991234567891 (17) 271200"
            << "https://id.gs1.org/01/08991234567891?17=271200"
            << "";
        QTest::newRow("net weight 1,250 kg, variable measure")
            << "98991234567894"
            << ""
            << ""
            << "1,250"
            << "[01]98991234567894[3103]001250"
            << "(01) 98991234567894 (3103) 001250"
            << "https://id.gs1.org/01/98991234567894?3103=001250"
            << "";
        QTest::newRow("net weight as a sheet's number")
            << "8991234567891"
            << ""
            << ""
            << "0.5"
            << "[01]08991234567891[3101]000005"
            << "(01) 08991234567891 (3101) 000005"
            << "https://id.gs1.org/01/08991234567891?3101=000005"
            << "";
        QTest::newRow("batch with a slash, percent-encoded in the URI")
            << "8991234567891"
            << "A1/02"
            << "31/12/2027"
            << ""
            << "[01]08991234567891[17]271231[10]A1/02"
            << "(01) 08991234567891 (17) 271231 (10) A1/02"
            << "https://id.gs1.org/01/08991234567891/10/A1%2F02?17=271231"
            << "";
        QTest::newRow("wrong check digit")
            << "8991234567892"
            << "A123"
            << ""
            << ""
            << ""
            << ""
            << ""
            << "GTIN 8991234567892: digit pemeriksa 2 salah, seharusnya 1.";
        QTest::newRow("a date that is no date")
            << "8991234567891"
            << ""
            << "310231"
            << ""
            << ""
            << ""
            << ""
            << "Kedaluwarsa (AI 17): \"310231\" bukan tanggal (tulis misalnya 31/12/2027).";
        QTest::newRow("31 February typed as a date")
            << "8991234567891"
            << ""
            << "31/02/2027"
            << ""
            << ""
            << ""
            << ""
            << "Kedaluwarsa (AI 17): \"31/02/2027\" bukan tanggal (tulis misalnya 31/12/2027).";
        QTest::newRow("batch longer than 20")
            << "8991234567891"
            << "ABCDEFGHIJKLMNOPQRSTU"
            << ""
            << ""
            << ""
            << ""
            << ""
            << "Batch/Lot (AI 10) \"ABCDEFGHIJKLMNOPQRSTU\" harus 1 sampai 20 karakter, bukan 21.";
        QTest::newRow("batch with a space")
            << "8991234567891"
            << "A 1"
            << ""
            << ""
            << ""
            << ""
            << ""
            << "Batch/Lot (AI 10) \"A 1\" memuat \" \", yang tidak termasuk karakter GS1 (huruf "
               "tanpa aksen, angka dan !\"%&'()*+,-./:;<=>?_, tanpa spasi).";
        QTest::newRow("GTIN of the wrong length")
            << "899123456"
            << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << "GTIN \"899123456\" harus 8, 12, 13 atau 14 angka.";
        QTest::newRow("variable measure without its weight")
            << "98991234567894"
            << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << "GTIN 98991234567894 (diawali 9) adalah barang berukuran variabel: sertakan Berat "
               "bersih (AI 310n).";
        QTest::newRow("weight with too many digits")
            << "8991234567891"
            << ""
            << ""
            << "1234,567"
            << ""
            << ""
            << ""
            << "Berat bersih (kg) (AI 310n): \"1234,567\" tidak muat dalam 6 angka dengan paling "
               "banyak 5 desimal.";
    }
    void rowsBecomeGs1Data() {
        QFETCH(QString, code);
        QFETCH(QString, batch);
        QFETCH(QString, expiry);
        QFETCH(QString, weight);
        QFETCH(QString, elements);
        QFETCH(QString, caption);
        QFETCH(QString, uri);
        QFETCH(QString, problem);
        const Row row{{"Kode Nomor", code},          {"Nama Barang", "Sambal Bawang"},
                      {"No. Batch", batch},          {"Kedaluwarsa", expiry},
                      {"Tanggal Produksi", ""},      {"Serial", ""},
                      {"Berat bersih (kg)", weight}, {"Harga", "38.500"}};
        const gs1columns::RowData matrix = dataOf(producerSetup(), "71", row);
        QCOMPARE(matrix.problem, problem);
        QCOMPARE(matrix.data, elements);
        QCOMPARE(matrix.caption, caption);
        const gs1columns::RowData link = dataOf(producerSetup(true), "58", row);
        QCOMPARE(link.problem, problem);
        QCOMPARE(link.data, uri);
        QCOMPARE(link.caption, problem.isEmpty() ? caption.section(" (", 0, 0) : QString());
    }

    // The AIs in GS1's order whatever the columns' order, with a serial and a production date;
    // the text in words; a producer's own domain.
    void everyFieldInItsPlace() {
        Setup setup;
        setup.enabled = true;
        setup.columns = gs1columns::suggestedColumns(
            {"Serial", "Lot", "Exp", "Best before", "Tanggal Produksi", "GTIN"});
        const Row row{{"Kode Nomor", "BRG-0001"},
                      {"GTIN", "8991234567891"},
                      {"Serial", "SN0042"},
                      {"Lot", "B7"},
                      {"Exp", "31.12.27"},
                      {"Best before", "30/06/2027"},
                      {"Tanggal Produksi", "2027-01-02"}};
        const gs1columns::RowData made = dataOf(setup, "58", row);
        QCOMPARE(made.problem, QString());
        QCOMPARE(made.data,
                 QString("[01]08991234567891[11]270102[15]270630[17]271231[10]B7[21]SN0042"));
        setup.plainText = true;
        QCOMPARE(dataOf(setup, "58", row).caption,
                 QString("GTIN 08991234567891  Prod 02/01/2027  Baik sebelum 30/06/2027  Exp "
                         "31/12/2027  Batch B7  SN SN0042"));
        setup.digitalLink = true;
        setup.domain = "contoh.co.id/";
        QCOMPARE(
            dataOf(setup, "71", row).data,
            QString("https://contoh.co.id/01/08991234567891/10/B7/21/SN0042?11=270102&15=270630"
                    "&17=271231"));
        setup.domain = "ftp://contoh.co.id";
        QCOMPARE(
            dataOf(setup, "71", row).problem,
            QString("Domain GS1 Digital Link \"ftp://contoh.co.id\" bukan alamat web (misalnya "
                    "https://id.gs1.org)."));
    }

    // Each carrier takes the data it can hold: the GTIN alone in EAN-13, UPC-A, ITF-14; an
    // element string in GS1-128; nothing in a symbology outside GS1's system.
    void carriersTakeWhatTheyHold_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("problem");
        QTest::newRow("GS1 DataMatrix") << "71"
                                        << "8991234567891"
                                        << "A1"
                                        << "[01]08991234567891[10]A1"
                                        << "(01) 08991234567891 (10) A1"
                                        << "";
        QTest::newRow("EAN-13") << "13"
                                << "8991234567891"
                                << ""
                                << "8991234567891"
                                << ""
                                << "";
        QTest::newRow("EAN-8") << "13"
                               << "89912348"
                               << ""
                               << "89912348"
                               << ""
                               << "";
        QTest::newRow("UPC-A") << "34"
                               << "036000291452"
                               << ""
                               << "036000291452"
                               << ""
                               << "";
        QTest::newRow("ITF-14 without its check digit") << "89"
                                                        << "18991234567898"
                                                        << ""
                                                        << "1899123456789"
                                                        << ""
                                                        << "";
        QTest::newRow("GS1-128 draws its own text") << "16"
                                                    << "8991234567891"
                                                    << "A1"
                                                    << "[01]08991234567891[10]A1"
                                                    << ""
                                                    << "";
        QTest::newRow("EAN-13 cannot carry a GTIN-14")
            << "13"
            << "18991234567898"
            << ""
            << ""
            << ""
            << "GTIN-14 18991234567898 tidak muat di simbologi 13: pilih 89 ITF-14 atau 16 "
               "GS1-128.";
        QTest::newRow("EAN-13 carries no batch")
            << "13"
            << "8991234567891"
            << "A1"
            << ""
            << ""
            << "Simbologi 13 hanya membawa GTIN, tidak AI (10): pilih 71 Data Matrix, 58 QR Code "
               "atau 16 GS1-128.";
        QTest::newRow("Code 39 carries no GS1 data")
            << "8"
            << "8991234567891"
            << ""
            << ""
            << ""
            << "Simbologi 8 tidak membawa Data GS1: pilih 71 Data Matrix atau 58 QR Code (GS1), 16 "
               "GS1-128, atau 13 EAN untuk GTIN saja.";
    }
    void carriersTakeWhatTheyHold() {
        QFETCH(QString, symbology);
        QFETCH(QString, code);
        QFETCH(QString, batch);
        QFETCH(QString, data);
        QFETCH(QString, caption);
        QFETCH(QString, problem);
        Setup setup;
        setup.enabled = true;
        setup.columns = gs1columns::suggestedColumns({"Batch"});
        const gs1columns::RowData made =
            dataOf(setup, symbology, Row{{"Kode Nomor", code}, {"Batch", batch}});
        QCOMPARE(made.problem, problem);
        QCOMPARE(made.data, data);
        QCOMPARE(made.caption, caption);
    }

    // A price goes into the code only where the user chooses its column, and only for goods
    // of variable measure; a column chosen that the list lacks is named.
    void priceAndMissingColumns() {
        QCOMPARE(producerSetup().columns.at(size_t(gs1::Field::Price)), QString());
        Setup setup = producerSetup();
        setup.columns[size_t(gs1::Field::Price)] = "Harga";
        const Row fixed{{"Kode Nomor", "8991234567891"},
                        {"Harga", "Rp 38.500"},
                        {"No. Batch", ""},
                        {"Kedaluwarsa", ""},
                        {"Tanggal Produksi", ""},
                        {"Serial", ""},
                        {"Berat bersih (kg)", ""}};
        QCOMPARE(dataOf(setup, "71", fixed).problem,
                 QString("Harga (AI 392n) hanya untuk barang berukuran variabel, yang GTIN-14-nya "
                         "diawali 9; GTIN 08991234567891 bukan. Jangan pakai kolom harga di Data "
                         "GS1."));
        Row variable = fixed;
        variable["Kode Nomor"] = "98991234567894";
        variable["Berat bersih (kg)"] = "0,75";
        const gs1columns::RowData made = dataOf(setup, "71", variable);
        QCOMPARE(made.data, QString("[01]98991234567894[3102]000075[3920]38500"));
        setup.plainText = true;
        QCOMPARE(dataOf(setup, "71", variable).caption,
                 QString("GTIN 98991234567894  Netto 0,75 kg  Harga Rp 38.500"));
        variable["Harga"] = "Rp 1.250,50"; // with cents: two decimals
        QCOMPARE(dataOf(setup, "71", variable).data,
                 QString("[01]98991234567894[3102]000075[3922]125050"));
        variable.remove("Serial");
        QCOMPARE(dataOf(setup, "71", variable).problem,
                 QString("Kolom \"Serial\" untuk Nomor seri tidak ada di daftar."));
    }

    void checkDigits_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("check");
        QTest::newRow("GTIN-13") << "899123456789" << 1;
        QTest::newRow("GTIN-14") << "1899123456789" << 8;
        QTest::newRow("GTIN-8") << "8991234" << 8;
        QTest::newRow("UPC-A") << "03600029145" << 2;
        QTest::newRow("sum a multiple of ten") << "000000000000" << 0;
    }
    void checkDigits() {
        QFETCH(QString, digits);
        QFETCH(int, check);
        QCOMPARE(gs1::checkDigit(digits), check);
    }
};

QTEST_GUILESS_MAIN(TestGs1Data)
#include "tst_gs1data.moc"
