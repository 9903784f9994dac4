#include "designchecks.h"

#include "barcodefit.h"
#include "fieldformat.h"
#include "labellayout.h"
#include "labelstock.h"

#include <QDate>

#include <cmath>

namespace designer {

namespace {

QString mm(double value) {
    return labelstock::formatMillimetres(std::round(value * 10) / 10) + QStringLiteral(" mm");
}

QString capitalised(QString word) {
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

// Off the label: by how much past which edge, and where to move it.
QStringList offLabel(const QString &name, const QRectF &r, QSizeF label) {
    constexpr double kSlack = 0.05;
    if (r.right() <= 0 || r.left() >= label.width() || r.bottom() <= 0 ||
        r.top() >= label.height())
        return {QStringLiteral("%1 di luar label; geser ke dalam label.").arg(name)};
    QStringList out;
    const auto past = [&](double by, const char *edge, const char *towards) {
        if (by > kSlack)
            out << QStringLiteral("%1 melewati tepi %2 label %3; geser ke %4 %3 atau perkecil.")
                       .arg(name, QLatin1String(edge), mm(by), QLatin1String(towards));
    };
    past(-r.left(), "kiri", "kanan");
    past(r.right() - label.width(), "kanan", "kiri");
    past(-r.top(), "atas", "bawah");
    past(r.bottom() - label.height(), "bawah", "atas");
    return out;
}

} // namespace

QString objectName(const QList<label::Object> &objects, qsizetype index) {
    const label::Kind kind = objects.at(index).kind();
    int number = 0;
    for (qsizetype i = 0; i <= index; ++i)
        number += objects.at(i).kind() == kind ? 1 : 0;
    return QStringLiteral("%1 %2").arg(capitalised(label::kindName(kind))).arg(number);
}

QString filledText(const QString &text, const Row &row) {
    if (row.values.isEmpty())
        return text;
    const QDate today = QDate::currentDate();
    return fillFields(text, [&](const QString &name) {
        return fieldformat::fill(fieldformat::parse(name), today,
                                 [&row](const QString &column) { return row.values.value(column); });
    });
}

QString barcodeData(const label::Barcode &barcode, const Row &row) {
    switch (barcode.data) {
    case label::BarcodeData::Column:
        return row.values.value(barcode.column);
    case label::BarcodeData::Fixed:
        return barcode.fixed;
    case label::BarcodeData::Code:
        break;
    }
    return row.code;
}

QString barcodeSymbology(const label::Barcode &barcode, const Row &row) {
    return barcode.symbology.isEmpty() ? row.symbology : barcode.symbology;
}

QStringList checks(const QList<label::Object> &objects, QSizeF labelMm, const Row &row,
                   int unitsPerInch, bool onDemand) {
    QStringList out;
    for (const Finding &finding : findings(objects, labelMm, row, unitsPerInch, onDemand))
        out << finding.text;
    return out;
}

QList<Finding> findings(const QList<label::Object> &objects, QSizeF labelMm, const Row &row,
                        int unitsPerInch, bool onDemand) {
    QList<Finding> out;
    int barcodes = 0;
    for (const label::Object &object : objects)
        barcodes += object.kind() == label::Kind::Barcode ? 1 : 0;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const label::Object &object = objects.at(i);
        const QString name = objectName(objects, i);
        for (const QString &off : offLabel(name, label::bounds(object), labelMm))
            out.append({off});
        if (const auto *text = object.as<label::Text>();
            text && text->overflow == label::Overflow::Shrink) {
            const QString filled = filledText(text->text, row);
            const bool across = text->rotation % 180 == 0;
            const double widthMm = across ? object.width : object.height;
            const auto cutAt = [&](int units) {
                return fitText(filled, text->points, text->bold, units, unitsPerInch, text->font)
                    .cut;
            };
            const int units = labelstock::toUnits(widthMm, unitsPerInch);
            if (!filled.trimmed().isEmpty() && cutAt(units)) {
                // The least width that holds it at 6 pt, to the half millimetre up.
                int low = units;
                int high = std::max(units + 1, labelstock::toUnits(2540, unitsPerInch));
                if (cutAt(high)) {
                    out.append({QStringLiteral("%1 terpotong; perpendek teksnya.").arg(name)});
                    continue;
                }
                while (high - low > 1) {
                    const int middle = low + (high - low) / 2;
                    (cutAt(middle) ? low : high) = middle;
                }
                const double needed = std::ceil(high * 25.4 / unitsPerInch * 2 - 1e-9) / 2;
                out.append({QStringLiteral("%1 terpotong: tidak muat %2 walau dikecilkan sampai "
                                           "6 pt; %3 menjadi %4.")
                                .arg(name, mm(widthMm),
                                     across ? QStringLiteral("lebarkan")
                                            : QStringLiteral("tinggikan"),
                                     mm(needed))});
            }
        }
        if (const auto *barcode = object.as<label::Barcode>()) {
            const QString symbology = barcodeSymbology(*barcode, row);
            const QString data = barcodeData(*barcode, row);
            if (symbology.isEmpty() || data.isEmpty() || object.width <= 0 || object.height <= 0)
                continue;
            const barcodefit::BoxAdvice advice = barcodefit::adviseBox(
                symbology, data, object.width, object.height, unitsPerInch, onDemand);
            const QString prefix = barcodes > 1 ? name + QStringLiteral(": ") : QString();
            if (!advice.refusal.isEmpty())
                out.append({prefix + advice.refusal, true});
            for (const QString &warning : advice.warnings)
                out.append({prefix + warning});
        }
    }
    return out;
}

} // namespace designer
