#pragma once

#include <QImage>
#include <QSize>

#include <memory>

// A picture view's picture. Made from an image, it holds that image. Made with `compacted`, a
// one-bit picture is held by its distinct rows: a barcode's bars are one row repeated hundreds
// of times, so thousands of a batch's pictures take a tenth of their memory or less. `image()`
// gives the picture back as an image; the same image (the same cacheKey, which a PDF writer
// uses to write a picture once) for as long as it is among the pictures used last.
class PagePicture {
  public:
    PagePicture() = default;
    PagePicture(const QImage &image); // NOLINT: a picture is an image held

    // A one-bit picture held by its rows where that is smaller; any other as it is.
    static PagePicture compacted(const QImage &image);

    bool isNull() const { return !m_data; }
    QSize size() const;
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    // The same for the same picture, however often it is copied or made into an image.
    qint64 cacheKey() const;
    // True when the picture is held by its rows.
    bool isCompact() const;
    // The memory the picture holds, in bytes (not counting an image made of it).
    qsizetype heldBytes() const;

    QImage image() const;

    bool operator==(const PagePicture &other) const;

    struct Data;

  private:
    std::shared_ptr<const Data> m_data;
};
