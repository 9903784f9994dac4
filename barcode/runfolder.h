#pragma once

#include "filelock.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

class ProgramFolder;

// A folder of one encoder run's own inside the program folder, "obk-<what>-XXXXXX", for the files
// the run reads or writes besides the working image. The encoder works in the program folder and
// is given these files by names relative to it: it opens files by their names in the system's
// 8-bit encoding, in which another folder's path (a temporary folder under a user's name) may not
// be written. Removed with all it holds when destroyed.
//
// While it exists the folder's lock file ("dipakai.lock") is locked. The lock is the kernel's and
// goes with the program however the program ends, so a folder whose program was killed or
// crashed, or lost its power, can be told from one another instance is using.
class RunFolder {
  public:
    RunFolder(const ProgramFolder &folder, const QString &what);
    ~RunFolder();
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString errorString() const { return m_dir.errorString(); }
    QString path() const { return m_dir.path(); }
    // A file in the folder: its whole path, and its name as the encoder is given it.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString relative(const QString &name) const;
    // Removes the folder now. On Windows a file of a process that just ended may stay open a
    // moment longer, and the folder with it: this waits up to a second for that.
    void remove();

  private:
    QTemporaryDir m_dir;
    platform::FileLock m_inUse;
};

// Removes the run folders that programs which ended without removing them left in the program
// folder: a batch killed halfway leaves its list and the pictures its encoder went on writing.
// A folder is removed when its lock is free and its lock file was made at least a minute before
// `now` (a folder made this moment is locked a moment later), or when it has no lock file and
// the folder did not change for an hour (left by a version of the program that did not lock them).
// Anything else in the program folder is left as it is. Returns how many were removed.
int removeLeftRunFolders(const ProgramFolder &folder,
                         const QDateTime &now = QDateTime::currentDateTimeUtc());
