#pragma once

#include "app/quant/backtest/cash/delta/quant_cash_move_set.h"
#include "app/utils/json/json_value.h"

#include <QByteArrayView>

#include <optional>

namespace tavrin {

// Reads the cash-book states of a run's journal back into whole states.
// A journal stores each state either whole or in the compact format
// "tavrin.quant.cash-state-delta/1": a checkpoint {format, revision,
// checkpoint} holding a whole state, then deltas {format, revision,
// delta: {base_revision, set, remove, histories}} holding only the
// top-level fields that changed and the changed or appended entries of the
// "orders" and "fills" histories. Every unchanged value of a decoded
// state is shared with the state before it. A checkpoint comes at least
// every 256 revisions; histories hold at most 1000 entries.
//
// Refusals are FormatException with one of: "Invalid cash storage
// integer", "Invalid cash storage checkpoint", "Cash checkpoint revision
// mismatch", "Invalid cash storage delta boundary", "Invalid cash storage
// delta", "Invalid cash storage fields", "Invalid cash history patch",
// "Invalid cash history change", "Cash history indices unordered",
// "Missing cash history entry", "Invalid cash checkpoint model", "Invalid
// cash checkpoint history", or "Persistent values must be interoperable
// JSON without floats". A failed decode leaves the codec where it was.
class QuantCashStateCodec {
public:
    QuantCashStateCodec() = default;

    // A codec at the same place, for trying a journal append without
    // moving this one.
    QuantCashStateCodec fork() const { return *this; }

    // A copy of a journal batch whose "cash.initialized" (under "state")
    // and "cash.transaction" (under "proposal"."state") events carry whole
    // states; whole states stored as such are returned as they were stored.
    // Every value is copied on write, so a decoded state is the caller's
    // own copy. Each of its parts was checked as persistent when it was
    // first decoded (a checkpoint whole, a delta's fields and changed
    // entries), so a decoded state is never walked whole again: the state
    // is most of a record, and a walk per record grows with the history.
    // A stored state given as its canonical text (a JsonFragment, as a
    // run's driver writes it) is read as decodeStoredText reads that text.
    JsonObject transform(const JsonObject &batch);

    // The state stored as the canonical text text (a stored state cut from
    // a journal line that passed QuantJournalLine::isCanonicalLine), read
    // as transform reads a stored state: the same state, the same refusals.
    // A delta that removes nothing and patches no history (a bar's move,
    // as quantAppendCashDeltaText writes it) is taken by its fixed frame
    // and only its set members are read: a set of the shape a bar's move
    // writes (QuantCashMoveSet) straight into its fields' places, any other
    // set parsed; any other text is parsed whole.
    JsonObject decodeStoredText(QByteArrayView text);

    // decodeStoredText in two steps, so that the first, which needs no
    // state before it, can run on other threads (beside the lines'
    // checks): prepareStoredText reads a bar's move's frame and set, and
    // gives nothing for any other text (which decodeStoredText reads);
    // decodePrepared then gives what decodeStoredText gives for the text,
    // state and refusal alike, except that the move's texts are its own
    // rather than shared with the last bar's equal ones. A prepared move
    // points into its text, which must outlive it.
    struct MovedDelta {
        JsonNumber baseRevision;
        JsonNumber revision;
        // The set read by its fixed shape, else parsed.
        std::optional<QuantCashMoveSet> read;
        QByteArrayView setText;
        JsonValue set;
    };

    // lastBar: the last bar of the move before, when it was prepared too
    // (its texts are shared where the move's are equal), else null.
    static std::optional<MovedDelta> prepareStoredText(QByteArrayView text, const JsonValue &lastBar = JsonValue());
    JsonObject decodePrepared(MovedDelta &&moved);

    // The last decoded state, if any.
    const std::optional<JsonObject> &lastState() const noexcept { return last_; }

private:
    JsonObject decodeState(const JsonValue &stored);
    // lastBar: the last bar before, whose texts the move's may share.
    static std::optional<MovedDelta> movedDeltaOf(QByteArrayView text, const JsonValue &lastBar);
    JsonObject decodeMovedDelta(MovedDelta &&moved);
    void checkDeltaBoundary(bool wellFormed, qint64 revision) const;
    JsonObject appliedDelta(qint64 revision, const JsonObject &setFields, const JsonArray &remove,
                            const JsonObject &histories) const;
    JsonObject decodeCheckpoint(const JsonObject &envelope, qint64 revision) const;
    JsonObject decodeDelta(const JsonObject &envelope, qint64 revision) const;
    static JsonArray patchHistory(const JsonValue &patch, const JsonArray &previous);
    static void checkLimits(const JsonObject &state);
    static JsonValue freeze(const JsonValue &value);
    static qint64 integer(const JsonValue &value, qint64 maximum);

    std::optional<JsonObject> last_;
};

} // namespace tavrin
