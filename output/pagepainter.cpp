#include "pagepainter.h"

#include "folders.h"
#include "printers.h"
#include "savefile.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// The paper's own name where it has one (A4 at 100 units an inch is 827 x 1169, a little off),
// but only within a point of the page: the nearest name to F4 (215 x 330 mm) is 8.5 x 13 inches,
// 0.9 mm wider.
QPageSize pageSizeFor(const ReportPage &page) {
    const QSizeF inches(double(page.width) / page.unitsPerInch,
                        double(page.height) / page.unitsPerInch);
    const QPageSize named(inches, QPageSize::Inch, {}, QPageSize::FuzzyMatch);
    const QSizeF off = named.size(QPageSize::Point) - inches * 72;
    if (std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1)
        return named;
    return QPageSize(inches, QPageSize::Inch, {}, QPageSize::ExactMatch);
}

QPageLayout layoutFor(const ReportPage &page) {
    return QPageLayout(pageSizeFor(page), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The page's size is the paper the job asks for. A printer takes a whole page layout only when
// its margins are at least the printer's, and the print dialog leaves the queue's default paper
// behind: the size alone goes through (the printer's own name for it where it has one), and
// full-page mode counts every position from the paper's corner, whatever the printer's margins.
// On Windows the painter's origin is the printable area's corner, PHYSICALOFFSET from the
// paper's, and Qt's print engine moves it by the layout's margins less that offset; the layout
// keeps the printable margins it took when the printer was set up (the default printer's, even
// after another was chosen), full-page mode or not. So the margins go to none, after full-page
// mode, which alone lets them below the printer's.
void setPaper(QPagedPaintDevice &device, const ReportPage &page) {
    if (auto *printer = dynamic_cast<QPrinter *>(&device)) {
        // A size of the page's own goes in whole points, as the job's PDF page does: the print
        // system rasterises at the size it is told, and a fraction it drops would cost a dot.
        QPageSize size = pageSizeFor(page);
        if (size.id() == QPageSize::Custom) {
            const QSizeF points = size.size(QPageSize::Point);
            size = QPageSize(QSizeF(std::max(1.0, std::round(points.width())),
                                    std::max(1.0, std::round(points.height()))),
                             QPageSize::Point, {}, QPageSize::ExactMatch);
        }
        printer->setPageOrientation(QPageLayout::Portrait);
        printer->setPageSize(size);
        printer->setFullPage(true);
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    } else {
        device.setPageLayout(layoutFor(page));
    }
}

// The engine property under which Qt's CUPS support keeps the job's options, the ones set in
// the print dialog's printer properties among them, as a flat list of names and values.
constexpr auto kCupsJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

QRect viewRect(const ReportPage &page, const ReportView &view) {
    return QRect(page.marginLeft + view.left, page.marginTop + view.top, view.width, view.height);
}

PageScale dotGrid(int dpi, int unitsPerInch) {
    const double perUnit = double(dpi) / unitsPerInch;
    const int perPixel = std::max(1, int(std::lround(perUnit)));
    return {perUnit, std::max(perUnit, double(perPixel)), perPixel, PaintTarget::Device};
}

namespace {

// Whole dots for a thickness in units: at least one where there is any.
int strokeDots(double units, double perUnit) {
    return units > 0 ? std::max(1, int(std::lround(units * perUnit))) : 0;
}

void paintText(QPainter &painter, const ReportView &view, const QRect &box, int unitsPerInch,
               double paperScale) {
    QFont font(labelFontFamily(view.font));
    font.setPixelSize(std::max(1, int(view.fontSize * double(unitsPerInch) / 72.0 * paperScale)));
    font.setBold(view.bold);
    font.setItalic(view.italic);
    font.setStrikeOut(view.strike);
    // Without hinting a text's width follows its size, as a label's text was fitted.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Letter by letter, no ligatures: "Refill" keeps its "f" and "i" in a PDF's text, and
    // searching it finds the word.
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // A wrapped text's lines are as its layout broke them: drawn as they are, one block centred
    // from top to bottom.
    const int flags = view.align | (view.oneLine ? Qt::AlignVCenter | Qt::TextSingleLine
                                    : view.wrap  ? int(Qt::AlignVCenter)
                                                 : Qt::AlignTop | Qt::TextWordWrap);
    if (view.rotation == 0) {
        painter.drawText(box, flags, view.text);
        return;
    }
    // Turned about the box's centre; a quarter turn lays the text along the box's height.
    const bool across = view.rotation == 90 || view.rotation == 270;
    const QSizeF size = across ? QSizeF(box.height(), box.width()) : QSizeF(box.size());
    painter.save();
    painter.translate(QRectF(box).center());
    painter.rotate(view.rotation);
    painter.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), flags,
                     view.text);
    painter.restore();
}

// A box's outline inside it, in whole dots, or the box filled.
void paintBox(QPainter &painter, const ReportView &view, const QRect &box, double perUnit) {
    if (view.filled) {
        painter.fillRect(box, Qt::black);
        return;
    }
    const int t = strokeDots(view.stroke, perUnit);
    if (t <= 0)
        return;
    if (2 * t >= box.width() || 2 * t >= box.height()) {
        painter.fillRect(box, Qt::black);
        return;
    }
    painter.fillRect(QRect(box.left(), box.top(), box.width(), t), Qt::black);
    painter.fillRect(QRect(box.left(), box.bottom() + 1 - t, box.width(), t), Qt::black);
    painter.fillRect(QRect(box.left(), box.top() + t, t, box.height() - 2 * t), Qt::black);
    painter.fillRect(QRect(box.right() + 1 - t, box.top() + t, t, box.height() - 2 * t), Qt::black);
}

// A line from `from` to `to`, centred on its path: level and upright ones in whole dots.
void paintLine(QPainter &painter, QPoint from, QPoint to, int t) {
    const int left = std::min(from.x(), to.x());
    const int top = std::min(from.y(), to.y());
    if (from.y() == to.y()) {
        painter.fillRect(QRect(left, from.y() - t / 2, std::abs(to.x() - from.x()), t), Qt::black);
        return;
    }
    if (from.x() == to.x()) {
        painter.fillRect(QRect(from.x() - t / 2, top, t, std::abs(to.y() - from.y())), Qt::black);
        return;
    }
    painter.setPen(QPen(Qt::black, t, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
}

// An image as large as its box holds it, its proportions kept, centred; smoothed when scaled.
void paintImage(QPainter &painter, const ReportView &view, const QRect &box) {
    if (view.picture.isNull())
        return;
    const QSizeF fitted =
        QSizeF(view.picture.size()).scaled(QSizeF(box.size()), Qt::KeepAspectRatio);
    const QRectF target(box.left() + (box.width() - fitted.width()) / 2,
                        box.top() + (box.height() - fitted.height()) / 2, fitted.width(),
                        fitted.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, view.picture.image());
    painter.restore();
}

} // namespace

void paintPage(QPainter &painter, const ReportPage &page, const PageScale &scale) {
    const auto dots = [](qint64 v, double perUnit) { return qRound64(v * perUnit); };
    const double pictureScale = scale.pixel > 0 ? scale.pixel : scale.position;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          scale.target == PaintTarget::Screen && pictureScale < 1.0);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    const QRect paper(0, 0, int(dots(page.width, scale.paper)),
                      int(dots(page.height, scale.paper)));
    painter.fillRect(paper, Qt::white);
    painter.setClipRect(paper);
    const auto outside = [&paper](qint64 x, qint64 y, qint64 w, qint64 h) {
        return x >= paper.width() || y >= paper.height() || x + w <= 0 || y + h <= 0;
    };
    for (const ReportView &view : page.views) {
        const qint64 x = dots(qint64(page.marginLeft) + view.left, scale.position);
        const qint64 y = dots(qint64(page.marginTop) + view.top, scale.position);
        if (view.kind == ReportView::Line) {
            // Its second end where its width and height take it, to either side.
            const qint64 x2 =
                dots(qint64(page.marginLeft) + view.left + view.width, scale.position);
            const qint64 y2 = dots(qint64(page.marginTop) + view.top + view.height, scale.position);
            const int t = strokeDots(view.stroke, scale.position);
            if (t <= 0 || outside(std::min(x, x2) - t, std::min(y, y2) - t,
                                  std::abs(x2 - x) + 2 * t, std::abs(y2 - y) + 2 * t))
                continue;
            paintLine(painter, QPoint(int(x), int(y)), QPoint(int(x2), int(y2)), t);
            continue;
        }
        const bool onGrid = view.kind == ReportView::Picture && scale.pixel > 0;
        const qint64 w =
            onGrid ? qint64(view.width) * scale.pixel : dots(view.width, scale.position);
        const qint64 h =
            onGrid ? qint64(view.height) * scale.pixel : dots(view.height, scale.position);
        // Views wholly outside the paper draw nothing; skipping them keeps the numbers in range.
        if (w <= 0 || h <= 0 || outside(x, y, w, h))
            continue;
        const QRect box{int(x), int(y), int(w), int(h)};
        switch (view.kind) {
        case ReportView::Picture:
            if (!view.picture.isNull())
                painter.drawImage(box, view.picture.image());
            break;
        case ReportView::Image:
            paintImage(painter, view, box);
            break;
        case ReportView::Box:
            paintBox(painter, view, box, scale.position);
            break;
        case ReportView::Text:
            paintText(painter, view, box, page.unitsPerInch, scale.paper);
            break;
        case ReportView::Line:
            break;
        }
    }
    painter.restore();
}

QString labelFontFamily(const QString &named) {
    if (!named.isEmpty())
        return named;
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &wanted : platform::labelFontFamilies()) {
            if (installed.contains(wanted, Qt::CaseInsensitive))
                return wanted;
        }
        return QGuiApplication::font().family();
    }();
    return family;
}

