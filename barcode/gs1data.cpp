#include "gs1data.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>

namespace gs1 {

namespace {

struct FieldInfo {
    Field field;
    const char *ai; // "310n": n follows the decimals
    const char *title;
    const char *word; // in the plain text under a symbol
};

// In the order GS1 advises for an element string: fixed lengths first.
constexpr std::array<FieldInfo, kFieldCount> kFields{{
    {Field::Gtin, "01", "GTIN", "GTIN"},
    {Field::ProductionDate, "11", "Tanggal produksi", "Prod"},
    {Field::BestBefore, "15", "Baik digunakan sebelum", "Baik sebelum"},
    {Field::Expiry, "17", "Kedaluwarsa", "Exp"},
    {Field::NetWeightKg, "310n", "Berat bersih (kg)", "Netto"},
    {Field::Batch, "10", "Batch/Lot", "Batch"},
    {Field::Serial, "21", "Nomor seri", "SN"},
    {Field::Price, "392n", "Harga", "Harga"},
}};

const FieldInfo &info(Field field) {
    return *std::find_if(kFields.begin(), kFields.end(),
                         [field](const FieldInfo &f) { return f.field == field; });
}

// The field an AI of an element belongs to ("3103" is the net weight).
const FieldInfo *infoOfAi(const QString &ai) {
    for (const FieldInfo &f : kFields) {
        const QLatin1String name(f.ai);
        if (name.endsWith(u'n') ? ai.size() == 4 && ai.startsWith(name.first(3)) : ai == name)
            return &f;
    }
    return nullptr;
}

QString named(Field field) {
    return QStringLiteral("%1 (AI %2)").arg(fieldTitle(field), aiOf(field));
}

Made failed(const QString &problem) {
    return {std::nullopt, problem};
}

bool allDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// GS1 AI encodable character set 82 (GS1 General Specifications, figure 7.11-1).
bool inSet82(QChar c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
        return true;
    return QStringView(u"!\"%&'()*+,-./:;<=>?_").contains(c);
}

QString yymmdd(const QDate &date) {
    return date.toString(QStringLiteral("yyMMdd"));
}

// A YYMMDD value as people read it: 31/12/2027, or 12/2027 for day 00. The century as GS1's
// sliding window has it (section 7.12), from the year it is read in.
QString readableDate(const QString &value) {
    const int yy = value.left(2).toInt();
    const int now = QDate::currentDate().year();
    int year = now - now % 100 + yy;
    if (year - now >= 51)
        year -= 100;
    else if (year - now <= -50)
        year += 100;
    const QString rest = QStringLiteral("%1/%2").arg(value.mid(2, 2)).arg(year);
    return value.mid(4, 2) == QLatin1String("00") ? rest : value.mid(4, 2) + u'/' + rest;
}

// A number as written: its digits without a separator, and how many of them are decimals.
struct Decimal {
    QString digits;
    int decimals = 0;
};
std::optional<Decimal> readDecimal(QString text, bool dotGroupsThousands) {
    text = text.trimmed();
    static const QRegularExpression currency(QStringLiteral("^rp\\.?\\s*"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unit(QStringLiteral("\\s*kg$"),
                                         QRegularExpression::CaseInsensitiveOption);
    text.remove(currency);
    text.remove(unit);
    text.remove(u' ');
    static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression comma(QStringLiteral("^\\d+(,\\d+)?$"));
    static const QRegularExpression dot(QStringLiteral("^\\d+(\\.\\d+)?$"));
    QString whole;
    QString fraction;
    if (grouped.match(text).hasMatch() &&
        (dotGroupsThousands || text.contains(u',') || text.count(u'.') > 1)) {
        whole = text.section(u',', 0, 0).remove(u'.');
        fraction = text.section(u',', 1);
    } else if (comma.match(text).hasMatch()) {
        whole = text.section(u',', 0, 0);
        fraction = text.section(u',', 1);
    } else if (dot.match(text).hasMatch()) {
        whole = text.section(u'.', 0, 0);
        fraction = text.section(u'.', 1);
    } else {
        return std::nullopt;
    }
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    QString digits = whole + fraction;
    if (whole == QLatin1String("0") && !fraction.isEmpty())
        digits = fraction; // 0,5: the digits are 5
    return Decimal{digits, int(fraction.size())};
}

QString percentEncoded(const QString &value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArray(), QByteArray()));
}

} // namespace

int checkDigit(QStringView digits) {
    int sum = 0;
    // From the right: the digit next to the check digit weighs 3, the next 1, and so on.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int d = digits.at(digits.size() - 1 - i).unicode() - u'0';
        sum += (i % 2 == 0) ? 3 * d : d;
    }
    return (10 - sum % 10) % 10;
}

