#include "workingimage.h"

#include "encoder.h"
#include "filelock.h"
#include "programfolder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

constexpr qint64 kMaxShownPixels = qint64(16384) * 16384; // 1 GiB at 32 bits a pixel

// The lock is the kernel's: a crashed instance's lock is gone with its process. One that hangs
// still holds it; after this long the render gives up rather than break another's lock.
constexpr int kLockWaitMs = 10'000;

} // namespace

EncodedPicture encodeWorkingImage(const ProgramFolder &folder, const QStringList &args,
                                  bool removeWhenRead) {
    EncodedPicture result;
    platform::FileLock lock(folder.workingImageLock());
    switch (lock.lock(kLockWaitMs, &result.detail)) {
    case platform::FileLock::Locked:
        break;
    case platform::FileLock::TimedOut:
        result.outcome = EncodedPicture::LockTimedOut;
        result.detail = folder.workingImageLock();
        return result;
    case platform::FileLock::Failed:
        result.outcome = EncodedPicture::FolderNotWritable;
        return result;
    }
    const QString image = folder.workingImage();
    QFile stale(image);
    if (stale.exists() && !stale.remove()) {
        result.outcome = EncodedPicture::StaleNotRemoved;
        result.detail = stale.errorString();
        return result;
    }

    const EncoderRun run = runEncoder(folder, args);
    if (!run.started) {
        result.outcome = EncodedPicture::StartFailed;
        result.detail = run.startError;
        return result;
    }
    QFile file(image);
    if (!file.exists()) {
        result.outcome = EncodedPicture::NotEncoded;
        result.detail = run.diagnostics;
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.outcome = EncodedPicture::Unreadable;
        result.detail = file.errorString();
        return result;
    }
    result.png = file.readAll();
    file.close();

    QBuffer buffer(&result.png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The preview holds the picture at 32 bits a pixel: a 1-bit picture that decodes within
    // Qt's limits could still need gigabytes there. Refuse those like an unreadable picture.
    if (const QSize size = reader.size();
        size.isValid() && qint64(size.width()) * size.height() > kMaxShownPixels) {
        result.outcome = EncodedPicture::TooLarge;
        result.size = size;
        result.png.clear();
        return result;
    }
    result.picture = reader.read();
    if (result.picture.isNull()) {
        result.outcome = EncodedPicture::Unreadable;
        result.detail = reader.errorString();
        result.png.clear();
        return result;
    }
    result.outcome = EncodedPicture::Encoded;
    if (removeWhenRead)
        QFile::remove(image);
    return result;
}

void removeWorkingImage(const ProgramFolder &folder) {
    platform::FileLock lock(folder.workingImageLock());
    if (lock.lock(kLockWaitMs) == platform::FileLock::Locked)
        QFile::remove(folder.workingImage());
}
