#include "platform.h"

#include <QFile>

#include <cerrno>
#include <cstring>

// OMBARIK_PORTABLE_PROCESS builds the QProcess start, which Windows uses, on Linux too, so
// that path is tested on every change.
#if defined(Q_OS_LINUX) && !defined(OMBARIK_PORTABLE_PROCESS)
#define OMBARIK_LINUX_START
#endif

#ifdef OMBARIK_LINUX_START
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>
extern char **environ;
#else
#include <QProcess>
#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif
#endif

namespace platform {

QString encoderFileName(System system) {
    return system == System::Windows ? QStringLiteral("obkzint.exe") : QStringLiteral("obkzint");
}

#ifdef OMBARIK_LINUX_START

// How a run starts on Linux, and why it ends with the program. A fork would copy the address
// space of a program with a window on every render; posix_spawn does not, but it cannot tie the
// child's life to ours. So the start does what glibc's posix_spawn itself does, and takes as long
// (0.57 ms for /bin/true with a gigabyte in use, where a fork takes 30 ms): clone(CLONE_VM |
// CLONE_VFORK) onto a small stack of its own, the child making only system calls in our memory
// while the starting thread waits, until its execve. First of all the child asks the kernel for
// SIGKILL when its parent ends (PR_SET_PDEATHSIG), which it sends however the program ends:
// killed, crashed, or closed with a batch under way. Had the program ended already, before that
// request, the child has another parent by then and ends instead of starting the encoder. A
// watcher process that ends the runs' process group would do the same with one more process to
// start and keep alive, and a watcher killed itself would let every run go on.
namespace {

// What the child needs, all made before it starts.
struct ChildStart {
    const char *path = nullptr;
    char **argv = nullptr;
    char **envp = nullptr;
    const char *dir = nullptr;
    int errorPipe = -1; // becomes the child's standard error
    pid_t parent = 0;   // this process
    sigset_t mask{};    // the starting thread's signal mask, which the program gets
    int error = 0;      // why the child did not get as far as the program
};

constexpr size_t kChildStackBytes = 64 * 1024;

// The child from clone to execve. No sanitizer instruments it: it shares the memory, and with it
// the sanitizers' state, of the thread that waits for it.
__attribute__((no_sanitize("address", "undefined"))) int startChild(void *arg) {
    auto *start = static_cast<ChildStart *>(arg);
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != start->parent)
        _exit(127);
    // Every signal is blocked since the clone. No handler of ours may run here, in our memory but
    // without our threads: each goes back to the default before the mask does; the ignored ones
    // stay ignored, as posix_spawn leaves them.
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction action;
        if (sigaction(sig, nullptr, &action) == 0 && action.sa_handler != SIG_IGN &&
            action.sa_handler != SIG_DFL) {
            struct sigaction byDefault = {};
            sigaction(sig, &byDefault, nullptr);
        }
    }
    int error = 0;
    // Standard error first: the pipe may have taken descriptor 0 or 1 if ours were closed.
    if (chdir(start->dir) != 0 || dup2(start->errorPipe, 2) < 0 ||
        (start->errorPipe == 2 && fcntl(2, F_SETFD, 0) < 0))
        error = errno;
    for (int fd = 0; fd < 2 && error == 0; ++fd) {
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0 || (opened != fd && (dup2(opened, fd) < 0 || close(opened) != 0)))
            error = errno;
    }
    if (error == 0) {
        sigprocmask(SIG_SETMASK, &start->mask, nullptr);
        execve(start->path, start->argv, start->envp);
        error = errno;
    }
    start->error = error;
    _exit(127);
}

// Starts the child and waits until it runs the program: its pid, or -1 with `error` set.
pid_t startTied(ChildStart &start, int *error) {
    void *stack = mmap(nullptr, kChildStackBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) {
        *error = errno;
        return -1;
    }
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &start.mask);
    start.parent = getpid();
    start.error = 0;
    pid_t pid = clone(startChild, static_cast<char *>(stack) + kChildStackBytes,
                      CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
    *error = pid < 0 ? errno : start.error;
    pthread_sigmask(SIG_SETMASK, &start.mask, nullptr);
    munmap(stack, kChildStackBytes);
    if (pid > 0 && *error != 0) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
    return pid;
}

