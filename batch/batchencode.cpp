#include "batchencode.h"

#include "encodermessages.h"
#include "platform.h"
#include "programfolder.h"
#include "runfolder.h"
#include "workingimage.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

// The encoder's batch mode keeps a symbol's height for the next line: where the height follows
// from the data (the stacked symbols), a line's picture would depend on the line before it.
// Composite symbols take their linear part as an option of its own, one per code.
const QSet<int> kSingleRunSymbologies = {23, 24, 55, 56, 74, 81, 84, 106, 108};

// The batch mode reads at most this many bytes a line.
constexpr qsizetype kMaxLineBytes = 17000;

// What the encoder writes to standard error in batch mode: a line for each line of the file it
// refused or warned about, and little else.
constexpr qsizetype kMaxErrorBytes = 16 * 1024 * 1024;

QString pictureName(int line) {
    return QStringLiteral("%1.png").arg(line, 6, 10, QChar(u'0'));
}

// A picture the encoder wrote, as the render reads it; an empty reason when it was read.
QImage readPicture(const QString &path, QString *reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return {};
    }
    const PngPicture read = readEncoderPng(file.readAll());
    if (read.tooLarge.isValid())
        *reason = QStringLiteral("Gambar barcode terlalu besar untuk ditampilkan: %1 x %2 piksel")
                      .arg(read.tooLarge.width())
                      .arg(read.tooLarge.height());
    else if (read.picture.isNull())
        *reason = QStringLiteral("Gambar barcode tidak dapat dimuat: %1").arg(read.error);
    return read.picture;
}

// One encoder run over the codes of one symbology, each a line of a file in a folder of this
// run's own, the pictures numbered by line. Progress counts the pictures written.
bool runBatch(const ProgramFolder &folder, const BarcodeOptions &options,
              const QList<BatchCode> &codes, BatchPictures &result,
              const std::function<bool(int)> &progress) {
    RunFolder dir(folder, QStringLiteral("batch"));
    if (!dir.isValid()) {
        result.stopped = workingImageProblem(
            {.outcome = EncodedPicture::FolderNotWritable, .detail = dir.errorString()}, folder);
        return false;
    }
    QFile list(dir.filePath(QStringLiteral("kode.txt")));
    QByteArray lines;
    for (const BatchCode &code : codes)
        lines += code.code.toUtf8() + '\n';
    if (!list.open(QIODevice::WriteOnly) || list.write(lines) != lines.size() || !list.flush()) {
        result.stopped = QStringLiteral("Daftar kode tidak dapat ditulis: %1\n%2")
                             .arg(QDir::toNativeSeparators(list.fileName()), list.errorString());
        return false;
    }
    list.close();

    BarcodeOptions one = options;
    one.data.clear();
    QStringList args = buildEncoderArgs(one);
    args.removeLast(); // the data and its "-d": the lines of the file instead
    args.removeLast();
    args << QStringLiteral("--batch") << QStringLiteral("-o")
         << dir.relative(QStringLiteral("~~~~~~.png")) << QStringLiteral("-i")
         << dir.relative(QStringLiteral("kode.txt"));
    platform::Process encoder;
    if (!encoder.start(folder.encoder(), args, folder.path(), kMaxErrorBytes)) {
        result.stopped = workingImageProblem(
            {.outcome = EncodedPicture::StartFailed, .detail = encoder.wait().startError}, folder);
        return false;
    }
    QDir pictures(dir.path(), QStringLiteral("*.png"), QDir::NoSort, QDir::Files);
    while (!encoder.waitFor(40)) {
        pictures.refresh();
        if (progress && !progress(int(pictures.count()))) {
            encoder.kill();
            result.cancelled = true;
            return false;
        }
    }
    // "On line 3: Error 284: Invalid character in data (digits and "+" only)"
    QMap<int, QString> said;
    static const QRegularExpression onLine(QStringLiteral("^On line (\\d+): (.*)$"),
                                           QRegularExpression::MultilineOption);
    const QString errors = QString::fromUtf8(encoder.wait().errorOutput);
    for (auto it = onLine.globalMatch(errors); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        said[match.captured(1).toInt()] += match.captured(2).trimmed();
    }
    for (int i = 0; i < codes.size(); ++i) {
        const BatchCode &code = codes.at(i);
        const QString path = dir.filePath(pictureName(i + 1));
        one.data = code.code;
        if (!QFile::exists(path)) {
            result.refused.insert(code, refusalReason(one, said.value(i + 1)));
            continue;
        }
        QString unreadable;
        const QImage picture = readPicture(path, &unreadable);
        if (picture.isNull())
            result.refused.insert(code, unreadable);
        else
            result.pictures.insert(code, oneBitPicture(picture));
    }
    return true;
}

} // namespace

