// The label designer redrawn after a change: a shelf tag of 20 objects (texts filled from the
// row, barcodes, boxes, lines, a logo), one of them moved by the arrow key, dragged with the
// mouse, or given a new size in the property panel, until the canvas is painted again. Target
// within a frame, 16 ms.
#include "designdoc.h"
#include "designscene.h"
#include "designview.h"
#include "labeldesigner.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using label::placed;

QByteArray logoPng() {
    QImage logo(240, 120, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setBrush(QColor(0xc0, 0x20, 0x20));
    painter.drawEllipse(10, 10, 100, 100);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return png;
}

// Twenty objects on a 63,5 x 38,1 mm shelf label, filled from one row.
std::unique_ptr<designer::LabelDesigner> shelfTag() {
    auto designer = std::make_unique<designer::LabelDesigner>(nullptr);
    designer->resize(1100, 700);
    designer->document()->setLabelSize({63.5, 38.1});
    QList<label::Object> objects;
    objects << placed(0.5, 0.5, 62.5, 37.1, label::Box{0.3})
            << placed(1, 1, 12, 6, label::Image{logoPng()});
    label::Text name{"{Nama Barang}", {}, 10, true};
    name.overflow = label::Overflow::Wrap;
    objects << placed(14, 1, 48, 8, name)
            << placed(2, 10, 34, 8, label::Text{"Rp {Harga}", {}, 18, true});
    label::Text old{"Rp {Harga Lama}", {}, 9};
    old.strike = true;
    objects << placed(38, 11, 23, 5, old);
    for (int i = 0; i < 5; ++i)
        objects << placed(2 + i * 12, 17, 10, 0, label::Line{0.25});
    objects << placed(6, 19, 40, 17, label::Barcode{});
    label::Barcode sku;
    sku.data = label::BarcodeData::Column;
    sku.column = "SKU";
    sku.symbology = "58";
    objects << placed(48, 20, 12, 12, sku);
    for (int i = 0; i < 4; ++i)
        objects << placed(48 + (i % 2) * 6, 33 + (i / 2) * 2, 5, 1.5,
                          label::Text{"{Satuan}", {}, 5});
    objects << placed(2, 35, 20, 2.5, label::Text{"{Kode Nomor}", {}, 6})
            << placed(24, 35, 18, 2.5, label::Text{"Promo s/d {Akhir}", {}, 6})
            << placed(47, 18.5, 14, 0.6, label::Box{0, true})
            << placed(1, 37, 61, 0, label::Line{0.2});
    designer->document()->setObjects(objects);
    const designer::Row row{{{"Nama Barang", "Kopi Arabika Gayo Premium 250 g"},
                             {"Harga", "45.000"},
                             {"Harga Lama", "52.000"},
                             {"SKU", "KOPI-GAYO-250"},
                             {"Satuan", "pcs"},
                             {"Kode Nomor", "8991234501017"},
                             {"Akhir", "31/1"}},
                            "13",
                            "8991234501017"};
    designer->setColumns({"Kode Nomor", "Nama Barang", "Harga", "Harga Lama", "SKU"});
    designer->setRows(1, [row](int) { return row; });
    designer->setPrinter(203, true);
    designer->show();
    QCoreApplication::processEvents();
    designer->scene()->select({designer->document()->ids().at(3)}); // the price
    designer->view()->setFocus();
    QCoreApplication::processEvents();
    return designer;
}

} // namespace

// An arrow key pressed on the selected price, until the canvas and the checks under it are done.
static void BM_DesignerArrowKey(benchmark::State &state) {
    const auto designer = shelfTag();
    QWidget *view = designer->view();
    bool right = false;
    for (auto _ : state) {
        right = !right;
        QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left,
                        Qt::ShiftModifier);
        QApplication::sendEvent(view, &press);
        designer->view()->viewport()->repaint();
    }
    state.counters["objects"] = double(designer->document()->entries().size());
}

// The price dragged with the mouse, one move of the mouse at a time, snapped as it goes.
static void BM_DesignerDrag(benchmark::State &state) {
    const auto designer = shelfTag();
    QWidget *viewport = designer->view()->viewport();
    const QPoint start = designer->view()->mapFromScene(QPointF(19, 14));
    const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        send(QEvent::MouseMove, start + QPoint(step * 3, step), Qt::LeftButton);
        viewport->repaint();
    }
    send(QEvent::MouseButtonRelease, start, Qt::NoButton);
}

// A width typed into the property panel ("34,5"), until the canvas is painted again.
static void BM_DesignerPropertyTyped(benchmark::State &state) {
    const auto designer = shelfTag();
    auto *width = designer->findChild<QLineEdit *>("ledLebar");
    bool wide = false;
    for (auto _ : state) {
        width->setText((wide = !wide) ? "34,5" : "34");
        emit width->editingFinished();
        designer->view()->viewport()->repaint();
    }
}

BENCHMARK(BM_DesignerArrowKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignerDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignerPropertyTyped)->Unit(benchmark::kMillisecond);
