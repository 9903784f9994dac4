// The start-up hand-off: another program writes "debaca.txt" and starts Ombarik.
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTest>

#include "platform.h"
#include "widgets.h"

// Leaves a "debaca.txt" in a temporary program folder, shows the main window on it, and checks the
// widgets, the encoder's calls and what remains in the folder. Files go in through the callback
// given to WindowFixture, before the start, or through f.program afterwards; show() is the point
// by which the hand-off must be complete, so the widgets are read after it. With the recording
// encoder a test can count runs and compare arguments, while tests with the real one look at the
// picture or caption that results. Each test builds its own fixture, so none depends on another.
class TestHandoff : public QObject {
    Q_OBJECT

    static QString entry(const WindowFixture &f) {
        // Needs a current row in the list, as the item is used without a null check.
        return f.child<QListWidget>("ListBox1")->currentItem()->text();
    }

  private slots:
    void theReadmeExampleWorks() {
        // The example an integrator copies from the README, run as it stands with its folder
        // pointing at a program folder of the test's own.
        WindowFixture f;
        const QString script = readmeExample("debaca.txt", hostPath(f.program.path()));
        // An empty script would still pass the next step, since sh -c "" exits with 0.
        QVERIFY(!script.isEmpty());
        QCOMPARE(runHostProgram("sh", {"-c", script}).exitCode, 0);
        // Seen here before show() and gone after it: together the two checks prove that the window
        // took the file.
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
        // The file is there when the program starts, or comes while it runs (as the window is
        // shown): the same hand-off either way, and the encoder runs once.
        QTest::addColumn<bool>("atStart");
        // Adds two rows for each case, with the same expectations, so both ways of arriving are
        // held to the same result.
        const auto row = [](const char *name, const QByteArray &settings, const QByteArray &file,
                            const QString &data, const QString &entry, const QString &number) {
            for (const bool atStart : {true, false})
                QTest::addRow("%s%s", name, atStart ? ", at start" : "")
                    << settings << file << data << entry << number << atStart;
        };
        const QString ean = "13 EAN (Including EAN-8 and EAN-13)";
        const QString code128 = "20 Code 128 (automatic subset switching)";
        row("thirteen digits alone select EAN", {}, "9780201379624\r\n", "9780201379624", ean,
            "13");
        // Two digits are no EAN number by themselves: here the empty second line makes the choice,
        // not the length of the data.
        row("empty second line means EAN", {}, "42\n\n", "42", ean, "13");
        // The list is searched for "08", but the encoder gets the number without its leading zero.
        row("08 is Code 39", {}, "ABC\r\n08\r\n", "ABC", "08 Code 3 of 9 (Code 39)", "8");
        // The code must match as written, so "8" does not find "08"; the expected entry is then
        // Grid Matrix and the encoder gets 142. This file also has no final newline, so its second
        // line ends with the file.
        row("8 matches no code", {}, "ABC\n8", "ABC", "142 Grid Matrix", "142");
        // The settings "1" alone would select "01 Code 11", as the empty first line case below
        // shows.
        row("20 wins over the stored symbology", "1\r\n", "ABC\n20\n", "ABC", code128, "20");
        row("spaces and quotes kept", {}, "  \"A B\" 'c'  \n20\n", "  \"A B\" 'c'  ", code128,
            "20");
        row("lines after the second ignored", {}, "X\n08\n20\n\nmore\n", "X",
            "08 Code 3 of 9 (Code 39)", "8");
        // Without data the second line is not applied either: the stored Code 11 stays selected,
        // not 20.
        row("empty first line renders nothing", "1\r\n", "\r\n20\r\n", "", "01 Code 11", "");
        row("empty file renders nothing", {}, "", "", code128, "");
    }
    void handoff() {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, file);
        QFETCH(QString, data);
        QFETCH(QString, entry);
        QFETCH(QString, number);
        QFETCH(bool, atStart);
        WindowFixture f(TempProgramFolder::RecordingEncoder, [&](const TempProgramFolder &p) {
            p.write("reply.png", pngBytes({30, 10}));
            if (!settings.isEmpty())
                p.write("obkset.cfg", settings);
            if (atStart)
                p.write("debaca.txt", file);
        });
        // Written after the window is built but before it is shown, so show() itself has to find
        // it.
        if (!atStart)
            f.program.write("debaca.txt", file);
        f.window.show();
        // Counted after show(): if the run made at start were not reused there, the count would be
        // 2.
        QCOMPARE(f.program.recordedRuns(), number.isEmpty() ? 0 : 1);
        // Holds for the rows that render nothing too: a file that was read is used up.
        QVERIFY(!f.program.exists("debaca.txt"));
        QCOMPARE(f.child<QLineEdit>("ledKodeNomor")->text(), data);
        // The class name is needed because the fetched column "entry" hides the function of that
        // name.
        QCOMPARE(TestHandoff::entry(f), entry);
        if (number.isEmpty()) {
            QVERIFY(!f.program.exists("args.bin"));
            QCOMPARE(exportPrintState(f), ActionsDisabled);
        } else {
            // Compares everything after the first recorded item, in order. The settings here are
            // absent or hold only a symbology, so no height, whitespace or border option may
            // appear.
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
        // A folder under that name exists but cannot be opened for reading. Taking away read
        // permission would not do the same for a test run as root.
        QDir(f.program.path()).mkpath("debaca.txt"); // exists, cannot be read as a file
        // Old text put in first, so that the empty field below shows it was cleared and not merely
        // never filled.
        f.child<QLineEdit>("ledKodeNomor")->setText("old");
        f.window.show();
        QVERIFY(f.child<QLineEdit>("ledKodeNomor")->text().isEmpty());
        QVERIFY(f.program.exists("debaca.txt"));
        QVERIFY(!f.program.exists("args.bin"));
    }

