#include "images.h"

#ifdef _WIN32
#include <windows.h>

#include <wincodec.h>
#endif

#include <algorithm>
#include <climits>

namespace platform {

#ifdef _WIN32

namespace {

// A COM object released when it goes.
template <typename T> class Com {
  public:
    Com() = default;
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;
    ~Com() {
        if (m_p)
            m_p->Release();
    }
    T **put() { return &m_p; }
    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

  private:
    T *m_p = nullptr;
};

QImage decoded(const QByteArray &bytes, qint64 maxPixels, QSize *size) {
    Com<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void **>(factory.put()))))
        return {};
    Com<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(
            reinterpret_cast<BYTE *>(const_cast<char *>(bytes.constData())), DWORD(bytes.size()))))
        return {};
    Com<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.put())))
        return {};
    GUID container{};
    if (FAILED(decoder->GetContainerFormat(&container)) ||
        !IsEqualGUID(container, GUID_ContainerFormatJpeg))
        return {};
    Com<IWICBitmapFrameDecode> frame;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetSize(&width, &height)))
        return {};
    if (size)
        *size = QSize(int(std::min<UINT>(width, INT_MAX)), int(std::min<UINT>(height, INT_MAX)));
    if (width == 0 || height == 0 || qint64(width) * height > maxPixels)
        return {};
    Com<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return {};
    // BGRA bytes are Qt's ARGB32 words on a little-endian machine.
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    if (image.isNull() ||
        FAILED(converter->CopyPixels(nullptr, UINT(image.bytesPerLine()), UINT(image.sizeInBytes()),
                                     image.bits())))
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

bool decodesJpeg() {
    return true;
}

QImage decodeJpeg(const QByteArray &bytes, qint64 maxPixels, QSize *size) {
    if (bytes.isEmpty() || bytes.size() > qsizetype(MAXDWORD))
        return {};
    // COM on this thread for as long as the decoding takes, where it is not there already.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    QImage image = decoded(bytes, maxPixels, size);
    if (SUCCEEDED(com))
        CoUninitialize();
    return image;
}

#else

bool decodesJpeg() {
    return false;
}

QImage decodeJpeg(const QByteArray &, qint64, QSize *) {
    return {};
}

#endif

} // namespace platform
