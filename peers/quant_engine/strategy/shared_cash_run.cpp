/*
 * Runs one strategy over several instruments that draw on one cash balance and writes the result
 * as one JSON report. The constructor checks the streams and numbers the distinct close instants
 * as steps. report() then builds a RunState per stream around a shared book, sorts the opens and
 * closes into one event list and plays it through. Closes at one instant form a step, after which
 * the account is valued across the instruments. Totals and tables are put together once the events
 * end or the run is cancelled.
 */
#include "quant_engine/strategy/shared_cash_run.h"

#include "quant_engine/strategy/backtest_run_state.h"

#include <memory>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The instruments of one run and their shared cash.
class SharedCashBook final : public backtest_detail::SharedCash {
public:
    // The cash is counted once and each state adds only its holdings, so a state must not include
    // the cash in its part.
    void equity(mpz_class &out) const override
    {
        out = cash;
        mpz_class part;
        for (const auto &state : states) {
            state->holdings(part);
            out += part;
        }
    }

    void fees(mpz_class &out) const
    {
        out = 0;
        for (const auto &state : states)
            out += state->ledger().fees();
    }

    void realized(mpz_class &out) const
    {
        out = 0;
        for (const auto &state : states)
            out += state->ledger().realized();
    }

    std::vector<std::unique_ptr<backtest_detail::RunState>> states;
};

// One event of the merged timeline: a bar's open or its close.
struct SharedBarEvent {
    qint64 ns = 0;
    bool open = false; // at one instant closes come first
    quint32 stream = 0;
    qsizetype bar = 0;

    // Since false sorts before true, a close at instant 200 precedes an open at 200, whatever
    // their streams. Stream and bar settle the remaining ties, so the order does not depend on how
    // std::sort treats equal events.
    bool operator<(const SharedBarEvent &other) const
    {
        return std::tie(ns, open, stream, bar) < std::tie(other.ns, other.open, other.stream, other.bar);
    }
};

} // namespace

QString SharedCashRun::profile()
{
    return u"ziv.shared-cash-restricted-short-open/1"_s;
}

bool SharedCashRun::requested(const StrategyModel &model)
{
    const JsonArray &required = model.request().value(u"requiredCapabilities").asArray();
    return std::any_of(required.begin(), required.end(),
                       [](const JsonValue &token) { return token == JsonValue(profile()); });
}

// Keeps a reference to the model and pointers to the bars, so both must outlive this object.
SharedCashRun::SharedCashRun(const StrategyModel &model, std::vector<Stream> streams, const QString &requestPath,
                             const DataBindings &bindings, const std::vector<const FrozenBars *> &bound)
    : model_(model)
    , streams_(std::move(streams))
    , settings_(BacktestSettings::read(model, requestPath))
{
    if (settings_.linearMargin)
        throw EngineFailure(u"unsupported_value"_s, requestPath + u".strategy.context.capitalModel"_s);
    for (size_t i = 0; i < streams_.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (streams_[j].bars->instrument == streams_[i].bars->instrument)
                throw EngineFailure(u"duplicate_id"_s, u"streams."_s + streams_[i].id);
        }
        for (qsizetype bar = 0; bar < streams_[i].bars->size(); ++bar)
            stepTimes_.push_back(streams_[i].bars->closeNs[size_t(bar)]);
    }
    // Sorting puts equal instants side by side, as std::unique needs, and gives the binary search
    // below its order.
    std::sort(stepTimes_.begin(), stepTimes_.end());
    stepTimes_.erase(std::unique(stepTimes_.begin(), stepTimes_.end()), stepTimes_.end());
    for (const Stream &stream : streams_) {
        bound_.push_back(bindings.empty() ? nullptr
                                          : std::make_unique<BoundStreams>(model, bindings, *stream.bars, bound));
        std::vector<qint64> &steps = stepOfBar_.emplace_back();
        for (qsizetype bar = 0; bar < stream.bars->size(); ++bar) {
            const qint64 close = stream.bars->closeNs[size_t(bar)];
            // The instant is always in the list, so the search finds its exact index: with closes
            // at 100, 200 and 300, a bar closing at 200 has index 1 and step 2. Instruments that
            // close together share the step.
            steps.push_back(qint64(std::lower_bound(stepTimes_.begin(), stepTimes_.end(), close) - stepTimes_.begin())
                            + 1);
        }
    }
}

