// The cash book on long runs: one million bars of a two-moving-average
// strategy through the market model (an order on each crossing), the
// contract check of one bar on its own (the share of the schema
// validator), and the audit of a long state history (a full audit at
// restore, and the incremental audit of one staged bar over it).
//
// Note (Release, one core of a shared, loaded 8-core machine):
// - 1,000,000 bars of MA(100)/MA(400) with exact decimals: 12.4 to 13.0 s,
//   77,000 to 81,000 bars per second. Of 2,118 crossings the first 1,000
//   became orders; the other 1,118 submissions were refused with
//   "RESOURCE_LIMIT" (a book holds at most 1,000 orders), so the rest of
//   the run stages bars over a full book of 1,000 orders and fills.
// - Per bar, about 12.5 us: making the bar and the averages (the strategy
//   side) 1.0 us; the contract check of the bar ("Bar" of the shipped
//   schema through QuantSchemaValidator, which the bar operation must run
//   first) 7.7 us; the book's own staging, filling, valuation, record and
//   audit about 2.7 us, of which the incremental audit is 0.8 us.
// - The goal of 1,000,000 bars per second is not reached. The rule that
//   prevents it is the per-bar contract check of the bar: it alone limits
//   a run to about 130,000 bars per second. Two more contract checks would
//   cost as much again on every bar and are avoided without changing any
//   outcome: the audit's check of the last bar (the very bar checked by
//   the stage), and its checks of the account and position (about 3.5 us
//   each; repeated only when their figures change). The audit's contract
//   check of each accepted order (about 5 us each) is likewise repeated
//   only for records that changed. Without the bar check the book would
//   stage about 370,000 bars per second: every bar still writes a
//   valuation of canonical decimal texts and a staged record, and works on
//   one JSON state map.
// - Audit of a long history: a full audit (restore) of 1,000 orders and
//   1,000 fills 7.9 to 8.6 ms, mostly the contract checks of the orders;
//   the incremental audit of a staged bar over the same history 0.78 us,
//   independent of the history's length.

#include "app/quant/backtest/cash/audit/quant_cash_audit.h"
#include "app/quant/backtest/cash/book/quant_book_failure.h"
#include "app/quant/backtest/cash/book/quant_cash_book.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <deque>

