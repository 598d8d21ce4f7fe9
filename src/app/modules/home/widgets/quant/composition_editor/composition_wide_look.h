#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

namespace tavrin {

// Paints a control's frame whose columns between its two ends are all
// alike (a field's or a button's rounded outline, its glyph or arrow in an
// end) from one narrow picture of it, drawn once and kept in the
// application's pixmap cache: the ends copied, the middle column repeated
// across the width. The same pixels as drawing the frame at its width,
// where stroking a long outline costs many times more than copying it.
// `ends` is how far from each side the frame's columns may differ; the key
// names everything the frame shows besides its size. Drawn whole on a
// background that is not opaque, at a pixel ratio other than 1 or where
// the painter does more than move.
void paintCompositionWideLook(QPainter &painter, const QRect &box, const QString &key, const QColor &background, qreal ratio,
                              int ends, const std::function<void(QPainter &, const QRect &)> &draw);

} // namespace tavrin