SharedCashRun::~SharedCashRun() = default;

// Works on a book of its own, so a call leaves this object unchanged. It needs at least one
// stream, as the first one gives the main instrument.
QByteArray SharedCashRun::report(BacktestRun::Progress &progress, bool *cancelled) const
{
    using backtest_detail::RunState;
    SharedCashBook book;
    book.cash = settings_.initialCash;
    std::vector<SharedBarEvent> events;
    for (size_t i = 0; i < streams_.size(); ++i) {
        const FrozenBars &bars = *streams_[i].bars;
        // The state gets pointers to the book, its step numbers and its bound streams, all of
        // which stay in place until report() returns.
        book.states.push_back(std::make_unique<RunState>(
            model_, bars, settings_, true, &book, &stepOfBar_[i], i == 0, nullptr,
            bound_[i] ? &bound_[i]->indicatorStreams() : nullptr));
        for (qsizetype bar = 0; bar < bars.size(); ++bar) {
            // A bar's open never comes before the close of the bar before
            // it, whose orders it fills.
            const qint64 open = bars.openMs[size_t(bar)] * 1000000;
            // If the bar before closes at 200 and this open is given as 199, the event moves to
            // 200 and, as closes sort first, still follows that close.
            const qint64 opens = bar > 0 ? std::max(open, bars.closeNs[size_t(bar) - 1]) : open;
            events.push_back({opens, true, quint32(i), bar});
            events.push_back({bars.closeNs[size_t(bar)], false, quint32(i), bar});
        }
    }
    std::sort(events.begin(), events.end());

    QString status = u"completed"_s;
    backtest_detail::DrawdownWatch drawdown(settings_.initialCash);
    mpz_class equityNow, lastEquity, fees, realized;
    ReportColumn equityColumn, feesColumn;
    JsonArray frames;
    qint64 rows = 0, firstRow = 1, stepsDone = 0;
    bool decided = false;
    for (size_t e = 0; e < events.size(); ++e) {
        const SharedBarEvent &event = events[e];
        if (event.open) {
            book.states[event.stream]->openBar(event.bar);
            continue;
        }
        // Closes at one instant are neighbours in the sorted list, so looking one event back finds
        // the first close of a step. The run stops only there; in mid-step some instruments would
        // have decided at this instant and others not.
        const bool stepStarts = e == 0 || events[e - 1].open || events[e - 1].ns != event.ns;
        if (stepStarts && (progress.cancel.load(std::memory_order_relaxed) || stepsDone == progress.stopAfter)) {
            status = u"cancelled"_s;
            break;
        }
        // closeBar stands left of the "or" so that it runs even when decided is already true;
        // swapped, later closes would be skipped.
        decided = book.states[event.stream]->closeBar(event.bar) || decided;
        // Two instruments closing at 200 come by here twice but end one step, at the second, so
        // they add one to the count and share one row.
        const bool stepEnds = e + 1 == events.size() || events[e + 1].open || events[e + 1].ns != event.ns;
        if (!stepEnds)
            continue;
        ++stepsDone;
        progress.bars.store(stepsDone, std::memory_order_relaxed);
        // From the first step at which an instrument decided, a row a step.
        if (!decided)
            continue;
        book.equity(equityNow);
        book.fees(fees);
        // decided never turns false again, so the rows cover consecutive steps from firstRow on.
        if (rows == 0)
            firstRow = stepsDone;
        equityColumn.decimal(equityNow);
        feesColumn.changedDecimal(rows, fees);
        // The first row counts as changed, so the frames begin with the account as it stands
        // there; later rows add a frame only on a change. As with closeBar, the call below comes
        // first so that no state is passed over.
        bool changed = rows == 0;
        for (const auto &state : book.states)
            changed = state->takeAccountChanged() || changed;
        if (changed) {
            mpz_class margin, net;
            JsonArray positions;
            for (const auto &state : book.states)
                state->appendPositions(positions, margin, net);
            book.realized(realized);
            const QString cash = Scaled::text(book.cash);
            frames.append(JsonObject{
                {u"source_sequence"_s, stepsDone},
                {u"bar_index"_s, stepsDone},
                {u"timestamp_ns"_s, QString::number(event.ns)},
                {u"phase"_s, u"decision_close"_s},
                // No margin balance: the closed profit is the journal's.
                {u"account"_s, JsonObject{{u"cash"_s, cash},
                                          {u"available_cash"_s, cash},
                                          {u"fees"_s, Scaled::text(fees)},
                                          {u"realized_gross"_s, Scaled::text(realized)},
                                          {u"positions"_s, positions}}}});
        }
        drawdown.take(equityNow);
        lastEquity = equityNow;
        ++rows;
    }
    for (const auto &state : book.states)
        state->endOfData();
    if (cancelled)
        *cancelled = status == u"cancelled";

    // The loop leaves these at their last row or last frame, or untouched when there was no row,
    // so both are summed again for the totals.
    book.fees(fees);
    book.realized(realized);
    qint64 closes = 0, wins = 0;
    for (const auto &state : book.states) {
        closes += state->closes();
        wins += state->wins();
    }
    const RunState &main = *book.states.front();
    JsonArray instruments;
    JsonArray journal;
    for (size_t i = 0; i < streams_.size(); ++i) {
        const RunState &state = *book.states[i];
        instruments.append(JsonObject{{u"stream"_s, streams_[i].id},
                                      {u"instrument"_s, state.bars().instrument},
                                      {u"bars"_s, qint64(state.bars().size())},
                                      {u"bars_run"_s, state.barsRun()}});
        // An account without fills has no row (a row's entries are never
        // empty).
        if (!state.journal().isEmpty())
            journal.append(JsonObject{{u"account"_s, state.bars().instrument},
                                      {u"stream"_s, streams_[i].id},
                                      {u"entries"_s, state.journal()}});
    }
    QByteArray out;
    const auto member = [&](const char *key, const JsonValue &value) {
        backtest_detail::appendReportMember(out, key, value);
    };
    member("status", status);
    member("terminal", status);
    member("profile", profile());
    member("instrument", main.bars().instrument);
    member("instruments", instruments);
    member("bars", qint64(stepTimes_.size()));
    member("bars_run", rows);
    member("initial_cash", Scaled::text(settings_.initialCash));
    // A run without rows has no last equity and reports the initial cash instead.
    member("metrics", backtest_detail::runMetrics({settings_.initialCash, rows > 0 ? lastEquity : settings_.initialCash,
                                                   drawdown.largest, fees, realized, book.rows.fills, closes, wins}));
    member("decisions", book.rows.decisions);
    member("execution_events", book.rows.events);
    JsonArray orders;
    for (const JsonObject &row : book.rows.orderRows)
        orders.append(row);
    member("orders", orders);
    member("fills", book.rows.fillRows);
    member("frames", frames);
    member("journal", journal);
    // As the steps are consecutive, the first number describes the whole column: with firstRow 3
    // and 4 rows it stands for 3, 4, 5 and 6.
    const QByteArray sequence = "{\"from\":" + QByteArray::number(firstRow) + '}';
    out.append(",\"equity_curve\":");
    RunState::table(out, rows,
                    {{"source_sequence", [&] { out.append(sequence); }},
                     {"bar_index", [&] { out.append(sequence); }},
                     {"timestamp_ns", [&] {
                          ReportColumn times;
                          // Steps count from 1 but stepTimes_ from index 0, hence the minus one:
                          // with firstRow 3, row 0 reads index 2.
                          for (qint64 row = 0; row < rows; ++row)
                              times.text(QByteArray::number(stepTimes_[size_t(firstRow - 1 + row)]));
                          times.appendJson(out);
                      }},
                     {"equity", [&] { equityColumn.appendJson(out); }},
                     {"fees", [&] { feesColumn.appendJson(out); }}});
    // The trace is the main instrument's, at its own closes.
    out.append(",\"chart_trace\":");
    main.appendTrace(out, main.ranFixedColumns(), main.ranSteps());
    out.append('}');
    return out;
}

} // namespace tavrin
