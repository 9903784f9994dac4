// The settings file: twelve lines kept between runs, loaded at start and by "Buka Berkas Seting",
// saved by "Simpan.." and "Simpan sebagai Berkas".
#include "testsupport.h"

#include "settingsfile.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTest>

namespace {

const QStringList kEdits{"ledSkala", "ledTinggi",        "ledSpasi", "ledBorder",
                         "ledCopy",  "ledSpasiAntarImg", "ledPosX",  "ledPosY"};
const QStringList kBoxes{"cbxBold", "CbxSmall", "cbxNoTeks"};

QLineEdit *edit(const WindowFixture &f, const QString &name) {
    return f.window.findChild<QLineEdit *>(name);
}
QCheckBox *box(const WindowFixture &f, const QString &name) {
    return f.window.findChild<QCheckBox *>(name);
}

// The twelve settings as the window shows them: the list's entry text, then the fields in file
// order, check boxes as "1"/"0".
QStringList state(const WindowFixture &f) {
    QStringList s{f.child<QListWidget>("ListBox1")->currentItem()->text()};
    for (const QString &name : kEdits.mid(0, 4))
        s << edit(f, name)->text();
    for (const QString &name : kBoxes)
        s << (box(f, name)->isChecked() ? "1" : "0");
    for (const QString &name : kEdits.mid(4))
        s << edit(f, name)->text();
    return s;
}

void setState(const WindowFixture &f, const QStringList &s) {
    auto *list = f.child<QListWidget>("ListBox1");
    list->setCurrentItem(list->findItems(s[0], Qt::MatchExactly).constFirst());
    for (int i = 0; i < 4; ++i)
        edit(f, kEdits[i])->setText(s[1 + i]);
    for (int i = 0; i < 3; ++i)
        box(f, kBoxes[i])->setChecked(s[5 + i] == "1");
    for (int i = 0; i < 4; ++i)
        edit(f, kEdits[4 + i])->setText(s[8 + i]);
}

// A state unlike the defaults, to see which fields a load changes.
const QStringList kBefore{"25 Code 93", "s", "t", "w", "b", "1", "1", "1", "c", "g", "x", "y"};
const QStringList kDefaults{"20 Code 128 (automatic subset switching)",
                            "1",
                            "0",
                            "0",
                            "0",
                            "0",
                            "0",
                            "0",
                            "1",
                            "0",
                            "0",
                            "0"};
const QByteArray kDefaultFile = "20\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n";

QStringList with(QStringList s, std::initializer_list<std::pair<int, QString>> changes) {
    for (const auto &[index, value] : changes)
        s[index] = value;
    return s;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
  private slots:
    void firstStartCreatesTheDefaultFile() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        setState(f, kBefore);
        f.window.show();
        QCOMPARE(f.program.read("obkset.cfg"), kDefaultFile);
        QCOMPARE(state(f), kDefaults);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void startLoadsTheDefaultFile() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.program.write("obkset.cfg", "1\r\n3\r\n\r\n");
        f.window.show();
        QCOMPARE(state(f), with(kDefaults, {{0, "01 Code 11"}, {1, "3"}, {2, ""}}));
        QCOMPARE(f.program.read("obkset.cfg"), QByteArray("1\r\n3\r\n\r\n")); // not rewritten
    }

