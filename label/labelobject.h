#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

#include <variant>

// What stands on a label: texts, barcodes, images, boxes and lines, each placed in millimetres
// from the label's top-left corner, listed from the back to the front (a later object is drawn
// over an earlier one). Plain values: a designer, the template file and the printed pages all
// work on the same objects.
namespace label {

enum class Kind { Text, Barcode, Image, Box, Line };

// What the file takes: places and sizes within a label of 100 inches (a line's ends to either
// side), texts of 1 to 500 points, outlines and lines at most 100 mm thick.
constexpr double kLargestMm = 2540;
constexpr int kLargestPoints = 500;
constexpr double kThickestMm = 100;

enum class Align { Left, Centre, Right };
// What a text too long for its box does: shrinks a point at a time on one line (down to 6 pt,
// then cut with "…"), or is wrapped onto as many lines as its box holds, then shrinks.
enum class Overflow { Shrink, Wrap };

// Words and `{Column}` fields mixed ("Rp {Harga}", "{Harga:rupiah}"), as batch/fieldformat
// fills them from a row of the list.
struct Text {
    QString text;
    QString font; // its font family; empty: the labels' own
    int points = 9;
    bool bold = false;
    bool italic = false;
    bool strike = false; // struck through, for an old price ("harga coret")
    Align align = Align::Left;
    int rotation = 0; // 0, 90, 180 or 270 degrees clockwise, turned about the box's centre
    Overflow overflow = Overflow::Shrink;

    bool operator==(const Text &) const = default;
};

// Where a barcode's data comes from.
enum class BarcodeData {
    Code,   // the row's code ("Kode Nomor")
    Column, // another column of the row
    Fixed,  // the same text on every label
};

// A barcode, as large as its box.
struct Barcode {
    BarcodeData data = BarcodeData::Code;
    QString column;    // BarcodeData::Column: the column's name
    QString fixed;     // BarcodeData::Fixed: the text
    QString symbology; // the encoder's symbology number ("58"); empty: the row's
    bool operator==(const Barcode &) const = default;
};

// A logo: the PNG, JPEG or SVG file as it was, kept in the label so that it travels as one file,
// drawn as large as its box holds it without changing its proportions, centred in it.
struct Image {
    QByteArray bytes;
    bool operator==(const Image &) const = default;
};

// A rectangle: its outline `outline` millimetres thick, inside the box (0: no outline), and
// filled black or not.
struct Box {
    double outline = 0.3;
    bool filled = false;
    bool operator==(const Box &) const = default;
};

// A line `thickness` millimetres thick, centred on its path.
struct Line {
    double thickness = 0.3;
    bool operator==(const Line &) const = default;
};

struct Object {
    // Its box in millimetres from the label's corner. A line runs from its corner (x, y) to
    // (x + width, y + height): a level line has a height of 0, an upright one a width of 0, and
    // either may be below 0 (a line that rises to the right). For the others both are at least 0.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::variant<Text, Barcode, Image, Box, Line> content;

    Kind kind() const { return Kind(content.index()); }
    bool operator==(const Object &) const = default;

    template <typename T> T *as() { return std::get_if<T>(&content); }
    template <typename T> const T *as() const { return std::get_if<T>(&content); }
};

// An object of `content` in the box of `width` x `height` mm at (x, y) from the label's corner.
Object placed(double x, double y, double width, double height,
              decltype(Object::content) content);

// The rectangle an object covers, in millimetres: its box, or a line's two ends' (before its
// thickness).
QRectF bounds(const Object &object);

// The words a user reads for a kind: "teks", "barcode", "gambar", "kotak", "garis".
QString kindName(Kind kind);

} // namespace label
