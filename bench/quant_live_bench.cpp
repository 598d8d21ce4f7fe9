// The layers under a live run: one journal update over 100 owned records
// (read, mutate, encode, decode strictly, write durably), split into the
// work besides the disk and the durable write itself, which every order
// waits for; and the quote handler of the live feed at 1,000 quotes a
// second (goal: under 20 µs a quote).
//
// Each benchmark reports the mean and the worst 1% of its iterations
// (counters mean_us and p99_us) and names the file system it wrote to.
//
// Note (Release, ext4 on the virtual disk /dev/vda of a shared 8-core
// machine; worst 1% is the 99th percentile of the iterations):
// - at load average 5.7 to 6.8, when every read was decoded: the update
//   besides the disk (55 KB journal, two strict decodes and an encode)
//   mean 0.92 ms, worst 1% 1.7 ms; the durable write alone mean 0.59 ms,
//   worst 1% 1.0 ms; the whole update as a run waits for it mean 6.1 ms,
//   worst 1% 24 ms, 2.8 ms of CPU on the UI thread (callgrind: 83% of the
//   instructions in the strict decoder, a quarter of that the order items);
//   the quote handler mean 0.39 µs, worst 1% 0.56 µs;
// - since bytes found as this process last decoded or wrote them are not
//   decoded again (both runs at load average 12.7 to 13.8): the update
//   besides the disk, known bytes, mean 0.34 to 0.40 ms, worst 1% 0.58 to
//   0.64 ms; with bytes changed by someone else (two decodes) mean 1.2 to
//   1.4 ms, worst 1% 4.3 to 6.2 ms; the durable write alone mean 7.4 to
//   8.5 ms, worst 1% 20 to 26 ms (the disk under that load); the whole
//   update mean 9.7 to 11.3 ms, 1.6 to 1.8 ms of CPU on the UI thread; the
//   quote handler mean 0.28 to 0.32 µs, worst 1% 0.27 to 0.40 µs.
// Instructions (callgrind, the durable benchmark's 300 updates with the
// set-up): 2.57 G before, 1.51 G after.
// - since the record checks read their keys and decimal texts in place
//   (three runs each, alternating with the code before, load average 15.5
//   to 16.9): the update besides the disk with bytes changed by someone
//   else mean 0.65 to 0.88 ms, worst 1% 1.08 to 1.27 ms (before: 0.68 to
//   0.86 ms, 1.15 to 1.44 ms; the same code measured 1.2 to 1.3 ms at load
//   12 minutes earlier, so the machine moves this figure more than the
//   change). Instructions of this benchmark 13.96 G before, 13.24 G after:
//   the JSON reader takes 37%, the order items' reader 29% and the writer
//   19%; the journal's own checks are 12%.
// - since a decode takes the records it finds byte for byte as the scope's
//   last decode read them (three runs each, alternating with the code
//   before, load average 9.3 to 9.5): the update besides the disk with
//   bytes changed by someone else mean 0.26 to 0.40 ms, worst 1% 0.41 to
//   0.48 ms (before: 0.85 to 1.19 ms, 1.37 to 1.43 ms); known bytes mean
//   0.19 to 0.30 ms, worst 1% 0.30 to 0.37 ms (before: 0.44 to 0.66 ms,
//   0.75 to 0.83 ms). What is left (perf): the writer 36%, finding the
//   records' bytes 25%, copying bytes 10%.

#include "app/quant/presentation/live/quant_live_journal.h"
#include "app/quant/presentation/live/quant_live_market_data.h"
#include "app/utils/clock/clock.h"
#include "app/utils/json/json_writer.h"
#include "app/utils/storage/atomic_file_writer.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>
#include <vector>

#include "qt_benchmark_main.h"

