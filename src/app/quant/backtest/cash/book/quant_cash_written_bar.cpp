#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"

namespace tavrin {

QuantCashWrittenBar::QuantCashWrittenBar(QuantCashBar bar) : bar_(std::move(bar))
{
}

const JsonValue &QuantCashWrittenBar::closeText() const
{
    std::call_once(closeWritten_, [this] { closeText_ = bar_.close.toString(); });
    return closeText_;
}

const JsonValue &QuantCashWrittenBar::json() const
{
    std::call_once(written_, [this] {
        JsonObject map = bar_.toJson();
        // The very close text the valuations of this bar hold.
        map.insert(QuantCashKeys::close, closeText());
        json_ = std::move(map);
    });
    return json_;
}

} // namespace tavrin
