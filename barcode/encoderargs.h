#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The "Barcode" fields of the main window as the encoder needs them, texts as typed.
struct BarcodeOptions {
    QString symbologyNumber; // entry number of the selected symbology, e.g. "20"
    QString scale;
    QString height;
    QString whitespace;
    QString border;
    bool bold = false;
    bool small = false;
    bool noText = false;
    QString data;
    // Above 0, and with "Tinggi" left at the encoder's default: the bars as tall as GS1 asks for
    // the symbol's module on a page of this many units an inch (a batch's labels).
    int gs1UnitsPerInch = 0;
    // The data is GS1 data built from a list's columns ("[01]...[17]...", or a GTIN): symbologies
    // that take it only in the encoder's GS1 mode (supportsGs1Mode) are told "--gs1", and the
    // encoder's own checks of it refuse the data ("--werror") instead of warning.
    bool gs1Data = false;
    // Above 0: the module drawn this many pixels wide (a label's units), "Skala" aside:
    // "--scale=1.5" for 3. A barcode fitted to its box on a label is asked for exactly its module.
    int moduleUnits = 0;
};

// A field's text as a number: the whole text must be a signed whole number that fits an int.
std::optional<int> fieldInteger(const QString &text);

// The scale field's text as the render uses it: "0" becomes "1", anything else stays.
QString normalizedScale(const QString &scale);

// Whether the symbology number is one of the composite symbols (130 to 139).
bool isComposite(const QString &symbologyNumber);

// Whether the symbology takes GS1 data only in the encoder's GS1 mode ("--gs1"): 71 Data Matrix,
// 58 QR Code, 92 Aztec Code. GS1-128, GS1 DataBar and the composites are GS1 by their nature.
bool supportsGs1Mode(const QString &symbologyNumber);

// A composite symbol's two parts as typed, "linear|2-D": the text before the first "|" and the
// text after it. None for other symbologies and for data without "|".
std::optional<std::pair<QString, QString>> compositeParts(const QString &symbologyNumber,
                                                          const QString &data);

// The encoder's argument list, in order. For a composite symbol whose data holds "|", the linear
// part goes as "--primary=" and the 2-D part as the data. The data is always one argument of its
// own. The scale is taken as given; callers apply normalizedScale first.
QStringList buildEncoderArgs(const BarcodeOptions &options);

// The files the encoder writes: its PNG, and its vector formats.
enum class ImageFormat { Png, Svg, Eps, Emf };

// The format's file name extension, "svg", which the encoder's --filetype takes in capitals.
QString extensionOf(ImageFormat format);

// The render's arguments with the symbol written as `format` into `output`, a name relative to
// the encoder's working folder, instead of the working image. They go before the data: the
// encoder encodes where it reads "-d", with the options read so far.
QStringList outputFileArgs(const QStringList &renderArgs, ImageFormat format,
                           const QString &output);
