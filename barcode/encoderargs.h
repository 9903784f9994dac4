#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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
};

// A field's text as a number: the whole text must be a signed whole number that fits an int.
std::optional<int> fieldInteger(const QString &text);

// The scale field's text as the render uses it: "0" becomes "1", anything else stays.
QString normalizedScale(const QString &scale);

// The encoder's argument list, in order. The data is always one argument of its own.
// The scale is taken as given; callers apply normalizedScale first.
QStringList buildEncoderArgs(const BarcodeOptions &options);
