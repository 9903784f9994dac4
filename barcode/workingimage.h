#pragma once

#include "filelock.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class ProgramFolder;
class StartedEncoder;

// What one encoder run left for this render cycle.
struct EncodedPicture {
    enum Outcome {
        Encoded,           // the picture and the encoder's PNG bytes are here
        NotEncoded,        // the encoder wrote no picture: it refused the data or an option
        FolderNotWritable, // the program folder cannot be written; `detail` is the system's reason
        LockTimedOut,      // another instance kept the lock 10 s; `detail` is the lock file
        StaleNotRemoved,   // an old working image is in the way; `detail` is the system's reason
        StartFailed,       // the encoder could not be started; `detail` is the system's reason
        TooLarge,          // the picture is too large to be held; `size` says how large
        Unreadable,        // the working image is not a picture; `detail` is the reader's reason
    };
    Outcome outcome = NotEncoded;
    QString detail; // for NotEncoded: what the encoder wrote to its standard error
    QByteArray png = {};
    QImage picture = {};
    QSize size = {};
};

// The encoder's PNG as the program holds a picture, read by Qt's own PNG reader (not by every
// image plugin there is, asked in turn whether the bytes are theirs). None larger than 16384 x
// 16384 pixels, which the preview would hold at 32 bits a pixel: `tooLarge` is then its size.
struct PngPicture {
    QImage picture; // null when not read
    QSize tooLarge; // valid when refused for its size
    QString error;  // the reader's reason when the bytes are not a picture
};
PngPicture readEncoderPng(const QByteArray &png);
// The same for a picture in another of the encoder's raster formats ("bmp").
PngPicture readEncoderPicture(const QByteArray &bytes, const char *format);

// Runs the encoder and takes its working image, while holding the program folder's lock, so
// that instances sharing the folder never delete, write or read each other's "out.png". An old
// working image is removed first, so that a picture from an earlier cycle is never taken as the
// result of this one. The picture and its bytes are held in memory from then on: the lock is
// released on return, before any dialog opens. A working image that cannot be read as a picture
// stays in the folder. With `removeWhenRead` (a cycle that only shows the picture) a working
// image that was read is removed before the lock is released, which ends its life there.
EncodedPicture encodeWorkingImage(const ProgramFolder &folder, const QStringList &args,
                                  bool removeWhenRead = false);

// The same cycle in two steps, so that other work can go on while the encoder runs: made, it
// takes the lock (waiting up to `lockWaitMs`), removes an old working image and starts the
// encoder; finish() waits for the encoder and takes the picture as encodeWorkingImage does. The
// lock is held from one to the other. One destroyed unfinished waits for its encoder and removes
// what it wrote.
class WorkingImageCycle {
  public:
    WorkingImageCycle(const ProgramFolder &folder, const QStringList &args, int lockWaitMs);
    ~WorkingImageCycle();
    WorkingImageCycle(const WorkingImageCycle &) = delete;
    WorkingImageCycle &operator=(const WorkingImageCycle &) = delete;

    const QStringList &args() const { return m_args; }
    // The lock is held and the encoder was set going: running, done, or refused at its start
    // (arguments too long, a missing program) as a cycle begun now would be.
    bool running() const { return bool(m_encoder); }
    EncodedPicture finish(bool removeWhenRead = false);

  private:
    EncodedPicture take(bool removeWhenRead);

    QString m_image;
    QStringList m_args;
    platform::FileLock m_lock;
    std::unique_ptr<StartedEncoder> m_encoder; // none before the cycle began or once finished
    EncodedPicture m_failure;                  // why the cycle did not begin
};

// Removes the working image at the end of a cycle, under the same lock; failures are ignored.
void removeWorkingImage(const ProgramFolder &folder);

// What the user is told when a cycle ends without a picture for a reason that is not the data's:
// the folder, the lock, an old working image, the encoder's start, a picture too large or not a
// picture. Empty for Encoded and NotEncoded.
QString workingImageProblem(const EncodedPicture &encoded, const ProgramFolder &folder);
