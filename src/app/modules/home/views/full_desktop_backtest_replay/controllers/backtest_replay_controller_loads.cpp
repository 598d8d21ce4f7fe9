#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller_parts.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/presentation/replay/quant_replay_logs.h"
#include "app/quant/presentation/replay/replay_chart_periods.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/utils/async/released_on_worker.h"
#include "app/utils/async/two_halves.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "candlegraph/utils/chart_study_bars.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <future>
#include <map>
#include <mutex>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

constexpr size_t kLiveTerrain = 256;

QString textOf(const JsonObject &map, QStringView key)
{
    const JsonValue *value = map.find(key);
    if (!value || !value->isString())
        throw StateError(key.toString() + u" must be text"_s);
    return value->asString();
}

// A bar's time in whole milliseconds from its column's value (null where
// absent) and the instant read from its text: StateError "<column> must be
// text" or FormatException "Invalid date format: " and the text.
template <typename MicrosOf>
qint64 barTimeMs(const JsonValue *value, ReplayBar::Column column, const MicrosOf &microsOf)
{
    if (!value || !value->isString())
        throw StateError(ReplayBar::columnNames().at(column) + u" must be text"_s);
    const std::optional<qint64> micros = microsOf(value->asString());
    if (!micros)
        throw FormatException(u"Invalid date format: "_s + value->asString());
    return replayFloorMs(*micros);
}

qint64 instantMsOf(const ReplayBar &bar, ReplayBar::Column column)
{
    return barTimeMs(&bar[column], column, [&](const QString &) {
        return column == ReplayBar::openTime ? bar.openMicros : bar.closeMicros;
    });
}

// The figures a candle is read from, in the order they are checked: open,
// high, low, close, volume and open time (null where absent).
constexpr ReplayBar::Column kCandleColumns[] = {ReplayBar::open,  ReplayBar::high,   ReplayBar::low,
                                                ReplayBar::close, ReplayBar::volume, ReplayBar::openTime};
using CandleFields = std::array<const JsonValue *, std::size(kCandleColumns)>;

// One bar as a candle, with the exact texts of those of its five figures
// the indicator preparation would not send as they are written (a candle
// without a figure's text sends the shortest text of its value). Texts
// equal to the candle before's are that candle's, shared. Written into a
// new candle. The open instant is read only once the figures are.
template <typename OpenMicros>
void readCandle(const CandleFields &fields, const OpenMicros &openMicros, const KLineEntity *before, KLineEntity &candle)
{
    for (size_t c = 0; c < fields.size(); ++c) {
        if (!fields[c]->isString())
            throw StateError(ReplayBar::columnNames().at(kCandleColumns[c]) + u" must be text"_s);
    }
    // The column names are shared by every candle, not written anew.
    static const QString names[] = {u"open"_s, u"high"_s, u"low"_s, u"close"_s, u"volume"_s};
    double values[5];
    // The figures whose texts are kept, by index.
    int kept[5];
    int keptCount = 0;
    for (int i = 0; i < 5; ++i) {
        const QString &text = fields[size_t(i)]->asString();
        values[i] = replayDouble(text);
        if (!ChartStudyBars::sendsAsWritten(text))
            kept[keptCount++] = i;
    }
    const std::optional<qint64> micros = openMicros();
    if (!micros)
        throw FormatException(u"Invalid date format: "_s + fields[5]->asString());
    candle.time = replayFloorMs(*micros);
    candle.open = values[0];
    candle.high = values[1];
    candle.low = values[2];
    candle.close = values[3];
    candle.vol = values[4];
    if (keptCount == 0)
        return;
    const KLineEntity::BarColumns *shared = before && before->extras ? before->extras.get() : nullptr;
    bool same = shared && shared->size() == size_t(keptCount);
    for (int k = 0; same && k < keptCount; ++k) {
        const auto &[name, text] = (*shared)[size_t(k)];
        same = name == names[kept[k]] && text == fields[size_t(kept[k])]->asString();
    }
    if (same) {
        candle.extras = before->extras;
        return;
    }
    auto texts = std::make_shared<KLineEntity::BarColumns>();
    texts->reserve(size_t(keptCount));
    for (int k = 0; k < keptCount; ++k)
        texts->emplace_back(names[kept[k]], fields[size_t(kept[k])]->asString());
    candle.extras = std::move(texts);
}

