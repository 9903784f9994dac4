#pragma once

#include "encoderargs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class ProgramFolder;

// The render's symbol (its encoder arguments) as the encoder itself writes it in `format`: into a
// folder of this run's own in the program folder, then read into memory and the folder removed.
// It neither waits for nor touches the working image. None when the encoder cannot be started or
// writes no file; `error` then says why, in Indonesian with the system's or the encoder's words.
std::optional<QByteArray> encodeAs(const ProgramFolder &folder, const QStringList &renderArgs,
                                   ImageFormat format, QString *error);