QString aiOf(Field field) {
    return QLatin1String(info(field).ai);
}

QString fieldTitle(Field field) {
    return QString::fromUtf8(info(field).title);
}

Made gtin(const QString &typed) {
    const QString text = QString(typed).remove(u' ');
    if (!allDigits(text) ||
        !(text.size() == 8 || text.size() == 12 || text.size() == 13 || text.size() == 14))
        return failed(QStringLiteral("GTIN \"%1\" harus 8, 12, 13 atau 14 angka.").arg(typed));
    const int expected = checkDigit(QStringView(text).chopped(1));
    if (text.back().unicode() - u'0' != expected)
        return failed(QStringLiteral("GTIN %1: digit pemeriksa %2 salah, seharusnya %3.")
                          .arg(text, text.back())
                          .arg(expected));
    return {Element{aiOf(Field::Gtin), text.rightJustified(14, u'0')}, {}};
}

std::optional<QDate> readDate(const QString &typed) {
    const QString text = typed.trimmed();
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4}|\\d{2})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(T[0-9:.]*)?$"));
    static const QRegularExpression dayNumber(QStringLiteral("^(\\d{1,5})(\\.0+)?$"));
    // "1 Februari 2028", "31 Des 2027", "31 December 2027": a month by its name, as a sheet's
    // long date shows it, in Indonesian or English.
    static const QRegularExpression named(
        QStringLiteral("^(\\d{1,2})[ -]+(\\p{L}+)\\.?[ -]+(\\d{4})$"));
    if (const auto m = named.match(text); m.hasMatch()) {
        static const QStringList months[] = {{"januari", "january", "jan"},
                                             {"februari", "february", "feb", "peb"},
                                             {"maret", "march", "mar"},
                                             {"april", "apr"},
                                             {"mei", "may"},
                                             {"juni", "june", "jun"},
                                             {"juli", "july", "jul"},
                                             {"agustus", "august", "agu", "agt", "aug"},
                                             {"september", "sep", "sept"},
                                             {"oktober", "october", "okt", "oct"},
                                             {"november", "nopember", "nov"},
                                             {"desember", "december", "des", "dec"}};
        for (int month = 0; month < 12; ++month) {
            if (months[month].contains(m.captured(2).toLower())) {
                const QDate d(m.captured(3).toInt(), month + 1, m.captured(1).toInt());
                return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
            }
        }
        return std::nullopt;
    }
    QDate d;
    const auto first = dayFirst.match(text);
    const auto written = iso.match(text);
    const auto counted = dayNumber.match(text);
    if (first.hasMatch()) {
        int year = first.captured(3).toInt();
        if (first.captured(3).size() == 2)
            year += 2000;
        d = QDate(year, first.captured(2).toInt(), first.captured(1).toInt());
    } else if (written.hasMatch()) {
        d = QDate(written.captured(1).toInt(), written.captured(2).toInt(),
                  written.captured(3).toInt());
    } else if (counted.hasMatch()) {
        // A spreadsheet's day number: day 1 is 1 January 1900, counted as Excel and Calc do
        // (from 30 December 1899, past Excel's 29 February 1900).
        const int days = counted.captured(1).toInt();
        if (days >= 61)
            d = QDate(1899, 12, 30).addDays(days);
    }
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

