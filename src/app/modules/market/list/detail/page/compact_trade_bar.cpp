/*
 * Paints a favourite button and a trade button and registers their click areas, with no child
 * widgets for either. Changes in order permission, favourite state, prices or market status
 * request a refresh; rebuild() reduces them to two flags, which paintContent() then draws. The
 * same flag sets both the look of the trade button and whether its area is active.
 */
#include "app/modules/market/list/detail/page/compact_trade_bar.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_closed_notice.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/page/market_detail_page_rules.h"
#include "app/services/page/page_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/screen/screen_adapter.h"

#include <QPainter>

namespace tavrin {

CompactTradeBar::CompactTradeBar(MarketDetailLogic &logic, std::shared_ptr<PageService> pageService,
                                 std::function<void()> onTrade, QWidget *parent)
    : DetailLivePanel(Surface::bare, parent), logic_(logic), pageService_(std::move(pageService)),
      onTrade_(std::move(onTrade))
{
    setObjectName(QStringLiteral("compact-trade-bar"));
    keep(logic.canOrder().subscribe([this](bool) { requestRefresh(); }));
    keep(logic.isFavorite().subscribe([this](bool) { requestRefresh(); }));
    keep(logic.buyPrice().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.sellPrice().subscribe([this](const auto &) { requestRefresh(); }));
    // The page service may be null; the bar then has no market status to follow, and rebuild()
    // passes the null on to detailMarketOpen().
    if (pageService_)
        keep(pageService_->marketStatus().subscribe([this](const auto &) { requestRefresh(); }));
}

void CompactTradeBar::rebuild()
{
    favorite_ = logic_.isFavorite().value();
    tradeEnabled_ = detailCanTrade(logic_.canOrder().value(), logic_.nowPrice(),
                                   detailMarketOpen(pageService_.get(), logic_.market()));
}

void CompactTradeBar::paintContent(QPainter &painter, const QRectF &inner)
{
    // The width scales with the screen while the height stays at barHeight, so the button is
    // square only at a scale of 1.
    const double side = ScreenAdapter::instance().scaledWidth(barHeight);
    const QRectF favorite(inner.left(), inner.top(), side, barHeight);
    painter.setPen(QPen(detailHairlineColor(this), 1));
    painter.setBrush(detailTintColor(this));
    // The half-unit inset keeps the one-unit outline inside the rectangle, as a pen is centred on
    // its path.
    painter.drawRoundedRect(favorite.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    drawDetailFavoriteGlyph(painter, this, favorite.adjusted(15, 15, -15, -15), favorite_);
    // The click does not touch favorite_; the glyph changes once isFavorite() reports a new value.
    markArea(QStringLiteral("favorite"), favorite,
             [this] { startDetached(logic_.onFocus(), QStringLiteral("detail favourite")); });
    const QRectF trade(favorite.right() + 12, inner.top(), inner.right() - favorite.right() - 12, barHeight);
    drawDetailTradeButton(painter, this, trade, tradeEnabled_);
    markArea(QStringLiteral("trade"), trade, onTrade_, tradeEnabled_);
}

} // namespace tavrin
