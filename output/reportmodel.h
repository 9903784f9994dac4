#pragma once

#include "labelobject.h"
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
    // A picture: a barcode's box, or the barcode placed in it. A line runs from (left, top) to
    // (left + width, top + height), either of which may be below 0; the others fill their box.
    enum Kind { Picture, Text, Box, Line, Image };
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
    bool italic = false;
    bool strike = false; // struck through: an old price
    int rotation = 0;    // a text turned 0, 90, 180 or 270 degrees clockwise about its box's centre
    // A label's text wrapped onto lines: a template's text to be wrapped, or, laid out on a label,
    // its lines ("\n" between them) as they fit its box, centred from top to bottom as one block.
    bool wrap = false;
    // A box's outline or a line's thickness in units, to a fraction (0.3 mm is 1.77 units at 150
    // an inch); a box without an outline has 0. A filled box is black inside.
    double stroke = 0;
    bool filled = false;
    PagePicture picture; // a picture view's picture; an image view's, drawn as large as its box
                         // holds it, its proportions kept, centred
    int label = 0;       // the label of the page's grid the view stands in, from 1; 0 for none
    // A picture view's barcode: its symbology number and data, for the checks of its size.
    QString symbology;
    QString data;
    // A label's barcode box: where its object takes the barcode's data from (the column's name or
    // the fixed text in `dataValue`) and the symbology of its own (empty: the row's). Carried to
    // the barcode placed in the box.
    label::BarcodeData dataSource = label::BarcodeData::Code;
    QString dataValue;
    QString ownSymbology;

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
    // The label's own views, placed from its top-left corner, back to front: texts, barcode boxes
    // and, made from objects, boxes, lines and images; a text's `{Name}` stands for a column of
    // the list.
    QList<ReportView> views;
    // The objects the views were made from, in millimetres, where the template places its label's
    // contents so (viewsOf); empty for a label of the earlier forms, whose views are in units.
    QList<label::Object> objects{};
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

// A label's objects as views at `unitsPerInch`, each edge at the nearest unit: a barcode as its
// box (a picture view without a picture), an image with its picture (an SVG drawn for 600 dots
// an inch, or the page's units where they are finer).
ReportView viewOf(const label::Object &object, int unitsPerInch);
QList<ReportView> viewsOf(const QList<label::Object> &objects, int unitsPerInch);
// A view of a label as an object, its units in millimetres to the last digit (viewOf gives the
// same view back); an image's picture kept as PNG.
label::Object objectOf(const ReportView &view, int unitsPerInch);
// Sets a grid's objects and the views made of them.
void setObjects(LabelGrid &grid, const QList<label::Object> &objects, int unitsPerInch);

// A text as XML can hold it: without the control characters other than tab and line ends, and
// without the code points XML has no place for (U+FFFE, U+FFFF, a half of a surrogate pair).
// They print as nothing, so a text written without them prints the same.
QString xmlText(const QString &text);
