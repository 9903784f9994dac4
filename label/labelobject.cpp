#include "labelobject.h"

namespace label {

Object placed(double x, double y, double width, double height,
              decltype(Object::content) content) {
    Object object;
    object.x = x;
    object.y = y;
    object.width = width;
    object.height = height;
    object.content = std::move(content);
    return object;
}

QRectF bounds(const Object &object) {
    return QRectF(object.x, object.y, object.width, object.height).normalized();
}

QString kindName(Kind kind) {
    switch (kind) {
    case Kind::Barcode:
        return QStringLiteral("barcode");
    case Kind::Image:
        return QStringLiteral("gambar");
    case Kind::Box:
        return QStringLiteral("kotak");
    case Kind::Line:
        return QStringLiteral("garis");
    case Kind::Text:
        break;
    }
    return QStringLiteral("teks");
}

} // namespace label
