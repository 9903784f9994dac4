#include "gs1columns.h"

#include "codelist.h"
#include "encoderargs.h"

namespace gs1columns {

namespace {

// The names each field is found by, as column names are compared (codelist::columnKey).
const QStringList &namesOf(gs1::Field field) {
    static const std::array<QStringList, gs1::kFieldCount> names{{
        {"gtin", "gtin14", "gtin13"},
        {"batch", "lot", "nobatch", "nomorbatch", "batchlot", "nolot", "nomorlot", "batchnumber",
         "lotnumber"},
        {"tanggalproduksi", "tglproduksi", "produksi", "productiondate", "mfg"},
        {"bestbefore", "bestbeforedate", "baikdigunakansebelum"},
        {"kedaluwarsa", "kadaluwarsa", "kadaluarsa", "tanggalkedaluwarsa", "tglkedaluwarsa", "exp",
         "expiry", "expirydate", "expired", "expirationdate"},
        {"serial", "nomorseri", "noseri", "serialnumber", "sn"},
        {"beratbersihkg", "beratbersih", "beratkg", "netto", "nettokg", "netweight", "netweightkg"},
        {}, // a price: only when chosen
    }};
    return names.at(size_t(field));
}

// The symbology numbers that carry Data GS1, and how.
enum class Carrier {
    None,          // carries no GS1 data
    GtinOnly,      // 13 EAN, 34 UPC A, 29 GS1 DataBar, 89 ITF-14, 72 EAN-14
    ElementString, // 16 GS1-128, 31 GS1 DataBar Expanded: GS1 by their nature
    Gs1Mode,       // 71 Data Matrix, 58 QR Code, 92 Aztec Code: the encoder's GS1 mode
};
Carrier carrierOf(const QString &symbologyNumber) {
    switch (fieldInteger(symbologyNumber).value_or(0)) {
    case 13:
    case 34:
    case 29:
    case 89:
    case 72:
        return Carrier::GtinOnly;
    case 16:
    case 31:
        return Carrier::ElementString;
    default:
        return supportsGs1Mode(symbologyNumber) ? Carrier::Gs1Mode : Carrier::None;
    }
}

} // namespace

std::array<QString, gs1::kFieldCount> suggestedColumns(const QStringList &fieldNames) {
    std::array<QString, gs1::kFieldCount> columns;
    columns[size_t(gs1::Field::Gtin)] = QString::fromLatin1(kCodeColumn);
    for (int f = 0; f < gs1::kFieldCount; ++f) {
        for (const QString &name : fieldNames) {
            if (namesOf(gs1::Field(f)).contains(codelist::columnKey(name))) {
                columns[size_t(f)] = name;
                break;
            }
        }
    }
    return columns;
}

RowData rowData(const Setup &setup, const QString &symbologyNumber,
                const std::function<std::optional<QString>(const QString &)> &value) {
    RowData out;
    const Carrier carrier = carrierOf(symbologyNumber);
    const int number = fieldInteger(symbologyNumber).value_or(0);
    if (carrier == Carrier::None || (setup.digitalLink && number != 71 && number != 58)) {
        out.problem =
            setup.digitalLink
                ? QStringLiteral("GS1 Digital Link dibawa oleh 58 QR Code atau 71 Data "
                                 "Matrix, bukan simbologi %1.")
                      .arg(symbologyNumber)
                : QStringLiteral("Simbologi %1 tidak membawa Data GS1: pilih 71 Data Matrix "
                                 "atau 58 QR Code (GS1), 16 GS1-128, atau 13 EAN untuk "
                                 "GTIN saja.")
                      .arg(symbologyNumber);
        return out;
    }
    QList<gs1::Element> elements;
    for (int f = 0; f < gs1::kFieldCount; ++f) {
        const QString &column = setup.columns.at(size_t(f));
        if (column.isEmpty())
            continue;
        const std::optional<QString> typed = value(column);
        if (!typed) {
            out.problem = QStringLiteral("Kolom \"%1\" untuk %2 tidak ada di daftar.")
                              .arg(column, gs1::fieldTitle(gs1::Field(f)));
            return out;
        }
        if (typed->trimmed().isEmpty())
            continue;
        const gs1::Made made = gs1::make(gs1::Field(f), *typed);
        if (!made.element) {
            out.problem = made.problem;
            return out;
        }
        elements << *made.element;
    }
    elements = gs1::ordered(elements);
    if (const QString problem = gs1::combinationProblem(elements); !problem.isEmpty()) {
        out.problem = problem;
        return out;
    }
    const QString gtin = elements.first().value; // first in GS1's order, and always there
    if (carrier == Carrier::GtinOnly) {
        if (elements.size() > 1) {
            QStringList others;
            for (const gs1::Element &e : elements.mid(1))
                others << QStringLiteral("AI (%1)").arg(e.ai);
            out.problem = QStringLiteral("Simbologi %1 hanya membawa GTIN, tidak %2: pilih 71 Data "
                                         "Matrix, 58 QR Code atau 16 GS1-128.")
                              .arg(symbologyNumber, others.join(QStringLiteral(", ")));
            return out;
        }
        // EAN-13 and UPC-A carry a GTIN-13 and -12 (an EAN-8 a GTIN-8); ITF-14 and EAN-14 take
        // the 13 digits before the check digit, which the encoder adds; GS1 DataBar all 14.
        switch (number) {
        case 13:
            if (gtin.startsWith(QLatin1String("000000")))
                out.data = gtin.right(8);
            else if (gtin.startsWith(u'0'))
                out.data = gtin.right(13);
            break;
        case 34:
            if (gtin.startsWith(QLatin1String("00")))
                out.data = gtin.right(12);
            break;
        case 29:
            out.data = gtin;
            break;
        default:
            out.data = gtin.left(13);
            break;
        }
        if (out.data.isEmpty())
            out.problem = QStringLiteral("GTIN-14 %1 tidak muat di simbologi %2: pilih 89 ITF-14 "
                                         "atau 16 GS1-128.")
                              .arg(gtin, symbologyNumber);
        return out;
    }
    if (setup.digitalLink) {
        const auto domain = gs1::digitalLinkDomain(setup.domain);
        if (!domain) {
            out.problem = QStringLiteral("Domain GS1 Digital Link \"%1\" bukan alamat web "
                                         "(misalnya https://id.gs1.org).")
                              .arg(setup.domain);
            return out;
        }
        out.data = gs1::digitalLinkUri(elements, *domain);
        out.caption =
            setup.plainText ? gs1::plainText(elements) : gs1::humanReadable(elements.mid(0, 1));
        return out;
    }
    out.data = gs1::elementString(elements);
    // GS1-128 and DataBar Expanded draw their own text under their bars.
    if (carrier == Carrier::Gs1Mode)
        out.caption = setup.plainText ? gs1::plainText(elements) : gs1::humanReadable(elements);
    return out;
}

} // namespace gs1columns
