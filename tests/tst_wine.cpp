// Ombarik for Windows as a user gets it: the installer run silently into a Wine prefix of the
// test's own, then the installed ombarik.exe driven through its real windows and the system's
// own file dialogs on an X server, looked at by screenshots that an independent reader decodes.
// Runs when OMBARIK_WINDOWS_SETUP names the installer (scripts/test sets it, with an X server
// in DISPLAY); skipped otherwise.
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kTitle = QStringLiteral("Ombarik 17.1");

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs a program of this machine to its end and gives its standard output.
QByteArray run(const QString &program, const QStringList &args, int timeoutMs = 120000) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(timeoutMs);
    return p.readAllStandardOutput();
}

// The barcodes an independent reader finds in a picture file: ZXing, or ZBar where ZXing
// finds none or gives up.
QStringList decode(const QString &png) {
    QStringList texts;
    static const QRegularExpression text(QStringLiteral("^Text:\\s+\"(.*)\"$"),
                                         QRegularExpression::MultilineOption);
    const QString out = QString::fromUtf8(run("ZXingReader", {png}));
    for (auto it = text.globalMatch(out); it.hasNext();)
        texts << it.next().captured(1);
    if (texts.isEmpty())
        texts = QString::fromUtf8(run("zbarimg", {"-q", "--raw", png})).split('\n', Qt::SkipEmptyParts);
    return texts;
}

bool waitFor(const std::function<bool()> &done, int timeoutMs = 30000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

} // namespace

class TestWine : public QObject {
    Q_OBJECT

    QTemporaryDir m_prefix;
    QTemporaryDir m_work; // files the program writes through its dialogs, on drive Z:
    QString m_installed;  // the program folder the installer made
    QList<QProcess *> m_running;

