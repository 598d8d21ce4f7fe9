#pragma once

#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/quant/presentation/live/quant_live_protection_rules.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A position's stop-loss and take-profit; either may be absent.
struct QuantLiveLevels {
    std::optional<Decimal> stop;
    std::optional<Decimal> take;

    bool any() const { return stop || take; }
};

// The broker-side stop-loss and take-profit an entry's rules give a
// position: from its entry price, then aligned to the product's price grid
// (up for a long, down for a short). Every refusal is a StateError that
// stops the run; nothing here is rounded to make a level fit.
class QuantLiveProtection {
public:
    // rules: the entry's settings; inputs: its input values ("atr"). A
    // value beside a mode other than "none" that is no decimal throws here.
    QuantLiveProtection(const JsonObject &rules, const JsonObject &inputs);
    // The rules stored with an owned position, which name no input.
    explicit QuantLiveProtection(const QuantLiveProtectionRules &rules);

    // side: 1 long, 0 short.
    QuantLiveLevels prices(const Decimal &entry, qint64 side) const;
    QuantLiveLevels brokerPrices(const Decimal &entry, qint64 side, const std::optional<Decimal> &maxPrice,
                                 const std::optional<Decimal> &minPrice, const std::optional<qint64> &pricePrecision,
                                 const std::optional<Decimal> &tickSize) const;

    // {"stopLossMode", "stopLossValue", "takeProfitMode", "takeProfitValue"},
    // a missing mode written "none" and the values as given.
    static JsonObject rulesRecord(const JsonObject &settings);
    // Both modes "none" (absent counts as "none").
    static bool unprotected(const JsonObject &rules);

private:
    // One kind's mode as written and, beside a mode other than "none", its value.
    struct Rule {
        QString mode;
        std::optional<Decimal> value;
    };

    std::optional<Decimal> level(const Rule &rule, const Decimal &entry, bool above) const;

    Rule stopLoss_;
    Rule takeProfit_;
    std::optional<Decimal> atr_;
};

// brokerPrices with the detail's price rules.
QuantLiveLevels quantLiveBrokerLevels(const QuantLiveProtection &protection, const Decimal &entry, qint64 side,
                                      const TickerDetailDTO &detail);
QuantLiveLevels quantLiveBrokerLevels(const JsonObject &settings, const JsonObject &inputs, const Decimal &entry,
                                      qint64 side, const TickerDetailDTO &detail);
// Each level that exists equals the position's broker price by value.
bool quantLiveProtectionMatches(const OrderItemDTO &position, const QuantLiveLevels &levels);

} // namespace tavrin
