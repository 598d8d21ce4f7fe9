#pragma once

#include "app/quant/presentation/replay/quant_replay_point.h"
#include "app/quant/presentation/replay/replay_bar.h"
#include "app/utils/json/json_value.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>

#include <optional>
#include <span>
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

// Values keyed by one or two values of a record (one table takes one kind
// of key), matched as their texts match. The engine's sequences and
// instants are integer texts: those are keyed as integers, so no text is
// written per key.
class NativeReplayStamps {
public:
    __extension__ typedef __int128 Wide;

    void reserve(size_t count) { integers_.reserve(count); }
    bool empty() const noexcept { return integers_.empty() && texts_.isEmpty(); }
    // A later value under an equal key replaces the earlier one.
    void insert(const JsonValue *first, const JsonValue &second, JsonObject value);
    // Under the text key first ":" second (second alone without first).
    void insertText(const QString &key, JsonObject value) { texts_.insert(key, std::move(value)); }
    // Looked up in key order mostly (points and frames both run in time
    // order), so each look-up starts after the last one found. Not for
    // readers on two threads at once.
    const JsonObject *find(const JsonValue *first, const JsonValue &second) const { return find(first, second, nullptr); }
    // The same, also giving second's integer when found under an integer
    // key (an integer text's own value), else leaving it unset.
    const JsonObject *find(const JsonValue *first, const JsonValue &second, std::optional<Wide> *secondValue) const;
    // The same from a hint of the caller's own (the place after the last
    // entry it found), for readers on several threads once sortKeys has
    // run.
    const JsonObject *findFrom(const JsonValue *first, const JsonValue &second, std::optional<Wide> *secondValue,
                               size_t &next) const;
    // Puts the integer keys in order, if they are not, before readers on
    // several threads look up.
    void sortKeys() const
    {
        if (!sorted_)
            sort();
    }

private:
    struct Key {
        Wide first;
        Wide second;
        auto operator<=>(const Key &) const = default;
    };
    using Entry = std::pair<Key, JsonObject>;
    static std::optional<Key> integerKey(const JsonValue *first, const JsonValue &second);
    static QString textKey(const JsonValue *first, const JsonValue &second);
    // Sorts the integer keys, the last value of equal keys kept.
    void sort() const;

    mutable std::vector<Entry> integers_;
    mutable bool sorted_ = true;
    mutable size_t next_ = 0;
    QHash<QString, JsonObject> texts_;
};

// Writes "positions" (and "margin", when an object) onto every point that
// has a "decision_close" frame with a positions list, each position marked
// at the close of the last bar of its instrument closed at or before the
// point. input: the run's chosen input (a "streams" list with "main", or a
// single stream); mainBars: the main stream's records already read, when
// the main stream is the input's first. The points' records are read,
// never changed.
void joinNativeReplayPositions(const JsonObject &report, const JsonObject &input, QuantReplayPoints &points,
                               std::optional<std::span<const ReplayBar>> mainBars);
// The same over the report's decision frames already indexed: the index
// reads the report alone, so it can be made while the bars are read.
void joinNativeReplayPositions(const JsonObject &input, QuantReplayPoints &points,
                               std::optional<std::span<const ReplayBar>> mainBars, const NativeReplayStamps &frames);
// The accounts of the report's "decision_close" frames keyed by their
// "timestamp_ns", as the position join reads them.
NativeReplayStamps nativeReplayDecisionFrames(const JsonObject &report);

// Writes "closed_pnl", "realized_pnl" and "unrealized_pnl" onto every point
// whose snapshot (key: source sequence ":" timestamp) is present and whose
// fees are text: closed from the margin balance, else from the shared-cash
// journal, else from the snapshot's "realized_gross".
void joinNativeReplayPnl(const JsonObject &report, std::vector<JsonObject> &points,
                         const QHash<QString, JsonObject> &snapshots, const QString &initialEquity);
// The same onto typed points, the snapshots keyed by each point's
// "source_sequence" and "timestamp_ns".
void joinNativeReplayPnl(const JsonObject &report, QuantReplayPoints &points, const NativeReplayStamps &snapshots,
                         const QString &initialEquity);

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
