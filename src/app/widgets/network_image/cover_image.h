#pragma once

class QImage;
class QPainter;
class QPainterPath;

namespace tavrin {

// Paints the image so that it covers the shape (a circle, a rounded
// square): scaled, smoothly, to fill the shape's bounds with the image's
// middle, the overflow cut by the shape. The one cover crop of the round
// avatars, logos, icons and thumbs; the painter's state is kept.
void paintCoverImage(QPainter &painter, const QPainterPath &shape, const QImage &image);

} // namespace tavrin
