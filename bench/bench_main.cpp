// How fast a render, a print, a settings load/save and a start are, each beside the floor it
// cannot beat. Run through scripts/bench, which prints medians and ratios.
#include "benchsupport.h"
#include "formmain.h"
#include "pagepainter.h"
#include "previewdialog.h"
#include "programfolder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The encoder's picture for the print benchmarks.
QImage encodedPicture(const BenchFolder &bench) {
    spawnAndWait(bench.folder().encoder().toStdString(), {"-b", "20", "-d", "12345"},
                 bench.folder().path().toStdString());
    const QImage picture(bench.folder().workingImage());
    QFile::remove(bench.folder().workingImage());
    return picture;
}

struct Window {
    Window() : window(bench.folder(), &dialogs) {
        window.show();
        QApplication::processEvents();
        window.findChild<QLineEdit *>("ledKodeNomor")->setText("12345");
    }
    void render() {
        window.RenderBarcode(0);
        QApplication::processEvents(); // the picture painted
    }
    BenchFolder bench;
    SilentDialogs dialogs;
    FormMain window;
};

// A render in display mode on a real (offscreen) main window, and a bare run of the encoder,
// in turns.
void BM_Render(benchmark::State &state) {
    Window w;
    const std::string encoder = w.bench.folder().encoder().toStdString();
    const std::string cwd = w.bench.folder().path().toStdString();
    const std::string out = w.bench.folder().workingImage().toStdString();
    inTurns(
        state, "render_ms", [&] { w.render(); }, "encoder_ms",
        [&] {
            spawnAndWait(encoder, {"-b", "20", "-d", "12345"}, cwd);
            std::remove(out.c_str());
        },
        [] {});
}

// What a user waits for between "Cetak" and a printed page, less the render: the template
// loaded, five copies placed, the preview built, and the page painted at 600 dpi into a PDF.
void BM_Print(benchmark::State &state) {
    Window w;
    w.window.findChild<QLineEdit *>("ledCopy")->setText("5");
    const QImage picture = encodedPicture(w.bench);
    const QString pdf = w.bench.folder().file("page.pdf");
    for (auto _ : state) {
        const auto pages = w.window.preparePrint(picture);
        PreviewDialog preview(*pages, w.dialogs);
        writePdf(pdf, preview.pages(), 600, nullptr);
    }
}

// The floor for it: what any print preview pays, a dialog with a toolbar of ten commands and a
// scrolling page, and the same five pictures painted straight into a 600-dpi PDF page, with no
// template and no placement.
void BM_PrintFloor(benchmark::State &state) {
    BenchFolder bench;
    const QImage picture = encodedPicture(bench);
    const QString pdf = bench.folder().file("page.pdf");
    for (auto _ : state) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *toolbar = new QToolBar(&dialog);
        for (int i = 0; i < 10; ++i)
            toolbar->addAction(dialog.style()->standardIcon(QStyle::SP_FileIcon), "Perintah");
        layout->addWidget(toolbar);
        layout->addWidget(new QScrollArea(&dialog));
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (int k = 0; k < 5; ++k)
            painter.drawImage(QRect(300 + k * 6 * picture.width(), 300, 6 * picture.width(),
                                    6 * picture.height()),
                              picture);
    }
}

void BM_SettingsLoad(benchmark::State &state) {
    Window w;
    for (auto _ : state)
        w.window.OpenSeting({});
}

void BM_SettingsSave(benchmark::State &state) {
    Window w;
    for (auto _ : state)
        w.window.SaveSeting({});
}

// Ombarik started with a hand-off until its barcode is painted, and the floor program, started
// in turns; the hand-off file is written before each pair.
void BM_Start(benchmark::State &state) {
    BenchFolder ombarik;
    BenchFolder floor;
    const std::string ombarikCwd = ombarik.folder().path().toStdString();
    const std::string floorCwd = floor.folder().path().toStdString();
    inTurns(
        state, "handoff_ms", [&] { spawnAndWait(START_HANDOFF, {ombarikCwd}, ombarikCwd); },
        "floor_ms", [&] { spawnAndWait(START_FLOOR, {floorCwd}, floorCwd); },
        [&] {
            QFile file(ombarik.folder().handoffFile());
            if (file.open(QIODevice::WriteOnly))
                file.write("9780201379624\r\n");
        });
}

