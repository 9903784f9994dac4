// "Label" in "Cetak Banyak": gLabels' whole product database read and shown for searching, and
// the label form redrawn after a number changes.
#include "glabelsproducts.h"
#include "labelform.h"
#include "labelchoice.h"
#include "productdialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

const QString kGlabels = QStringLiteral("/usr/share/libglabels-3.0/templates");

} // namespace

// From "Cari produk gLabels..." to the search shown: every templates file read and the list of
// products built and painted. Target < 200 ms.
static void BM_OpenGlabelsProducts(benchmark::State &state) {
    for (auto _ : state) {
        LabelChoices choices(ProgramFolder(QCoreApplication::applicationDirPath()), QString(),
                             {kGlabels});
        ProductDialog dialog(choices.products());
        dialog.show();
        dialog.repaint();
        QCoreApplication::processEvents();
        state.counters["products"] = double(choices.products().size());
        if (choices.products().isEmpty())
            state.SkipWithError("gLabels' product database (glabels-data) is not installed");
    }
}

// A label width typed into the form until the form's checks and its drawing are done. Target
// within a frame, 16 ms.
static void BM_LabelFormRedraw(benchmark::State &state) {
    LabelForm::Setup setup;
    setup.stock.name = "Rak";
    setup.stock.columns = 3;
    setup.stock.rows = 7;
    setup.stock.labelWidth = 63.5;
    setup.stock.labelHeight = 38.1;
    setup.stock.left = 7.2;
    setup.stock.top = 15.1;
    setup.stock.gapX = 2.5;
    setup.stock.texts = {{"{Nama Barang}", 9, false, Qt::AlignHCenter, false},
                         {"{Harga}", 12, true, Qt::AlignHCenter, true}};
    setup.columns = {"Kode Nomor", "Nama Barang", "Harga"};
    setup.values = {{"Kode Nomor", "8991234501017"},
                    {"Nama Barang", "Kopi Arabika Gayo 250 g"},
                    {"Harga", "Rp 45.000"}};
    setup.symbology = "13";
    setup.code = "8991234501017";
    LabelForm form(setup);
    form.show();
    QCoreApplication::processEvents();
    auto *width = form.findChild<QLineEdit *>("ledLebarLabel");
    auto *drawing = form.findChild<QWidget *>("gbrLabel");
    bool wide = false;
    for (auto _ : state) {
        width->setText((wide = !wide) ? "64" : "63,5");
        drawing->repaint();
    }
}

BENCHMARK(BM_OpenGlabelsProducts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LabelFormRedraw)->Unit(benchmark::kMillisecond);
