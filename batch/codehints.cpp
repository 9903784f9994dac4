#include "codehints.h"

#include "catalogue.h"

#include <algorithm>

namespace codehints {

namespace {

bool allDigits(const QString &text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The GS1 check digit of `digits` (the number without its check digit): weights 3 and 1 in turn
// from the rightmost digit.
int checkDigit(const QString &digits) {
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits.at(i).unicode() - u'0') * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

bool endsInCheckDigit(const QString &code, qsizetype length) {
    return code.size() == length && allDigits(code) &&
           checkDigit(code.left(length - 1)) == code.back().unicode() - u'0';
}

// The symbologies that take an EAN-13 or UPC-A as it is: EAN, UPC A and E, and their composites.
bool takesGtin(const QString &symbology) {
    static const QList<int> kEanUpc{13, 14, 34, 35, 37, 38, 130, 135, 136};
    bool ok = false;
    const int number = symbology.trimmed().toInt(&ok);
    return !ok || kEanUpc.contains(number);
}

// "20 Code 128" for "20": the catalogue's entry without its remark in brackets.
QString symbologyName(const QString &number) {
    const QString entry = catalogue::entryText(catalogue::findByNumber(number));
    const qsizetype bracket = entry.indexOf(QStringLiteral(" ("));
    return bracket > 0 ? entry.left(bracket) : entry;
}

} // namespace

bool isEan13(const QString &code) {
    return endsInCheckDigit(code, 13);
}

bool isUpcA(const QString &code) {
    return endsInCheckDigit(code, 12);
}

QString rowWarning(const QString &code, const QString &symbology) {
    if (symbology.trimmed().toInt() != 13 || !isUpcA(code))
        return {};
    return QStringLiteral("dicetak sebagai EAN-13 %1%2; jika ini UPC-A, pilih 34 UPC A")
        .arg(code)
        .arg(checkDigit(code));
}

QString listHint(const QList<QString> &codes, const QString &symbology) {
    if (codes.isEmpty() || takesGtin(symbology))
        return {};
    const bool ean = std::all_of(codes.begin(), codes.end(), isEan13);
    const bool upc = std::all_of(codes.begin(), codes.end(), isUpcA);
    const bool either = std::all_of(codes.begin(), codes.end(),
                                    [](const QString &code) { return isEan13(code) || isUpcA(code); });
    if (!either)
        return {};
    return QStringLiteral("Semua kode tampak %1; Simbologi sekarang %2")
        .arg(ean   ? QStringLiteral("EAN-13")
             : upc ? QStringLiteral("UPC-A")
                   : QStringLiteral("EAN-13 atau UPC-A"),
             symbologyName(QString::number(symbology.trimmed().toInt())));
}

} // namespace codehints
