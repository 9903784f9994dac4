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
    for (int y = 0; y < image.height(); ++y) {
        const char *line = reinterpret_cast<const char *>(image.constScanLine(y));
        // Most rows are the row above them again.
        if (y > 0 && std::memcmp(line, image.constScanLine(y - 1), size_t(bpl)) == 0) {
            data->rowOf.push_back(data->rowOf.back());
            continue;
        }
        const QByteArray row = QByteArray::fromRawData(line, bpl);
        auto found = seen.constFind(row);
        if (found == seen.cend()) {
            if (seen.size() > 0xfffe)
                return PagePicture(image);
            found = seen.insert(QByteArray(line, bpl), quint16(seen.size()));
            data->rows.append(line, bpl);
        }
        data->rowOf.push_back(*found);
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
    return image() == other.image();
}
