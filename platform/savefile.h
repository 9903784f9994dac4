#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Files written whole or not at all, through a temporary file beside them (QSaveFile): the file
// there is replaced only once every byte of the new one is on the disk.
namespace platform {

// Ends the writing of `file`, opened and written by the caller: the temporary file takes the
// file's place only when every byte reached the disk. A write that stopped short (a full disk, a
// file too large) leaves the file there as it was and returns false, with the system's reason.
// QSaveFile alone reports such a write as done: its writes go to a buffer, and a buffer that
// cannot be written at the end does not stop commit().
bool finishSave(QSaveFile &file, QString *error);

// Writes `bytes` as the whole of the file at `path`, as finishSave ends it.
bool saveWhole(const QString &path, const QByteArray &bytes, QString *error);

} // namespace platform
