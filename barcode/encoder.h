#pragma once

#include "platform.h"

#include <QString>
#include <QStringList>

class ProgramFolder;

// The outcome of one encoder run. The exit code is not examined: the working image is the
// one sign of success.
struct EncoderRun {
    bool started = false;
    QString startError;  // the system's reason when the encoder could not be started
    QString diagnostics; // what the encoder wrote to its standard error
};

// An encoder run started and not yet waited for, so that other work can go on while it runs;
// destroying one waits for it. Started as runEncoder starts it.
class StartedEncoder {
  public:
    StartedEncoder(const ProgramFolder &folder, const QStringList &args);
    // Waits for the encoder without a limit; once waited for, returns the same again.
    EncoderRun wait();

  private:
    platform::Process m_process;
    bool m_holdsNul = false; // an argument holds a NUL: the encoder is not started
};

// Starts the encoder by its absolute path in the program folder, with the program folder as its
// working directory, passes the arguments without any shell, and waits for it without a limit.
// Arguments holding a NUL cannot be passed whole: the encoder is not run and the diagnostics
// say why, as for data it refuses.
EncoderRun runEncoder(const ProgramFolder &folder, const QStringList &args);
