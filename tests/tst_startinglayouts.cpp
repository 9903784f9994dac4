// The layouts a shop starts a label from ("Label harga rak", "Barcode dan nama", "Barcode saja"),
// the list's columns they are filled from, and the templates Ombarik ships made with them: each
// read, laid out from a short list by the "Cetak Banyak" job, its barcodes within GS1's sizes on
// its printer, printed to PDF, scanned and read back.
#include "barcodefit.h"
#include "batchjob.h"
#include "gs1check.h"
#include "labelstock.h"
#include "pagepainter.h"
#include "startinglayouts.h"
#include "testsupport.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(label::StartingLayout)
Q_DECLARE_METATYPE(label::ListColumns)
Q_DECLARE_METATYPE(labelstock::LabelStock)

namespace {

using label::StartingLayout;
using labelstock::LabelStock;
using labelstock::Paper;
using labelstock::Printer;

// An object in a line: "T 1.5,1.5 33.2x8.2 9pt bold left wrap {Nama Barang}", "B 1.5,12.2 ...".
QString described(const label::Object &object) {
    QString s = QString("%1 %2,%3 %4x%5")
                    .arg(object.kind() == label::Kind::Text ? "T" : "B")
                    .arg(object.x)
                    .arg(object.y)
                    .arg(object.width)
                    .arg(object.height);
    if (const label::Text *text = object.as<label::Text>()) {
        s += QString(" %1pt%2 %3%4 %5")
                 .arg(text->points)
                 .arg(text->bold ? " bold" : "")
                 .arg(text->align == label::Align::Left    ? "left"
                      : text->align == label::Align::Right ? "right"
                                                           : "centre")
                 .arg(text->overflow == label::Overflow::Wrap ? " wrap" : "")
                 .arg(text->text);
    }
    return s;
}
QStringList described(const QList<label::Object> &objects) {
    QStringList out;
    for (const label::Object &object : objects)
        out << described(object);
    return out;
}

// The templates Ombarik ships made with "Label harga rak": their file, paper and grid in mm,
// printer and name.
struct Shipped {
    const char *file;
    LabelStock stock;
};
LabelStock stockOf(const char *name, Paper paper, int columns, int rows, double width,
                   double height, double left, double top, double gapX, Printer printer,
                   double paperWidth = 0, double paperHeight = 0) {
    LabelStock stock;
    stock.name = QString::fromUtf8(name);
    stock.paper = paper;
    if (paper == Paper::Custom) {
        stock.paperWidth = paperWidth;
        stock.paperHeight = paperHeight;
    }
    stock.columns = columns;
    stock.rows = rows;
    stock.labelWidth = width;
    stock.labelHeight = height;
    stock.left = left;
    stock.top = top;
    stock.gapX = gapX;
    stock.printer = printer;
    return stock;
}
QList<Shipped> shipped() {
    return {
        {"harga-rak-a4-3x7.lrf", stockOf("Label harga rak A4 3 x 7, 63,5 x 38,1 mm", Paper::A4, 3,
                                         7, 63.5, 38.1, 7.25, 15.15, 2.5, Printer::Office)},
        {"harga-rak-f4-3x8.lrf", stockOf("Label harga rak F4 3 x 8, 64 x 39 mm", Paper::F4, 3, 8,
                                         64, 39, 8.5, 9, 3, Printer::Office)},
        {"harga-rak-203dpi-50x30.lrf",
         stockOf("Label harga rak termal 50 x 30 mm, 203 dpi", Paper::Roll, 1, 1, 50, 30, 0, 0, 0,
                 Printer::Thermal203)},
        {"harga-rak-300dpi-50x30.lrf",
         stockOf("Label harga rak termal 50 x 30 mm, 300 dpi", Paper::Roll, 1, 1, 50, 30, 0, 0, 0,
                 Printer::Thermal300)},
        {"harga-rak-203dpi-40x30.lrf",
         stockOf("Label harga rak termal 40 x 30 mm, 203 dpi", Paper::Roll, 1, 1, 40, 30, 0, 0, 0,
                 Printer::Thermal203)},
        {"harga-rak-300dpi-40x30.lrf",
         stockOf("Label harga rak termal 40 x 30 mm, 300 dpi", Paper::Roll, 1, 1, 40, 30, 0, 0, 0,
                 Printer::Thermal300)},
        {"harga-rak-203dpi-3x33x15.lrf",
         stockOf("Label harga rak termal 3 kolom 33 x 15 mm, 203 dpi", Paper::Custom, 3, 1, 33, 15,
                 1, 0, 2, Printer::Thermal203, 105, 15)},
        {"harga-rak-300dpi-3x33x15.lrf",
         stockOf("Label harga rak termal 3 kolom 33 x 15 mm, 300 dpi", Paper::Custom, 3, 1, 33, 15,
                 1, 0, 2, Printer::Thermal300, 105, 15)},
    };
}

bool onDemand(Printer printer) {
    return printer != Printer::Office;
}

QList<label::Object> shelfObjects(const LabelStock &stock) {
    return label::startingObjects(StartingLayout::ShelfTag, {stock.labelWidth, stock.labelHeight},
                                  labelstock::unitsPerInch(stock.printer), onDemand(stock.printer),
                                  label::shippedColumns());
}

// The comment a shipped template starts with, in place of the one "Label Baru" writes.
QString commentFor(const LabelStock &stock) {
    const bool roll = stock.paper == Paper::Roll;
    const bool office = stock.printer == Printer::Office;
    const auto n = [](double v) { return labelstock::formatMillimetres(v); };
    QString where;
    if (roll)
        where = QString("rol label tunggal %1 x %2 mm (termal langsung atau thermal transfer, "
                        "satu label ke samping)")
                    .arg(n(stock.labelWidth), n(stock.labelHeight));
    else if (stock.paper == Paper::Custom)
        where =
            QString("rol berisi %1 label %2 x %3 mm ke samping, berjarak %4 mm, pada alas "
                    "(liner) selebar %5 mm")
                .arg(stock.columns)
                .arg(n(stock.labelWidth), n(stock.labelHeight), n(stock.gapX), n(stock.paperWidth));
    else
        where = QString("kertas %1 berisi %2 label, %3 ke samping dan %4 ke bawah, masing-masing "
                        "%5 x %6 mm")
                    .arg(labelstock::paperName(stock.paper))
                    .arg(stock.columns * stock.rows)
                    .arg(stock.columns)
                    .arg(stock.rows)
                    .arg(n(stock.labelWidth), n(stock.labelHeight));
    const QString printer =
        office ? QString("printer kantor (laser atau inkjet 300, 600 atau 1200 dpi; satu satuan "
                         "= 1/150 inci, titik printer yang utuh)")
               : QString("printer label termal %1 dpi (satu satuan = satu titik printer)")
                     .arg(labelstock::unitsPerInch(stock.printer));
    const QString gs1 =
        stock.labelHeight < 20
            ? QString("Label setinggi %1 mm terlalu pendek untuk tinggi batang yang diminta GS1: "
                      "barcode mengisi kotaknya dengan modul titik printer yang utuh dan tetap "
                      "terbaca pemindai, tetapi batangnya lebih pendek dari ukuran GS1.")
                  .arg(n(stock.labelHeight))
            : QString("Barcode dipasang pada kotaknya dengan modul titik printer yang utuh: "
                      "EAN-13 memenuhi ukuran GS1 pada printer ini%1.")
                  .arg(office ? QString() : QString(" (cetak langsung, on demand)"));
    const QStringList paragraphs{
        QString("Templat cetak Ombarik: \"Label harga rak\" pada %1, untuk %2.")
            .arg(where, printer),
        QString("Setiap label: \"Nama Barang\" dari daftar, tebal, %1 di kiri atas, \"Harga\" "
                "besar di kanan, ditulis sebagai harga ({Harga:rupiah}: 38500 menjadi \"Rp "
                "38.500\"), dan barcode di bawahnya, selebar label. %2")
            .arg(stock.labelHeight < 20 ? "satu baris" : "sampai dua baris", gs1),
        QString("Pilih label ini di \"Label\" pada jendela Cetak Banyak; untuk mengubahnya, "
                "pilih lalu tekan \"Ubah Label...\": salinannya disimpan di folder data Anda.")};
    // Each paragraph on lines of at most 96 characters, indented under the comment's start.
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        if (!lines.isEmpty())
            lines << QString();
        QString line;
        for (const QString &word : paragraph.split(' ')) {
            if (!line.isEmpty() && 5 + line.size() + 1 + word.size() > 96) {
                lines << line;
                line.clear();
            }
            line += (line.isEmpty() ? "" : " ") + word;
        }
        lines << line;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            lines[i] = "     " + lines[i];
    }
    return " " + lines.join('\n') + " ";
}

