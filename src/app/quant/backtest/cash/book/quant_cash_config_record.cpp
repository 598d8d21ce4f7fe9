/*
 * Ids are read in the initializer list, outside the try, so their failure leaves the constructor,
 * while a failure reading the amounts is held until rules() rethrows it.
 */
#include "app/quant/backtest/cash/book/quant_cash_config_record.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"

namespace tavrin {

QuantCashConfigRecord::QuantCashConfigRecord(const JsonValue *stored)
    : map_(QuantCashJson::object(stored)), config_(QuantCashConfig::names(map_))
{
    try {
        config_.readAmounts(map_);
    } catch (...) {
        unread_ = std::current_exception();
    }
}

const QuantCashConfig &QuantCashConfigRecord::rules() const
{
    if (unread_)
        std::rethrow_exception(unread_);
    return config_;
}

} // namespace tavrin
