#pragma once

#include <QImage>
#include <QSize>

#include <memory>

class PagePicture;

// The picture as one bit a pixel, black 0 and white 1, where it is only black and white (the
// same pixels, an eighth of the memory, and a one-bit image in a PDF); otherwise as it is.
QImage oneBitPicture(const QImage &picture);

// Where a picture that is let go when memory runs short is made again: a batch's pictures are
// held by their source, a bounded number at a time, and a page holds only their handles.
class PictureSource {
  public:
    virtual ~PictureSource() = default;
    // The picture `key` stands for, made again when it was let go; a null picture when it
    // cannot be made.
    virtual PagePicture picture(int key) = 0;
};

// A picture view's picture. Made from an image, it holds that image. Made with `compacted`, a
// one-bit picture is held by its distinct rows: a barcode's bars are one row repeated hundreds
// of times, so thousands of a batch's pictures take a tenth of their memory or less. Made with
// `fromSource`, it holds nothing but its size and asks its source whenever it is drawn.
// `image()` gives the picture back as an image; the same image (the same cacheKey, which a PDF
// writer uses to write a picture once) for as long as it is among the pictures used last.
class PagePicture {
  public:
    PagePicture() = default;
    PagePicture(const QImage &image); // NOLINT: a picture is an image held

    // A one-bit picture held by its rows where that is smaller; any other as it is.
    static PagePicture compacted(const QImage &image);
    // A picture of `size` that `source` holds as `key`.
    static PagePicture fromSource(std::shared_ptr<PictureSource> source, int key, QSize size);

    bool isNull() const { return !m_data; }
    QSize size() const;
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    // The same for the same picture, however often it is copied or made into an image.
    qint64 cacheKey() const;
    // True when the picture is held by its rows.
    bool isCompact() const;
    // True when the picture is its source's (fromSource).
    bool isFromSource() const;
    // The memory the picture holds, in bytes (not counting an image made of it); 0 for one its
    // source holds.
    qsizetype heldBytes() const;

    QImage image() const;

    // The same pixels, however each is held.
    bool operator==(const PagePicture &other) const;

    struct Data;

  private:
    std::shared_ptr<const Data> m_data;
};