    void readingRules_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("default file") << kDefaultFile << kDefaults;
        QTest::newRow("LF line ends")
            << QByteArray(kDefaultFile).replace("\r\n", "\n") << kDefaults;
        QTest::newRow("no final line end") << kDefaultFile.chopped(2) << kDefaults;
        QTest::newRow("01 matches no number")
            << QByteArray("01\r\n") << with(kBefore, {{0, "142 Grid Matrix"}});
        QTest::newRow("three lines") << QByteArray("1\r\n5\r\n7\r\n")
                                     << with(kBefore, {{0, "01 Code 11"}, {1, "5"}, {2, "7"}});
        QTest::newRow("empty file") << QByteArray() << with(kBefore, {{0, "142 Grid Matrix"}});
        QTest::newRow("ticks only on exactly 1") << QByteArray("20\n1\n0\n0\n0\nyes\n1\n 1\n")
                                                 << with(kBefore, {{0, kDefaults[0]},
                                                                   {1, "1"},
                                                                   {2, "0"},
                                                                   {3, "0"},
                                                                   {4, "0"},
                                                                   {5, "0"},
                                                                   {6, "1"},
                                                                   {7, "0"}});
        QTest::newRow("texts verbatim, empty and unfiltered")
            << QByteArray("999\n\nabc\n -1 \n\"q\"\n0\n0\n0\n7\n\n\n\n")
            << QStringList{
                   "142 Grid Matrix", "", "abc", " -1 ", "\"q\"", "0", "0", "0", "7", "", "", ""};
        QTest::newRow("lines after the twelfth")
            << kDefaultFile + QByteArray("1\r\n9\r\n").repeated(50) << kDefaults;
        QTest::newRow("NUL and invalid bytes")
            << QByteArray("20\n\0\xff\n", 6)
            << with(kBefore,
                    {{0, kDefaults[0]}, {1, QString::fromLocal8Bit(QByteArray("\0\xff", 2))}});
    }
    void readingRules() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        WindowFixture f(TempProgramFolder::NoEncoder);
        setState(f, kBefore);
        const QString path = f.program.file("chosen.cfg");
        f.program.write("chosen.cfg", file);
        f.window.OpenSeting(path);
        QCOMPARE(state(f), expected);
        QCOMPARE(f.program.read("chosen.cfg"), file);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void loadTouchesNothingElse() {
        WindowFixture f;
        f.window.show();
        f.child<QLineEdit>("ledKodeNomor")->setText("12345");
        f.window.RenderBarcode(0);
        f.program.write("other.cfg", "1\n");
        f.window.OpenSeting(f.program.file("other.cfg"));
        QCOMPARE(f.child<QLineEdit>("ledKodeNomor")->text(), QString("12345"));
        QCOMPARE(exportPrintState(f), ActionsEnabled);
        QVERIFY(f.child<QWidget>("Image1")->isVisible());
    }

    void saveAndLoadEveryField() {
        const QStringList saved{"01 Code 11", "3", "", "12", "x", "1", "0", "1", "4", "", "7", "8"};
        WindowFixture f(TempProgramFolder::NoEncoder);
        setState(f, saved);
        f.child<QLineEdit>("ledKodeNomor")->setText("never stored");
        const QString path = f.program.file("mine.cfg");
        f.window.SaveSeting(path);
        QCOMPARE(f.program.read("mine.cfg"), QByteArray("1\r\n3\r\n\r\n12\r\nx\r\n1\r\n0\r\n1\r\n"
                                                        "4\r\n\r\n7\r\n8\r\n"));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages[0].caption, QString("Informasi"));
        QCOMPARE(f.dialogs.messages[0].text, QString("Seting aplikasi telah diterapkan"));
        QCOMPARE(f.dialogs.messages[0].icon, MessageIcon::Information);

        WindowFixture g(TempProgramFolder::NoEncoder);
        setState(g, kBefore);
        g.window.OpenSeting(path);
        QCOMPARE(state(g), saved);
    }

    void menuCommands() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.window.show();
        edit(f, "ledSkala")->setText("4");
        f.child<QAction>("MenuItem3")->trigger(); // "Simpan.." to the default file
        QCOMPARE(f.program.read("obkset.cfg"),
                 QByteArray("20\r\n4\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n"));

        const QString chosen = f.program.file("as.cfg");
        f.dialogs.fileAnswers << chosen << QString(); // then cancel
        f.child<QAction>("MenuItem4")->trigger();
        QCOMPARE(f.dialogs.asked.last().objectName, QString("SaveDialog1"));
        QCOMPARE(f.dialogs.asked.last().filters, QStringList{"Konfigurasi OBK Barcode (*.cfg)"});
        QCOMPARE(f.dialogs.asked.last().defaultSuffix, QString("cfg"));
        QVERIFY(!f.dialogs.asked.last().confirmOverwrite);
        QCOMPARE(f.program.read("as.cfg"), f.program.read("obkset.cfg"));
        f.child<QAction>("MenuItem4")->trigger(); // cancelled: nothing more saved
        QCOMPARE(f.dialogs.messages.size(), 2);

        // "Buka Berkas Seting" with a new name creates that file with the defaults and loads it.
        const QString fresh = f.program.file("fresh.cfg");
        f.dialogs.fileAnswers << fresh;
        f.child<QAction>("MenuItem8")->trigger();
        QCOMPARE(f.dialogs.asked.last().objectName, QString("OpenDialog1"));
        QVERIFY(!f.dialogs.asked.last().fileMustExist);
        QCOMPARE(f.program.read("fresh.cfg"), kDefaultFile);
        QCOMPARE(state(f), kDefaults);
    }

    void failedSaveKeepsWhatWasThere_data() {
        QTest::addColumn<QString>("target"); // relative to the program folder
        QTest::newRow("folder missing") << "missing/x.cfg";
        QTest::newRow("target is a folder") << "folder";
    }
    void failedSaveKeepsWhatWasThere() {
        QFETCH(QString, target);
        WindowFixture f(TempProgramFolder::NoEncoder);
        QDir(f.program.path()).mkpath("folder");
        f.program.write("folder/keep.cfg", "kept");
        f.window.SaveSeting(f.program.file(target));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages[0].caption, QString("Error"));
        QCOMPARE(f.dialogs.messages[0].icon, MessageIcon::Error);
        QCOMPARE(f.dialogs.messages[0].text,
                 QString("Terjadi kegagalan saat menerapkan seting, silahkan coba lagi."));
        QCOMPARE(f.program.read("folder/keep.cfg"), QByteArray("kept"));
        QCOMPARE(QDir(f.program.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 QStringList{"preprnbcd.lrf"}); // no half-written or temporary file left
    }

    void defaultFileThatCannotBeCreated() {
        TempProgramFolder program(TempProgramFolder::NoEncoder);
        ScriptedDialogs dialogs;
        FormMain window(ProgramFolder(program.file("no-such-folder")), &dialogs);
        window.show();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].caption, QString("Error"));
        QCOMPARE(dialogs.messages[0].text, QString("Terjadi kendala seting.."));
    }

    void hostileFilesLoadWithoutHarm_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("entry");
        QByteArray random(1 << 20, 0);
        QRandomGenerator rng(17);
        for (char &c : random)
            c = char(rng.bounded(256));
        QTest::newRow("random bytes") << random << "";
        QTest::newRow("NUL bytes") << QByteArray(100000, '\0') << "142 Grid Matrix";
        QTest::newRow("a 50 MB line") << QByteArray(50 << 20, '7') << "142 Grid Matrix";
        QTest::newRow("a 50 MB second line")
            << QByteArray("1\n") + QByteArray(50 << 20, 'x') << "01 Code 11";
        QTest::newRow("CR only") << QByteArray(10000, '\r') << "142 Grid Matrix";
    }
    void hostileFilesLoadWithoutHarm() {
        QFETCH(QByteArray, file);
        QFETCH(QString, entry);
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.program.write("bad.cfg", file);
        f.window.OpenSeting(f.program.file("bad.cfg"));
        if (!entry.isEmpty())
            QCOMPARE(state(f).constFirst(), entry);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Start-up files that are no files of a few lines: a pipe whose opening would wait for its
    // writer, and a file of 4 GB (sparse: no disk taken). The window comes up at once with what
    // they hold to the first megabyte, or the defaults; the files stay as they are.
    void startUpFilesThatAreNoSettingsFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("entry");
        QTest::newRow("a pipe as the settings file") << "fifo"
                                                     << "20 Code 128 (automatic subset switching)";
        QTest::newRow("a pipe as the hand-off file") << "fifo-handoff"
                                                     << "20 Code 128 (automatic subset switching)";
        QTest::newRow("4 GB as the settings file") << "huge"
                                                   << "142 Grid Matrix";
    }
    void startUpFilesThatAreNoSettingsFiles() {
#ifndef Q_OS_UNIX
        QSKIP("Pipes in a folder and sparse files are the system's own on Unix.");
#else
        QFETCH(QString, kind);
        QFETCH(QString, entry);
        WindowFixture f(TempProgramFolder::NoEncoder, [&](const TempProgramFolder &program) {
            const QString settings = program.file("obkset.cfg");
            if (kind == "fifo") {
                QCOMPARE(runHostProgram("mkfifo", {hostPath(settings)}).exitCode, 0);
            } else if (kind == "fifo-handoff") {
                QCOMPARE(runHostProgram("mkfifo", {hostPath(program.file("debaca.txt"))}).exitCode,
                         0);
            } else {
                QFile huge(settings);
                QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write("3") == 1);
                QVERIFY(huge.resize(qint64(4) << 30)); // NUL bytes to the end
            }
        });
        f.window.show(); // reads them, as at every start
        QCOMPARE(state(f).constFirst(), entry);
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(QFileInfo::exists(
            f.program.file(kind == "fifo-handoff" ? "debaca.txt" : "obkset.cfg")));
#endif
    }

    void settingsPathThatIsAFolderStopsSilently() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        setState(f, kBefore);
        QDir(f.program.path()).mkpath("obkset.cfg");
        f.window.show();
        QCOMPARE(state(f), kBefore);
        QVERIFY(f.dialogs.messages.isEmpty());
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
