#include "app/quant/backtest/cash/book/same_replay_value.h"

#include "app/utils/json/json_deep_equal.h"

namespace tavrin {

namespace {

constexpr qint64 kMaxInteroperable = 9007199254740991; // 2^53 - 1

bool sameInteroperableInteger(const JsonNumber &a, const JsonNumber &b)
{
    if (!a.isInteger() || !b.isInteger())
        return false;
    const std::optional<qint64> x = a.toInt64();
    const std::optional<qint64> y = b.toInt64();
    return x && y && *x >= -kMaxInteroperable && *x <= kMaxInteroperable && *x == *y;
}

} // namespace

bool sameReplayValue(const JsonValue &a, const JsonValue &b)
{
    return jsonDeepEqual(a, b, &sameInteroperableInteger);
}

} // namespace tavrin
