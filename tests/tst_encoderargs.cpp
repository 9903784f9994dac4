#include "encoderargs.h"

#include <QTest>

class TestEncoderArgs : public QObject {
    Q_OBJECT
  private slots:
    void arguments_data() {
        QTest::addColumn<QStringList>("fields"); // scale, height, whitespace, border
        QTest::addColumn<QString>("ticks");      // bold, small, no text as "1"/"0"
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("expected");
        const QStringList defaults{"1", "0", "0", "0"};
        QTest::newRow("defaults") << defaults << "000"
                                  << "12345" << QStringList{"-b", "20", "-d", "12345"};
        QTest::newRow("scale 2") << QStringList{"2", "0", "0", "0"} << "000"
                                 << "1" << QStringList{"-b", "20", "--scale=2", "-d", "1"};
        QTest::newRow("height kept as typed")
            << QStringList{"1", "05", "0", "0"} << "000"
            << "1" << QStringList{"-b", "20", "--height=05", "-d", "1"};
        QTest::newRow("whitespace is two arguments")
            << QStringList{"1", "0", "7", "0"} << "000"
            << "1" << QStringList{"-b", "20", "-w", "7", "-d", "1"};
        QTest::newRow("border") << QStringList{"1", "0", "0", "2"} << "000"
                                << "1" << QStringList{"-b", "20", "--border=2", "-d", "1"};
        QTest::newRow("all options in order")
            << QStringList{"3", "50", "4", "1"} << "111"
            << "x" << QStringList{"-b",         "20",     "--scale=3", "--height=50", "-w", "4",
                                  "--border=1", "--bold", "--small",   "--notext",    "-d", "x"};
        QTest::newRow("non-numbers and negatives add nothing")
            << QStringList{"", "abc", "-3", "1x"} << "000"
            << "1" << QStringList{"-b", "20", "-d", "1"};
        QTest::newRow("number too large adds nothing")
            << QStringList{"1", "99999999999", "0", "0"} << "000"
            << "1" << QStringList{"-b", "20", "-d", "1"};
        QTest::newRow("signed number counts")
            << QStringList{"1", "+5", "0", "0"} << "000"
            << "1" << QStringList{"-b", "20", "--height=+5", "-d", "1"};
        QTest::newRow("data is one argument")
            << defaults << "000"
            << "a \"b\" -w 9; $(rm) 'c'"
            << QStringList{"-b", "20", "-d", "a \"b\" -w 9; $(rm) 'c'"};
    }
    void arguments() {
        QFETCH(QStringList, fields);
        QFETCH(QString, ticks);
        QFETCH(QString, data);
        QFETCH(QStringList, expected);
        const BarcodeOptions options{
            "20",      fields[0],        fields[1],        fields[2],
            fields[3], ticks[0] == u'1', ticks[1] == u'1', ticks[2] == u'1',
            data};
        QCOMPARE(buildEncoderArgs(options), expected);
    }

    void scale_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("used");
        QTest::newRow("0 becomes 1") << "0"
                                     << "1";
        QTest::newRow("00 stays") << "00"
                                  << "00";
        QTest::newRow("5 stays") << "5"
                                 << "5";
        QTest::newRow("empty stays") << ""
                                     << "";
    }
    void scale() {
        QFETCH(QString, typed);
        QFETCH(QString, used);
        QCOMPARE(normalizedScale(typed), used);
    }
};

QTEST_APPLESS_MAIN(TestEncoderArgs)
#include "tst_encoderargs.moc"
