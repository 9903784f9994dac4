#include "encoder.h"

#include "platform.h"
#include "programfolder.h"

EncoderRun runEncoder(const ProgramFolder &folder, const QStringList &args) {
    // The encoder's message is a line or two; keep a bounded amount of whatever it writes.
    const platform::ProcessRun run =
        platform::runProcess(folder.encoder(), args, folder.path(), 4096);
    return {run.started, run.startError, QString::fromLocal8Bit(run.errorOutput).trimmed()};
}