// The kernel's parent of a child is the thread that started it, and the tie ends the child when
// that thread ends, though the program goes on. Runs are started on the main thread, which lives
// as long as the program; one asked for on another thread, which may end while its run goes on,
// is started on this thread, which never ends.
class LastingThread {
  public:
    static void run(const std::function<void()> &work) {
        static LastingThread *const lasting = new LastingThread; // never ends, never destroyed
        lasting->hand(work);
    }

  private:
    LastingThread() { std::thread([this] { serve(); }).detach(); }

    void hand(const std::function<void()> &work) {
        const std::lock_guard oneAtATime(m_callers);
        std::unique_lock lock(m_mutex);
        m_work = &work;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_work == nullptr; });
    }
    [[noreturn]] void serve() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_work != nullptr; });
            (*m_work)();
            m_work = nullptr;
            m_changed.notify_all();
        }
    }

    std::mutex m_callers;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()> *m_work = nullptr;
};

} // namespace

struct Process::Running {
    pid_t pid = 0;
    int errorPipe = -1;
    qsizetype maxErrorBytes = 0;
    bool errorPipeEnded = false;
};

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
    ChildStart start;
    start.path = path.constData();
    start.argv = argv.data();
    start.envp = environ;
    start.dir = dir.constData();
    start.errorPipe = errPipe[1];
    int error = 0;
    pid_t pid = -1;
    if (gettid() == getpid())
        pid = startTied(start, &error);
    else
        LastingThread::run([&] { pid = startTied(start, &error); });
    close(errPipe[1]);
    if (pid < 0) {
        close(errPipe[0]);
        m_run.argumentsTooLong = error == E2BIG;
        m_run.startError = QString::fromLocal8Bit(std::strerror(error));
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

#ifdef Q_OS_WIN
// The job object every run belongs to, made once. It ends the runs still in it when it is
// closed, and the system closes it with the program's other handles however the program ends:
// quit, crashed, or ended in Task Manager. It is not inherited: a run holding it would keep it
// open.
static HANDLE runsJob() {
    static const HANDLE job = [] {
        HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made && !SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits,
                                             sizeof limits)) {
            CloseHandle(made);
            made = nullptr;
        }
        return made;
    }();
    return job;
}
#endif

struct Process::Running {
    QProcess process;
    qsizetype maxErrorBytes = 0;
#ifdef Q_OS_WIN
    PROCESS_INFORMATION *started = nullptr; // QProcess's own, filled in by CreateProcess
#endif
};

bool Process::start(const QString &program, const QStringList &args, const QString &cwd,
                    qsizetype maxErrorBytes) {
    m_run = {};
    auto running = std::make_unique<Running>();
    running->maxErrorBytes = maxErrorBytes;
    QProcess &process = running->process;
#ifdef Q_OS_WIN
    // Without a console window, and suspended until it is in the job: it runs no instruction
    // outside it, and a program that ends in between leaves no run behind.
    process.setCreateProcessArgumentsModifier(
        [started = &running->started](QProcess::CreateProcessArguments *a) {
            a->flags |= CREATE_NO_WINDOW | CREATE_SUSPENDED;
            *started = a->processInformation;
        });
#elif defined(Q_OS_LINUX)
    // Killed when the thread that starts it ends, as on Linux's own start; tied only when that is
    // the main thread, which lives as long as the program (QProcess starts on the calling thread).
    const pid_t parent = getpid();
    if (gettid() == parent)
        process.setChildProcessModifier([parent] {
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
                _exit(127);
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
#ifdef Q_OS_WIN
    // A run the job cannot take (no job could be made) runs all the same.
    if (HANDLE job = runsJob())
        AssignProcessToJobObject(job, running->started->hProcess);
    ResumeThread(running->started->hThread);
#endif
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
