/*
 * Turns typed equity points of an engine run into the JSON maps a screen reads, one point at a
 * time. QuantReplayPoints::values starts from a copy of the engine's record, so the shared record
 * stays unchanged, and calls QuantReplayPosition::row for each position in the point's index
 * range.
 */
#include "app/quant/presentation/replay/quant_replay_point.h"

namespace tavrin {

using namespace Qt::StringLiterals;

JsonObject QuantReplayPosition::row() const
{
    const JsonValue account = position.value(u"account");
    JsonObject out = account.isObject() ? account.asObject() : JsonObject();
    // Room for the four keys written below.
    out.reserve(out.size() + 4);
    out.insert(u"symbol"_s, position.value(u"symbol"));
    out.insert(u"side"_s, position.value(u"side"));
    out.insert(u"mark"_s, mark ? JsonValue(*mark) : JsonValue());
    // The account's own text wins over the computed profit; with neither, the key stays as the
    // account had it.
    if (unrealizedPnl)
        out.insert(u"unrealized_pnl"_s, *unrealizedPnl);
    else if (computedPnl)
        out.insert(u"unrealized_pnl"_s, computedPnl->toString());
    return out;
}

JsonObject QuantReplayPoints::values(size_t index) const
{
    const QuantReplayPoint &point = points[index];
    JsonObject out = point.record;
    out.reserve(out.size() + 6);
    if (point.barIndex)
        out.insert(u"bar_index"_s, *point.barIndex);
    if (!point.margin.isNull())
        out.insert(u"margin"_s, point.margin);
    // A range such as [5, 8) writes three rows, and [5, 5) writes an empty list; only a negative
    // first leaves "positions" untouched.
    if (point.positionsFirst >= 0) {
        JsonArray rows;
        rows.reserve(point.positionsEnd - point.positionsFirst);
        for (int i = point.positionsFirst; i < point.positionsEnd; ++i)
            rows.append(positions[size_t(i)].row());
        out.insert(u"positions"_s, std::move(rows));
    }
    if (point.pnl) {
        out.insert(u"closed_pnl"_s, point.pnl->closed.toString());
        out.insert(u"realized_pnl"_s, point.pnl->realized.toString());
        out.insert(u"unrealized_pnl"_s, point.pnl->unrealized.toString());
    }
    return out;
}

} // namespace tavrin
