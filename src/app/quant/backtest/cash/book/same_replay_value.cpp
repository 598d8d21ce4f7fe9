/*
 * Compares two JSON values under the replay rule for numbers, either in one stateless call or
 * through a run that remembers what it has proved. In a run, values walks objects and hands arrays
 * to entries, which tries the whole-list shortcut before proveEntries goes place by place and
 * calls values again for what it cannot skip. Remembered pairs can only shorten the way to a true
 * answer, so a stale or overwritten one costs a walk, not a wrong result.
 */
#include "app/quant/backtest/cash/book/same_replay_value.h"

#include "app/quant/persistence/quant_interoperable_integer.h"
#include "app/utils/json/json_deep_equal.h"

namespace tavrin {

namespace {

constexpr qint64 kMaxInteroperable = kMaxInteroperableInteger;

bool sameInteroperableInteger(const JsonNumber &a, const JsonNumber &b)
{
    if (!a.isInteger() || !b.isInteger())
        return false;
    const std::optional<qint64> x = a.toInt64();
    const std::optional<qint64> y = b.toInt64();
    // The range test on x covers y too, since they must be equal; 2^53 against 2^53 is therefore
    // unequal.
    return x && y && *x >= -kMaxInteroperable && *x <= kMaxInteroperable && *x == *y;
}

} // namespace

bool sameReplayValue(const JsonValue &a, const JsonValue &b)
{
    return jsonDeepEqual(a, b, &sameInteroperableInteger);
}

bool SameReplayValueRun::same(const JsonValue &a, const JsonValue &b)
{
    return values(a, b, {});
}

// jsonDeepEqual's walk with sameReplayValue's numbers, keeping the list
// entries it proves equal.
bool SameReplayValueRun::values(const JsonValue &a, const JsonValue &b, QStringView key)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case JsonValue::Type::Array:
        return entries(a.asArray(), b.asArray(), key);
    case JsonValue::Type::Object: {
        const JsonObject &x = a.asObject();
        const JsonObject &y = b.asObject();
        if (x.size() != y.size())
            return false;
        for (const JsonMember &member : x) {
            const JsonValue *other = y.find(member.key);
            // The key is the member's own name, not its path, so lists of the same name in
            // different objects take turns in one slot.
            if (!other || !values(member.value, *other, member.key))
                return false;
        }
        return true;
    }
    default:
        return sameReplayValue(a, b);
    }
}

bool SameReplayValueRun::entries(const JsonArray &a, const JsonArray &b, QStringView key)
{
    if (a.size() != b.size())
        return false;
    if (a.isEmpty())
        return true;
    // Most records leave a history as it was on both sides: the two lists
    // are then the very storages proved equal last, and need no walk over
    // their entries (a walk per record grows with the history).
    auto list = provedLists_.find(key);
    if (list != provedLists_.end() && a.isSharedWith(list->second.a) && b.isSharedWith(list->second.b))
        return true;
    if (!proveEntries(a, b, key))
        return false;
    // A nested list of the same key may have added the slot during the walk; try_emplace then
    // returns that one.
    if (list == provedLists_.end())
        list = provedLists_.try_emplace(key.toString()).first;
    list->second = {a, b};
    return true;
}

bool SameReplayValueRun::proveEntries(const JsonArray &a, const JsonArray &b, QStringView key)
{
    std::vector<Pair> *proved = nullptr;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const JsonValue &x = a.at(i);
        const JsonValue &y = b.at(i);
        const bool objects = x.isObject() && y.isObject() && !x.asObject().isEmpty() && !y.asObject().isEmpty();
        if (objects) {
            if (!proved)
                proved = &proved_.try_emplace(key.toString()).first->second;
            if (std::size_t(i) < proved->size()) {
                const Pair &pair = (*proved)[std::size_t(i)];
                if (x.asObject().isSharedWith(pair.a) && y.asObject().isSharedWith(pair.b))
                    continue;
            }
        }
        if (!values(x, y, {}))
            return false;
        if (objects) {
            // Checked after the walk, which may itself have grown this vector. With size 1 and i =
            // 3 it grows to 4, leaving empty pairs at 1 and 2.
            if (proved->size() <= std::size_t(i))
                proved->resize(std::size_t(i) + 1);
            (*proved)[std::size_t(i)] = {x.asObject(), y.asObject()};
        }
    }
    return true;
}

} // namespace tavrin