bool batchCarries(const QString &symbology, const QString &code) {
    const auto number = fieldInteger(symbology);
    if (!number || kSingleRunSymbologies.contains(*number) || isComposite(symbology))
        return false;
    // A line ends at a line feed, loses a carriage return before it, and is read as bytes up to
    // a limit; a NUL cannot be passed as data at all.
    return !code.isEmpty() && !code.contains(u'\n') && !code.endsWith(u'\r') &&
           !code.contains(QChar(0)) && code.toUtf8().size() < kMaxLineBytes;
}

QImage oneBitPicture(const QImage &picture) {
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // The encoder's own PNG is one bit already, white 0 and black 1: its bits are turned over.
    if (picture.format() == QImage::Format_Mono && picture.colorCount() == 2) {
        const QList<QRgb> table = picture.colorTable();
        if (table == QList<QRgb>{black, white})
            return picture;
        if (table == QList<QRgb>{white, black}) {
            QImage mono = picture;
            mono.invertPixels();
            mono.setColorTable({black, white});
            return mono;
        }
    }
    QImage mono =
        picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
    // Black as 0 and white as 1: the form a PDF writer keeps as a one-bit image.
    if (mono.colorCount() == 2 && mono.color(0) != black) {
        mono.invertPixels();
        mono.setColorTable({black, white});
    }
    // Only a picture of pure black and white is held as one bit; any other stays as it is.
    return mono.convertToFormat(QImage::Format_RGB32) ==
                   picture.convertToFormat(QImage::Format_RGB32)
               ? mono
               : picture;
}

BatchPictures encodeCodes(const ProgramFolder &folder, const BarcodeOptions &options,
                          const QList<BatchCode> &codes,
                          const std::function<bool(int, int)> &progress) {
    BatchPictures result;
    BarcodeOptions one = options;
    one.scale = normalizedScale(options.scale);
    const int total = int(codes.size());
    int done = 0;
    // One encoder run for the codes of each symbology that its batch mode reads as they are.
    QMap<QString, QList<BatchCode>> batches;
    QList<BatchCode> singles;
    for (const BatchCode &code : codes) {
        if (batchCarries(code.symbology, code.code))
            batches[code.symbology].append(code);
        else
            singles.append(code);
    }
    for (auto it = batches.cbegin(); it != batches.cend(); ++it) {
        one.symbologyNumber = it.key();
        const bool ran = runBatch(folder, one, it.value(), result, [&](int written) {
            return !progress || progress(done + written, total);
        });
        if (!ran)
            return result;
        done += int(it.value().size());
        if (progress && !progress(done, total)) {
            result.cancelled = done < total;
            return result;
        }
    }
    // The others one run each, through the working image as a render goes.
    for (const BatchCode &code : std::as_const(singles)) {
        one.data = code.code;
        one.symbologyNumber = code.symbology;
        const EncodedPicture encoded =
            encodeWorkingImage(folder, buildEncoderArgs(one), /*removeWhenRead=*/true);
        switch (encoded.outcome) {
        case EncodedPicture::Encoded:
            result.pictures.insert(code, oneBitPicture(encoded.picture));
            break;
        case EncodedPicture::NotEncoded:
            result.refused.insert(code, refusalReason(one, encoded.detail));
            break;
        case EncodedPicture::TooLarge:
        case EncodedPicture::Unreadable:
            result.refused.insert(code, workingImageProblem(encoded, folder));
            break;
        default:
            result.stopped = workingImageProblem(encoded, folder);
            return result;
        }
        ++done;
        if (progress && !progress(done, total)) {
            result.cancelled = done < total;
            return result;
        }
    }
    return result;
}

QList<BatchCode> distinctCodes(const QList<BatchCode> &codes) {
    QList<BatchCode> out;
    QSet<BatchCode> seen;
    for (const BatchCode &code : codes) {
        if (!seen.contains(code)) {
            seen.insert(code);
            out << code;
        }
    }
    return out;
}
