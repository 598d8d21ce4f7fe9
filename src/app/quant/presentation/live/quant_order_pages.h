#pragma once

#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/model/page_query.h"
#include "app/dataSdk/model/page_result_total.h"
#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/dataSdk/models/order/order_query_dto.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace tavrin {

class ApiProvider;

using QuantOrderPage = ApiBaseResponseModel<PageResultTotal<OrderItemDTO>>;
using QuantOrderPageFetch = std::function<QCoro::Task<QuantOrderPage>(PageQuery<OrderQueryDTO>)>;
using QuantIsCurrent = std::function<bool()>;

// The held orders' and the trade history's pages through the client.
QuantOrderPageFetch quantHeldOrderPages(std::shared_ptr<ApiProvider> api);
QuantOrderPageFetch quantTradeHistoryPages(std::shared_ptr<ApiProvider> api);

// The identity of a history entry: the compact JSON of its ids, codes,
// times (microseconds) and decimal texts, null where absent.
QString quantOrderHistoryKey(const OrderItemDTO &item);

// The held orders, 100 a page, refused when a page repeats an order id or
// the listing ends before its total. Empty once the caller is no longer
// current.
QCoro::Task<QList<OrderItemDTO>> readQuantOrderPages(QuantIsCurrent isCurrent, QuantOrderPageFetch fetch,
                                                     OrderQueryDTO query);

// The trade history, read again from the first page when its total moves
// or a page shifts, at most three times.
QCoro::Task<QList<OrderItemDTO>> readQuantOrderHistoryPages(QuantIsCurrent isCurrent, QuantOrderPageFetch fetch,
                                                            OrderQueryDTO query);

} // namespace tavrin
