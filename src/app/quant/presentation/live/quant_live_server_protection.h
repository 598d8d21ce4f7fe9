#pragma once

#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/dataSdk/models/order/order_item_dto.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tavrin {

struct QuantLiveRun;

// Keeps the broker's stop-loss and take-profit of an owned position at the
// levels its entry's rules give: computed from the position's own entry
// price, sent as a modification when the broker shows others, and read
// back until the account shows them. Nothing is cancelled or closed to make
// up for a protection that cannot be confirmed: the run stops.
namespace QuantLiveServerProtection {

// detail: the product detail already read by the opening; nothing reads it
// now.
QCoro::Task<void> verify(std::shared_ptr<QuantLiveRun> run, OrderItemDTO position, qint64 generation,
                         std::optional<TickerDetailDTO> detail);

} // namespace QuantLiveServerProtection

} // namespace tavrin
