#pragma once

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace tavrin {

// One level of the market depth list: three equal, centred cells, the left
// text in the gain colour, the price in the loss colour for an ask (else
// the gain colour), the right text in the loss colour.
struct MarketDepthRow {
    static constexpr int height = 24;

    QString left;
    QString price;
    QString right;
    bool showAsk = false;

    void paint(QPainter &painter, const QRectF &rect, const QWidget *context, double textScale = 1) const;
};

} // namespace tavrin
