#pragma once

#include <QString>

struct BarcodeOptions;

// The encoder's reasons in plain Indonesian. Zint writes one message a line, with its number
// ("Error 284: Invalid character in data (digits and "+" only)"); the messages a user meets
// (invalid characters, check digits, lengths, data too long for the symbology, GS1 AI errors,
// a composite's missing linear part) are translated, keyed by that number or by the form of the
// text that many numbers share. An unknown message keeps zint's own text after an Indonesian
// lead-in; lines without a number (the program's own) stay as they are.
QString encoderReasonInIndonesian(const QString &message);

// The line that tells how to write a composite symbol's two parts.
QString compositeHint();

// Why the encoder refused `options`, as the user reads it: its reason in Indonesian and, for a
// composite symbol typed without "|", how to write one.
QString refusalReason(const BarcodeOptions &options, const QString &diagnostics);
