#include "labelimage.h"

#include "images.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTransform>

#include <algorithm>
#include <cmath>

#ifdef OMBARIK_SVG
#include <QSvgRenderer>
#endif

namespace label {

namespace {

QString tooLarge(QSize size) {
    return QStringLiteral("gambar %1 x %2 piksel terlalu besar: paling banyak %3 juta piksel")
        .arg(size.width())
        .arg(size.height())
        .arg(kMaxImagePixels / 1'000'000);
}

bool withinPixels(QSize size) {
    return size.width() > 0 && size.height() > 0 &&
           qint64(size.width()) * size.height() <= kMaxImagePixels;
}

#ifdef OMBARIK_SVG
// `size` made smaller, its proportions kept, until it is within the limit.
QSize boundedPixels(QSizeF size) {
    const double pixels = size.width() * size.height();
    if (pixels > double(kMaxImagePixels))
        size *= std::sqrt(double(kMaxImagePixels) / pixels);
    return QSize(std::max(1, int(std::floor(size.width()))),
                 std::max(1, int(std::floor(size.height()))));
}
#endif

// The picture as its EXIF orientation says it was taken, as Qt's reader turns it.
QImage oriented(const QImage &image, int orientation) {
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.transformed(QTransform().rotate(180));
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

bool qtReadsJpeg() {
    static const bool reads = QImageReader::supportedImageFormats().contains("jpeg");
    return reads;
}

// An SVG that names other files (an <image> of a file, a link elsewhere) would draw what is on
// the computer that prints it; one with entities of its own could grow without end.
QString svgProblem(const QByteArray &bytes) {
    static const QRegularExpression elsewhere(QStringLiteral("href\\s*=\\s*[\"']\\s*(?!#|data:)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(bytes);
    if (text.contains(QLatin1String("<!ENTITY")))
        return QStringLiteral("gambar SVG tidak boleh berisi deklarasi ENTITY");
    if (elsewhere.match(text).hasMatch())
        return QStringLiteral("gambar SVG tidak boleh merujuk berkas lain");
    return {};
}

} // namespace

ImageFormat imageFormat(const QByteArray &bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return ImageFormat::Png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return ImageFormat::Jpeg;
    const QByteArray start = bytes.left(4096);
    qsizetype first = 0;
    if (start.startsWith("\xef\xbb\xbf"))
        first = 3;
    while (first < start.size() && QChar::isSpace(uchar(start.at(first))))
        ++first;
    if (first < start.size() && start.at(first) == '<' && start.contains("<svg"))
        return ImageFormat::Svg;
    return ImageFormat::Unknown;
}

bool drawsSvg() {
#ifdef OMBARIK_SVG
    return true;
#else
    return false;
#endif
}

QString imageProblem(const QByteArray &bytes) {
    if (bytes.isEmpty())
        return QStringLiteral("gambar kosong");
    if (bytes.size() > kMaxImageBytes)
        return QStringLiteral("gambar lebih dari %1 MB (%2 byte)")
            .arg(kMaxImageBytes / (1024 * 1024))
            .arg(bytes.size());
    const ImageFormat format = imageFormat(bytes);
    if (format == ImageFormat::Unknown)
        return QStringLiteral("gambar bukan berkas PNG, JPEG atau SVG");
    if (format == ImageFormat::Svg) {
        if (!drawsSvg())
            return QStringLiteral("gambar SVG tidak dapat digambar oleh program ini; "
                                  "simpan logonya sebagai PNG");
        if (const QString problem = svgProblem(bytes); !problem.isEmpty())
            return problem;
#ifdef OMBARIK_SVG
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid() || renderer.defaultSize().isEmpty())
            return QStringLiteral("gambar SVG tidak dapat dibaca");
#endif
        return {};
    }
    // A Qt made without JPEG (as the Windows build's is) reads none: the system decodes it.
    if (format == ImageFormat::Jpeg && !qtReadsJpeg()) {
        if (!platform::decodesJpeg())
            return QStringLiteral("gambar JPEG tidak dapat dibaca oleh program ini; simpan "
                                  "logonya sebagai PNG");
        QSize size;
        const QImage image = platform::decodeJpeg(bytes, kMaxImagePixels, &size);
        if (size.isValid() && !withinPixels(size))
            return tooLarge(size);
        if (image.isNull())
            return QStringLiteral("gambar tidak dapat dibaca: berkasnya rusak");
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format == ImageFormat::Png ? "png" : "jpeg");
    const QSize size = reader.size();
    if (size.isValid() && !withinPixels(size))
        return tooLarge(size);
    if (decodeImage(bytes).isNull())
        return QStringLiteral("gambar tidak dapat dibaca: berkasnya rusak");
    return {};
}

QImage decodeImage(const QByteArray &bytes, QSize svgSize) {
    if (bytes.isEmpty() || bytes.size() > kMaxImageBytes)
        return {};
    const ImageFormat format = imageFormat(bytes);
    if (format == ImageFormat::Jpeg && !qtReadsJpeg())
        return oriented(platform::decodeJpeg(bytes, kMaxImagePixels), exifOrientation(bytes));
    if (format == ImageFormat::Png || format == ImageFormat::Jpeg) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format == ImageFormat::Png ? "png" : "jpeg");
        reader.setAutoTransform(true);
        // The size a file says it has is checked before a pixel of it is read.
        if (!withinPixels(reader.size()))
            return {};
        return reader.read();
    }
#ifdef OMBARIK_SVG
    if (format == ImageFormat::Svg && svgProblem(bytes).isEmpty()) {
        QSvgRenderer renderer(bytes);
        const QSizeF own = renderer.defaultSize();
        if (!renderer.isValid() || own.isEmpty())
            return {};
        const QSizeF wanted = svgSize.isEmpty() ? own : own.scaled(svgSize, Qt::KeepAspectRatio);
        QImage image(boundedPixels(wanted), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
        return image;
    }
#else
    Q_UNUSED(svgSize);
#endif
    return {};
}

int exifOrientation(const QByteArray &bytes) {
    const auto byte = [&bytes](qsizetype i) { return i < bytes.size() ? uchar(bytes.at(i)) : 0; };
    qsizetype at = 2; // after the start of image
    while (at + 4 <= bytes.size() && byte(at) == 0xff) {
        const int marker = byte(at + 1);
        const qsizetype length = byte(at + 2) << 8 | byte(at + 3);
        if (marker == 0xda || marker == 0xd9 || length < 2)
            break; // the pixels begin: no segments after them
        const qsizetype body = at + 4;
        if (marker == 0xe1 && bytes.mid(body, 6) == QByteArray("Exif\0\0", 6)) {
            const qsizetype tiff = body + 6;
            const bool little = bytes.mid(tiff, 2) == "II";
            const auto number = [&](qsizetype i, int size) {
                quint32 value = 0;
                for (int k = 0; k < size; ++k)
                    value |= quint32(byte(i + k)) << (8 * (little ? k : size - 1 - k));
                return value;
            };
            const qsizetype end = std::min(bytes.size(), at + 2 + length);
            const qsizetype directory = tiff + number(tiff + 4, 4);
            const int entries = int(number(directory, 2));
            for (int e = 0; e < entries; ++e) {
                const qsizetype entry = directory + 2 + 12 * e;
                if (entry + 12 > end)
                    break;
                if (number(entry, 2) == 274 && number(entry + 2, 2) == 3) {
                    const int value = int(number(entry + 8, 2));
                    return value >= 1 && value <= 8 ? value : 1;
                }
            }
            return 1;
        }
        at += 2 + length;
    }
    return 1;
}

} // namespace label
