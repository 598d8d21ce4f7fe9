#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/modules/market/list/views/quote_row_paint.h"
#include "app/utils/async/alive_token.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class QPainter;

namespace tavrin {

class QuoteRowFlash;

// Desktop cards drawn on a worker before their rows join the list. The
// first paint of a page that lands on screen then copies pictures instead
// of shaping and drawing every ticker, name and price anew on the UI
// thread. A picture stands for its row only while the row shows what it
// was drawn from, at rest, in a cell of the same size, scene and logo, and
// over a known ground; it is used once, and a row that changed is painted
// as usual.
class QuoteCardPictures {
public:
    // What a worker draws: the rows with their loaded logos (null: the
    // fallback), one cell size, the device's pixel ratio and the scene.
    struct Order {
        QList<MarketListItem> rows;
        QList<QImage> logos;
        QSize cell;
        double ratio = 1;
        QuoteRowScene scene;
    };

    static constexpr qsizetype keptAtMost = 60;

    // Draws the order's cards on a worker; they are found once it returns.
    // An order over no known ground draws nothing.
    QCoro::Task<void> prepare(Order order);
    // The picture of the row's card for a cell, when one stands for what
    // the row shows now and the painter copies it pixel for pixel; it is
    // given up to the caller's paint.
    std::optional<QImage> take(const QPainter &painter, const QRect &cell, const MarketListItem &item,
                               const QuoteRowFlash &flash, qint64 nowMs, const QuoteRowScene &scene,
                               const QImage &logo);
    void clear();
    qsizetype kept() const noexcept { return pictures_.size(); }
    // Pictures given up to paints so far (tests).
    qsizetype copied() const noexcept { return copied_; }

    // The order's cards, each in a picture of the cell filled with the
    // ground first, as the list paints them at rest. Any thread.
    static QList<QImage> draw(const Order &order);

private:
    struct Picture {
        MarketListItem item;
        qint64 logoKey = 0;
        QSize cell;
        double ratio = 1;
        QuoteRowScene scene;
        QImage image;
    };

    QHash<QString, Picture> pictures_;
    // Tickers in the order their pictures came, the oldest first.
    QStringList arrival_;
    qsizetype copied_ = 0;
    AliveToken alive_;
};

} // namespace tavrin
