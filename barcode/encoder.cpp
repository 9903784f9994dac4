#include "encoder.h"

#include "platform.h"
#include "programfolder.h"

#include <QProcess>

EncoderRun runEncoder(const ProgramFolder &folder, const QStringList &args) {
    QProcess process;
    platform::hideConsole(process);
    process.setWorkingDirectory(folder.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProgram(folder.encoder());
    process.setArguments(args);
    process.start(QIODevice::ReadOnly);

    EncoderRun run;
    if (!process.waitForStarted(-1)) {
        run.startError = process.errorString();
        return run;
    }
    run.started = true;
    process.waitForFinished(-1);
    // The encoder's message is a line or two; keep a bounded amount of whatever it wrote.
    run.diagnostics = QString::fromLocal8Bit(process.readAllStandardError().left(4096)).trimmed();
    return run;
}
