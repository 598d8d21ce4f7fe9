// The quant host's journal: one append (open, one write, a flush to the
// disk, close) of a run's state fold, one group append of 256 cash batches,
// the verifying scan in MB/s, and the sign-in path of every quant screen:
// open, verify and fold an index journal of 100,000 records of the
// service's mix (goal: under 1 s).
//
// The mix, per run (500 runs, about 50 MB): its creation and 6 state
// folds, each a whole run record carrying the started strategy with a
// source of about 2 KB, and 193 preview deltas of one log message and a
// line of output; 50 saved strategies come first.
//
// Each benchmark reports the mean and the worst 1% of its iterations
// (counters mean_ms and p99_ms) and names the file system it wrote to.
//
// Note (Release, ext4 on the virtual disk /dev/vda of a shared 8-core
// machine under a load average of 27 to 38):
// - append of one state fold (4 KB): mean 4.3 to 5.8 ms, worst 1% 12 to
//   19 ms, nearly all of it the flush to the disk (0.5 to 0.9 ms of CPU);
// - group append of 256 batches: mean 6.1 to 8.9 ms, worst 1% 16 to 36 ms;
// - scan of the 59 MB journal: 60 to 98 MB/s (0.65 to 0.96 s of CPU);
// - open, verify and fold 100,000 records: mean 0.95 to 1.32 s, worst 1%
//   1.07 to 1.72 s, 0.87 to 1.06 s of CPU, when each line was parsed
//   strictly and its payload written again to prove it canonical.
//
// Since a line a writer made is checked in one pass over its bytes and
// hashed as it stands, SHA-256 is fetched once, and a preview delta is
// folded into its run in place (both builds run one after the other):
// - open, verify and fold, load average 36 to 39: before mean 1.01 to
//   1.16 s, worst 1% 1.16 to 1.38 s, 0.86 to 0.93 s of CPU; after mean
//   0.50 to 0.55 s, worst 1% 0.89 to 1.25 s (the worst of ten iterations),
//   0.43 to 0.46 s of CPU;
// - the same at load 30 to 32 while three profilers ran beside it: before
//   mean 3.35 s, worst 1% 4.33 s, 0.98 s of CPU; after mean 1.81 s, worst
//   1% 2.13 s, 0.49 s of CPU;
// - scan: before 75 MB/s (0.76 s of CPU), after 123 MB/s (0.46 s of CPU).
// The mean now holds the goal of 1 s at this load; the worst iteration
// does not always. What is left of the fold's CPU is about a third
// building the payload trees (the general parser), a sixth SHA-256, a
// tenth the one-pass check and a tenth the index.
// Instructions (callgrind, which counts regardless of load; inside
// QuantFileJournal::open, per record over the first iterations, times
// 100,000): before 9.40 G (94,000 a record), with the one-pass check 6.68
// G, with the digest fetched once and the delta folded in place 5.09 G
// (50,900 a record). No line of the bench journal takes the strict way.

#include "app/quant/adapters/quant_application_index.h"
#include "app/quant/adapters/quant_file_journal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString diskLabel()
{
    const QStorageInfo storage(folder().path());
    return u"%1 on %2 (%3)"_s.arg(folder().path(), QString::fromUtf8(storage.device()),
                                  QString::fromUtf8(storage.fileSystemType()));
}

// Runs the work once per iteration and reports the mean and the worst 1%
// of the iteration times as counters, with the disk.
template <typename Work>
void measure(benchmark::State &state, Work work)
{
    std::vector<qint64> ns;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        work();
        ns.push_back(timer.nsecsElapsed());
    }
    std::sort(ns.begin(), ns.end());
    if (ns.empty())
        return;
    state.counters["mean_ms"] = double(std::accumulate(ns.begin(), ns.end(), qint64(0))) / double(ns.size()) * 1e-6;
    state.counters["p99_ms"] = double(ns[ns.size() * 99 / 100]) * 1e-6;
    state.SetLabel(diskLabel().toStdString());
}

