// "Cetak Banyak": checking a list against bare encoder runs, the memory of a large batch, and
// printing time against the number of pages.
#include "batchdialog.h"
#include "benchsupport.h"
#include "labellayout.h"
#include "labellist.h"
#include "pagepainter.h"
#include "previewdialog.h"
#include "workbook.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The program folder with the shipped three-across label template as its report template.
struct LabelFolder : BenchFolder {
    LabelFolder() {
        QFile::remove(folder().reportTemplate());
        QFile::copy(QCoreApplication::applicationDirPath() + "/templates/label-3-kolom-203dpi.lrf",
                    folder().reportTemplate());
    }
};

// n EAN-13 codes (twelve digits; the encoder adds the check digit), each `quantity` times.
QList<CodeRow> eanRows(int n, int quantity) {
    QList<CodeRow> rows;
    for (int i = 0; i < n; ++i)
        rows.append({QString("899123%1").arg(i, 6, 10, QChar('0')), quantity, {}});
    return rows;
}

// Runs `act` on the print preview once it is shown, then closes it.
class OnPreview : public QObject {
  public:
    explicit OnPreview(std::function<void(PreviewDialog *)> act) : m_act(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~OnPreview() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show)
            if (auto *preview = qobject_cast<PreviewDialog *>(watched)) {
                QPointer<PreviewDialog> p = preview;
                QTimer::singleShot(0, this, [this, p] {
                    if (p && m_act)
                        m_act(p);
                    if (p)
                        p->close();
                });
            }
        return false;
    }

  private:
    std::function<void(PreviewDialog *)> m_act;
};

BarcodeOptions ean() {
    BarcodeOptions options;
    options.symbologyNumber = "13";
    options.scale = "1";
    return options;
}

// "Pratinjau" on a list of 1,000 distinct EAN-13 codes until the preview is open, against its
// floor, 1,000 bare encoder runs started the same way (each picture left and removed), in turns.
void BM_Batch1000Codes(benchmark::State &state) {
    LabelFolder bench;
    SilentDialogs dialogs;
    LabelList list;
    BatchDialog dialog({bench.folder(), ean(), {}}, list, dialogs);
    dialog.addRows(eanRows(1000, 1));
    OnPreview closeAtOnce({});
    const std::string encoder = bench.folder().encoder().toStdString();
    const std::string cwd = bench.folder().path().toStdString();
    const std::string out = bench.folder().workingImage().toStdString();
    const QList<CodeRow> rows = eanRows(1000, 1);
    inTurns(
        state, "batch_ms", [&] { dialog.preview(); }, "encoder_ms",
        [&] {
            for (const CodeRow &row : rows) {
                spawnAndWait(encoder, {"-b", "13", "-d", row.code.toStdString()}, cwd);
                std::remove(out.c_str());
            }
        },
        [] {});
}

// 10,000 labels of 10,000 distinct codes: the preview opened and every page written as a 600-dpi
// PDF. Run on its own in a fresh process (scripts/bench does), so that the peak is this batch's.
void BM_BatchPeakMemory(benchmark::State &state) {
    LabelFolder bench;
    SilentDialogs dialogs;
    LabelList list;
    BatchDialog dialog({bench.folder(), ean(), {}}, list, dialogs);
    dialog.addRows(eanRows(10000, 1));
    int pages = 0;
    OnPreview writePdfOfAll([&](PreviewDialog *preview) {
        preview->finishPages();
        pages = int(preview->pages().size());
        writePdf(bench.folder().file("batch.pdf"), preview->pages(), 600, nullptr);
    });
    for (auto _ : state)
        dialog.preview();
    state.counters["pages"] = pages;
    state.counters["peak_MiB"] = peakResidentMiB();
}

// Printing N pages of three labels each on a 203-dpi printer's dot grid, as the print job is
// painted (to a PDF file in place of the print system).
void BM_PrintPages(benchmark::State &state) {
    LabelFolder bench;
    const int pages = int(state.range(0));
    const QString encoder = bench.folder().encoder();
    spawnAndWait(encoder.toStdString(), {"-b", "13", "-d", "899123000001"},
                 bench.folder().path().toStdString());
    const QImage picture(bench.folder().workingImage());
    const ReportPage page = [&] {
        ReportPage p;
        p.width = 831;
        p.height = 200;
        p.unitsPerInch = 203;
        p.marginLeft = 16;
        p.labels = LabelGrid{3, 1, 0, 0, 256, 200, 16, 0, {}};
        return p;
    }();
    const QList<ReportPage> laid =
        layOutLabels(page, *page.labels, QList<QImage>(3 * pages, picture));
    const QString pdf = bench.folder().file("job.pdf");
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        paintPages(printer, laid, 203);
    }
    state.SetComplexityN(pages);
}

// "Impor..." of a workbook of 10,000 rows and 6 columns that LibreOffice Calc wrote
// (tests/data/lists/workbook-10000.xlsx): opened, its sheet read and the list made. Run on its
// own in a fresh process (scripts/bench does), so that the peak is the import's.
void BM_WorkbookImport(benchmark::State &state) {
    int rows = 0;
    for (auto _ : state) {
        const workbook::Workbook book = workbook::open(WORKBOOK_10000);
        const codelist::ReadResult read = workbook::readSheet(book, 0);
        if (!read.error.isEmpty())
            state.SkipWithError(read.error.toStdString().c_str());
        rows = int(read.rows.size());
        benchmark::DoNotOptimize(read.rows.data());
    }
    state.counters["rows"] = rows;
    state.counters["peak_MiB"] = peakResidentMiB();
}

} // namespace

BENCHMARK(BM_WorkbookImport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Batch1000Codes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_PrintPages)
    ->Unit(benchmark::kMillisecond)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BatchPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
