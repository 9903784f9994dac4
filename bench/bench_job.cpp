// "Cetak Banyak" as the user waits for it, against gLabels making the same sheet: Ombarik started
// with a debaca.csv of distinct EAN-13 codes, "Pratinjau" until the preview is shown and painted,
// then "Simpan" until the PDF is closed (bench/batch_job.cpp); glabels-3-batch making the same
// A4 sheet of 3 x 7 labels into its PDF. The two are run in turns.
#include "benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

enum Job { ShelfLabels, Sheet720, DesignedShelf };

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// An A4 sheet of 3 x 7 labels of 63.5 x 38.1 mm (Avery L7160) at 720 units an inch, a barcode
// alone on each label: at "Skala" 5 an EAN-13 of 1,130 pixels is 39.9 mm wide.
// The shipped shelf labels' sheet with its label laid out as the designer lays one out: a frame,
// the name wrapped, the old price struck through, the price large, a line and the barcode.
const char *const kDesignedShelf = R"(<report name="Rak desain">
  <page size="A4" units-per-inch="150">
    <labels columns="3" rows="7" left="43" top="89" width="375" height="225" gap-x="15" gap-y="0">
      <box x-mm="0.5" y-mm="0.5" width-mm="62.5" height-mm="37.1" outline-mm="0.2"/>
      <text x-mm="2" y-mm="1.5" width-mm="59.5" height-mm="8" font-size="9" bold="1" overflow="wrap">{Nama Barang}</text>
      <text x-mm="2" y-mm="10" width-mm="25" height-mm="5" font-size="8" strike="1">{Harga}</text>
      <text x-mm="27" y-mm="9.5" width-mm="34.5" height-mm="6" font-size="14" bold="1" align="right">{Harga}</text>
      <line x-mm="2" y-mm="16" width-mm="59.5" height-mm="0" thickness-mm="0.25"/>
      <barcode x-mm="6" y-mm="16.5" width-mm="51.5" height-mm="21"/>
    </labels>
  </page>
</report>)";

const char *const kSheet720 = R"(<report name="Lembar 720">
  <page size="A4" units-per-inch="720">
    <labels columns="3" rows="7" left="206" top="427" width="1800" height="1080" gap-x="72" gap-y="0"/>
  </page>
</report>)";

// gLabels' description of the same sheet, a barcode merged from the CSV's "code" column and,
// for the shelf labels, the name above it and the price below it, as the shipped template has.
QByteArray glabelsJob(Job job) {
    QByteArray texts;
    if (job != Sheet720)
        texts = R"(
    <Object-text x="6pt" y="2pt" w="168pt" h="15pt" justify="Center" valign="Top" auto_shrink="False" lock_aspect_ratio="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="Liberation Sans" font_size="9" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="name"/></Span>
    </Object-text>
    <Object-text x="6pt" y="93pt" w="168pt" h="14pt" justify="Center" valign="Top" auto_shrink="False" lock_aspect_ratio="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="Liberation Sans" font_size="12" font_weight="Bold" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="price"/></Span>
    </Object-text>)";
    return R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="L7160" size="A4" description="Labels 63.5 x 38.1 mm">
    <Meta category="label"/>
    <Label-rectangle id="0" width="180pt" height="108pt" round="5pt" x_waste="0pt" y_waste="0pt">
      <Markup-margin size="5pt"/>
      <Layout nx="3" ny="7" x0="20.6pt" y0="42.9pt" dx="187.1pt" dy="108pt"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-barcode x="35pt" y="18pt" w="110pt" h="74pt" backend="gnu-barcode" style="EAN-13"
      text="True" checksum="True" color="0x000000ff" field="code" lock_aspect_ratio="False"
      a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>)" +
           texts + R"(
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="codes.csv"/>
</Glabels-document>
)";
}

// The twelve lines of the settings file: EAN-13 at `scale`, everything else as it comes.
QByteArray settings(int scale) {
    return "13\r\n" + QByteArray::number(scale) +
           "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n";
}

