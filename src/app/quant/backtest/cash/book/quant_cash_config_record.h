#pragma once

#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/utils/json/json_value.h"

#include <exception>
#include <memory>

namespace tavrin {

// A state's configuration as the audit reads it, read from the state's
// member once and never changed: the map (the member as a map; anything
// else reads as an empty one), its format and ids, and its rules. An
// amount that does not read keeps its failure for the use of the rules,
// where the audit has always met it.
class QuantCashConfigRecord {
public:
    // stored: the state's member, or nullptr when the state lacks it.
    explicit QuantCashConfigRecord(const JsonValue *stored);

    QuantCashConfigRecord(const QuantCashConfigRecord &) = delete;
    QuantCashConfigRecord &operator=(const QuantCashConfigRecord &) = delete;

    // The format and the ids (always read); the amounts when they read.
    const QuantCashConfig &config() const noexcept { return config_; }
    // config() of a record whose amounts read, else their failure.
    const QuantCashConfig &rules() const;
    // Whether value is the very storage of the map read.
    bool isStoredAs(const JsonValue &value) const noexcept
    {
        return value.isObject() && value.asObject().isSharedWith(map_);
    }

private:
    JsonObject map_;
    QuantCashConfig config_;
    std::exception_ptr unread_;
};

using QuantCashConfigHandle = std::shared_ptr<const QuantCashConfigRecord>;

} // namespace tavrin
