/*
 * Chooses the encoder's file name and the way its process starts at compile time; off Windows,
 * hideConsole() leaves the process unchanged.
 */
#include "platform.h"

#include <QProcess>

namespace platform {

QString encoderFileName() {
#ifdef Q_OS_WIN
    return QStringLiteral("obkzint.exe");
#else
    return QStringLiteral("obkzint");
#endif
}

void hideConsole([[maybe_unused]] QProcess &process) {
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *args) {
        args->flags |= 0x08000000; // CREATE_NO_WINDOW
    });
#endif
}

} // namespace platform
