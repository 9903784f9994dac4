#include "testsupport.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

TempProgramFolder::TempProgramFolder(Encoder encoder) {
    if (encoder == RealEncoder)
        QFile::link(ZINT_EXECUTABLE, folder().encoder());
    else if (encoder == RecordingEncoder)
        QFile::copy(RECORDING_ENCODER, folder().encoder());
    QFile::copy(TEMPLATE_FILE, folder().reportTemplate());
}

void TempProgramFolder::write(const QString &name, const QByteArray &bytes) const {
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TempProgramFolder::read(const QString &name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempProgramFolder::exists(const QString &name) const { return QFile::exists(file(name)); }

QStringList TempProgramFolder::recordedCall() const {
    QStringList call;
    const QByteArray bytes = read("args.bin");
    for (const QByteArray &part : bytes.split('\0'))
        call << QString::fromLocal8Bit(part);
    if (!call.isEmpty())
        call.removeLast(); // after the final NUL
    return call;
}

std::optional<QString> ScriptedDialogs::askFile(QWidget *, const FileDialogSetup &setup) {
    asked << setup;
    const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    if (answer.isNull())
        return std::nullopt;
    return answer;
}

void ScriptedDialogs::message(QWidget *, MessageIcon icon, const QString &caption,
                              const QString &text) {
    messages << Message{icon, caption, text};
}

std::optional<QString> ScriptedDialogs::askText(QWidget *, const QString &, const QString &) {
    const QString answer = textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
    if (answer.isNull())
        return std::nullopt;
    return answer;
}

bool ScriptedDialogs::askPrinter(QWidget *, QPrinter &printer) {
    if (printerPdf.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printerPdf);
    return true;
}

QStringList decodeBarcodes(const QString &imagePath) {
    QProcess reader;
    reader.start("ZXingReader", {imagePath});
    reader.waitForFinished(60000);
    QStringList texts;
    const QString out = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression text(QStringLiteral("^Text:\\s+\"(.*)\"$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = text.globalMatch(out); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}

QStringList decodeBarcodes(const QImage &image) {
    QTemporaryFile file(QDir::tempPath() + "/ombarik-decode-XXXXXX.png");
    if (!file.open() || !image.save(&file, "PNG"))
        return {};
    file.close();
    return decodeBarcodes(file.fileName());
}

ActionsState exportPrintState(const WindowFixture &f) {
    const bool states[] = {f.child<QAction>("MenuEksporKeGambar")->isEnabled(),
                           f.child<QAction>("MenuPraCetak")->isEnabled(),
                           f.child<QPushButton>("bbtnEksporKeGambar")->isEnabled(),
                           f.child<QPushButton>("bbtnCetak")->isEnabled()};
    for (const bool state : states) {
        if (state != states[0])
            return ActionsMixed;
    }
    return states[0] ? ActionsEnabled : ActionsDisabled;
}

QByteArray pngBytes(const QSize &size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
