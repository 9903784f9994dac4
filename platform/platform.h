#pragma once

#include <QString>
#include <QStringList>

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

// Starts `program` (an absolute path) with `args` passed as they are, never through a shell, in
// the working directory `cwd`, without a console window and with no input, and waits for it to
// exit without a time limit. Keeps at most `maxErrorBytes` of its standard error.
ProcessRun runProcess(const QString &program, const QStringList &args, const QString &cwd,
                      qsizetype maxErrorBytes);

} // namespace platform
