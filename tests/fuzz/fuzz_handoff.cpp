// The hand-off file as the start reads it: any bytes, then the symbology look-up by code.
#include "catalogue.h"
#include "handoff.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath("debaca.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    const Handoff handoff = consumeHandoff(path);
    const int index = catalogue::findByCode(handoff.effectiveCode());
    if (index < 0 || index >= catalogue::count() || QFile::exists(path))
        std::abort(); // the file is consumed and the selection always valid
    return 0;
}
