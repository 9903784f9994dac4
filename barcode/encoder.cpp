#include "encoder.h"

#include "programfolder.h"

StartedEncoder::StartedEncoder(const ProgramFolder &folder, const QStringList &args) {
    // An argument ends at its first NUL on every system: the encoder would get shortened data
    // and print a barcode of something else. Such data cannot be encoded at all.
    for (const QString &arg : args) {
        if (arg.contains(QChar(0))) {
            m_run = {true,
                     {},
                     QStringLiteral("Data berisi karakter NUL yang tidak dapat "
                                    "diteruskan ke program pembuat barcode.")};
            return;
        }
    }
    // The encoder's message is a line or two; keep a bounded amount of whatever it writes.
    if (m_process.start(folder.encoder(), args, folder.path(), 4096)) {
        m_waiting = true;
        return;
    }
    const platform::ProcessRun run = m_process.wait();
    if (run.argumentsTooLong) // the encoder is fine; the data is more than the system passes on
        m_run = {true,
                 {},
                 QStringLiteral("Data terlalu panjang untuk diteruskan ke program "
                                "pembuat barcode (%1).")
                     .arg(run.startError)};
    else
        m_run = {false, run.startError, {}};
}

EncoderRun StartedEncoder::wait() {
    if (m_waiting) {
        m_waiting = false;
        const platform::ProcessRun run = m_process.wait();
        m_run = {true, {}, QString::fromLocal8Bit(run.errorOutput).trimmed()};
    }
    return m_run;
}

EncoderRun runEncoder(const ProgramFolder &folder, const QStringList &args) {
    return StartedEncoder(folder, args).wait();
}
