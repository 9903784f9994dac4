#pragma once

#include "labelobject.h"
#include "reportmodel.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// Label stock as the box it came in describes it: the paper, how many labels across and down,
// their size, the margins and gaps, all in millimetres, the printer it is for, and what each label
// shows: the objects placed on it in the designer, or, for a label of the earlier form, texts
// above and below one barcode. Made into a print template (the `<labels>` format) without the
// user writing any XML.
namespace labelstock {

enum class Paper { A4, F4, A5, Letter, Legal, Custom, Roll };
// The printer sets the template's units: every unit is a whole number of the printer's dots.
enum class Printer { Office, Thermal203, Thermal300 };

// One line of text on each label; `{Column}` stands for the list's column.
struct LabelText {
    QString text;
    int fontSize = 9;
    bool bold = false;
    Qt::Alignment align = Qt::AlignHCenter;
    bool below = false; // below the barcode; otherwise above it

    bool operator==(const LabelText &) const = default;
};

struct LabelStock {
    QString name;
    Paper paper = Paper::A4;
    double paperWidth = 210; // a paper of its own (Custom); the others have theirs
    double paperHeight = 297;
    int columns = 1; // a roll has one label a page
    int rows = 1;
    double labelWidth = 50;
    double labelHeight = 30;
    double left = 0; // from the paper's edge to the first label
    double top = 0;
    double gapX = 0; // between labels across and down
    double gapY = 0;
    Printer printer = Printer::Office;
    // The label's objects, placed in mm; where there are none, `texts` above and below a barcode
    // that takes the room they leave. Read from a file with objects, `texts` are their texts, above
    // or below its first barcode.
    QList<label::Object> objects;
    QList<LabelText> texts;

    bool operator==(const LabelStock &) const = default;
};

// The paper's size in mm, portrait; a roll's page is one label.
QSizeF paperSize(const LabelStock &stock);
// "A4", "F4", ... as the template's `size` names it; empty for Custom and Roll.
QString paperName(Paper paper);

// 150 units an inch for office printers (whole dots at 300, 600 and 1200 dpi), the printer's own
// dots for thermal printers.
int unitsPerInch(Printer printer);
// Millimetres in units of `unitsPerInch`, to the nearest unit.
int toUnits(double mm, int unitsPerInch);

// Millimetres as written in Indonesia: "63,5"; a point is taken for the comma too. Nothing for
// text that is not a number.
std::optional<double> parseMillimetres(const QString &text);
QString formatMillimetres(double mm);

// Where the barcode stands inside a label, in mm: what the texts above and below leave (the
// first barcode object's box).
QSizeF barcodeBox(const LabelStock &stock);

// The objects the label shows: its own, or the texts above and below and the barcode box between
// them as they print, so that a label of the earlier form opens in the designer as it printed.
QList<label::Object> objectsOf(const LabelStock &stock);
// The texts of a label's grid as texts above and below its first barcode, in their order.
QList<LabelText> textsOf(const LabelGrid &grid);

// Why the stock cannot work, in Indonesian, one sentence each; empty when it can. With the
// symbology and code of the list's row, a barcode box it fits at no module of the printer's dots
// too (barcodefit::adviseBox).
QStringList problems(const LabelStock &stock, const QString &symbology = {},
                     const QString &code = {});
// What would print but short of GS1's sizes for that code, with the box's size that meets them
// ("Kotak barcode terlalu pendek 0,7 mm untuk ukuran GS1; tinggikan menjadi 20,5 mm."): the label
// can be saved all the same.
QStringList warnings(const LabelStock &stock, const QString &symbology, const QString &code);

// The template page: the paper at the printer's units, the label grid with its texts and one
// barcode box.
ReportPage templatePage(const LabelStock &stock);
// The template file, with a comment in Indonesian that says what it is, and the stock's own
// numbers kept beside the units so that it opens again as typed.
QByteArray templateFile(const LabelStock &stock);
// A template file read back as stock: the numbers it keeps where it has them (templateFile),
// otherwise its units in mm. Nothing for a template without a label grid or one that is not
// well formed.
std::optional<LabelStock> readStock(QIODevice &device, QString *error = nullptr);

// The name a template gives itself (`<report name="...">`); empty when it has none.
QString templateName(const QString &path);
// A file name for a label's name: letters, digits, spaces and -_ kept, ".lrf" added.
QString fileNameFor(const QString &name);

} // namespace labelstock