    void oddBytesAreTakenWithoutHarm_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("encodable"); // by Code 128
        QTest::newRow("300 KB of data") << QByteArray(300 * 1024, '7') + "\n20\n" << false;
        // The length is given because the constructor would otherwise stop at the NUL. The literal
        // is split after \0, as "\034" would be read as one octal escape. The nine bytes are 1, 2,
        // NUL, 3, 4, newline, 2, 0, newline.
        QTest::newRow("NUL bytes") << QByteArray("12\0"
                                                 "34\n20\n",
                                                 9)
                                   << false;
        // Windows reads the file in its code page, where these bytes are letters ("ÿþÃ(" in
        // Windows-1252) that Code 128 takes.
        QTest::newRow("invalid UTF-8") << QByteArray("\xff\xfe\xc3(\n20\n")
                                       << (platform::thisSystem() == platform::System::Windows);
    }
    void oddBytesAreTakenWithoutHarm() {
        QFETCH(QByteArray, file);
        QFETCH(bool, encodable);
        WindowFixture f(TempProgramFolder::RealEncoder,
                        [&](const TempProgramFolder &p) { p.write("debaca.txt", file); });
        f.window.show();
        QVERIFY(!f.program.exists("debaca.txt"));
        // The expected text is the first line decoded in the system's own encoding, as the result
        // differs by platform. A NUL does not end it: that row expects five characters.
        QCOMPARE(f.child<QLineEdit>("ledKodeNomor")->text(),
                 QString::fromLocal8Bit(file.left(file.indexOf('\n'))));
        // Rows count from 0 and are not symbology numbers: row 12 is the entry for code 20.
        QCOMPARE(f.child<QListWidget>("ListBox1")->currentRow(), 12);
        // Data no encoder takes is an encoding failure shown in the preview, never an error box.
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.child<CaptionPanel>("PanelBarcode")->caption(),
                 encodable ? QString() : QString("Kode nomor tidak dapat menghasilkan barcode"));
    }

    void randomBytesAreTakenWithoutHarm() {
        QByteArray bytes(64 * 1024, 0);
        // The fixed seed gives the same 65536 bytes on every run, so a failure can be repeated.
        QRandomGenerator rng(26);
        for (char &c : bytes)
            c = char(rng.bounded(256));
        WindowFixture f(TempProgramFolder::RealEncoder,
                        [&](const TempProgramFolder &p) { p.write("debaca.txt", bytes); });
        f.window.show();
        QVERIFY(!f.program.exists("debaca.txt"));
        QVERIFY(f.dialogs.messages.isEmpty()); // whatever came of it, no error box
        // Without any newline the whole content is the first line.
        const qsizetype end = bytes.indexOf('\n');
        QByteArray first = bytes.left(end < 0 ? bytes.size() : end);
        // Drops the one carriage return that belongs to the line end: "AB\r\n" is cut to "AB\r"
        // above and becomes "AB" here.
        if (first.endsWith('\r'))
            first.chop(1);
        QCOMPARE(f.child<QLineEdit>("ledKodeNomor")->text(), QString::fromLocal8Bit(first));
    }

    // The options the early run takes from the settings file: scale 0 (shown as 1), height 50,
    // whitespace 10, border 2, and the three boxes ("Teks Tebal", "Teks Kecil", "Tanpa Teks").
    void theEncoderRunsWhileTheWindowIsBuilt_data() {
        // Three lines of the settings file, for bold, small and no text in that order; a 1 adds
        // the option, a 0 leaves it out.
        QTest::addColumn<QByteArray>("boxes");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("all three ticked") << QByteArray("1\r\n1\r\n1\r\n")
                                          << QStringList{"--bold", "--small", "--notext"};
        QTest::newRow("bold only") << QByteArray("1\r\n0\r\n0\r\n") << QStringList{"--bold"};
        QTest::newRow("small and no text") << QByteArray("0\r\n1\r\n1\r\n")
                                           << QStringList{"--small", "--notext"};
    }
    void theEncoderRunsWhileTheWindowIsBuilt() {
        QFETCH(QByteArray, boxes);
        QFETCH(QStringList, options);
        WindowFixture f(TempProgramFolder::RecordingEncoder, [&boxes](const TempProgramFolder &p) {
            p.write("reply.png", pngBytes({30, 10}));
            // The stored symbology 1 comes first and must lose to the 20 in the hand-off.
            p.write("obkset.cfg", "1\r\n0\r\n50\r\n10\r\n2\r\n" + boxes + "1\r\n0\r\n0\r\n0\r\n");
            p.write("debaca.txt", "ABC\r\n20\r\n");
        });
        // Before the window is shown, the encoder has run, and the file is still there.
        QTRY_COMPARE(f.program.recordedRuns(), 1);
        QVERIFY(f.program.exists("debaca.txt"));
        f.window.show();
        // Still one: show() uses the result of the early run.
        QCOMPARE(f.program.recordedRuns(), 1);
        // Scale 0 passes no scale option at all, though the field shows 1.
        const QStringList expected = QStringList{"-b", "20", "--height=50", "-w", "10",
                                                 "--border=2"} +
                                     options + QStringList{"-d", "ABC"};
        QCOMPARE(f.program.recordedCall().mid(1), expected);
        QCOMPARE(f.child<QLineEdit>("ledSkala")->text(), QString("1"));
        QVERIFY(f.child<QLabel>("Image1")->isVisible());
        QVERIFY(!f.program.exists("out.png"));
        QVERIFY(!f.program.exists("debaca.txt"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void aHandoffRewrittenBeforeTheWindowShowsIsRenderedAsItStands() {
        WindowFixture f(TempProgramFolder::RecordingEncoder, [](const TempProgramFolder &p) {
            p.write("reply.png", pngBytes({30, 10}));
            p.write("debaca.txt", "111\r\n20\r\n");
        });
        // The first run must be over before the file changes. Otherwise the early run could read
        // the new content, and one run would be enough.
        QTRY_COMPARE(f.program.recordedRuns(), 1);
        f.program.write("debaca.txt", "222\r\n08\r\n");
        f.window.show();
        // The early picture belongs to "111", so the changed file needs a second run, and the call
        // compared next is that later one.
        QCOMPARE(f.program.recordedRuns(), 2);
        QCOMPARE(f.program.recordedCall().mid(1), (QStringList{"-b", "8", "-d", "222"}));
        QCOMPARE(f.child<QLineEdit>("ledKodeNomor")->text(), QString("222"));
        QVERIFY(f.child<QLabel>("Image1")->isVisible());
        QVERIFY(!f.program.exists("out.png"));
    }

    void realEncoderShowsAScannableBarcode() {
        WindowFixture f(TempProgramFolder::RealEncoder, [](const TempProgramFolder &p) {
            // The last digit is the EAN check digit: 5+0+2+4+2+4 = 17, plus three times
            // 9+1+3+1+3+5 = 22, gives 83, and 7 brings it to 90. So the decoded text can equal the
            // data handed over.
            p.write("debaca.txt", "5901234123457\r\n");
        });
        f.window.show();
        const QImage shown = f.child<QLabel>("Image1")->pixmap().toImage();
        QCOMPARE(decodeBarcodes(shown), QStringList{"5901234123457"});
        QVERIFY(!f.program.exists("out.png"));
        QVERIFY(!f.program.exists("debaca.txt"));
    }
};

// Widgets need the full application object this macro creates. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestHandoff)
#include "tst_handoff.moc"
