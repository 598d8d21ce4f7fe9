#pragma once

#include "app/data/model/trade/trade_history_item.h"

#include <QRectF>
#include <QWidget>

#include <functional>

class QPainter;

namespace tavrin {

// The card of one expanded closed trade: its header and the details of its
// close; a press on it calls tap (which folds it). Collapsed cards are
// painted by the record list without widgets.
class HistoryRecordCard : public QWidget {
public:
    HistoryRecordCard(const TradeHistoryItem &item, bool desktop, std::function<void()> tap, QWidget *parent);

    // The card's box, as the record list paints it for collapsed cards.
    static void paintGround(QPainter &painter, const QRectF &box, const QWidget &context);
    // The margins around a card's header and details.
    static constexpr int marginX = 12;
    static constexpr int marginY = 10;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> tap_;
};

} // namespace tavrin