int paintPages(QPagedPaintDevice &device, const QList<ReportPage> &pages, int printerDpi,
               const PageDone &pageDone) {
    if (pages.isEmpty())
        return 0;
    if (auto *printer = dynamic_cast<QPrinter *>(&device); printer && printerDpi > 0)
        printer->setResolution(printerDpi); // one painter unit is one printer dot
    else
        printerDpi = 0;
    setPaper(device, pages.constFirst());
    QPainter painter(&device);
    for (int i = 0; i < pages.size(); ++i) {
        const ReportPage &page = pages.at(i);
        if (i > 0) {
            setPaper(device, page);
            device.newPage();
        }
        paintPage(painter, page,
                  printerDpi > 0
                      ? dotGrid(printerDpi, page.unitsPerInch)
                      : PageScale::uniform(double(device.logicalDpiX()) / page.unitsPerInch));
        if (pageDone && !pageDone(i + 1, int(pages.size())))
            return i + 1;
    }
    return int(pages.size());
}

bool writePdf(const QString &path, const QList<ReportPage> &pages, int dpi, QString *error,
              const PageDone &pageDone, bool *stopped) {
    if (stopped)
        *stopped = false;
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
        if (paintPages(writer, pages, 0, pageDone) < pages.size()) {
            if (stopped)
                *stopped = true;
            file.cancelWriting();
            file.commit(); // the temporary file goes; the file there stays as it was
            return false;
        }
    }
    return platform::finishSave(file, error);
}

