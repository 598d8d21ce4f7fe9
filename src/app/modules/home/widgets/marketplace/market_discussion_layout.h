#pragma once

#include "app/modules/home/widgets/marketplace/market_community_rows.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QTextLayout>

#include <memory>
#include <utility>

namespace tavrin {

// Where the comments of a listing's discussion lie at one width: each row
// its heading (author and time) and its text, both wrapped to the row's
// width, and its reply button below them; a reply is indented one level
// and every row has a gap below it. The texts are laid out once here and
// drawn from these layouts, so painting shapes nothing. A text that has
// no place to break is broken anywhere rather than run out of its row.
class MarketDiscussionLayout {
public:
    static constexpr int replyIndent = 18;
    static constexpr int partGap = 4;
    static constexpr int rowGap = 12;

    struct Row {
        int top = 0;
        int height = 0;
        QRect heading;
        QRect text;
        QRect reply;
    };

    MarketDiscussionLayout(const QList<MarketDiscussionRow> &rows, const QFont &headingFont, const QFont &textFont, QSize button, int width);
    ~MarketDiscussionLayout();
    MarketDiscussionLayout(const MarketDiscussionLayout &) = delete;
    MarketDiscussionLayout &operator=(const MarketDiscussionLayout &) = delete;

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    const QList<Row> &rows() const noexcept { return rows_; }
    // The rows that reach into [top, bottom], as a first and an end index.
    std::pair<qsizetype, qsizetype> rowsBetween(int top, int bottom) const;
    // The row whose reply button holds the point, -1 for none.
    qsizetype replyAt(QPoint point) const;
    // Draws a row's heading and text at their places.
    void drawTexts(QPainter &painter, qsizetype row, const QColor &heading, const QColor &text) const;

private:
    struct Texts {
        std::unique_ptr<QTextLayout> heading;
        std::unique_ptr<QTextLayout> text;
    };

    int width_ = 0;
    int height_ = 0;
    QList<Row> rows_;
    std::vector<Texts> texts_;
};

} // namespace tavrin
