/*
 * Keeps pictures of card frames and copies them into their cells. A paint whose transform would
 * not copy pixel for pixel goes straight to the card and keeps nothing; otherwise the look is
 * found by key or drawn once, then copied.
 */
#include "app/modules/market/list/views/quote_card_frames.h"

#include "app/modules/market/list/views/clip_rects.h"

#include <QPainter>

#include <cmath>

namespace tavrin {

namespace {

// A grid shows a few looks at a time (three accents, a flash each, two
// schemes); the kept pictures start again past this many.
constexpr qsizetype framesAtMost = 24;

std::optional<QRgb> rgbaOf(const std::optional<QColor> &colour)
{
    return colour ? std::optional<QRgb>(colour->rgba()) : std::nullopt;
}

bool isWhole(double value)
{
    return value == std::round(value);
}

} // namespace

bool copiesPixelForPixel(const QTransform &transform, double ratio, const QRect &cell)
{
    // Transform types are ordered, so this bound refuses rotation, shear and projection. At ratio
    // 1.5 with no offset, a cell at left 10 starts on pixel 15 and passes; one at 11 starts on
    // 16.5 and fails.
    return transform.type() <= QTransform::TxScale && transform.m11() == ratio && transform.m22() == ratio &&
           isWhole(transform.dx() + cell.left() * ratio) && isWhole(transform.dy() + cell.top() * ratio);
}

bool cardCoversItsCell(const QTransform &transform, double ratio, const QRect &cell, const std::optional<QColor> &ground)
{
    return ground && !cell.isEmpty() && copiesPixelForPixel(transform, ratio, cell);
}

std::pair<QRectF, QRectF> QuoteCardFrames::paint(QPainter &painter, const QRect &cell, const QRectF &box,
                                                 const DesktopQuoteCompactCard &card,
                                                 const std::optional<QColor> &ground, const QuoteCardLook &look)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (cell.isEmpty() || !copiesPixelForPixel(painter.deviceTransform(), ratio, cell))
        return card.paint(painter, box, look);
    // The box is kept relative to the cell, so equal cards anywhere in the grid share a picture.
    // The frame reads only the font from the look; a look colour used there would have to join
    // this key.
    Key key{cell.size(),
            box.translated(-cell.topLeft()),
            int(std::lround(ratio * 100)),
            card.background.rgba(),
            card.border.rgba(),
            rgbaOf(card.accent),
            rgbaOf(card.flashColour),
            card.badge,
            card.badgeColour.rgba(),
            rgbaOf(ground),
            look.font.key()};
    auto found = frames_.constFind(key);
    if (found == frames_.cend()) {
        // Rounded up so the last part pixel has room: 251 wide at 1.25 is 313.75, so 314 pixels.
        const QSize pixels(int(std::ceil(cell.width() * ratio)), int(std::ceil(cell.height() * ratio)));
        Frame frame{QImage(pixels, ground ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied), {}, {}};
        frame.picture.setDevicePixelRatio(ratio);
        frame.picture.fill(ground ? *ground : QColor(Qt::transparent));
        {
            // This painter must end before the picture it paints on is moved into the hash.
            QPainter onPicture(&frame.picture);
            onPicture.setRenderHint(QPainter::Antialiasing);
            std::tie(frame.header, frame.tiles) = card.paint(onPicture, key.box, look);
        }
        // Emptied before the insert, so no more than 24 looks are held.
        if (frames_.size() >= framesAtMost)
            frames_.clear();
        found = frames_.insert(std::move(key), std::move(frame));
    }
    const QImage &picture = found->picture;
    paintWithinEachClipRect(painter, cell, [&] { painter.drawImage(cell.topLeft(), picture); });
    // The kept areas are relative to the cell and move back to its place here.
    const QPointF at = cell.topLeft();
    return {found->header.translated(at), found->tiles.translated(at)};
}

} // namespace tavrin
