#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/modules/market/list/view_models/quote_flash.h"
#include "app/modules/market/list/views/quote_card_painter.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <optional>

class QPainter;

namespace tavrin {

class QuoteCardFrames;

// How the rows of one list are painted besides their own figures: the
// style, the look and the ground beneath, all values, so that a card is
// painted from them alike on the UI thread and on a worker.
struct QuoteRowScene {
    QuoteRowStyle style = QuoteRowStyle::v1;
    QuoteCardLook look;
    std::optional<QColor> ground;

    bool operator==(const QuoteRowScene &) const = default;
};

// The grid's cells hold the spacing around each card.
QRectF quoteCardBox(const QRect &cell);

// A compact row in its box and a desktop card in its cell, with their
// flashes at that time; the logo is the row's loaded logo (null: the
// fallback). The painter is antialiased and left as it was given.
void paintQuoteRow(QPainter &painter, const QRectF &box, const MarketListItem &item, const QuoteRowFlash &flash,
                   qint64 nowMs, const QuoteRowScene &scene, const QImage &logo);
void paintQuoteCard(QPainter &painter, const QRect &cell, const MarketListItem &item, const QuoteRowFlash &flash,
                    qint64 nowMs, const QuoteRowScene &scene, const QImage &logo, QuoteCardFrames &frames);

} // namespace tavrin