void preparePrinter(QPrinter &printer, const QList<ReportPage> &pages) {
    printer.setFullPage(true);
    if (!pages.isEmpty())
        printer.setPageLayout(layoutFor(pages.constFirst()));
}

int printerResolution(QPrinter &printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return 0;
    const QStringList options = printer.printEngine()->property(kCupsJobOptions).toStringList();
    return platform::printerResolution(printer.printerName(), options);
}

platform::PrinterMedia printerMedia(QPrinter &printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return {};
    return platform::printerMedia(printer.printerName());
}

QString copyName(const ReportPage &page, int viewIndex) {
    const ReportView &view = page.views.at(viewIndex);
    if (view.label > 0)
        return QString("label %1").arg(view.label);
    bool named = false;
    int k = view.name.startsWith(QLatin1String("Picture")) ? view.name.mid(7).toInt(&named) : 0;
    if (!named || k <= 0) {
        k = 0;
        for (int i = 0; i <= viewIndex; ++i)
            k += page.views.at(i).kind == ReportView::Picture;
    }
    return QString("salinan %1").arg(k);
}

QString onPage(const QString &name, int pageIndex, int pageCount) {
    return pageCount > 1 ? QString("hal. %1: %2").arg(pageIndex + 1).arg(name) : name;
}

QString nameList(const QStringList &names) {
    constexpr int kShown = 5;
    if (names.size() <= kShown)
        return names.join(", ");
    return names.mid(0, kShown).join(", ") + QString(" dan %1 lainnya").arg(names.size() - kShown);
}

QList<CopyProblem> copiesOffPage(const ReportPage &page) {
    QList<CopyProblem> problems;
    const QRect paper(0, 0, page.width, page.height);
    for (int i = 0; i < page.views.size(); ++i) {
        const ReportView &view = page.views.at(i);
        if (view.kind != ReportView::Picture || view.picture.isNull())
            continue;
        const QRect box = viewRect(page, view);
        if (paper.contains(box))
            continue;
        problems.append({copyName(page, i), box, !paper.intersects(box)});
    }
    return problems;
}

QStringList textsCut(const ReportPage &page) {
    QStringList names;
    for (const ReportView &view : page.views) {
        const QString name = QString("label %1").arg(view.label);
        if (view.kind == ReportView::Text && view.cut && !names.contains(name))
            names << name;
    }
    return names;
}

QStringList picturesLargerThanLabels(const ReportPage &page) {
    QStringList names;
    if (!page.labels)
        return names;
    // The label's own barcode box where it has one, otherwise the whole label.
    QSize room(page.labels->width, page.labels->height);
    for (const ReportView &box : page.labels->views) {
        if (box.kind == ReportView::Picture) {
            room = QSize(box.width, box.height);
            break;
        }
    }
    for (int i = 0; i < page.views.size(); ++i) {
        const ReportView &view = page.views.at(i);
        if (view.kind == ReportView::Picture && view.label > 0 &&
            (view.width > room.width() || view.height > room.height()))
            names << copyName(page, i);
    }
    return names;
}

bool copiesTouch(const ReportPage &page) {
    const auto darkColumn = [](const QImage &picture, int x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (qGray(picture.pixel(x, y)) < 128)
                return true;
        }
        return false;
    };
    for (const ReportView &a : page.views) {
        if (a.kind != ReportView::Picture || a.picture.isNull() || a.width <= 0)
            continue;
        const QRect left = viewRect(page, a);
        for (const ReportView &b : page.views) {
            if (&a == &b || b.kind != ReportView::Picture || b.picture.isNull())
                continue;
            const QRect right = viewRect(page, b);
            const bool sideBySide = right.left() == left.right() + 1 &&
                                    right.top() <= left.bottom() && left.top() <= right.bottom();
            if (sideBySide && (darkColumn(a.picture.image(), a.picture.width() - 1) ||
                               darkColumn(b.picture.image(), 0)))
                return true;
        }
    }
    return false;
}