void readCandle(const ReplayBar &bar, const KLineEntity *before, KLineEntity &candle)
{
    CandleFields fields;
    for (size_t c = 0; c < fields.size(); ++c)
        fields[c] = &bar[kCandleColumns[c]];
    readCandle(fields, [&bar] { return bar.openMicros; }, before, candle);
}

// count places for candles.
KLineListPtr candleList(size_t count)
{
    // A long run's candles take tens of milliseconds to free: the last of
    // their holders, mostly the screen, lets them go on a worker.
    return sharedReleasedOnWorker(new KLineList(count), +[](const KLineList &held) { return held.size() >= 10000; });
}

KLineListPtr candlesOf(const ReplayBarList &bars)
{
    const KLineListPtr list = candleList(bars.size());
    KLineList &candles = *list;
    // Each candle is its own bar's; only equal texts are shared, within a
    // part. A part makes its candles in blocks of its own and fills them in
    // place: a candle is large, and a million are made per load.
    inParts(bars.size(), 4, [&](size_t first, size_t end) {
        fillWithNewCandles(std::span(candles).subspan(first, end - first));
        for (size_t i = first; i < end; ++i)
            readCandle(bars[i], i > first ? candles[i - 1].get() : nullptr, *candles[i]);
    });
    return list;
}

std::optional<int> intOf(const JsonValue &value)
{
    return replayJsonInt(value);
}

// The cash ledger's fills as replay fills, against the run's bar records:
// timeMs(index, column) is the time of a bar by its 0-based index, as
// instantMsOf tells it.
template <typename BarTime>
std::vector<ReplayOrderFill> cashFills(const JsonValue &fillsValue, size_t barCount, const BarTime &timeMs)
{
    std::vector<ReplayOrderFill> out;
    if (fillsValue.isNull())
        return out;
    if (!fillsValue.isArray())
        throw StateError(u"fills must be a list"_s);
    const JsonArray &fills = fillsValue.asArray();
    out.reserve(size_t(fills.size()));
    for (qsizetype i = 0; i < fills.size(); ++i) {
        if (!fills.at(i).isObject())
            throw StateError(u"fill must be a map"_s);
        const JsonObject &fill = fills.at(i).asObject();
        const std::optional<int> barIndex = intOf(fill.value(u"bar_index"));
        if (!barIndex || *barIndex < 1 || size_t(*barIndex) > barCount)
            throw StateError(u"fill bar_index outside the bars"_s);
        const bool sell = fill.value(u"side").toString() == u"sell";
        const QuantDecimal allocated = QuantDecimal::parse(textOf(fill, u"allocated_cost"));
        std::optional<QuantDecimal> net;
        if (sell)
            net = QuantDecimal::parse(textOf(fill, u"cash_flow")) - allocated;
        ReplayOrderFill entry;
        entry.id = textOf(fill, u"order_id") + u':' + QString::number(i);
        entry.timeMs = timeMs(size_t(*barIndex - 1),
                              fill.value(u"phase").toString() == u"close" ? ReplayBar::closeTime : ReplayBar::openTime);
        entry.price = replayDouble(textOf(fill, u"price"));
        entry.quantity = replayDouble(textOf(fill, u"quantity"));
        entry.isBuy = fill.value(u"side").toString() == u"buy";
        entry.barIndex = barIndex;
        entry.fee = textOf(fill, u"fee");
        if (net) {
            entry.netPnl = net->toString();
            if (allocated > QuantDecimal::zero)
                entry.returnRatio = (*net / allocated).toString();
        }
        entry.sideLabel = entry.isBuy ? u"买入开多"_s : u"卖出平多"_s;
        out.push_back(std::move(entry));
    }
    return out;
}

