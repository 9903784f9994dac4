#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Everything that differs between operating systems lives in this folder: starting the encoder,
// the lock on the working image, and what the print system knows of a printer.
namespace platform {

enum class System { Windows, Other };

// The system this program was built for.
constexpr System thisSystem() {
#ifdef Q_OS_WIN
    return System::Windows;
#else
    return System::Other;
#endif
}

// The encoder's file name in the program folder: "obkzint.exe" on Windows, "obkzint" elsewhere.
QString encoderFileName(System system = thisSystem());

struct ProcessRun {
    bool started = false;
    bool argumentsTooLong = false; // the system refused the arguments, not the program
    QString startError;            // the system's reason when the program could not be started
    QByteArray errorOutput;        // the start of what it wrote to its standard error
};

// A program started and not yet waited for: started as runProcess starts it, so that the caller
// can do other work while it runs. Destroying one that is still running waits for it.
class Process {
  public:
    Process();
    ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    // Starts `program`; false, with the reason in what wait() returns, when it did not start.
    bool start(const QString &program, const QStringList &args, const QString &cwd,
               qsizetype maxErrorBytes);
    // Waits for it to exit, without a time limit; once waited for, returns the same again.
    ProcessRun wait();
    // Waits at most `ms` milliseconds for it to exit, keeping what it writes meanwhile; true once
    // it has exited (wait() then returns at once) or never started.
    bool waitFor(int ms);
    // Ends it at once and waits for it.
    void kill();

  private:
    struct Running;
    std::unique_ptr<Running> m_running;
    ProcessRun m_run;
};

// Starts `program` (an absolute path) with `args` passed as they are, never through a shell, in
// the working directory `cwd`, without a console window and with no input, and waits for it to
// exit without a time limit. Keeps at most `maxErrorBytes` of its standard error.
ProcessRun runProcess(const QString &program, const QStringList &args, const QString &cwd,
                      qsizetype maxErrorBytes);

} // namespace platform
