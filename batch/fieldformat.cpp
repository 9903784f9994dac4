#include "fieldformat.h"

#include "codelist.h"
#include "gs1data.h"

#include <QLocale>
#include <QRegularExpression>

namespace fieldformat {

namespace {

constexpr Format kFormats[] = {Format::Rupiah, Format::Angka, Format::Tanggal, Format::Besar};

// Thousands with "." from the right: 1234567 is 1.234.567.
QString grouped(const QString &digits) {
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u'.';
        out += digits.at(i);
    }
    return out;
}

QString dayText(const QDate &date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString formatName(Format format) {
    switch (format) {
    case Format::Rupiah:
        return QStringLiteral("rupiah");
    case Format::Angka:
        return QStringLiteral("angka");
    case Format::Tanggal:
        return QStringLiteral("tanggal");
    case Format::Besar:
        return QStringLiteral("besar");
    case Format::None:
        break;
    }
    return {};
}

Field parse(const QString &inner) {
    Field field{inner.trimmed()};
    if (const qsizetype colon = inner.lastIndexOf(u':'); colon > 0) {
        const QString name = inner.mid(colon + 1).trimmed().toLower();
        for (const Format format : kFormats) {
            if (name == formatName(format)) {
                field = {inner.left(colon).trimmed(), format};
                break;
            }
        }
    }
    // {Hari ini}, {Hari ini+180}, {Hari ini-7}: the day of printing and days from it.
    static const QRegularExpression today(
        QStringLiteral("^hari\\s*ini\\s*(?:([+-])\\s*(\\d{1,5}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = today.match(field.column); m.hasMatch()) {
        const int days = m.captured(2).toInt();
        field.todayPlus = m.captured(1) == QLatin1String("-") ? -days : days;
        field.column.clear();
    }
    return field;
}

std::optional<Number> readNumber(const QString &typed) {
    QString text = typed.trimmed();
    static const QRegularExpression currency(QStringLiteral("^(-?)\\s*rp\\.?\\s*"),
                                             QRegularExpression::CaseInsensitiveOption);
    text.replace(currency, QStringLiteral("\\1"));
    text.remove(u' ');
    Number number;
    if (text.startsWith(u'-')) {
        number.negative = true;
        text.remove(0, 1);
    }
    static const QRegularExpression shape(QStringLiteral("^[0-9][0-9.,]*$"));
    if (!shape.match(text).hasMatch() || text.endsWith(u'.') || text.endsWith(u','))
        return std::nullopt;
    const qsizetype dots = text.count(u'.');
    const qsizetype commas = text.count(u',');
    QChar decimal; // the decimal separator; the other one groups thousands
    if (dots > 0 && commas > 0)
        decimal = text.lastIndexOf(u'.') > text.lastIndexOf(u',') ? u'.' : u',';
    else if (dots == 1 || commas == 1) {
        // "38.500" groups thousands the Indonesian way, "38,500" the English way: three digits
        // after one to three. Otherwise it is a decimal point ("1250.5", as a sheet's cell
        // gives it) or comma ("12,5", "9000,505").
        const QChar one = dots == 1 ? u'.' : u',';
        const qsizetype at = text.indexOf(one);
        if (text.size() - at != 4 || at > 3)
            decimal = one;
    }
    const QChar group = !decimal.isNull() ? (decimal == u'.' ? u',' : u'.')
                        : dots > 0        ? u'.'
                                          : u',';
    QString whole = decimal.isNull() ? text : text.section(decimal, 0, 0);
    const QString fraction = decimal.isNull() ? QString() : text.section(decimal, 1);
    if (fraction.contains(u'.') || fraction.contains(u','))
        return std::nullopt;
    // Groups of three after the first.
    if (whole.contains(group)) {
        const QStringList parts = whole.split(group);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (parts.at(i).isEmpty() || parts.at(i).size() > 3 ||
                (i > 0 && parts.at(i).size() != 3))
                return std::nullopt;
        }
        whole = parts.join(QString());
    }
    if (whole.contains(u'.') || whole.contains(u','))
        return std::nullopt;
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    number.whole = whole;
    number.fraction = fraction;
    return number;
}

QString indonesian(const Number &number) {
    QString out = grouped(number.whole);
    if (!number.fraction.isEmpty())
        out += u',' + number.fraction;
    return number.negative ? u'-' + out : out;
}

Written write(Format format, const QString &value) {
    if (value.trimmed().isEmpty() || format == Format::None)
        return {value};
    switch (format) {
    case Format::Besar:
        return {QLocale(QLocale::Indonesian, QLocale::Indonesia).toUpper(value)};
    case Format::Tanggal: {
        const auto date = gs1::readDate(value);
        return date ? Written{dayText(*date)} : Written{value, true};
    }
    case Format::Angka:
    case Format::Rupiah: {
        auto number = readNumber(value);
        if (!number || number->whole.size() > 15)
            return {value, true};
        if (format == Format::Angka)
            return {indonesian(*number)};
        // Whole rupiah, or two decimals where it has cents.
        QString cents = number->fraction.left(2).leftJustified(2, u'0');
        if (number->fraction.size() > 2 || cents == QLatin1String("00")) {
            // Rounded to whole cents: 1250,505 is Rp 1.250,51.
            const QString all = number->whole + number->fraction.leftJustified(3, u'0').left(3);
            qlonglong thousandths = all.toLongLong();
            const qlonglong inCents = (thousandths + 5) / 10;
            number->whole = QString::number(inCents / 100);
            cents = QString::number(inCents % 100).rightJustified(2, u'0');
        }
        number->fraction = cents == QLatin1String("00") ? QString() : cents;
        const bool negative = number->negative;
        number->negative = false;
        return {(negative ? QStringLiteral("-Rp ") : QStringLiteral("Rp ")) + indonesian(*number)};
    }
    case Format::None:
        break;
    }
    return {value};
}

QString fill(const Field &field, const QDate &today,
             const std::function<QString(const QString &column)> &value) {
    if (field.todayPlus)
        return dayText(today.addDays(*field.todayPlus));
    return write(field.format, value ? value(field.column) : QString()).text;
}

} // namespace fieldformat
