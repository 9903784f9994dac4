#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A label's image: a PNG, JPEG or SVG file kept in the label. A template comes from anywhere,
// so what one image may take is bounded: its file at most kMaxImageBytes, its picture at most
// kMaxImagePixels pixels (64 MB as it is drawn), an SVG drawn at no more than that either.
namespace label {

constexpr qsizetype kMaxImageBytes = 2 * 1024 * 1024; // 2 MB a file
constexpr qint64 kMaxImagePixels = 16'000'000;        // 4000 x 4000

enum class ImageFormat { Unknown, Png, Jpeg, Svg };

// What the file is, by its first bytes (an SVG by its <svg element near the start).
ImageFormat imageFormat(const QByteArray &bytes);

// True when this build draws SVG (with Qt's SVG module).
bool drawsSvg();

// Why the file cannot be a label's image, in Indonesian ("gambar lebih dari 2 MB ..."); empty
// when it can: a PNG, JPEG or SVG within the limits that reads whole.
QString imageProblem(const QByteArray &bytes);

// The file's picture: a PNG or JPEG at its own pixels (turned as its camera says), an SVG drawn
// as large as fits `svgSize` without changing its proportions (at its own size without one),
// within kMaxImagePixels. A null image when the file is none of them or past the limits.
QImage decodeImage(const QByteArray &bytes, QSize svgSize = {});

// The orientation (1 to 8, as EXIF numbers them) a JPEG's EXIF gives its picture, 1 where it
// gives none: its first APP1 "Exif" segment's first directory's Orientation (274).
int exifOrientation(const QByteArray &bytes);

} // namespace label
