#pragma once

#include "app/modules/market/list/views/quote_card_painter.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QTransform>

#include <optional>
#include <utility>

class QPainter;

namespace tavrin {

// The painter maps the cell's corner onto a whole device pixel at the
// device's own ratio, so a picture of the cell copies pixel for pixel.
bool copiesPixelForPixel(const QTransform &transform, double ratio, const QRect &cell);

// A card painted in the cell through that transform covers every pixel of
// the cell: its frame is an opaque picture of the cell over the ground.
bool cardCoversItsCell(const QTransform &transform, double ratio, const QRect &cell, const std::optional<QColor> &ground);

// The frames of a quote grid's cards (shadow, ground, border, accent line
// and badge), each look drawn once into a picture of the card's cell and
// then copied. Over a known ground the picture is opaque and copies as
// plain pixels; a card's two full-size translucent fills and its badge's
// shaping were most of a scroll's or a page's paint. A rotated or scaled
// painter draws the frame directly.
class QuoteCardFrames {
public:
    // Paints the card's frame in its box inside its cell and answers the
    // areas left for the header and the tiles, as the card's own paint.
    std::pair<QRectF, QRectF> paint(QPainter &painter, const QRect &cell, const QRectF &box,
                                    const DesktopQuoteCompactCard &card, const std::optional<QColor> &ground,
                                    const QuoteCardLook &look);

    // Looks kept now (tests).
    qsizetype kept() const noexcept { return frames_.size(); }

private:
    struct Key {
        QSize cell;
        QRectF box;
        int ratio; // the device pixel ratio, in hundredths
        QRgb background;
        QRgb border;
        std::optional<QRgb> accent;
        std::optional<QRgb> flash;
        QString badge;
        QRgb badgeColour;
        std::optional<QRgb> ground;
        QString font;

        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed)
        {
            const auto part = [](const std::optional<QRgb> &value) { return value ? quint64(*value) : quint64(1) << 32; };
            return qHashMulti(seed, key.cell.width(), key.cell.height(), key.box.x(), key.box.y(), key.box.width(),
                              key.box.height(), key.ratio, key.background, key.border, part(key.accent),
                              part(key.flash), key.badge, key.badgeColour, part(key.ground), key.font);
        }
    };
    struct Frame {
        QImage picture;
        QRectF header;
        QRectF tiles;
    };

    QHash<Key, Frame> frames_;
};

} // namespace tavrin