std::optional<double> ratioOf(const JsonObject &performance, QStringView key)
{
    const JsonValue value = performance.value(key);
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = replayJsonText(value).toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// A verified result's bar records, read in place: the result holds them
// unchanged while it is shown, so nothing of a bar is copied but its
// candle.
struct CashBars {
    // The result's entries, each a map whose "bar" member is the record.
    JsonArray entries;
    KLineListPtr candles;
    std::optional<qint64> firstCloseMs;

    size_t size() const { return candles ? candles->size() : 0; }
    bool empty() const { return size() == 0; }
    const JsonObject &bar(size_t index) const
    {
        return entries.at(qsizetype(index)).asObject().find(u"bar")->asObject();
    }
    // As instantMsOf over the bar's record.
    qint64 timeMs(size_t index, ReplayBar::Column column) const
    {
        return barTimeMs(bar(index).find(ReplayBar::columnNames().at(column)), column,
                         [](const QString &text) { return replayInstantMicros(text); });
    }
};

// A result's bar records as candles, each record read once where it
// stands, its members found where the record before had them, a long run
// in parts side by side: a million records are read per load. The fault
// told is the one reading every record and then every candle meets first.
CashBars readCashBars(const JsonObject &result)
{
    const JsonValue entries = result.value(u"replay").toObject().value(u"bars");
    if (!entries.isArray())
        return {};
    const JsonArray &list = entries.asArray();
    const size_t count = size_t(list.size());
    const KLineListPtr candleHolder = candleList(count);
    KLineList &candles = *candleHolder;
    static const JsonValue absent;
    // Each part's first candle fault, by the part's first bar.
    std::mutex faultsLock;
    std::map<size_t, std::exception_ptr> candleFaults;
    inParts(count, 4, [&](size_t first, size_t end) {
        fillWithNewCandles(std::span(candles).subspan(first, end - first));
        qsizetype entryHint = 0;
        std::array<qsizetype, std::size(kCandleColumns)> hints{};
        std::exception_ptr candleFault;
        for (size_t i = first; i < end; ++i) {
            const JsonValue &entry = list.at(qsizetype(i));
            const JsonValue *bar = entry.isObject() ? replayMember(entry.asObject(), u"bar", entryHint) : nullptr;
            if (!bar || !bar->isObject())
                throw StateError(u"replay bar must be a map"_s);
            if (candleFault)
                continue;
            const JsonObject &record = bar->asObject();
            CandleFields fields;
            for (size_t c = 0; c < fields.size(); ++c) {
                const JsonValue *value = replayMember(record, ReplayBar::columnNames().at(kCandleColumns[c]), hints[c]);
                fields[c] = value ? value : &absent;
            }
            try {
                readCandle(fields, [&fields] { return replayInstantMicros(fields[5]->asString()); },
                           i > first ? candles[i - 1].get() : nullptr, *candles[i]);
            } catch (...) {
                candleFault = std::current_exception();
            }
        }
        if (candleFault) {
            const std::lock_guard<std::mutex> hold(faultsLock);
            candleFaults.emplace(first, candleFault);
        }
    });
    if (!candleFaults.empty())
        std::rethrow_exception(candleFaults.begin()->second);
    CashBars out{list, candleHolder, std::nullopt};
    if (count > 0) {
        const std::optional<qint64> close = ReplayBar::fromMap(out.bar(0)).closeMicros;
        out.firstCloseMs = close ? std::optional<qint64>(replayFloorMs(*close)) : std::nullopt;
    }
    return out;
}

} // namespace

double replayDouble(const QString &text)
{
    // Bar figures are short ASCII texts: read from a stack copy, without the
    // locale machinery of QString::toDouble (most of a load's time).
    char buffer[64];
    const qsizetype size = text.size();
    bool ascii = size > 0 && size < qsizetype(sizeof buffer);
    for (qsizetype i = 0; ascii && i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        ascii = unit < 128;
        buffer[i] = char(unit);
    }
    double value = 0;
    bool ok = false;
    if (ascii) {
        const char *begin = buffer[0] == '+' ? buffer + 1 : buffer;
        const auto [end, error] = std::from_chars(begin, buffer + size, value);
        ok = error == std::errc() && end == buffer + size;
    } else {
        value = text.toDouble(&ok);
    }
    if (!ok || !std::isfinite(value))
        throw FormatException(u"Invalid double: "_s + text);
    return value;
}

void BacktestReplayController::recordExecutionLog(const QString &title, const QString &message, bool error)
{
    const int position = int(executionLogs_.size());
    const QString now = quantReplayLogTime(QDateTime::fromMSecsSinceEpoch(Clock::current().nowMs(), QTimeZone::utc())
                                               .toString(Qt::ISODateWithMs));
    executionLogs_.push_back(QuantReplayLog{u"execution:"_s + QString::number(position), now, title, message, 0, position,
                                            QuantReplayLogCategory::runtime, error});
}

