#pragma once

#include "app/utils/json/json_value.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>

#include <optional>
#include <vector>

namespace tavrin {

// The two joins that write onto the equity points of a played engine run
// what the replay shows beside each candle: the open positions with their
// marks and unrealised profit and the margin state, and the split of the
// profit into closed, realised and unrealised parts. All money is exact
// decimal text; a malformed number fails the join (the decimal's
// FormatException), every other irregularity only leaves keys unwritten.

// The profile whose accounts share one cash balance and keep a journal of
// their realised profit.
inline constexpr char16_t kZivSharedCashProfile[] = u"ziv.shared-cash-restricted-short-open/1";

// Writes "positions" (and "margin", when an object) onto every point that
// has a "decision_close" frame with a positions list, each position marked
// at the close of the last bar of its instrument closed at or before the
// point. input: the run's chosen input (a "streams" list with "main", or a
// single stream).
void joinNativeReplayPositions(const JsonObject &report, const JsonObject &input, std::vector<JsonObject> &points);
// The same, with the records of the main stream's CSV already read (the
// header first), when the main stream is the input's first.
void joinNativeReplayPositions(const JsonObject &report, const JsonObject &input, std::vector<JsonObject> &points,
                               const QList<QStringList> *mainRows);

// Writes "closed_pnl", "realized_pnl" and "unrealized_pnl" onto every point
// whose snapshot (key: source sequence ":" timestamp) is present and whose
// fees are text: closed from the margin balance, else from the shared-cash
// journal, else from the snapshot's "realized_gross".
void joinNativeReplayPnl(const JsonObject &report, std::vector<JsonObject> &points,
                         const QHash<QString, JsonObject> &snapshots, const QString &initialEquity);

// A copy of the position's account with "symbol", "side", "mark" and, when
// it can be told, "unrealized_pnl" set on top.
JsonObject nativeReplayPosition(const JsonObject &position, const std::optional<QString> &mark);

// The account's own "unrealized_pnl" (StateError when it is not text); none
// when quantity, cost or mark is not text; else |q| x mark - |cost| for a
// long and |cost| - |q| x mark for a short (side "short" or a negative
// quantity), as decimal text.
std::optional<QString> nativeReplayPositionPnl(const JsonObject &account, const std::optional<QString> &mark,
                                               const JsonValue &side);

} // namespace tavrin
