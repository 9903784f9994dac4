#pragma once

#include <QString>

namespace platform {

// An advisory lock that the kernel holds on an open lock file: an open-file-description lock
// (fcntl) on Linux, flock on other Unix systems, LockFileEx on Windows. The kernel releases it
// when its holder ends, however it ends, so no lock is ever left behind by a crash and none is
// ever broken by force. Where the system allows it the lock file is removed on release.
class FileLock {
  public:
    enum Outcome {
        Locked,
        TimedOut, // another holder kept it for the whole wait
        Failed,   // the lock file cannot be opened or locked; `why` says why
    };

    explicit FileLock(QString path);
    ~FileLock(); // releases the lock
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Waits up to `timeoutMs` for the lock.
    Outcome lock(int timeoutMs, QString *why = nullptr);
    void unlock();
    bool isLocked() const { return m_locked; }

    // For tests: called each time the lock file has been opened, before it is locked, so that a
    // test can let another holder act in between. Null (the default): nothing is called.
    using OpenedHook = void (*)(const QString &path);
    static void setOpenedHook(OpenedHook hook);

  private:
    QString m_path;
    bool m_locked = false;
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace platform
