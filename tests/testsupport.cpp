#include "testsupport.h"

#include "platform.h"
#include "previewdialog.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPageRanges>
#include <QPointer>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <array>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString hostPath(const QString &path) {
#ifdef Q_OS_WIN
    // Wine's own call for the Unix path of a Windows path; none on Windows itself.
    using UnixName = char *(__cdecl *)(const wchar_t *);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return path;
    const std::wstring wide =
        QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    char *name = unixName(wide.c_str());
    if (!name)
        return path;
    const QString unix = QString::fromUtf8(name);
    HeapFree(GetProcessHeap(), 0, name);
    return unix;
#else
    return path;
#endif
}

HostRun runHostProgram(const QString &name, const QStringList &args, int timeoutMs) {
    HostRun run;
#ifdef Q_OS_WIN
    // Wine starts a Linux program detached: its handle neither waits for it nor carries its exit
    // code or output. A shell of the build machine runs it and leaves both in files, the exit
    // code last, which is waited for.
    QTemporaryDir dir;
    const QString output = dir.filePath("output");
    const QString status = dir.filePath("status");
    QProcess::startDetached(
        QStringLiteral("Z:/bin/sh"),
        QStringList{"-c",
                    "out=$1; status=$2; shift 2; \"$@\" >\"$out\" 2>/dev/null; "
                    "echo $? >\"$status.part\"; mv \"$status.part\" \"$status\"",
                    "sh", hostPath(output), hostPath(status), name} +
            args);
    const QDeadlineTimer deadline(timeoutMs);
    while (!QFile::exists(status) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile statusFile(status);
    if (!statusFile.open(QIODevice::ReadOnly))
        return run;
    const int code = statusFile.readAll().trimmed().toInt();
    QFile outputFile(output);
    if (outputFile.open(QIODevice::ReadOnly))
        run.output = outputFile.readAll();
    run.finished = true;
    run.crashed = code > 128; // the shell's exit code for a program a signal ended
    run.exitCode = code;
#else
    QProcess process;
    process.start(name, args);
    if (!process.waitForFinished(timeoutMs))
        return run;
    run.finished = true;
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = run.crashed ? -1 : process.exitCode();
    run.output = process.readAllStandardOutput();
#endif
    return run;
}

namespace {
// A program put into a program folder: a link where the system has them, a copy on Windows
// (where QFile::link makes a shortcut), made writable so that the folder can be removed.
void placeProgram(const QString &from, const QString &to) {
#ifdef Q_OS_WIN
    QFile::copy(from, to);
    QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner | QFile::WriteUser);
#else
    QFile::link(from, to);
#endif
}
} // namespace

TempProgramFolder::TempProgramFolder(Encoder encoder) {
    if (encoder == RealEncoder)
        placeProgram(ZINT_EXECUTABLE, folder().encoder());
    else if (encoder == RecordingEncoder)
        QFile::copy(RECORDING_ENCODER, folder().encoder());
    QFile::copy(TEMPLATE_FILE, folder().reportTemplate());
}

TempProgramFolder::~TempProgramFolder() {
    const QString current = QDir::currentPath();
    if (current == QDir(path()).absolutePath() ||
        current.startsWith(QDir(path()).absolutePath() + '/'))
        QDir::setCurrent(QDir::tempPath());
}

QStringList TempProgramFolder::untouchedFiles() {
    QStringList files{platform::encoderFileName(), "preprnbcd.lrf"};
    if (platform::thisSystem() == platform::System::Windows)
        files.insert(1, "out.png.lock");
    return files;
}

