// The strategy project file at its 8 MiB limit: encode and decode of one
// draft (import and export run on the UI thread), and one save into the
// per-account project store that holds 50 drafts of about 200 KB, timed
// on the UI thread only: the save call and the event-loop turn that hands
// the store's file to its worker (the dashboard saves 400 ms after every
// composition edit). The file write itself runs on the worker and is not
// counted. Counters: mean and worst 1% of each, in milliseconds; for the
// save also in the UI thread's processor time (save_ui_cpu).
//
// Note (Release, load average 11 to 13 on the shared 8-core machine): a
// file of 8,388,6xx bytes first took 147 ms to encode and 150 ms to decode,
// and a save 68 ms of UI thread. The text went through QString twice, the
// canonical writer grew its buffer by exact steps, SHA-256 ran in Qt's
// portable code, the JSON writer's doubling passed over room its caller
// had reserved (every buffer of megabytes was moved and its fresh pages
// faulted in, which this machine's hypervisor makes dear), and the store
// wrote its whole file out on the UI thread before handing it to the
// worker. Now: encode 14.6 ms (worst 1% 16.8), decode 24.4 ms (31.8), save
// 0.36 ms of UI thread (the call 0.07 ms; worst 1% of the whole 7.9 ms,
// the load's). On a quiet machine the save's span is 0.5 to 0.7 ms of wall
// time, worst 1% 4.2 to 5.8 ms, but only 0.1 ms of the UI thread's own
// processor time, worst 1% 0.2 to 0.5 ms (save_ui_cpu): the rest is spent
// in the kernel, in one 8-byte write to the event loop's wake-up
// descriptor, which this virtual machine's hypervisor makes dear.

#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_store.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/storage/key_value_store.h"

#include "bench_draft_at_limit.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

using namespace tavrin;

struct Samples {
    std::vector<double> values;
    void report(benchmark::State &state, const std::string &name)
    {
        std::sort(values.begin(), values.end());
        double sum = 0;
        for (double value : values)
            sum += value;
        state.counters[name + "_ms"] = sum / double(values.size());
        const std::size_t index = std::min(values.size() - 1, std::size_t(double(values.size()) * 0.99));
        state.counters[name + "_worst1pct_ms"] = values[index];
    }
};

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_ProjectFileEncodeAtLimit(benchmark::State &state)
{
    const std::unique_ptr<VisualStrategyDocument> draft = draftAtTheLimit();
    Samples samples;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray text = StrategyProjectFile::encode(*draft);
        samples.values.push_back(elapsedMs(timer));
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    samples.report(state, "encode");
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_ProjectFileEncodeAtLimit)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ProjectFileDecodeAtLimit(benchmark::State &state)
{
    const QByteArray text = StrategyProjectFile::encode(*draftAtTheLimit());
    Samples samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<VisualStrategyDocument> decoded = StrategyProjectFile::decode(QByteArrayView(text));
        samples.values.push_back(elapsedMs(timer));
        benchmark::DoNotOptimize(decoded);
    }
    samples.report(state, "decode");
    state.counters["file_bytes"] = double(text.size());
}
BENCHMARK(BM_ProjectFileDecodeAtLimit)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ProjectStoreSaveAmongFifty(benchmark::State &state)
{
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> storage;
    {
        QCoro::Task<std::unique_ptr<KeyValueStore>> opening = KeyValueStore::open(dir.filePath(QStringLiteral("s.json")));
        storage = QCoro::waitFor(std::move(opening));
    }
    StrategyProjectStore store(AccountLocalStorage(*storage, AccountLocalScope(QStringLiteral("https://b"), QStringLiteral("1"))));
    VisualStrategyDocument draft;
    draft.createComposition(true);
    draft.updateCodeFile(QStringLiteral("README.md"), sourceText(190000, 7));
    const JsonObject json = draft.toJson();
    for (int i = 0; i < 50; ++i)
        QCoro::waitFor(store.save(QStringLiteral("strategy_%1").arg(i), json));
    QCoro::waitFor(storage->flush());
    const qsizetype draftBytes = Json::compact(json).size();

    Samples ui;
    Samples uiCpu;
    Samples calls;
    int turn = 0;
    for (auto _ : state) {
        draft.rename(QStringLiteral("Edited %1").arg(++turn));
        const JsonObject edited = draft.toJson();
        QElapsedTimer timer;
        const double cpuBefore = threadCpuMs();
        timer.start();
        QCoro::Task<void> saving = store.save(QStringLiteral("strategy_7"), edited);
        const double call = elapsedMs(timer);
        // The turn that starts the persist: the store's file is handed to
        // its worker there.
        timer.restart();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double handOver = elapsedMs(timer);
        calls.values.push_back(call);
        ui.values.push_back(call + handOver);
        uiCpu.values.push_back(threadCpuMs() - cpuBefore);
        QCoro::waitFor(std::move(saving));
    }
    ui.report(state, "save_ui");
    uiCpu.report(state, "save_ui_cpu");
    calls.report(state, "save_call");
    state.counters["draft_bytes"] = double(draftBytes);
    state.counters["persists"] = double(storage->persistCount());
}
BENCHMARK(BM_ProjectStoreSaveAmongFifty)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QCoreApplication>(argc, argv);
}
