/*
 * Turns stored checkpoints and deltas back into whole states, each delta applied to the state
 * decoded before it. last_ and lastRevision_ hold that state and its revision, so states have to
 * be decoded in the order of their revisions. In decodeStoredState, a text in the common delta
 * frame is taken by movedDeltaOf and decodeMovedDelta; any other is parsed and reaches
 * decodeState, which chooses between decodeCheckpoint and decodeDelta. The prepare methods do what
 * needs no earlier state and leave the order checks to decodePreparedCheckpoint and
 * decodePreparedDelta. follow and transform run a batch's states through decodeState.
 */
#include "app/quant/backtest/cash/delta/quant_cash_state_codec.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <QSet>

#include <atomic>

#include <vector>

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;

constexpr qint64 kMaxRevision = 9007199254740991; // 2^53 - 1
constexpr qint64 kMaxHistory = 1000;
// A revision that is a multiple of this must be a checkpoint, so at most 255 deltas follow one
// another: after a checkpoint at 256, the deltas are 257 to 511, and 512 is refused as a delta.
constexpr qint64 kCheckpointInterval = 256;

[[noreturn]] void refuse(const char *message)
{
    throw FormatException(QString::fromLatin1(message));
}

bool isDeltaFormat(const JsonValue &stored)
{
    return stored.isObject() && J::text(stored.asObject(), K::format) == W::deltaFormat;
}

bool isHistoryKey(QStringView key)
{
    return key == K::orders || key == K::fills;
}

} // namespace

// The value as an integer from 0 to maximum, both allowed. A value that is no integer, does not
// fit qint64, is negative or is larger throws, so callers use the result without further tests.
qint64 QuantCashStateCodec::integer(const JsonValue &value, qint64 maximum)
{
    const std::optional<qint64> n = value.isInteger() ? value.asNumber().toInt64() : std::nullopt;
    if (!n || *n < 0 || *n > maximum)
        refuse("Invalid cash storage integer");
    return *n;
}

JsonValue QuantCashStateCodec::freeze(const JsonValue &value)
{
    // Values are immutable once shared (a change copies first): freezing
    // is the check that the value may be persisted.
    return quantJsonClone(value);
}

// The bounds of a whole state, checked on a checkpoint before it is frozen and on a general
// delta's result after it is applied; adopt relies on the revision having been read here.
void QuantCashStateCodec::checkLimits(const JsonObject &state)
{
    const QString &format = J::text(state, K::format);
    if (format != W::marketFormat && format != W::limitFormat && format != W::protectionFormat)
        refuse("Invalid cash checkpoint model");
    integer(state.value(K::revision), kMaxRevision);
    for (const QString *key : {&K::orders, &K::fills}) {
        const JsonValue history = state.value(*key);
        if (!history.isArray() || history.asArray().size() > kMaxHistory)
            refuse("Invalid cash checkpoint history");
    }
}

// Returns whether the state's own revision matches the envelope's instead of throwing, so that a
// mismatch is reported by checkCheckpointOrder, at the same point for a checkpoint decoded at once
// and for a prepared one.
std::pair<JsonObject, bool> QuantCashStateCodec::checkpointOf(const JsonObject &envelope, qint64 revision)
{
    const JsonValue checkpoint = envelope.value(K::checkpoint);
    if (envelope.size() != 3 || !checkpoint.isObject())
        refuse("Invalid cash storage checkpoint");
    checkLimits(checkpoint.asObject());
    const qint64 own = integer(checkpoint.asObject().value(K::revision), kMaxRevision);
    return {checkpoint.asObject(), own == revision};
}

// With no state before it a checkpoint may start at any revision; otherwise it must be the very
// next one, so after 300 only 301 is accepted.
void QuantCashStateCodec::checkCheckpointOrder(bool ownRevision, qint64 revision) const
{
    if (!ownRevision || (last_ && revision != lastRevision_ + 1))
        refuse("Cash checkpoint revision mismatch");
}

JsonObject QuantCashStateCodec::decodeCheckpoint(const JsonObject &envelope, qint64 revision) const
{
    const auto [checkpoint, ownRevision] = checkpointOf(envelope, revision);
    checkCheckpointOrder(ownRevision, revision);
    return freeze(checkpoint).asObject();
}

