/*
 * Accepts the holdings feed once; a flag, not the pointer, records the call, so setting a null
 * feed also uses up the one chance.
 */
#include "app/modules/market/list/detail/page/market_detail_page_state.h"

#include "app/modules/market/list/detail/controllers/holding_positions_feed.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

void MarketDetailPageState::setHoldingLogic(std::shared_ptr<HoldingPositionsFeed> logic)
{
    if (holdingSet_)
        throw StateError(QStringLiteral("The holdings controller of the detail page is already set."));
    holdingSet_ = true;
    holdingLogic_ = std::move(logic);
}

} // namespace tavrin
