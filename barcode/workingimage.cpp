#include "workingimage.h"

#include "encoder.h"
#include "programfolder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLockFile>

namespace {

constexpr qint64 kMaxShownPixels = qint64(16384) * 16384; // 1 GiB at 32 bits a pixel
// A crashed instance's lock is broken at once (its process is gone); one that hangs is broken
// after this long.
constexpr int kStaleLockMs = 30'000;

// The system's reason why a file cannot be created in the folder.
QString whyNotWritable(const QString &path) {
    QFile probe(path);
    if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        probe.close();
        probe.remove();
        return QStringLiteral("Berkas kunci tidak dapat dibuat.");
    }
    return probe.errorString();
}

class FolderLock {
  public:
    explicit FolderLock(const ProgramFolder &folder)
        : m_path(folder.workingImageLock()), m_lock(m_path) {
        m_lock.setStaleLockTime(kStaleLockMs);
    }
    // Waits for other instances; false with the system's reason when no lock file can be made.
    bool lock(QString *why) {
        if (m_lock.lock())
            return true;
        *why = whyNotWritable(m_path);
        return false;
    }

  private:
    QString m_path;
    QLockFile m_lock; // unlocked when destroyed
};

} // namespace

EncodedPicture encodeWorkingImage(const ProgramFolder &folder, const QStringList &args,
                                  bool removeWhenRead) {
    EncodedPicture result;
    FolderLock lock(folder);
    if (!lock.lock(&result.detail)) {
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
    FolderLock lock(folder);
    QString why;
    if (lock.lock(&why))
        QFile::remove(folder.workingImage());
}
