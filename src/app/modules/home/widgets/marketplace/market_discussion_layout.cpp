/*
 * Stacks the comments from top to bottom in the constructor and then answers questions about that
 * fixed arrangement. Rows follow each other without holes, each including the gap below it, which
 * lets lookups by height use binary search. The rectangles and the text layouts share one index
 * per row.
 */
#include "app/modules/home/widgets/marketplace/market_discussion_layout.h"

#include "app/modules/home/widgets/marketplace/market_text_rows.h"

#include <QPainter>

#include <algorithm>

namespace tavrin {

MarketDiscussionLayout::MarketDiscussionLayout(const QList<MarketDiscussionRow> &rows, const QFont &headingFont, const QFont &textFont, QSize button,
                                               int width)
    : width_(width)
{
    rows_.reserve(rows.size());
    texts_.reserve(std::size_t(rows.size()));
    int top = 0;
    for (const MarketDiscussionRow &shown : rows) {
        const int left = shown.reply ? replyIndent : 0;
        // At least 1 px, so a width smaller than the indent still gives the text layout a positive
        // line width.
        const int inner = std::max(1, width - left);
        Texts texts{std::make_unique<QTextLayout>(shown.heading, headingFont), std::make_unique<QTextLayout>(shown.text, textFont)};
        Row row;
        row.top = top;
        row.heading = QRect(left, top, inner, marketLayOutText(*texts.heading, inner));
        // QRect::bottom() is the last pixel inside, hence the + 1. With a heading 15 high, a text
        // 20 and a button 34, the parts start at 0, 19 and 43 and the row is 89 high, its gap
        // included.
        row.text = QRect(left, row.heading.bottom() + 1 + partGap, inner, marketLayOutText(*texts.text, inner));
        row.reply = QRect(QPoint(left, row.text.bottom() + 1 + partGap), button);
        row.height = row.reply.bottom() + 1 - top + rowGap;
        top += row.height;
        rows_.append(row);
        texts_.push_back(std::move(texts));
    }
    height_ = top;
}

MarketDiscussionLayout::~MarketDiscussionLayout() = default;

// Both searches rely on tops that grow from row to row. A row of 89 px from 0 covers 0 to 88; at
// 89 the next one begins.
std::pair<qsizetype, qsizetype> MarketDiscussionLayout::rowsBetween(int top, int bottom) const
{
    const auto ends = [](const Row &row, int y) { return row.top + row.height <= y; };
    const auto first = std::partition_point(rows_.cbegin(), rows_.cend(), [&](const Row &row) { return ends(row, top); });
    const auto end = std::partition_point(first, rows_.cend(), [&](const Row &row) { return row.top <= bottom; });
    return {first - rows_.cbegin(), end - rows_.cbegin()};
}

qsizetype MarketDiscussionLayout::replyAt(QPoint point) const
{
    const auto [first, end] = rowsBetween(point.y(), point.y());
    for (qsizetype i = first; i < end; ++i) {
        // The point may lie in the row's text, indent or gap, so finding the row is not enough.
        if (rows_[i].reply.contains(point))
            return i;
    }
    return -1;
}

// The index is not checked; it must come from rowsBetween or otherwise be within rows().
void MarketDiscussionLayout::drawTexts(QPainter &painter, qsizetype row, const QColor &heading, const QColor &text) const
{
    const Row &place = rows_[row];
    const Texts &texts = texts_[std::size_t(row)];
    painter.setPen(heading);
    texts.heading->draw(&painter, place.heading.topLeft());
    painter.setPen(text);
    texts.text->draw(&painter, place.text.topLeft());
}

} // namespace tavrin
