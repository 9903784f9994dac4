#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QStringList>

// Every picture the first window shows (the program's icons, the buttons' and menus' pictures,
// the style's arrow on the menu bar) is a PNG built into the program or into Qt. A picture
// named only by its file is read by first asking every installed image plugin (GIF, ICO, JPEG
// and whatever else the system has) whether it can read it, which loads them all, with their
// libraries: a tenth of the start, and memory held to the end. These read them as PNG, with
// Qt's own reader.

// A PNG resource as an icon; an empty icon if it cannot be read.
QIcon pngIcon(const QString &resource);

// One icon in several sizes, one PNG resource each.
QIcon pngIcon(const QStringList &sizes);

// The platform's style as it is, except that the pictures it would read at start are read as
// PNG: the menu bar's extension arrow, which every menu bar asks for when it is made, and, with
// Qt 6.4's Fusion, the frame of a group box. Where Qt's pictures are not where this style looks
// for them, or the style or Qt is another, the platform's style draws its own.
class PngPictureStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
