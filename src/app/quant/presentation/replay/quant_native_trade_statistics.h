#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>

namespace tavrin {

// The trade figures of an engine run's fills, counted fill by fill: each
// (symbol, position side) keeps an average-cost basis, and every closing
// fill is one trade that wins when it made money after fees. A fill that
// does not read (side, quantity, fee, gross) or closes more than is held
// makes the statistics invalid from then on; counting goes on.
class QuantNativeTradeStatistics {
public:
    void record(const JsonObject &fill);

    int fillsCounted() const noexcept { return fillsCounted_; }
    int sellFillsCounted() const noexcept { return sellFillsCounted_; }
    int closedTradeTotal() const noexcept { return closedTradeTotal_; }
    int wins() const noexcept { return wins_; }
    bool valid() const noexcept { return valid_; }
    // {"fill_count", "sell_fill_count", "win_ratio"}: the ratio as decimal
    // text while valid with a closed trade, else null.
    JsonObject metrics() const;

private:
    struct Basis {
        QuantDecimal quantity;
        QuantDecimal cost;
    };
    std::map<std::pair<QString, QString>, Basis> bases_;
    // The figures until the next fill: a series asks after every bar.
    mutable std::optional<JsonObject> metrics_;
    int fillsCounted_ = 0;
    int sellFillsCounted_ = 0;
    int closedTradeTotal_ = 0;
    int wins_ = 0;
    bool valid_ = true;
};

} // namespace tavrin