Made date(Field field, const QString &typed) {
    const QString text = typed.trimmed();
    static const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$"));
    if (sixDigits.match(text).hasMatch()) {
        // YYMMDD; a day 00 stands for the month's end (GS1 General Specifications, 3.4).
        const int month = text.mid(2, 2).toInt();
        const int day = text.mid(4, 2).toInt();
        const QDate first(2000 + text.left(2).toInt(), std::clamp(month, 1, 12), 1);
        if (month >= 1 && month <= 12 && day <= first.daysInMonth())
            return {Element{aiOf(field), text}, {}};
    } else if (const auto d = readDate(text)) {
        return {Element{aiOf(field), yymmdd(*d)}, {}};
    }
    return failed(QStringLiteral("%1: \"%2\" bukan tanggal (tulis misalnya 31/12/2027).")
                      .arg(named(field), typed));
}

Made text(Field field, const QString &typed) {
    if (typed.isEmpty() || typed.size() > 20)
        return failed(QStringLiteral("%1 \"%2\" harus 1 sampai 20 karakter, bukan %3.")
                          .arg(named(field), typed)
                          .arg(typed.size()));
    for (const QChar c : typed) {
        if (!inSet82(c))
            return failed(QStringLiteral("%1 \"%2\" memuat \"%3\", yang tidak termasuk karakter "
                                         "GS1 (huruf tanpa aksen, angka dan "
                                         "!\"%&'()*+,-./:;<=>?_, tanpa spasi).")
                              .arg(named(field), typed, QString(c)));
    }
    return {Element{aiOf(field), typed}, {}};
}

Made measure(Field field, const QString &typed) {
    const bool weight = field == Field::NetWeightKg;
    // A price "38.500" groups thousands; a weight's dot is the decimal point a sheet writes.
    const auto number = readDecimal(typed, !weight);
    if (!number)
        return failed(QStringLiteral("%1: \"%2\" bukan angka.").arg(named(field), typed));
    const int maxDigits = weight ? 6 : 15;
    const int maxDecimals = weight ? 5 : 9;
    if (number->decimals > maxDecimals || number->digits.size() > maxDigits)
        return failed(QStringLiteral("%1: \"%2\" tidak muat dalam %3 angka dengan paling banyak %4 "
                                     "desimal.")
                          .arg(named(field), typed)
                          .arg(maxDigits)
                          .arg(maxDecimals));
    const QString ai = aiOf(field).left(3) + QString::number(number->decimals);
    return {Element{ai, weight ? number->digits.rightJustified(6, u'0') : number->digits}, {}};
}

Made make(Field field, const QString &value) {
    switch (field) {
    case Field::Gtin:
        return gtin(value);
    case Field::Batch:
    case Field::Serial:
        return text(field, value);
    case Field::ProductionDate:
    case Field::BestBefore:
    case Field::Expiry:
        return date(field, value);
    case Field::NetWeightKg:
    case Field::Price:
        return measure(field, value);
    }
    return {};
}

QList<Element> ordered(QList<Element> elements) {
    const auto rank = [](const Element &e) {
        const FieldInfo *f = infoOfAi(e.ai);
        return f ? int(f - kFields.data()) : kFieldCount;
    };
    std::stable_sort(elements.begin(), elements.end(),
                     [&](const Element &a, const Element &b) { return rank(a) < rank(b); });
    return elements;
}

