/*
 * Turns a backtest report, its bars and its fills into the entries of the replay log.
 * nativeReplayLogEntries drives one LogWriter in a fixed order: start line, bar lines, crossing
 * signals, skipped decisions, order events, fills, end line. Bar lines are stored as small
 * references and worded by NativeBarSource when read, while the other entries are formed at once.
 * Timestamps are placed on one-based bar numbers by barOf, which searches the close times gathered
 * when the writer is built.
 */
#include "app/quant/ziv/native_replay_logs.h"

#include "app/quant/contracts/quant_timestamp.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/ziv/result_projection.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// 128 bits hold any number of 37 digits, the longest bigInteger accepts, so its sums need no
// overflow check.
__extension__ typedef __int128 Wide;

// Reads a whole number in two steps: a quick pass over bare digits, then a pattern that also
// allows a plus sign and surrounding blanks. "-42" is settled by the first, " +42 " by the second.
// Other texts, and numbers of more than 37 digits, give none.
std::optional<Wide> bigInteger(const QString &text)
{
    // The engine's plain form read directly: digits, a minus at most.
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    if (text.size() > first && text.size() - first <= 37) {
        Wide value = 0;
        bool plain = true;
        for (qsizetype i = first; i < text.size() && plain; ++i) {
            const char16_t c = text[i].unicode();
            plain = c >= u'0' && c <= u'9';
            // A character that is no digit spoils the value here, but it also clears plain, so the
            // loop ends and the value is dropped.
            value = value * 10 + (c - u'0');
        }
        if (plain)
            return first == 1 ? -value : value;
    }
    static const QRegularExpression integer(u"^\\s*[+-]?\\d{1,37}\\s*$"_s);
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    const QString trimmed = text.trimmed();
    const bool negative = trimmed.startsWith(u'-');
    Wide value = 0;
    for (const QChar c : trimmed) {
        // The pattern has already limited the text to a sign and digits, so skipping what is no
        // digit skips only the sign.
        if (c.isDigit())
            value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

using TextTable = std::vector<std::pair<QString, QString>>;

// The text of a code in a table, or none.
const QString *lookup(const TextTable &table, const QString &code)
{
    // A linear search is enough for tables this short. The result points into the table, so the
    // table must outlive it; both callers keep theirs static.
    for (const auto &[key, text] : table) {
        if (key == code)
            return &text;
    }
    return nullptr;
}

// Gives none for an outcome that is not listed, which makes the caller leave the decision out of
// the log.
const QString *reasonText(const QString &outcome)
{
    static const TextTable reasons = {
        {u"quantity_below_minimum"_s, u"可下单数量不足最小合约单位；合约仅支持正整数，按预算和数量步长向下取整"_s},
        {u"pending_entry"_s, u"已有待成交开仓单"_s},
        {u"pending_exit"_s, u"正在平仓，等待平仓单完成"_s},
        {u"position_open"_s, u"已有持仓，开仓模式不重复加仓"_s},
        {u"flat_or_pending_exit"_s, u"当前无持仓或已有待成交平仓单"_s},
        {u"opposite_position_open"_s, u"净持仓模式下存在反向持仓或订单"_s},
        {u"add_limit_or_flat"_s, u"未持仓或已达到加仓次数限制"_s},
        {u"atr_not_ready"_s, u"保护条件所需 ATR 尚未就绪"_s}};
    return lookup(reasons, outcome);
}

QString statusTitle(const QString &status)
{
    static const TextTable titles = {
        {u"accepted"_s, u"订单已提交"_s},
        {u"rejected_execution_funds"_s, u"订单已拒绝：资金条件不足"_s},
        {u"rejected_insufficient_margin"_s, u"订单已拒绝：可用保证金不足"_s},
        {u"rejected_minimum_notional"_s, u"订单已拒绝：成交金额低于最小下单金额"_s},
        {u"rejected_entry_budget"_s, u"订单已拒绝：单次下单预算不足"_s},
        {u"cancelled_entry_budget"_s, u"剩余订单已取消：单次下单预算不足"_s},
        {u"cancelled_exit_signal"_s, u"剩余开仓单已撤销：平仓信号"_s},
        {u"cancelled_protection"_s, u"剩余开仓单已撤销：止损止盈触发"_s},
        {u"rejected_margin_liquidation"_s, u"订单已拒绝：账户正在强平"_s}};
    // Known statuses have their own title. Others starting with "rejected" still read as a
    // rejection with the raw status after it, and the rest show the raw status alone, so a new
    // status stays visible without a table entry.
    if (const QString *title = lookup(titles, status))
        return *title;
    if (status.startsWith(u"rejected"))
        return u"订单已拒绝："_s + status;
    return u"订单 "_s + status;
}

QString quantityText(const JsonValue &value)
{
    return resultDecimalText(resultText(value));
}

// A value of the object, or of the fallback when the object has none.
JsonValue either(const JsonObject &first, const JsonObject &second, QStringView key)
{
    // The key's presence counts, not its value: a null under the key in the first object still
    // hides the second object's value.
    return first.contains(key) ? first.value(key) : second.value(key);
}

// The entry of each bar, formed when read.
class NativeBarSource final : public QuantReplayLogSource {
public:
    // The source keeps its own list, because entries are asked for after the writer is gone.
    explicit NativeBarSource(ReplayBarList bars) : bars_(std::move(bars)) {}

    // `ref` is the zero-based place in the list and `barIndex` the one-based number shown, so the
    // fifth bar comes as 4 and 5. `sequence` was fixed when the bar was added and also makes the
    // id.
    QuantReplayLog entry(int ref, int barIndex, int sequence) const override
    {
        const ReplayBar &bar = bars_[size_t(ref)];
        const QString instrument = resultText(bar[ReplayBar::instrumentId]);
        const QString close = resultText(bar[ReplayBar::close]);
        const QString number = QString::number(barIndex);
        QString message;
        message.reserve(instrument.size() + close.size() + number.size() + 12);
        message.append(instrument).append(u" · 收盘 ").append(close).append(u" · 第 ").append(number).append(u" 根");
        QuantReplayLog out;
        out.sequence = sequence;
        out.id = u"native:"_s + QString::number(sequence);
        out.barIndex = barIndex;
        out.category = QuantReplayLogCategory::runtime;
        out.title = u"行情推进"_s;
        out.message = std::move(message);
        out.time = quantReplayLogTime(bar[ReplayBar::closeTime]);
        return out;
    }

private:
    ReplayBarList bars_;
};

class LogWriter {
public:
    // Keeps a reference to the bars, which must outlive the writer. They must also be in ascending
    // order of close time, as barOf searches by halving.
    explicit LogWriter(const ReplayBarList &bars)
        : bars_(bars)
    {
        closes_.reserve(bars.size());
        for (const ReplayBar &bar : bars) {
            // The bar entries' times are formed when read: each is checked
            // here, as forming it would.
            char16_t written[19];
            if (!bar.closeMicros || !QuantTimestamp::writeUtcSeconds(*bar.closeMicros, written))
                (void)quantReplayLogTime(bar[ReplayBar::closeTime]);
            // Microseconds become nanoseconds here, the unit of the report's timestamp_ns, so the
            // two compare directly.
            closes_.push_back(Wide(bar.closeMicros.value_or(0)) * 1000);
        }
        entries_.source = std::make_shared<NativeBarSource>(bars);
        entries_.bars.reserve(bars.size());
    }

    // Finds the first bar that closes at or after the timestamp. With closes at 100, 200 and 300,
    // the time 200 gives bar 2, 201 gives bar 3, and 350 is held at the last bar, 3. A timestamp
    // that is no whole number gives bar 1. There must be at least one bar, or the clamp has an
    // empty range.
    int barOf(const JsonValue &timestamp) const
    {
        const std::optional<Wide> ns = bigInteger(resultText(timestamp));
        if (!ns)
            return 1;
        const auto at = std::lower_bound(closes_.begin(), closes_.end(), *ns);
        return std::clamp(int(at - closes_.begin()) + 1, 1, int(closes_.size()));
    }

    // Stores only the numbers NativeBarSource::entry needs later; a long run would otherwise hold
    // a worded message for every bar. The last one is the zero-based place in the list.
    void addBar(int bar) { entries_.bars.push_back({bar, entries_.count(), bar - 1}); }

    // Forms an entry at once. A missing or null timestamp falls back to the close time of the
    // entry's bar.
    void add(int bar, QuantReplayLogCategory category, const QString &title, QString message,
             const JsonValue *timestamp = nullptr, bool error = false)
    {
        QuantReplayLog entry;
        // The count is read before the entry is appended and serves as its number, so numbering
        // has to come before the push.
        entry.sequence = entries_.count();
        entry.id = u"native:"_s + QString::number(entry.sequence);
        entry.barIndex = bar;
        entry.category = category;
        entry.title = title;
        entry.message = std::move(message);
        entry.error = error;
        // The bar is clamped for this lookup only, so a number outside the run still finds a close
        // time; barIndex keeps the number as given.
        entry.time = timestamp && !timestamp->isNull()
                         ? resultTime(*timestamp)
                         : quantReplayLogTime(bars_[size_t(std::clamp(bar, 1, int(bars_.size())) - 1)][ReplayBar::closeTime]);
        entries_.formed.push_back(std::move(entry));
    }

    // The entries, moved out: the writer is done with them.
    NativeReplayLogEntries entries() && { return std::move(entries_); }

private:
    const ReplayBarList &bars_;
    std::vector<Wide> closes_;
    NativeReplayLogEntries entries_;
};

// A crossing column of the trace and where its two inputs stand.
struct CrossColumn {
    qsizetype column = 0;
    bool up = false;
    QString node;
    QString a;
    // The search for an input runs only while its place is negative, so both places must start at
    // -1.
    qsizetype aColumn = -1; // -1: not recorded
    QString b;
    qsizetype bColumn = -1;
};

// Logs each crossing the trace marks as true, with the values of its two inputs in the same row.
// It first works out which columns are crossings and where their inputs stand, then goes through
// the rows.
void crossings(LogWriter &log, const JsonObject &report)
{
    const JsonObject trace = resultMap(report.value(u"chart_trace"));
    // A chart_columns key in the report wins over the trace's own columns, even when its list is
    // empty.
    const JsonArray columns = report.contains(u"chart_columns") ? resultRows(report.value(u"chart_columns"))
                                                                : resultRows(trace.value(u"columns"));
    // The columns are read once, not once a row: a long run has a row a bar.
    std::vector<CrossColumn> crosses;
    for (qsizetype j = 0; j < columns.size(); ++j) {
        const JsonObject &column = columns.at(j).asObject();
        const QString kind = resultText(column.value(u"kind"));
        if (kind != u"crossUp" && kind != u"crossDown")
            continue;
        const JsonObject inputs = resultMap(column.value(u"inputs"));
        // Resolves an input such as "fast.value" to the first column whose node is "fast" and
        // whose port is "value". Without a match the place stays -1, and the reference text is
        // still kept for the message.
        const auto placed = [&](const char16_t *name, QString &reference, qsizetype &at) {
            reference = resultText(inputs.value(QStringView(name)));
            for (qsizetype k = 0; k < columns.size() && at < 0; ++k) {
                const JsonObject &other = columns.at(k).asObject();
                if (resultText(other.value(u"node")) + u'.' + resultText(other.value(u"port")) == reference)
                    at = k;
            }
        };
        CrossColumn cross;
        cross.column = j;
        cross.up = kind == u"crossUp";
        cross.node = resultText(column.value(u"node"));
        placed(u"a", cross.a, cross.aColumn);
        placed(u"b", cross.b, cross.bColumn);
        crosses.push_back(std::move(cross));
    }
    if (crosses.empty())
        return;
    // Read in place: a row that is no map has no values.
    const JsonValue sample = report.value(u"chart_sample");
    const JsonValue traced = trace.value(u"rows");
    // A chart_sample that is an object stands in for the whole trace as its single row; otherwise
    // the trace's rows are read, and without an array there are none.
    const JsonArray rows = sample.isObject() ? JsonArray{sample} : traced.isArray() ? traced.asArray() : JsonArray();
    const JsonValue yes(true);
    for (const JsonValue &rowValue : rows) {
        if (!rowValue.isObject())
            continue;
        const JsonObject &row = rowValue.asObject();
        const JsonValue *values = row.find(u"values");
        // Cells are matched to columns by position alone, so a row of another length is skipped:
        // its values could not be assigned, and the indexes below might run past its end.
        if (!values || !values->isArray() || values->asArray().size() != columns.size())
            continue;
        const JsonArray &cells = values->asArray();
        for (const CrossColumn &cross : crosses) {
            if (cells.at(cross.column) != yes)
                continue;
            // With the place at 2 and 101.5 in that cell, "fast.value" reads "fast.value=101.5";
            // an input without a column is marked as not recorded.
            const auto inputText = [&](const QString &reference, qsizetype at) {
                return at < 0 ? reference + u"=未记录"_s : reference + u'=' + resultText(cells.at(at));
            };
            const JsonValue timestamp = row.value(u"timestamp_ns");
            log.add(log.barOf(timestamp), QuantReplayLogCategory::runtime,
                    cross.up ? u"策略上穿信号"_s : u"策略下穿信号"_s,
                    cross.node + u" · "_s + inputText(cross.a, cross.aColumn) + u" · "_s
                        + inputText(cross.b, cross.bColumn) + u" · 收盘确认（不代表成交）"_s,
                    &timestamp);
        }
    }
}

void orderEvents(LogWriter &log, const JsonObject &report, const QString &instrument)
{
    JsonArray events;
    // Events come in two shapes: a row with a kind is an event itself, a row without one is a
    // group holding its own events list. Both are flattened into one list in their original order.
    for (const JsonValue &row : resultRows(report.value(u"execution_events"))) {
        if (row.asObject().contains(u"kind"))
            events.append(row);
        else
            for (const JsonValue &inner : resultRows(row.asObject().value(u"events")))
                events.append(inner);
    }
    for (const JsonValue &eventValue : events) {
        const JsonObject &event = eventValue.asObject();
        // Only a text reads as "order".
        const JsonValue *kind = event.find(u"kind");
        if (!kind || !kind->isString() || kind->asString() != u"order")
            continue;
        const JsonObject order = resultMap(event.value(u"order"));
        const JsonObject intent = resultMap(order.value(u"intent"));
        // The event's own time comes first; without that key, the time at which the order's intent
        // originated is used.
        const JsonValue timestamp = event.contains(u"timestamp_ns")
                                        ? event.value(u"timestamp_ns")
                                        : resultMap(intent.value(u"origin")).value(u"timestamp_ns");
        const QString status = resultText(order.value(u"status"));
        // Filled and partly filled orders are left out because fillEntries writes the executions
        // from the fills, and they would show up twice.
        if (status == u"filled" || status == u"partially_filled")
            continue;
        const QString symbol = order.contains(u"symbol") ? resultText(order.value(u"symbol")) : instrument;
        // The node is sought in the order, then in its intent, and a dash stands in when neither
        // names one.
        const QString node = order.contains(u"node") ? resultText(order.value(u"node"))
                             : intent.contains(u"node") ? resultText(intent.value(u"node"))
                                                        : u"—"_s;
        // Only statuses starting with "rejected" are flagged as errors; a cancelled order is an
        // ordinary entry.
        log.add(log.barOf(timestamp), QuantReplayLogCategory::order, statusTitle(status),
                symbol + u" · "_s + resultText(either(order, intent, u"id")) + u" · 节点 "_s + node + u" · 数量 "_s
                    + quantityText(either(order, intent, u"quantity")),
                &timestamp, status.startsWith(u"rejected"));
    }
}

// Writes two entries for each fill, one under orders and one under positions, with the same bar,
// time and details.
void fillEntries(LogWriter &log, const JsonArray &fills, const QString &instrument)
{
    for (const JsonValue &fillValue : fills) {
        const JsonObject fill = fillValue.toObject();
        // trade_side takes precedence over side, and any value but "buy" is worded as a sale.
        const QString side = resultText(fill.contains(u"trade_side") ? fill.value(u"trade_side") : fill.value(u"side"));
        const QString sideText = side == u"buy" ? u"买入"_s : u"卖出"_s;
        const QString text = (fill.contains(u"symbol") ? resultText(fill.value(u"symbol")) : instrument) + u' '
                             + quantityText(fill.value(u"quantity")) + u" @ "_s + resultText(fill.value(u"price"))
                             + u" · "_s + resultText(fill.contains(u"order") ? fill.value(u"order") : fill.value(u"number"))
                             + u" · 节点 "_s + (fill.contains(u"node") ? resultText(fill.value(u"node")) : u"—"_s)
                             + u" · 未成交余量 "_s
                             + (fill.contains(u"remaining") ? quantityText(fill.value(u"remaining")) : u"0"_s);
        // The bar comes from the fill itself and is not searched by time as for the other events;
        // without a readable number it is 1.
        const int bar = int(resultNumber(fill.value(u"bar_index")).value_or(1));
        const JsonValue timestamp = fill.value(u"timestamp_ns");
        log.add(bar, QuantReplayLogCategory::order, sideText + u" · 已成交"_s, text, &timestamp);
        log.add(bar, QuantReplayLogCategory::position, u"持仓成交更新"_s, sideText + u" · "_s + text, &timestamp);
    }
}

} // namespace

// Hands its parts over to the list, so it can only be called on entries that are being given up.
QuantReplayLogList NativeReplayLogEntries::list() &&
{
    return QuantReplayLogList(std::move(source), std::move(bars), std::move(formed));
}

NativeReplayLogEntries nativeReplayLogEntries(const JsonObject &report, const ReplayBarList &bars, const JsonArray &fills)
{
    // Stops before the steps that need a bar: front() below, the search in barOf and the clamp in
    // add.
    if (bars.empty())
        return {};
    LogWriter log(bars);
    const QString instrument = resultText(bars.front()[ReplayBar::instrumentId]);
    log.add(1, QuantReplayLogCategory::runtime, u"回放开始"_s, instrument + u" · 已核验原生回测记录"_s);
    // Bars are added right after the start line, so entries are grouped by kind and not sorted by
    // time: a crossing on bar 3 still comes after the line of the last bar.
    for (int n = 1; n <= int(bars.size()); ++n)
        log.addBar(n);
    crossings(log, report);
    for (const JsonValue &row : resultRows(report.value(u"decisions"))) {
        const JsonObject decision = row.asObject();
        const QString *reason = reasonText(resultText(decision.value(u"outcome")));
        if (!reason)
            continue;
        const JsonValue timestamp = decision.value(u"timestamp_ns");
        log.add(log.barOf(timestamp), QuantReplayLogCategory::runtime, u"跳过下单"_s,
                resultText(decision.value(u"node")) + u" · "_s + *reason, &timestamp);
    }
    orderEvents(log, report, instrument);
    fillEntries(log, fills, instrument);
    log.add(int(bars.size()), QuantReplayLogCategory::runtime, u"回放结束"_s,
            u"已到本次已核验行情末尾 · "_s + resultText(report.value(u"terminal")));
    // The writer is given up here; its entries are moved, not copied.
    return std::move(log).entries();
}

// The same log from bars given as JSON: they are turned into a ReplayBarList first. That list is a
// temporary, which suffices because the writer's reference to it ends with the call and the bar
// source holds its own.
QuantReplayLogList nativeReplayLogs(const JsonObject &report, const JsonArray &bars, const JsonArray &fills)
{
    std::vector<JsonObject> maps;
    maps.reserve(size_t(bars.size()));
    for (const JsonValue &bar : bars)
        maps.push_back(bar.toObject());
    return nativeReplayLogEntries(report, ReplayBarList(maps), fills).list();
}

} // namespace tavrin
