#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// GS1 data built from a product's values: Application Identifiers (AIs) with their values checked
// as the GS1 General Specifications define them (section 3), written as an element string for
// GS1 DataMatrix, GS1 QR Code and GS1-128 ("[01]08991234567891[17]271231[10]A123"), as the text
// under a symbol ("(01) 08991234567891 (17) 271231 (10) A123"), or as a GS1 Digital Link URI
// ("https://id.gs1.org/01/08991234567891/10/A123?17=271231").
namespace gs1 {

// What a product's value stands for. Each becomes one AI; a net weight becomes 310n and a
// price 392n, n the decimals written.
enum class Field {
    Gtin,           // (01) GTIN, 14 digits with its check digit
    Batch,          // (10) batch or lot number, up to 20 characters
    ProductionDate, // (11) YYMMDD
    BestBefore,     // (15) YYMMDD
    Expiry,         // (17) YYMMDD
    Serial,         // (21) serial number, up to 20 characters
    NetWeightKg,    // (310n) net weight in kilograms, 6 digits, n decimals
    Price,          // (392n) amount payable, variable measure trade items only
};
constexpr int kFieldCount = 8;

// One AI and its value, as it stands in an element string.
struct Element {
    QString ai;
    QString value;
    bool operator==(const Element &) const = default;
};

// A field's value as typed in a list, made an element; or why it cannot be.
struct Made {
    std::optional<Element> element;
    QString problem; // in Indonesian, naming the field; empty when made
};
// The GS1 check digit of a string of digits (the digits without their check digit).
int checkDigit(QStringView digits);
// A GTIN of 8, 12, 13 or 14 digits as the 14 of AI (01), its check digit checked.
Made gtin(const QString &text);
// A date as a list holds it: 31/12/2027, 31-12-2027, 31.12.2027 (day first, a year of two or
// four digits), 31 Desember 2027 or 1 Feb 2028 (a month by its Indonesian or English name, as a
// sheet's long date shows it), 2027-12-31 (as a workbook's date cell), or a spreadsheet's day
// number of up to 5 digits (46752 is 31/12/2027). None when it is no date.
std::optional<QDate> readDate(const QString &text);
// A date for a date AI: as readDate reads it, or YYMMDD as GS1 writes it, where a day 00 (the
// month's end) is allowed.
Made date(Field field, const QString &text);
// Text for AI (10) or (21): 1 to 20 characters of GS1's set 82 (letters, digits and
// !"%&'()*+,-./:;<=>?_).
Made text(Field field, const QString &text);
// A decimal number written the Indonesian way ("1,250", "38.500") or as a sheet gives it ("1.25")
// for 310n (at most 6 digits, 5 decimals) or 392n (at most 15 digits, 9 decimals).
Made measure(Field field, const QString &text);
// Any field from its value as typed.
Made make(Field field, const QString &value);

// The AI a field takes ("01", "310n" for the net weight).
QString aiOf(Field field);
// The field's name as the program shows it ("GTIN", "Batch/Lot", "Kedaluwarsa").
QString fieldTitle(Field field);

// The elements in the order GS1 advises: those of a fixed length first (01, 11, 15, 17, 310n),
// then those of a variable length (10, 21, 392n), so that only the last needs no separator.
QList<Element> ordered(QList<Element> elements);
// Why these elements do not make GS1 data together (an AI that needs another with it, a price
// on a GTIN of fixed measure); empty when they do.
QString combinationProblem(const QList<Element> &elements);

// "[01]08991234567891[17]271231[10]A123", as the encoder takes it in GS1 mode.
QString elementString(const QList<Element> &elements);
// "(01) 08991234567891 (17) 271231 (10) A123", the text GS1 asks for under a symbol.
QString humanReadable(const QList<Element> &elements);
// "GTIN 08991234567891  Exp 31/12/2027  Batch A123": the same in words, dates as people read them.
QString plainText(const QList<Element> &elements);

// The domain a Digital Link URI starts with when the producer has none of its own.
inline constexpr char kDigitalLinkDomain[] = "https://id.gs1.org";
// A producer's domain as typed ("https://example.co.id", "example.co.id/"), made a URI's start
// ("https://example.co.id"); none when it is no web address (another scheme, a query, spaces).
std::optional<QString> digitalLinkDomain(const QString &typed);
// The GS1 Digital Link URI of the elements: the domain, then the GTIN with its qualifiers (10
// and 21) as the path, then the other AIs as query parameters, each value percent-encoded but
// for letters, digits and "-._~". Needs the GTIN; empty without it.
QString digitalLinkUri(const QList<Element> &elements, const QString &domain);

} // namespace gs1
