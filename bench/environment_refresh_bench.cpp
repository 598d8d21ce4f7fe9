// One change of a running backtest's service refreshes the environment
// bar, the page "环境与设置" and the hosted panel, all shown: the change is
// a real preview commit of a hosted run (started on the bundle's runtime)
// whose record holds a full run log, 500 messages and 64 KiB of output,
// and whose output grows by one line per change. Timed on the UI thread
// from the first listener of the service's change stream to the last one,
// which hears it after the three views (the commit itself, the journal's
// append, is left out).
// Counters: refresh_ms (mean), refresh_p99_ms, refresh_max_ms and the same
// in the thread's CPU time (refresh_cpu_ms), and the bar's and the page's
// shares (bar_ms, page_ms; the hosted panel takes the rest).
//
// Note (Release, load average about 11 on the shared machine): the first
// measure was 13.3 ms mean, worst 1 % 369 ms: every refresh set the bar's
// style sheets and glyphs again (re-polishing its subtree, 3.1 ms alone)
// and laid the whole 64 KiB log out again. With sheets and glyphs set only
// on a change and the growing log appended: 1.79 ms mean, worst 1 %
// 2.79 ms, worst 3.68 ms (bar 0.09 ms, page 0.11 ms).
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_bundled_environment.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/controllers/quant_application_screen_service.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/presentation/environment/quant_environment_bar.h"
#include "app/quant/presentation/environment/quant_environment_settings.h"
#include "app/quant/presentation/environment/quant_hosted_panel.h"
#include "app/utils/storage/key_value_store.h"

#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tavrin;

// The service installed, as a bootstrap hands it to the screens.
class HeldBootstrap final : public QuantScreenBootstrap {
public:
    explicit HeldBootstrap(std::shared_ptr<QuantApplicationService> service)
        : screen_(std::make_shared<QuantApplicationScreenService>(std::move(service)))
    {
    }
    std::shared_ptr<QuantScreenService> service() const override { return screen_; }
    bool installationPending() const override { return false; }
    std::optional<QString> failureText() const override { return std::nullopt; }
    QCoro::Task<void> install() override { co_return; }
    const ListenerList<> &changes() const override { return changes_; }

private:
    std::shared_ptr<QuantScreenService> screen_;
    ListenerList<> changes_;
};

template <typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

void BM_EnvironmentViewsOnOneChange(benchmark::State &state)
{
    QTemporaryDir folder;
    if (!KeyValueStore::hasDefaultContainer())
        QCoro::waitFor(KeyValueStore::openDefaultContainer(folder.filePath(QStringLiteral("store.json"))));
    const QString runtime = QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle/Resources/quant_runtime");
    const std::shared_ptr<QuantApplicationService> service = QuantApplicationService::create(
        folder.filePath(QStringLiteral("host")),
        {.assets = quantHostAssets(),
         .runtime = createQuantPythonRuntime(),
         .environments = std::make_shared<QuantProbedEnvironments>(QuantBundledRuntime(runtime))});
    QuantStrategyDraft draft;
    draft.className = QStringLiteral("UserStrategy");
    draft.instrumentId = QStringLiteral("TEST");
    draft.name = QStringLiteral("托管运行示例");
    draft.source = QStringLiteral("from tavrin_trader.hosted import Strategy\n\n\nclass UserStrategy(Strategy):\n    pass\n");
    draft.timeframe = QStringLiteral("1m");
    const QString strategyId = service->saveStrategy(draft);
    await(service->prepareStrategyEnvironment(strategyId));
    const QString runId = await(service->startStrategy(strategyId));

    JsonArray messages;
    for (int i = 0; i < 500; ++i) {
        messages.append(JsonObject{{QStringLiteral("method"), "context.log"},
                                   {QStringLiteral("payload"), JsonObject{{QStringLiteral("message"), QStringLiteral("第 %1 条运行日志：信号已评估").arg(i)},
                                                                          {QStringLiteral("level"), "INFO"}}}});
    }
    // Near the limit of 64 KiB; the changes fill it up line by line.
    QString output;
    while (output.size() < 65536 - 4096)
        output += QStringLiteral("bar %1 close 43120.55 signal none\n").arg(output.size());
    service->queuePreview(runId, JsonObject{{QStringLiteral("messages"), messages}, {QStringLiteral("output"), output}});
    service->flushPreviews();

    const auto bootstrap = std::make_shared<HeldBootstrap>(service);
    qint64 startNs = 0;
    qint64 startCpuNs = 0;
    std::vector<double> wall;
    std::vector<double> cpu;
    QElapsedTimer clock;
    const Subscription first = service->changes().subscribe([&] {
        startNs = clock.nsecsElapsed();
        startCpuNs = threadCpuNs();
    });
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *bar = new QuantEnvironmentBar({.service = service, .hideWhenReady = false});
    bar->state().toggleExpanded();
    row->addWidget(bar);
    qint64 afterBarNs = 0;
    qint64 afterPageNs = 0;
    std::vector<double> barMs;
    std::vector<double> pageMs;
    const Subscription barDone = service->changes().subscribe([&] {
        afterBarNs = clock.nsecsElapsed();
        barMs.push_back(double(afterBarNs - startNs) / 1e6);
    });
    QuantEnvironmentSettingsState::Config config{.readCatalog = &QuantEnvironmentCatalogEntry::read,
                                                 .runtimeDirectory = runtime,
                                                 .releaseHosts = {},
                                                 .bootstrap = bootstrap};
    row->addWidget(new QuantEnvironmentSettings(std::move(config)));
    const Subscription pageDone = service->changes().subscribe([&] {
        afterPageNs = clock.nsecsElapsed();
        pageMs.push_back(double(afterPageNs - afterBarNs) / 1e6);
    });
    row->addWidget(new QuantHostedPanel({}, bootstrap));
    window.resize(1920, 1080);
    window.show();
    QApplication::processEvents();
    const Subscription last = service->changes().subscribe([&] {
        wall.push_back(double(clock.nsecsElapsed() - startNs) / 1e6);
        cpu.push_back(double(threadCpuNs() - startCpuNs) / 1e6);
    });
    clock.start();
    int line = 0;
    for (auto _ : state) {
        output += QStringLiteral("bar %1\n").arg(++line);
        service->queuePreview(runId, JsonObject{{QStringLiteral("output"), output}});
        service->flushPreviews();
        QApplication::processEvents();
    }
    const Percentiles spread = Percentiles::of(wall);
    const Percentiles cpuSpread = Percentiles::of(cpu);
    state.counters["refresh_ms"] = spread.mean;
    state.counters["refresh_p99_ms"] = spread.p99;
    state.counters["refresh_max_ms"] = spread.max;
    state.counters["refresh_cpu_ms"] = cpuSpread.mean;
    state.counters["refresh_cpu_p99_ms"] = cpuSpread.p99;
    state.counters["changes"] = double(wall.size());
    // Each view's share of the wall time.
    state.counters["bar_ms"] = Percentiles::of(barMs).mean;
    state.counters["page_ms"] = Percentiles::of(pageMs).mean;
    await(service->stop(runId));
    await(service->shutdown());
}
BENCHMARK(BM_EnvironmentViewsOnOneChange)->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
