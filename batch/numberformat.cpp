#include "numberformat.h"

#include <QDate>
#include <QList>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace numberformat {

namespace {

enum class Kind {
    Text,     // literal text
    Zero,     // 0: a digit, or a zero where the number has none
    Hash,     // #: a digit where the number has one
    Question, // ?: a digit, or a space
    Point,    // the decimal point (later ones are literal)
    Comma,    // grouping, thousands scaling, or a literal comma
    Percent,
    General, // the number's own digits
    Year,
    Month, // or minutes, after hours or before seconds
    Minute,
    Day,
    Hour,
    Second,
    Hours,   // [h]: hours elapsed
    Minutes, // [m]
    Seconds, // [s]
    AmPm,
    Unsupported // scientific notation, fractions
};

struct Token {
    Kind kind = Kind::Text;
    QString text;  // Text: the literal; AmPm: as written ("AM/PM", "a/p")
    int count = 1; // letters of a date part ("mmm" is 3)
};

struct Section {
    QList<Token> tokens;
    bool date = false;
    bool unsupported = false;
    bool text = false; // holds "@": the section of text cells
    bool empty = true; // the code's section has no characters at all
};

bool isDatePart(Kind kind) {
    return kind == Kind::Year || kind == Kind::Month || kind == Kind::Minute || kind == Kind::Day ||
           kind == Kind::Hour || kind == Kind::Second || kind == Kind::Hours ||
           kind == Kind::Minutes || kind == Kind::Seconds;
}

bool isDigit(Kind kind) {
    return kind == Kind::Zero || kind == Kind::Hash || kind == Kind::Question;
}

// The code split at ";" outside quotes, brackets and escapes, each section read into tokens.
QList<Section> readSections(QStringView code) {
    QList<Section> sections(1);
    const auto add = [&sections](Kind kind, const QString &text = {}, int count = 1) {
        Section &section = sections.last();
        // Literal characters in a row make one token.
        if (kind == Kind::Text && !section.tokens.isEmpty() &&
            section.tokens.last().kind == Kind::Text) {
            section.tokens.last().text += text;
            return;
        }
        section.tokens.append({kind, text, count});
        section.date = section.date || isDatePart(kind);
        section.unsupported = section.unsupported || kind == Kind::Unsupported;
    };
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = code.at(i);
        const char16_t lower = c.toLower().unicode();
        if (c != u';')
            sections.last().empty = false;
        if (c == u';') {
            if (sections.size() == 4)
                break; // a fifth section is no part of any code
            sections.append(Section{});
        } else if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            add(Kind::Text, code.mid(i + 1, (end < 0 ? n : end) - i - 1).toString());
            i = end < 0 ? n : end;
        } else if (c == u'\\') {
            if (i + 1 < n)
                add(Kind::Text, code.mid(++i, 1).toString());
        } else if (c == u'_') {
            ++i; // a space as wide as the next character
            add(Kind::Text, QStringLiteral(" "));
        } else if (c == u'*') {
            ++i; // the next character repeated to fill the cell
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            const QStringView inside = code.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end;
            if (inside.startsWith(u'$')) {
                // [$Rp-421]: the currency sign, then the language it is written in.
                const qsizetype dash = inside.indexOf(u'-');
                add(Kind::Text, inside.mid(1, dash < 0 ? -1 : dash - 1).toString());
                continue;
            }
            const QString letters = inside.toString().toLower();
            const bool same =
                !letters.isEmpty() && letters.count(letters.front()) == letters.size();
            if (same && letters.front() == u'h')
                add(Kind::Hours, {}, int(letters.size()));
            else if (same && letters.front() == u'm')
                add(Kind::Minutes, {}, int(letters.size()));
            else if (same && letters.front() == u's')
                add(Kind::Seconds, {}, int(letters.size()));
            // Anything else is a colour ([Red]), a condition ([>=100]) or a calendar.
        } else if (c == u'0') {
            add(Kind::Zero);
        } else if (c == u'#') {
            add(Kind::Hash);
        } else if (c == u'?') {
            add(Kind::Question);
        } else if (c == u'.') {
            add(Kind::Point);
        } else if (c == u',') {
            add(Kind::Comma);
        } else if (c == u'%') {
            add(Kind::Percent);
        } else if (c == u'@') {
            sections.last().text = true;
        } else if (lower == u'e' && i + 1 < n &&
                   (code.at(i + 1) == u'+' || code.at(i + 1) == u'-')) {
            add(Kind::Unsupported); // 0.00E+00
            ++i;
        } else if (c == u'/' && !sections.last().tokens.isEmpty() &&
                   isDigit(sections.last().tokens.last().kind)) {
            add(Kind::Unsupported); // # ?/?
        } else if (code.mid(i, 7).compare(u"general", Qt::CaseInsensitive) == 0) {
            add(Kind::General);
            i += 6;
        } else if (code.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            add(Kind::AmPm, code.mid(i, 5).toString());
            i += 4;
        } else if (code.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            add(Kind::AmPm, code.mid(i, 3).toString());
            i += 2;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' ||
                   lower == u's') {
            qsizetype end = i;
            while (end < n && code.at(end).toLower() == QChar(lower))
                ++end;
            const int count = int(end - i);
            i = end - 1;
            add(lower == u'y'   ? Kind::Year
                : lower == u'm' ? Kind::Month
                : lower == u'd' ? Kind::Day
                : lower == u'h' ? Kind::Hour
                                : Kind::Second,
                {}, count);
        } else {
            add(Kind::Text, QString(c));
        }
    }
    // An "m" just after hours, or just before seconds, counts minutes.
    for (Section &section : sections) {
        Kind previous = Kind::Text;
        for (qsizetype i = 0; i < section.tokens.size(); ++i) {
            Token &token = section.tokens[i];
            if (!isDatePart(token.kind))
                continue;
            if (token.kind == Kind::Month) {
                Kind next = Kind::Text;
                for (qsizetype j = i + 1; j < section.tokens.size() && next == Kind::Text; ++j) {
                    if (isDatePart(section.tokens.at(j).kind))
                        next = section.tokens.at(j).kind;
                }
                if (previous == Kind::Hour || previous == Kind::Hours || next == Kind::Second ||
                    next == Kind::Seconds)
                    token.kind = Kind::Minute;
            }
            previous = token.kind;
        }
    }
    return sections;
}

