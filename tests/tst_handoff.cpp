// The start-up hand-off: another program writes "debaca.txt" and starts Ombarik.
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include "widgets.h"

class TestHandoff : public QObject {
    Q_OBJECT

    static QString entry(const WindowFixture &f) {
        return f.child<QListWidget>("ListBox1")->currentItem()->text();
    }

  private slots:
    void theReadmeExampleWorks() {
        // The example an integrator copies from the README, run as it stands with its folder
        // pointing at a program folder of the test's own.
        WindowFixture f;
        const QString script = readmeExample("debaca.txt", f.program.path());
        QVERIFY(!script.isEmpty());
        QCOMPARE(QProcess::execute("sh", {"-c", script}), 0);
        QVERIFY(f.program.exists("debaca.txt"));
        f.window.show();
        QVERIFY(!f.program.exists("debaca.txt"));
        QCOMPARE(entry(f), QString("13 EAN (Including EAN-8 and EAN-13)"));
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(decodeBarcodes(f.child<QLabel>("Image1")->pixmap().toImage()),
                 QStringList{"8991234567891"});
    }

    void handoff_data() {
        QTest::addColumn<QByteArray>("settings"); // empty: no settings file yet
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("number"); // passed to the encoder; empty: no render
        const QString ean = "13 EAN (Including EAN-8 and EAN-13)";
        const QString code128 = "20 Code 128 (automatic subset switching)";
        QTest::newRow("thirteen digits alone select EAN")
            << QByteArray() << QByteArray("9780201379624\r\n") << "9780201379624" << ean << "13";
        QTest::newRow("empty second line means EAN")
            << QByteArray() << QByteArray("42\n\n") << "42" << ean << "13";
        QTest::newRow("08 is Code 39") << QByteArray() << QByteArray("ABC\r\n08\r\n") << "ABC"
                                       << "08 Code 3 of 9 (Code 39)"
                                       << "8";
        QTest::newRow("8 matches no code") << QByteArray() << QByteArray("ABC\n8") << "ABC"
                                           << "142 Grid Matrix"
                                           << "142";
        QTest::newRow("20 wins over the stored symbology")
            << QByteArray("1\r\n") << QByteArray("ABC\n20\n") << "ABC" << code128 << "20";
        QTest::newRow("spaces and quotes kept")
            << QByteArray() << QByteArray("  \"A B\" 'c'  \n20\n") << "  \"A B\" 'c'  " << code128
            << "20";
        QTest::newRow("lines after the second ignored")
            << QByteArray() << QByteArray("X\n08\n20\n\nmore\n") << "X"
            << "08 Code 3 of 9 (Code 39)"
            << "8";
        QTest::newRow("empty first line renders nothing")
            << QByteArray("1\r\n") << QByteArray("\r\n20\r\n") << ""
            << "01 Code 11"
            << "";
        QTest::newRow("empty file renders nothing")
            << QByteArray() << QByteArray() << "" << code128 << "";
    }
    void handoff() {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, file);
        QFETCH(QString, data);
        QFETCH(QString, entry);
        QFETCH(QString, number);
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        f.program.write("reply.png", pngBytes({30, 10}));
        if (!settings.isEmpty())
            f.program.write("obkset.cfg", settings);
        f.program.write("debaca.txt", file);
        f.window.show();
        QVERIFY(!f.program.exists("debaca.txt"));
        QCOMPARE(f.child<QLineEdit>("ledKodeNomor")->text(), data);
        QCOMPARE(TestHandoff::entry(f), entry);
        if (number.isEmpty()) {
            QVERIFY(!f.program.exists("args.bin"));
            QCOMPARE(exportPrintState(f), ActionsDisabled);
        } else {
            QCOMPARE(f.program.recordedCall().mid(1), (QStringList{"-b", number, "-d", data}));
            QCOMPARE(exportPrintState(f), ActionsEnabled);
            QVERIFY(f.child<QLabel>("Image1")->isVisible());
        }
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void withoutAFileNothingHappens() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        f.window.show();
        QVERIFY(f.child<QLineEdit>("ledKodeNomor")->text().isEmpty());
        QVERIFY(!f.program.exists("args.bin"));
        QCOMPARE(exportPrintState(f), ActionsDisabled);
        QVERIFY(f.child<QLabel>("Image1")->pixmap().isNull());
    }

    void unreadableFileIsKept() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        QDir(f.program.path()).mkpath("debaca.txt"); // exists, cannot be read as a file
        f.child<QLineEdit>("ledKodeNomor")->setText("old");
        f.window.show();
        QVERIFY(f.child<QLineEdit>("ledKodeNomor")->text().isEmpty());
        QVERIFY(f.program.exists("debaca.txt"));
        QVERIFY(!f.program.exists("args.bin"));
    }

    void oddBytesAreTakenWithoutHarm_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("300 KB of data") << QByteArray(300 * 1024, '7') + "\n20\n";
        QTest::newRow("NUL bytes") << QByteArray("12\0"
                                                 "34\n20\n",
                                                 9);
        QTest::newRow("invalid UTF-8") << QByteArray("\xff\xfe\xc3(\n20\n");
    }
    void oddBytesAreTakenWithoutHarm() {
        QFETCH(QByteArray, file);
        WindowFixture f;
        f.program.write("debaca.txt", file);
        f.window.show();
        QVERIFY(!f.program.exists("debaca.txt"));
        QCOMPARE(f.child<QLineEdit>("ledKodeNomor")->text(),
                 QString::fromLocal8Bit(file.left(file.indexOf('\n'))));
        QCOMPARE(f.child<QListWidget>("ListBox1")->currentRow(), 12);
        // Data no encoder takes is an encoding failure shown in the preview, never an error box.
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.child<CaptionPanel>("PanelBarcode")->caption(),
                 QString("Kode nomor tidak dapat menghasilkan barcode"));
    }

    void randomBytesAreTakenWithoutHarm() {
        QByteArray bytes(64 * 1024, 0);
        QRandomGenerator rng(26);
        for (char &c : bytes)
            c = char(rng.bounded(256));
        WindowFixture f;
        f.program.write("debaca.txt", bytes);
        f.window.show();
        QVERIFY(!f.program.exists("debaca.txt"));
        QVERIFY(f.dialogs.messages.isEmpty()); // whatever came of it, no error box
        const qsizetype end = bytes.indexOf('\n');
        QByteArray first = bytes.left(end < 0 ? bytes.size() : end);
        if (first.endsWith('\r'))
            first.chop(1);
        QCOMPARE(f.child<QLineEdit>("ledKodeNomor")->text(), QString::fromLocal8Bit(first));
    }

    void realEncoderShowsAScannableBarcode() {
        WindowFixture f;
        f.program.write("debaca.txt", "5901234123457\r\n");
        f.window.show();
        const QImage shown = f.child<QLabel>("Image1")->pixmap().toImage();
        QCOMPARE(decodeBarcodes(shown), QStringList{"5901234123457"});
        QVERIFY(!f.program.exists("out.png"));
        QVERIFY(!f.program.exists("debaca.txt"));
    }
};

QTEST_MAIN(TestHandoff)
#include "tst_handoff.moc"
