#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform {

// True where the operating system decodes JPEG for a program whose Qt reads none (Windows, by its
// Imaging Component); elsewhere Qt's own reader serves.
bool decodesJpeg();

// A JPEG decoded by the operating system, its pixels as the file stores them (not turned as its
// EXIF orientation says), where decodesJpeg(). `size`, where given, is set to the size the file says it has as soon as it is
// read, before a pixel is; a picture of more than `maxPixels` is not decoded. A null image where
// the file is no JPEG, is damaged or too large, or where the system decodes none.
QImage decodeJpeg(const QByteArray &bytes, qint64 maxPixels, QSize *size = nullptr);

} // namespace platform
