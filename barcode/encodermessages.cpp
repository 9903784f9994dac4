#include "encodermessages.h"

#include "encoderargs.h"

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>

namespace {

// "digits and "+" only" → "angka dan "+"": the allowed characters of an invalid-character
// message.
QString allowedCharacters(QString text) {
    text = text.trimmed();
    if (text.endsWith(QLatin1String(" only")))
        text.chop(5);
    static const std::initializer_list<std::pair<const char *, const char *>> words = {
        {"alphanumerics", "huruf dan angka"},
        {"uppercase letters", "huruf besar"},
        {"letters", "huruf"},
        {"digits", "angka"},
        {"numerics", "angka"},
        {"space", "spasi"},
        {" and ", " dan "},
        {" or ", " atau "},
        {"ISO/IEC 8859-1", "huruf Latin-1 (ISO/IEC 8859-1)"},
        {"printable ASCII", "karakter ASCII yang tercetak"},
    };
    for (const auto &[english, indonesian] : words)
        text.replace(QLatin1String(english), QString::fromUtf8(indonesian));
    return text;
}

struct Rule {
    QRegularExpression pattern; // on the text after "Error NNN: "
    QString indonesian;         // %1, %2 ... are the pattern's captures
    bool allowed = false;       // %1 lists the characters the symbology allows
};

const QList<Rule> &textRules() {
    static const QList<Rule> rules = {
        // Shared by many numbers: the symbology decides which characters and lengths it takes.
        {QRegularExpression(R"(^Invalid character in (?:input )?data \((.+)\)$)"),
         QStringLiteral("Data berisi karakter yang tidak dapat dipakai jenis barcode ini "
                        "(hanya %1)."),
         true},
        {QRegularExpression(R"(^Invalid character(?: in (?:input )?data)?)"),
         QStringLiteral("Data berisi karakter yang tidak dapat dipakai jenis barcode ini.")},
        {QRegularExpression(R"(^Input too long \((\d+) character maximum\)$)"),
         QStringLiteral("Data terlalu panjang: paling banyak %1 karakter.")},
        {QRegularExpression(R"(^Input too long \((\d+) character maximum for add-on\)$)"),
         QStringLiteral("Tambahan (add-on) terlalu panjang: paling banyak %1 karakter.")},
        {QRegularExpression(R"(^Input too short \((\d+) character minimum\)$)"),
         QStringLiteral("Data terlalu pendek: paling sedikit %1 karakter.")},
        {QRegularExpression(R"(^Input (?:is )?wrong length \((.+)\)$)"),
         QStringLiteral("Panjang data tidak sesuai (%1).")},
        {QRegularExpression(R"(^Invalid (ISBN |SBN |)check digit '(.)', expecting '(.)'$)"),
         QStringLiteral("Digit pemeriksa %1salah: '%2', seharusnya '%3'.")},
        {QRegularExpression(R"(^AI \((\d+)\) position (\d+): Bad checksum '(.)', expected '(.)'$)"),
         QStringLiteral("Digit pemeriksa pada AI (%1), posisi %2, salah: '%3', seharusnya "
                        "'%4'.")},
        // The encoder's checks of GS1 data, each naming its AI and the position in its value.
        {QRegularExpression(R"(^AI \((\d+)\) position (\d+): Invalid day '(.+)'$)"),
         QStringLiteral("Tanggal pada AI (%1) tidak ada: hari '%3' (posisi %2).")},
        {QRegularExpression(R"(^AI \((\d+)\) position (\d+): Invalid month '(.+)'$)"),
         QStringLiteral("Tanggal pada AI (%1) tidak ada: bulan '%3' (posisi %2).")},
        {QRegularExpression(R"(^AI \((\d+)\) position (\d+): Non-numeric character '(.)'$)"),
         QStringLiteral("AI (%1) hanya berisi angka, bukan '%3' (posisi %2).")},
        {QRegularExpression(R"(^AI \((\d+)\) position (\d+): Invalid CSET 82 character '(.)'$)"),
         QStringLiteral("Karakter '%3' pada AI (%1), posisi %2, tidak termasuk karakter GS1.")},
        {QRegularExpression(R"(^AI \((\d+)\) position (\d+): (.+)$)"),
         QStringLiteral("Data GS1 pada AI (%1), posisi %2, ditolak: %3")},
        {QRegularExpression(R"(^Invalid data length for AI \((\d+)\)$)"),
         QStringLiteral("Panjang data untuk AI (%1) tidak sesuai.")},
        {QRegularExpression(R"(^Does not begin with (.+)$)"),
         QStringLiteral("Data harus diawali %1.")},
        {QRegularExpression(R"(^Does not end with (.+)$)"),
         QStringLiteral("Data harus diakhiri %1.")},
        {QRegularExpression(R"(^(?:Input (?:data |string )?too long|Data too long)(?: .*)?$)"),
         QStringLiteral("Data terlalu panjang untuk jenis barcode ini.")},
    };
    return rules;
}

QString byNumber(int number) {
    switch (number) {
    case 252:
        return QStringLiteral("Data GS1 harus diawali AI dalam kurung siku, misalnya "
                              "[01]09501101530003.");
    case 253:
        return QStringLiteral("Kurung siku AI dalam data GS1 tidak berpasangan.");
    case 257:
        return QStringLiteral("AI dalam data GS1 tidak sah: di dalam kurung siku hanya angka.");
    case 258:
        return QStringLiteral("Ada AI dalam data GS1 yang tidak diikuti data.");
    case 445:
        return QStringLiteral("Bagian linear simbol komposit tidak ada.");
    case 561:
        return QStringLiteral("Data terlalu panjang untuk tingkat koreksi kesalahan yang "
                              "dipilih.");
    case 778:
        return QStringLiteral("Data kosong.");
    default:
        return {};
    }
}

QString translateLine(const QString &line) {
    static const QRegularExpression numbered(R"(^(Error|Warning) (\d+): (.*)$)");
    const auto m = numbered.match(line.trimmed());
    if (!m.hasMatch())
        return line; // the program's own message, already Indonesian
    const QString text = m.captured(3).trimmed();
    if (const QString fixed = byNumber(m.captured(2).toInt()); !fixed.isEmpty())
        return fixed;
    for (const Rule &rule : textRules()) {
        const auto t = rule.pattern.match(text);
        if (!t.hasMatch())
            continue;
        QString out = rule.indonesian;
        for (int i = 1; i <= t.lastCapturedIndex(); ++i)
            out = out.arg(rule.allowed ? allowedCharacters(t.captured(i)) : t.captured(i));
        return out;
    }
    return QStringLiteral("Pembuat barcode menolak data: %1").arg(text);
}

} // namespace

QString encoderReasonInIndonesian(const QString &message) {
    // Zint may end a message without a line break and start the next on the same line.
    QString separated = message;
    static const QRegularExpression glued(R"((?<=\S)(?=(?:Error|Warning) \d+: ))");
    separated.replace(glued, QStringLiteral("\n"));
    QStringList lines;
    for (const QString &line : separated.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << translateLine(line);
    return lines.join(QLatin1Char('\n'));
}

QString compositeHint() {
    return QStringLiteral("Untuk simbol komposit, tulis bagian linear dan bagian 2-D dipisah "
                          "\"|\", misalnya 8991234567891|[21]12345.");
}

QString refusalReason(const BarcodeOptions &options, const QString &diagnostics) {
    QString reason = encoderReasonInIndonesian(diagnostics);
    if (isComposite(options.symbologyNumber) && !options.data.contains(u'|'))
        reason += (reason.isEmpty() ? QString() : QStringLiteral("\n")) + compositeHint();
    return reason;
}
