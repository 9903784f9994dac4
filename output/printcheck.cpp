#include "printcheck.h"

#include "gs1check.h"
#include "pagepainter.h"

#include <QLocale>
#include <QRectF>
#include <QStringList>

#include <cmath>
#include <optional>

namespace {

constexpr double kHalfPointMm = 25.4 / 72 / 2; // how near a paper counts as the page's size

QString mm(double value) {
    // Halves round up, as a person rounds 57.15 (the print system's hundredths of a millimetre).
    const double tenths = std::floor(value * 10 + 0.5 + 1e-6) / 10;
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(tenths, 'f', 1);
}
QString sizeText(const QSizeF &size) {
    return QString("%1 x %2 mm").arg(mm(size.width()), mm(size.height()));
}

QSizeF pageSize(const ReportPage &page) {
    return {page.width * 25.4 / page.unitsPerInch, page.height * 25.4 / page.unitsPerInch};
}

bool holds(const QSizeF &paper, const QSizeF &page) {
    return page.width() <= paper.width() + kHalfPointMm &&
           page.height() <= paper.height() + kHalfPointMm;
}
bool matches(const QSizeF &paper, const QSizeF &page) {
    return std::abs(paper.width() - page.width()) <= kHalfPointMm &&
           std::abs(paper.height() - page.height()) <= kHalfPointMm;
}

// The margins the page will be printed with: a paper of its size, else the printer's own size,
// else the smallest paper that holds it. None when the printer cannot take it unshrunk.
std::optional<QMarginsF> marginsFor(const QSizeF &page, const platform::PrinterMedia &media) {
    for (const platform::PaperSize &paper : media.sizes)
        if (matches(paper.size, page))
            return paper.margins;
    if (media.custom && holds(media.customMax, page) &&
        (!media.customMin.isValid() || holds(page, media.customMin)))
        return media.customMargins;
    const platform::PaperSize *smallest = nullptr;
    for (const platform::PaperSize &paper : media.sizes)
        if (holds(paper.size, page) &&
            (!smallest || paper.size.width() * paper.size.height() <
                              smallest->size.width() * smallest->size.height()))
            smallest = &paper;
    if (smallest)
        return smallest->margins;
    return std::nullopt;
}

QSizeF largestPaper(const platform::PrinterMedia &media) {
    QSizeF largest = media.custom ? media.customMax : QSizeF(0, 0);
    for (const platform::PaperSize &paper : media.sizes)
        if (paper.size.width() * paper.size.height() > largest.width() * largest.height())
            largest = paper.size;
    return largest;
}

} // namespace

QString printerWarning(const QString &printer, const QList<ReportPage> &pages,
                       const platform::PrinterMedia &media, int dpi) {
    // On a printer whose resolution is known: the barcodes outside GS1's sizes on its dots.
    const QStringList gs1 = dpi > 0 ? gs1Problems(pages, dpi, dpi < 600) : QStringList();
    if (!media.known && gs1.isEmpty())
        return {};
    QStringList tooLarge;
    QStringList cutByPage;
    QStringList inMargin;
    QMarginsF margins;
    for (int p = 0; p < pages.size() && media.known; ++p) {
        const ReportPage &page = pages.at(p);
        const QSizeF size = pageSize(page);
        const auto pageMargins = marginsFor(size, media);
        if (!pageMargins) {
            if (!tooLarge.contains(sizeText(size)))
                tooLarge << sizeText(size);
            continue;
        }
        const double perUnit = 25.4 / page.unitsPerInch;
        const QRectF paper(QPointF(0, 0), size);
        const QRectF printable =
            paper.marginsRemoved(*pageMargins).adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        for (int v = 0; v < page.views.size(); ++v) {
            const ReportView &view = page.views.at(v);
            if (view.kind != ReportView::Picture || view.picture.isNull())
                continue;
            const QRect units = viewRect(page, view);
            const QRectF box(units.x() * perUnit, units.y() * perUnit, units.width() * perUnit,
                             units.height() * perUnit);
            const QString name = onPage(copyName(page, v), p, int(pages.size()));
            // The paper's edge cuts what runs past it; the printer's margins cut what of the
            // rest lies in them (none where they are zero).
            // A copy wholly off the paper is the preview's to name ("di luar halaman").
            const QRectF onPaper = box.intersected(paper);
            if (onPaper.isEmpty())
                continue;
            if (onPaper != box)
                cutByPage << name;
            if (!printable.contains(onPaper)) {
                margins = *pageMargins;
                inMargin << name;
            }
        }
    }
    QStringList text;
    if (!tooLarge.isEmpty())
        text << QString("Printer \"%1\" tidak dapat mencetak halaman %2 tanpa mengecilkannya: "
                        "kertas terbesar yang diterimanya %3.")
                    .arg(printer, tooLarge.join(", "), sizeText(largestPaper(media)));
    if (!cutByPage.isEmpty())
        text << QString("%1 terpotong di tepi halaman, sehingga tidak tercetak utuh.")
                    .arg(nameList(cutByPage));
    if (!inMargin.isEmpty()) {
        // The margins that are there; a side without one is not named.
        QStringList sides;
        const std::pair<const char *, double> each[] = {{"kiri", margins.left()},
                                                        {"atas", margins.top()},
                                                        {"kanan", margins.right()},
                                                        {"bawah", margins.bottom()}};
        for (const auto &[side, width] : each) {
            if (width > 0)
                sides << QString("%1 %2 mm").arg(side, mm(width));
        }
        text << QString("%1 jatuh di tepi kertas yang tidak dapat dicetak printer \"%2\" (tepi "
                        "%3), sehingga tidak tercetak utuh.")
                    .arg(nameList(inMargin), printer, sides.join(", "));
    }
    if (!gs1.isEmpty())
        text << QString("Ukuran barcode di luar ukuran GS1 pada printer \"%1\" (%2 dpi), sehingga "
                        "pemindai kasir mungkin gagal membacanya:\n%3")
                    .arg(printer)
                    .arg(dpi)
                    .arg(gs1.join("\n"));
    if (text.isEmpty())
        return {};
    for (QString &paragraph : text)
        paragraph[0] = paragraph[0].toUpper();
    text << "Pilih \"Cetak\" untuk tetap mencetak, atau \"Batal\".";
    return text.join("\n\n");
}
