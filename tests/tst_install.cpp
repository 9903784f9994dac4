// scripts/install as a user runs it: the program folder, the desktop entry, the icons and the
// AppStream metadata land in the user's folders and validate; --remove takes them away again.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Runs the install script against a temporary home folder and checks what it puts there, what it
// keeps on a second run and what it takes away. Every outside tool goes through run(), which
// returns the output and the exit code, so a failed check can print what the tool said. The first
// test also starts the installed program, which must have ended before the removal. Each test has
// a home of its own, and the tests can run in any order.
class TestInstall : public QObject {
    Q_OBJECT

    static QString run(const QString &program, const QStringList &args,
                       const QProcessEnvironment &env, int *exitCode) {
        QProcess p;
        p.setProcessEnvironment(env);
        // Both output channels in one text, so a message is found whichever of them the program
        // writes to.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        // Waits five minutes at most. A crash is reported as -1, so it cannot pass for success.
        p.waitForFinished(300000);
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromLocal8Bit(p.readAll());
    }

    // Gives paths relative to the folder, at any depth, sorted because the iterator promises no
    // order. Empty folders and hidden files do not show up, and a folder that does not exist gives
    // an empty list.
    static QStringList filesUnder(const QString &path) {
        QStringList files;
        for (QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << QDir(path).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // A home of the test's own, installing from the build that is there.
    static QProcessEnvironment installEnvironment(const QString &home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        // With this unset, the data folder is .local/share under HOME. A value inherited from the
        // user's session would send the files to their real folders.
        env.remove("XDG_DATA_HOME");
        env.insert("OMBARIK_INSTALL_FROM", BUILD_DIR);
        return env;
    }

  private slots:
    // The steps build on each other: install, check the files, validate them, run the program,
    // then remove it all.
    void installsIntoTheMenuAndRemovesAgain() {
        QTemporaryDir home;
        const QProcessEnvironment env = installEnvironment(home.path());
        const QString script = SOURCE_DIR "/scripts/install";
        const QString folder = home.filePath("Program Ombarik"); // a name with a space
        int rc = 0;
        QString out = run(script, {folder}, env, &rc);
        QVERIFY2(rc == 0, qPrintable(out));

        const QString data = home.filePath(".local/share");
        const QString id = "id.ombarik.Ombarik";
        QStringList expected{"applications/" + id + ".desktop",
                             "icons/hicolor/scalable/apps/" + id + ".svg",
                             "metainfo/" + id + ".metainfo.xml"};
        // The first arg() fills both places of %1 and the second fills %2, so 16 gives a path
        // under "16x16/apps".
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            expected << QString("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
        for (const QString &file : expected)
            QVERIFY2(QFile::exists(data + "/" + file), qPrintable(file));
        for (const char *file : {"bin/ombarik", "bin/obkzint", "bin/preprnbcd.lrf",
                                 "bin/templates/label-3-kolom-203dpi.lrf",
                                 "bin/templates/rak-a4-3x7.lrf",
                                 "bin/templates/rak-203dpi-50x30.lrf"})
            QVERIFY2(QFile::exists(folder + "/" + file), file);

        const QString desktop = data + "/applications/" + id + ".desktop";
        out = run("desktop-file-validate", {desktop}, env, &rc);
        // Warnings and hints are let through; an exit code other than 0 or the word "error" in the
        // output fails.
        QVERIFY2(rc == 0 && !out.contains("error"), qPrintable(out));
        // Without network access the result does not depend on a connection.
        out = run("appstreamcli",
                  {"validate", "--no-net", data + "/metainfo/" + id + ".metainfo.xml"}, env, &rc);
        QVERIFY2(rc == 0, qPrintable(out));
        // A desktop entry has the section and key layout of an INI file, so QSettings can read it.
        QSettings entry(desktop, QSettings::IniFormat);
        entry.beginGroup("Desktop Entry");
        QCOMPARE(entry.value("Name").toString(), QString("Ombarik"));
        QCOMPARE(entry.value("Icon").toString(), id);
        // Path is the working folder in which the desktop starts the program; the space in the
        // folder's name must come through unchanged.
        QCOMPARE(entry.value("Path").toString(), folder + "/bin");
        QVERIFY(QFileInfo(folder + "/bin/ombarik").isExecutable());

        // The installed program runs from its folder: a hand-off file is taken at start.
        QFile handoff(folder + "/bin/debaca.txt");
        QVERIFY(handoff.open(QIODevice::WriteOnly));
        handoff.write("12345\n20\n");
        // Closed before the program starts, as the text may sit in the file's buffer until then.
        handoff.close();
        // Its dialogs speak Indonesian, whatever the system's language: it says which word its
        // dialogs' cancel buttons carry when asked to.
        QProcess program;
        QProcessEnvironment offscreen = env;
        // No display is needed this way.
        offscreen.insert("QT_QPA_PLATFORM", "offscreen");
        // An English system, so that "Batal" cannot come from the system's language.
        offscreen.insert("LANG", "en_US.UTF-8");
        offscreen.insert("QT_LOGGING_RULES", "ombarik.language.info=true");
        program.setProcessEnvironment(offscreen);
        program.start(folder + "/bin/ombarik");
        // The file disappearing shows that the installed program took it. Each of these three
        // waits has its own 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(folder + "/bin/debaca.txt"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "/bin/obkset.cfg"), 20000);
        QByteArray said;
        // The condition is evaluated again and again, and each time it appends what has newly
        // arrived. Text split between two reads, such as "Cancel: Ba" and "tal", is still found.
        QTRY_VERIFY2_WITH_TIMEOUT(
            (said += program.readAllStandardError()).contains("Cancel: Batal"), said.constData(),
            20000);
        program.kill();
        // The process must be gone before the removal, or it could still be using the folder.
        program.waitForFinished();

        out = run(script, {"--remove", folder}, env, &rc);
        QVERIFY2(rc == 0, qPrintable(out));
        // Applications and icons are searched for the id only, so files under other names may stay
        // there; metainfo must hold no file at all.
        QVERIFY2(filesUnder(data + "/applications").filter(id).isEmpty(), qPrintable(out));
        QVERIFY(filesUnder(data + "/icons").filter(id).isEmpty());
        QVERIFY(filesUnder(data + "/metainfo").isEmpty());
        // Nothing was changed by hand here, so the folder itself must go too.
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Installing again (an update) keeps the program's template as the user changed it, and
    // removing leaves it and the user's own labels; a template as it came goes.
    void anUpdateAndRemovalKeepTheUsersWork() {
        QTemporaryDir home;
        const QProcessEnvironment env = installEnvironment(home.path());
        const QString script = SOURCE_DIR "/scripts/install";
        const QString folder = home.filePath("ombarik");
        int rc = 0;
        QString out = run(script, {folder}, env, &rc);
        QVERIFY2(rc == 0, qPrintable(out));
        const QString template_ = folder + "/bin/preprnbcd.lrf";
        QFile file(template_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray shipped = file.readAll();
        file.close();
        // Edits a copy, since replace() works in place and the shipped text is needed for the
        // comparison.
        const QByteArray changed = QByteArray(shipped).replace("<report>", "<report name=\"Toko\">");
        // If the template had no plain <report> tag, nothing would be changed and the rest of the
        // test would prove nothing.
        QVERIFY(changed != shipped);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed);
        file.close();
        // The user's own label lies in the data folder, outside the program folder.
        const QString label = home.filePath(".local/share/Ombarik/label/Rak saya.lrf");
        QVERIFY(QDir().mkpath(QFileInfo(label).absolutePath()));
        QFile own(label);
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("<report/>");
        own.close();

        // The same command on the same folder is the update; it must not overwrite the edited
        // template.
        out = run(script, {folder}, env, &rc);
        QVERIFY2(rc == 0, qPrintable(out));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), changed);
        file.close();
        QVERIFY(QFile::exists(folder + "/bin/templates/rak-a4-3x7.lrf"));

        out = run(script, {"--remove", folder}, env, &rc);
        QVERIFY2(rc == 0, qPrintable(out));
        // The whole list is compared: the edited template is the one file left, so the programs
        // and the unchanged templates are gone.
        QCOMPARE(filesUnder(folder), QStringList{"bin/preprnbcd.lrf"});
        QVERIFY(QFile::exists(label));
    }

    void removeRefusesAFolderWithoutAnInstallation() {
        QTemporaryDir home;
        QFile keep(home.filePath("keep.txt"));
        // Opening for writing is enough to create the file, which stays empty.
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        int rc = 0;
        // Names the home folder itself: a removal that did not look for an installation first
        // would take keep.txt with it.
        const QString out = run(SOURCE_DIR "/scripts/install", {"--remove", home.path()}, env, &rc);
        QVERIFY(rc != 0);
        QVERIFY(QFile::exists(home.filePath("keep.txt")));
        // The message is checked as well, since a script failing for another reason would also
        // give a code other than 0.
        QVERIFY2(out.contains("No Ombarik installation"), qPrintable(out));
    }
};

// An application object without a GUI is enough for processes and timed waits, as the program's
// windows live in its own process.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