std::optional<QuantCashStateCodec::PreparedCheckpoint> QuantCashStateCodec::prepareCheckpointText(QByteArrayView text)
{
    // A canonical envelope holding a checkpoint starts with it (its keys
    // are checkpoint, format and revision in that order); any other text,
    // or one that is no delta-format envelope, is decodeStoredText's.
    static const QByteArray head = QByteArrayLiteral(R"({"checkpoint":)");
    if (!text.startsWith(head))
        return std::nullopt;
    JsonValue stored;
    try {
        stored = Json::parse(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (!isDeltaFormat(stored) || !stored.asObject().contains(K::checkpoint))
        return std::nullopt;
    // decodeState's and decodeCheckpoint's checks in their order, the one
    // of the revision's order (which needs the state before) left out.
    std::optional<PreparedCheckpoint> prepared(std::in_place);
    // An exception is kept rather than thrown, split by whether it comes before or after the order
    // check, so that decodePreparedCheckpoint fails with the error decodeState would give for the
    // same envelope.
    try {
        const JsonObject &envelope = stored.asObject();
        prepared->revision = integer(envelope.value(K::revision), kMaxRevision);
        const auto [checkpoint, ownRevision] = checkpointOf(envelope, prepared->revision);
        prepared->ownRevision = ownRevision;
        try {
            prepared->state = std::make_shared<QuantCashStateImage>(freeze(checkpoint).asObject());
        } catch (...) {
            prepared->afterOrder = std::current_exception();
        }
    } catch (...) {
        prepared->beforeOrder = std::current_exception();
    }
    return prepared;
}

QuantCashDecodedState QuantCashStateCodec::decodePreparedCheckpoint(PreparedCheckpoint &&prepared)
{
    // The kept errors are thrown around the order check in the sequence decodeState has: a
    // checkpoint that is both out of order and not persistable reports its order. Nothing in the
    // codec changes until all three tests have passed.
    if (prepared.beforeOrder)
        std::rethrow_exception(prepared.beforeOrder);
    checkCheckpointOrder(prepared.ownRevision, prepared.revision);
    if (prepared.afterOrder)
        std::rethrow_exception(prepared.afterOrder);
    // As adopt: the checkpoint's own revision is the envelope's.
    lastRevision_ = prepared.revision;
    last_ = std::move(prepared.state);
    return last_;
}

// Builds the new list from the previous one's entries with the changes laid over them. With two
// previous entries, a length of 3 and changes at 1 and 2, entry 0 is kept, entry 1 replaced and
// entry 2 added; without the change at 2 that place stays empty and the patch is refused. A
// shorter length cuts off the end of the list.
JsonArray QuantCashStateCodec::patchHistory(const JsonValue &patchValue, const JsonArray &previous)
{
    const JsonObject patch = patchValue.toObject();
    const JsonValue changes = patch.value(K::changes);
    if (!patchValue.isObject() || patch.size() != 2 || !changes.isArray())
        refuse("Invalid cash history patch");
    const qsizetype length = qsizetype(integer(patch.value(K::length), kMaxHistory));
    // Each position is left empty, kept from the previous list, or given
    // by a change.
    enum class Source : char { Empty, Kept, Changed };
    std::vector<JsonValue> entries(static_cast<std::size_t>(length));
    // The entries alone could not tell a place nobody filled from one that holds null, hence the
    // separate sources.
    std::vector<Source> sources(static_cast<std::size_t>(length), Source::Empty);
    const qsizetype kept = std::min(length, previous.size());
    for (qsizetype i = 0; i < kept; ++i) {
        entries[std::size_t(i)] = previous.at(i);
        sources[std::size_t(i)] = Source::Kept;
    }
    qint64 lastIndex = -1;
    for (const JsonValue &change : changes.asArray()) {
        if (!change.isArray() || change.asArray().size() != 2)
            refuse("Invalid cash history change");
        if (length == 0)
            refuse("Invalid cash storage integer");
        const qint64 index = integer(change.asArray().at(0), length - 1);
        // Strictly rising indices also rule out two changes of one entry.
        if (index <= lastIndex)
            refuse("Cash history indices unordered");
        lastIndex = index;
        entries[std::size_t(index)] = freeze(change.asArray().at(1));
        sources[std::size_t(index)] = Source::Changed;
    }
    JsonArray history;
    history.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        const Source source = sources[std::size_t(i)];
        if (source == Source::Empty || (source == Source::Changed && entries[std::size_t(i)].isNull()))
            refuse("Missing cash history entry");
        history.append(std::move(entries[std::size_t(i)]));
    }
    return history;
}

// wellFormed is the caller's own test of the envelope, reported with the same message. A delta
// needs a decoded state exactly one revision back: with 256 last, 257 passes and 258 does not;
// with 255 last, 256 fails because it has to be a checkpoint.
void QuantCashStateCodec::checkDeltaBoundary(bool wellFormed, qint64 revision) const
{
    if (!wellFormed || !last_ || revision != lastRevision_ + 1 || revision % kCheckpointInterval == 0)
        refuse("Invalid cash storage delta boundary");
}

JsonObject QuantCashStateCodec::decodeDelta(const JsonObject &envelope, qint64 revision) const
{
    checkDeltaBoundary(envelope.size() == 3, revision);
    const qint64 lastRevision = revision - 1;

    const JsonValue deltaValue = envelope.value(K::delta);
    const JsonObject delta = deltaValue.toObject();
    const JsonValue base = delta.value(K::baseRevision);
    const JsonValue set = delta.value(K::set);
    const JsonValue remove = delta.value(K::remove);
    const JsonValue histories = delta.value(K::histories);
    if (!deltaValue.isObject() || delta.size() != 4 || !base.isInteger()
        || base.asNumber().toInt64() != std::optional<qint64>(lastRevision) || !set.isObject() || !remove.isArray()
        || !histories.isObject())
        refuse("Invalid cash storage delta");
    return appliedDelta(revision, set.asObject(), remove.asArray(), histories.asObject());
}

// Applies a delta to last_, which checkDeltaBoundary has found present. The tests of the fields
// are gathered in one flag and give one message. The changes are made on a copy, so a throw from
// any step leaves last_ as it was until adopt replaces it.
JsonObject QuantCashStateCodec::appliedDelta(qint64 revision, const JsonObject &setFields, const JsonArray &remove,
                                             const JsonObject &histories) const
{
    const JsonValue newRevision = setFields.value(K::revision);
    // The set must carry this very revision, and it may not hold a history, which changes only
    // through its patch.
    bool fields = !setFields.contains(K::orders) && !setFields.contains(K::fills) && newRevision.isInteger()
                  && newRevision.asNumber().toInt64() == std::optional<qint64>(revision);
    const JsonObject &last = last_->json();
    QSet<QString> removed;
    for (const JsonValue &key : remove) {
        // A key may be removed once, only if the last state has it, and not if the delta also sets
        // it or it is a history. No key is thus both removed and written below, and the order of
        // those loops does not affect the values.
        fields = fields && key.isString() && !removed.contains(key.asString()) && last.contains(key.asString())
                 && !setFields.contains(key.asString()) && !isHistoryKey(key.asString());
        if (key.isString())
            removed.insert(key.asString());
    }
    for (const JsonMember &member : histories)
        fields = fields && isHistoryKey(member.key);
    if (!fields)
        refuse("Invalid cash storage fields");

    JsonObject state = last;
    for (const QString &key : removed)
        state.remove(key);
    for (const JsonMember &member : setFields)
        state.insert(member.key, freeze(member.value));
    for (const JsonMember &member : histories)
        state.insert(member.key, patchHistory(member.value, J::array(last, member.key)));
    checkLimits(state);
    return state;
}

// Makes state the one the next delta applies to. Callers return a copy of the pointer, and a copy
// that is kept stops decodeMovedDelta from changing this state in place.
const QuantCashDecodedState &QuantCashStateCodec::adopt(JsonObject state)
{
    // Every state adopted passed checkLimits, which read its revision.
    lastRevision_ = *J::integer(state, K::revision);
    last_ = std::make_shared<QuantCashStateImage>(state);
    return last_;
}

QuantCashDecodedState QuantCashStateCodec::decodeMovedDelta(MovedDelta &&moved)
{
    using F = QuantCashStateFields;
    // decodeState's and decodeDelta's checks in their order, over the
    // members the frame held.
    const qint64 revision = integer(JsonValue(moved.revision), kMaxRevision);
    checkDeltaBoundary(true, revision);
    const bool nextBase = moved.baseRevision.toInt64() == std::optional<qint64>(revision - 1);
    // A set that lacks its revision or names another one does not take the short way; it goes on
    // to appliedDelta, which refuses it.
    if (moved.read && nextBase && moved.read->revision == revision) {
        // What appliedDelta makes of such a set, without its checks' work:
        // its keys are the state's own fields and no history, it moves the
        // revision to this one, its values are persistent as read, and the
        // format and histories stay last_'s, which passed checkLimits. The
        // state shares every other member with the one before it, and its
        // map is written only if someone reads it.
        // A state no caller holds and whose map nobody read is moved in
        // place (the codec made it changeable), else a new one is made. The
        // fence makes what a last holder did with the state (on any
        // thread) seen here before it is changed.
        const bool alone = last_.use_count() == 1;
        if (alone)
            std::atomic_thread_fence(std::memory_order_acquire);
        QuantCashStateHead *inPlace =
            alone ? const_cast<QuantCashStateImage &>(*last_).headBeforeWriting() : nullptr;
        std::optional<QuantCashStateHead> made;
        if (!inPlace) {
            made.emplace(last_->head());
            made->forgetChanges();
        }
        QuantCashStateHead &head = inPlace ? *inPlace : *made;
        if (moved.read->barIndex)
            head.setCount(F::barIndex, *moved.read->barIndex);
        if (moved.read->lastBar)
            head.set(F::lastBar, std::move(*moved.read->lastBar));
        head.setCount(F::revision, revision);
        if (made)
            last_ = std::make_shared<QuantCashStateImage>(*last_, std::move(*made));
        lastRevision_ = revision;
        return last_;
    }
    // A set read by its shape was not parsed by movedDeltaOf, so its text is parsed now for the
    // general checks.
    const JsonValue set = moved.read ? Json::parse(moved.setText) : moved.set;
    if (!set.isObject() || !nextBase)
        refuse("Invalid cash storage delta");
    return adopt(appliedDelta(revision, set.asObject(), JsonArray(), JsonObject()));
}

QuantCashDecodedState QuantCashStateCodec::decodeState(const JsonValue &stored)
{
    // A state written as its canonical text is read by its text, as a
    // journal's reader reads it.
    if (const QByteArray *text = stored.fragmentText())
        return decodeStoredState(*text);
    if (!stored.isObject())
        refuse("Invalid cash storage checkpoint");
    const JsonObject &envelope = stored.asObject();
    if (!isDeltaFormat(stored)) {
        // Without last_ the old lastRevision_ is not consulted: a delta coming next is refused,
        // and a checkpoint coming next may have any revision.
        last_.reset();
        return nullptr;
    }
    const qint64 revision = integer(envelope.value(K::revision), kMaxRevision);
    return adopt(envelope.contains(K::checkpoint) ? decodeCheckpoint(envelope, revision)
                                                  : decodeDelta(envelope, revision));
}

// Finds S from both ends without parsing the frame. For a base of 6 and a revision of 7, the
// digits before the last brace give 7, the comma after 6 ends the base, and S lies between the
// fixed middle and the fixed tail.
std::optional<QuantCashStateCodec::MovedDelta> QuantCashStateCodec::movedDeltaOf(QByteArrayView text)
{
    // {"delta":{"base_revision":B,"histories":{},"remove":[],"set":S},
    //  "format":"tavrin.quant.cash-state-delta/1","revision":R}, the keys
    // in the canonical order. When S parses as a map on its own, the whole
    // text is that map with S in its place; anything else is left to the
    // whole text's parse.
    static const QByteArray head = QByteArrayLiteral(R"({"delta":{"base_revision":)");
    static const QByteArray middle = QByteArrayLiteral(R"(,"histories":{},"remove":[],"set":)");
    static const QByteArray tail = QByteArrayLiteral(R"(},"format":")") + W::deltaFormat.toLatin1()
                                   + QByteArrayLiteral(R"(","revision":)");
    const auto integerAt = [](QByteArrayView digits) -> std::optional<JsonNumber> {
        std::optional<JsonNumber> number = JsonNumber::fromText(digits);
        if (!number || !number->isInteger())
            return std::nullopt;
        return number;
    };
    if (!text.startsWith(head) || !text.endsWith('}'))
        return std::nullopt;
    qsizetype revisionStart = text.size() - 1;
    while (revisionStart > 0 && text[revisionStart - 1] >= '0' && text[revisionStart - 1] <= '9')
        --revisionStart;
    const qsizetype tailStart = revisionStart - tail.size();
    const qsizetype baseEnd = text.indexOf(',', head.size());
    // baseEnd is past the head and so positive; comparing tailStart with it therefore also refuses
    // a negative start before the text is sliced there.
    if (baseEnd < 0 || tailStart < baseEnd || QByteArrayView(text).sliced(tailStart, tail.size()) != tail
        || text.sliced(baseEnd, middle.size()) != middle)
        return std::nullopt;
    const qsizetype setStart = baseEnd + middle.size();
    if (setStart >= tailStart)
        return std::nullopt;
    const std::optional<JsonNumber> base = integerAt(text.sliced(head.size(), baseEnd - head.size()));
    const std::optional<JsonNumber> revision =
        integerAt(text.sliced(revisionStart, text.size() - 1 - revisionStart));
    if (!base || !revision)
        return std::nullopt;
    std::optional<MovedDelta> moved(std::in_place);
    moved->setText = text.sliced(setStart, tailStart - setStart);
    moved->read = QuantCashMoveSet::read(moved->setText);
    try {
        if (!moved->read)
            moved->set = Json::parse(moved->setText);
    } catch (const std::exception &) {
        // An S that is not one complete value, such as a map followed by further members, ends
        // here, and the whole text is parsed instead.
        return std::nullopt;
    }
    moved->baseRevision = *base;
    moved->revision = *revision;
    return moved;
}

QuantCashDecodedState QuantCashStateCodec::decodeStoredState(QByteArrayView text)
{
    if (std::optional<MovedDelta> moved = movedDeltaOf(text))
        return decodeMovedDelta(std::move(*moved));
    return decodePreparedDelta(Json::parse(text));
}

// Uses no state of the codec. Nothing is returned for a text that movedDeltaOf reads, which needs
// no parse of the whole, and for one that does not parse; decodeStoredState decodes the first and
// throws the parser's error for the second.
std::optional<JsonValue> QuantCashStateCodec::prepareDeltaText(QByteArrayView text)
{
    if (movedDeltaOf(text))
        return std::nullopt;
    try {
        return Json::parse(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// decodeState answers null for a parsed whole state stored as such; that is wrapped here on its
// own and not kept in last_, so no delta can follow it.
QuantCashDecodedState QuantCashStateCodec::decodePreparedDelta(const JsonValue &stored)
{
    if (QuantCashDecodedState state = decodeState(stored))
        return state;
    return std::make_shared<const QuantCashStateImage>(stored.asObject());
}

std::optional<JsonObject> QuantCashStateCodec::lastState() const
{
    if (!last_)
        return std::nullopt;
    return last_->json();
}

namespace {

const QString kEvents = QStringLiteral("events");
const QString kKind = QStringLiteral("kind");
const QString kProposal = QStringLiteral("proposal");

// The place of an event's stored state: under "state" of a
// "cash.initialized" event, under "proposal"."state" of a
// "cash.transaction"; none in any other event.
enum class StatePlace : char { None, Event, Proposal };

StatePlace statePlaceOf(const JsonValue &event)
{
    const QString kind = event.isObject() ? J::text(event.asObject(), kKind) : QString();
    return kind == u"cash.initialized"   ? StatePlace::Event
           : kind == u"cash.transaction" ? StatePlace::Proposal
                                         : StatePlace::None;
}

} // namespace

// Takes the codec through a batch's states in event order and leaves the batch alone. A throw part
// way leaves last_ at the latest state that was decoded.
void QuantCashStateCodec::follow(const JsonObject &batch)
{
    const JsonValue events = batch.value(kEvents);
    if (!events.isArray())
        return;
    for (const JsonValue &event : events.asArray()) {
        const StatePlace place = statePlaceOf(event);
        if (place == StatePlace::Event)
            decodeState(event.asObject().value(K::state));
        else if (place == StatePlace::Proposal)
            decodeState(J::object(event.asObject(), kProposal).value(K::state));
    }
}

// The same walk as follow, with the states written back: a stored delta or checkpoint is replaced
// by its whole map. Events of other kinds pass as they are, and batch itself is not changed, since
// the events, proposals and list are rebuilt as copies.
JsonObject QuantCashStateCodec::transform(const JsonObject &batch)
{
    const JsonValue events = batch.value(kEvents);
    if (!events.isArray())
        return batch;
    // A state decoded whole is its map; a whole state stored as such stays.
    const auto decoded = [this](const JsonValue &stored) {
        const QuantCashDecodedState state = decodeState(stored);
        return state ? JsonValue(state->json()) : stored;
    };
    JsonArray list;
    list.reserve(events.asArray().size());
    for (const JsonValue &value : events.asArray()) {
        const StatePlace place = statePlaceOf(value);
        if (place == StatePlace::Event) {
            JsonObject event = value.asObject();
            event.insert(K::state, decoded(event.value(K::state)));
            list.append(event);
        } else if (place == StatePlace::Proposal) {
            JsonObject event = value.asObject();
            JsonObject proposal = J::object(event, kProposal);
            proposal.insert(K::state, decoded(proposal.value(K::state)));
            event.insert(kProposal, proposal);
            list.append(event);
        } else {
            list.append(value);
        }
    }
    JsonObject result = batch;
    result.insert(kEvents, list);
    return result;
}

} // namespace tavrin
