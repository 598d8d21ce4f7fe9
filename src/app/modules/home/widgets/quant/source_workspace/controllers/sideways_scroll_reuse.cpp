#include "app/modules/home/widgets/quant/source_workspace/controllers/sideways_scroll_reuse.h"

#include <QImage>

#include <cmath>
#include <cstring>

namespace tavrin {

std::optional<SidewaysScrollReuse::Shift> SidewaysScrollReuse::shift(const Frame &now) const
{
    if (spoiled_ || !last_)
        return std::nullopt;
    const Frame &was = *last_;
    if (now.xOffset == was.xOffset || now.text.isEmpty())
        return std::nullopt;
    // Rows keep their pixels only while nothing but the sideways place
    // changed; a selection is painted across lines.
    if (now.firstLine != was.firstLine || now.displayLines != was.displayLines || now.text != was.text
        || now.document != was.document || now.look != was.look || !now.selectionEmpty || !was.selectionEmpty)
        return std::nullopt;
    const int dx = was.xOffset - now.xOffset;
    // A move past half the view keeps too little to be worth it.
    if (std::abs(dx) * 2 > now.text.width())
        return std::nullopt;
    std::set<int> lines = changed_;
    lines.insert(was.caretLine);
    lines.insert(now.caretLine);
    if (qsizetype(lines.size()) > maxLines)
        return std::nullopt;
    const QRect &text = now.text;
    const QRect uncovered = dx < 0 ? QRect(text.right() + 1 + dx, text.top(), -dx, text.height())
                                   : QRect(text.left(), text.top(), dx, text.height());
    return Shift{dx, QList<int>(lines.begin(), lines.end()), uncovered};
}

void SidewaysScrollReuse::lineChanged(int line)
{
    changed_.insert(line);
}

void SidewaysScrollReuse::spoil()
{
    spoiled_ = true;
}

void SidewaysScrollReuse::painted(const Frame &frame)
{
    last_ = frame;
    changed_.clear();
    spoiled_ = false;
}

bool movePixelsSideways(QImage &image, const QRect &area, int dx)
{
    const qreal ratio = image.devicePixelRatio();
    const int scale = int(std::lround(ratio));
    // A shared image would copy itself here, away from who paints on it.
    if (image.isNull() || !image.isDetached() || image.depth() != 32 || scale < 1 || ratio != qreal(scale))
        return false;
    const QRect pixels(area.topLeft() * scale, area.size() * scale);
    const QRect inside = pixels & image.rect();
    const int shift = dx * scale;
    if (inside != pixels || std::abs(shift) >= pixels.width())
        return false;
    // The kept columns: those that stay inside the area once moved.
    const int from = shift < 0 ? pixels.left() - shift : pixels.left();
    const int width = pixels.width() - std::abs(shift);
    const int to = from + shift;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        uchar *row = bits + y * stride;
        std::memmove(row + to * 4, row + from * 4, size_t(width) * 4);
    }
    return true;
}

} // namespace tavrin
