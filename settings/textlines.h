#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// Lines of a small text file in the system's 8-bit encoding, ended by CR LF or LF.
struct TextLines {
    QStringList lines;
    bool failed = false; // reading stopped early because the device reported an error
};

// More than the settings file or a hand-off file can hold, whatever their data.
constexpr qint64 kMaxTextFileBytes = 1024 * 1024;

// Reads at most maxLines lines and stops there, and at most kMaxTextFileBytes: a line that runs
// past them ends there. An empty file gives one empty line; a final line end does not start
// another line. Any bytes are taken: NUL, invalid encodings, very long lines.
TextLines readTextLines(QIODevice &device, int maxLines);

// Opens the file and reads it as above; failed when it cannot be opened or read, or is no
// regular file (a folder, a device, a pipe whose opening would wait for its writer).
TextLines readTextFile(const QString &path, int maxLines);
