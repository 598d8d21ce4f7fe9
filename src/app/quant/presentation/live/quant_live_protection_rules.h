#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

enum class QuantLiveProtectionMode { none, percent, price };

// The stop-loss and take-profit rules an opening order carried, as the
// journal stores them beside its intent and owned position: decoded once
// where the journal is read, written back in the bytes they were read from.
class QuantLiveProtectionRules {
public:
    struct Rule {
        QuantLiveProtectionMode mode = QuantLiveProtectionMode::none;
        // Above 0 for a mode other than "none"; for "none" the decimal of
        // whatever was stored, if any, which no rule reads.
        std::optional<Decimal> value;
    };

    // A stored value: none for null, else the rules of an object. Throws
    // FormatException "服务端保护恢复参数无效" for anything else, a mode that
    // is not "none", "percent" or "price", or a missing or non-positive
    // value beside another mode.
    static std::optional<QuantLiveProtectionRules> read(const JsonValue &value);
    // The rules record of an entry's settings, decoded like a stored one.
    static QuantLiveProtectionRules ofSettings(const JsonObject &settings);

    const Rule &stopLoss() const noexcept { return stopLoss_; }
    const Rule &takeProfit() const noexcept { return takeProfit_; }
    bool unprotected() const noexcept
    {
        return stopLoss_.mode == QuantLiveProtectionMode::none && takeProfit_.mode == QuantLiveProtectionMode::none;
    }

    const JsonObject &toJson() const noexcept { return stored_; }

private:
    QuantLiveProtectionRules() = default;

    JsonObject stored_;
    Rule stopLoss_;
    Rule takeProfit_;
};

// "none", "percent" or "price", as stored.
QString quantLiveProtectionModeText(QuantLiveProtectionMode mode);

} // namespace tavrin
