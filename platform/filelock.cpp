#include "filelock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {
// Between two tries while another holder keeps the lock: short at first, so that a turn that
// ends soon is taken soon.
void pause(int attempt) {
    QThread::usleep(attempt < 50 ? 200 : 5000);
}

FileLock::OpenedHook openedHook = nullptr;
} // namespace

void FileLock::setOpenedHook(OpenedHook hook) {
    openedHook = hook;
}

FileLock::FileLock(QString path) : m_path(std::move(path)) {}

FileLock::~FileLock() {
    unlock();
}

#ifdef Q_OS_WIN

FileLock::Outcome FileLock::lock(int timeoutMs, QString *why) {
    if (m_locked)
        return Locked;
    const std::wstring path = m_path.toStdWString();
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (why)
            *why = qt_error_string(int(GetLastError()));
        return Failed;
    }
    if (openedHook)
        openedHook(m_path);
    const QDeadlineTimer deadline(timeoutMs);
    for (int attempt = 0;; ++attempt) {
        OVERLAPPED whole = {};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &whole)) {
            m_handle = handle;
            m_locked = true;
            return Locked;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
            CloseHandle(handle);
            if (why)
                *why = qt_error_string(int(error));
            return Failed;
        }
        if (deadline.hasExpired()) {
            CloseHandle(handle);
            return TimedOut;
        }
        pause(attempt);
    }
}

void FileLock::unlock() {
    if (!m_locked)
        return;
    // Windows keeps the lock file: another instance may have it open, waiting for its turn.
    OVERLAPPED whole = {};
    UnlockFileEx(static_cast<HANDLE>(m_handle), 0, 1, 0, &whole);
    CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
    m_locked = false;
}

#else

namespace {
// Non-blocking: true when taken, false with errno set otherwise.
bool tryLock(int fd) {
#ifdef F_OFD_SETLK
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &whole) == 0;
#else
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
#endif
}

bool busy(int error) {
    return error == EAGAIN || error == EACCES || error == EWOULDBLOCK || error == EINTR;
}
} // namespace

FileLock::Outcome FileLock::lock(int timeoutMs, QString *why) {
    if (m_locked)
        return Locked;
    const QByteArray path = QFile::encodeName(m_path);
    const QDeadlineTimer deadline(timeoutMs);
    for (int attempt = 0;; ++attempt) {
        const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (why)
                *why = QString::fromLocal8Bit(std::strerror(errno));
            return Failed;
        }
        if (openedHook)
            openedHook(m_path);
        if (tryLock(fd)) {
            // The holder before removes the file when it is done: the lock counts only while
            // the path still names the file that was locked.
            struct stat locked = {};
            struct stat named = {};
            if (fstat(fd, &locked) == 0 && stat(path.constData(), &named) == 0 &&
                locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
                m_fd = fd;
                m_locked = true;
                return Locked;
            }
            close(fd);
            continue; // removed under us: lock the file that is there now
        }
        const int error = errno;
        close(fd);
        if (!busy(error)) {
            if (why)
                *why = QString::fromLocal8Bit(std::strerror(error));
            return Failed;
        }
        if (deadline.hasExpired())
            return TimedOut;
        pause(attempt);
    }
}

void FileLock::unlock() {
    if (!m_locked)
        return;
    // Removed while still held, so that no one locks it in between and believes it current.
    unlink(QFile::encodeName(m_path).constData());
    close(m_fd);
    m_fd = -1;
    m_locked = false;
}

#endif

} // namespace platform
