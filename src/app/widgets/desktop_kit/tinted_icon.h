#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace tavrin {

// The icon's shape at `size` (logical pixels) in one colour, at the
// device pixel ratio given.
QPixmap tintedIcon(const QIcon &icon, QSize size, const QColor &color, qreal devicePixelRatio = 1);

} // namespace tavrin
