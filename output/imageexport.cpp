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

namespace {
// Whether two paths name one file by folder and name; the file itself need not exist.
bool sameName(const QFileInfo &a, const QFileInfo &b) {
    const QString dirA = a.absoluteDir().canonicalPath();
    const QString dirB = b.absoluteDir().canonicalPath();
    if (dirA.isEmpty() || dirB.isEmpty())
        return a.absoluteFilePath() == b.absoluteFilePath();
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return dirA.compare(dirB, cs) == 0 && a.fileName().compare(b.fileName(), cs) == 0;
}
} // namespace

bool isSameFile(const QString &target, const QString &protectedFile) {
    QFileInfo a(target);
    const QFileInfo b(protectedFile);
    if (sameName(a, b))
        return true;
    // A link to the working image is the working image too, even while the working image is
    // absent (a save through the link would create it, and the cycle would remove it).
    for (int hops = 0; a.isSymLink() && hops < 40; ++hops) {
        a = QFileInfo(a.symLinkTarget());
        if (sameName(a, b))
            return true;
    }
    return false;
}
