#include "runfolder.h"

#include "programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {
const QString kInUse = QStringLiteral("dipakai.lock");
} // namespace

RunFolder::RunFolder(const ProgramFolder &folder, const QString &what)
    : m_dir(folder.file(QStringLiteral("obk-%1-XXXXXX").arg(what))),
      m_inUse(m_dir.filePath(kInUse)) {
    // Without its lock the folder still serves its run; a later start then leaves it alone
    // while it changes.
    if (m_dir.isValid())
        m_inUse.lock(0);
}

RunFolder::~RunFolder() {
    remove();
}

QString RunFolder::relative(const QString &name) const {
    return QFileInfo(m_dir.path()).fileName() + u'/' + name;
}

void RunFolder::remove() {
    if (!m_dir.isValid())
        return;
    m_inUse.unlock(); // Windows removes no file that is open
    for (int attempt = 0; attempt < 50 && !m_dir.remove(); ++attempt)
        QThread::msleep(20);
}

int removeLeftRunFolders(const ProgramFolder &folder, const QDateTime &now) {
    static const QRegularExpression runFolderName(QStringLiteral("^obk-[a-z]+-[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QDir programDir(folder.path());
    const QStringList names =
        programDir.entryList({QStringLiteral("obk-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!runFolderName.match(name).hasMatch())
            continue;
        QDir dir(programDir.filePath(name));
        const QFileInfo lockFile(dir.filePath(kInUse));
        bool left = false;
        if (lockFile.exists()) {
            platform::FileLock probe(lockFile.filePath());
            left = lockFile.lastModified().secsTo(now) >= 60 &&
                   probe.lock(0) == platform::FileLock::Locked;
            probe.unlock();
        } else {
            // A run makes and removes its files as it goes, which changes its folder.
            left = QFileInfo(dir.path()).lastModified().secsTo(now) >= 60 * 60;
        }
        if (left && dir.removeRecursively())
            ++removed;
    }
    return removed;
}
