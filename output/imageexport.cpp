#include "imageexport.h"

#include "savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>

namespace {
struct Filter {
    ImageFormat format;
    const char *text;
};
constexpr Filter kFilters[] = {
    {ImageFormat::Png, "Gambar PNG (*.png)"},
    {ImageFormat::Svg, "Gambar vektor SVG (*.svg)"},
    {ImageFormat::Eps, "PostScript EPS (*.eps)"},
    {ImageFormat::Emf, "Windows EMF (*.emf)"},
};
} // namespace

QStringList exportFilters() {
    QStringList filters;
    for (const Filter &filter : kFilters)
        filters << QString::fromUtf8(filter.text);
    return filters;
}

ImageFormat exportFormat(const QString &fileName, const QString &chosenFilter) {
    const QString extension = QFileInfo(fileName).suffix();
    for (const Filter &filter : kFilters) {
        if (extension.compare(extensionOf(filter.format), Qt::CaseInsensitive) == 0)
            return filter.format;
    }
    for (const Filter &filter : kFilters) {
        if (chosenFilter == QLatin1String(filter.text))
            return filter.format;
    }
    return ImageFormat::Png;
}

bool exportPicture(const QByteArray &png, const QString &target, QString *error) {
    return platform::saveWhole(target, png, error);
}

namespace {
// Whether two paths name one file by folder and name; the file itself need not exist.
bool sameName(const QFileInfo &a, const QFileInfo &b) {
    const QString dirA = a.absoluteDir().canonicalPath();
    const QString dirB = b.absoluteDir().canonicalPath();
    if (dirA.isEmpty() || dirB.isEmpty())
        return a.absoluteFilePath() == b.absoluteFilePath();
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return dirA.compare(dirB, cs) == 0 && a.fileName().compare(b.fileName(), cs) == 0;
}
} // namespace

bool isSameFile(const QString &target, const QString &protectedFile) {
    QFileInfo a(target);
    const QFileInfo b(protectedFile);
    if (sameName(a, b))
        return true;
    // A link to the working image is the working image too, even while the working image is
    // absent (a save through the link would create it, and the cycle would remove it).
    for (int hops = 0; a.isSymLink() && hops < 40; ++hops) {
        a = QFileInfo(a.symLinkTarget());
        if (sameName(a, b))
            return true;
    }
    return false;
}

QMimeData *barcodeMimeData(const QByteArray &png, const QImage &picture, const QByteArray &svg) {
    auto *data = new QMimeData;
    data->setImageData(picture);
    data->setData(QStringLiteral("image/png"), png);
    if (!svg.isEmpty())
        data->setData(QStringLiteral("image/svg+xml"), svg);
    return data;
}