// The section that writes `value`, and whether it writes the value without its sign.
const Section *sectionFor(const QList<Section> &sections, double value, bool *unsigned_) {
    // A section for text only is no number's.
    qsizetype numeric = sections.size();
    if (numeric == 4 || (numeric > 1 && sections.last().text))
        --numeric;
    *unsigned_ = false;
    if (value < 0 && numeric >= 2) {
        *unsigned_ = true;
        return &sections.at(1);
    }
    if (value == 0 && numeric >= 3)
        return &sections.at(2);
    return &sections.at(0);
}

// A whole number of at least one digit, plus one.
QString increment(QString digits) {
    qsizetype i = digits.size() - 1;
    for (; i >= 0 && digits.at(i) == u'9'; --i)
        digits[i] = u'0';
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits.at(i).unicode() + 1);
    return digits;
}

// `magnitude` × 10^shift to `decimals` decimals, as spreadsheets round it: at fifteen
// significant digits, then half away from zero (2.675 is 2.68, not the 2.67 its binary value
// would round to). The whole part's digits (empty for none) and exactly `decimals` decimals.
std::pair<QString, QString> rounded(double magnitude, int shift, int decimals) {
    if (magnitude == 0 || !std::isfinite(magnitude))
        return {QString(), QString(decimals, u'0')};
    const QString e = QString::number(magnitude, 'e', 14); // d.dddddddddddddde+XX
    const QString mantissa = e.left(1) + e.mid(2, 14);
    const int exponent = e.mid(e.indexOf(u'e') + 1).toInt() + shift;
    // The digits of magnitude × 10^decimals that stay, and whether the next rounds them up.
    const long long keep = (long long)exponent + 1 + decimals;
    QString digits;
    if (keep > 0)
        digits = mantissa.left(qsizetype(std::min<long long>(keep, 15))) +
                 QString(qsizetype(std::max<long long>(keep - 15, 0)), u'0');
    if (keep >= 0 && keep < 15 && mantissa.at(qsizetype(keep)) >= u'5')
        digits = digits.isEmpty() ? QStringLiteral("1") : increment(digits);
    if (digits.size() < decimals)
        digits = QString(decimals - digits.size(), u'0') + digits;
    QString whole = digits.left(digits.size() - decimals);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    return {whole, digits.right(decimals)};
}

