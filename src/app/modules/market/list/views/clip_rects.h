#pragma once

#include <QRect>

#include <functional>

class QPainter;

namespace tavrin {

// The raster engine copies an image, or fills a rectangle, line by line
// only under a clip of one rectangle. Under a clip of several (the strip a
// scroll uncovers painted together with rows that changed elsewhere, a
// frame's flashing rows) it goes span by span, split across threads and
// waited for: a card's picture then costs about fifteen times its copy.
// Runs `paint` once for each rectangle of the paint's clip that meets
// `area`, with the painter clipped to that rectangle alone; once, as it
// is, under a clip of one rectangle, a clip of the painter's own, or a
// transform other than whole pixels.
void paintWithinEachClipRect(QPainter &painter, const QRect &area, const std::function<void()> &paint);

} // namespace tavrin
