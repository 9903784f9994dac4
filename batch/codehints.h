#pragma once

#include <QList>
#include <QString>

// Codes that make a barcode, but perhaps not the one meant: told, never refused.
namespace codehints {

// True for 13 digits whose last is their EAN-13 check digit, and for 12 digits whose last is
// their UPC-A check digit.
bool isEan13(const QString &code);
bool isUpcA(const QString &code);

// Why a row's barcode may not be the one meant, or empty: 12 digits under "13 EAN" that end in
// their UPC-A check digit (a UPC as printed on the can) become another number as EAN-13, the
// encoder adding a check digit of its own.
QString rowWarning(const QString &code, const QString &symbology);

// A word on the whole list, or empty: every code is an EAN-13 or a UPC-A with its check digit
// while the symbology chosen for them is none of the EAN and UPC ones.
QString listHint(const QList<QString> &codes, const QString &symbology);

} // namespace codehints