// The digits of magnitude × 10^shift as a cell of General shows them, to fifteen significant
// digits.
QString generalDigits(double magnitude, int shift) {
    if (magnitude == 0)
        return QStringLiteral("0");
    const int exponent = int(std::floor(std::log10(magnitude))) + shift;
    auto [whole, fraction] = rounded(magnitude, shift, std::clamp(14 - exponent, 0, 30));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return fraction.isEmpty() ? whole : whole + u',' + fraction;
}

std::optional<QString> formatNumber(const Section &section, double magnitude) {
    const QList<Token> &tokens = section.tokens;
    // The decimal point, the digit placeholders on either side, grouping and scaling.
    qsizetype point = -1;
    for (qsizetype i = 0; i < tokens.size() && point < 0; ++i) {
        if (tokens.at(i).kind == Kind::Point)
            point = i;
    }
    const qsizetype wholeEnd = point < 0 ? tokens.size() : point;
    QList<qsizetype> wholeDigits;
    QList<qsizetype> fractionDigits;
    int percents = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (isDigit(tokens.at(i).kind))
            (i < wholeEnd ? wholeDigits : fractionDigits) << i;
        percents += tokens.at(i).kind == Kind::Percent;
    }
    // A comma between two of the whole part's placeholders groups; commas right after its last
    // placeholder divide by a thousand each; any other comma is a comma.
    enum class CommaRole { Literal, Grouping, Scaling };
    QList<CommaRole> commas(tokens.size(), CommaRole::Literal);
    bool grouping = false;
    int scaling = 0;
    if (!wholeDigits.isEmpty()) {
        for (qsizetype i = wholeDigits.first() + 1; i < wholeDigits.last(); ++i) {
            if (tokens.at(i).kind == Kind::Comma) {
                commas[i] = CommaRole::Grouping;
                grouping = true;
            }
        }
        for (qsizetype i = wholeDigits.last() + 1; i < wholeEnd && tokens.at(i).kind == Kind::Comma;
             ++i) {
            commas[i] = CommaRole::Scaling;
            ++scaling;
        }
    }
    const int decimals = int(fractionDigits.size());
    const auto [whole, fraction] = rounded(magnitude, 2 * percents - 3 * scaling, decimals);

    // Each whole placeholder's characters: digits from the right, the first placeholder taking
    // every digit left over; where the number has no digit, "0" writes a zero and "?" a space.
    const qsizetype places = wholeDigits.size();
    QStringList written(places);
    for (qsizetype k = 0; k < places; ++k) {
        const qsizetype at = places - 1 - k; // the placeholder k from the right
        const Kind kind = tokens.at(wholeDigits.at(at)).kind;
        if (k < whole.size())
            written[at] = whole.at(whole.size() - 1 - k);
        else if (kind == Kind::Zero)
            written[at] = QStringLiteral("0");
        else if (kind == Kind::Question)
            written[at] = QStringLiteral(" ");
    }
    if (places > 0 && whole.size() > places)
        written[0].prepend(whole.left(whole.size() - places));
    qsizetype digitsLeft = 0; // the whole part's digits still to write, for grouping
    for (const QString &w : std::as_const(written))
        digitsLeft += w.count(u' ') == w.size() ? 0 : w.size();

    // The fraction: "#" drops a trailing zero, "?" writes a space for it.
    QStringList fractionWritten(decimals);
    bool trailing = true;
    for (int i = decimals - 1; i >= 0; --i) {
        const Kind kind = tokens.at(fractionDigits.at(i)).kind;
        const QChar digit = fraction.at(i);
        if (trailing && digit == u'0' && kind != Kind::Zero) {
            fractionWritten[i] = kind == Kind::Question ? QStringLiteral(" ") : QString();
            continue;
        }
        trailing = false;
        fractionWritten[i] = digit;
    }

    QString out;
    qsizetype wholeAt = 0;
    qsizetype fractionAt = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        switch (token.kind) {
        case Kind::Zero:
        case Kind::Hash:
        case Kind::Question:
            if (i < wholeEnd) {
                for (const QChar c : written.at(wholeAt)) {
                    out += c;
                    if (c.isDigit() && --digitsLeft > 0 && grouping && digitsLeft % 3 == 0)
                        out += u'.';
                }
                ++wholeAt;
            } else {
                out += fractionWritten.at(fractionAt++);
            }
            break;
        case Kind::Point:
            if (i == point) {
                if (places == 0)
                    out += whole; // ".00" still writes the whole part
                out += u',';
            } else {
                out += u'.';
            }
            break;
        case Kind::Comma:
            if (commas.at(i) == CommaRole::Literal)
                out += u',';
            break;
        case Kind::Percent:
            out += u'%';
            break;
        case Kind::General:
            out += generalDigits(magnitude, 2 * percents - 3 * scaling);
            break;
        case Kind::Text:
            out += token.text;
            break;
        default:
            out += token.text; // no date part stands in a number's section
            break;
        }
        if (out.size() > kMaxTextLength)
            return std::nullopt;
    }
    return out;
}

