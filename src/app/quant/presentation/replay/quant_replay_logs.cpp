/*
 * Turns a run record into one sorted log. `quantReplayLogs` checks the record and hands the
 * builder three runs of rows: the start and the bars, the order and position entries, and the
 * finishes. Bars are stored as bare rows and `CashBarSource` writes their texts when one is read,
 * so whatever it relies on has to be checked while the log is built. The sort key made by
 * `sequenceOf` ties the parts together: it orders the entries, and the source recovers the event
 * number from it.
 */
#include "app/quant/presentation/replay/quant_replay_logs.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/presentation/replay/quant_replay_order_event.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/utils/async/two_halves.h"
#include "app/utils/errors/exceptions.h"

#include <algorithm>
#include <iterator>
#include <climits>
#include <map>
#include <mutex>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

const QString separator = u" · "_s;

[[noreturn]] void malformed(const QString &what)
{
    throw FormatException(u"Replay record "_s + what);
}

// Returns a reference into `replay`, or to one shared empty list when the key is missing or null,
// so a caller can loop without a special case but must keep the record alive.
const JsonArray &listOf(const JsonObject &replay, QStringView key)
{
    static const JsonArray none;
    const JsonValue *value = replay.find(key);
    if (!value || value->isNull())
        return none;
    if (!value->isArray())
        malformed(key.toString() + u" must be a list"_s);
    return value->asArray();
}

int integerOf(const JsonObject &entry, QStringView key, const QString &where)
{
    const JsonValue *found = entry.find(key);
    const std::optional<int> value = found ? replayJsonInt(*found) : std::nullopt;
    if (!value)
        malformed(where + u" needs an integer "_s + key.toString());
    return *value;
}

// A bar or timeline entry: a map with an integer event_seq and bar_index.
struct StampedEntry {
    // A reference into the record's own array, not a copy, so an entry is good just as long as
    // that array is.
    const JsonObject &map;
    int eventSeq;
    int barIndex;
};

// Reads bar or timeline entries, each member looked up where the entry
// before had it.
class StampedReader {
public:
    // The values index `hints_`, so a new slot needs a place there in the same order. `closeTime`
    // is looked up in the bar's own map, the other slots in the stamped entry.
    enum Slot { eventSeq, barIndex, bar, closeTime, action };

    StampedEntry read(const JsonValue &value, const QString &where)
    {
        if (!value.isObject())
            malformed(where + u" must be a map"_s);
        const JsonObject &map = value.asObject();
        return {map, integer(map, u"event_seq", eventSeq, where), integer(map, u"bar_index", barIndex, where)};
    }
    const JsonValue *member(const JsonObject &map, QStringView key, Slot slot)
    {
        return replayMember(map, key, hints_[slot]);
    }

private:
    int integer(const JsonObject &map, QStringView key, Slot slot, const QString &where)
    {
        const JsonValue *found = member(map, key, slot);
        const std::optional<int> value = found ? replayJsonInt(*found) : std::nullopt;
        if (!value)
            malformed(where + u" needs an integer "_s + key.toString());
        return *value;
    }

    // First guesses of each member's place, in the order of `Slot`. The lookups share this state,
    // so a reader belongs to one thread.
    qsizetype hints_[5] = {0, 1, 2, 3, 3};
};

// 3 x sequence + offset, refused where it leaves the log's sort key range.
int sequenceOf(int eventSeq, int offset, const QString &where)
{
    // The factor 3 leaves room for three kinds of entry per event: event 7 gives 21 for the order,
    // 22 for the position change and 23 for the bar or the finish. The product is taken in 64 bits
    // so that the range test sees the true value; event 715827882 still fits with offset 1
    // (2147483647) but not with offset 2.
    const qint64 sequence = 3 * qint64(eventSeq) + offset;
    if (sequence < INT_MIN || sequence > INT_MAX)
        malformed(where + u" has an event_seq out of range"_s);
    return int(sequence);
}

// The bar entry's time is formed when the entry is read: here it is only
// checked, without writing a text.
void checkLogTime(const JsonValue *value)
{
    if (!value || value->isNull())
        return;
    // A time that is no text goes through the formatter itself, which throws if it refuses the
    // value; the text it makes is dropped.
    if (!value->isString()) {
        (void)quantReplayLogTime(*value);
        return;
    }
    // The years a log time can show: 0001-01-01T00:00:00Z up to, not
    // including, 10000-01-01T00:00:00Z.
    constexpr qint64 first = -62135596800LL * 1000000;
    constexpr qint64 beyond = 253402300800LL * 1000000;
    const std::optional<qint64> micros = replayInstantMicros(value->asString());
    if (!micros || *micros < first || *micros >= beyond)
        throw FormatException(u"Invalid date format: "_s + value->asString());
}

