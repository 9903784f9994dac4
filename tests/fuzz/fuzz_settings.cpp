// The settings reader: any bytes give one to twelve lines, and the first always selects a valid
// symbology.
#include "catalogue.h"
#include "settingsfile.h"
#include "textlines.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const TextLines read = readTextLines(buffer, settingsfile::kLineCount);
    if (read.failed || read.lines.isEmpty() || read.lines.size() > settingsfile::kLineCount)
        std::abort();
    const int index = catalogue::findByNumber(read.lines.constFirst());
    if (index < 0 || index >= catalogue::count())
        std::abort();
    // Lines come back without their line feeds (a lone CR is part of a line).
    for (const QString &line : read.lines) {
        if (line.contains(u'\n'))
            std::abort();
    }
    return 0;
}
