#include "runfolder.h"

#include "programfolder.h"

#include <QFileInfo>
#include <QThread>

RunFolder::RunFolder(const ProgramFolder &folder, const QString &what)
    : m_dir(folder.file(QStringLiteral("obk-%1-XXXXXX").arg(what))) {}

RunFolder::~RunFolder() {
    remove();
}

QString RunFolder::relative(const QString &name) const {
    return QFileInfo(m_dir.path()).fileName() + u'/' + name;
}

void RunFolder::remove() {
    if (!m_dir.isValid())
        return;
    for (int attempt = 0; attempt < 50 && !m_dir.remove(); ++attempt)
        QThread::msleep(20);
}
