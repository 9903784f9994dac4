#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The settings file keeps twelve lines: the symbology's entry number, the four "Barcode" texts,
// the three check boxes as "1"/"0" and the four "Print" texts. The data is never stored.
namespace settingsfile {

constexpr int kLineCount = 12;

QStringList defaultLines();

// The file's bytes: each line in the system's 8-bit encoding followed by CR LF.
QByteArray encode(const QStringList &lines);

// Writes the lines through a temporary file that replaces the target only once complete, so a
// failed save leaves an earlier file whole. Returns false with the system's reason on failure.
bool write(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace settingsfile