const char *const kMonths[12] = {"Januari",   "Februari", "Maret",    "April",
                                 "Mei",       "Juni",     "Juli",     "Agustus",
                                 "September", "Oktober",  "November", "Desember"};
const char *const kMonthsShort[12] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                      "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
const char *const kDays[7] = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};
const char *const kDaysShort[7] = {"Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"};

QString padded(long long number, int width) {
    return QStringLiteral("%1").arg(number, width, 10, QChar(u'0'));
}

std::optional<QString> formatDate(const Section &section, double value) {
    const QList<Token> &tokens = section.tokens;
    // Fractions of a second: "ss.00" writes hundredths.
    int secondDecimals = 0;
    qsizetype secondPoint = -1;
    for (qsizetype i = 1; i + 1 < tokens.size() && secondPoint < 0; ++i) {
        if (tokens.at(i).kind == Kind::Point &&
            (tokens.at(i - 1).kind == Kind::Second || tokens.at(i - 1).kind == Kind::Seconds) &&
            tokens.at(i + 1).kind == Kind::Zero) {
            secondPoint = i;
            for (qsizetype j = i + 1; j < tokens.size() && tokens.at(j).kind == Kind::Zero; ++j)
                ++secondDecimals;
        }
    }
    secondDecimals = std::min(secondDecimals, 3);
    // Spreadsheets write no date before their first day, nor past 31 December 9999.
    if (!(value >= 0 && value < 2958466))
        return std::nullopt;
    const long long perSecond = secondDecimals == 0   ? 1
                                : secondDecimals == 1 ? 10
                                : secondDecimals == 2 ? 100
                                                      : 1000;
    const long long perDay = 86400 * perSecond;
    const long long units = std::llround(value * double(perDay));
    const long long days = units / perDay;
    const long long inDay = units % perDay;
    const QDate date = QDate(1899, 12, 30).addDays(days);
    const long long seconds = inDay / perSecond;
    const int hour = int(seconds / 3600);
    const int minute = int(seconds / 60 % 60);
    const int second = int(seconds % 60);
    const bool twelveHours = std::any_of(tokens.begin(), tokens.end(),
                                         [](const Token &t) { return t.kind == Kind::AmPm; });
    QString out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        const int count = token.count;
        switch (token.kind) {
        case Kind::Year:
            out += count <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
            break;
        case Kind::Month:
            out += count == 1   ? QString::number(date.month())
                   : count == 2 ? padded(date.month(), 2)
                   : count == 3 ? QString::fromLatin1(kMonthsShort[date.month() - 1])
                   : count == 4 ? QString::fromLatin1(kMonths[date.month() - 1])
                                : QString(QLatin1Char(kMonths[date.month() - 1][0]));
            break;
        case Kind::Day:
            out += count == 1   ? QString::number(date.day())
                   : count == 2 ? padded(date.day(), 2)
                   : count == 3 ? QString::fromLatin1(kDaysShort[date.dayOfWeek() - 1])
                                : QString::fromLatin1(kDays[date.dayOfWeek() - 1]);
            break;
        case Kind::Hour: {
            const int shown = twelveHours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += padded(shown, std::min(count, 2));
            break;
        }
        case Kind::Minute:
            out += padded(minute, std::min(count, 2));
            break;
        case Kind::Second:
            out += padded(second, std::min(count, 2));
            break;
        case Kind::Hours:
            out += padded(days * 24 + hour, std::min(count, 10));
            break;
        case Kind::Minutes:
            out += padded((days * 24 + hour) * 60 + minute, std::min(count, 10));
            break;
        case Kind::Seconds:
            out += padded(((days * 24 + hour) * 60 + minute) * 60 + second, std::min(count, 10));
            break;
        case Kind::AmPm: {
            const bool pm = hour >= 12;
            const bool lower = token.text.front().isLower();
            QString mark = token.text.size() == 3 ? QString(pm ? u'P' : u'A')
                                                  : QString::fromLatin1(pm ? "PM" : "AM");
            out += lower ? mark.toLower() : mark;
            break;
        }
        case Kind::Point:
            if (i == secondPoint) {
                out += u',' + padded(inDay % perSecond, secondDecimals);
                i += secondDecimals;
            } else {
                out += u'.';
            }
            break;
        case Kind::Zero:
            out += u'0';
            break;
        case Kind::Hash:
            out += u'#';
            break;
        case Kind::Question:
            out += u'?';
            break;
        case Kind::Comma:
            out += u',';
            break;
        case Kind::Percent:
            out += u'%';
            break;
        case Kind::General:
            return std::nullopt;
        default:
            out += token.text;
            break;
        }
        if (out.size() > kMaxTextLength)
            return std::nullopt;
    }
    return out;
}

} // namespace

