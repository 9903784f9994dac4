// A label's fields written in a format: prices as a shop writes them, numbers, dates, capitals,
// and the day of printing.
#include "fieldformat.h"
#include "labellayout.h"
#include "labellist.h"

#include <QTest>

using fieldformat::Format;

class TestFieldFormat : public QObject {
    Q_OBJECT

  private slots:
    void valuesAreWrittenInTheirFormat_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rupiah");
        QTest::addColumn<QString>("angka");
        QTest::addColumn<QString>("tanggal");
        QTest::addColumn<QString>("besar");
        QTest::newRow("a bare price") << "38500"
                                      << "Rp 38.500"
                                      << "38.500"
                                      << "28/05/2005"
                                      << "38500"; // a sheet's day number, as a date
        QTest::newRow("already a price") << "Rp 38.500"
                                         << "Rp 38.500"
                                         << "38.500"
                                         << "Rp 38.500"
                                         << "RP 38.500";
        QTest::newRow("grouped the Indonesian way") << "38.500"
                                                    << "Rp 38.500"
                                                    << "38.500"
                                                    << "38.500"
                                                    << "38.500";
        QTest::newRow("from an English sheet") << "38,500.00"
                                               << "Rp 38.500"
                                               << "38.500,00"
                                               << "38,500.00"
                                               << "38,500.00";
        QTest::newRow("with cents") << "1.250,50"
                                    << "Rp 1.250,50"
                                    << "1.250,50"
                                    << "1.250,50"
                                    << "1.250,50";
        QTest::newRow("a sheet's decimal point") << "1250.5"
                                                 << "Rp 1.250,50"
                                                 << "1.250,5"
                                                 << "1250.5"
                                                 << "1250.5";
        QTest::newRow("a decimal comma") << "12,5"
                                         << "Rp 12,50"
                                         << "12,5"
                                         << "12,5"
                                         << "12,5";
        QTest::newRow("cents rounded") << "9000,505"
                                       << "Rp 9.000,51"
                                       << "9.000,505"
                                       << "9000,505"
                                       << "9000,505";
        QTest::newRow("a million") << "1250000"
                                   << "Rp 1.250.000"
                                   << "1.250.000"
                                   << "1250000"
                                   << "1250000";
        QTest::newRow("no number") << "abc"
                                   << "abc"
                                   << "abc"
                                   << "abc"
                                   << "ABC";
        QTest::newRow("groups that are none") << "38.50.0"
                                              << "38.50.0"
                                              << "38.50.0"
                                              << "38.50.0"
                                              << "38.50.0";
        QTest::newRow("a first group of four") << "1234.567.890" << "1234.567.890"
                                               << "1234.567.890" << "1234.567.890"
                                               << "1234.567.890";
        QTest::newRow("an empty cell") << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "";
        QTest::newRow("a date") << "31/12/2027"
                                << "31/12/2027"
                                << "31/12/2027"
                                << "31/12/2027"
                                << "31/12/2027";
        QTest::newRow("an ISO date") << "2027-12-31"
                                     << "2027-12-31"
                                     << "2027-12-31"
                                     << "31/12/2027"
                                     << "2027-12-31";
        QTest::newRow("a sheet's long date") << "1 Februari 2028"
                                             << "1 Februari 2028"
                                             << "1 Februari 2028"
                                             << "01/02/2028"
                                             << "1 FEBRUARI 2028";
        QTest::newRow("a month that is none") << "31 Abc 2027"
                                              << "31 Abc 2027"
                                              << "31 Abc 2027"
                                              << "31 Abc 2027"
                                              << "31 ABC 2027";
        QTest::newRow("a day number") << "46752"
                                      << "Rp 46.752"
                                      << "46.752"
                                      << "31/12/2027"
                                      << "46752";
        QTest::newRow("a name") << "Kopi Gayo"
                                << "Kopi Gayo"
                                << "Kopi Gayo"
                                << "Kopi Gayo"
                                << "KOPI GAYO";
    }
    void valuesAreWrittenInTheirFormat() {
        QFETCH(QString, value);
        QFETCH(QString, rupiah);
        QFETCH(QString, angka);
        QFETCH(QString, tanggal);
        QFETCH(QString, besar);
        QCOMPARE(fieldformat::write(Format::Rupiah, value).text, rupiah);
        QCOMPARE(fieldformat::write(Format::Angka, value).text, angka);
        QCOMPARE(fieldformat::write(Format::Tanggal, value).text, tanggal);
        QCOMPARE(fieldformat::write(Format::Besar, value).text, besar);
        // What a number format cannot read stands as it is, and is said.
        QCOMPARE(fieldformat::write(Format::Rupiah, value).unreadable,
                 rupiah == value && !value.isEmpty() && !value.startsWith("Rp "));
        QVERIFY(!fieldformat::write(Format::Besar, value).unreadable);
    }

    // Fields as templates write them, filled on a day of printing.
    void fieldsAreFilled_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("a price") << "{Harga:rupiah}"
                                 << "Rp 38.500" << QStringList{"Harga"};
        QTest::newRow("its format in capitals, spaced") << "{Harga : RUPIAH}"
                                                        << "Rp 38.500" << QStringList{"Harga"};
        QTest::newRow("words around it") << "Harga {Harga:angka},-"
                                         << "Harga 38.500,-" << QStringList{"Harga"};
        QTest::newRow("a name in capitals") << "{Nama Barang:besar}"
                                            << "KOPI GAYO" << QStringList{"Nama Barang"};
        QTest::newRow("as it is") << "{Harga}"
                                  << "38500" << QStringList{"Harga"};
        QTest::newRow("a colon that is no format") << "{Jam: buka}"
                                                   << "08.00" << QStringList{"Jam: buka"};
        QTest::newRow("the day of printing") << "Dicetak {Hari ini}"
                                             << "Dicetak 02/01/2027" << QStringList();
        QTest::newRow("best before, 180 days on")
            << "Baik digunakan sebelum {Hari ini+180}"
            << "Baik digunakan sebelum 01/07/2027" << QStringList();
        QTest::newRow("a week ago") << "{hari ini - 7}"
                                    << "26/12/2026" << QStringList();
        QTest::newRow("a date from the list") << "Exp {Exp:tanggal}"
                                              << "Exp 31/12/2027" << QStringList{"Exp"};
    }
    void fieldsAreFilled() {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        QFETCH(QStringList, columns);
        const QHash<QString, QString> row{{"Harga", "38500"},
                                          {"Nama Barang", "Kopi Gayo"},
                                          {"Jam: buka", "08.00"},
                                          {"Exp", "46752"}};
        const QDate printed(2027, 1, 2);
        QCOMPARE(fillFields(text,
                            [&](const QString &name) {
                                return fieldformat::fill(
                                    fieldformat::parse(name), printed,
                                    [&](const QString &column) { return row.value(column); });
                            }),
                 filled);
        // Only the list's columns are asked of the list.
        QCOMPARE(fieldsIn(text), columns);
    }

    // A price the label cannot read is named in "Keterangan", in yellow; it prints as it is.
    void anUnreadablePriceIsAWarning() {
        LabelList list;
        QVERIFY(
            list.add(codelist::parseList("Kode Nomor;Harga;Stok\nA1;38500;x\nA2;abc;x\nA3;;x\n"))
                .isEmpty());
        list.setChosenSymbology("20");
        QCOMPARE(list.warningCount(), 0);
        LabelGrid grid;
        ReportView price;
        price.kind = ReportView::Text;
        price.text = "{Harga:rupiah} {Stok}";
        grid.views << price;
        list.setFieldFormats(formattedFieldsIn(grid));
        QCOMPARE(list.warningCount(), 1);
        QCOMPARE(list.warning(1),
                 QString("Harga \"abc\" bukan angka untuk format rupiah: dicetak apa adanya"));
        QCOMPARE(list.index(1, list.reasonColumn()).data().toString(), list.warning(1));
        QCOMPARE(list.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 243, 190));
        QCOMPARE(list.warning(2), QString()); // an empty price prints nothing
    }
};

QTEST_GUILESS_MAIN(TestFieldFormat)
#include "tst_fieldformat.moc"
