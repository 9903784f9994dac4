#include "pagepainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

QPageLayout layoutFor(const ReportPage &page) {
    const QPageSize size(QSizeF(page.width / 100.0, page.height / 100.0), QPageSize::Inch, {},
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

void paintPage(QPainter &painter, const ReportPage &page, double dotsPerUnit, PaintTarget target) {
    const auto scaled = [dotsPerUnit](qint64 v) { return qRound64(v * dotsPerUnit); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          target == PaintTarget::Screen && dotsPerUnit < 1.0);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    const QRect paper(0, 0, int(scaled(page.width)), int(scaled(page.height)));
    painter.fillRect(paper, Qt::white);
    painter.setClipRect(paper);
    for (const ReportView &view : page.views) {
        const qint64 x = scaled(qint64(page.marginLeft) + view.left);
        const qint64 y = scaled(qint64(page.marginTop) + view.top);
        const qint64 w = scaled(view.width);
        const qint64 h = scaled(view.height);
        // Views wholly outside the paper draw nothing; skipping them keeps the numbers in range.
        if (w <= 0 || h <= 0 || x >= paper.width() || y >= paper.height() || x + w <= 0 ||
            y + h <= 0)
            continue;
        const QRect box{int(x), int(y), int(w), int(h)};
        if (view.kind == ReportView::Picture) {
            if (!view.picture.isNull())
                painter.drawImage(box, view.picture);
        } else {
            QFont font = painter.font();
            font.setPixelSize(std::max(1, int(view.fontSize * 100.0 / 72.0 * dotsPerUnit)));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, view.text);
        }
    }
    painter.restore();
}

void paintPages(QPagedPaintDevice &device, const QList<ReportPage> &pages) {
    if (pages.isEmpty())
        return;
    device.setPageLayout(layoutFor(pages.constFirst()));
    QPainter painter(&device);
    const double dotsPerUnit = device.logicalDpiX() / 100.0;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device.setPageLayout(layoutFor(pages.at(i)));
            device.newPage();
        }
        paintPage(painter, pages.at(i), dotsPerUnit);
    }
}

bool writePdf(const QString &path, const QList<ReportPage> &pages, int dpi, QString *error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(dpi);
        writer.setCreator(QStringLiteral("Ombarik"));
        paintPages(writer, pages);
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void preparePrinter(QPrinter &printer, const QList<ReportPage> &pages) {
    printer.setFullPage(true);
    if (!pages.isEmpty())
        printer.setPageLayout(layoutFor(pages.constFirst()));
}
