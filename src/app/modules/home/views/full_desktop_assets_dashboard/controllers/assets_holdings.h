#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/model/page_query.h"
#include "app/dataSdk/model/page_result_total.h"
#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/dataSdk/models/order/order_query_dto.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tavrin {

using HoldingsAnswer = ApiBaseResponseModel<PageResultTotal<OrderItemDTO>>;
// One page of the account's open positions.
using HoldingsPageSource = std::function<QCoro::Task<HoldingsAnswer>(PageQuery<OrderQueryDTO>)>;

// A holdings fetch that could not be completed: an answer refused by the
// server, or paging that would never end.
class HoldingsLoadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every open position of one coin (its CoinTypeEnum wire value), paged by
// 100 in server order until a page comes empty or the list reaches the
// answer's total. A server that keeps answering full pages under a larger
// total would page for ever: a page that adds no order id not seen before,
// or a 1,000th page that still does not end the list, fails the whole
// fetch instead of showing a cut list as complete. `current` is asked after
// every answer; when it is false the fetch stops and answers none.
class AssetsHoldings {
public:
    static constexpr qint64 pageSize = 100;
    static constexpr qint64 maximumPages = 1000;

    static PageQuery<OrderQueryDTO> pageQuery(qint64 page, CoinType coin);
    static QCoro::Task<std::optional<QList<OrderItemDTO>>> loadAll(HoldingsPageSource source, CoinType coin,
                                                                   std::function<bool()> current = {});
};

} // namespace tavrin