namespace tavrin {
namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString diskLabel()
{
    const QStorageInfo storage(folder().path());
    return QStringLiteral("%1 on %2 (%3)")
        .arg(folder().path(), QString::fromUtf8(storage.device()), QString::fromUtf8(storage.fileSystemType()));
}

void report(benchmark::State &state, std::vector<qint64> ns, bool disk)
{
    std::sort(ns.begin(), ns.end());
    if (ns.empty())
        return;
    state.counters["mean_us"] = double(std::accumulate(ns.begin(), ns.end(), qint64(0))) / double(ns.size()) * 1e-3;
    state.counters["p99_us"] = double(ns[ns.size() * 99 / 100]) * 1e-3;
    if (disk)
        state.SetLabel(diskLabel().toStdString());
}

JsonObject owned(int n)
{
    const QString id = QStringLiteral("order-%1").arg(n);
    return JsonObject{
        {QStringLiteral("project"), "project-1"},
        {QStringLiteral("market"), 2},
        {QStringLiteral("ticker"), "BTCUSDT"},
        {QStringLiteral("model"), QString(64, u'a')},
        {QStringLiteral("node"), QStringLiteral("node-%1").arg(n)},
        {QStringLiteral("item"),
         JsonObject{{QStringLiteral("orderId"), id}, {QStringLiteral("ticker"), "BTCUSDT"},
                    {QStringLiteral("marketType"), 2}, {QStringLiteral("orderType"), 0},
                    {QStringLiteral("orderSide"), n % 2}, {QStringLiteral("qty"), "3"},
                    {QStringLiteral("price"), "43210.5"}, {QStringLiteral("coinType"), 100},
                    {QStringLiteral("gmtOpen"), qint64(1'700'000'000'000) + n}, {QStringLiteral("fee"), "0.12"},
                    {QStringLiteral("stopLose"), "42000"}, {QStringLiteral("stopProfit"), "45000"}}},
        {QStringLiteral("protection"),
         JsonObject{{QStringLiteral("stop"), "42000"}, {QStringLiteral("take"), "45000"}, {QStringLiteral("state"), "confirmed"}}},
        {QStringLiteral("protectionRules"),
         JsonObject{{QStringLiteral("stopLossMode"), "percent"}, {QStringLiteral("stopLossValue"), "2"},
                    {QStringLiteral("takeProfitMode"), "price"}, {QStringLiteral("takeProfitValue"), "45000"}}},
    };
}

const QString kWallet = QStringLiteral("W1");

QuantLiveJournalStore &seededStore()
{
    static QuantLiveJournalStore store = [] {
        QuantLiveJournalStore s(folder().path());
        QCoro::waitFor(s.update(kWallet, 100, [](QuantLiveJournal &journal) {
            for (int n = 0; n < 100; ++n) {
                const OrderId id(QStringLiteral("order-%1").arg(n));
                journal.owned.insert(id, QuantLiveOwnedRecord::read(id, owned(n), 100));
            }
        }));
        return s;
    }();
    return store;
}

// The step a protection change makes: one record's state flips.
void flip(QuantLiveJournal &journal, int round)
{
    const OrderId id(QStringLiteral("order-7"));
    QuantLiveOwnedRecord record = *journal.owned.find(id);
    const QuantLiveProtectionState state = round % 2 ? QuantLiveProtectionState::accepted : QuantLiveProtectionState::confirmed;
    record.setProtection(QuantLiveProtectionRecord(record.protection()->levels(), state), std::nullopt);
    journal.owned.insert(id, std::move(record));
}

// The whole update, as the executor waits for it.
void BM_JournalUpdateDurable(benchmark::State &state)
{
    QuantLiveJournalStore &store = seededStore();
    std::vector<qint64> ns;
    int round = 0;
    for (auto _ : state) {
        ++round;
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(store.update(kWallet, 100, [round](QuantLiveJournal &journal) { flip(journal, round); }));
        ns.push_back(timer.nsecsElapsed());
    }
    report(state, std::move(ns), true);
}
BENCHMARK(BM_JournalUpdateDurable)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The update besides the disk: decode the stored text strictly, mutate,
// encode, decode the new text strictly.
void BM_JournalUpdateWithoutDisk(benchmark::State &state)
{
    const QByteArray stored = Json::compact(QCoro::waitFor(seededStore().load(kWallet, 100)).toJson());
    std::vector<qint64> ns;
    int round = 0;
    for (auto _ : state) {
        ++round;
        QElapsedTimer timer;
        timer.start();
        QuantLiveJournal journal = QuantLiveJournal::decode(stored, kWallet, 100);
        flip(journal, round);
        const QByteArray text = Json::compact(journal.toJson());
        benchmark::DoNotOptimize(QuantLiveJournal::decode(text, kWallet, 100));
        ns.push_back(timer.nsecsElapsed());
    }
    state.counters["bytes"] = double(stored.size());
    report(state, std::move(ns), false);
}
BENCHMARK(BM_JournalUpdateWithoutDisk)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The same when the file holds the bytes this process last decoded or
// wrote (every update of a run but the first): the read bytes are compared,
// mutated, encoded and the new text decoded strictly.
void BM_JournalUpdateWithoutDiskKnownBytes(benchmark::State &state)
{
    const QByteArray stored = Json::compact(QCoro::waitFor(seededStore().load(kWallet, 100)).toJson());
    const QuantLiveJournal known = QuantLiveJournal::decode(stored, kWallet, 100);
    const QByteArray read = stored; // a copy, as the file read gives one
    std::vector<qint64> ns;
    int round = 0;
    for (auto _ : state) {
        ++round;
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(read == stored);
        QuantLiveJournal journal = known;
        flip(journal, round);
        const QByteArray text = Json::compact(journal.toJson());
        benchmark::DoNotOptimize(QuantLiveJournal::decode(text, kWallet, 100));
        ns.push_back(timer.nsecsElapsed());
    }
    report(state, std::move(ns), false);
}
BENCHMARK(BM_JournalUpdateWithoutDiskKnownBytes)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The durable write alone: temporary twin, fsync, rename, folder sync.
void BM_JournalWriteFsync(benchmark::State &state)
{
    const QByteArray stored = Json::compact(QCoro::waitFor(seededStore().load(kWallet, 100)).toJson());
    const QString path = folder().filePath(QStringLiteral("fsync.json"));
    std::vector<qint64> ns;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(AtomicFileWriter::write(path, stored));
        ns.push_back(timer.nsecsElapsed());
    }
    report(state, std::move(ns), true);
}
BENCHMARK(BM_JournalWriteFsync)->Iterations(300)->Unit(benchmark::kMicrosecond);