// The same start built for Windows and run under Wine, beside the Linux build's, both in a real
// window on the X server in DISPLAY, in turns. OMBARIK_BENCH_WINDOWS names the Windows build's
// program folder (with bench_start_handoff.exe), WINEPREFIX a prefix whose wineserver runs
// (scripts/bench-windows sets both up); skipped without them.
void BM_StartWindows(benchmark::State &state) {
    const QString windowsFolder = qEnvironmentVariable("OMBARIK_BENCH_WINDOWS");
    if (windowsFolder.isEmpty() || !qEnvironmentVariableIsSet("DISPLAY")) {
        state.SkipWithError("OMBARIK_BENCH_WINDOWS or DISPLAY not set");
        return;
    }
    BenchFolder onLinux;
    QTemporaryDir windows;
    for (const char *file : {"obkzint.exe", "preprnbcd.lrf"})
        QFile::copy(windowsFolder + "/" + file, windows.filePath(file));
    const std::string linuxCwd = onLinux.folder().path().toStdString();
    const std::string windowsCwd = windows.path().toStdString();
    const std::string windowsArg = "Z:" + QDir::toNativeSeparators(windows.path()).toStdString();
    const std::string exe = (windowsFolder + "/bench_start_handoff.exe").toStdString();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "xcb"); // the Linux build in a real window too
    inTurns(
        state, "wine_ms", [&] { spawnAndWait("/usr/bin/wine", {exe, windowsArg}, windowsCwd); },
        "linux_ms", [&] { spawnAndWait(START_HANDOFF, {linuxCwd}, linuxCwd); },
        [&] {
            for (const QString &folder : {onLinux.folder().path(), windows.path()}) {
                QFile file(folder + "/debaca.txt");
                if (file.open(QIODevice::WriteOnly))
                    file.write("9780201379624\r\n");
            }
        });
    qputenv("QT_QPA_PLATFORM", platform);
}

// The most memory a program holds while it starts and settles, in MiB: it is started in `cwd`,
// and once its peak has not grown for a second it is ended and the peak read.
double settledPeakMiB(const std::string &program, const std::string &cwd) {
    const pid_t pid = spawn(program, {}, cwd);
    if (!pid)
        return 0;
    const auto peakKiB = [pid] {
        long kib = 0;
        if (FILE *f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
                    break;
            std::fclose(f);
        }
        return kib;
    };
    long peak = 0;
    int steady = 0;
    for (int waited = 0; waited < 20000 && steady < 20; waited += 50) {
        usleep(50000);
        const long now = peakKiB();
        steady = now > 0 && now == peak ? steady + 1 : 0;
        peak = now;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return double(peak) / 1024.0;
}

// Ombarik as a user starts it from its program folder, with a hand-off barcode to show, beside
// Zint's own GUI started the same way.
void BM_PeakMemoryOmbarik(benchmark::State &state) {
    BenchFolder bench;
    const QString program = bench.folder().file("ombarik");
    QFile::copy(QCoreApplication::applicationDirPath() + "/ombarik", program);
    double peak = 0;
    for (auto _ : state) {
        QFile file(bench.folder().handoffFile());
        if (file.open(QIODevice::WriteOnly))
            file.write("9780201379624\r\n");
        file.close();
        peak = settledPeakMiB(program.toStdString(), bench.folder().path().toStdString());
    }
    state.counters["peak_MiB"] = peak;
}
void BM_PeakMemoryZintGui(benchmark::State &state) {
    QTemporaryDir home;
    double peak = 0;
    for (auto _ : state)
        peak = settledPeakMiB("/usr/bin/zint-qt", home.path().toStdString());
    state.counters["peak_MiB"] = peak;
}

// Run on its own in a fresh process (scripts/bench does), so that no earlier benchmark has
// grown the allocator first.
void BM_MemoryGrowth(benchmark::State &state) {
    Window w;
    double growth = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            w.render();
        const double after10 = residentMiB();
        for (int i = 10; i < 1000; ++i)
            w.render();
        growth = residentMiB() - after10;
    }
    state.counters["growth_MiB"] = growth;
}

} // namespace

BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_Print)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_StartWindows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PeakMemoryOmbarik)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakMemoryZintGui)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MemoryGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
