#include "encoder.h"

#include "platform.h"
#include "programfolder.h"

EncoderRun runEncoder(const ProgramFolder &folder, const QStringList &args) {
    // An argument ends at its first NUL on every system: the encoder would get shortened data
    // and print a barcode of something else. Such data cannot be encoded at all.
    for (const QString &arg : args) {
        if (arg.contains(QChar(0)))
            return {true,
                    {},
                    QStringLiteral("Data berisi karakter NUL yang tidak dapat "
                                   "diteruskan ke program pembuat barcode.")};
    }
    // The encoder's message is a line or two; keep a bounded amount of whatever it writes.
    const platform::ProcessRun run =
        platform::runProcess(folder.encoder(), args, folder.path(), 4096);
    if (run.argumentsTooLong) // the encoder is fine; the data is more than the system passes on
        return {true,
                {},
                QStringLiteral("Data terlalu panjang untuk diteruskan ke program "
                               "pembuat barcode (%1).")
                    .arg(run.startError)};
    return {run.started, run.startError, QString::fromLocal8Bit(run.errorOutput).trimmed()};
}
