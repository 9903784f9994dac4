// The encoder's argument list from any field texts: the data always arrives as the last
// argument, unchanged, right after "-d" (a composite symbol's in its two parts), and no field
// adds more than its own argument(s).
#include "encoderargs.h"
#include "placement.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList f = text.split(QChar(0x1f)); // unit separator between the fields
    const auto field = [&f](int i) { return f.value(i); };
    const QString flags = field(5);
    const BarcodeOptions options{field(0),
                                 normalizedScale(field(1)),
                                 field(2),
                                 field(3),
                                 field(4),
                                 flags.contains(u'b'),
                                 flags.contains(u's'),
                                 flags.contains(u'n'),
                                 field(6)};
    const QStringList args = buildEncoderArgs(options);
    const qsizetype n = args.size();
    // A composite symbol's data "linear|2-D" arrives in two parts: "--primary=linear" before
    // "-d", and the 2-D part last. Joined again they are the data as typed.
    const bool split = n >= 5 && args.at(n - 3).startsWith("--primary=");
    const bool whole = split ? args.at(n - 3).mid(10) + u'|' + args.last() == options.data &&
                                   isComposite(options.symbologyNumber)
                             : args.last() == options.data;
    if (n < 4 || n > (split ? 13 : 12) || args.at(0) != "-b" ||
        args.at(1) != options.symbologyNumber || args.at(n - 2) != "-d" || !whole)
        std::abort();
    placeCopy(field(7), int(size), int(size / 2), {field(1), field(2), field(3), field(4)});
    return 0;
}