void TempProgramFolder::write(const QString &name, const QByteArray &bytes) const {
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TempProgramFolder::read(const QString &name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempProgramFolder::exists(const QString &name) const {
    return QFile::exists(file(name));
}

QStringList TempProgramFolder::recordedCall() const {
    QStringList call;
    const QByteArray bytes = read("args.bin");
    for (const QByteArray &part : bytes.split('\0'))
        call << QString::fromUtf8(part);
    if (!call.isEmpty())
        call.removeLast(); // after the final NUL
    return call;
}

int TempProgramFolder::recordedRuns() const {
    return int(read("runs.txt").count('\n'));
}

std::optional<QString> ScriptedDialogs::askFile(QWidget *, FileDialogSetup &setup) {
    asked << setup;
    const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    const QString filter = filterAnswers.isEmpty() ? QString() : filterAnswers.takeFirst();
    if (answer.isNull())
        return std::nullopt;
    if (!filter.isEmpty())
        setup.selectedFilter = filter;
    else if (setup.selectedFilter.isEmpty() && !setup.filters.isEmpty())
        setup.selectedFilter = setup.filters.constFirst();
    return answer;
}

void ScriptedDialogs::message(QWidget *, MessageIcon icon, const QString &caption,
                              const QString &text) {
    messages << Message{icon, caption, text};
}

std::optional<QString> ScriptedDialogs::askText(QWidget *, const QString &, const QString &) {
    const QString answer = textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
    if (answer.isNull())
        return std::nullopt;
    return answer;
}

bool ScriptedDialogs::confirm(QWidget *, const QString &caption, const QString &text,
                              const QString &accept, const QString &reject) {
    messages << Message{MessageIcon::Warning, caption,
                        text + QString("\n[%1] [%2]").arg(accept, reject)};
    return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
}

std::optional<int> ScriptedDialogs::askChoice(QWidget *, const QString &, const QString &,
                                              const QStringList &items) {
    choices << items;
    const int answer = choiceAnswers.isEmpty() ? 0 : choiceAnswers.takeFirst();
    if (answer < 0)
        return std::nullopt;
    return answer;
}

bool ScriptedDialogs::askPrinter(QWidget *, QPrinter &printer, int pageCount) {
    printerPageCounts << pageCount;
    if (printerPages == "current") {
        printer.setPrintRange(QPrinter::CurrentPage);
    } else if (!printerPages.isEmpty()) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString(printerPages));
    }
    if (!printerName.isEmpty()) {
        printer.setPrinterName(printerName);
        if (!printerOptions.isEmpty()) // where Qt's CUPS support keeps the job's options
            printer.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                                               printerOptions);
        return true;
    }
    if (printerPdf.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printerPdf);
    printer.setResolution(printerDpi);
    return true;
}

QString readmeExample(const QString &file, const QString &folder) {
    QFile readme(README_FILE);
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype written = text.indexOf("/" + file + "\"");
    const qsizetype start = written < 0 ? -1 : text.lastIndexOf("```sh\nfolder=", written);
    if (start < 0)
        return {};
    QString script = text.mid(start + 6, text.indexOf("```", start + 6) - start - 6);
    script.remove(
        QRegularExpression("^\"\\$folder/ombarik\" &$", QRegularExpression::MultilineOption));
    script.replace(QRegularExpression("^folder=.*$", QRegularExpression::MultilineOption),
                   "folder='" + folder + "'");
    return script;
}

QStringList shownRows(const QList<CodeRow> &rows) {
    QStringList out;
    for (const CodeRow &row : rows)
        out << QString("%1 x%2").arg(row.code).arg(row.quantity);
    return out;
}

QStringList decodeBarcodes(const QString &imagePath) {
    const HostRun reader = runHostProgram("ZXingReader", {hostPath(imagePath)}, 60000);
    QStringList texts;
    const QString out = QString::fromUtf8(reader.output);
    static const QRegularExpression text(QStringLiteral("^Text:\\s+\"(.*)\"$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = text.globalMatch(out); it.hasNext();)
        texts << it.next().captured(1);
    if (reader.crashed) {
        // ZXing 1.4 aborts on a tall linear code that it finds on many rows; ZBar reads those.
        const HostRun zbar = runHostProgram("zbarimg", {"-q", "--raw", hostPath(imagePath)}, 60000);
        texts = QString::fromUtf8(zbar.output).split('\n', Qt::SkipEmptyParts);
    }
    return texts;
}

QStringList decodeBarcodes(const QImage &image) {
    QTemporaryFile file(QDir::tempPath() + "/ombarik-decode-XXXXXX.png");
    if (!file.open() || !image.save(&file, "PNG"))
        return {};
    file.close();
    return decodeBarcodes(file.fileName());
}

ActionsState exportPrintState(const WindowFixture &f) {
    const bool states[] = {f.child<QAction>("MenuEksporKeGambar")->isEnabled(),
                           f.child<QAction>("MenuPraCetak")->isEnabled(),
                           f.child<QPushButton>("bbtnEksporKeGambar")->isEnabled(),
                           f.child<QPushButton>("bbtnCetak")->isEnabled()};
    for (const bool state : states) {
        if (state != states[0])
            return ActionsMixed;
    }
    return states[0] ? ActionsEnabled : ActionsDisabled;
}

bool platformHasFonts() {
    return !QFontInfo(QGuiApplication::font()).family().isEmpty();
}

QByteArray pngBytes(const QSize &size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {
// A batch's preview shows its first page at once and lays out the others meanwhile: the tests
// look at it once every page is there, as a user who waits a moment.
void waitForEveryPage(QWidget *window) {
    auto *preview = qobject_cast<PreviewDialog *>(window);
    QElapsedTimer waited;
    waited.start();
    while (preview && preview->pagesToCome() > 0 && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

void whenModal(std::function<void(QWidget *)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget *modal = QApplication::activeModalWidget();
        waitForEveryPage(modal);
        act(modal);
        if (modal)
            modal->close();
    });
}

OnOpen::OnOpen(const char *className, std::function<void(QWidget *)> act)
    : m_className(className), m_act(std::move(act)) {
    QApplication::instance()->installEventFilter(this);
}

OnOpen::~OnOpen() {
    QApplication::instance()->removeEventFilter(this);
}

bool OnOpen::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow() && watched->inherits(m_className)) {
        ++m_count;
        QPointer<QWidget> window = static_cast<QWidget *>(watched);
        QTimer::singleShot(0, this, [this, window] {
            waitForEveryPage(window);
            if (window && m_act)
                m_act(window);
            if (window)
                window->close();
        });
    }
    return false;
}

QList<ReportPage> readTemplate(const QByteArray &xml, QString *error) {
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    QList<ReportPage> pages;
    QString why;
    readReport(buffer, pages, &why);
    if (error)
        *error = why;
    return pages;
}

QByteArray zintPng(int number, const QString &data, const QStringList &options) {
    QTemporaryDir dir;
    QProcess zint;
    zint.setWorkingDirectory(dir.path());
    zint.start(ZINT_EXECUTABLE,
               QStringList{"-b", QString::number(number)} + options + QStringList{"-d", data});
    zint.waitForFinished(60000);
    QFile png(dir.filePath("out.png"));
    return png.open(QIODevice::ReadOnly) ? png.readAll() : QByteArray();
}

QImage rasterizePdf(const QString &pdf, int dpi, int page) {
    QTemporaryDir dir;
    // Ghostscript draws images the way a printer does: each picture pixel as whole device
    // dots, with no smoothing between them (poppler and cairo blend neighbouring pixels).
    runHostProgram("gs", {"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pnggray",
                          "-r" + QString::number(dpi), "-dFirstPage=" + QString::number(page),
                          "-dLastPage=" + QString::number(page), "-dTextAlphaBits=1",
                          "-dGraphicsAlphaBits=1", "-o", hostPath(dir.filePath("page.png")),
                          hostPath(pdf)});
    QImageReader reader(dir.filePath("page.png"));
    reader.setAllocationLimit(1024); // MiB: an A4 page at 600 dpi is larger than Qt's default
    return reader.read();
}

QList<int> darkAndLightRuns(const QImage &image, int y, int *firstDark) {
    QList<int> runs;
    int start = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
            if (start < 0)
                start = x;
            last = x;
        }
    }
    if (firstDark)
        *firstDark = start;
    if (start < 0)
        return runs;
    bool dark = true;
    int length = 0;
    for (int x = start; x <= last; ++x) {
        const bool d = qGray(image.pixel(x, y)) < 128;
        if (d == dark) {
            ++length;
        } else {
            runs << length;
            dark = d;
            length = 1;
        }
    }
    runs << length;
    return runs;
}

