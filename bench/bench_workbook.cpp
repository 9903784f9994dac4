// "Impor..." of a large workbook: an .xlsx of 100,000 rows (or as many as a list holds, when
// that is fewer) with a code, a name, a price and a quantity, as LibreOffice Calc writes it
// (its shared texts, its row and cell attributes, its parts deflated), opened and its sheet read
// into the list; and files that ask for the most the limits let through, each refused. Each
// peak is taken from after its file is made. Built with -DOMBARIK_BENCH=ON, run by hand, each in
// a process of its own:
//   bench_workbook --benchmark_filter=BM_WorkbookLarge
//   bench_workbook --benchmark_filter=BM_HostileFile/0/ (1/, 2/)
#include "benchsupport.h"
#include "codelist.h"
#include "workbook.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>

namespace {

constexpr int kRows = std::min(100000, codelist::kMaxRows);

// A part of a zip archive: its name and its data, `head`, then `body` `times` times, then
// `tail` (so that a part of hundreds of megabytes is never held whole).
struct Part {
    QByteArray name;
    QByteArray head;
    QByteArray body = {};
    qint64 times = 0;
    QByteArray tail = {};
};

// A zip archive of `parts`, each deflated as Calc's are.
QByteArray zip(const QList<Part> &parts) {
    QByteArray out;
    QByteArray directory;
    QDataStream file(&out, QIODevice::WriteOnly);
    QDataStream central(&directory, QIODevice::WriteOnly);
    file.setByteOrder(QDataStream::LittleEndian);
    central.setByteOrder(QDataStream::LittleEndian);
    for (const Part &part : parts) {
        QByteArray packed;
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        uLong crc = crc32(0, nullptr, 0);
        quint64 size = 0;
        const auto add = [&](const QByteArray &data, int flush) {
            crc = crc32(crc, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
            size += quint64(data.size());
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
            z.avail_in = uInt(data.size());
            do {
                char chunk[65536];
                z.next_out = reinterpret_cast<Bytef *>(chunk);
                z.avail_out = sizeof chunk;
                deflate(&z, flush);
                packed.append(chunk, qsizetype(sizeof chunk - z.avail_out));
            } while (z.avail_out == 0);
        };
        add(part.head, Z_NO_FLUSH);
        for (qint64 i = 0; i < part.times; ++i)
            add(part.body, Z_NO_FLUSH);
        add(part.tail, Z_FINISH);
        deflateEnd(&z);
        const quint32 offset = quint32(out.size());
        file << quint32(0x04034b50) << quint16(20) << quint16(0) << quint16(8) << quint16(0)
             << quint16(0x21) << quint32(crc) << quint32(packed.size()) << quint32(size)
             << quint16(part.name.size()) << quint16(0);
        file.writeRawData(part.name.constData(), int(part.name.size()));
        file.writeRawData(packed.constData(), int(packed.size()));
        central << quint32(0x02014b50) << quint16(20) << quint16(20) << quint16(0) << quint16(8)
                << quint16(0) << quint16(0x21) << quint32(crc) << quint32(packed.size())
                << quint32(size) << quint16(part.name.size()) << quint16(0) << quint16(0)
                << quint16(0) << quint16(0) << quint32(0) << offset;
        central.writeRawData(part.name.constData(), int(part.name.size()));
    }
    const quint32 start = quint32(out.size());
    file.writeRawData(directory.constData(), int(directory.size()));
    file << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(parts.size())
         << quint16(parts.size()) << quint32(directory.size()) << start << quint16(0);
    return out;
}

// The parts LibreOffice Calc 7.4 writes for a CSV of `rows` rows below a header Kode, Nama
// Barang, Harga, Jumlah: every name a shared text of its own, codes, prices and quantities
// numbers.
QByteArray calcWorkbook(int rows) {
    const QByteArray declaration =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray relations =
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
    const QByteArray type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QByteArray shared = declaration + "<sst " + main + " count=\"" + QByteArray::number(rows + 4) +
                        "\" uniqueCount=\"" + QByteArray::number(rows + 4) + "\">";
    for (const char *name : {"Kode", "Nama Barang", "Harga", "Jumlah"})
        shared += QByteArray("<si><t xml:space=\"preserve\">") + name + "</t></si>";
    const QByteArray rowAttributes = "\" customFormat=\"false\" ht=\"12.8\" hidden=\"false\" "
                                     "customHeight=\"false\" outlineLevel=\"0\" "
                                     "collapsed=\"false\">";
    QByteArray sheet =
        declaration + "<worksheet " + main +
        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheetPr filterMode=\"false\"><pageSetUpPr fitToPage=\"false\"/></sheetPr>"
        "<dimension ref=\"A1:D" +
        QByteArray::number(rows + 1) +
        "\"/><sheetFormatPr defaultColWidth=\"11.53515625\" defaultRowHeight=\"12.8\" "
        "zeroHeight=\"false\" outlineLevelRow=\"0\" outlineLevelCol=\"0\"></sheetFormatPr>"
        "<sheetData><row r=\"1" +
        rowAttributes +
        "<c r=\"A1\" s=\"0\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"0\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" s=\"0\" t=\"s\"><v>2</v></c><c r=\"D1\" s=\"0\" t=\"s\"><v>3</v></c></row>";
    const char *const sizes[] = {"kecil", "sedang", "besar"};
    for (int i = 0; i < rows; ++i) {
        const QByteArray r = QByteArray::number(i + 2);
        shared += "<si><t xml:space=\"preserve\">Barang nomor " + QByteArray::number(i) +
                  " ukuran " + sizes[i % 3] + "</t></si>";
        sheet += "<row r=\"" + r + rowAttributes + "<c r=\"A" + r + "\" s=\"0\" t=\"n\"><v>" +
                 QByteArray::number(8991234000000LL + i) + "</v></c><c r=\"B" + r +
                 "\" s=\"0\" t=\"s\"><v>" + QByteArray::number(i + 4) + "</v></c><c r=\"C" + r +
                 "\" s=\"0\" t=\"n\"><v>" + QByteArray::number((i * 7919 % 2000 + 1) * 500) +
                 "</v></c><c r=\"D" + r + "\" s=\"0\" t=\"n\"><v>" + QByteArray::number(i % 9 + 1) +
                 "</v></c></row>";
    }
    shared += "</sst>";
    sheet += "</sheetData><pageMargins left=\"0.7875\" right=\"0.7875\" top=\"1.05277777777778\" "
             "bottom=\"1.05277777777778\" header=\"0.7875\" footer=\"0.7875\"/></worksheet>";
    return zip(
        {{"_rels/.rels", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships " + relations +
                             "><Relationship Id=\"rId1\" Type=\"" + type +
                             "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
         {"xl/workbook.xml",
          declaration + "<workbook " + main +
              " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<fileVersion appName=\"Calc\"/><workbookPr backupFile=\"false\" "
              "showObjects=\"all\" date1904=\"false\"/><sheets><sheet name=\"Daftar\" "
              "sheetId=\"1\" state=\"visible\" r:id=\"rId2\"/></sheets></workbook>"},
         {"xl/styles.xml",
          declaration + "<styleSheet " + main +
              "><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"General\"/></numFmts>"
              "<cellXfs count=\"1\"><xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" "
              "borderId=\"0\" xfId=\"0\"/></cellXfs></styleSheet>"},
         {"xl/worksheets/sheet1.xml", sheet},
         {"xl/_rels/workbook.xml.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships " + relations +
              "><Relationship Id=\"rId1\" Type=\"" + type +
              "styles\" Target=\"styles.xml\"/><Relationship Id=\"rId2\" Type=\"" + type +
              "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId3\" Type=\"" +
              type + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
         {"xl/sharedStrings.xml", shared}});
}

// The workbook, written once into a folder of its own.
const QString &workbookFile() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath("daftar-besar.xlsx");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(calcWorkbook(kRows)) < 0)
            return QString();
        return file;
    }();
    return path;
}

// Sets the process's peak resident memory back to what it holds now (Linux), so that the peak
// measured is the reading's, not the making of its file.
void resetPeak() {
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Opened, its sheet read and the list made, as "Impor..." does.
void BM_WorkbookLarge(benchmark::State &state) {
    const QString path = workbookFile();
    resetPeak();
    qsizetype rows = 0;
    for (auto _ : state) {
        const workbook::Workbook book = workbook::open(path);
        const codelist::ReadResult read = workbook::readSheet(book, 0);
        if (!read.error.isEmpty()) {
            state.SkipWithError(read.error.toStdString().c_str());
            break;
        }
        rows = read.rows.size();
        benchmark::DoNotOptimize(read.rows.data());
    }
    state.counters["rows"] = double(rows);
    state.counters["file_MB"] = double(QFile(path).size()) / 1e6;
    state.counters["peak_MiB"] = peakResidentMiB();
}

// Files that ask for the most the limits let through, each read as "Impor..." reads it and
// refused: how long the user waits for the message, and the memory it takes.
enum Hostile { SheetOf250MB, RowRepeated, TinyRecords };

QString hostileFile(Hostile kind) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringList{"besar.xlsx", "ulang.ods", "kecil.csv"}[kind]);
    if (QFile::exists(path))
        return path;
    QByteArray bytes;
    if (kind == SheetOf250MB) {
        // 250 MB of one-cell rows, unpacked; the file is under 300 KB.
        const QByteArray row = "<row><c t=\"inlineStr\"><is><t>A</t></is></c></row>";
        const QByteArray main =
            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
        bytes = zip({{"xl/workbook.xml",
                      "<workbook " + main +
                          " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships\"><sheets><sheet name=\"Daftar\" r:id=\"rId1\"/>"
                          "</sheets></workbook>"},
                     {"xl/_rels/workbook.xml.rels",
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                      "relationships\"><Relationship Id=\"rId1\" "
                      "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                     {"xl/worksheets/sheet1.xml", "<worksheet " + main + "><sheetData>", row,
                      250 * 1000 * 1000 / row.size(), "</sheetData></worksheet>"}});
    } else if (kind == RowRepeated) {
        // A row of 52 cells repeated as often as the file can say: 111 billion cells.
        bytes =
            zip({{"META-INF/manifest.xml",
                  "<manifest:manifest "
                  "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"/>"},
                 {"content.xml",
                  "<office:document-content "
                  "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                  "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                  "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body>"
                  "<office:spreadsheet><table:table table:name=\"Daftar\"><table:table-row "
                  "table:number-rows-repeated=\"2147483647\"><table:table-cell "
                  "table:number-columns-repeated=\"52\" office:value-type=\"string\"><text:p>A1"
                  "</text:p></table:table-cell></table:table-row></table:table>"
                  "</office:spreadsheet></office:body></office:document-content>"}});
    } else {
        bytes = QByteArray("1\n").repeated(32 * 1024 * 1024); // 64 MB, as large as a list file
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) < 0)
        return QString();
    return path;
}

void BM_HostileFile(benchmark::State &state) {
    const Hostile kind = Hostile(state.range(0));
    const QString path = hostileFile(kind);
    resetPeak();
    state.SetLabel(QFileInfo(path).fileName().toStdString());
    for (auto _ : state) {
        const codelist::ReadResult read = kind == TinyRecords
                                              ? codelist::readListFile(path)
                                              : workbook::readSheet(workbook::open(path), 0);
        if (read.error.isEmpty())
            state.SkipWithError("read, not refused");
        benchmark::DoNotOptimize(read.error.data());
    }
    state.counters["file_MB"] = double(QFile(path).size()) / 1e6;
    state.counters["peak_MiB"] = peakResidentMiB();
}

} // namespace

BENCHMARK(BM_WorkbookLarge)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HostileFile)
    ->DenseRange(SheetOf250MB, TinyRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