QString builtIn(int id) {
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?\?/?\?");
    // The system's short date: on an Indonesian system day, month, year.
    case 14:
        return QStringLiteral("dd/mm/yyyy");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("dd/mm/yyyy h:mm");
    case 37:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 38:
        return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    default:
        return {};
    }
}

bool isDate(QStringView code) {
    if (code.size() > kMaxCodeLength)
        return false;
    const QList<Section> sections = readSections(code);
    return std::any_of(sections.begin(), sections.end(),
                       [](const Section &section) { return section.date; });
}

std::optional<QString> format(double value, QStringView code) {
    if (code.size() > kMaxCodeLength || !std::isfinite(value))
        return std::nullopt;
    const QList<Section> sections = readSections(code);
    if (sections.size() == 1 && (sections.first().text || sections.first().tokens.isEmpty() ||
                                 (sections.first().tokens.size() == 1 &&
                                  sections.first().tokens.first().kind == Kind::General)))
        return std::nullopt; // General, "@", or nothing
    bool withoutSign = false;
    const Section *section = sectionFor(sections, value, &withoutSign);
    if (section->unsupported)
        return std::nullopt;
    if (section->empty)
        return QString(); // ";;;" hides the number
    std::optional<QString> text;
    if (section->date) {
        text = formatDate(*section, value);
    } else {
        text = formatNumber(*section, std::fabs(value));
        // One section for every number: a negative one takes its sign before everything.
        if (text && value < 0 && !withoutSign)
            text->prepend(u'-');
    }
    if (text)
        *text = text->trimmed(); // alignment spaces are no part of a label
    return text;
}

std::optional<double> dayNumber(QStringView iso) {
    const QDate date = QDate::fromString(iso.left(10).toString(), Qt::ISODate);
    if (!date.isValid() || (iso.size() > 10 && iso.at(10) != u'T'))
        return std::nullopt;
    double day = double(QDate(1899, 12, 30).daysTo(date));
    if (iso.size() > 11) {
        const QString clock = iso.mid(11).toString();
        qsizetype zone = 0;
        while (zone < clock.size() && clock.at(zone) != u'Z' && clock.at(zone) != u'+' &&
               clock.at(zone) != u'-')
            ++zone;
        const QTime time = QTime::fromString(clock.left(zone), Qt::ISODateWithMs);
        if (!time.isValid())
            return std::nullopt;
        day += time.msecsSinceStartOfDay() / 86400000.0;
    }
    return day;
}

} // namespace numberformat
