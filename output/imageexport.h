#pragma once

#include "encoderargs.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QMimeData;

// The export dialog's filters, PNG first; one for each format.
QStringList exportFilters();

// The format a name chosen in the export dialog is written in: its extension's where that is
// .png, .svg, .eps or .emf in any case; otherwise the chosen filter's. A name without one of
// these keeps its name as chosen, no extension added.
ImageFormat exportFormat(const QString &fileName, const QString &chosenFilter);

// Writes the encoder's file, byte for byte as the encoder wrote it, to the chosen path. The
// bytes go to a temporary file in the target folder that replaces the target only when
// complete, so an existing file stays whole when the export fails. Returns false with the
// system's reason on failure.
bool exportPicture(const QByteArray &png, const QString &target, QString *error = nullptr);

// True when `target` names the file `protectedFile` (the working image, which the render cycle
// removes): an export there would be lost. Compares the files, not the spellings.
bool isSameFile(const QString &target, const QString &protectedFile);

// What "Salin" puts on the clipboard: the picture (as the system's picture formats and as the
// encoder's PNG bytes) for office programs, and the SVG text, where there is one, for drawing
// programs. The caller hands it to the clipboard, which owns it.
QMimeData *barcodeMimeData(const QByteArray &png, const QImage &picture, const QByteArray &svg);
