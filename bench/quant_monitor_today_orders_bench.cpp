// The positions panel's "today's orders" on every rebuild: 1,000 held
// orders (holdings and pending orders opened today), 1,000 closed model
// order records and a day's trade history of 1,000 closes, of which half
// match a record (the rest of the records are shown themselves). The goal
// is under 1 ms a call.
//
// Note (Release, a shared 15-core machine, load average 6.8, three runs
// alternating): while the merge copied each order into its own list and
// moved it again into the result, a call took 0.87 to 0.94 ms on the mean,
// 1.28 to 1.86 ms at the worst 1 %; copying each shown order once, from
// where it stands, 0.56 to 0.61 ms, worst 1 % 0.78 to 1.31 ms. Copies of
// the order items are still the largest part (about a quarter).

#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>

namespace tavrin {
namespace {

constexpr qint64 kDayStart = 1'704'067'200'000; // 2024-01-01 00:00 UTC
constexpr qint64 kDayEnd = kDayStart + 86'400'000;

OrderItemDTO order(qint64 id, qint64 type, qint64 openMs, std::optional<qint64> closeMs)
{
    JsonObject json{{QStringLiteral("orderId"), QString::number(id)},
                    {QStringLiteral("ticker"), QStringLiteral("EURUSD")},
                    {QStringLiteral("marketType"), 0},
                    {QStringLiteral("orderType"), type},
                    {QStringLiteral("orderSide"), 1},
                    {QStringLiteral("qty"), QStringLiteral("2")},
                    {QStringLiteral("price"), QStringLiteral("1.0842")},
                    {QStringLiteral("coinType"), 100},
                    {QStringLiteral("gmtOpen"), openMs}};
    if (closeMs) {
        json.insert(QStringLiteral("gmtClose"), *closeMs);
        json.insert(QStringLiteral("closeQty"), QStringLiteral("2"));
        json.insert(QStringLiteral("closePrice"), QStringLiteral("1.0851"));
    }
    return OrderItemDTO::fromJson(json);
}

void BM_TodayOrdersOfAThousandHeldAndAThousandRecords(benchmark::State &state)
{
    QList<OrderItemDTO> held;
    QList<OrderItemDTO> history;
    QList<QuantMonitorOrder> records;
    for (qint64 i = 0; i < 1000; ++i) {
        const qint64 at = kDayStart + 60'000 * (i + 1);
        held.append(order(i, i % 4 == 0 ? 1 : 0, at, std::nullopt));
        history.append(order(10'000 + i, 0, at - 30'000, at));
        // Every other record is the model's side of a history close (20 s
        // apart); the others have no close in the history.
        const qint64 closedId = i % 2 == 0 ? 10'000 + i : 20'000 + i;
        OrderItemDTO closed = order(closedId, 0, at - 30'000, std::nullopt);
        closed.closeQty = Quantity(Decimal::fromInt64(2));
        records.append(QuantMonitorOrder{closed, QuantMonitorOrderState::closed, at + 20'000,
                                         QStringLiteral("live-%1").arg(i)});
    }
    std::vector<double> us;
    qsizetype shown = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QList<QuantMonitorOrder> today = quantMonitorTodayOrders(held, history, records, 100, kDayStart, kDayEnd);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        shown = today.size();
        benchmark::DoNotOptimize(today);
    }
    const Percentiles spread = Percentiles::of(us);
    state.counters["call_us"] = spread.mean;
    state.counters["call_p99_us"] = spread.p99;
    state.counters["call_max_us"] = spread.max;
    state.counters["orders"] = double(shown);
}
BENCHMARK(BM_TodayOrdersOfAThousandHeldAndAThousandRecords)->Iterations(500)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QCoreApplication>(argc, argv);
}
