#include "recentfolders.h"

#include "folders.h"

#include <QFileInfo>
#include <QSettings>

QString RecentFolders::folderFor(const QString &kind) const {
    QString folder = m_folders.value(kind);
    if (folder.isEmpty() && !m_file.isEmpty())
        folder = QSettings(m_file, QSettings::IniFormat).value("folder/" + kind).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : platform::documentsFolder();
}

void RecentFolders::remember(const QString &kind, const QString &chosenFile) {
    if (kind.isEmpty())
        return;
    const QString folder = QFileInfo(chosenFile).absolutePath();
    m_folders.insert(kind, folder);
    if (!m_file.isEmpty()) {
        QSettings settings(m_file, QSettings::IniFormat);
        settings.setValue("folder/" + kind, folder);
    }
}
