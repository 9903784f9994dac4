/*
 * Carries one barcode render from encoder arguments to a picture in memory, through a single image
 * file that instances share under a lock. Constructing a cycle locks, clears the old file and
 * starts the encoder; finish() waits for it, reads and decodes the file, then unlocks. A failure
 * at any step becomes an outcome with its detail, which workingImageProblem() later turns into the
 * user's text.
 */
#include "workingimage.h"

#include "encoder.h"
#include "filelock.h"
#include "programfolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

namespace {

// The limit is on the area, 268,435,456 pixels, not on either side: 20000 x 10000 is within it,
// 20000 x 14000 is over.
constexpr qint64 kMaxShownPixels = qint64(16384) * 16384; // 1 GiB at 32 bits a pixel

// The lock is the kernel's: a crashed instance's lock is gone with its process. One that hangs
// still holds it; after this long the render gives up rather than break another's lock.
constexpr int kLockWaitMs = 10'000;

} // namespace

PngPicture readEncoderPng(const QByteArray &png) {
    return readEncoderPicture(png, "png");
}

PngPicture readEncoderPicture(const QByteArray &bytes, const char *format) {
    PngPicture result;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // The size is asked for before decoding, so an oversized picture is refused without allocating
    // its pixels. The product is taken in 64 bits because two int sides could overflow. An invalid
    // size passes on to read(), which supplies the error.
    if (const QSize size = reader.size();
        size.isValid() && qint64(size.width()) * size.height() > kMaxShownPixels) {
        result.tooLarge = size;
        return result;
    }
    result.picture = reader.read();
    if (result.picture.isNull())
        result.error = reader.errorString();
    return result;
}

EncodedPicture encodeWorkingImage(const ProgramFolder &folder, const QStringList &args,
                                  bool removeWhenRead) {
    // The temporary cycle is destroyed after finish() has dropped the encoder, so its destructor
    // leaves a kept image alone.
    return WorkingImageCycle(folder, args, kLockWaitMs).finish(removeWhenRead);
}

WorkingImageCycle::WorkingImageCycle(const ProgramFolder &folder, const QStringList &args,
                                     int lockWaitMs)
    : m_image(folder.workingImage()), m_args(args), m_lock(folder.workingImageLock()) {
    // On Failed the detail filled in by lock() is kept; on TimedOut the lock file's path replaces
    // it.
    switch (m_lock.lock(lockWaitMs, &m_failure.detail)) {
    case platform::FileLock::Locked:
        break;
    case platform::FileLock::TimedOut:
        m_failure.outcome = EncodedPicture::LockTimedOut;
        m_failure.detail = folder.workingImageLock();
        return;
    case platform::FileLock::Failed:
        m_failure.outcome = EncodedPicture::FolderNotWritable;
        return;
    }
    QFile stale(m_image);
    if (stale.exists() && !stale.remove()) {
        m_failure.outcome = EncodedPicture::StaleNotRemoved;
        m_failure.detail = stale.errorString();
        return;
    }
    // Reached only with the lock held and no old image left. A failed start shows up later, in
    // take(), through wait().
    m_encoder = std::make_unique<StartedEncoder>(folder, args);
}

WorkingImageCycle::~WorkingImageCycle() {
    if (m_encoder) { // begun, never finished
        // Waiting comes first: an encoder still running could write the image again after its
        // removal.
        m_encoder->wait();
        QFile::remove(m_image); // under the lock, still held
    }
}

EncodedPicture WorkingImageCycle::finish(bool removeWhenRead) {
    EncodedPicture result = m_encoder ? take(removeWhenRead) : m_failure;
    // With no encoder left, the destructor neither waits nor removes the image.
    m_encoder.reset();
    m_lock.unlock(); // the picture is in memory: another instance may write its own now
    return result;
}

EncodedPicture WorkingImageCycle::take(bool removeWhenRead) {
    EncodedPicture result;
    const EncoderRun run = m_encoder->wait();
    if (!run.started) {
        result.outcome = EncodedPicture::StartFailed;
        result.detail = run.startError;
        return result;
    }
    QFile file(m_image);
    // The old image was removed before the start, so a missing file means this run wrote none.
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
    // Closed before the removal below, since Windows does not remove an open file.
    file.close();

    PngPicture read = readEncoderPng(result.png);
    if (read.tooLarge.isValid()) {
        result.outcome = EncodedPicture::TooLarge;
        result.size = read.tooLarge;
        // The bytes are dropped on failure, so png is filled only when the outcome is Encoded.
        result.png.clear();
        return result;
    }
    if (read.picture.isNull()) {
        result.outcome = EncodedPicture::Unreadable;
        result.detail = read.error;
        result.png.clear();
        return result;
    }
    result.picture = std::move(read.picture);
    result.outcome = EncodedPicture::Encoded;
    if (removeWhenRead)
        QFile::remove(m_image);
    return result;
}

void removeWorkingImage(const ProgramFolder &folder) {
    platform::FileLock lock(folder.workingImageLock());
    // Without the lock the image stays, and the next cycle clears it before encoding.
    if (lock.lock(kLockWaitMs) == platform::FileLock::Locked)
        QFile::remove(folder.workingImage());
}

QString workingImageProblem(const EncodedPicture &encoded, const ProgramFolder &folder) {
    const QString image = QDir::toNativeSeparators(folder.workingImage());
    switch (encoded.outcome) {
    case EncodedPicture::Encoded:
    case EncodedPicture::NotEncoded:
        return {};
    case EncodedPicture::FolderNotWritable:
        return QStringLiteral("Folder program tidak dapat ditulis, sehingga gambar barcode tidak "
                              "dapat dibuat: %1\n%2")
            .arg(QDir::toNativeSeparators(folder.path()), encoded.detail);
    case EncodedPicture::LockTimedOut:
        // The 10 seconds in the text repeat kLockWaitMs, so the two change together.
        return QStringLiteral("Ombarik lain memakai gambar kerja lebih dari 10 detik, sehingga "
                              "barcode tidak dibuat. Berkas kunci: %1\nTutup Ombarik lain yang "
                              "tidak menanggapi, lalu coba lagi.")
            .arg(QDir::toNativeSeparators(encoded.detail));
    case EncodedPicture::StaleNotRemoved:
        return QStringLiteral("Gambar lama tidak dapat dihapus: %1\n%2").arg(image, encoded.detail);
    case EncodedPicture::StartFailed:
        return QStringLiteral("Program pembuat barcode tidak dapat dijalankan: %1\n%2")
            .arg(QDir::toNativeSeparators(folder.encoder()), encoded.detail);
    case EncodedPicture::TooLarge:
        return QStringLiteral("Gambar barcode terlalu besar untuk ditampilkan: %1\n%2 x %3 piksel")
            .arg(image)
            .arg(encoded.size.width())
            .arg(encoded.size.height());
    // Covers both a file that would not open and bytes that would not decode; the detail comes
    // from whichever failed.
    case EncodedPicture::Unreadable:
        return QStringLiteral("Gambar barcode tidak dapat dimuat: %1\n%2")
            .arg(image, encoded.detail);
    }
    return {};
}
