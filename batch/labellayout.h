#pragma once

#include "fieldformat.h"
#include "placement.h"
#include "reportmodel.h"

#include <QImage>
#include <QList>
#include <QSize>

#include <functional>

// The label grid of a template page: its <labels> element, or else one made from the "Print"
// fields for pictures of at most `largest` units: "H.Copy" columns (1 to 5) from "Pos. X", the
// widest picture plus "Spasi" apart, and from "Pos. Y" as many rows, the tallest picture plus
// "Spasi" apart, as fit inside the margins (at least one).
LabelGrid labelGridFor(const ReportPage &page, QSize largest, const PrintFields &fields);

// One label of a batch: its barcode, and the row of the list its texts' `{Name}`s are filled
// from.
// A barcode box of a label whose object has a barcode of its own: its data from another column
// or fixed, or a symbology of its own.
struct BoxBarcode {
    PagePicture picture;
    QString symbology; // empty: the box shows the label's own barcode
    QString data;
};
struct LabelContent {
    PagePicture picture;
    int row = -1;
    QString symbology{}; // the barcode's symbology number and data, for the checks of its size
    QString data{};
    // The text under a barcode that draws none of its own (a GS1 2-D symbol's data in words),
    // centred with it in its box; empty: none.
    QString caption{};
    // By the grid's picture boxes in order: the barcode of its own of each box that has one
    // (isOwnBarcodeBox); the other boxes, and boxes past the list, show `picture`.
    QList<BoxBarcode> boxes{};
};

// True for a picture box whose object has a barcode of its own: data from another column or
// fixed text, or a symbology of its own.
bool isOwnBarcodeBox(const ReportView &box);
// The size of a barcode's caption, in points; smaller where the box is too narrow (fitText).
constexpr int kCaptionPoints = 7;
// The value of column `name` on row `row` of the list.
using FieldValue = std::function<QString(int row, const QString &name)>;

// The pages of a batch: the template page once per page with its text views and without its
// picture views, and the labels in the grid in reading order, page after page. Each label gets
// the grid's own views placed from its corner, back to front: its texts filled from its row and
// fitted to their boxes (fitText, or fitWrapped for a text to be wrapped; a text turned by a
// quarter fitted to its box's height), its barcode centred in each picture box, or in the whole
// label where the grid has none, with its caption under it (the two centred together), and its
// boxes, lines and images as they are. The first `skip` labels of the first page stay empty. No
// page is produced for nothing.
QList<ReportPage> layOutLabels(const ReportPage &page, const LabelGrid &grid,
                               const QList<LabelContent> &labels, int skip = 0,
                               const FieldValue &value = {});
// The same pages laid out a few at a time, for a preview that shows the first before the rest
// are made: `next(n)` gives the next n pages (fewer at the end, none once all are given), each as
// layOutLabels has it.
class LabelPages {
  public:
    LabelPages(ReportPage page, LabelGrid grid, QList<LabelContent> labels, int skip = 0,
               FieldValue value = {});
    int pageCount() const;
    QList<ReportPage> next(int pages);

  private:
    ReportPage m_page;
    LabelGrid m_grid;
    QList<LabelContent> m_labels;
    int m_skip;
    FieldValue m_value;
    int m_given = 0; // pages given so far
};

// Labels without texts of their own: each picture in a label of its own.
QList<ReportPage> layOutLabels(const ReportPage &page, const LabelGrid &grid,
                               const QList<QImage> &pictures, int skip = 0);

// The list's columns a text's `{Name}`s show, in order, each once: "Harga" for
// `{Harga:rupiah}`, none for `{Hari ini}` (fieldformat).
QStringList fieldsIn(const QString &text);
// The grid's fields written in a format (`{Harga:rupiah}`), each once.
QList<fieldformat::Field> formattedFieldsIn(const LabelGrid &grid);
// The names the grid's texts use.
QStringList fieldsIn(const LabelGrid &grid);
// The text with each `{Name}` replaced by `value(Name)`, Name as written between the braces.
QString fillFields(const QString &text, const std::function<QString(const QString &)> &value);

// A label text in its box: its own size where the line fits the box's width, otherwise a size
// that fits, down to 6 pt, and below that the text cut short with "…".
struct FittedText {
    QString text;
    int fontSize = 0;
    bool cut = false;
};
// Measured in the font family `family` names (labelFontFamily), upright or `italic`.
FittedText fitText(const QString &text, int fontSize, bool bold, int width, int unitsPerInch,
                   const QString &family = {}, bool italic = false);
// A label text wrapped in its box of `width` x `height` units: broken between words, and where
// the text breaks its own lines, onto as many lines as the box holds at its own size, otherwise
// at the largest size whose lines it holds, down to 6 pt; below that the lines the box holds
// (at least one), the last cut short with "…", as is a word wider than the box. Its text is the
// lines, "\n" between them.
FittedText fitWrapped(const QString &text, int fontSize, bool bold, bool italic, int width,
                      int height, int unitsPerInch, const QString &family = {});
