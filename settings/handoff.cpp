#include "handoff.h"

#include "textlines.h"

#include <QFile>
#include <QFileInfo>

Handoff readHandoff(const QString &path) {
    Handoff handoff;
    if (!QFileInfo::exists(path))
        return handoff;
    handoff.present = true;
    const TextLines read = readTextFile(path, 2);
    if (read.failed) {
        handoff.readFailed = true;
        return handoff;
    }
    handoff.data = read.lines.value(0);
    handoff.code = read.lines.value(1);
    return handoff;
}

Handoff consumeHandoff(const QString &path) {
    const Handoff handoff = readHandoff(path);
    if (handoff.present && !handoff.readFailed)
        QFile::remove(path); // a file that cannot be deleted is consumed again at the next start
    return handoff;
}