QuantDecimal decimalOf(const JsonValue &value)
{
    return QuantDecimal::parse(replayJsonText(value));
}

// A local run's bar entries, formed from its stamped bar records when read
// (each record was checked when the log was built).
class CashBarSource final : public QuantReplayLogSource {
public:
    CashBarSource(JsonArray bars, QString instrument) : bars_(std::move(bars)), instrument_(std::move(instrument)) {}

    QuantReplayLog entry(int ref, int barIndex, int sequence) const override
    {
        // Stands in for a bar member that is missing or no map. Such a record passes the check
        // made while building, so reading its entry has to cope: the message then simply has no
        // price.
        static const JsonObject noBar;
        const JsonObject &stamped = bars_.at(ref).asObject();
        const JsonValue *barValue = stamped.find(u"bar");
        const JsonObject &bar = barValue && barValue->isObject() ? barValue->asObject() : noBar;
        const JsonValue *close = bar.find(u"close");
        const JsonValue *warmup = bar.find(u"is_warmup");
        const JsonValue *closeTime = bar.find(u"close_time");
        QString message;
        message.reserve(instrument_.size() + 40);
        message += instrument_;
        message += u" · 收盘 ";
        if (close)
            message += close->isString() ? close->asString() : replayJsonText(*close);
        message += u" · 第 ";
        message += QString::number(barIndex);
        message += u" 根";
        if (warmup && warmup->isBool() && warmup->asBool())
            message += u" · 预热";
        // Undoes `sequenceOf` with offset 2: 23 gives (23 - 2) / 3 = 7. The division leaves no
        // remainder, for negative event numbers too, so the id carries the record's own event_seq.
        // A change of factor or offset there must be made here as well.
        const int eventSeq = (sequence - 2) / 3;
        return QuantReplayLog{u"bar:"_s + QString::number(eventSeq),
                              quantReplayLogTime(closeTime ? *closeTime : JsonValue()),
                              u"K线推进"_s,
                              std::move(message),
                              barIndex,
                              sequence,
                              QuantReplayLogCategory::runtime,
                              false};
    }

private:
    JsonArray bars_;
    QString instrument_;
};

} // namespace

// Builds a log from its three runs in the order they are made (the start
// and the bars, the order events, the finish): each run sorted by its key
// and the runs merged, so that entries of one sequence keep the order they
// were made in, as a stable sort of the whole would leave them.
class QuantReplayLogBuilder {
public:
    using Row = QuantReplayLogList::Row;

    QuantReplayLogBuilder(JsonArray bars, QString instrument)
        : source_(std::make_shared<CashBarSource>(std::move(bars), std::move(instrument)))
    {
    }

    // Room for count bar entries after those added so far, each set in its
    // own place (possibly from several threads) with setBar.
    void addBars(qsizetype count)
    {
        // The bars start after whatever the run already holds, which is 1 once the start entry is
        // in. Sizing the run up front is what lets several threads call `setBar`: each writes
        // another element and nothing reallocates. Until every place is set, the run holds default
        // rows, so all must be filled before `build`.
        barsFrom_ = runs_[0].size();
        runs_[0].resize(barsFrom_ + size_t(count));
    }
    void setBar(qsizetype at, int barIndex, int sequence, int position)
    {
        runs_[0][barsFrom_ + size_t(at)] = Row{barIndex, sequence, position};
    }
    void addFormed(int run, QuantReplayLog entry)
    {
        // Formed entries get negative refs so that they can't be mistaken for places in the
        // source: the first is -1, the second -2. The ref is taken before the push, while the size
        // still equals the new entry's index.
        runs_[size_t(run)].push_back(Row{entry.barIndex, entry.sequence, -1 - int(formed_->size())});
        formed_->push_back(std::move(entry));
    }

    QuantReplayLogList build()
    {
        const auto bySequence = [](const Row &a, const Row &b) { return a.sequence < b.sequence; };
        // Runs that are already in order cost one pass and no sort. The stable sort keeps entries
        // with equal keys in the order they were added, which the merges below rely on.
        for (std::vector<Row> &run : runs_)
            if (!std::is_sorted(run.begin(), run.end(), bySequence))
                std::stable_sort(run.begin(), run.end(), bySequence);
        auto rows = std::make_shared<std::vector<Row>>();
        if (runs_[1].empty() && runs_[2].empty()) {
            *rows = std::move(runs_[0]);
        } else {
            // On equal keys `std::merge` takes from its first range, so merging run 0 with 1 and
            // the result with 2 keeps the runs' order. The start entry (key 0) thus stays before
            // an order entry of event 0, and bar 7 (key 23) before a finish of event 7.
            std::vector<Row> two;
            two.reserve(runs_[0].size() + runs_[1].size());
            std::merge(runs_[0].begin(), runs_[0].end(), runs_[1].begin(), runs_[1].end(), std::back_inserter(two),
                       bySequence);
            rows->reserve(two.size() + runs_[2].size());
            std::merge(two.begin(), two.end(), runs_[2].begin(), runs_[2].end(), std::back_inserter(*rows), bySequence);
        }
        QuantReplayLogList out;
        // The source and the formed entries are moved out, so a builder can be built from once.
        out.source_ = std::move(source_);
        out.formed_ = std::move(formed_);
        out.end_ = qsizetype(rows->size());
        out.rows_ = std::move(rows);
        return out;
    }

private:
    std::shared_ptr<const QuantReplayLogSource> source_;
    std::shared_ptr<std::vector<QuantReplayLog>> formed_ = std::make_shared<std::vector<QuantReplayLog>>();
    std::vector<Row> runs_[3];
    size_t barsFrom_ = 0;
};