QString source(int strategy)
{
    QString text = u"class Strategy%1:\n"_s.arg(strategy);
    while (text.size() < 2000)
        text += u"    def on_bar(self, bar):\n        if bar.close > self.fast(%1):\n            self.buy(\"0.01\")\n"_s.arg(
            text.size());
    return text;
}

JsonObject strategy(int index)
{
    return JsonObject{{u"id"_s, u"strategy:%1"_s.arg(index)}, {u"binding_id"_s, "bundle:abc"},
                      {u"name"_s, u"均线策略 %1"_s.arg(index)}, {u"source"_s, source(index)},
                      {u"class_name"_s, u"Strategy%1"_s.arg(index)},
                      {u"parameters"_s, JsonObject{{u"fast"_s, "12"}, {u"slow"_s, "26"}}},
                      {u"instrument"_s, "BTCUSDT"}, {u"timeframe"_s, "1m"},
                      {u"capabilities"_s, JsonArray{"plots.write"}}, {u"callback_timeout_ms"_s, 5000},
                      {u"example_bars"_s, false}};
}

JsonObject run(int index, const QString &state, int sequence)
{
    const QString digest(64, u'a');
    return JsonObject{{u"schema_version"_s, 1}, {u"run_id"_s, u"run:1700000000000000:%1"_s.arg(index)},
                      {u"strategy_id"_s, u"strategy:%1"_s.arg(index % 50)}, {u"source_sha256"_s, digest},
                      {u"parameters_sha256"_s, digest}, {u"binding_id"_s, "bundle:abc"},
                      {u"dataset_id"_s, "dataset:btc-1m"}, {u"model"_s, "cash-long-ohlcv/1"}, {u"state"_s, state},
                      {u"name"_s, u"均线策略"_s}, {u"slot_held"_s, state != u"COMPLETED"},
                      {u"cleanup_confirmed"_s, state == u"COMPLETED"}, {u"launch_settled"_s, true},
                      {u"interrupted"_s, false}, {u"failure"_s, nullptr}, {u"cleanup_failures"_s, JsonArray{}},
                      {u"output"_s, ""}, {u"messages"_s, JsonArray{}},
                      {u"environment"_s, JsonObject{{u"kind"_s, "bundled"}, {u"binding_id"_s, "bundle:abc"},
                                                    {u"python"_s, "/opt/tavrin/python/bin/python3"}}},
                      {u"host_limits"_s, JsonObject{{u"startup_timeout_ms"_s, 30000}, {u"stop_timeout_ms"_s, 5000},
                                                    {u"max_concurrent"_s, 2}}},
                      {u"strategy"_s, strategy(index % 50)}, {u"sequence"_s, sequence},
                      {u"trading_writes_open"_s, state == u"RUNNING"}};
}

JsonObject delta(int index, int step)
{
    const JsonObject message{{u"kind"_s, "log"}, {u"level"_s, "info"},
                             {u"text"_s, u"bar %1 close 43210.5 fast above slow"_s.arg(step)}};
    JsonObject delta{{u"run_id"_s, u"run:1700000000000000:%1"_s.arg(index)}};
    // The stored list keeps the last 100 messages.
    if (step >= 100)
        delta.insert(u"drop_messages"_s, 1);
    delta.insert(u"append_messages"_s, JsonArray{message});
    delta.insert(u"append_output"_s, u"step %1 done\n"_s.arg(step));
    return delta;
}

JsonObject record(const QString &kind, JsonObject value)
{
    return JsonObject{{u"kind"_s, kind}, {u"value"_s, std::move(value)}};
}

