#include "platform.h"

#include <QFile>

#include <cerrno>
#include <cstring>

// OMBARIK_PORTABLE_PROCESS builds the QProcess start, which Windows uses, on Linux too, so
// that path is tested on every change.
#if defined(Q_OS_LINUX) && !defined(OMBARIK_PORTABLE_PROCESS)
#define OMBARIK_POSIX_SPAWN
#endif

#ifdef OMBARIK_POSIX_SPAWN
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
extern char **environ;
#else
#include <QProcess>
#endif

namespace platform {

QString encoderFileName(System system) {
    return system == System::Windows ? QStringLiteral("obkzint.exe") : QStringLiteral("obkzint");
}

#ifdef OMBARIK_POSIX_SPAWN

struct Process::Running {
    pid_t pid = 0;
    int errorPipe = -1;
    qsizetype maxErrorBytes = 0;
    bool errorPipeEnded = false;
};

// posix_spawn starts the child without copying the parent's address space, which a fork of a
// Qt program with its window would do on every render.
bool Process::start(const QString &program, const QStringList &args, const QString &cwd,
                    qsizetype maxErrorBytes) {
    m_run = {};
    const QByteArray path = QFile::encodeName(program);
    const QByteArray dir = QFile::encodeName(cwd);
    std::vector<QByteArray> bytes;
    bytes.reserve(size_t(args.size()));
    for (const QString &arg : args)
        bytes.push_back(arg.toLocal8Bit());
    std::vector<char *> argv{const_cast<char *>(path.constData())};
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        m_run.startError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(errPipe[1]);
    if (rc != 0) {
        close(errPipe[0]);
        m_run.argumentsTooLong = rc == E2BIG;
        m_run.startError = QString::fromLocal8Bit(std::strerror(rc));
        return false;
    }
    m_run.started = true;
    m_running = std::make_unique<Running>(Running{pid, errPipe[0], maxErrorBytes, false});
    return true;
}

// Reads what the child wrote to standard error and is there now (or, with `block`, to its end);
// false once the pipe is at its end.
static bool readErrors(int pipe, qsizetype maxBytes, QByteArray &into, bool block) {
    char buffer[4096];
    for (;;) {
        if (!block) {
            pollfd ready{pipe, POLLIN, 0};
            const int n = poll(&ready, 1, 0);
            if (n == 0)
                return true;
            if (n < 0 && errno == EINTR)
                continue;
        }
        const ssize_t n = read(pipe, buffer, sizeof buffer);
        if (n > 0)
            into.append(buffer, qMin<qsizetype>(n, maxBytes - into.size()));
        else if (n == 0 || errno != EINTR)
            return false;
    }
}

bool Process::waitFor(int ms) {
    if (!m_running || m_running->errorPipeEnded)
        return true;
    // Standard error closes when the child ends; until then, read what it writes.
    pollfd ready{m_running->errorPipe, POLLIN, 0};
    if (poll(&ready, 1, ms) > 0)
        m_running->errorPipeEnded = !readErrors(m_running->errorPipe, m_running->maxErrorBytes,
                                                m_run.errorOutput, false);
    if (!m_running->errorPipeEnded)
        return false;
    wait();
    return true;
}

void Process::kill() {
    if (m_running)
        ::kill(m_running->pid, SIGKILL);
    wait();
}

ProcessRun Process::wait() {
    if (!m_running)
        return m_run;
    // Drain standard error to its end so the child never blocks on a full pipe.
    if (!m_running->errorPipeEnded)
        readErrors(m_running->errorPipe, m_running->maxErrorBytes, m_run.errorOutput, true);
    close(m_running->errorPipe);
    while (waitpid(m_running->pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_running.reset();
    return m_run;
}

#else

struct Process::Running {
    QProcess process;
    qsizetype maxErrorBytes = 0;
};

bool Process::start(const QString &program, const QStringList &args, const QString &cwd,
                    qsizetype maxErrorBytes) {
    m_run = {};
    auto running = std::make_unique<Running>();
    running->maxErrorBytes = maxErrorBytes;
    QProcess &process = running->process;
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *a) {
        a->flags |= 0x08000000; // CREATE_NO_WINDOW: no console window
    });
#endif
    process.setWorkingDirectory(cwd);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        m_run.startError = process.errorString();
        // The system refuses a command line longer than it passes on: on Windows 32,767
        // characters, elsewhere what execve calls an argument list too long.
#ifdef Q_OS_WIN
        qsizetype length = program.size() + 3;
        for (const QString &arg : args)
            length += arg.size() + 3;
        m_run.argumentsTooLong = length > 32767;
#else
        m_run.argumentsTooLong =
            m_run.startError.contains(QString::fromLocal8Bit(std::strerror(E2BIG)));
#endif
        return false;
    }
    m_run.started = true;
    m_running = std::move(running);
    return true;
}

bool Process::waitFor(int ms) {
    if (!m_running)
        return true;
    if (!m_running->process.waitForFinished(ms) &&
        m_running->process.state() != QProcess::NotRunning)
        return false;
    wait();
    return true;
}

void Process::kill() {
    if (m_running)
        m_running->process.kill();
    wait();
}

ProcessRun Process::wait() {
    if (!m_running)
        return m_run;
    m_running->process.waitForFinished(-1);
    m_run.errorOutput = m_running->process.readAllStandardError().left(m_running->maxErrorBytes);
    m_running.reset();
    return m_run;
}

#endif

Process::Process() = default;

Process::~Process() {
    wait();
}

ProcessRun runProcess(const QString &program, const QStringList &args, const QString &cwd,
                      qsizetype maxErrorBytes) {
    Process process;
    process.start(program, args, cwd, maxErrorBytes);
    return process.wait();
}

} // namespace platform
