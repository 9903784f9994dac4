// The encoder's argument list from any field texts: the data always arrives as the last
// argument, unchanged, right after "-d", and no field adds more than its own argument(s).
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
    if (args.size() < 4 || args.size() > 12 || args.at(0) != "-b" ||
        args.at(1) != options.symbologyNumber || args.at(args.size() - 2) != "-d" ||
        args.last() != options.data)
        std::abort();
    placeCopy(field(7), int(size), int(size / 2), {field(1), field(2), field(3), field(4)});
    return 0;
}