inline void initQuantContractResourcesForBench()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin {
namespace {

const QuantSchemaValidator &shippedValidator()
{
    static const QuantSchemaValidator validator = [] {
        initQuantContractResourcesForBench();
        QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
        file.open(QIODevice::ReadOnly);
        return QuantSchemaValidator(decodeQuantJson(QString::fromUtf8(file.readAll())).asObject());
    }();
    return validator;
}

JsonObject marketConfig()
{
    return decodeQuantJson(QStringLiteral(R"({
        "run_id": "run:1:1",
        "instrument": {"instrument_id": "BTCUSDT", "quote_currency": "USDT", "price_step": "0.01",
                       "quantity_step": "1", "money_step": "0.01", "minimum_quantity": "1",
                       "minimum_notional": "0", "timezone": "UTC", "calendar_id": "crypto-24x7"},
        "timeframe": "1m", "initial_cash": "100000", "buy_fee_rate": "0.001",
        "sell_fee_rate": "0.001", "minimum_fee": "0", "slippage_bps": "5"})"))
        .asObject();
}

// splitmix64
class Draw {
public:
    std::uint64_t next()
    {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_ = 42;
};

// "YYYY-MM-DDTHH:MM:SSZ" of epoch seconds (civil-from-days).
QString isoTime(std::int64_t seconds)
{
    const std::int64_t days = seconds / 86400;
    const std::int64_t rest = seconds % 86400;
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", int(year), int(month), int(day),
                  int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
    return QString::fromLatin1(text);
}

// Cents as decimal text ("12345" -> "123.45").
QString cents(std::int64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(value / 100),
                  static_cast<long long>(value % 100));
    return QString::fromLatin1(text);
}

// A random walk of one-minute bars around 100.00.
class BarSource {
public:
    JsonObject next()
    {
        const std::int64_t open = price_;
        price_ += std::int64_t(draw_.next() % 61) - 30;
        price_ = std::max<std::int64_t>(price_, 1000);
        const std::int64_t close = price_;
        const std::int64_t high = std::max(open, close) + std::int64_t(draw_.next() % 10);
        const std::int64_t low = std::max<std::int64_t>(std::min(open, close) - std::int64_t(draw_.next() % 10), 1);
        JsonObject bar;
        bar.reserve(9);
        bar.append(QStringLiteral("instrument_id"), QStringLiteral("BTCUSDT"));
        bar.append(QStringLiteral("timeframe"), QStringLiteral("1m"));
        bar.append(QStringLiteral("open_time"), isoTime(time_));
        bar.append(QStringLiteral("close_time"), isoTime(time_ + 60));
        bar.append(QStringLiteral("open"), cents(open));
        bar.append(QStringLiteral("high"), cents(high));
        bar.append(QStringLiteral("low"), cents(low));
        bar.append(QStringLiteral("close"), cents(close));
        bar.append(QStringLiteral("is_warmup"), false);
        time_ += 60;
        return bar;
    }

private:
    Draw draw_;
    std::int64_t price_ = 10000;
    std::int64_t time_ = 1704067200;
};

// Two simple moving averages of the closes, in exact decimals; reports a
// crossing of the fast one above (+1) or below (-1) the slow one.
class Crossing {
public:
    Crossing(int fast, int slow) : fast_(fast), slow_(slow), fastN_(QuantDecimal::parse(QString::number(fast))),
                                   slowN_(QuantDecimal::parse(QString::number(slow))) {}

    int next(const QuantDecimal &close)
    {
        closes_.push_back(close);
        fastSum_ = fastSum_ + close;
        slowSum_ = slowSum_ + close;
        if (qsizetype(closes_.size()) > fast_)
            fastSum_ = fastSum_ - closes_[closes_.size() - 1 - std::size_t(fast_)];
        if (qsizetype(closes_.size()) > slow_) {
            slowSum_ = slowSum_ - closes_.front();
            closes_.pop_front();
        }
        if (qsizetype(closes_.size()) < slow_)
            return 0;
        // fast/F above slow/S, compared without division.
        const int side = (fastSum_ * slowN_).compareTo(slowSum_ * fastN_) > 0 ? 1 : -1;
        const int crossing = side != side_ && side_ != 0 ? side : 0;
        side_ = side;
        return crossing;
    }

private:
    qsizetype fast_;
    qsizetype slow_;
    QuantDecimal fastN_;
    QuantDecimal slowN_;
    QuantDecimal fastSum_;
    QuantDecimal slowSum_;
    std::deque<QuantDecimal> closes_;
    int side_ = 0;
};

constexpr std::int64_t kBars = 1000000;
// A run of this many bars places about 110 orders: far below the 1,000 a
// book holds, so every run trades to its last bar.
constexpr std::int64_t kRunBars = 50000;

JsonObject order(std::int64_t n, const char *side, const char *quantity)
{
    JsonObject o;
    o.append(QStringLiteral("client_order_id"), QStringLiteral("ma:") + QString::number(n));
    o.append(QStringLiteral("side"), QString::fromLatin1(side));
    o.append(QStringLiteral("kind"), QStringLiteral("market"));
    o.append(QStringLiteral("quantity"), QString::fromLatin1(quantity));
    return o;
}

struct RunTotals {
    std::int64_t runs = 0;
    std::int64_t crossings = 0;
    std::int64_t submissions = 0;
    std::int64_t refused = 0;
    std::int64_t fills = 0;
};

JsonObject barOperation(const JsonObject &bar)
{
    return {{QStringLiteral("action"), QStringLiteral("bar")}, {QStringLiteral("bar"), bar}};
}

JsonObject submitOperation(std::int64_t n, bool buy)
{
    return {{QStringLiteral("action"), QStringLiteral("submit")},
            {QStringLiteral("order"), order(n, buy ? "buy" : "sell", "5")}};
}

// The strategy, in round trips: buy 5 on a rise of the fast average above
// the slow one while flat, sell 5 on a fall below it while long. The bars
// are cut into runs of kRunBars, one book each; a run ends flat (a last
// sell when it is long, filled on the next bar).
void run(std::int64_t bars, RunTotals &totals)
{
    BarSource source;
    Crossing crossing(100, 400);
    std::int64_t i = 0;
    while (i < bars) {
        QuantCashBook book = QuantCashBook::create(marketConfig(), shippedValidator());
        ++totals.runs;
        bool longPosition = false;
        const std::int64_t end = std::min(bars, i + kRunBars);
        for (; i < end; ++i) {
            const JsonObject bar = source.next();
            book = book.stage(barOperation(bar)).book;
            int signal = crossing.next(QuantDecimal::parse(bar.value(QStringLiteral("close")).asString()));
            if (i == end - 2 && longPosition)
                signal = -1; // close the position before the run's last bar
            if (signal == 0 || (signal > 0) == longPosition || (signal > 0 && i >= end - 2))
                continue;
            ++totals.crossings;
            try {
                book = book.stage(submitOperation(i, signal > 0)).book;
                ++totals.submissions;
                longPosition = signal > 0;
            } catch (const QuantBookFailure &) {
                ++totals.refused;
            }
        }
        totals.fills += book.state().value(QStringLiteral("fills")).asArray().size();
        benchmark::DoNotOptimize(book.stateDigest());
    }
}

void QuantCashBookMarketRun(benchmark::State &state)
{
    RunTotals totals;
    for (auto _ : state) {
        totals = {};
        run(kBars, totals);
    }
    state.counters["bars_per_second"] =
        benchmark::Counter(double(kBars) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["runs"] = double(totals.runs);
    state.counters["crossings"] = double(totals.crossings);
    state.counters["orders"] = double(totals.submissions);
    state.counters["refused"] = double(totals.refused);
    state.counters["fills"] = double(totals.fills);
}
BENCHMARK(QuantCashBookMarketRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// The strategy side alone: bars made and averages computed, no book.
void QuantCashBookBarSourceOnly(benchmark::State &state)
{
    BarSource source;
    Crossing crossing(100, 400);
    for (auto _ : state) {
        const JsonObject bar = source.next();
        benchmark::DoNotOptimize(crossing.next(QuantDecimal::parse(bar.value(QStringLiteral("close")).asString())));
    }
    state.counters["bars_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(QuantCashBookBarSourceOnly);

// The contract check of one bar by the shipped schema, which the book
// runs once per bar: compiled (as the book runs it) and interpreted (the
// reference it agrees with).
void QuantCashBookBarContractCheck(benchmark::State &state)
{
    BarSource source;
    const JsonValue bar = source.next();
    for (auto _ : state)
        shippedValidator().validate(u"Bar", bar);
}
BENCHMARK(QuantCashBookBarContractCheck);

void QuantCashBookBarContractInterpreted(benchmark::State &state)
{
    BarSource source;
    const JsonValue bar = source.next();
    for (auto _ : state)
        shippedValidator().interpret(u"Bar", bar);
}
BENCHMARK(QuantCashBookBarContractInterpreted);

// A book with a long history: 1000 orders and their fills.
QuantCashBook longHistory()
{
    static const QuantCashBook book = [] {
        QuantCashBook b = QuantCashBook::create(marketConfig(), shippedValidator());
        BarSource source;
        for (int i = 0; i < 1000; ++i) {
            b = b.stage(barOperation(source.next())).book;
            b = b.stage(submitOperation(i, i % 2 == 0)).book;
        }
        return b.stage(barOperation(source.next())).book;
    }();
    return book;
}

// The full audit of the long history (restore from its snapshot).
void QuantCashBookRestoreAudit(benchmark::State &state)
{
    const QuantCashBook book = longHistory();
    const JsonObject snapshot = book.snapshot();
    for (auto _ : state)
        benchmark::DoNotOptimize(QuantCashBook::restore(snapshot, shippedValidator()));
    state.counters["orders"] = double(snapshot.value(QStringLiteral("orders")).asArray().size());
    state.counters["fills"] = double(snapshot.value(QStringLiteral("fills")).asArray().size());
}
BENCHMARK(QuantCashBookRestoreAudit)->Unit(benchmark::kMicrosecond);

// One staged bar (with its incremental audit) over the long history.
void QuantCashBookStageOverLongHistory(benchmark::State &state)
{
    const QuantCashBook book = longHistory();
    BarSource source;
    for (int i = 0; i < 2002; ++i)
        source.next();
    const JsonObject operation = barOperation(source.next());
    for (auto _ : state)
        benchmark::DoNotOptimize(book.stage(operation));
}
BENCHMARK(QuantCashBookStageOverLongHistory)->Unit(benchmark::kMicrosecond);

// The incremental audit alone, of a staged bar that filled nothing, over
// the long history (its bar and account already checked, as in a stage).
void QuantCashBookIncrementalAudit(benchmark::State &state)
{
    const QuantCashBook book = longHistory();
    BarSource source;
    for (int i = 0; i < 2002; ++i)
        source.next();
    const QuantCashBook staged = book.stage(barOperation(source.next())).book;
    QuantCashAuditMemo memo;
    QuantCashAudit::check(staged.state(), shippedValidator(), staged.historyAudit(), memo);
    for (auto _ : state)
        benchmark::DoNotOptimize(QuantCashAudit::check(staged.state(), shippedValidator(), staged.historyAudit(), memo));
}
BENCHMARK(QuantCashBookIncrementalAudit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrin
BENCHMARK_MAIN();