// A clock the benchmark moves by hand: 1 ms a quote is 1,000 quotes a second.
class SteppedClock final : public Clock {
public:
    qint64 now = 1'704'067'200'000;
    qint64 nowMs() const override { return now; }
    Timer singleShot(std::chrono::milliseconds, Callback) override { return {}; }
    Timer repeating(std::chrono::milliseconds, Callback) override { return {}; }
};

void BM_QuoteHandler(benchmark::State &state)
{
    SteppedClock clock;
    Clock::Override use(clock);
    // Three quote streams of the product and one of another, as a model
    // with several quote nodes has them.
    QuantLiveMarketData feed({}, 2,
                             {{QStringLiteral("live.0"), QStringLiteral("BTCUSDT"), QStringLiteral("rt")},
                              {QStringLiteral("live.1"), QStringLiteral("BTCUSDT"), QStringLiteral("1m")},
                              {QStringLiteral("live.2"), QStringLiteral("ETHUSDT"), QStringLiteral("rt")}});
    qint64 delivered = 0;
    feed.listen([&](const QList<QuantLiveMarketEvent> &events) { delivered += events.size(); },
                [](std::exception_ptr) {});
    MarketQuoteItem item;
    item.marketType = MarketTypeEnum::crypto;
    item.ticker = QStringLiteral("BTCUSDT");
    item.close = Decimal::parse(u"43210.5");
    item.bid = Decimal::parse(u"43210.4");
    item.ask = Decimal::parse(u"43210.6");
    std::vector<qint64> ns;
    ns.reserve(200000);
    for (auto _ : state) {
        clock.now += 1;
        item.time = clock.now;
        QElapsedTimer timer;
        timer.start();
        feed.handleQuote(item);
        ns.push_back(timer.nsecsElapsed());
    }
    state.counters["events"] = double(delivered);
    report(state, std::move(ns), false);
    feed.dispose();
}
BENCHMARK(BM_QuoteHandler)->Iterations(100000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QCoreApplication>(argc, argv);
}