    QProcessEnvironment wineEnvironment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("WINEPREFIX", m_prefix.path());
        env.insert("WINEDEBUG", "-all");
        env.insert("WINEDLLOVERRIDES", "mscoree,mshtml="); // no offer to install Mono or Gecko
        return env;
    }
    // Runs a Windows program under Wine to its end.
    int wine(const QStringList &args, QByteArray *output = nullptr) {
        QProcess p;
        p.setProcessEnvironment(wineEnvironment());
        p.start("wine", args);
        p.waitForFinished(300000);
        if (output)
            *output = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Starts the installed program; it runs until the test ends it.
    void startOmbarik() {
        auto *p = new QProcess(this);
        p->setProcessEnvironment(wineEnvironment());
        p->setWorkingDirectory(QDir::tempPath());
        p->start("wine", {m_installed + "/ombarik.exe"});
        m_running << p;
    }
    // Ends every program of the prefix, as a user closing them would leave the folder.
    void endAll() {
        for (QProcess *p : std::as_const(m_running)) {
            p->kill();
            p->waitForFinished(10000);
            delete p;
        }
        m_running.clear();
        QProcess wineserver;
        wineserver.setProcessEnvironment(wineEnvironment());
        wineserver.start("wineserver", {"-k"});
        wineserver.waitForFinished();
        wineserver.start("wineserver", {"-w"});
        wineserver.waitForFinished();
    }
    static QStringList windows(const QString &name) {
        return QString::fromUtf8(run("xdotool", {"search", "--name", "^" + name + "$"}))
            .split('\n', Qt::SkipEmptyParts);
    }
    static QString waitForWindow(const QString &name, const QStringList &besides = {}) {
        QString found;
        waitFor([&] {
            for (const QString &id : windows(name)) {
                if (!besides.contains(id)) {
                    found = id;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Keys as a person presses them in the window `id`: "alt+r", "ctrl+s", "Return".
    static void press(const QString &id, const QString &keys) {
        run("xdotool", {"windowfocus", "--sync", id});
        const QStringList parts = keys.split('+');
        if (parts.size() == 2 && parts[0] == "alt") {
            // Wine takes Alt only as a key held down of its own.
            run("xdotool", {"keydown", "Alt_L"});
            run("xdotool", {"key", parts[1]});
            run("xdotool", {"keyup", "Alt_L"});
        } else {
            run("xdotool", {"key", keys});
        }
        QTest::qWait(300);
    }
    static void type(const QString &id, const QString &text) {
        run("xdotool", {"windowfocus", "--sync", id});
        run("xdotool", {"type", "--delay", "30", text});
    }
    // What the screen shows, decoded.
    QStringList screenCodes() {
        const QString shot = m_work.filePath("screen.png");
        QFile::remove(shot);
        run("import", {"-window", "root", shot});
        return decode(shot);
    }
    // A file name in the test's folder as a Windows program writes it.
    QString windowsName(const QString &name) const {
        return "Z:" + QDir::toNativeSeparators(m_work.filePath(name));
    }
    // Saves through the system's file dialog titled `title`, typing the name as a person does.
    bool saveThroughDialog(const QString &title, const QString &name) {
        const QString dialog = waitForWindow(title);
        if (dialog.isEmpty())
            return false;
        type(dialog, windowsName(name));
        press(dialog, "Return");
        return waitFor([&] { return QFileInfo(m_work.filePath(name)).size() > 0; });
    }
    QString startMenuShortcut() const {
        QDirIterator it(m_prefix.path() + "/drive_c/users", {"Ombarik.lnk"}, QDir::Files,
                        QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }
    QByteArray uninstallKey() {
        QByteArray out;
        wine({"reg", "query", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ombarik"},
             &out);
        return out;
    }

  private slots:
    void initTestCase() {
        const QString setup = qEnvironmentVariable("OMBARIK_WINDOWS_SETUP");
        if (setup.isEmpty())
            QSKIP("OMBARIK_WINDOWS_SETUP names no installer (scripts/test builds one and sets it)");
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "an X server is needed");
        QVERIFY(m_prefix.isValid());
        wine({"wineboot", "-i"});
        QCOMPARE(wine({setup, "/S"}), 0);
        QDirIterator it(m_prefix.path() + "/drive_c/users", {"ombarik.exe"}, QDir::Files,
                        QDirIterator::Subdirectories);
        QVERIFY2(it.hasNext(), "the installer put no ombarik.exe into the prefix");
        m_installed = QFileInfo(it.next()).absolutePath();
        // Per user: the user's own programs folder, no administrator.
        QVERIFY2(m_installed.endsWith("/AppData/Local/Programs/Ombarik"), qPrintable(m_installed));
        for (const char *file : {"ombarik.exe", "obkzint.exe", "Qt6Core.dll", "Qt6Gui.dll",
                                 "Qt6Widgets.dll", "Qt6PrintSupport.dll", "libstdc++-6.dll",
                                 "libgcc_s_seh-1.dll", "libwinpthread-1.dll",
                                 "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll",
                                 "preprnbcd.lrf", "templates/label-3-kolom-203dpi.lrf",
                                 "uninstall.exe"})
            QVERIFY2(QFile::exists(m_installed + "/" + file), file);
        QVERIFY(!startMenuShortcut().isEmpty());
        const QByteArray key = uninstallKey();
        QVERIFY2(key.contains("DisplayName") && key.contains("Ombarik") &&
                     key.contains("uninstall.exe"),
                 key.constData());
    }

    void cleanup() { endAll(); }

    void aHandoffIsRenderedAtStart() {
        QVERIFY(writeFile(m_installed + "/debaca.txt", "8991234567891\r\n13\r\n"));
        startOmbarik();
        QVERIFY(!waitForWindow(kTitle).isEmpty());
        QVERIFY(waitFor([&] { return screenCodes() == QStringList{"8991234567891"}; }));
        QVERIFY(!QFile::exists(m_installed + "/debaca.txt"));
    }

    void exportWritesTheEncodersPng() {
        startOmbarik();
        const QString window = waitForWindow(kTitle);
        QVERIFY(!window.isEmpty());
        QTest::qWait(1000);
        type(window, "12345");
        press(window, "alt+r");
        QVERIFY(waitFor([&] { return screenCodes() == QStringList{"12345"}; }));
        press(window, "alt+e");
        QVERIFY(saveThroughDialog("Ekspor sebagai Gambar", "label.png"));
        // The encoder's own PNG, byte for byte: the Windows encoder writes what Zint writes here.
        QTemporaryDir zint;
        QProcess::execute("zint", {"-b", "20", "-d", "12345", "-o", zint.filePath("out.png")});
        QCOMPARE(readAll(m_work.filePath("label.png")), readAll(zint.filePath("out.png")));
    }

    void thePreviewSavesAPdfWhosePageScans() {
        QVERIFY(writeFile(m_installed + "/debaca.txt", "OMB-0042\r\n20\r\n"));
        startOmbarik();
        const QString window = waitForWindow(kTitle);
        QVERIFY(!window.isEmpty());
        QVERIFY(waitFor([&] { return screenCodes() == QStringList{"OMB-0042"}; }));
        press(window, "alt+c");
        const QString preview = waitForWindow("Pratinjau Cetak");
        QVERIFY(!preview.isEmpty());
        press(preview, "ctrl+s");
        QVERIFY(saveThroughDialog("Simpan Laporan", "page.pdf"));
        QVERIFY(readAll(m_work.filePath("page.pdf")).startsWith("%PDF"));
        run("gs", {"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pnggray", "-r300",
                   "-dTextAlphaBits=1", "-dGraphicsAlphaBits=1", "-o",
                   m_work.filePath("page.png"), m_work.filePath("page.pdf")});
        QCOMPARE(decode(m_work.filePath("page.png")), QStringList{"OMB-0042"});
    }

    void twoInstancesStartedTogetherShowTheirOwnBarcodes() {
        // Each hand-off is taken at once; the two render at the same time, in one folder.
        for (int round = 1; round <= 3; ++round) {
            const QString first = QString("FIRST-%1").arg(round);
            const QString second = QString("SECOND-%1").arg(round);
            QVERIFY(writeFile(m_installed + "/debaca.txt", first.toLatin1() + "\r\n20\r\n"));
            startOmbarik();
            QVERIFY(waitFor([&] { return !QFile::exists(m_installed + "/debaca.txt"); }));
            QVERIFY(writeFile(m_installed + "/debaca.txt", second.toLatin1() + "\r\n20\r\n"));
            startOmbarik();
            const QString one = waitForWindow(kTitle);
            const QString two = waitForWindow(kTitle, {one});
            QVERIFY(!one.isEmpty() && !two.isEmpty());
            // One window at a time on the screen: each shows its own code and only that.
            run("xdotool", {"windowunmap", "--sync", two});
            QVERIFY2(waitFor([&] { return screenCodes() == QStringList{first}; }),
                     qPrintable(screenCodes().join(',')));
            run("xdotool", {"windowmap", "--sync", two});
            run("xdotool", {"windowunmap", "--sync", one});
            QVERIFY2(waitFor([&] { return screenCodes() == QStringList{second}; }),
                     qPrintable(screenCodes().join(',')));
            endAll();
        }
    }

    void theUninstallerRemovesWhatTheInstallerAdded() {
        // It runs from a copy of itself and returns at once: wait for the folder to go.
        wine({m_installed + "/uninstall.exe", "/S"});
        QVERIFY2(waitFor([&] { return !QFileInfo::exists(m_installed); }, 60000),
                 qPrintable(QDir(m_installed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                .join(", ")));
        QVERIFY(startMenuShortcut().isEmpty());
        QVERIFY(!uninstallKey().contains("DisplayName"));
    }
};

QTEST_GUILESS_MAIN(TestWine)
#include "tst_wine.moc"
