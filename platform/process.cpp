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

// posix_spawn starts the child without copying the parent's address space, which a fork of a
// Qt program with its window would do on every render.
ProcessRun runProcess(const QString &program, const QStringList &args, const QString &cwd,
                      qsizetype maxErrorBytes) {
    ProcessRun run;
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
        run.startError = QString::fromLocal8Bit(std::strerror(errno));
        return run;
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
        run.argumentsTooLong = rc == E2BIG;
        run.startError = QString::fromLocal8Bit(std::strerror(rc));
        return run;
    }
    run.started = true;
    // Drain standard error to its end so the child never blocks on a full pipe.
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(errPipe[0], buffer, sizeof buffer);
        if (n > 0) {
            run.errorOutput.append(buffer,
                                   qMin<qsizetype>(n, maxErrorBytes - run.errorOutput.size()));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(errPipe[0]);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return run;
}

#else

ProcessRun runProcess(const QString &program, const QStringList &args, const QString &cwd,
                      qsizetype maxErrorBytes) {
    QProcess process;
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *a) {
        a->flags |= 0x08000000; // CREATE_NO_WINDOW: no console window
    });
#endif
    process.setWorkingDirectory(cwd);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args, QIODevice::ReadOnly);
    ProcessRun run;
    if (!process.waitForStarted(-1)) {
        run.startError = process.errorString();
        // The system refuses a command line longer than it passes on: on Windows 32,767
        // characters, elsewhere what execve calls an argument list too long.
#ifdef Q_OS_WIN
        qsizetype length = program.size() + 3;
        for (const QString &arg : args)
            length += arg.size() + 3;
        run.argumentsTooLong = length > 32767;
#else
        run.argumentsTooLong =
            run.startError.contains(QString::fromLocal8Bit(std::strerror(E2BIG)));
#endif
        return run;
    }
    run.started = true;
    process.waitForFinished(-1);
    run.errorOutput = process.readAllStandardError().left(maxErrorBytes);
    return run;
}

#endif

} // namespace platform