void BacktestReplayController::setFills(std::vector<ReplayOrderFill> fills)
{
    // A later fill of the same id replaces the earlier one in its place.
    std::vector<ReplayOrderFill> kept;
    kept.reserve(fills.size());
    QHash<QString, size_t> at;
    for (ReplayOrderFill &fill : fills) {
        if (const auto found = at.constFind(fill.id); found != at.constEnd()) {
            kept[*found] = std::move(fill);
        } else {
            at.insert(fill.id, kept.size());
            kept.push_back(std::move(fill));
        }
    }
    fills_ = std::move(kept);
    ++fillsGeneration_;
    fillOrder_->byTime.resize(fills_.size());
    for (size_t i = 0; i < fills_.size(); ++i)
        fillOrder_->byTime[i] = int(i);
    std::stable_sort(fillOrder_->byTime.begin(), fillOrder_->byTime.end(),
                     [&](int a, int b) { return fills_[size_t(a)].timeMs < fills_[size_t(b)].timeMs; });
    fillOrder_->barsInOrder = true;
    std::optional<int> previous;
    for (const int index : fillOrder_->byTime) {
        const std::optional<int> &bar = fills_[size_t(index)].barIndex;
        if (!bar || (previous && *bar < *previous)) {
            fillOrder_->barsInOrder = false;
            break;
        }
        previous = bar;
    }
}

void BacktestReplayController::setCandles(KLineListPtr candles)
{
    ohlcData_ = std::move(candles);
    // The old list's buckets go with it.
    *chartCache_ = ChartCache();
    std::vector<qint64> longer;
    for (const auto &[key, label] : chartPeriods()) {
        if (const qint64 period = key.toLongLong(); period > sourcePeriodMs_)
            longer.push_back(period);
    }
    chartIndexes_->start(ohlcData_, std::move(longer));
}

void BacktestReplayController::setResultLogs(QuantReplayLogList logs)
{
    resultLogs_ = std::move(logs);
    resultLogsInBarOrder_ = true;
    for (qsizetype i = 1; i < qsizetype(resultLogs_.size()) && resultLogsInBarOrder_; ++i)
        resultLogsInBarOrder_ = resultLogs_.barIndex(i - 1) <= resultLogs_.barIndex(i);
}

void BacktestReplayController::resetResult()
{
    liveTerrain_.clear();
    executionLogs_.clear();
    setFills({});
    performance_.reset();
    terrainEquity_.clear();
    executionSnapshot_.reset();
    nativeRunId_.reset();
    executionRunId_.reset();
    executionFailure_.reset();
    cashResult_.reset();
    summary_.reset();
    bars_ = {};
    setResultLogs({});
    halt();
}

void BacktestReplayController::beginExecution()
{
    resetResult();
    cleared_ = false;
    executing_ = true;
    executionBars_ = 0;
    executionTotalBars_ = 0;
    executionStatus_ = u"正在准备回测…"_s;
    recordExecutionLog(u"准备回测"_s, u"正在准备回测…"_s);
    cursor_ = 1;
    ++revision_;
    notify();
}

void BacktestReplayController::loadExecutionData(const JsonObject &run, const std::vector<JsonObject> &bars)
{
    if (bars.empty())
        throw StateError(u"回测范围没有 K 线"_s);
    const JsonObject strategy = run.value(u"strategy").toObject();
    ReplayBarList read(bars);
    KLineListPtr candles = candlesOf(read);
    std::shared_ptr<ZivChartTrace> trace;
    if (externalPlayback_) {
        trace = std::make_shared<ZivChartTrace>();
        trace->project(*candles, read);
    }
    executionRunId_ = replayJsonText(run.value(u"run_id"));
    bars_ = std::move(read);
    strategyName_ = replayJsonText(run.value(u"name"));
    instrument_ = replayJsonText(strategy.value(u"instrument"));
    parameters_ = strategy.value(u"parameters").toObject();
    configureChartPeriod(replaySourcePeriodMs(bars_));
    setCandles(std::move(candles));
    chartTrace_ = std::move(trace);
    executionTotalBars_ = int(bars_.size());
    updateExecutionProgress(run);
}

