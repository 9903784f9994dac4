// A gLabels products file (or its paper sizes) read from bytes as the label choice reads it,
// each product then taken as "Cetak Banyak" takes one chosen: made into label stock and a
// template page, its labels laid out.
#include "glabelsproducts.h"
#include "labellayout.h"
#include "labelstock.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    glabels::PaperSizes papers = glabels::readPaperSizes(buffer);
    papers.insert(QStringLiteral("A4"), QSizeF(210, 297));
    buffer.seek(0);
    QList<glabels::Product> products;
    QString error;
    QStringList passedOver;
    if (!glabels::readProducts(buffer, papers, products, &error, &passedOver)) {
        if (error.isEmpty() || !products.isEmpty())
            std::abort();
        return 0;
    }
    static const QImage picture = [] {
        QImage image(30, 10, QImage::Format_Mono);
        image.fill(1);
        return image;
    }();
    for (const glabels::Product &product : std::as_const(products)) {
        const double lengths[] = {product.paperWidth, product.paperHeight, product.labelWidth,
                                  product.labelHeight, product.left,        product.top,
                                  product.gapX,        product.gapY};
        for (const double mm : lengths) {
            if (!std::isfinite(mm) || mm < 0)
                std::abort();
        }
        if (product.columns < 1 || product.rows < 1)
            std::abort();
        (void)product.title();
        (void)glabels::matches(product, QStringLiteral("avery 63,5"));
        const labelstock::LabelStock stock = glabels::toStock(product);
        (void)labelstock::problems(stock);
        const ReportPage page = labelstock::templatePage(stock);
        const LabelGrid &grid = *page.labels;
        LabelPages pages(page, grid, {LabelContent{picture, 0}}, 0);
        if (pages.pageCount() != 1)
            std::abort();
        const QList<ReportPage> laid = pages.next(1);
        if (laid.size() != 1 || grid.label(grid.perPage()).isNull())
            std::abort();
    }
    return 0;
}