QuantReplayLogList quantReplayLogs(const JsonObject &record)
{
    const JsonValue *replayValue = record.find(u"replay");
    if (!replayValue || !replayValue->isObject())
        malformed(u"has no replay map"_s);
    const JsonObject &replay = replayValue->asObject();
    const JsonValue *barsValue = replay.find(u"bars");
    const JsonValue *timelineValue = replay.find(u"timeline");
    // A missing list is accepted and read as empty, but a key that is present with null is refused
    // here, before `listOf` could let it pass.
    if ((barsValue && !barsValue->isArray()) || (timelineValue && !timelineValue->isArray()))
        malformed(u"bars and timeline must be lists"_s);
    const JsonArray &bars = listOf(replay, u"bars");
    const JsonArray &timeline = listOf(replay, u"timeline");
    const QString instrument = replayJsonText(
        record.value(u"state").toObject().value(u"config").toObject().value(u"instrument").toObject().value(
            u"instrument_id"));
    // Splitting the events first means that an order list of the wrong shape throws before any bar
    // is read.
    const std::vector<QuantReplayOrderEvent> events = quantReplayOrderEvents(record);

    QuantReplayLogBuilder log(bars, instrument);
    if (!bars.isEmpty()) {
        // The start entry reads the first bar as a map before the loop below has checked it, so
        // that check is needed here too.
        if (!bars.at(0).isObject())
            malformed(u"bar must be a map"_s);
        // Added before `addBars`, so the bars' places begin behind it. Its key 0 lies below the 2
        // that a bar of event 0 gets.
        log.addFormed(0, QuantReplayLog{u"runtime:start"_s,
                                        quantReplayLogTime(bars.at(0).asObject().value(u"bar").toObject().value(u"open_time")),
                                        u"回放开始"_s, instrument + u" · 已核验本地回测记录"_s, 1, 0,
                                        QuantReplayLogCategory::runtime, false});
    }
    const QString barWhere = u"bar"_s;
    // A long run's bar entries (a million) are checked in parts side by
    // side, each into its own place; the fault told is the first a single
    // pass meets.
    log.addBars(bars.size());
    // Each part has its own reader, since the hints change with every lookup. The parts share the
    // record for reading and write to separate rows, so no lock is needed.
    inParts(size_t(bars.size()), 4, [&](size_t first, size_t end) {
        StampedReader reader;
        for (size_t i = first; i < end; ++i) {
            const auto [entry, eventSeq, barIndex] = reader.read(bars.at(qsizetype(i)), barWhere);
            const JsonValue *barValue = reader.member(entry, u"bar", StampedReader::bar);
            if (barValue && barValue->isObject())
                checkLogTime(reader.member(barValue->asObject(), u"close_time", StampedReader::closeTime));
            // The row keeps the bar's place in the list, which `CashBarSource` takes as ref.
            // Offset 2 puts the bar after the order and position entries of the same event.
            log.setBar(qsizetype(i), barIndex, sequenceOf(eventSeq, 2, barWhere), int(i));
        }
    });

    // Carried from fill to fill in the order of the event list. The later sort by key moves
    // entries but does not recompute the amounts they show.
    QuantDecimal position;
    const QString orderWhere = u"order event"_s;
    for (const QuantReplayOrderEvent &event : events) {
        const JsonObject &data = event.data();
        const int eventSeq = integerOf(data, u"event_seq", orderWhere);
        const int barIndex = integerOf(data, u"bar_index", orderWhere);
        const JsonValue orderId = data.value(u"order_id");
        const JsonValue status = data.value(u"status");
        if (!orderId.isString() || !status.isString())
            malformed(u"order event needs a text order_id and status"_s);
        // Any side other than "buy" counts as a sale, here for the label and below for the sign of
        // the amount; the two tests have to agree.
        const QString side = data.value(u"side") == JsonValue(u"buy"_s) ? u"买入"_s : u"卖出"_s;
        const QString quantity = replayJsonText(data.value(u"quantity"));
        const JsonValue price = data.value(u"price");
        const JsonValue limitPrice = data.value(u"limit_price");
        // Falls back from the event's price to its limit price, and then to the label of the order
        // kind, so an order without a price shows for example 市价 after the @.
        const QString priceText = !price.isNull()        ? replayJsonText(price)
                                  : !limitPrice.isNull() ? replayJsonText(limitPrice)
                                                         : event.kindLabel();
        const QString time = event.timeLabel();
        const QString key = QString::number(eventSeq) + u':' + orderId.asString();
        QString message = instrument + u' ' + quantity + u" @ "_s + priceText + separator + orderId.asString();
        const JsonValue clientOrderId = data.value(u"client_order_id");
        if (!clientOrderId.isNull() && !replayJsonText(clientOrderId).isEmpty())
            message += separator + replayJsonText(clientOrderId);
        if (const JsonValue fee = data.value(u"fee"); !fee.isNull())
            message += u" · 手续费 "_s + replayJsonText(fee);
        if (const std::optional<QString> reason = event.reason())
            message += separator + *reason;
        const QString &code = status.asString();
        // These three statuses mark the entry as failed; any other status, an unknown one
        // included, does not.
        const bool failed = code == u"rejected" || code == u"cancelled" || code == u"ended";
        log.addFormed(1, QuantReplayLog{u"order:"_s + key, time, side + separator + event.statusLabel(), std::move(message),
                                     barIndex, sequenceOf(eventSeq, 0, orderWhere), QuantReplayLogCategory::order,
                                     failed});
        // Every event has its order entry by now; only a fill goes on to move the position.
        if (code != u"filled")
            continue;
        const JsonValue filled = data.value(u"filled_quantity");
        // Without a filled quantity the whole order quantity counts as filled. A sale is negated:
        // from a position of 100, selling 30 adds -30 and the entry shows 100 → 70.
        QuantDecimal amount = decimalOf(filled.isNull() ? JsonValue(quantity) : filled);
        if (data.value(u"side") != JsonValue(u"buy"_s))
            amount = -amount;
        const QuantDecimal after = position + amount;
        log.addFormed(1, QuantReplayLog{u"position:"_s + key, time, u"持仓更新"_s,
                                     instrument + separator + position.toString() + u" → "_s + after.toString()
                                         + separator + side + u"成交 "_s + quantity + u" @ "_s + priceText + separator
                                         + orderId.asString(),
                                     barIndex, sequenceOf(eventSeq, 1, orderWhere), QuantReplayLogCategory::position,
                                     false});
        position = after;
    }

    // Just a JSON true counts as complete; a missing or other value makes the finish entry a
    // partial result, marked as failed.
    const bool complete = record.value(u"complete") == JsonValue(true);
    const QString timelineWhere = u"timeline entry"_s;
    // A long timeline (an entry a bar) is checked in parts side by side;
    // each part's finish entries are added in the parts' order.
    std::mutex partsLock;
    // Keyed by the index at which each part begins. The map iterates in ascending keys, so the
    // finishes come out in timeline order whichever thread is done first.
    std::map<size_t, std::vector<QuantReplayLog>> finishes;
    inParts(size_t(timeline.size()), 4, [&](size_t first, size_t end) {
        StampedReader timelineReader;
        std::vector<QuantReplayLog> found;
        for (size_t i = first; i < end; ++i) {
            // `read` runs before the action is looked at, so a timeline entry of any action must
            // carry both integers or the record is refused.
            const auto [entry, eventSeq, barIndex] = timelineReader.read(timeline.at(qsizetype(i)), timelineWhere);
            const JsonValue *action = timelineReader.member(entry, u"action", StampedReader::action);
            if (!action || !action->isString() || action->asString() != u"finish")
                continue;
            found.push_back(QuantReplayLog{u"finish:"_s + QString::number(eventSeq),
                                           quantReplayLogTime(entry.value(u"time")), u"回测结束"_s,
                                           complete ? u"回测完成，订单记录已核验"_s : u"本次为部分回测结果"_s,
                                           barIndex, sequenceOf(eventSeq, 2, timelineWhere),
                                           QuantReplayLogCategory::runtime, !complete});
        }
        // Held just to hand over a part's result; the entries are read and formed without the
        // lock.
        const std::lock_guard<std::mutex> hold(partsLock);
        finishes.emplace(first, std::move(found));
    });
    // The builder's `addFormed` appends to shared vectors, so it is called here, after the parts
    // are done, and not from inside them.
    for (auto &[first, found] : finishes)
        for (QuantReplayLog &entry : found)
            log.addFormed(2, std::move(entry));
    return log.build();
}

} // namespace tavrin
