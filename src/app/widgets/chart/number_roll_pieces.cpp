#include "app/widgets/chart/number_roll_pieces.h"

#include <QPainter>

#include <cmath>

namespace tavrin {

namespace {

// Past this many, a number keeps no more pictures of its pieces: a long
// text of ever new runs would otherwise grow them without end.
constexpr qsizetype kMostPictures = 160;

bool wholeDevicePixels(const QTransform &transform, qreal ratio)
{
    const auto whole = [](qreal value) { return std::abs(value - std::round(value)) < 1e-6; };
    return transform.type() <= QTransform::TxTranslate && whole(ratio) && whole(transform.dx() * ratio) &&
           whole(transform.dy() * ratio);
}

} // namespace

void NumberRollPieces::keepLook(const TabularText &line, const QColor &ink, qreal ratio, int height)
{
    if (line.font() == font_ && ink.rgba() == ink_ && ratio == ratio_ && height == height_ &&
        qsizetype(keys_.size()) < kMostPictures)
        return;
    keys_.clear();
    kept_.clear();
    font_ = line.font();
    ink_ = ink.rgba();
    ratio_ = ratio;
    height_ = height;
}

quint64 NumberRollPieces::keyOf(QStringView piece, int offset)
{
    const bool single = piece.size() == 1;
    const quint64 what = single ? piece.front().unicode() : quint64(quint32(qHash(piece)));
    return what << 8 | (single ? 0 : 0x80) | quint64(offset);
}

const QPixmap &NumberRollPieces::picture(const TabularText &line, QStringView piece, qreal cell, int offset,
                                         qreal ratio, int height)
{
    const quint64 key = keyOf(piece, offset);
    const bool single = piece.size() == 1;
    for (std::size_t at = 0; at < keys_.size(); ++at) {
        if (keys_[at] == key && (single || kept_[at].run == piece))
            return kept_[at].picture;
    }
    ++picturesDrawn_;
    // A glyph may reach a little past its cell: a digit's width either side.
    const int reach = int(std::ceil(line.digitWidth()));
    const qreal start = reach + offset / 64.0;
    QPixmap drawn(QSize(int(std::ceil(start + cell)) + reach, height) * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QPainter onPicture(&drawn);
    onPicture.setPen(QColor::fromRgba(ink_));
    line.draw(onPicture, QRectF(start, 0, cell, height), Qt::AlignLeft | Qt::AlignVCenter, piece.toString());
    onPicture.end();
    keys_.push_back(key);
    kept_.push_back({single ? QString() : piece.toString(), std::move(drawn)});
    return kept_.back().picture;
}

void NumberRollPieces::draw(QPainter &painter, const QRectF &box, const TabularText &line, Qt::Alignment alignment,
                            const QColor &ink, const QString &text, const QRectF &visible)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const int height = int(std::round(box.height()));
    if (!wholeDevicePixels(painter.transform(), ratio) || height != box.height() ||
        std::round(box.top()) != box.top()) {
        painter.setPen(ink);
        line.draw(painter, box, alignment, text, visible);
        return;
    }
    keepLook(line, ink, ratio, height);
    const bool wholeLine = visible.isNull();
    const qreal seenFrom = visible.left() - line.digitWidth();
    const qreal seenTo = visible.right() + line.digitWidth();
    const int reach = int(std::ceil(line.digitWidth()));
    qreal x = line.lineLeft(box, alignment, text);
    const auto place = [&](QStringView piece, qreal cell) {
        if (wholeLine || (x + cell >= seenFrom && x <= seenTo)) {
            // The picture starts on a device pixel; the piece as far into
            // it as the line would place it.
            const qreal origin = std::floor(x * ratio) / ratio;
            const int offset = int(std::round((x - origin) * 64));
            painter.drawPixmap(QPointF(origin - reach, box.top()), picture(line, piece, cell, offset, ratio, height));
        }
        x += cell;
    };
    const QStringView all(text);
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < all.size(); ++at) {
        if (!TabularText::isDigit(all[at]))
            continue;
        if (runStart < at) {
            const QStringView run = all.sliced(runStart, at - runStart);
            place(run, line.prefixWidth(run, run.size()));
        }
        place(all.sliced(at, 1), line.digitWidth());
        runStart = at + 1;
    }
    if (runStart < all.size()) {
        const QStringView run = all.sliced(runStart);
        place(run, line.prefixWidth(run, run.size()));
    }
}

} // namespace tavrin
