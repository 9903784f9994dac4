#include "pagepicture.h"

#include <QCache>
#include <QHash>
#include <QMutex>

#include <atomic>
#include <cstring>
#include <vector>

struct PagePicture::Data {
    QImage image; // a picture held as it is
    // A one-bit picture held by its rows: each distinct row once, and which one each row is.
    QSize size;
    QList<QRgb> colors;
    qsizetype bytesPerLine = 0;
    QByteArray rows;
    std::vector<quint16> rowOf;
    qint64 key = 0;
    // A picture its source holds: made again by it whenever it is drawn.
    std::shared_ptr<PictureSource> source;
    int sourceKey = 0;

    qsizetype rowBytes() const { return rows.size() + qsizetype(rowOf.size() * sizeof(quint16)); }
};

namespace {

std::atomic<qint64> nextKey{1};

// The images made of compact pictures last: a picture drawn on label after label, or measured
// and then drawn, is made once and keeps its cacheKey meanwhile.
constexpr qsizetype kMadeBytes = 32 * 1024 * 1024;

struct Made {
    QMutex mutex;
    QCache<qint64, QImage> images{kMadeBytes};
};

Made &made() {
    static Made cache;
    return cache;
}

} // namespace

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

PagePicture::PagePicture(const QImage &image) {
    if (image.isNull())
        return;
    auto data = std::make_shared<Data>();
    data->image = image;
    m_data = std::move(data);
}

PagePicture PagePicture::compacted(const QImage &image) {
    const qsizetype bpl = image.bytesPerLine();
    if (image.format() != QImage::Format_Mono || bpl != (qsizetype(image.width()) + 31) / 32 * 4)
        return PagePicture(image);
    auto data = std::make_shared<Data>();
    data->size = image.size();
    data->colors = image.colorTable();
    data->bytesPerLine = bpl;
    data->rowOf.reserve(size_t(image.height()));
    QHash<QByteArray, quint16> seen;
    // A row as its pixels are: the bits past the last pixel, which a converted picture leaves as
    // they happen to be, cleared, so that rows of the same pixels are the same row.
    const int width = image.width();
    QByteArray row(bpl, '\0');
    QByteArray above(bpl, '\0');
    const auto readRow = [&image, bpl, width](int y, QByteArray &into) {
        char *bytes = into.data();
        std::memcpy(bytes, image.constScanLine(y), size_t(bpl));
        if (const int used = width % 8; used != 0)
            bytes[width / 8] = char(uchar(bytes[width / 8]) & uchar(0xff << (8 - used)));
        std::memset(bytes + (width + 7) / 8, 0, size_t(bpl - (width + 7) / 8));
    };
    for (int y = 0; y < image.height(); ++y) {
        readRow(y, row);
        // Most rows are the row above them again.
        if (y > 0 && std::memcmp(row.constData(), above.constData(), size_t(bpl)) == 0) {
            data->rowOf.push_back(data->rowOf.back());
            continue;
        }
        auto found = seen.constFind(row);
        if (found == seen.cend()) {
            if (seen.size() > 0xfffe)
                return PagePicture(image);
            found = seen.insert(QByteArray(row.constData(), bpl), quint16(seen.size()));
            data->rows.append(row);
        }
        data->rowOf.push_back(*found);
        std::swap(row, above);
    }
    // Held by rows only where that is smaller than the image.
    if (data->rowBytes() >= image.sizeInBytes())
        return PagePicture(image);
    data->rows.squeeze();
    data->key = -nextKey.fetch_add(1); // below every QImage's cacheKey
    PagePicture picture;
    picture.m_data = std::move(data);
    return picture;
}

PagePicture PagePicture::fromSource(std::shared_ptr<PictureSource> source, int key, QSize size) {
    if (!source || size.isEmpty())
        return {};
    auto data = std::make_shared<Data>();
    data->size = size;
    data->source = std::move(source);
    data->sourceKey = key;
    data->key = -nextKey.fetch_add(1);
    PagePicture picture;
    picture.m_data = std::move(data);
    return picture;
}

QSize PagePicture::size() const {
    if (!m_data)
        return {};
    return m_data->image.isNull() ? m_data->size : m_data->image.size();
}

qint64 PagePicture::cacheKey() const {
    if (!m_data)
        return 0;
    return m_data->image.isNull() ? m_data->key : m_data->image.cacheKey();
}

bool PagePicture::isCompact() const {
    return m_data && m_data->image.isNull() && !m_data->source;
}

bool PagePicture::isFromSource() const {
    return m_data && m_data->source;
}

qsizetype PagePicture::heldBytes() const {
    if (!m_data || m_data->source)
        return 0;
    return isCompact() ? m_data->rowBytes() : m_data->image.sizeInBytes();
}

QImage PagePicture::image() const {
    if (!m_data)
        return {};
    if (m_data->source)
        return m_data->source->picture(m_data->sourceKey).image();
    if (!isCompact())
        return m_data->image;
    Made &cache = made();
    QMutexLocker lock(&cache.mutex);
    if (const QImage *image = cache.images.object(m_data->key))
        return *image;
    QImage image(m_data->size, QImage::Format_Mono);
    image.setColorTable(m_data->colors);
    const qsizetype bpl = m_data->bytesPerLine;
    for (int y = 0; y < m_data->size.height(); ++y)
        std::memcpy(image.scanLine(y), m_data->rows.constData() + m_data->rowOf[size_t(y)] * bpl,
                    size_t(bpl));
    cache.images.insert(m_data->key, new QImage(image), image.sizeInBytes());
    return image;
}

bool PagePicture::operator==(const PagePicture &other) const {
    if (m_data == other.m_data)
        return true;
    if (!m_data || !other.m_data)
        return false;
    // The same pixels, however each is held (a report read back holds as one bit what was drawn
    // in colour).
    const QImage a = image();
    const QImage b = other.image();
    if (a.format() == b.format())
        return a == b;
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}
