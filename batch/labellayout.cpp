#include "labellayout.h"

#include "encoderargs.h"
#include "pagepainter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

LabelGrid labelGridFor(const ReportPage &page, QSize largest, const PrintFields &fields) {
    if (page.labels)
        return *page.labels;
    const auto value = [](const QString &text) { return fieldInteger(text).value_or(0); };
    const int spacing = value(fields.spacing);
    LabelGrid grid;
    grid.columns = copyCount(fields.copies);
    grid.left = value(fields.posX);
    grid.top = value(fields.posY);
    grid.width = std::max(1, largest.width());
    grid.height = std::max(1, largest.height());
    grid.gapX = spacing;
    grid.gapY = spacing;
    const qint64 room = qint64(page.height) - page.marginTop - page.marginBottom - grid.top;
    const qint64 pitch = std::max<qint64>(1, qint64(grid.height) + spacing);
    // n rows take n * height + (n - 1) * spacing.
    grid.rows = int(std::clamp<qint64>((room + spacing) / pitch, 1, 1000));
    return grid;
}

QStringList fieldsIn(const QString &text) {
    static const QRegularExpression field(QStringLiteral("\\{([^{}]+)\\}"));
    QStringList names;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        // The column of "{Harga:rupiah}"; "{Hari ini}" needs none.
        const QString name = fieldformat::parse(it.next().captured(1)).column;
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

QList<fieldformat::Field> formattedFieldsIn(const LabelGrid &grid) {
    static const QRegularExpression field(QStringLiteral("\\{([^{}]+)\\}"));
    QList<fieldformat::Field> fields;
    for (const ReportView &view : grid.views) {
        if (view.kind != ReportView::Text)
            continue;
        for (auto it = field.globalMatch(view.text); it.hasNext();) {
            const fieldformat::Field f = fieldformat::parse(it.next().captured(1));
            if (!f.column.isEmpty() && f.format != fieldformat::Format::None && !fields.contains(f))
                fields << f;
        }
    }
    return fields;
}

bool isOwnBarcodeBox(const ReportView &box) {
    return box.kind == ReportView::Picture &&
           (box.dataSource != label::BarcodeData::Code || !box.ownSymbology.isEmpty());
}

QStringList fieldsIn(const LabelGrid &grid) {
    QStringList names;
    for (const ReportView &view : grid.views) {
        // A barcode of its own takes its data from a column of the list.
        if (view.kind == ReportView::Picture && view.dataSource == label::BarcodeData::Column &&
            !view.dataValue.isEmpty() && !names.contains(view.dataValue))
            names << view.dataValue;
        if (view.kind != ReportView::Text)
            continue;
        for (const QString &name : fieldsIn(view.text)) {
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

QString fillFields(const QString &text, const std::function<QString(const QString &)> &value) {
    static const QRegularExpression field(QStringLiteral("\\{([^{}]+)\\}"));
    QString out;
    qsizetype from = 0;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += value(match.captured(1));
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

namespace {

// Texts are measured at 1200 dots per inch without hinting, where a text's width grows with its
// size, letter by letter as they are painted (no ligatures).
constexpr double kMeasureDpi = 1200;
constexpr int kSmallestPoints = 6;

class Measure {
  public:
    Measure(const QString &family, bool bold, bool italic) : m_font(labelFontFamily(family)) {
        m_font.setBold(bold);
        m_font.setItalic(italic);
        m_font.setHintingPreference(QFont::PreferNoHinting);
        m_font.setStyleStrategy(QFont::PreferNoShaping);
    }
    QFontMetricsF at(int points) {
        m_font.setPixelSize(std::max(1, int(points * kMeasureDpi / 72)));
        return QFontMetricsF(m_font);
    }

  private:
    QFont m_font;
};

// The text's lines within `room`, broken between words and where it breaks its own; a word wider
// than the room stands on a line of its own, and `tooWide` is set.
QStringList wrapped(const QString &text, const QFontMetricsF &metrics, double room, bool *tooWide) {
    QStringList lines;
    *tooWide = false;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (line.isEmpty() || metrics.horizontalAdvance(longer) <= room) {
                line = longer;
            } else {
                lines << line;
                line = word;
            }
            if (metrics.horizontalAdvance(line) > room)
                *tooWide = true;
        }
        lines << line;
    }
    return lines;
}

// How many lines a box of `room` holds, at least one: a line's height, and the lines' spacing
// before each after the first, as they are painted.
int linesHeld(const QFontMetricsF &metrics, double room) {
    return std::max(1, 1 + int(std::floor((room - metrics.height()) / metrics.lineSpacing())));
}

} // namespace

FittedText fitText(const QString &text, int fontSize, bool bold, int width, int unitsPerInch,
                   const QString &family, bool italic) {
    Measure measure(family, bold, italic);
    const double room = width * kMeasureDpi / unitsPerInch;
    const QString line = QString(text).replace(u'\n', u' ');
    for (int size = fontSize; size >= std::min(fontSize, kSmallestPoints); --size) {
        if (measure.at(size).horizontalAdvance(line) <= room)
            return {line, size, false};
    }
    const int size = std::min(fontSize, kSmallestPoints);
    return {measure.at(size).elidedText(line, Qt::ElideRight, room), size, true};
}

FittedText fitWrapped(const QString &text, int fontSize, bool bold, bool italic, int width,
                      int height, int unitsPerInch, const QString &family) {
    Measure measure(family, bold, italic);
    const double across = width * kMeasureDpi / unitsPerInch;
    const double down = height * kMeasureDpi / unitsPerInch;
    const int smallest = std::min(fontSize, kSmallestPoints);
    for (int size = fontSize; size >= smallest; --size) {
        const QFontMetricsF metrics = measure.at(size);
        bool tooWide = false;
        const QStringList lines = wrapped(text, metrics, across, &tooWide);
        if (!tooWide && lines.size() <= linesHeld(metrics, down))
            return {lines.join(u'\n'), size, false};
    }
    // The lines the box holds at the smallest size, each within its width, the last with the
    // rest of the text after it, cut short.
    const QFontMetricsF metrics = measure.at(smallest);
    bool tooWide = false;
    QStringList lines = wrapped(text, metrics, across, &tooWide);
    const qsizetype held = linesHeld(metrics, down);
    if (lines.size() > held)
        lines = lines.mid(0, held - 1) << lines.mid(held - 1).join(u' ') + QStringLiteral("\u2026");
    for (QString &line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, across);
    return {lines.join(u'\n'), smallest, true};
}

QList<ReportPage> layOutLabels(const ReportPage &page, const LabelGrid &grid,
                               const QList<QImage> &pictures, int skip) {
    QList<LabelContent> labels;
    labels.reserve(pictures.size());
    for (const QImage &picture : pictures)
        labels.append({picture, -1});
    return layOutLabels(page, grid, labels, skip);
}

namespace {

// A label's views from its corner: the grid's texts filled from the row and fitted, the barcode
// centred in each picture box (in the whole label without one).
QList<ReportView> labelViews(const ReportPage &page, const LabelGrid &grid,
                             const LabelContent &label, const FieldValue &value,
                             const QDate &today) {
    QList<ReportView> views;
    views.reserve(grid.views.size() + 2);
    int boxes = 0; // the grid's picture boxes so far
    const auto place = [&views, &label, &page, &boxes](const QRect &box, const ReportView &inner) {
        // The box's barcode of its own where it has one, otherwise the label's.
        const BoxBarcode *own = nullptr;
        if (inner.kind == ReportView::Picture && boxes < label.boxes.size() &&
            !label.boxes.at(boxes).symbology.isEmpty())
            own = &label.boxes.at(boxes);
        if (inner.kind == ReportView::Picture)
            ++boxes;
        const PagePicture &picture = own ? own->picture : label.picture;
        ReportView view;
        view.kind = ReportView::Picture;
        // Where the box's object takes its data from, for the barcode of its own.
        view.dataSource = inner.dataSource;
        view.dataValue = inner.dataValue;
        view.ownSymbology = inner.ownSymbology;
        view.width = picture.width();
        view.height = picture.height();
        ReportView caption;
        if (!own && !label.caption.isEmpty()) {
            // A line of the caption's size and a fifth more, a fifth of a line from the bars.
            const FittedText fitted =
                fitText(label.caption, kCaptionPoints, false, box.width(), page.unitsPerInch);
            caption.kind = ReportView::Text;
            caption.text = fitted.text;
            caption.fontSize = fitted.fontSize;
            caption.cut = fitted.cut;
            caption.oneLine = true;
            caption.align = Qt::AlignHCenter;
            caption.width = box.width();
            caption.height = int(std::ceil(1.2 * fitted.fontSize * page.unitsPerInch / 72.0));
            caption.top = int(std::ceil(0.2 * fitted.fontSize * page.unitsPerInch / 72.0));
        }
        const int height = view.height + (caption.height > 0 ? caption.top + caption.height : 0);
        // Centred, the odd unit to the right and below.
        view.left = box.left() + (box.width() - view.width) / 2;
        view.top = box.top() + (box.height() - height) / 2;
        view.picture = picture;
        view.symbology = own ? own->symbology : label.symbology;
        view.data = own ? own->data : label.data;
        views.append(view);
        if (caption.height > 0) {
            caption.left = box.left();
            caption.top += view.top + view.height;
            views.append(caption);
        }
    };
    bool placed = false;
    for (const ReportView &inner : grid.views) {
        if (inner.kind == ReportView::Picture) {
            place(QRect(inner.left, inner.top, inner.width, inner.height), inner);
            placed = true;
            continue;
        }
        if (inner.kind != ReportView::Text) {
            views.append(inner); // boxes, lines and images stand on every label as they are
            continue;
        }
        ReportView text = inner;
        const QString filled = fillFields(inner.text, [&](const QString &name) {
            return fieldformat::fill(fieldformat::parse(name), today, [&](const QString &column) {
                return value && label.row >= 0 ? value(label.row, column) : QString();
            });
        });
        // A text turned by a quarter runs along its box's height.
        const bool across = inner.rotation == 90 || inner.rotation == 270;
        const int width = across ? inner.height : inner.width;
        const int height = across ? inner.width : inner.height;
        const FittedText fitted = inner.wrap
                                      ? fitWrapped(filled, inner.fontSize, inner.bold, inner.italic,
                                                   width, height, page.unitsPerInch, inner.font)
                                      : fitText(filled, inner.fontSize, inner.bold, width,
                                                page.unitsPerInch, inner.font, inner.italic);
        text.text = fitted.text;
        text.fontSize = fitted.fontSize;
        text.cut = fitted.cut;
        text.oneLine = !inner.wrap;
        views.append(text);
    }
    if (!placed)
        place(QRect(0, 0, grid.width, grid.height), ReportView{});
    return views;
}

} // namespace

QList<ReportPage> layOutLabels(const ReportPage &page, const LabelGrid &grid,
                               const QList<LabelContent> &labels, int skip,
                               const FieldValue &value) {
    QList<ReportPage> pages;
    if (labels.isEmpty() || grid.perPage() < 1)
        return pages;
    const QDate today = QDate::currentDate(); // {Hari ini}: the day the labels are made
    ReportPage blank = page;
    blank.views.removeIf([](const ReportView &view) { return view.kind == ReportView::Picture; });
    const qsizetype fixedViews = blank.views.size();
    const qsizetype perLabel = std::max<qsizetype>(1, grid.views.size());
    int slot = std::clamp(skip, 0, grid.perPage() - 1);
    // The labels of one row follow each other: their views are made once.
    QList<ReportView> views;
    const LabelContent *madeFor = nullptr;
    for (const LabelContent &label : labels) {
        if (pages.isEmpty() || slot == grid.perPage()) {
            pages.append(blank);
            pages.last().views.reserve(fixedViews + grid.perPage() * perLabel);
            if (pages.size() > 1)
                slot = 0;
        }
        if (!madeFor || madeFor->row != label.row || label.row < 0 ||
            madeFor->picture.cacheKey() != label.picture.cacheKey()) {
            views = labelViews(page, grid, label, value, today);
            madeFor = &label;
        }
        const QRect box = grid.label(slot + 1);
        for (ReportView view : std::as_const(views)) {
            view.name = QStringLiteral("Label%1").arg(slot + 1);
            view.label = slot + 1;
            view.left += box.left();
            view.top += box.top();
            pages.last().views.append(view);
        }
        ++slot;
    }
    return pages;
}

LabelPages::LabelPages(ReportPage page, LabelGrid grid, QList<LabelContent> labels, int skip,
                       FieldValue value)
    : m_page(std::move(page)), m_grid(std::move(grid)), m_labels(std::move(labels)),
      m_skip(m_grid.perPage() < 1 ? 0 : std::clamp(skip, 0, m_grid.perPage() - 1)),
      m_value(std::move(value)) {}

int LabelPages::pageCount() const {
    if (m_labels.isEmpty() || m_grid.perPage() < 1)
        return 0;
    const qint64 places = qint64(m_skip) + m_labels.size();
    return int((places + m_grid.perPage() - 1) / m_grid.perPage());
}

QList<ReportPage> LabelPages::next(int pages) {
    const int first = m_given;
    const int end = std::min(pageCount(), first + std::max(0, pages));
    if (first >= end)
        return {};
    m_given = end;
    // The labels of those pages: the first page's begin after the empty slots.
    const qint64 per = m_grid.perPage();
    const qint64 from = std::max<qint64>(0, first * per - m_skip);
    const qint64 to = std::min<qint64>(m_labels.size(), end * per - m_skip);
    return layOutLabels(m_page, m_grid, m_labels.mid(from, to - from), first == 0 ? m_skip : 0,
                        m_value);
}
