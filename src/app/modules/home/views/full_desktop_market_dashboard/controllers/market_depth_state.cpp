/*
 * Adapts the shared DepthBook to the depth panel: the constructor gives it the owner prefix and
 * the market channel, and view() cuts a fresh snapshot from it on each call.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_depth_state.h"

#include "app/utils/format/decimal_text.h"

namespace tavrin {

QString MarketDepthView::middleText() const
{
    // The 4 decimals do not depend on the instrument: 1.5 reads 1.5000.
    return middle ? decimalFixedText(*middle, 4) : QStringLiteral("等待盘口数据");
}

MarketDepthState::MarketDepthState(InstrumentKey instrument, std::function<void()> changed, QuoteFeedServices services)
    : book_(std::move(instrument), u"full-market-depth-", DepthBookRegistration::marketChannel, std::move(changed),
            std::move(services))
{
}

MarketDepthView MarketDepthState::view() const
{
    MarketDepthView shown;
    shown.asks = book_.asksTowardsMiddle(MarketDepthView::levels);
    shown.bids = book_.firstBids(MarketDepthView::levels);
    shown.middle = book_.middle();
    return shown;
}

} // namespace tavrin
