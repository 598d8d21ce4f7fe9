/*
 * Compares two whole states and writes what differs as a delta envelope, or wraps one state whole
 * as a checkpoint. Neither function keeps anything between calls, so a delta fits only a reader
 * that holds the same previous state it was made from.
 */
#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;


bool isHistory(const QString &key)
{
    return key == K::orders || key == K::fills;
}

// The member of map under the key of other's member at index: at the same
// index when both maps have their keys in one order (two states of a book
// do), else wherever it is.
const JsonValue *counterpart(const JsonObject &map, qsizetype index, const QString &key)
{
    // The index is only a first guess that saves a search, so maps in different key orders still
    // give the right member.
    if (index < map.size() && quantCashSameText(map.begin()[index].key, key))
        return &map.begin()[index].value;
    return map.find(key);
}

JsonObject patch(const JsonArray &previous, const JsonArray &next)
{
    JsonArray changes;
    for (qsizetype i = 0; i < next.size(); ++i) {
        // Previous [a, b] and next [a, c, d] give changes [[1, c], [2, d]] with length 3. Entries
        // cut from the end show only in the smaller length.
        if (i >= previous.size() || !(previous.at(i) == next.at(i)))
            changes.append(JsonArray{qint64(i), next.at(i)});
    }
    JsonObject result;
    result.reserve(2);
    result.append(K::length, qint64(next.size()));
    result.append(K::changes, changes);
    return result;
}

} // namespace

JsonObject quantCashCheckpoint(const JsonObject &state)
{
    JsonObject result;
    result.reserve(3);
    result.append(K::format, W::deltaFormat);
    result.append(K::revision, state.value(K::revision));
    result.append(K::checkpoint, state);
    return result;
}

JsonObject quantCashDelta(const JsonObject &previous, const JsonObject &next)
{
    JsonObject set;
    JsonArray remove;
    JsonObject histories;
    qsizetype index = 0;
    for (const JsonMember &member : next) {
        const JsonValue *before = counterpart(previous, index++, member.key);
        // The revision is compared like any other field, so a changed one lands in set as well as
        // in the envelope.
        if (before && *before == member.value)
            continue;
        // A history that previous lacks is patched against an empty array, which writes each of
        // its entries.
        if (isHistory(member.key))
            histories.insert(member.key, patch(before ? before->toArray() : JsonArray(), member.value.toArray()));
        else
            set.insert(member.key, member.value);
    }
    // Keys that next lacks are never met in the loop above, so a second pass goes over previous.
    index = 0;
    for (const JsonMember &member : previous) {
        if (!counterpart(next, index++, member.key))
            remove.append(member.key);
    }
    JsonObject delta;
    delta.reserve(4);
    delta.append(K::baseRevision, previous.value(K::revision));
    delta.append(K::set, set);
    delta.append(K::remove, remove);
    delta.append(K::histories, histories);
    JsonObject result;
    result.reserve(3);
    result.append(K::format, W::deltaFormat);
    result.append(K::revision, next.value(K::revision));
    result.append(K::delta, delta);
    return result;
}

} // namespace tavrin
