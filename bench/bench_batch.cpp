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
#include <QFileInfo>
#include <QStandardPaths>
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

// An A4 sheet of 3 x 7 labels of 63.5 x 38.1 mm, a barcode on each: the job gLabels makes below.
struct SheetFolder : BenchFolder {
    SheetFolder() {
        QFile file(folder().reportTemplate());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(R"(<report><page size="A4" units-per-inch="150">
  <labels columns="3" rows="7" left="43" top="89" width="375" height="225" gap-x="15" gap-y="0"/>
</page></report>)");
    }
};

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

// The same 1,000 codes on the A4 sheet saved as a 600-dpi PDF, from "Pratinjau" to the file
// written, against glabels-3-batch making the same labels (an EAN-13 on each, merged from a CSV
// file) into its PDF, in turns; and the two PDFs' sizes.
void BM_BatchPdfAgainstGlabels(benchmark::State &state) {
    const QString glabels = QStandardPaths::findExecutable("glabels-3-batch");
    if (glabels.isEmpty()) {
        state.SkipWithError("glabels-3-batch is not installed (Debian package glabels)");
        return;
    }
    SheetFolder bench;
    SilentDialogs dialogs;
    LabelList list;
    BatchDialog dialog({bench.folder(), ean(), {}}, list, dialogs);
    const QList<CodeRow> rows = eanRows(1000, 1);
    dialog.addRows(rows);
    const QString ours = bench.folder().file("ombarik.pdf");
    OnPreview save([&](PreviewDialog *preview) { writePdf(ours, preview->pages(), 600, nullptr); });

    // gLabels' job: its own description of the same sheet (Avery L7160), a barcode object whose
    // data is the CSV's "code" column, and the merge.
    QFile csv(bench.folder().file("codes.csv"));
    csv.open(QIODevice::WriteOnly);
    csv.write("code\n");
    for (const CodeRow &row : rows)
        csv.write(row.code.toLatin1() + "\n");
    csv.close();
    QFile job(bench.folder().file("labels.glabels"));
    job.open(QIODevice::WriteOnly);
    job.write(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="L7160" size="A4" description="Labels 63.5 x 38.1 mm">
    <Meta category="label"/>
    <Label-rectangle id="0" width="180pt" height="108pt" round="5pt" x_waste="0pt" y_waste="0pt">
      <Markup-margin size="5pt"/>
      <Layout nx="3" ny="7" x0="20.6pt" y0="42.9pt" dx="187.1pt" dy="108pt"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-barcode x="35pt" y="26pt" w="110pt" h="56pt" backend="gnu-barcode" style="EAN-13"
      text="True" checksum="True" color="0x000000ff" field="code" lock_aspect_ratio="False"
      a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="codes.csv"/>
</Glabels-document>
)");
    job.close();
    const std::string theirs = bench.folder().file("glabels.pdf").toStdString();
    const std::string cwd = bench.folder().path().toStdString();
    inTurns(
        state, "ombarik_ms", [&] { dialog.preview(); }, "glabels_ms",
        [&] { spawnAndWait(glabels.toStdString(), {"-o", theirs, "labels.glabels"}, cwd); },
        [] {});
    const double mib = 1024.0 * 1024.0;
    state.counters["ombarik_pdf_MB"] = QFileInfo(ours).size() / mib;
    state.counters["glabels_pdf_MB"] = QFileInfo(QString::fromStdString(theirs)).size() / mib;
    state.counters["size_ratio"] =
        double(QFileInfo(ours).size()) / std::max<qint64>(1, QFileInfo(QString::fromStdString(theirs)).size());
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
BENCHMARK(BM_BatchPdfAgainstGlabels)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);
BENCHMARK(BM_PrintPages)
    ->Unit(benchmark::kMillisecond)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BatchPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