void BacktestReplayController::beginNativeExecution(const std::vector<JsonObject> &bars, const QString &strategyName,
                                                    const QString &runId, const JsonObject &parameters)
{
    beginExecution();
    externalPlayback_ = true;
    const QString instrument = bars.empty() ? QString() : replayJsonText(bars.front().value(u"instrument_id"));
    loadExecutionData(JsonObject{{u"run_id"_s, runId},
                                 {u"name"_s, strategyName},
                                 {u"slot_held"_s, true},
                                 {u"state"_s, "running"},
                                 {u"strategy"_s, JsonObject{{u"instrument"_s, instrument}, {u"parameters"_s, parameters}}}},
                      bars);
    nativeRunId_ = runId;
    paused_ = false;
}

void BacktestReplayController::updateExecutionProgress(const JsonObject &report)
{
    if (!executing_ || !executionRunId_ || replayJsonText(report.value(u"run_id")) != *executionRunId_)
        return;
    const int sent = intOf(report.value(u"history_bars_sent")).value_or(0);
    const int count = std::clamp(sent, executionBars_, std::max(executionBars_, executionTotalBars_));
    const JsonValue failure = report.value(u"failure");
    const QString status = failure.isString()                    ? failure.asString()
                           : report.value(u"slot_held").toBool() ? u"回测运行中 · "_s + replayJsonText(report.value(u"state"))
                                                                 : u"正在核验回测结果…"_s;
    if (count == executionBars_ && status == executionStatus_)
        return;
    if (count > executionBars_)
        ++advanceCount_;
    executionBars_ = count;
    cursor_ = std::max(1, count);
    executionStatus_ = status;
    recordExecutionLog(u"执行进度"_s, status + u" · "_s + QString::number(count) + u" / "_s
                                          + QString::number(executionTotalBars_) + u" 根"_s);
    notify();
}

void BacktestReplayController::updateExecutionSnapshot(const std::shared_ptr<const JsonObject> &snapshot)
{
    if (!snapshot || !executing_ || !executionRunId_ || snapshot == executionSnapshot_)
        return;
    if (replayJsonText(snapshot->value(u"run_id")) != *executionRunId_ || executionBars_ == 0
        || intOf(snapshot->value(u"bar_index")) != executionBars_)
        return;
    // Built aside: a snapshot that does not read changes nothing.
    std::vector<ReplayOrderFill> fills =
        cashFills(snapshot->value(u"state").toObject().value(u"fills"), bars_.size(),
                  [this](size_t index, ReplayBar::Column column) { return instantMsOf(bars_[index], column); });
    QuantReplayLogList logs = quantReplayLogs(*snapshot);
    executionSnapshot_ = snapshot;
    bool ok = false;
    const double equity =
        replayJsonText(snapshot->value(u"performance").toObject().value(u"final_equity")).toDouble(&ok);
    if (ok && std::isfinite(equity) && (liveTerrain_.empty() || liveTerrain_.back().barIndex < executionBars_)) {
        liveTerrain_.push_back({executionBars_, equity});
        if (liveTerrain_.size() > kLiveTerrain)
            liveTerrain_.erase(liveTerrain_.begin());
    }
    setFills(std::move(fills));
    setResultLogs(std::move(logs));
    notify();
}

void BacktestReplayController::executionFailed(const QString &text)
{
    halt();
    executing_ = false;
    executionRunId_.reset();
    executionStatus_ = text;
    executionFailure_ = text;
    recordExecutionLog(u"回测失败"_s, text, true);
    notify();
}