QString combinationProblem(const QList<Element> &elements) {
    const auto found = std::find_if(elements.begin(), elements.end(),
                                    [](const Element &e) { return e.ai == QLatin1String("01"); });
    if (found == elements.end()) {
        if (elements.isEmpty())
            return QStringLiteral("Data GS1 kosong: tidak ada GTIN (AI 01).");
        return QStringLiteral("AI (%1) harus disertai GTIN (AI 01), tetapi GTIN-nya kosong.")
            .arg(elements.first().ai);
    }
    // A GTIN beginning with 9 is of a variable measure trade item: it carries its measure, and
    // only such an item carries the amount to pay (GS1 General Specifications, 3.6.x and 4.14).
    const bool variable = found->value.startsWith(u'9');
    const bool hasWeight = std::any_of(elements.begin(), elements.end(),
                                       [](const Element &e) { return e.ai.startsWith("310"); });
    const bool hasPrice = std::any_of(elements.begin(), elements.end(),
                                      [](const Element &e) { return e.ai.startsWith("392"); });
    if (hasPrice && !variable)
        return QStringLiteral("Harga (AI 392n) hanya untuk barang berukuran variabel, yang GTIN-14-"
                              "nya diawali 9; GTIN %1 bukan. Jangan pakai kolom harga di Data GS1.")
            .arg(found->value);
    if (variable && !hasWeight)
        return QStringLiteral("GTIN %1 (diawali 9) adalah barang berukuran variabel: sertakan "
                              "Berat bersih (AI 310n).")
            .arg(found->value);
    return {};
}

QString elementString(const QList<Element> &elements) {
    QString out;
    for (const Element &e : elements)
        out += u'[' + e.ai + u']' + e.value;
    return out;
}

QString humanReadable(const QList<Element> &elements) {
    QStringList parts;
    for (const Element &e : elements)
        parts << QStringLiteral("(%1) %2").arg(e.ai, e.value);
    return parts.join(u' ');
}

QString plainText(const QList<Element> &elements) {
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    QStringList parts;
    for (const Element &e : elements) {
        const FieldInfo *f = infoOfAi(e.ai);
        if (!f)
            continue;
        QString value = e.value;
        switch (f->field) {
        case Field::ProductionDate:
        case Field::BestBefore:
        case Field::Expiry:
            value = readableDate(e.value);
            break;
        case Field::NetWeightKg:
        case Field::Price: {
            const int decimals = e.ai.right(1).toInt();
            const QString whole = value.chopped(std::min<qsizetype>(decimals, value.size()));
            QString number = indonesian.toString(whole.isEmpty() ? 0 : whole.toLongLong());
            if (decimals > 0)
                number += u',' + value.right(decimals).rightJustified(decimals, u'0');
            value = f->field == Field::Price ? QStringLiteral("Rp ") + number
                                             : number + QStringLiteral(" kg");
            break;
        }
        default:
            break;
        }
        parts << QStringLiteral("%1 %2").arg(QLatin1String(f->word), value);
    }
    return parts.join(QStringLiteral("  "));
}

std::optional<QString> digitalLinkDomain(const QString &typed) {
    QString text = typed.trimmed();
    if (text.isEmpty())
        return QString::fromLatin1(kDigitalLinkDomain);
    if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("https://"));
    while (text.endsWith(u'/'))
        text.chop(1);
    static const QRegularExpression web(
        QStringLiteral(
            "^https?://[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*"
            "[A-Za-z0-9])?)*(:\\d{1,5})?(/[A-Za-z0-9._~-]+)*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!web.match(text).hasMatch())
        return std::nullopt;
    return text;
}

QString digitalLinkUri(const QList<Element> &elements, const QString &domain) {
    const auto value = [&elements](const char *ai) -> std::optional<QString> {
        for (const Element &e : elements) {
            if (e.ai == QLatin1String(ai))
                return e.value;
        }
        return std::nullopt;
    };
    const auto gtinValue = value("01");
    if (!gtinValue)
        return {};
    // The GTIN's qualifiers in the order the Digital Link standard gives them: 22, 10, 21.
    QString uri = domain + QStringLiteral("/01/") + *gtinValue;
    for (const char *qualifier : {"10", "21"}) {
        if (const auto v = value(qualifier))
            uri += u'/' + QLatin1String(qualifier) + u'/' + percentEncoded(*v);
    }
    QStringList query;
    for (const Element &e : elements) {
        if (e.ai == QLatin1String("01") || e.ai == QLatin1String("10") ||
            e.ai == QLatin1String("21"))
            continue;
        query << e.ai + u'=' + percentEncoded(e.value);
    }
    if (!query.isEmpty())
        uri += u'?' + query.join(u'&');
    return uri;
}

} // namespace gs1
