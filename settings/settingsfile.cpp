#include "settingsfile.h"

#include "savefile.h"

namespace settingsfile {

QStringList defaultLines() {
    return {"20", "1", "0", "0", "0", "0", "0", "0", "1", "0", "0", "0"};
}

QByteArray encode(const QStringList &lines) {
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLocal8Bit() + "\r\n";
    return bytes;
}

bool write(const QString &path, const QStringList &lines, QString *error) {
    return platform::saveWhole(path, encode(lines), error);
}

} // namespace settingsfile