void BacktestReplayController::loadCashResult(const JsonObject &run, const JsonObject &result)
{
    cleared_ = false;
    nativeRunId_.reset();
    executionSnapshot_.reset();
    // Everything read before anything changes. The figures and the log read
    // only the result: they are read beside the bars, and told in the order
    // a single pass meets them (whatever still runs ends before the result
    // it reads can go).
    std::future<QuantReplayPerformance> performanceRead =
        std::async(std::launch::async, [&result] { return QuantReplayPerformance::cash(result); });
    std::future<QuantReplayLogList> logRead = std::async(std::launch::async, [&result] { return quantReplayLogs(result); });
    CashBars bars = readCashBars(result);
    if (bars.empty())
        throw StateError(u"此次回测没有已提交的 K 线可供回放"_s);
    QuantReplayPerformance performance = performanceRead.get();
    const QuantReplayLogList resultLog = logRead.get();
    const JsonObject state = result.value(u"state").toObject();
    std::vector<ReplayOrderFill> fills =
        cashFills(state.value(u"fills"), bars.size(),
                  [&bars](size_t index, ReplayBar::Column column) { return bars.timeMs(index, column); });
    const JsonObject metrics = result.value(u"performance").toObject();
    const ReplayBacktestSummary summary{ratioOf(metrics, u"total_return_ratio"), ratioOf(metrics, u"max_drawdown_ratio"),
                                        ratioOf(metrics, u"win_ratio"), int(state.value(u"fills").toArray().size())};

    const QString runId = replayJsonText(run.value(u"run_id"));
    if (!executionRunId_ || *executionRunId_ != runId)
        executionLogs_.clear();
    halt();
    executing_ = false;
    executionFailure_.reset();
    executionRunId_.reset();
    // The result keeps the records; only candles are made of them.
    bars_ = {};
    configureChartPeriod(replaySourcePeriodMs(*bars.candles, bars.firstCloseMs));
    setCandles(std::move(bars.candles));
    chartTrace_.reset();
    strategyName_ = replayJsonText(run.value(u"name"));
    instrument_ = replayJsonText(
        state.value(u"config").toObject().value(u"instrument").toObject().value(u"instrument_id"));
    parameters_ = run.value(u"strategy").toObject().value(u"parameters").toObject();
    cashResult_ = result;
    performance_ = std::move(performance);
    setResultLogs(resultLog.after(executionLogs_));
    setFills(std::move(fills));
    summary_ = summary;
    cursor_ = candleCount();
    ++revision_;
    notify();
}

void BacktestReplayController::loadNativeReplay(const NativeReplay &replay)
{
    if (replay.bars.empty())
        throw StateError(u"此次回测没有可回放的 K 线"_s);
    // The trace table is read beside the candles (it reads only the run);
    // a failure of the candles waits for it before the run can go.
    std::future<std::shared_ptr<ZivChartTrace>> traceRead = std::async(std::launch::async, [&replay] {
        auto read = std::make_shared<ZivChartTrace>();
        read->load(replay.traceTable);
        read->appendPython(replay.pythonPlot);
        return read;
    });
    KLineListPtr candles = candlesOf(replay.bars);
    std::shared_ptr<ZivChartTrace> trace = traceRead.get();
    trace->project(*candles, replay.bars);
    std::vector<ReplayOrderFill> fills;
    for (const ReplayOrderFill &fill : replay.fills)
        if (fill.isShowable() && fill.barIndex && *fill.barIndex >= 1 && size_t(*fill.barIndex) <= replay.bars.size())
            fills.push_back(fill);

    cleared_ = false;
    halt();
    externalPlayback_ = false;
    cashResult_.reset();
    executionSnapshot_.reset();
    performance_ = replay.performance;
    nativeRunId_ = replay.runId;
    executing_ = false;
    executionFailure_.reset();
    executionRunId_.reset();
    executionLogs_.clear();
    setResultLogs(replay.logs.empty() ? replay.log : QuantReplayLogList(replay.logs));
    strategyName_ = replay.name;
    instrument_ = replay.instrument;
    parameters_ = replay.parameters;
    bars_ = replay.bars;
    configureChartPeriod(replaySourcePeriodMs(bars_));
    setCandles(std::move(candles));
    chartTrace_ = std::move(trace);
    setFills(std::move(fills));
    summary_ = replay.summary;
    cursor_ = 1;
    ++revision_;
    notify();
}

void BacktestReplayController::clearResult()
{
    resetResult();
    cleared_ = true;
    setCandles(std::make_shared<KLineList>());
    chartTrace_.reset();
    externalPlayback_ = false;
    executing_ = false;
    executionBars_ = 0;
    executionTotalBars_ = 0;
    cursor_ = 1;
    ++revision_;
    notify();
}

} // namespace tavrin
