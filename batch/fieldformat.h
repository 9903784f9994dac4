#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// How a label's `{Name}` writes its value: `{Harga:rupiah}` the column "Harga" as a price
// ("Rp 38.500"), `{Harga:angka}` as a number ("38.500"), `{Exp:tanggal}` as a date
// ("31/12/2027"), `{Nama Barang:besar}` in capitals; and two names that are no column of the
// list: `{Hari ini}`, the day of printing, and `{Hari ini+180}`, that many days after it.
namespace fieldformat {

enum class Format { None, Rupiah, Angka, Tanggal, Besar };

struct Field {
    QString column; // the list's column; empty for {Hari ini}
    Format format = Format::None;
    std::optional<int> todayPlus{}; // {Hari ini+N}: N days after the day of printing
    bool operator==(const Field &) const = default;
};

// The field a `{...}` holds: "Harga:rupiah" is column "Harga" in format rupiah. A name whose
// part after its last ":" is no format is a column of that whole name ("Jam: buka").
Field parse(const QString &inner);

// A value written in a format, and whether it is no number (or date) the format could read, in
// which case it stands as it is.
struct Written {
    QString text;
    bool unreadable = false;
};
// An empty value stays empty.
Written write(Format format, const QString &value);

// The field's text: the column's value (`value(column)`) in its format, or the date `today`
// (plus its days) as 02/01/2027.
QString fill(const Field &field, const QDate &today,
             const std::function<QString(const QString &column)> &value);

// A number as a list may hold it: "38500", "Rp 38.500", "38.500" and "1.250,50" (Indonesian),
// "38,500.00" (English), "1250.5" (as a sheet's cell gives it); its whole digits and its
// decimals as written. None when it is no number.
struct Number {
    bool negative = false;
    QString whole;    // without leading zeros, at least "0"
    QString fraction; // the decimals as written
};
std::optional<Number> readNumber(const QString &text);

// "38.500", "1.250,5": a number with Indonesian grouping and decimal comma.
QString indonesian(const Number &number);

// The format's name as a template writes it ("rupiah"), empty for none.
QString formatName(Format format);

} // namespace fieldformat
