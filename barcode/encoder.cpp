#include "encoder.h"

#include "programfolder.h"

#include <algorithm>

StartedEncoder::StartedEncoder(const ProgramFolder &folder, const QStringList &args) {
    // An argument ends at its first NUL on every system: the encoder would get shortened data
    // and print a barcode of something else. Such data cannot be encoded at all.
    m_holdsNul = std::any_of(args.cbegin(), args.cend(),
                             [](const QString &arg) { return arg.contains(QChar(0)); });
    // The encoder's message is a line or two; keep a bounded amount of whatever it writes.
    if (!m_holdsNul)
        m_process.start(folder.encoder(), args, folder.path(), 4096);
}

EncoderRun StartedEncoder::wait() {
    if (m_holdsNul)
        return {true,
                {},
                QStringLiteral("Data berisi karakter NUL yang tidak dapat "
                               "diteruskan ke program pembuat barcode.")};
    const platform::ProcessRun run = m_process.wait();
    if (run.argumentsTooLong) // the encoder is fine; the data is more than the system passes on
        return {true,
                {},
                QStringLiteral("Data terlalu panjang untuk diteruskan ke program "
                               "pembuat barcode (%1).")
                    .arg(run.startError)};
    return {run.started, run.startError, QString::fromLocal8Bit(run.errorOutput).trimmed()};
}

EncoderRun runEncoder(const ProgramFolder &folder, const QStringList &args) {
    return StartedEncoder(folder, args).wait();
}
