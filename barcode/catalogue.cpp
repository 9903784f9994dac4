#include "catalogue.h"

#include <algorithm>
#include <array>

namespace catalogue {
namespace {

constexpr std::array<const char *, 88> kEntries = {
    "01 Code 11",
    "02 Standard Code 2 of 5",
    "03 Interleaved 2 of 5",
    "04 Code 2 of 5 IATA",
    "06 Code 2 of 5 Data Logic",
    "07 Code 2 of 5 Industrial",
    "08 Code 3 of 9 (Code 39)",
    "09 Extended Code 3 of 9 (Code 39+)",
    "13 EAN (Including EAN-8 and EAN-13)",
    "14 EAN + Check Digit",
    "16 GS1-128 (UCC.EAN-128)",
    "18 Codabar",
    "20 Code 128 (automatic subset switching)",
    "21 Deutshe Post Leitcode",
    "22 Deutshe Post Identcode",
    "23 Code 16K",
    "24 Code 49",
    "25 Code 93",
    "28 Flattermarken",
    "29 GS1 DataBar-14",
    "30 GS1 DataBar Limited",
    "31 GS1 DataBar Extended",
    "32 Telepen Alpha",
    "34 UPC A",
    "35 UPC A + Check Digit",
    "37 UPC E",
    "38 UPC E + Check Digit",
    "40 PostNet",
    "47 MSI Plessey",
    "49 FIM",
    "50 LOGMARS",
    "51 Pharmacode One-Track",
    "52 PZN",
    "53 Pharmacode Two-Track",
    "55 PDF417",
    "56 PDF417 Truncated",
    "57 Maxicode",
    "58 QR Code (GS1 QR Code, GS1 Digital Link)",
    "60 Code 128 (Subset B)",
    "63 Australia Post Standard Customer",
    "66 Australia Post Reply Paid",
    "67 Australia Post Routing",
    "68 Australia Post Redirection",
    "69 ISBN (EAN-13 with verification stage)",
    "70 Royal Mail 4 State (RM4SCC)",
    "71 Data Matrix (ECC200, GS1 DataMatrix)",
    "72 EAN-14",
    "74 Codablock-F",
    "75 NVE-18",
    "76 Japanese Postal Code",
    "77 Korea Post",
    "79 GS1 DataBar-14 Stacked",
    "80 GS1 DataBar-14 Stacked Omnidirectional",
    "81 GS1 DataBar Expanded Stacked",
    "82 PLANET",
    "84 MicroPDF417",
    "85 USPS OneCode",
    "86 Plessey Code",
    "87 Telepen Numeric",
    "89 ITF-14",
    "90 Dutch Post KIX Code",
    "92 Aztec Code",
    "93 DAFT Code",
    "97 Micro QR Code",
    "98 HIBC Code 128",
    "99 HIBC Code 39",
    "102 HIBC Data Matrix ECC200",
    "104 HIBC QR Code",
    "106 HIBC PDF417",
    "108 HIBC MicroPDF417",
    "112 HIBC Aztec Code",
    "115 DotCode",
    "116 Han Xin (Chinese Sensible) Code",
    "128 Aztec Runes",
    "129 Code 32",
    "130 Composite Symbol with EAN linear component",
    "131 Composite Symbol with GS1-128 linear component",
    "132 Composite Symbol with GS1 DataBar-14 linear component",
    "133 Composite Symbol with GS1 DataBar Limited component",
    "134 Composite Symbol with GS1 DataBar Extended component",
    "135 Composite Symbol with UPC A linear component",
    "136 Composite Symbol with UPC E linear component",
    "137 Composite Symbol with GS1 DataBar-14 Stacked component",
    "138 Composite Symbol with GS1 DataBar-14 Stacked Omnidirectional component",
    "139 Composite Symbol with GS1 DataBar Expanded Stacked component",
    "140 Channel Code",
    "141 Code One",
    "142 Grid Matrix",
};

template <typename Key> int findFirst(const QString &wanted, Key key) {
    for (int i = 0; i < count(); ++i) {
        if (key(i) == wanted)
            return i;
    }
    return count() - 1;
}

} // namespace

int count() {
    return int(kEntries.size());
}

QString entryText(int index) {
    return QString::fromLatin1(kEntries.at(size_t(index)));
}

QStringList entries() {
    QStringList list;
    list.reserve(count());
    for (int i = 0; i < count(); ++i)
        list << entryText(i);
    return list;
}

QString entryCode(int index) {
    return entryText(index).left(3).trimmed();
}

QString entryNumber(int index) {
    return QString::number(entryCode(index).toInt());
}

int findByCode(const QString &code) {
    return findFirst(code, entryCode);
}

int findByNumber(const QString &number) {
    return findFirst(number, entryNumber);
}

bool isCodeTyped(const QString &typed) {
    return !typed.isEmpty() &&
           std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

namespace {
// Whether a word of `name` starts with `text`: at the name's start or after a character that is
// neither a letter nor a digit ("EAN" in "GS1-128 (UCC.EAN-128)").
bool wordStartsWith(const QString &name, const QString &text) {
    for (qsizetype at = name.indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
         at = name.indexOf(text, at + 1, Qt::CaseInsensitive)) {
        if (at == 0 || !name.at(at - 1).isLetterOrNumber())
            return true;
    }
    return false;
}
} // namespace

int findTyped(const QString &typed, int from) {
    if (typed.isEmpty())
        return -1;
    if (isCodeTyped(typed)) {
        if (const int exact = findByCode(typed); entryCode(exact) == typed)
            return exact;
        for (int i = 0; i < count(); ++i) {
            if (entryCode(i).startsWith(typed))
                return i;
        }
        return -1;
    }
    for (int k = 0; k < count(); ++k) {
        const int i = ((from + k) % count() + count()) % count();
        const QString text = entryText(i);
        if (wordStartsWith(text.mid(text.indexOf(u' ') + 1), typed))
            return i;
    }
    return -1;
}

} // namespace catalogue
