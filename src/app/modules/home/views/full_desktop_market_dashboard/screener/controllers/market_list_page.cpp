#include "app/modules/home/views/full_desktop_market_dashboard/screener/controllers/market_list_page.h"

namespace tavrin {

QCoro::Task<std::optional<PageResultTotal<TickerListItemDTO>>> fetchTickerPage(TickerListFetch fetch, MarketType market,
                                                                               qint64 page, int pageSize)
{
    PageQuery<TickerListQueryDTO> query;
    query.page = page;
    query.pageSize = pageSize;
    query.query.marketType = marketTypeEnum(market);
    std::optional<PageResultTotal<TickerListItemDTO>> answer;
    try {
        auto call = fetch(query);
        answer = co_await std::move(call);
    } catch (...) {
        // The caller shows its own failure text; the request layer has
        // already told the user where it does.
    }
    co_return answer;
}

} // namespace tavrin
