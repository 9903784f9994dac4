#pragma once

#include "pagepicture.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

class QIODevice;
class QXmlStreamWriter;

// The print page model. All positions and sizes are layout units: one unit is one pixel of the
// barcode picture and 1/units-per-inch inch on paper (1/100 inch unless the template says
// otherwise). Positions count from the top-left corner inside the margins.
struct ReportView {
    enum Kind { Picture, Text };
    Kind kind = Picture;
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString text;      // a text view's caption
    int fontSize = 10; // points, text views only
    QString font;      // a text view's font family; empty: the labels' own (labelFontFamily)
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft; // left, centre or right, text views only
    bool oneLine = false; // a label's text: one line, centred from top to bottom, never wrapped
    bool cut = false;     // a label's text that did not fit and was cut short
    PagePicture picture;  // a picture view's picture
    int label = 0;        // the label of the page's grid the view stands in, from 1; 0 for none
    // A picture view's barcode: its symbology number and data, for the checks of its size.
    QString symbology;
    QString data;

    bool operator==(const ReportView &) const = default;
};

// The labels of a sheet or roll: `columns` x `rows` labels of width x height, the first at
// (left, top), the others gapX and gapY further apart. Numbered from 1 in reading order.
// A grid measured in millimetres also keeps where its labels stand to a fraction of a unit, as
// gLabels writes a layout: the first label's corner (x0, y0) and the pitch from one label to the
// next (dx, dy). Each label then stands at its own position rounded to the unit: a pitch of
// 527.48 dots puts the third column 1113 dots in from 57.54, where 527 apart from 58 would put it
// at 1112 and drift further with each column. A pitch of 0: the whole units serve.
struct LabelGrid {
    int columns = 1;
    int rows = 1;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int gapX = 0;
    int gapY = 0;
    // The label's own texts and barcode boxes, placed from its top-left corner; a text's
    // `{Name}` stands for a column of the list.
    QList<ReportView> views;
    double x0 = 0;
    double y0 = 0;
    double dx = 0;
    double dy = 0;

    // At most the largest int: a grid made from a product's numbers may be absurdly large.
    int perPage() const {
        return int(std::min<qint64>(qint64(columns) * rows, std::numeric_limits<int>::max()));
    }
    // Where label `number` stands, in layout units from the corner inside the margins.
    QRect label(int number) const {
        const int i = number - 1;
        const int column = i % columns;
        const int row = i / columns;
        return QRect(dx > 0 ? int(std::lround(x0 + column * dx)) : left + column * (width + gapX),
                     dy > 0 ? int(std::lround(y0 + row * dy)) : top + row * (height + gapY), width,
                     height);
    }
    bool operator==(const LabelGrid &) const = default;
};

struct ReportPage {
    static constexpr int kDefaultUnitsPerInch = 100;
    static constexpr int kMinUnitsPerInch = 50;
    static constexpr int kMaxUnitsPerInch = 2400;

    int width = 827; // A4 portrait
    int height = 1169;
    int unitsPerInch = kDefaultUnitsPerInch;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    QList<ReportView> views;
    std::optional<LabelGrid> labels; // the template's <labels> element
};

// Reads a report file: a template, or a prepared report whose picture views carry their
// pictures. Returns false with a message naming the line and column when the file is malformed.
bool readReport(QIODevice &device, QList<ReportPage> &pages, QString *error);

// Writes pages in the same format, pictures embedded as PNG.
bool writeReport(QIODevice &device, const QList<ReportPage> &pages);
// A grid's x0, dx, y0 and dy attributes, where it has them, for a writer of <labels>.
void writeExactPositions(QXmlStreamWriter &xml, const LabelGrid &grid);

// A text as XML can hold it: without the control characters other than tab and line ends, and
// without the code points XML has no place for (U+FFFE, U+FFFF, a half of a surrogate pair).
// They print as nothing, so a text written without them prints the same.
QString xmlText(const QString &text);
