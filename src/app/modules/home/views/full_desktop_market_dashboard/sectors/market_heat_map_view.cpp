/*
 * Paints the heat map and answers the mouse over it. Each paint asks the tiles_ callback for a
 * layout of the widget's size and keeps the drawn boxes in shown_; taps and tooltips search that
 * list, so they match what was last painted. While a fill is still blending, a paint schedules the
 * next one through nextFrame_, and this ends by itself once the colours are reached. Logos are
 * requested when a tile first needs them and bring a repaint when they arrive.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_heat_map_view.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_logo.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_style.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/utils/clock/clock.h"
#include "app/utils/format/decimal_text.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace tavrin {

using namespace Qt::StringLiterals;

// tiles has to be callable, since a paint calls it unchecked; onTap may be empty.
MarketHeatMapView::MarketHeatMapView(std::function<QList<HeatTile>(const QSizeF &)> tiles,
                                     std::function<void(const QString &)> onTap, QWidget *parent)
    : QWidget(parent), tiles_(std::move(tiles)), onTap_(std::move(onTap))
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would bring
    // up no tooltip.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void MarketHeatMapView::refresh()
{
    // Counts requests, whereas paints_ counts paint events; Qt may merge several update() calls
    // into one paint, so the two can differ.
    ++refreshes_;
    update();
}

QString MarketHeatMapView::tickerAt(const QPointF &point) const
{
    // The gap between tiles belongs to none: with one box drawn from 0 to 99 and the next starting
    // at 100, x = 99.5 finds nothing.
    for (const HeatTile &tile : shown_) {
        if (tile.second.contains(point))
            return tile.first.ticker;
    }
    return {};
}

QString MarketHeatMapView::tooltipAt(const QPointF &point) const
{
    for (const HeatTile &tile : shown_) {
        if (tile.second.contains(point))
            return fullDesktopText(heatTileTooltip(tile.first));
    }
    return {};
}

const QImage &MarketHeatMapView::logoOf(const MarketHeatItem &item)
{
    // Static because the function returns a reference, which must outlive the call.
    static const QImage none;
    if (!item.logo || item.logo->isEmpty())
        return none;
    const QString address = *item.logo;
    if (const auto found = logos_.constFind(address); found != logos_.constEnd())
        return *found;
    // The empty image marks the address as requested, so paints during the wait do not ask again.
    // If no image comes it stays, and this view does not retry that address.
    logos_.insert(address, QImage());
    fetchMarketLogo(item.logo, this, [this, address](QImage image) {
        if (image.isNull())
            return;
        logos_.insert(address, std::move(image));
        update();
    });
    // Looked up afresh because an insert can move the hash's entries; the reference returned holds
    // only until the next insert.
    return logos_[address];
}

void MarketHeatMapView::paintTile(QPainter &painter, const HeatTile &tile, qint64 nowMs)
{
    const QRectF &box = tile.second;
    const double percent = decimalToDouble(tile.first.percent);
    const HeatTileStyle style = HeatTileStyle::of(percent, FullDesktopPalette::isDark(this));
    QColor edge = TradeDeskPalette::direction(style.rising, this);
    edge.setAlphaF(0.45f);
    // Only the fill goes through the blend; the edge takes the colour of the new direction at
    // once.
    painter.fillRect(box, fills_.fillAt(tile.first.ticker, style.fill, nowMs));
    painter.setPen(QPen(edge, 1));
    // Insetting by half the pen's width keeps the one-pixel line inside the box: from 0 to 99 it
    // is centred on 0.5 and 98.5.
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    const HeatTileContent content = HeatTileContent::of(box.size());
    if (!content.logo && !content.ticker && !content.change)
        return;
    QFont tickerFont = chromeFont(content.largeType ? 13 : 9.5, QFont::Bold);
    QFont changeFont = chromeFont(content.largeType ? 12 : 9.5);
    const double tickerHeight = content.ticker ? QFontMetricsF(tickerFont).height() : 0;
    const double changeHeight = content.change ? QFontMetricsF(changeFont).height() : 0;
    const double logoHeight = content.logo ? content.logoDiameter + 2 : 0;
    // Logo, ticker and change are centred as one stack, with absent parts counting 0. A logo of
    // 25.2 plus 2 with text lines of 15 and 14 makes 56.2, so y starts 28.1 above the centre and
    // each part moves it down.
    double y = box.center().y() - (logoHeight + tickerHeight + changeHeight) / 2;
    if (content.logo) {
        const QRectF circle(box.center().x() - content.logoDiameter / 2, y, content.logoDiameter,
                            content.logoDiameter);
        paintMarketLogo(painter, circle, logoOf(tile.first), tile.first.ticker, this);
        y += logoHeight;
    }
    QColor white(Qt::white);
    white.setAlphaF(0.94f);
    if (content.ticker) {
        painter.setFont(tickerFont);
        painter.setPen(TradeDeskPalette::text(this));
        const QRectF line(box.left() + 3, y, box.width() - 6, tickerHeight);
        // A ticker wider than the box less 3 pixels on each side is shortened with an ellipsis.
        painter.drawText(line, Qt::AlignCenter,
                         QFontMetricsF(tickerFont).elidedText(tile.first.ticker, Qt::ElideRight, line.width()));
        y += tickerHeight;
    }
    if (content.change) {
        painter.setFont(changeFont);
        painter.setPen(white);
        painter.drawText(QRectF(box.left() + 3, y, box.width() - 6, changeHeight), Qt::AlignCenter,
                         heatPercentText(tile.first.percent));
    }
}

void MarketHeatMapView::paintEvent(QPaintEvent *)
{
    ++paints_;
    shown_.clear();
    for (const HeatTile &tile : tiles_(QSizeF(size())))
        shown_.append({tile.first, heatTileBox(tile.second)});
    const qint64 nowMs = Clock::current().nowMs();
    QSet<QString> tickers;
    QPainter painter(this);
    for (const HeatTile &tile : std::as_const(shown_)) {
        paintTile(painter, tile, nowMs);
        tickers.insert(tile.first.ticker);
    }
    // Runs after the loop, when the set holds the tickers of all tiles just painted; an earlier
    // call would forget blends still in use.
    fills_.keepOnly(tickers);
    // The isActive() check keeps a single frame pending, however many other paints come in
    // between.
    if (fills_.blending(nowMs) && !nextFrame_.isActive())
        nextFrame_ = Clock::current().singleShot(frame, [this] { update(); });
}

void MarketHeatMapView::mouseMoveEvent(QMouseEvent *event)
{
    // Kept in a member because the tooltip is worked out later, when the event no longer exists.
    hoverAt_ = event->position().toPoint();
    QToolTip::hideText();
    hover_ = Clock::current().singleShot(hoverDelay, [this] {
        // Searches the tiles shown once the delay has passed, not those under the pointer when it
        // moved. The pre style keeps the text's double spaces and line break, which rich text
        // would collapse.
        const QString text = tooltipAt(hoverAt_);
        // Names come from the server: escaped, so that no markup in them
        // is read as rich text.
        if (!text.isEmpty())
            QToolTip::showText(mapToGlobal(hoverAt_ - QPoint(0, 12)),
                               QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + u"</p>"_s,
                               this);
    });
    QWidget::mouseMoveEvent(event);
}

void MarketHeatMapView::leaveEvent(QEvent *event)
{
    // Otherwise a tooltip still waiting for its delay would appear after the pointer has left.
    hover_.cancel();
    QToolTip::hideText();
    QWidget::leaveEvent(event);
}

void MarketHeatMapView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release point decides: pressing on one tile and letting go over another taps the second,
    // and letting go outside the tiles taps none.
    if (event->button() == Qt::LeftButton) {
        const QString ticker = tickerAt(event->position());
        if (!ticker.isEmpty() && onTap_)
            onTap_(ticker);
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace tavrin
