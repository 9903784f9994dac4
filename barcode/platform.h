#pragma once

#include <QString>

class QProcess;

// Everything that differs between operating systems lives here.
namespace platform {

// The encoder's file name in the program folder: "obkzint.exe" on Windows, "obkzint" elsewhere.
QString encoderFileName();

// Sets up a process so that starting it shows no console window (Windows only).
void hideConsole(QProcess &process);

} // namespace platform
