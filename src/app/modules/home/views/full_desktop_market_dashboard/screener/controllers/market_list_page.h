#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/model/page_query.h"
#include "app/dataSdk/model/page_result_total.h"
#include "app/dataSdk/models/market/ticker_list_item_dto.h"
#include "app/dataSdk/models/market/ticker_list_query_dto.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace tavrin {

using TickerListFetch =
    std::function<QCoro::Task<PageResultTotal<TickerListItemDTO>>(PageQuery<TickerListQueryDTO>)>;

// One page of a market's instruments (a channel without a code asks for
// every market); none when the request failed in any way.
QCoro::Task<std::optional<PageResultTotal<TickerListItemDTO>>> fetchTickerPage(TickerListFetch fetch, MarketType market,
                                                                               qint64 page, int pageSize);

} // namespace tavrin
