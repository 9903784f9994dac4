// The report template reader, then preparation with the copy placement and the page painter.
#include "pagepainter.h"
#include "placement.h"
#include "report.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<ReportPage> pages;
    if (!readReport(buffer, pages, nullptr))
        return 0;
    static const QImage picture = [] {
        QImage image(30, 10, QImage::Format_Mono);
        image.fill(1);
        return image;
    }();
    static QImage sheet(120, 160, QImage::Format_RGB32);
    QPainter painter(&sheet);
    for (ReportPage &page : pages) {
        for (ReportView &view : page.views) {
            if (view.kind != ReportView::Picture)
                continue;
            view.picture = picture;
            const CopyPlacement p = placeCopy(view.name, 30, 10, {"3", "7", "2147483647", "-5"});
            view.left = p.left;
            view.top = p.top;
            view.width = p.width;
            view.height = p.height;
        }
        paintPage(painter, page, PageScale::uniform(0.1));
    }
    return 0;
}
