#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/modules/market/list/views/quote_row_paint.h"
#include "app/utils/async/alive_token.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>

#include <QCoroTask>

#include <optional>

class QPainter;

namespace tavrin {

class QuoteCardFrames;
class QuoteRowFlash;

// Desktop cards kept as pictures while their rows show what they were
// drawn from: drawn on a worker for a page's rows before they join the
// list, or kept from a paint at rest on the UI thread. A page that lands
// on screen, a card scrolled back into view and a card repainted beside a
// neighbour's flash then copy a picture instead of shaping and drawing
// every ticker, name and price anew. A picture stands for its row only
// while the row shows what it was drawn from, at rest, in a cell of the
// same size, scene and logo, and over a known ground; a row that changed
// is painted as usual and its picture goes.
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

    // About three screens of cards at 1920 x 1080; the pictures used
    // longest ago go first.
    static constexpr qsizetype keptBytesAtMost = qsizetype(32) << 20;

    // Draws the order's cards on a worker; they are found once it returns.
    // An order over no known ground draws nothing.
    QCoro::Task<void> prepare(Order order);
    // The picture of the row's card for a cell, when one stands for what
    // the row shows now and the painter copies it pixel for pixel. It stays
    // kept; an outdated one goes.
    std::optional<QImage> find(const QPainter &painter, const QRect &cell, const MarketListItem &item,
                               const QuoteRowFlash &flash, qint64 nowMs, const QuoteRowScene &scene,
                               const QImage &logo);
    // Paints the row's card into the cell, from a kept picture when one
    // stands for it; a card painted at rest over a known ground, pixel for
    // pixel, is kept for the next paint. False when the card must be
    // painted in place (a flash under way, no known ground, a painter off
    // the pixel grid).
    bool paint(QPainter &painter, const QRect &cell, const MarketListItem &item, const QuoteRowFlash &flash,
               qint64 nowMs, const QuoteRowScene &scene, const QImage &logo, QuoteCardFrames &frames);
    void clear();
    // Whether a picture of the ticker's card is kept, standing or not.
    bool keeps(const QString &ticker) const { return pictures_.contains(ticker); }
    qsizetype kept() const noexcept { return pictures_.size(); }
    // Pictures copied by paints so far, and cards drawn for a paint on the
    // calling thread so far (tests).
    qsizetype copied() const noexcept { return copied_; }
    qsizetype drawnForPaints() const noexcept { return drawnForPaints_; }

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
        // When it was kept or last copied: the one used longest ago goes
        // first.
        quint64 used = 0;
    };

    static QImage drawCard(const MarketListItem &item, const QImage &logo, QSize cell, double ratio,
                           const QuoteRowScene &scene, QuoteCardFrames &frames);
    void keep(Picture picture);
    void forgetLongestUnused();
    void forget(const QString &ticker);

    QHash<QString, Picture> pictures_;
    // Counts the uses: a copy marks its picture without a walk over them.
    quint64 uses_ = 0;
    qsizetype bytes_ = 0;
    qsizetype copied_ = 0;
    qsizetype drawnForPaints_ = 0;
    AliveToken alive_;
};

} // namespace tavrin
