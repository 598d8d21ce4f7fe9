#pragma once

#include "app/quant/presentation/live/quant_live_protection.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

enum class QuantLiveProtectionState { quoted, prepared, accepted, unknown, rejected, confirmed };

// Where a position's broker-side stop-loss and take-profit stand, as the
// journal stores it beside an intent or an owned position: decoded once
// where the journal is read, written back in the bytes it was read from.
class QuantLiveProtectionRecord {
public:
    // {"stop", "take", "state"}, a missing level written null.
    QuantLiveProtectionRecord(QuantLiveLevels levels, QuantLiveProtectionState state);

    // A stored value: none for null, else the record of an object. Throws
    // FormatException "服务端保护恢复状态无效" for anything else or an unknown
    // state, then "服务端保护恢复价格无效" for a stop or take that is neither
    // null nor a decimal above 0.
    static std::optional<QuantLiveProtectionRecord> read(const JsonValue &value);

    const QuantLiveLevels &levels() const noexcept { return levels_; }
    QuantLiveProtectionState state() const noexcept { return state_; }

    const JsonObject &toJson() const noexcept { return stored_; }

private:
    QuantLiveProtectionRecord() = default;

    JsonObject stored_;
    QuantLiveLevels levels_;
    QuantLiveProtectionState state_ = QuantLiveProtectionState::quoted;
};

// The state's stored text ("quoted", "prepared", ...); of a text, none when
// it names no state.
QString quantLiveProtectionStateText(QuantLiveProtectionState state);
std::optional<QuantLiveProtectionState> quantLiveProtectionStateOf(QStringView text);

} // namespace tavrin
