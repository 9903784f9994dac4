#include "textlines.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

TextLines readTextLines(QIODevice &device, int maxLines) {
    TextLines result;
    QByteArray line;
    char buffer[64 * 1024];
    qint64 total = 0;
    while (result.lines.size() < maxLines) {
        const qint64 n =
            device.read(buffer, std::min<qint64>(qint64(sizeof buffer), kMaxTextFileBytes - total));
        if (n < 0) {
            result.failed = true;
            return result;
        }
        total += n;
        if (n == 0)
            break;
        qint64 start = 0;
        for (qint64 i = 0; i < n && result.lines.size() < maxLines; ++i) {
            if (buffer[i] != '\n')
                continue;
            line.append(buffer + start, i - start);
            if (line.endsWith('\r'))
                line.chop(1);
            result.lines << QString::fromLocal8Bit(line);
            line.clear();
            start = i + 1;
        }
        if (result.lines.size() < maxLines && start < n)
            line.append(buffer + start, n - start);
    }
    // Text after the last line end is a last line; an empty file is one empty line.
    if (result.lines.size() < maxLines && (!line.isEmpty() || result.lines.isEmpty())) {
        if (line.endsWith('\r'))
            line.chop(1);
        result.lines << QString::fromLocal8Bit(line);
    }
    return result;
}

TextLines readTextFile(const QString &path, int maxLines) {
    // Never opened unless it is a file: a pipe would block the program until its writer ends.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        TextLines result;
        result.failed = true;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TextLines result;
        result.failed = true;
        return result;
    }
    return readTextLines(file, maxLines);
}
