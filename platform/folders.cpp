/*
 * Tells where data, documents and gLabels templates lie and which fonts suit labels, from Qt's
 * standard paths, the environment and fixed lists chosen per system at build time.
 */
#include "folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // isDir() is false for a missing folder and for a plain file of that name, and both lead to
    // the home folder.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QStringList labelFontFamilies() {
#ifdef Q_OS_WIN
    return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
#else
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")};
#endif
}

QStringList glabelsTemplateFolders() {
    const QString templates = QStringLiteral("libglabels-3.0/templates");
#ifdef Q_OS_WIN
    QStringList folders;
    // In a 32-bit program ProgramFiles names the x86 folder, and only ProgramW6432 leads to the
    // 64-bit one.
    for (const char *variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
        const QString root = qEnvironmentVariable(variable);
        if (!root.isEmpty())
            folders << QDir(root).filePath(QStringLiteral("gLabels/share/") + templates);
    }
    return folders;
#else
    QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, templates,
                                                    QStandardPaths::LocateDirectory);
    // locateAll() returns only folders that exist; these two are added even if they don't, unless
    // already listed.
    for (const QString &fixed : {QStringLiteral("/usr/share/"), QStringLiteral("/usr/local/share/")}) {
        if (!folders.contains(fixed + templates))
            folders << fixed + templates;
    }
    return folders;
#endif
}

} // namespace platform
