#include "imageexport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool exportPicture(const QByteArray &png, const QString &target, QString *error) {
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    out.write(png); // commit() reports a write error
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool isSameFile(const QString &target, const QString &protectedFile) {
    const QFileInfo a(target);
    const QFileInfo b(protectedFile);
    // The folder decides: the file itself may not exist at the moment of asking.
    const QString dirA = a.absoluteDir().canonicalPath();
    const QString dirB = b.absoluteDir().canonicalPath();
    if (dirA.isEmpty() || dirB.isEmpty())
        return a.absoluteFilePath() == b.absoluteFilePath();
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    if (dirA.compare(dirB, cs) == 0 && a.fileName().compare(b.fileName(), cs) == 0)
        return true;
    // A link to the working image is the working image too.
    const QString resolved = a.canonicalFilePath();
    return !resolved.isEmpty() && resolved == b.canonicalFilePath();
}
