/*
 * Turns PNG resources into icons and supplies two of a Qt style's pictures, all through one reader
 * that is told the format in advance. The icon functions leave out what cannot be read, and
 * standardIcon counts the sizes it got back to decide between its own icon and the wrapped
 * style's.
 */
#include "pngpictures.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

namespace {

const QString kQtPictures = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

// A missing or unreadable resource gives a null image, which pngIcon tests for.
QImage readPng(const QString &resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false); // no plugin is asked whether it reads PNG
    return reader.read();
}

} // namespace

QIcon pngIcon(const QString &resource) {
    return pngIcon(QStringList{resource});
}

QIcon pngIcon(const QStringList &sizes) {
    QIcon icon;
    for (const QString &resource : sizes)
        if (const QImage image = readPng(resource); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QIcon PngPictureStyle::standardIcon(StandardPixmap which, const QStyleOption *option,
                                    const QWidget *widget) const {
    // Qt's own pictures of the extension arrows, in the sizes it ships.
    QStringList names;
    if (which == SP_ToolBarHorizontalExtensionButton) {
        // Without a widget to ask, the application's direction decides which way the arrow points.
        const bool rtl = (widget ? widget->layoutDirection()
                                 : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        // Right to left, size 16 gives "toolbar-ext-h-rtl-16.png".
        for (const int size : {8, 16, 32})
            names << QString("%1toolbar-ext-h-%2%3.png")
                         .arg(kQtPictures, rtl ? "rtl-" : "")
                         .arg(size);
    } else if (which == SP_ToolBarVerticalExtensionButton) {
        for (const int size : {5, 10, 20})
            names << QString("%1toolbar-ext-v-%2.png").arg(kQtPictures).arg(size);
    }
    // All sizes or none: if only two of the three pictures were read, the wrapped style supplies
    // the icon. Any other icon leaves `names` empty and goes there too.
    if (const QIcon icon = pngIcon(names);
        !names.isEmpty() && icon.availableSizes().size() == names.size())
        return icon;
    return QProxyStyle::standardIcon(which, option, widget);
}

void PngPictureStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Fusion draws a group box's frame from a picture of Qt's, read by file name each time.
    // This is its drawing as Qt 6.4 has it, with the picture read once, as PNG.
    if (element == PE_FrameGroupBox && baseStyle()->name() == QLatin1String("fusion")) {
        // Read when the first group box is drawn, since a pixmap needs the application object, and
        // then kept.
        static const QPixmap frame =
            QPixmap::fromImage(readPng(kQtPictures + "fusion_groupbox.png"));
        constexpr int groupBoxTopMargin = 3;
        const auto *box = qobject_cast<const QGroupBox *>(widget);
        // The frame begins below the title: a text height of 16 and an indicator of 14 give 16 + 3
        // = 19.
        const int top =
            box && !box->isCheckable() && box->title().isEmpty()
                ? groupBoxTopMargin
                : qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) +
                      groupBoxTopMargin;
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                          frame);
        return;
    }
#endif
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
