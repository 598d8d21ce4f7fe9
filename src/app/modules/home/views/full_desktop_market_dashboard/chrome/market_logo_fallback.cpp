/*
 * Draws a one-character mark, worked out once in the constructor, so another ticker needs another
 * widget.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_logo_fallback.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QPainter>

namespace tavrin {

MarketLogoFallback::MarketLogoFallback(QString ticker, QWidget *parent) : QWidget(parent), glyph_(glyph(ticker)) {}

QString MarketLogoFallback::glyph(const QString &ticker)
{
    // "aapl" gives "A" and "700" gives "7"; without the empty check an instrument lacking a ticker
    // would paint nothing.
    return ticker.isEmpty() ? QStringLiteral("?") : ticker.left(1).toUpper();
}

void MarketLogoFallback::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(chromeFont(9, QFont::Bold));
    painter.setPen(TradeDeskPalette::muted(this));
    painter.drawText(rect(), Qt::AlignCenter, glyph_);
}

} // namespace tavrin
