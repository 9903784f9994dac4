/*
 * Runs the encoder once with its output sent to a folder made for that run, and returns the bytes
 * of the file it wrote. Every failure leaves through one lambda, which fills `error` if the caller
 * gave one and returns an empty optional.
 */
#include "encodeas.h"

#include "encoder.h"
#include "programfolder.h"
#include "runfolder.h"
#include "workingimage.h"

#include <QFile>

std::optional<QByteArray> encodeAs(const ProgramFolder &folder, const QStringList &renderArgs,
                                   ImageFormat format, QString *error) {
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    RunFolder dir(folder, QStringLiteral("gambar"));
    if (!dir.isValid())
        return fail(workingImageProblem(
            {.outcome = EncodedPicture::FolderNotWritable, .detail = dir.errorString()}, folder));
    const QString name = QStringLiteral("barcode.") + extensionOf(format);
    // The path is relative because the encoder's working directory is the program folder.
    const EncoderRun run =
        runEncoder(folder, outputFileArgs(renderArgs, format, dir.relative(name)));
    if (!run.started)
        return fail(workingImageProblem(
            {.outcome = EncodedPicture::StartFailed, .detail = run.startError}, folder));
    QFile file(dir.filePath(name));
    // Refused data ends here too: the run counts as started, no file appears, and the diagnostics
    // supply the reason.
    if (!file.exists()) {
        const QString said = run.diagnostics.trimmed();
        return fail(
            QStringLiteral("Program pembuat barcode tidak menulis berkas %1.%2")
                .arg(extensionOf(format).toUpper(), said.isEmpty() ? QString() : "\n" + said));
    }
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    return file.readAll();
}