long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// `labels` labels of as many distinct EAN-13 codes, each with a name and a price on the shelf
// labels: Ombarik started through batch_job, then glabels-3-batch, in turns (the order
// alternating). Counters: Ombarik's wait for the preview and for the PDF after it, their sum,
// gLabels' time, the ratio of the two, Ombarik's peak memory, and the two PDFs' sizes.
void BM_BatchJob(benchmark::State &state) {
    const Job job = Job(state.range(0));
    const int labels = int(state.range(1));
    // A supermarket's range is Ombarik's alone: gLabels would take a quarter of an hour.
    const bool withGlabels = labels <= 6000;
    const QString glabels = QStandardPaths::findExecutable("glabels-3-batch");
    if (withGlabels && glabels.isEmpty()) {
        state.SkipWithError("glabels-3-batch is not installed (Debian package glabels)");
        return;
    }
    BenchFolder bench;
    const QString bin = QCoreApplication::applicationDirPath();
    QDir().mkpath(bench.folder().file("templates"));
    QFile::copy(bin + "/templates/rak-a4-3x7.lrf", bench.folder().file("templates/rak-a4-3x7.lrf"));
    QTemporaryDir data;
    QDir().mkpath(data.filePath("label"));
    writeFile(data.filePath("label/lembar-720.lrf"), kSheet720);
    writeFile(data.filePath("label/rak-desain.lrf"), kDesignedShelf);
    const bool shelf = job != Sheet720;
    writeFile(data.filePath("pilihan.ini"),
              job == DesignedShelf ? "[cetak-banyak]\nlabel=saya:rak-desain.lrf\n"
              : job == ShelfLabels ? "[cetak-banyak]\nlabel=ombarik:rak-a4-3x7.lrf\n"
                                   : "[cetak-banyak]\nlabel=saya:lembar-720.lrf\n");
    writeFile(bench.folder().file("obkset.cfg"), settings(shelf ? 1 : 5));

    QByteArray list = shelf ? "Kode Nomor;Nama Barang;Harga\n" : "Kode Nomor\n";
    QByteArray csv = shelf ? "code,name,price\n" : "code\n";
    for (int i = 0; i < labels; ++i) {
        const QByteArray code = QByteArray("899123") + QByteArray::number(i).rightJustified(6, '0');
        const QByteArray name = "Barang nomor " + QByteArray::number(i + 1);
        const QByteArray price = "Rp " + QByteArray::number(1000 + 250 * (i % 97));
        list += code + (shelf ? ";" + name + ";" + price : QByteArray()) + "\n";
        csv += code + (shelf ? "," + name + "," + price : QByteArray()) + "\n";
    }
    writeFile(bench.folder().file("codes.csv"), csv);
    writeFile(bench.folder().file("labels.glabels"), glabelsJob(job));

    const std::string cwd = bench.folder().path().toStdString();
    const std::string ours = bench.folder().file("ombarik.pdf").toStdString();
    const std::string theirs = bench.folder().file("glabels.pdf").toStdString();
    const std::string marks = bench.folder().file("marks.txt").toStdString();
    std::vector<double> toPreview, toPdf, peaks;
    inTurns(
        state, "ombarik_ms",
        [&] {
            const long long started = steadyNs();
            const pid_t pid = spawn(BATCH_JOB, {cwd, data.path().toStdString(), ours, marks}, cwd);
            int status = 0;
            rusage usage{};
            wait4(pid, &status, 0, &usage);
            QFile file(QString::fromStdString(marks));
            if (!file.open(QIODevice::ReadOnly) || status != 0) {
                state.SkipWithError("batch_job did not finish the job");
                return;
            }
            const QList<QByteArray> lines = file.readAll().split('\n');
            toPreview.push_back((lines.value(0).toLongLong() - started) / 1e6);
            toPdf.push_back((lines.value(1).toLongLong() - lines.value(0).toLongLong()) / 1e6);
            peaks.push_back(usage.ru_maxrss / 1024.0);
        },
        "glabels_ms",
        [&] {
            if (withGlabels)
                spawnAndWait(glabels.toStdString(), {"-o", theirs, "labels.glabels"}, cwd);
        },
        [&] {
            QFile::remove(data.filePath("daftar-terakhir.json"));
            QFile::remove(QString::fromStdString(marks));
            writeFile(bench.folder().batchHandoffFile(), list);
        });
    state.counters["preview_ms"] = medianOf(toPreview);
    state.counters["pdf_ms"] = medianOf(toPdf);
    const double mib = 1024.0 * 1024.0;
    const qint64 ourSize = QFileInfo(QString::fromStdString(ours)).size();
    const qint64 theirSize = QFileInfo(QString::fromStdString(theirs)).size();
    // A gLabels document it cannot read still makes a PDF, of one empty page.
    if (withGlabels && theirSize < 4096)
        state.SkipWithError("glabels-3-batch wrote no labels");
    state.counters["ombarik_pdf_MB"] = ourSize / mib;
    state.counters["glabels_pdf_MB"] = theirSize / mib;
    state.counters["size_ratio"] = double(ourSize) / std::max<qint64>(1, theirSize);
    state.counters["peak_MiB"] = peaks.empty() ? 0 : *std::max_element(peaks.begin(), peaks.end());
    if (!withGlabels) {
        for (const char *counter : {"glabels_ms", "glabels_pdf_MB", "ratio", "size_ratio"})
            state.counters.erase(counter);
    }
}

} // namespace

// Shelf labels (name, EAN-13, price) on the shipped A4 template at "Skala" 1, the same sheet with
// its label of the designer's objects, and bare barcodes on a 720-units sheet at "Skala" 5; 600
// and 6,000 labels against gLabels; 10,000 and 100,000 shelf labels alone.
BENCHMARK(BM_BatchJob)
    ->ArgNames({"job", "labels"})
    ->Args({ShelfLabels, 600})
    ->Args({DesignedShelf, 600})
    ->Args({Sheet720, 600})
    ->Args({ShelfLabels, 6000})
    ->Args({Sheet720, 6000})
    ->Args({ShelfLabels, 10000})
    ->Args({ShelfLabels, 100000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);
