/*
 * Measures, shortens and draws a line of text in which all digits take equally wide cells, so
 * figures keep their places when a digit changes. The text is split into single digits and runs of
 * other characters; measuring and drawing use the same split and the same advances, so they agree.
 * Shaped pieces and the last measured width are kept between calls.
 */
#include "app/widgets/chart/tabular_text.h"

#include <QPainter>

#include <algorithm>

namespace tavrin {

namespace {

// Calls visit with each piece of the text in order: every digit alone, and
// every run of other characters whole.
template <typename Visit> void forEachTabularPiece(QStringView text, Visit &&visit)
{
    // Start of the run not yet visited: "1,234" gives "1", ",", "2", "3", "4".
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!TabularText::isDigit(text[at]))
            continue;
        if (runStart < at)
            visit(text.sliced(runStart, at - runStart));
        visit(text.sliced(at, 1));
        runStart = at + 1;
    }
    if (runStart < text.size())
        visit(text.sliced(runStart));
}

} // namespace

// The widest digit sets the cell for all ten: widths from 6 to 7 give cells of 7.
TabularText::TabularText(const QFont &font) : font_(font), metrics_(font)
{
    for (int digit = 0; digit < 10; ++digit) {
        digits_[std::size_t(digit)] = shape(QString(QChar(u'0' + digit)));
        digitWidth_ = std::max(digitWidth_, digits_[std::size_t(digit)].width);
    }
}

TabularText::Piece TabularText::shape(const QString &text) const
{
    Piece shaped{QStaticText(text), metrics_.horizontalAdvance(text)};
    // Keeps characters such as < from being read as markup.
    shaped.text.setTextFormat(Qt::PlainText);
    shaped.text.setPerformanceHint(QStaticText::AggressiveCaching);
    shaped.text.prepare(QTransform(), font_);
    return shaped;
}

const TabularText::Piece &TabularText::piece(QStringView text) const
{
    if (text.size() == 1 && TabularText::isDigit(text[0]))
        return digits_[std::size_t(text[0].unicode() - u'0')];
    auto found = others_.find(text);
    if (found == others_.end()) {
        // The key needs its own copy, as the view points into the caller's text.
        const QString owned = text.toString();
        found = others_.emplace(owned, shape(owned)).first;
    }
    return found->second;
}

qreal TabularText::advance(QStringView text) const
{
    return text.size() == 1 && TabularText::isDigit(text[0]) ? digitWidth_ : piece(text).width;
}

qreal TabularText::measure(QStringView text) const
{
    qreal total = 0;
    forEachTabularPiece(text, [&](QStringView part) { total += advance(part); });
    return total;
}

qreal TabularText::width(const QString &text) const
{
    // Only the last text is remembered, which serves repeated calls for one line.
    if (text != measuredText_) {
        measuredWidth_ = measure(text);
        measuredText_ = text;
    }
    return measuredWidth_;
}

QString TabularText::fitted(const QString &text, qreal width, TextOverflow overflow) const
{
    if (overflow == TextOverflow::clip || this->width(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    QString kept = text;
    // Uses measure() so that the trial texts don't displace the width remembered for the line.
    // With digits and ellipsis 7 wide and a point 3, "1234.5" in 30 becomes "123…", 28 wide. If
    // nothing fits, the ellipsis alone is returned, even when it is too wide.
    while (!kept.isEmpty() && measure(kept + ellipsis) > width)
        kept.chop(1);
    return kept + ellipsis;
}

// A line wider than its box starts left of it when right-aligned or centred.
qreal TabularText::lineLeft(const QRectF &box, Qt::Alignment alignment, const QString &text) const
{
    if (alignment & Qt::AlignRight)
        return box.right() - width(text);
    if (alignment & Qt::AlignHCenter)
        return box.left() + (box.width() - width(text)) / 2;
    return box.left();
}

void TabularText::draw(QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &text,
                       const QRectF &visible) const
{
    qreal x = lineLeft(box, alignment, text);
    // A glyph may reach a little past its cell: a piece is left out only
    // when it ends, or starts, a digit's width away from what is seen.
    const bool wholeLine = visible.isNull();
    const qreal seenFrom = visible.left() - digitWidth_;
    const qreal seenTo = visible.right() + digitWidth_;
    // Always centred vertically; only the horizontal alignment is followed.
    const qreal top = box.top() + (box.height() - metrics_.height()) / 2;
    // The pieces were prepared for this font, and the cells measured in it.
    painter.setFont(font_);
    forEachTabularPiece(text, [&](QStringView part) {
        const qreal cell = advance(part);
        if (!wholeLine && (x + cell < seenFrom || x > seenTo)) {
            // A skipped piece still takes its cell, or the following ones would shift left.
            x += cell;
            return;
        }
        const Piece &shaped = piece(part);
        // A digit sits in the middle of its cell.
        painter.drawStaticText(QPointF(x + (cell - shaped.width) / 2, top), shaped.text);
        x += cell;
    });
}

} // namespace tavrin
