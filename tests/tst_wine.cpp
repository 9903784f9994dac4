// Ombarik for Windows as a user gets it: the installer run silently into a Wine prefix of the
// test's own, then the installed ombarik.exe driven through its real windows and the system's
// own file dialogs on an X server, looked at by screenshots that an independent reader decodes.
// Runs when OMBARIK_WINDOWS_SETUP names the installer (scripts/test sets it, with an X server
// in DISPLAY); skipped otherwise.
#include "printsystem.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QProcess>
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

// What the Zint of this machine writes for Code 128 `data` as `type` ("svg", "emf").
QByteArray hostZint(const QString &type, const QString &data) {
    QTemporaryDir dir;
    const QString file = dir.filePath("barcode." + type);
    runHostProgram(ZINT_EXECUTABLE,
                   {"-b", "20", "--filetype=" + type.toUpper(), "--output=" + file, "-d", data});
    return readAll(file);
}

// The clipboard of the Windows programs in the prefix, as Wine offers it to X clients.
QByteArray clipboard(const QString &type) {
    return runHostProgram("xclip", {"-selection", "clipboard", "-t", type, "-o"}, 10000).output;
}

// Where the dark dots of `page` within `area` lie: their bounding box, empty when there are none.
QRect darkBox(const QImage &page, const QRect &area) {
    QRect box;
    const QRect within = area.intersected(page.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (qGray(page.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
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
        return QString::fromUtf8(
                   runHostProgram("xdotool", {"search", "--onlyvisible", "--name", "^" + name + "$"})
                       .output)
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
        runHostProgram("xdotool", {"windowfocus", "--sync", id});
        const QStringList parts = keys.split('+');
        if (parts.size() == 2 && parts[0] == "alt") {
            // Wine takes Alt only as a key held down of its own.
            runHostProgram("xdotool", {"keydown", "Alt_L"});
            runHostProgram("xdotool", {"key", parts[1]});
            runHostProgram("xdotool", {"keyup", "Alt_L"});
        } else {
            runHostProgram("xdotool", {"key", keys});
        }
        QTest::qWait(300);
    }
    static void type(const QString &id, const QString &text) {
        runHostProgram("xdotool", {"windowfocus", "--sync", id});
        runHostProgram("xdotool", {"type", "--delay", "30", text});
    }
    // What the screen shows, decoded.
    QStringList screenCodes() {
        const QString shot = m_work.filePath("screen.png");
        QFile::remove(shot);
        runHostProgram("import", {"-window", "root", shot});
        return decodeBarcodes(shot);
    }
    // A file name in the test's folder as a Windows program writes it (Windows' own file dialog
    // takes no "/" between folders).
    QString windowsName(const QString &name) const {
        return "Z:" + QString(m_work.filePath(name)).replace('/', '\\');
    }
    // Saves through the system's file dialog titled `title`, choosing the type of file (the
    // `type`-th from the first) and typing the name as a person does. Windows' dialog gives a
    // name the chosen type's extension where it has another (Wine's whatever the name's is).
    bool saveThroughDialog(const QString &title, const QString &name, int type = 0) {
        const QString dialog = waitForWindow(title);
        if (dialog.isEmpty())
            return false;
        QTest::qWait(1500); // Windows' dialog takes its keys once it has filled its folders
        press(dialog, "Tab"); // from the name to the type, and back
        press(dialog, "Home");
        for (int i = 0; i < type; ++i)
            press(dialog, "Down");
        press(dialog, "shift+Tab");
        press(dialog, "ctrl+a"); // the name chosen last time is offered again
        this->type(dialog, windowsName(name));
        press(dialog, "Return");
        return waitFor([&] { return QFileInfo(m_work.filePath(name)).size() > 0; });
    }
    // Starts the program with `data` handed over as Code 128, waits until its window shows it,
    // and opens the print preview ("Cetak"); the preview's window, or empty when any step failed.
    QString previewOfAHandoff(const QByteArray &data) {
        if (!writeFile(m_installed + "/debaca.txt", data + "\r\n20\r\n"))
            return {};
        startOmbarik();
        const QString window = waitForWindow(kTitle);
        if (window.isEmpty() ||
            !waitFor([&] { return screenCodes() == QStringList{QString::fromLatin1(data)}; }))
            return {};
        press(window, "alt+c");
        return waitForWindow("Pratinjau Cetak");
    }
    // Prints `data`, handed over, from the print preview on the printer whose name begins with
    // `queueKey` in Wine's own print dialog (the printer list has the focus: its first letter).
    bool printFromThePreview(const QByteArray &data, const QString &queueKey) {
        const QString preview = previewOfAHandoff(data);
        if (preview.isEmpty())
            return false;
        press(preview, "ctrl+p");
        const QString dialog = waitForWindow("Print");
        if (dialog.isEmpty())
            return false;
        press(dialog, queueKey);
        press(dialog, "Return");
        return true;
    }
    // Runs the tests' own GDI program (tests/gdi_corner.cpp) on `printer`, from the Windows
    // build that scripts/build-windows made with its tests; what the printer's device context
    // said, or empty when it did not print.
    QByteArray printThroughGdi(const QString &printer, const QStringList &paper = {}) {
        const QString program =
            qEnvironmentVariable("OMBARIK_WINDOWS_BUILD_DIR", SOURCE_DIR "/build-windows") +
            "/tests/gdi_corner.exe";
        if (!QFile::exists(program)) {
            qWarning("%s is missing: OMBARIK_WINDOWS_TESTS=1 scripts/build-windows builds it",
                     qPrintable(program));
            return {};
        }
        const QString report = m_work.filePath("gdi_corner.txt");
        QFile::remove(report);
        if (wine(QStringList{program, printer, windowsName("gdi_corner.txt")} + paper) != 0)
            return {};
        const QByteArray said = readAll(report);
        return said.contains("printed=1\n") ? said : QByteArray();
    }
    // Starts the program, types `data` into its window and renders it as a person does; the
    // window, or empty when it did not show the barcode.
    QString startedAndRendered(const QString &data) {
        startOmbarik();
        const QString window = waitForWindow(kTitle);
        if (window.isEmpty())
            return {};
        QTest::qWait(1000);
        type(window, data);
        press(window, "alt+r");
        return waitFor([&] { return screenCodes() == QStringList{data}; }) ? window : QString();
    }
    QString startMenuShortcut() const {
        QDirIterator it(m_prefix.path() + "/drive_c/users", {"Ombarik.lnk"}, QDir::Files,
                        QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }
    QByteArray uninstallKey() {
        QByteArray out;
        wine({"reg", "query",
              "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ombarik"},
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
        for (const char *file :
             {"ombarik.exe", "obkzint.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
              "Qt6PrintSupport.dll", "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll",
              "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll", "preprnbcd.lrf",
              "templates/label-3-kolom-203dpi.lrf", "templates/rak-a4-3x7.lrf",
              "templates/rak-203dpi-50x30.lrf", "uninstall.exe"})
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
        const QString window = startedAndRendered("12345");
        QVERIFY(!window.isEmpty());
        press(window, "alt+e");
        QVERIFY(saveThroughDialog("Ekspor sebagai Gambar", "label.png"));
        // The encoder's own PNG, byte for byte: the Windows encoder writes what Zint writes here.
        QCOMPARE(readAll(m_work.filePath("label.png")), zintPng(20, "12345"));
    }

    void exportsVectorsAndCopiesToTheClipboard() {
        const QString window = startedAndRendered("OMB-26");
        QVERIFY(!window.isEmpty());
        // The encoder beside the program writes them: EMF byte for byte as Zint writes it here,
        // SVG too but for its lines ending in CR LF.
        press(window, "alt+e");
        QVERIFY(saveThroughDialog("Ekspor sebagai Gambar", "label.emf", 3));
        QCOMPARE(readAll(m_work.filePath("label.emf")), hostZint("emf", "OMB-26"));
        press(window, "alt+e");
        QVERIFY(saveThroughDialog("Ekspor sebagai Gambar", "label.svg", 1));
        QCOMPARE(readAll(m_work.filePath("label.svg")).replace("\r\n", "\n"),
                 hostZint("svg", "OMB-26"));
        // "Salin": on Windows' clipboard as a picture and as SVG.
        press(window, "ctrl+c");
        QVERIFY(waitFor([] { return clipboard("TARGETS").contains("image/svg+xml"); }));
        QCOMPARE(clipboard("image/svg+xml").replace("\r\n", "\n"), hostZint("svg", "OMB-26"));
        QCOMPARE(decodeBarcodes(QImage::fromData(clipboard("image/png"))), QStringList{"OMB-26"});
        QCOMPARE(decodeBarcodes(QImage::fromData(clipboard("image/bmp"))), QStringList{"OMB-26"});
    }

    void thePreviewSavesAPdfWhosePageScans() {
        const QString preview = previewOfAHandoff("OMB-0042");
        QVERIFY(!preview.isEmpty());
        press(preview, "ctrl+s");
        QVERIFY(saveThroughDialog("Simpan Laporan", "page.pdf", 1));
        QVERIFY(readAll(m_work.filePath("page.pdf")).startsWith("%PDF"));
        QCOMPARE(decodeBarcodes(rasterizePdf(m_work.filePath("page.pdf"), 300)),
                 QStringList{"OMB-0042"});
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
            runHostProgram("xdotool", {"windowunmap", "--sync", two});
            QVERIFY2(waitFor([&] { return screenCodes() == QStringList{first}; }),
                     qPrintable(screenCodes().join(',')));
            runHostProgram("xdotool", {"windowmap", "--sync", two});
            runHostProgram("xdotool", {"windowunmap", "--sync", one});
            QVERIFY2(waitFor([&] { return screenCodes() == QStringList{second}; }),
                     qPrintable(screenCodes().join(',')));
            endAll();
        }
    }

    void printsFromThePreviewOnAPrintQueueAndWarnsFirstWhereThePageDoesNotFit() {
        // Wine shows the CUPS queues of the scheduler the test starts as Windows printers, with
        // its PostScript driver and each queue's PPD.
        PrintSystem cups;
        QVERIFY2(cups.error().isEmpty(), qPrintable(cups.error()));
        QString why;
        QVERIFY2(cups.addQueue("zpl203", "drv:///sample.drv/zebra.ppd", {}, &why), qPrintable(why));
        QVERIFY2(cups.addQueue("dymo", "drv:///sample.drv/dymo.ppd", {}, &why), qPrintable(why));
        // Three copies of "26", a picture pixel a dot: a 4 x 5 in label (one of the Zebra
        // driver's papers, w288h360) at 203 units per inch.
        QVERIFY(writeFile(m_installed + "/preprnbcd.lrf",
                          "<report><page width=\"812\" height=\"1015\" units-per-inch=\"203\">"
                          "<picture name=\"Picture1\"/><picture name=\"Picture2\"/>"
                          "<picture name=\"Picture3\"/></page></report>"));
        QVERIFY(writeFile(m_installed + "/obkset.cfg",
                          "20\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n3\r\n10\r\n5\r\n5\r\n"));
        QVERIFY(printFromThePreview("26", "z"));
        QVERIFY(waitFor([&] { return cups.jobCount() == 1; }, 60000));
        const QByteArray job = cups.waitForOutput("zpl203");
        QVERIFY2(!job.isEmpty(), qPrintable(cups.log()));
        // The job asks for the template's page by the driver's own name for it.
        const PrintSystem::SubmittedJob submitted = cups.lastJob();
        QVERIFY2(submitted.document.contains("%%BeginFeature: *PageSize w288h360"),
                 submitted.document.left(1500).constData());
        int printWidth = 0;
        const PrintedPage page = readZpl(job, &printWidth);
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        QCOMPARE(printWidth, 812);
        // Every copy is on the paper and scans.
        const QImage picture = QImage::fromData(zintPng(20, "26"));
        const QMap<int, QList<int>> exact =
            findCopies(page.image, darkAndLightRuns(picture, picture.height() / 4), 1);
        QImage label(page.image.size() + QSize(40, 40), QImage::Format_Grayscale8);
        label.fill(255);
        QPainter(&label).drawImage(20, 20, page.image);
        const QStringList codes = decodeBarcodes(label);
        QVERIFY2(!codes.isEmpty() && codes.count("26") == codes.size(),
                 qPrintable(codes.join(',')));
        // Wine's PostScript driver draws at 300 dpi whatever the printer's resolution (the
        // Zebra driver's 203 dpi): the device context says 300, so the copies are laid on a
        // 300-dpi grid that the 203-dpi printer then rounds, and no copy has every bar the same
        // whole number of dots. A Windows printer driver reports its own resolution.
        QVERIFY(submitted.document.contains("72 300 div 72 300 div scale"));
        QVERIFY2(exact.isEmpty(), "Wine's PostScript driver now prints on the printer's dots: "
                                  "check the copies on the dot grid instead");
        endAll();

        // A page of the template's own size (4 x 1.25 in, none of the driver's papers): Qt asks
        // Windows for it as DMPAPER_USER with its size, which a Windows driver takes as a size
        // of its own; Wine's driver numbers the PPD's own papers from DMPAPER_USER and takes the
        // first of them instead (w90h18, 1.25 x 0.25 in).
        QVERIFY(writeFile(m_installed + "/preprnbcd.lrf",
                          "<report><page width=\"812\" height=\"254\" units-per-inch=\"203\">"
                          "<picture name=\"Picture1\"/></page></report>"));
        QVERIFY(printFromThePreview("26", "z"));
        QVERIFY(waitFor([&] { return cups.jobCount() == 2; }, 60000));
        QVERIFY(!cups.waitForOutput("zpl203").isEmpty());
        QVERIFY2(cups.lastJob().document.contains("%%BeginFeature: *PageSize w90h18"),
                 cups.lastJob().document.left(1500).constData());
        endAll();

        // The same label on a printer whose widest paper is 2.25 in: the warning comes before
        // anything is sent, with "Batal", which sends nothing, as its default.
        const int jobs = cups.jobCount();
        QVERIFY(printFromThePreview("26", "d"));
        const QString warning = waitForWindow("Periksa Sebelum Mencetak");
        QVERIFY(!warning.isEmpty());
        QCOMPARE(cups.jobCount(), jobs);
        press(warning, "Return");
        QVERIFY(waitFor([&] { return windows("Periksa Sebelum Mencetak").isEmpty(); }));
        QTest::qWait(2000);
        QCOMPARE(cups.jobCount(), jobs);
    }

    void printsFromThePapersCornerAsGdiDoes() {
        // A PostScript queue whose printable area begins 12 pt in from each edge of its Letter
        // paper (50 dots at the 300 dpi Wine draws at), the default printer, for which a print
        // job is set up before the print dialog chooses; and the label queue, with no margins.
        PrintSystem cups;
        QVERIFY2(cups.error().isEmpty(), qPrintable(cups.error()));
        QString why;
        QVERIFY2(cups.addQueue("ps", "drv:///sample.drv/generic.ppd", {}, &why), qPrintable(why));
        QVERIFY2(cups.addQueue("zpl203", "drv:///sample.drv/zebra.ppd", {}, &why), qPrintable(why));
        QCOMPARE(runHostProgram("lpadmin", {"-d", "ps"}).exitCode, 0); // Wine's default is CUPS's
        const auto rasterised = [&](const QByteArray &document) {
            const QString file = m_work.filePath("job.ps");
            return writeFile(file, document) ? rasterizePdf(file, 300) : QImage();
        };

        // GDI alone, on the same Wine printer: the device origin is the printable area's corner,
        // so the paper's corner is at (-PHYSICALOFFSETX, -PHYSICALOFFSETY), and a mark 10 mm
        // from it is 118 dots in. Wine's PostScript driver keeps that contract.
        const QByteArray caps = printThroughGdi("ps");
        QVERIFY(!caps.isEmpty());
        QVERIFY2(caps.contains("logpixels=300 300\nphysicaloffset=50 50\nphysicalsize=2550 3300\n"
                               "printable=2450 3200\n"),
                 caps.constData());
        QVERIFY(waitFor([&] { return cups.jobCount() == 1; }, 60000));
        QVERIFY(!cups.waitForOutput("ps").isEmpty());
        const QImage gdi = rasterised(cups.lastJob().document);
        QCOMPARE(gdi.size(), QSize(2550, 3300));
        QCOMPARE(darkBox(gdi, QRect(0, 0, 100, 100)), QRect(0, 0, 59, 59)); // 5 mm
        QCOMPARE(darkBox(gdi, QRect(100, 100, 300, 300)), QRect(118, 118, 24, 24));

        // Ombarik's copy at "Pos. X" and "Pos. Y" 10 mm on the same paper stands where GDI's
        // mark does, not the printable area's 12 pt further in.
        QVERIFY(writeFile(m_installed + "/preprnbcd.lrf",
                          "<report><page width=\"2159\" height=\"2794\" units-per-inch=\"254\">"
                          "<picture name=\"Picture1\"/></page></report>"));
        QVERIFY(writeFile(m_installed + "/obkset.cfg",
                          "20\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n100\r\n100\r\n"));
        QVERIFY(printFromThePreview("OMB-10", "p"));
        QVERIFY(waitFor([&] { return cups.jobCount() == 2; }, 60000));
        QVERIFY(!cups.waitForOutput("ps").isEmpty());
        const QImage letter = rasterised(cups.lastJob().document);
        QCOMPARE(letter.size(), QSize(2550, 3300));
        QCOMPARE(darkBox(letter, letter.rect()).topLeft(), QPoint(118, 118));
        QCOMPARE(decodeBarcodes(letter), QStringList{"OMB-10"});
        endAll();

        // A 2 x 1.25 in label (the driver's w144h90) with the price at its foot, on the label
        // queue chosen in the dialog: the default printer's margins do not move it, the barcode
        // stands at (10, 37) and the price is on the label whole.
        QVERIFY(writeFile(m_installed + "/preprnbcd.lrf",
                          "<report><page width=\"406\" height=\"254\" units-per-inch=\"203\">"
                          "<picture name=\"Picture1\"/><text left=\"10\" top=\"214\" "
                          "width=\"386\" height=\"35\" font-size=\"12\" bold=\"1\" "
                          "align=\"center\">Rp 38.500</text></page></report>"));
        QVERIFY(writeFile(m_installed + "/obkset.cfg",
                          "20\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n10\r\n37\r\n"));
        QVERIFY(printFromThePreview("26", "z"));
        QVERIFY(waitFor([&] { return cups.jobCount() == 3; }, 60000));
        const QByteArray job = cups.waitForOutput("zpl203");
        QVERIFY2(cups.lastJob().document.contains("%%BeginFeature: *PageSize w144h90"),
                 cups.lastJob().document.left(1500).constData());
        int printWidth = 0;
        const PrintedPage label = readZpl(job, &printWidth);
        QVERIFY2(label.error.isEmpty(), qPrintable(label.error));
        QCOMPARE(printWidth, 406);
        QCOMPARE(label.image.height(), 254);
        QCOMPARE(darkBox(label.image, QRect(0, 0, 406, 200)).topLeft(), QPoint(10, 37));
        const QRect price = darkBox(label.image, QRect(0, 200, 406, 54));
        QVERIFY2(price.top() >= 214 && price.bottom() <= 249 && price.height() >= 24,
                 qPrintable(QString("the price's dots in rows %1 to %2 of the label's 254")
                                .arg(price.top())
                                .arg(price.bottom())));
        QImage framed(label.image.size() + QSize(40, 40), QImage::Format_Grayscale8);
        framed.fill(255);
        QPainter(&framed).drawImage(20, 20, label.image);
        QCOMPARE(decodeBarcodes(framed), QStringList{"26"});
        endAll();

        // Nor does GDI's own way to a paper of the page's size (dmPaperSize 0 with its width and
        // length) get one from Wine: the device context and the job keep the queue's default
        // paper (4 x 5 in), where a Windows driver that takes sizes of its own takes it. Asked
        // otherwise, as Qt asks (DMPAPER_USER), Wine takes the PPD's first label size.
        const QByteArray custom = printThroughGdi("zpl203", {"500x300"});
        QVERIFY2(custom.contains("physicalsize=1200 1500\n"), custom.constData());
        QVERIFY(waitFor([&] { return cups.jobCount() == 4; }, 60000));
        QVERIFY(!cups.waitForOutput("zpl203").isEmpty());
        QVERIFY2(cups.lastJob().document.contains("%%BeginFeature: *PageSize w288h360"),
                 cups.lastJob().document.left(1500).constData());
    }

    void printsTheChosenPagesWithTheirTextsOnALabelQueue() {
        // Three 50 x 30 mm labels at 203 units an inch, each with a text beside its barcode, in
        // the labels' own font; pages 2 and 3 chosen in Windows' print dialog.
        PrintSystem cups;
        QVERIFY2(cups.error().isEmpty(), qPrintable(cups.error()));
        QString why;
        QVERIFY2(cups.addQueue("zpl203", "drv:///sample.drv/zebra.ppd", {}, &why), qPrintable(why));
        QByteArray pages;
        for (int n = 1; n <= 3; ++n)
            pages += QString("<page width=\"400\" height=\"240\" units-per-inch=\"203\">"
                             "<picture name=\"Picture1\"/><text left=\"20\" top=\"180\" "
                             "width=\"360\" height=\"50\" font-size=\"12\">Toko Sinar %1</text>"
                             "</page>")
                         .arg(n)
                         .toUtf8();
        QVERIFY(writeFile(m_installed + "/preprnbcd.lrf", "<report>" + pages + "</report>"));
        QVERIFY(writeFile(m_installed + "/obkset.cfg",
                          "20\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n20\r\n20\r\n"));
        const QString preview = previewOfAHandoff("26");
        QVERIFY(!preview.isEmpty());
        press(preview, "ctrl+p");
        const QString dialog = waitForWindow("Print"); // Wine's own print dialog
        QVERIFY(!dialog.isEmpty());
        press(dialog, "z"); // the printer list has the focus: its first letter
        press(dialog, "alt+g"); // "Pages", then its "from" and "to"
        press(dialog, "Tab");
        press(dialog, "ctrl+a");
        type(dialog, "2");
        press(dialog, "Tab");
        press(dialog, "ctrl+a");
        type(dialog, "3");
        press(dialog, "Return");
        QVERIFY(waitFor([&] { return cups.jobCount() == 1; }, 60000));
        const QByteArray job = cups.waitForOutput("zpl203");
        QVERIFY2(!job.isEmpty(), qPrintable(cups.log()));
        // The texts went out in Liberation Sans, as TrueType (Wine has no Arial here).
        QVERIFY2(cups.lastJob().document.contains("LiberationSans"),
                 cups.lastJob().document.left(3000).constData());
        const QList<PrintedPage> printed = readZplPages(job);
        QCOMPARE(printed.size(), 2);
        for (const PrintedPage &page : printed) {
            QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
            QImage label(page.image.size() + QSize(40, 40), QImage::Format_Grayscale8);
            label.fill(255);
            QPainter(&label).drawImage(20, 20, page.image);
            QCOMPARE(decodeBarcodes(label), QStringList{"26"});
        }
    }

    void aListIsImportedThroughWindowsFileDialogAndKept() {
        // A shop's list, chosen in Windows' own file dialog from "Impor..." in "Cetak Banyak".
        QVERIFY(writeFile(m_work.filePath("rak.csv"),
                          "Kode Nomor;Jumlah;Nama\r\n8991234501017;2;Kopi Gayo\r\n"
                          "8991234501024;1;Teh Melati\r\n"));
        startOmbarik();
        const QString window = waitForWindow(kTitle);
        QVERIFY(!window.isEmpty());
        QTest::qWait(1000);
        press(window, "alt+f");
        press(window, "b"); // "Cetak Banyak..."
        const QString batch = waitForWindow("Cetak Banyak");
        QVERIFY(!batch.isEmpty());
        press(batch, "alt+i");
        const QString dialog = waitForWindow("Impor Daftar");
        QVERIFY(!dialog.isEmpty());
        QTest::qWait(500);
        type(dialog, windowsName("rak.csv"));
        press(dialog, "Return");
        // Kept at once in the user's own data folder (%APPDATA%\Ombarik), not the program's.
        QString kept;
        QVERIFY(waitFor([&] {
            QDirIterator it(m_prefix.path() + "/drive_c/users", {"daftar-terakhir.json"},
                            QDir::Files, QDirIterator::Subdirectories);
            kept = it.hasNext() ? it.next() : QString();
            return readAll(kept).contains("Teh Melati");
        }));
        QVERIFY2(kept.endsWith("/AppData/Roaming/Ombarik/daftar-terakhir.json"), qPrintable(kept));
        QVERIFY(readAll(kept).contains("8991234501017"));
    }

    // An update keeps the program's template as the user changed it; the uninstaller leaves it
    // and the user's own labels (%APPDATA%\\Ombarik), and takes everything else it added.
    void anUpdateAndTheUninstallerKeepTheUsersWork() {
        const QString setup = qEnvironmentVariable("OMBARIK_WINDOWS_SETUP");
        const QString template_ = m_installed + "/preprnbcd.lrf";
        // The one Ombarik comes with (the tests before may have written their own in its place).
        const QByteArray shipped = readAll(TEMPLATE_FILE);
        const QByteArray changed = QByteArray(shipped).replace("<report>", "<report name=\"Toko\">");
        QVERIFY(changed != shipped);
        QVERIFY(writeFile(template_, changed));
        const QString label =
            QDir(m_installed + "/../../../Roaming/Ombarik/label").absoluteFilePath("Rak saya.lrf");
        QVERIFY(QDir().mkpath(QFileInfo(label).absolutePath()));
        QVERIFY(writeFile(label, "<report/>"));

        QCOMPARE(wine({setup, "/S"}), 0);
        QCOMPARE(readAll(template_), changed);
        QVERIFY(QFile::exists(m_installed + "/templates/rak-a4-3x7.lrf"));

        // It runs from a copy of itself and returns at once: wait for its files to go.
        const auto uninstall = [this] {
            wine({m_installed + "/uninstall.exe", "/S"});
            return waitFor(
                [&] {
                    return !QFileInfo::exists(m_installed + "/ombarik.exe") &&
                           !QFileInfo::exists(m_installed + "/uninstall.exe");
                },
                60000);
        };
        QVERIFY(uninstall());
        QTest::qWait(1000);
        QCOMPARE(QDir(m_installed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"preprnbcd.lrf"});
        QCOMPARE(readAll(template_), changed);
        QVERIFY(QFile::exists(label));
        QVERIFY(startMenuShortcut().isEmpty());
        QVERIFY(!uninstallKey().contains("DisplayName"));

        // Installed afresh and taken away again: a template as it came goes with the rest.
        QVERIFY(QFile::remove(template_));
        QCOMPARE(wine({setup, "/S"}), 0);
        QCOMPARE(readAll(template_), shipped);
        QVERIFY(uninstall());
        QVERIFY2(
            waitFor([&] { return !QFileInfo::exists(m_installed); }, 60000),
            qPrintable(
                QDir(m_installed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", ")));
        QVERIFY(QFile::exists(label));
    }
};

QTEST_MAIN(TestWine)
#include "tst_wine.moc"