// The template file as Ombarik ships it: "Label Baru"'s file of the layout's objects, with the
// comment above.
QByteArray shippedFile(const LabelStock &layout) {
    LabelStock stock = layout;
    stock.objects = shelfObjects(stock);
    QString file = QString::fromUtf8(labelstock::templateFile(stock));
    static const QRegularExpression comment("<!--.*?-->",
                                            QRegularExpression::DotMatchesEverythingOption);
    file.replace(file.indexOf(comment), file.indexOf("-->") + 3 - file.indexOf(comment),
                 "<!--" + commentFor(stock) + "-->");
    return file.toUtf8();
}

const QStringList kNames{"Kopi Arabika Gayo Wine Process 1 kg", "Teh Melati", "Gula Pasir 1 kg"};
const QStringList kPrices{"145000", "9000", "17500"};
const QStringList kCodes{"8991234501017", "8991234501024", "8991234501031"};

} // namespace

class TestStartingLayouts : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // OMBARIK_WRITE_TEMPLATES=1 writes the shipped templates again from the layouts (after
        // a change to them); the test then holds them against what the layouts give.
        if (!qEnvironmentVariableIsSet("OMBARIK_WRITE_TEMPLATES"))
            return;
        for (const Shipped &one : shipped()) {
            QFile file(QString(TEMPLATES_DIR) + "/" + one.file);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(shippedFile(one.stock));
        }
    }

    void layoutsNameThemselves() {
        QStringList names;
        for (const StartingLayout layout : label::startingLayouts())
            names << label::layoutName(layout);
        QCOMPARE(names, (QStringList{"Label harga rak", "Barcode dan nama", "Barcode saja"}));
    }

    // Each layout's objects for a few labels and printers, in mm: the barcode under the texts,
    // as tall as GS1 asks for on that printer where the label is tall enough.
    void layoutsPlaceTheirObjects_data() {
        QTest::addColumn<StartingLayout>("layout");
        QTest::addColumn<QSizeF>("label");
        QTest::addColumn<int>("unitsPerInch");
        QTest::addColumn<label::ListColumns>("columns");
        QTest::addColumn<QStringList>("objects");
        const label::ListColumns shelf = label::shippedColumns();
        const label::ListColumns asText{"Produk", "Harga Jual", true};
        QTest::newRow("shelf tag, A4 63.5 x 38.1 mm, office")
            << StartingLayout::ShelfTag << QSizeF(63.5, 38.1) << 150 << shelf
            << QStringList{"T 1.5,1.5 33.2x8.2 9pt bold left wrap {Nama Barang}",
                           "T 34.7,1.5 27.3x8.2 19pt bold right {Harga:rupiah}",
                           "B 1.5,10 60.5x26.6"};
        QTest::newRow("shelf tag, 50 x 30 mm, 203 dpi, prices as text")
            << StartingLayout::ShelfTag << QSizeF(50, 30) << 203 << asText
            << QStringList{"T 1.5,1.5 25.8x6.1 7pt bold left wrap {Produk}",
                           "T 27.3,1.5 21.2x6.1 14pt bold right {Harga Jual}", "B 1.5,7.9 47x20.6"};
        QTest::newRow("shelf tag, 100 x 50 mm, 300 dpi: stacked")
            << StartingLayout::ShelfTag << QSizeF(100, 50) << 300 << shelf
            << QStringList{"T 1.5,1.5 97x6.7 8pt bold centre wrap {Nama Barang}",
                           "T 1.5,8.3 97x19.5 20pt bold centre {Harga:rupiah}",
                           "B 1.5,28.1 97x20.4"};
        QTest::newRow("shelf tag, 33 x 15 mm, 203 dpi: short of GS1")
            << StartingLayout::ShelfTag << QSizeF(33, 15) << 203 << shelf
            << QStringList{"T 1,1 17x2.6 6pt bold left {Nama Barang}",
                           "T 18,1 14x2.6 6pt bold right {Harga:rupiah}", "B 1,3.9 31x10.1"};
        QTest::newRow("shelf tag, a list without a price")
            << StartingLayout::ShelfTag << QSizeF(40, 30) << 203
            << label::ListColumns{"Nama", {}, false}
            << QStringList{"T 1.5,1.5 37x6.1 7pt bold centre wrap {Nama}", "B 1.5,7.9 37x20.6"};
        QTest::newRow("barcode and name, 40 x 30 mm, 300 dpi")
            << StartingLayout::BarcodeAndName << QSizeF(40, 30) << 300 << shelf
            << QStringList{"T 1.5,1.5 37x6.3 7pt bold centre wrap {Nama Barang}",
                           "B 1.5,8.1 37x20.4"};
        QTest::newRow("barcode and name, a list without a name")
            << StartingLayout::BarcodeAndName << QSizeF(40, 30) << 300 << label::ListColumns{}
            << QStringList{"B 1.5,1.5 37x27"};
        QTest::newRow("barcode alone, 33 x 15 mm") << StartingLayout::BarcodeOnly << QSizeF(33, 15)
                                                   << 203 << shelf << QStringList{"B 1,1 31x13"};
    }
    void layoutsPlaceTheirObjects() {
        QFETCH(StartingLayout, layout);
        QFETCH(QSizeF, label);
        QFETCH(int, unitsPerInch);
        QFETCH(label::ListColumns, columns);
        QFETCH(QStringList, objects);
        const QList<label::Object> made =
            label::startingObjects(layout, label, unitsPerInch, unitsPerInch != 150, columns);
        QCOMPARE(described(made), objects);
    }

    // The name and price columns found among a list's headers, and whether its prices are
    // already written as prices.
    void columnsAreGuessed_data() {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<label::ListColumns>("columns");
        QTest::newRow("a shop's workbook")
            << QStringList{"Kode", "Nama Barang", "Harga"} << QStringList{"38500", "1.250,50"}
            << label::ListColumns{"Nama Barang", "Harga", false};
        QTest::newRow("prices written with Rp")
            << QStringList{"SKU", " produk ", "Harga Lama", "Harga Jual"}
            << QStringList{"", "Rp 38.500"} << label::ListColumns{" produk ", "Harga Jual", true};
        QTest::newRow("headers that hold the words")
            << QStringList{"Kode", "Harga Coret", "Nama Lengkap Barang", "Harga Ecer Baru"}
            << QStringList{"15000"}
            << label::ListColumns{"Nama Lengkap Barang", "Harga Ecer Baru", false};
        QTest::newRow("codes alone")
            << QStringList{"Kode Nomor", "Jumlah"} << QStringList{"x"} << label::ListColumns{};
    }
    void columnsAreGuessed() {
        QFETCH(QStringList, headers);
        QFETCH(QStringList, prices);
        QFETCH(label::ListColumns, columns);
        const label::ListColumns guessed = label::guessColumns(headers, prices);
        QCOMPARE(guessed.name, columns.name);
        QCOMPARE(guessed.price, columns.price);
        QCOMPARE(guessed.priceAsText, columns.priceAsText);
    }

    // Each shipped template read back as its stock holds the layout's objects for it; laid out
    // from three rows by the job, every barcode is within GS1's sizes on its printer (but on the
    // 15 mm labels), and printed to PDF every barcode scans and the names and prices read.
    void shippedTemplatesPrint_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<LabelStock>("stock");
        QTest::addColumn<QStringList>("gs1");     // what the GS1 check says on its printer
        QTest::addColumn<QList<int>>("printers"); // dpi
        // A 15 mm label is too short for GS1's bars: they are as tall as it holds.
        const QHash<QString, QStringList> shortBars{
            {"harga-rak-203dpi-3x33x15.lrf",
             {"EAN-13: tinggi batang 8,0 mm di bawah 18,28 mm. Pada printer 203 dpi ini, Tinggi "
              "74 memberi batang 18,5 mm. Kotak barcode terlalu pendek 10,4 mm untuk ukuran GS1; "
              "tinggikan menjadi 20,5 mm."}},
            {"harga-rak-300dpi-3x33x15.lrf",
             {"EAN-13: tinggi batang 7,9 mm di bawah 18,28 mm. Pada printer 300 dpi ini, Tinggi "
              "72 memberi batang 18,3 mm. Kotak barcode terlalu pendek 10,2 mm untuk ukuran GS1; "
              "tinggikan menjadi 20,3 mm."}}};
        for (const Shipped &one : shipped()) {
            const int upi = labelstock::unitsPerInch(one.stock.printer);
            QTest::newRow(one.file) << QString(one.file) << one.stock << shortBars.value(one.file)
                                    << (upi == 150 ? QList<int>{300, 600} : QList<int>{upi});
        }
    }
    void shippedTemplatesPrint() {
        QFETCH(QString, file);
        QFETCH(LabelStock, stock);
        QFETCH(QStringList, gs1);
        QFETCH(QList<int>, printers);
        QFile onDisk(QString(TEMPLATES_DIR) + "/" + file);
        QVERIFY(onDisk.open(QIODevice::ReadOnly));
        const QByteArray bytes = onDisk.readAll();
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QString why;
        const std::optional<LabelStock> read = labelstock::readStock(buffer, &why);
        QVERIFY2(read, qPrintable(why));
        QCOMPARE(read->name, stock.name);
        QCOMPARE(read->printer, stock.printer);
        QCOMPARE(read->labelWidth, stock.labelWidth);
        QCOMPARE(read->labelHeight, stock.labelHeight);
        QCOMPARE(read->columns * read->rows, stock.columns * stock.rows);
        QCOMPARE(read->objects, shelfObjects(stock));
        QCOMPARE(labelstock::problems(*read, "13", "899123450101"), QStringList());
        // The barcode box as the designer judges it.
        const label::Object &box = read->objects.constLast();
        QCOMPARE(box.kind(), label::Kind::Barcode);
        const barcodefit::BoxAdvice advice =
            barcodefit::adviseBox("13", "899123450101", box.width, box.height,
                                  labelstock::unitsPerInch(stock.printer), onDemand(stock.printer));
        QCOMPARE(advice.refusal, QString());
        QCOMPARE(advice.warnings.isEmpty(), gs1.isEmpty());

        // Laid out from three rows of a list by the "Cetak Banyak" job.
        const QList<ReportPage> templ = readTemplate(bytes, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const TempProgramFolder program;
        BarcodeOptions options;
        options.symbologyNumber = "13";
        BatchRows rows;
        for (const QString &code : kCodes) {
            CodeRow row;
            row.code = code;
            row.quantity = 1;
            rows.rows << row;
            rows.symbologies << "13";
        }
        rows.value = [](int row, const QString &name) -> std::optional<QString> {
            if (name == "Nama Barang")
                return kNames.value(row);
            if (name == "Harga")
                return kPrices.value(row);
            return std::nullopt;
        };
        BatchJob job({program.folder(), options, templ.constFirst(), PrintFields{}, {}, 0}, rows);
        QVERIFY(!job.rowsRefused());
        QVERIFY2(job.start(), qPrintable(job.stopped() + job.problem()));
        QList<ReportPage> pages = job.next(8);
        QVERIFY2(job.whyNotPrintable().isEmpty(), qPrintable(job.whyNotPrintable()));
        QCOMPARE(pages.size(), stock.columns * stock.rows >= 3 ? 1 : 3);
        QVERIFY(picturesLargerThanLabels(pages.constFirst()).isEmpty());
        for (const int dpi : printers)
            QCOMPARE(gs1Problems(pages, dpi, onDemand(stock.printer)), gs1);

        // Printed to PDF: every barcode scans, the names and prices read back.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("label.pdf");
        QVERIFY2(writePdf(pdf, pages, 600, &why), qPrintable(why));
        QStringList scanned;
        for (int page = 1; page <= pages.size(); ++page)
            scanned << decodeBarcodes(rasterizePdf(pdf, 600, page));
        scanned.sort();
        QCOMPARE(scanned, kCodes);
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        // The long name fits on two lines where the label is 30 mm tall or more; on a 15 mm
        // label its one line of 6 pt ends in "…".
        QStringList cut;
        for (const ReportPage &page : pages)
            cut << textsCut(page);
        QCOMPARE(cut, stock.labelHeight < 20 ? QStringList{"label 1"} : QStringList{});
        const QString text =
            QString::fromUtf8(runHostProgram("pdftotext", {hostPath(pdf), "-"}).output)
                .simplified();
        for (const char *price : {"Rp 145.000", "Rp 9.000", "Rp 17.500"})
            QVERIFY2(text.contains(price), qPrintable(text));
        QVERIFY2(text.contains("Teh Melati") && text.contains("Gula Pasir"), qPrintable(text));
        if (stock.labelHeight >= 20)
            QVERIFY2(text.contains("Kopi Arabika Gayo Wine"), qPrintable(text));
    }
};

QTEST_MAIN(TestStartingLayouts)
#include "tst_startinglayouts.moc"
