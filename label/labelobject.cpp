#include "labelobject.h"

namespace label {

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
