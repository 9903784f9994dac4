#include "settingsfile.h"

#include <QSaveFile>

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
    QSaveFile file(path);
    const QByteArray bytes = encode(lines);
    const bool ok =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

} // namespace settingsfile
