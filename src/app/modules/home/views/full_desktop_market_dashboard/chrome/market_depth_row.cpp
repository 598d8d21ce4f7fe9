/*
 * Paints one depth level straight onto a list's painter, without a widget of its own; the context
 * widget serves only to look up the colours.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_depth_row.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QPainter>

namespace tavrin {

void MarketDepthRow::paint(QPainter &painter, const QRectF &rect, const QWidget *context, double textScale) const
{
    // A 300 px row gives cells at 0, 100 and 200, each with text elided to 96 px.
    const qreal third = rect.width() / 3;
    const auto cell = [&](int index, const QString &text, const QColor &color) {
        painter.setPen(color);
        const QRectF area(rect.left() + third * index, rect.top(), third, rect.height());
        painter.drawText(area, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, int(area.width()) - 4));
    };
    // The caller's pen and font come back at restore(). The font must be set before the first
    // cell, because eliding measures with it.
    painter.save();
    painter.setFont(chromeFont(10 * textScale));
    const QColor gain = TradeDeskPalette::gain(context);
    const QColor loss = TradeDeskPalette::loss(context);
    cell(0, left, gain);
    cell(1, price, showAsk ? loss : gain);
    cell(2, right, loss);
    painter.restore();
}

} // namespace tavrin
