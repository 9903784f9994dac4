#include "catalogue.h"

#include <QTest>

class TestCatalogue : public QObject {
    Q_OBJECT
  private slots:
    void table() {
        QCOMPARE(catalogue::count(), 88);
        QCOMPARE(catalogue::entryText(0), QString("01 Code 11"));
        QCOMPARE(catalogue::entryText(catalogue::initialIndex),
                 QString("20 Code 128 (automatic subset switching)"));
        QCOMPARE(catalogue::entryText(13), QString("21 Deutshe Post Leitcode"));
        QCOMPARE(catalogue::entryText(87), QString("142 Grid Matrix"));
        // Ascending numbers, no duplicates: every number finds its own entry.
        for (int i = 0; i < catalogue::count(); ++i) {
            QCOMPARE(catalogue::findByNumber(catalogue::entryNumber(i)), i);
            QCOMPARE(catalogue::findByCode(catalogue::entryCode(i)), i);
            if (i > 0)
                QVERIFY(catalogue::entryNumber(i).toInt() > catalogue::entryNumber(i - 1).toInt());
        }
    }

    void codeAndNumber_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::newRow("leading zero") << 0 << "01"
                                      << "1";
        QTest::newRow("two digits") << 12 << "20"
                                    << "20";
        QTest::newRow("three digits") << 66 << "102"
                                      << "102";
        QTest::newRow("last") << 87 << "142"
                              << "142";
    }
    void codeAndNumber() {
        QFETCH(int, index);
        QFETCH(QString, code);
        QFETCH(QString, number);
        QCOMPARE(catalogue::entryCode(index), code);
        QCOMPARE(catalogue::entryNumber(index), number);
    }

    void find_data() {
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("entry");
        QTest::newRow("code 13 is EAN") << true << "13"
                                        << "13 EAN (Including EAN-8 and EAN-13)";
        QTest::newRow("code 08") << true << "08"
                                 << "08 Code 3 of 9 (Code 39)";
        QTest::newRow("code 8 matches nothing") << true << "8"
                                                << "142 Grid Matrix";
        QTest::newRow("code empty") << true << ""
                                    << "142 Grid Matrix";
        QTest::newRow("code with space") << true << "20 "
                                         << "142 Grid Matrix";
        QTest::newRow("number 8") << false << "8"
                                  << "08 Code 3 of 9 (Code 39)";
        QTest::newRow("number 08 matches nothing") << false << "08"
                                                   << "142 Grid Matrix";
        QTest::newRow("number 01 matches nothing") << false << "01"
                                                   << "142 Grid Matrix";
        QTest::newRow("number empty") << false << ""
                                      << "142 Grid Matrix";
        QTest::newRow("number 1") << false << "1"
                                  << "01 Code 11";
    }
    void find() {
        QFETCH(bool, byCode);
        QFETCH(QString, key);
        QFETCH(QString, entry);
        const int index = byCode ? catalogue::findByCode(key) : catalogue::findByNumber(key);
        QCOMPARE(catalogue::entryText(index), entry);
    }

    void typeAhead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("current");   // where a search by name begins
        QTest::addColumn<QString>("entry"); // empty: nothing selected
        QTest::newRow("13 is EAN, not a composite")
            << "13" << 12 << "13 EAN (Including EAN-8 and EAN-13)";
        QTest::newRow("13 from below it") << "13" << 80 << "13 EAN (Including EAN-8 and EAN-13)";
        QTest::newRow("130") << "130" << 8 << "130 Composite Symbol with EAN linear component";
        QTest::newRow("08 with its zero") << "08" << 50 << "08 Code 3 of 9 (Code 39)";
        QTest::newRow("a code begun") << "7" << 0 << "70 Royal Mail 4 State (RM4SCC)";
        QTest::newRow("no such code") << "999" << 12 << "";
        QTest::newRow("a letter, from the top")
            << "q" << 0 << "58 QR Code (GS1 QR Code, GS1 Digital Link)";
        QTest::newRow("ean, the first of several")
            << "ean" << 0 << "13 EAN (Including EAN-8 and EAN-13)";
        QTest::newRow("matrix, inside the name")
            << "matrix" << 0 << "71 Data Matrix (ECC200, GS1 DataMatrix)";
        QTest::newRow("matrix after Data Matrix")
            << "MATRIX" << 46 << "102 HIBC Data Matrix ECC200";
        QTest::newRow("round to the top")
            << "matrix" << 88 << "71 Data Matrix (ECC200, GS1 DataMatrix)";
        QTest::newRow("a word after punctuation") << "ucc" << 0 << "16 GS1-128 (UCC.EAN-128)";
        QTest::newRow("two words") << "data m" << 0 << "71 Data Matrix (ECC200, GS1 DataMatrix)";
        QTest::newRow("gs1 after GS1 DataBar")
            << "gs1" << 22 << "58 QR Code (GS1 QR Code, GS1 Digital Link)";
        QTest::newRow("gs1 after QR Code")
            << "gs1" << 38 << "71 Data Matrix (ECC200, GS1 DataMatrix)";
        QTest::newRow("the middle of a word finds nothing") << "atrix" << 0 << "";
        QTest::newRow("no such name") << "xyz" << 12 << "";
    }
    void typeAhead() {
        QFETCH(QString, typed);
        QFETCH(int, current);
        QFETCH(QString, entry);
        const int found = catalogue::findTyped(typed, current);
        QCOMPARE(found < 0 ? QString() : catalogue::entryText(found), entry);
    }
};

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