const QList<glabels::Product> &glabelsDatabase() {
    static const QList<glabels::Product> products =
        glabels::readDatabase({QStringLiteral("/nowhere"), QString(GLABELS_TEMPLATES)});
    return products;
}

std::optional<glabels::Product> glabelsProduct(const QString &id) {
    for (const glabels::Product &p : glabelsDatabase()) {
        if (p.id() == id)
            return p;
    }
    return std::nullopt;
}

namespace {

quint32 crc32Of(const QByteArray &bytes) {
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

} // namespace

QByteArray zipArchive(const QList<std::pair<QByteArray, QByteArray>> &parts,
                      const QHash<QByteArray, quint32> &claimed) {
    QByteArray out;
    QByteArray directory;
    QDataStream file(&out, QIODevice::WriteOnly);
    QDataStream central(&directory, QIODevice::WriteOnly);
    file.setByteOrder(QDataStream::LittleEndian);
    central.setByteOrder(QDataStream::LittleEndian);
    for (const auto &[name, data] : parts) {
        // qCompress writes the size in four bytes, then zlib's two-byte header, the deflated data
        // and its four-byte Adler-32: the deflated data is what a zip archive holds.
        const QByteArray zlib = qCompress(data, 9);
        const QByteArray packed = zlib.mid(6, zlib.size() - 10);
        const quint32 crc = crc32Of(data);
        const quint32 size = claimed.value(name, quint32(data.size()));
        const quint32 offset = quint32(out.size());
        file << quint32(0x04034b50) << quint16(20) << quint16(0) << quint16(8) << quint16(0)
             << quint16(0x21) << crc << quint32(packed.size()) << size << quint16(name.size())
             << quint16(0);
        file.writeRawData(name.constData(), int(name.size()));
        file.writeRawData(packed.constData(), int(packed.size()));
        central << quint32(0x02014b50) << quint16(20) << quint16(20) << quint16(0) << quint16(8)
                << quint16(0) << quint16(0x21) << crc << quint32(packed.size()) << size
                << quint16(name.size()) << quint16(0) << quint16(0) << quint16(0) << quint16(0)
                << quint32(0) << offset;
        central.writeRawData(name.constData(), int(name.size()));
    }
    const quint32 start = quint32(out.size());
    file.writeRawData(directory.constData(), int(directory.size()));
    file << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(parts.size())
         << quint16(parts.size()) << quint32(directory.size()) << start << quint16(0);
    return out;
}
