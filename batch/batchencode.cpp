#include "batchencode.h"

#include "encodermessages.h"
#include "platform.h"
#include "programfolder.h"
#include "runfolder.h"
#include "workingimage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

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

// The batch runs write BMP: the same pixels as their PNG (the encoder draws one picture and
// writes it in the format asked for), without the compression that took most of a run's time
// at a large "Skala".
QString pictureName(int line) {
    return QStringLiteral("%1.bmp").arg(line, 6, 10, QChar(u'0'));
}

// A picture the encoder wrote, as the render reads it; an empty reason when it was read.
QImage readPicture(const QString &path, QString *reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return {};
    }
    const PngPicture read = readEncoderPicture(file.readAll(), "bmp");
    if (read.tooLarge.isValid())
        *reason = QStringLiteral("Gambar barcode terlalu besar untuk ditampilkan: %1 x %2 piksel")
                      .arg(read.tooLarge.width())
                      .arg(read.tooLarge.height());
    else if (read.picture.isNull())
        *reason = QStringLiteral("Gambar barcode tidak dapat dimuat: %1").arg(read.error);
    return read.picture;
}

// Codes a run is worth starting for: below this, a run's start costs more than it shares.
constexpr int kLeastCodesARun = 48;
constexpr int kMostRuns = 8;

// One encoder run in batch mode over some codes of one symbology, each a line of a file in a
// folder of the run's own, its pictures numbered by line. Its pictures are taken (and their
// files removed) while it runs: a picture is complete once a later line's exists.
class BatchRun {
  public:
    BatchRun(const ProgramFolder &folder, QList<BatchCode> codes)
        : m_folder(folder), m_codes(std::move(codes)), m_dir(folder, QStringLiteral("batch")) {}

    // Starts the encoder; false with `stopped` set when it cannot be.
    bool start(const BarcodeOptions &options, QString *stopped) {
        if (!m_dir.isValid()) {
            *stopped = workingImageProblem(
                {.outcome = EncodedPicture::FolderNotWritable, .detail = m_dir.errorString()},
                m_folder);
            return false;
        }
        QFile list(m_dir.filePath(QStringLiteral("kode.txt")));
        QByteArray lines;
        for (const BatchCode &code : std::as_const(m_codes))
            lines += code.code.toUtf8() + '\n';
        if (!list.open(QIODevice::WriteOnly) || list.write(lines) != lines.size() ||
            !list.flush()) {
            *stopped = QStringLiteral("Daftar kode tidak dapat ditulis: %1\n%2")
                           .arg(QDir::toNativeSeparators(list.fileName()), list.errorString());
            return false;
        }
        list.close();
        m_options = options;
        m_options.data.clear();
        QStringList args = buildEncoderArgs(m_options);
        args.removeLast(); // the data and its "-d": the lines of the file instead
        args.removeLast();
        args << QStringLiteral("--batch") << QStringLiteral("-o")
             << m_dir.relative(QStringLiteral("~~~~~~.bmp")) << QStringLiteral("-i")
             << m_dir.relative(QStringLiteral("kode.txt"));
        if (!m_encoder.start(m_folder.encoder(), args, m_folder.path(), kMaxErrorBytes)) {
            *stopped = workingImageProblem(
                {.outcome = EncodedPicture::StartFailed, .detail = m_encoder.wait().startError},
                m_folder);
            return false;
        }
        return true;
    }

    // Waits at most `ms` for the encoder, then takes the pictures complete so far. True once
    // every line is taken.
    bool poll(int ms, BatchPictures &result) {
        if (m_done)
            return true;
        const bool ended = m_encoder.waitFor(ms);
        int complete = int(m_codes.size()); // every line, once the encoder has ended
        if (!ended) {
            complete = 0;
            const QStringList names =
                QDir(m_dir.path(), QStringLiteral("*.bmp"), QDir::NoSort, QDir::Files).entryList();
            for (const QString &name : names)
                complete = std::max(complete, name.chopped(4).toInt() - 1);
        }
        for (; m_taken < complete; ++m_taken)
            take(m_taken + 1, result);
        if (ended)
            finish(result);
        return m_done = ended;
    }

    int taken() const { return m_taken; }
    void kill() { m_encoder.kill(); }

  private:
    void take(int line, BatchPictures &result) {
        const QString path = m_dir.filePath(pictureName(line));
        if (!QFileInfo::exists(path)) {
            m_missing << line; // refused: the encoder says why on its standard error
            return;
        }
        QString unreadable;
        const QImage picture = readPicture(path, &unreadable);
        QFile::remove(path);
        const BatchCode &code = m_codes.at(line - 1);
        if (picture.isNull())
            result.refused.insert(code, unreadable);
        else
            result.pictures.insert(code, PagePicture::compacted(oneBitPicture(picture)));
    }

    void finish(BatchPictures &result) {
        // "On line 3: Error 284: Invalid character in data (digits and "+" only)"
        QMap<int, QString> said;
        static const QRegularExpression onLine(QStringLiteral("^On line (\\d+): (.*)$"),
                                               QRegularExpression::MultilineOption);
        const QString errors = QString::fromUtf8(m_encoder.wait().errorOutput);
        for (auto it = onLine.globalMatch(errors); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            said[match.captured(1).toInt()] += match.captured(2).trimmed();
        }
        BarcodeOptions one = m_options;
        for (const int line : std::as_const(m_missing)) {
            const BatchCode &code = m_codes.at(line - 1);
            one.data = code.code;
            result.refused.insert(code, refusalReason(one, said.value(line)));
        }
    }

    const ProgramFolder &m_folder;
    QList<BatchCode> m_codes;
    RunFolder m_dir;
    BarcodeOptions m_options;
    platform::Process m_encoder;
    QList<int> m_missing;
    int m_taken = 0;
    bool m_done = false;
};

// The codes of one symbology in encoder runs side by side, one a processor core: the encoder
// uses one core a run. Progress counts the pictures taken.
bool runBatches(const ProgramFolder &folder, const BarcodeOptions &options,
                const QList<BatchCode> &codes, BatchPictures &result,
                const std::function<bool(int)> &progress) {
    const int cores = std::clamp(QThread::idealThreadCount(), 1, kMostRuns);
    const int count = int(codes.size());
    const int runs = std::clamp(count / kLeastCodesARun, 1, cores);
    std::vector<std::unique_ptr<BatchRun>> started;
    for (int i = 0; i < runs; ++i) {
        const int from = int(qint64(count) * i / runs);
        const int to = int(qint64(count) * (i + 1) / runs);
        started.push_back(std::make_unique<BatchRun>(folder, codes.mid(from, to - from)));
        if (!started.back()->start(options, &result.stopped)) {
            for (auto &run : started)
                run->kill();
            return false;
        }
    }
    for (;;) {
        bool all = true;
        int taken = 0;
        for (auto &run : started) {
            // The first still running is waited for a moment, the others only looked at.
            all = run->poll(all ? 40 : 0, result) && all;
            taken += run->taken();
        }
        if (all)
            return true;
        if (progress && !progress(taken)) {
            for (auto &run : started)
                run->kill();
            result.cancelled = true;
            return false;
        }
    }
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
        const bool ran = runBatches(folder, one, it.value(), result, [&](int written) {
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
            result.pictures.insert(code, PagePicture::compacted(oneBitPicture(encoded.picture)));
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
