#include "app/quant/presentation/replay/quant_replay_logs.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/presentation/replay/quant_replay_order_event.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/utils/errors/exceptions.h"

#include <algorithm>
#include <climits>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

const QString separator = u" · "_s;

[[noreturn]] void malformed(const QString &what)
{
    throw FormatException(u"Replay record "_s + what);
}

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
    const JsonObject &map;
    int eventSeq;
    int barIndex;
};

StampedEntry stampedEntry(const JsonValue &value, const QString &where)
{
    if (!value.isObject())
        malformed(where + u" must be a map"_s);
    const JsonObject &map = value.asObject();
    return {map, integerOf(map, u"event_seq", where), integerOf(map, u"bar_index", where)};
}

// 3 x sequence + offset, refused where it leaves the log's sort key range.
int sequenceOf(int eventSeq, int offset, const QString &where)
{
    const qint64 sequence = 3 * qint64(eventSeq) + offset;
    if (sequence < INT_MIN || sequence > INT_MAX)
        malformed(where + u" has an event_seq out of range"_s);
    return int(sequence);
}

// The integer's digits appended without a temporary text.
void appendNumber(QString &out, int value)
{
    char16_t digits[12];
    int n = 0;
    qint64 rest = value < 0 ? -qint64(value) : qint64(value);
    do {
        digits[n++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (value < 0)
        out += u'-';
    while (n > 0)
        out += QChar(digits[--n]);
}

QuantDecimal decimalOf(const JsonValue &value)
{
    return QuantDecimal::parse(replayJsonText(value));
}

} // namespace

std::vector<QuantReplayLog> quantReplayLogs(const JsonObject &record)
{
    const JsonValue *replayValue = record.find(u"replay");
    if (!replayValue || !replayValue->isObject())
        malformed(u"has no replay map"_s);
    const JsonObject &replay = replayValue->asObject();
    const JsonValue *barsValue = replay.find(u"bars");
    const JsonValue *timelineValue = replay.find(u"timeline");
    if ((barsValue && !barsValue->isArray()) || (timelineValue && !timelineValue->isArray()))
        malformed(u"bars and timeline must be lists"_s);
    const JsonArray &bars = listOf(replay, u"bars");
    const JsonArray &timeline = listOf(replay, u"timeline");
    const QString instrument = replayJsonText(
        record.value(u"state").toObject().value(u"config").toObject().value(u"instrument").toObject().value(
            u"instrument_id"));
    const std::vector<QuantReplayOrderEvent> events = quantReplayOrderEvents(record);

    std::vector<QuantReplayLog> log;
    log.reserve(size_t(bars.size() + 2 * qsizetype(events.size()) + timeline.size() + 1));
    if (!bars.isEmpty()) {
        if (!bars.at(0).isObject())
            malformed(u"bar must be a map"_s);
        log.push_back(QuantReplayLog{u"runtime:start"_s,
                                     quantReplayLogTime(bars.at(0).asObject().value(u"bar").toObject().value(u"open_time")),
                                     u"回放开始"_s, instrument + u" · 已核验本地回测记录"_s, 1, 0,
                                     QuantReplayLogCategory::runtime, false});
    }
    const QString barWhere = u"bar"_s;
    for (const JsonValue &entryValue : bars) {
        const auto [entry, eventSeq, barIndex] = stampedEntry(entryValue, barWhere);
        static const JsonObject noBar;
        const JsonValue *barValue = entry.find(u"bar");
        const JsonObject &bar = barValue && barValue->isObject() ? barValue->asObject() : noBar;
        const JsonValue *close = bar.find(u"close");
        const JsonValue *warmup = bar.find(u"is_warmup");
        const JsonValue *closeTime = bar.find(u"close_time");
        QString message;
        message.reserve(instrument.size() + 40);
        message += instrument;
        message += u" · 收盘 ";
        if (close)
            message += close->isString() ? close->asString() : replayJsonText(*close);
        message += u" · 第 ";
        appendNumber(message, barIndex);
        message += u" 根";
        if (warmup && warmup->isBool() && warmup->asBool())
            message += u" · 预热";
        QString id;
        id.reserve(16);
        id += u"bar:";
        appendNumber(id, eventSeq);
        log.push_back(QuantReplayLog{std::move(id), quantReplayLogTime(closeTime ? *closeTime : JsonValue()),
                                     u"K线推进"_s, std::move(message), barIndex, sequenceOf(eventSeq, 2, barWhere),
                                     QuantReplayLogCategory::runtime, false});
    }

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
        const QString side = data.value(u"side") == JsonValue(u"buy"_s) ? u"买入"_s : u"卖出"_s;
        const QString quantity = replayJsonText(data.value(u"quantity"));
        const JsonValue price = data.value(u"price");
        const JsonValue limitPrice = data.value(u"limit_price");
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
        const bool failed = code == u"rejected" || code == u"cancelled" || code == u"ended";
        log.push_back(QuantReplayLog{u"order:"_s + key, time, side + separator + event.statusLabel(), std::move(message),
                                     barIndex, sequenceOf(eventSeq, 0, orderWhere), QuantReplayLogCategory::order,
                                     failed});
        if (code != u"filled")
            continue;
        const JsonValue filled = data.value(u"filled_quantity");
        QuantDecimal amount = decimalOf(filled.isNull() ? JsonValue(quantity) : filled);
        if (data.value(u"side") != JsonValue(u"buy"_s))
            amount = -amount;
        const QuantDecimal after = position + amount;
        log.push_back(QuantReplayLog{u"position:"_s + key, time, u"持仓更新"_s,
                                     instrument + separator + position.toString() + u" → "_s + after.toString()
                                         + separator + side + u"成交 "_s + quantity + u" @ "_s + priceText + separator
                                         + orderId.asString(),
                                     barIndex, sequenceOf(eventSeq, 1, orderWhere), QuantReplayLogCategory::position,
                                     false});
        position = after;
    }

    const bool complete = record.value(u"complete") == JsonValue(true);
    const QString timelineWhere = u"timeline entry"_s;
    for (const JsonValue &entryValue : timeline) {
        const auto [entry, eventSeq, barIndex] = stampedEntry(entryValue, timelineWhere);
        if (entry.value(u"action") != JsonValue(u"finish"_s))
            continue;
        log.push_back(QuantReplayLog{u"finish:"_s + QString::number(eventSeq), quantReplayLogTime(entry.value(u"time")),
                                     u"回测结束"_s,
                                     complete ? u"回测完成，订单记录已核验"_s : u"本次为部分回测结果"_s, barIndex,
                                     sequenceOf(eventSeq, 2, timelineWhere), QuantReplayLogCategory::runtime,
                                     !complete});
    }
    // Stable: entries of one sequence keep the order they were made in.
    // The keys are sorted, not the entries: an entry is moved once.
    std::vector<std::pair<int, int>> keys(log.size());
    for (size_t i = 0; i < log.size(); ++i)
        keys[i] = {log[i].sequence, int(i)};
    const auto bySequence = [](const std::pair<int, int> &a, const std::pair<int, int> &b) { return a.first < b.first; };
    if (std::is_sorted(keys.begin(), keys.end(), bySequence))
        return log;
    std::stable_sort(keys.begin(), keys.end(), bySequence);
    std::vector<QuantReplayLog> sorted;
    sorted.reserve(log.size());
    for (const auto &key : keys)
        sorted.push_back(std::move(log[size_t(key.second)]));
    return sorted;
}

} // namespace tavrin
