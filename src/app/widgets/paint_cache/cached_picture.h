#pragma once

#include <QPixmap>
#include <QSize>

#include <functional>

class QPainter;

namespace tavrin {

// The picture of a view's ground (a card, a banner, a tile) whose look
// changes seldom while the view repaints often: drawn once per size, pixel
// ratio and look, then copied. Copying a picture costs a fraction of
// filling antialiased gradients and rounded shapes anew.
class CachedPicture {
public:
    // Draws the picture with its top left at the painter's origin; draw()
    // paints it first when the size, the ratio or the look (a hash of what
    // it depends on) differ from the kept picture's.
    void paint(QPainter &painter, QSize size, qreal ratio, size_t look, const std::function<void(QPainter &)> &draw);
    // Drops the picture, so that the next paint draws it again.
    void clear() { picture_ = QPixmap(); }

private:
    QPixmap picture_;
    size_t look_ = 0;
};

} // namespace tavrin
