#pragma once

#include <QIcon>

// The print preview's own toolbar pictures, drawn so that every one has the same size and
// stands on the same line as the style's pictures beside them.
namespace previewicons {

constexpr int kSize = 24;

enum Kind { ZoomIn, ZoomOut, FitPage, FitWidth, Print };
QIcon drawn(Kind kind);

// A style picture brought to kSize (the style's own sizes differ from one picture to another).
QIcon normalized(const QIcon &icon);

} // namespace previewicons
