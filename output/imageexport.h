#pragma once

#include <QByteArray>
#include <QString>

// Writes the encoder's picture, byte for byte as the encoder wrote it, to the chosen path. The
// bytes go to a temporary file in the target folder that replaces the target only when
// complete, so an existing file stays whole when the export fails. Returns false with the
// system's reason on failure.
bool exportPicture(const QByteArray &png, const QString &target, QString *error = nullptr);

// True when `target` names the file `protectedFile` (the working image, which the render cycle
// removes): an export there would be lost. Compares the files, not the spellings.
bool isSameFile(const QString &target, const QString &protectedFile);