// The index journal of the service's mix, written once.
const QString &indexJournal()
{
    static const QString path = [] {
        const QString file = folder().filePath(u"index.jsonl"_s);
        QuantFileJournal journal = QuantFileJournal::open(file);
        QList<QList<JsonObject>> pending;
        auto add = [&](JsonObject value) {
            pending.append({std::move(value)});
            if (pending.size() == 512)
                journal.appendGroup(std::exchange(pending, {}));
        };
        for (int s = 0; s < 50; ++s)
            add(record(u"strategy"_s, strategy(s)));
        const QStringList states{u"CREATED"_s, u"VALIDATING"_s, u"STARTING"_s, u"RUNNING"_s, u"RUNNING"_s,
                                 u"COMPLETED"_s, u"COMPLETED"_s};
        int records = 50;
        for (int r = 0; records < 100000; ++r) {
            for (int s = 0; s < states.size() && records < 100000; ++s, ++records) {
                add(record(u"run"_s, run(r, states.at(s), s)));
                for (int d = 0; s == 3 && d < 193 && records + 1 < 100000; ++d, ++records)
                    add(record(u"run.preview.delta"_s, delta(r, d)));
            }
        }
        if (!pending.isEmpty())
            journal.appendGroup(pending);
        return file;
    }();
    return path;
}

void QuantJournalAppend(benchmark::State &state)
{
    const QString file = folder().filePath(u"append.jsonl"_s);
    QFile::remove(file);
    QuantFileJournal journal = QuantFileJournal::open(file);
    const QList<JsonObject> events{record(u"run"_s, run(1, u"RUNNING"_s, 4))};
    measure(state, [&] { benchmark::DoNotOptimize(journal.append(events)); });
}
BENCHMARK(QuantJournalAppend)->Unit(benchmark::kMillisecond)->Iterations(300);

void QuantJournalGroupAppend256(benchmark::State &state)
{
    const QString file = folder().filePath(u"group.jsonl"_s);
    QFile::remove(file);
    QuantFileJournal journal = QuantFileJournal::open(file);
    // Batches of the size of a cash step (an operation and a small state
    // change); their kind is not a cash kind, so the codec only passes them.
    QList<QList<JsonObject>> group;
    for (int batch = 0; batch < 256; ++batch)
        group.append({JsonObject{{u"kind"_s, "cash.step"}, {u"bar_index"_s, batch},
                                 {u"operation"_s, JsonObject{{u"action"_s, "bar"}, {u"close"_s, "43210.5"}}},
                                 {u"change"_s, JsonObject{{u"cash"_s, "99870.12"}, {u"quantity"_s, "0.01"},
                                                          {u"revision"_s, batch}, {u"note"_s, QString(300, u'n')}}}}});
    measure(state, [&] { benchmark::DoNotOptimize(journal.appendGroup(group)); });
}
BENCHMARK(QuantJournalGroupAppend256)->Unit(benchmark::kMillisecond)->Iterations(100);

void QuantJournalScan(benchmark::State &state)
{
    const QString &file = indexJournal();
    const qint64 size = QFileInfo(file).size();
    measure(state, [&] {
        qint64 records = 0;
        QuantFileJournal::scanFile(file, [&records](const JsonObject &, const QString &) { ++records; });
        benchmark::DoNotOptimize(records);
    });
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["MB"] = double(size) / 1e6;
}
BENCHMARK(QuantJournalScan)->Unit(benchmark::kMillisecond)->Iterations(10);

void QuantIndexOpenVerifyFold100k(benchmark::State &state)
{
    const QString &file = indexJournal();
    qint64 records = 0;
    measure(state, [&] {
        QuantApplicationIndex index;
        QuantFileJournal journal = QuantFileJournal::open(file, [&index](const JsonObject &payload, const QString &) {
            index.apply(payload.value(u"events").asArray().at(0).asObject());
        });
        benchmark::DoNotOptimize(index.runs().size());
        records = journal.lastBatchSeq();
    });
    state.counters["records"] = double(records);
}
BENCHMARK(QuantIndexOpenVerifyFold100k)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace tavrin

BENCHMARK_MAIN();
