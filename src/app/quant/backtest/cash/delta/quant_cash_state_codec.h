#pragma once

#include "app/quant/backtest/cash/book/quant_cash_state_image.h"
#include "app/quant/backtest/cash/delta/quant_cash_move_set.h"
#include "app/utils/json/json_value.h"

#include <QByteArrayView>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace tavrin {

// A decoded state: never changes while a caller holds it, shared by the
// codec and its callers (also across threads: its map is written once).
using QuantCashDecodedState = std::shared_ptr<const QuantCashStateImage>;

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
// A decoded state is handed out as the cash book's own state image
// (QuantCashDecodedState): its members as values, a bar's move sharing
// every member it did not move with the state before it, and the JSON map
// written only when a caller reads it (json()). The map-giving forms
// (transform, decodeStoredText, decodePrepared, lastState) read it.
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
    // transform's decoding of every stored state of batch, with the same
    // refusals and the codec moved to the same place, for a reader that
    // follows the chain but takes no state's map.
    void follow(const JsonObject &batch);

    // The state stored as the canonical text text (a stored state cut from
    // a journal line that passed QuantJournalLine::isCanonicalLine), read
    // as transform reads a stored state: the same state, the same refusals.
    // A delta that removes nothing and patches no history (a bar's move,
    // as quantAppendCashDeltaText writes it) is taken by its fixed frame
    // and only its set members are read: a set of the shape a bar's move
    // writes (QuantCashMoveSet) straight into its fields' places, any other
    // set parsed; any other text is parsed whole.
    //
    // A state that its caller no longer holds when the next bar's move is
    // read, and whose map nobody read, is changed in place by that move
    // instead of a new one made.
    QuantCashDecodedState decodeStoredState(QByteArrayView text);
    // That state's map.
    JsonObject decodeStoredText(QByteArrayView text) { return decodeStoredState(text)->json(); }

    // decodeStoredText in two steps, so that the first, which needs no
    // state before it, can run on other threads (beside the lines'
    // checks): prepareStoredText reads a bar's move's frame and set, and
    // gives nothing for any other text (which decodeStoredText reads);
    // decodePreparedState then gives what decodeStoredState gives for the
    // text, state and refusal alike. A prepared move points into its text,
    // which must outlive it.
    struct MovedDelta {
        JsonNumber baseRevision;
        JsonNumber revision;
        // The set read by its fixed shape, else parsed.
        std::optional<QuantCashMoveSet> read;
        QByteArrayView setText;
        JsonValue set;
    };

    static std::optional<MovedDelta> prepareStoredText(QByteArrayView text) { return movedDeltaOf(text); }
    QuantCashDecodedState decodePreparedState(MovedDelta &&moved) { return decodeMovedDelta(std::move(moved)); }
    // That state's map.
    JsonObject decodePrepared(MovedDelta &&moved) { return decodePreparedState(std::move(moved))->json(); }

    // A whole state's checkpoint in the same two steps: prepareCheckpointText
    // parses a checkpoint's text and makes every check of it that needs no
    // state before it (a failure is kept, to be thrown in its place), and
    // its state's image; nothing for any other text. decodePreparedCheckpoint
    // then gives what decodeStoredState gives for the text, state and
    // refusal alike. On a checking thread, the reading thread keeps only
    // the revision's order.
    struct PreparedCheckpoint {
        // The first failure before the revision's order is checked (the
        // parse, the envelope, the limits, the checkpoint's own revision).
        std::exception_ptr beforeOrder;
        // Whether the checkpoint's own revision is the envelope's.
        bool ownRevision = false;
        qint64 revision = 0;
        // The failure after it (a value that cannot be persisted).
        std::exception_ptr afterOrder;
        // The state, made changeable as the codec's own states are.
        std::shared_ptr<QuantCashStateImage> state;
    };
    static std::optional<PreparedCheckpoint> prepareCheckpointText(QByteArrayView text);
    QuantCashDecodedState decodePreparedCheckpoint(PreparedCheckpoint &&prepared);

    // Any other stored text in the same two steps: prepareDeltaText parses
    // a text that prepareStoredText does not take (such as a delta that
    // patches a history); nothing for one it takes or one that does not
    // parse, which decodeStoredState reads (and refuses in its place).
    // decodePreparedDelta then gives what decodeStoredState gives for the
    // text, state and refusal alike.
    static std::optional<JsonValue> prepareDeltaText(QByteArrayView text);
    QuantCashDecodedState decodePreparedDelta(const JsonValue &stored);

    // The last decoded state, if any.
    const QuantCashDecodedState &lastDecoded() const noexcept { return last_; }
    // Its map.
    std::optional<JsonObject> lastState() const;

private:
    // The state stored as stored, or null for a whole state stored as such
    // (not in the delta format), which is its own decoded state.
    QuantCashDecodedState decodeState(const JsonValue &stored);
    static std::optional<MovedDelta> movedDeltaOf(QByteArrayView text);
    QuantCashDecodedState decodeMovedDelta(MovedDelta &&moved);
    // The state made last_.
    const QuantCashDecodedState &adopt(JsonObject state);
    void checkDeltaBoundary(bool wellFormed, qint64 revision) const;
    JsonObject appliedDelta(qint64 revision, const JsonObject &setFields, const JsonArray &remove,
                            const JsonObject &histories) const;
    JsonObject decodeCheckpoint(const JsonObject &envelope, qint64 revision) const;
    // decodeCheckpoint's checks before the revision's order: the
    // checkpoint's map, and whether its own revision is revision.
    static std::pair<JsonObject, bool> checkpointOf(const JsonObject &envelope, qint64 revision);
    void checkCheckpointOrder(bool ownRevision, qint64 revision) const;
    JsonObject decodeDelta(const JsonObject &envelope, qint64 revision) const;
    static JsonArray patchHistory(const JsonValue &patch, const JsonArray &previous);
    static void checkLimits(const JsonObject &state);
    static JsonValue freeze(const JsonValue &value);
    static qint64 integer(const JsonValue &value, qint64 maximum);

    // Made as a changeable image, so that the codec may change it while no
    // one else holds it.
    QuantCashDecodedState last_;
    // last_'s revision (checked when it was decoded).
    qint64 lastRevision_ = 0;
};

} // namespace tavrin
