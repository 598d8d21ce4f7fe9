// A live run of the real executor, with the local back end (served on the
// loopback in this process) and the bundled engine answering in this
// process, on virtual time:
// - BM_PollToCreateOrder: a plain run whose entry and exit fire at every
//   close, so that each poll of a new bar opens a position (then closes
//   it): from the poll to the create-order request's bytes at the back
//   end. Counters: total_ms (mean), terminal_ms and terminal_p99_ms (the
//   total less the engine's answers and the back end's handling: the
//   terminal's own time, the durable journal write before the order
//   included), engine_ms, backend_ms, journal_ms (the durable write that
//   ends the run's journal update before the request, measured alone on
//   the same disk).
//   Goal: terminal time under 50 ms.
// - BM_QuoteDrain: a fed run (a quotes source beside the bars) given one
//   quote every millisecond of wall time: counters batches_per_s,
//   max_backlog, drain_us and drain_p99_us (from a quote's arrival on the
//   bus to its batch's answer applied). Goal: 1,000 batches a second with
//   the backlog under 32.
// - BM_PythonWarmUp: a Python model's start, the back end's closed bars
//   each through the engine and then the worker of a live run on the
//   account's quant host (the machine's python3): counters bars, start_ms,
//   per_bar_ms and engine_per_bar_ms (the engine's answers). No goal; it tells how long "预热中" lasts.
// Both on the clock service, which follows the wall clock while anything
// waits (jumping over a request in flight would fire its time limits).
// The back end's own socket reading and request parsing run on this thread
// and count as terminal time here.
//
// Note (Release, ext4 on the virtual disk /dev/vda of a shared 15-core
// machine, load average 8.6 to 11.5; worst 1% is the 99th percentile of
// the 30 polls; three runs): terminal time from the poll timer's tick to
// the create order's bytes mean 9.0 to 13.4 ms, worst 1% 25 to 39 ms (the
// engine's answers 0.14 to 0.15 ms, the back end's handling 0.14 to 0.16
// ms; the durable write alone 0.62 to 0.98 ms). The fed run drained 996
// to 1,000 batches a second with a backlog of at most 2 to 8, each batch
// 0.44 to 0.54 ms from the bus to its answer (worst 1% 0.84 to 1.27 ms).

#include "helpers/live_backend_harness/bundled_engine.h"
#include "helpers/live_backend_harness/live_backend_monitors.h"
#include "helpers/live_backend_harness/live_run_scene.h"

#include "app/config/app_config.h"
#include "app/config/app_config_file.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/events/market_events.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/live/quant_live_execution.h"
#include "app/quant/presentation/live/quant_live_python.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/global/endpoint_switch.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/json/json_writer.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/storage/atomic_file_writer.h"
#include "app/utils/storage/key_value_store.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_server.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <numeric>
#include <optional>
#include <vector>

#include "bench_backend_sign_in.h"
#include "qt_benchmark_main.h"

namespace tavrin {
namespace {

using namespace std::chrono_literals;

constexpr char kPrefix[] = "/live-bench";

double meanOf(const std::vector<qint64> &ns)
{
    return ns.empty() ? 0 : double(std::accumulate(ns.begin(), ns.end(), qint64(0))) / double(ns.size());
}

double p99Of(std::vector<qint64> ns)
{
    if (ns.empty())
        return 0;
    std::sort(ns.begin(), ns.end());
    return double(ns[ns.size() * 99 / 100]);
}

// The signed-in terminal's pieces a live run uses, over a back end whose
// application API is served below a prefix of its own, so that each
// request's handling is timed and the create-order requests are seen as
// they arrive.
class LiveWorld {
public:
    LiveWorld() : override_(clock)
    {
        DirectDesktopHttpOverrides::install();
        backend.listenOnLoopback();
        const BenchSignedIn signedIn = benchSignIn(backend, folder, QStringLiteral("bench-user"));
        store = signedIn.store;
        users = signedIn.users;
        AppConfig::Endpoints endpoints = signedIn.endpoints;
        endpoints.api = backend.origin().toString() + QString::fromLatin1(kPrefix);
        applyEndpoints(endpoints);
        backend.routes().addFallback(QString::fromLatin1(kPrefix) + QLatin1Char('/'), [this](const BackendRequest &request) {
            BackendRequest real = request;
            real.path = BackendPaths::app() + request.path.mid(qsizetype(sizeof(kPrefix)) - 1);
            real.encodedPath = real.path;
            if (real.path.endsWith(u"/order/create-order")) {
                creates.push_back(sinceStart.nsecsElapsed());
                createListeners.notify();
            }
            QElapsedTimer handling;
            handling.start();
            BackendResponse answer = backend.answer(real);
            backendNs += handling.nsecsElapsed();
            return answer;
        });
        http = std::make_unique<HttpUtil>(HttpEnvironment::forProcess());
        api = std::make_shared<ApiProvider>(http.get());
        orderStore = std::make_unique<QuantModelOrderStore>(folder.path());
        account = std::make_unique<test::LiveBackendAccount>(api);
        positions = std::make_unique<test::LiveBackendPositions>(*account, *orderStore);
        logs = std::make_unique<QuantMonitorLogs>(QuantMonitorLogs::Options{});
        drive(account->refreshOrders());
        sinceStart.start();
    }

    // Runs the work, the clock service following the wall clock meanwhile
    // (its timers, the API client's time limits among them, fire as they
    // would). False when it took over 30 s of wall time.
    bool drive(QCoro::Task<void> work)
    {
        bool done = false;
        auto wrapped = [](QCoro::Task<void> inner, bool *finished) -> QCoro::Task<void> {
            try {
                co_await std::move(inner);
            } catch (...) {
            }
            *finished = true;
        }(std::move(work), &done);
        return until([&] { return done; });
    }
    bool until(const std::function<bool()> &condition)
    {
        QElapsedTimer wall;
        wall.start();
        qint64 followed = 0;
        while (!condition()) {
            if (wall.elapsed() > 30000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const qint64 elapsed = wall.elapsed();
            const qint64 before = clock.nowMs();
            clock.advanceBy(std::chrono::milliseconds(elapsed - followed));
            followed = elapsed;
            if (watchedMs && before < *watchedMs && clock.nowMs() >= *watchedMs) {
                crossedAt = sinceStart.nsecsElapsed();
                if (onCrossing)
                    onCrossing();
            }
        }
        return true;
    }
    // Moves the clock service to `targetMs` a second at a time, letting the
    // run's own polls end between the steps: a jump over a request in
    // flight would fire its time limits.
    void approach(qint64 targetMs, QuantLiveExecution &executor)
    {
        while (clock.nowMs() < targetMs) {
            until([&] { return !executor.inFlight(); });
            clock.advanceBy(std::chrono::milliseconds(std::min<qint64>(1000, targetMs - clock.nowMs())));
        }
        until([&] { return !executor.inFlight(); });
    }
    Subscription onCreate(std::function<void()> listener) { return createListeners.subscribe(std::move(listener)); }
    QString disk() const
    {
        const QStorageInfo storage(folder.path());
        return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(storage.device()), QString::fromUtf8(storage.fileSystemType()));
    }

    VirtualClock clock;
    Clock::Override override_;
    QTemporaryDir folder;
    BackendServer backend{BackendSettings::inProcess()};
    KeyValueStore *store = nullptr;
    std::shared_ptr<UserInfoService> users;
    std::unique_ptr<HttpUtil> http;
    std::shared_ptr<ApiProvider> api;
    std::unique_ptr<QuantModelOrderStore> orderStore;
    std::unique_ptr<test::LiveBackendAccount> account;
    std::unique_ptr<test::LiveBackendPositions> positions;
    test::LiveProduct product;
    std::unique_ptr<QuantMonitorLogs> logs;
    QElapsedTimer sinceStart;
    std::vector<qint64> creates; // since start, as the back end received them
    qint64 backendNs = 0;
    ListenerList<> createListeners;
    // A time of the clock service whose crossing is noted (wall time since
    // start), as the poll timer fires then.
    std::optional<qint64> watchedMs;
    qint64 crossedAt = 0;
    std::function<void()> onCrossing;
};

LiveWorld &world()
{
    static LiveWorld instance;
    return instance;
}

std::unique_ptr<StrategyComposition> composition(bool quotes)
{
    auto document = std::make_unique<StrategyComposition>(QStringLiteral("P1"));
    test::LiveRunScene::decideByClose(*document, QStringLiteral("greater"),
                                      quotes ? QStringLiteral("less") : QStringLiteral("greater"));
    CompositionContextConfiguration::configure(*document, QStringLiteral("symbol"), QStringLiteral("EURUSD"));
    CompositionContextConfiguration::configure(*document, QStringLiteral("timeframe"), QStringLiteral("1m"));
    CompositionContextConfiguration::configureMargin(*document, true, QStringLiteral("100"), QStringLiteral("1"));
    CompositionContextConfiguration::configureProductScope(*document, QStringLiteral("fixed"));
    if (quotes) {
        // The entry waits for a close below zero: nothing trades.
        CompositionNodeEditing::updateNode(*document, CompositionNodeId(QStringLiteral("entry")),
                                           QStringLiteral("triggerMode"), QStringLiteral("rising_edge"));
        CompositionNodeEditing::add(*document, QStringLiteral("quotes"));
    }
    return document;
}

// A run started just after a bar closed, on the bundled engine.
struct BenchRun {
    BenchRun(LiveWorld &w, bool quotes)
        : document(composition(quotes))
        , executor(*w.positions, w.product, *w.logs, engine.call())
    {
        w.approach(w.clock.nowMs() - w.clock.nowMs() % 60000 + 62000, executor);
        // The poll timer starts in the step that ends the warm-up, which
        // then notifies: its ticks are 3 s apart from there.
        const Subscription started = executor.subscribe([&] {
            if (!timerStartMs && executor.running() && !executor.warmingUp())
                timerStartMs = w.clock.nowMs();
        });
        w.drive(executor.start(*document, QStringLiteral("bench")));
    }

    test::BundledEngine engine;
    std::unique_ptr<StrategyComposition> document;
    QuantLiveExecution executor;
    std::optional<qint64> timerStartMs;
};

// The durable write a journal update ends with (temporary file, flush,
// rename, folder sync) of a journal of this run's size, alone.
qint64 journalWriteNs(LiveWorld &w)
{
    const QString path = w.folder.filePath(QStringLiteral("journal-alone.json"));
    const QByteArray bytes(4096, 'x');
    std::vector<qint64> ns;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!AtomicFileWriter::write(path, bytes).isEmpty())
            return -1;
        ns.push_back(timer.nsecsElapsed());
    }
    return qint64(meanOf(ns));
}

void BM_PollToCreateOrder(benchmark::State &state)
{
    LiveWorld &w = world();
    BenchRun run(w, false);
    test::BundledEngine &engine = run.engine;
    QuantLiveExecution &executor = run.executor;
    if (!executor.running() || !run.timerStartMs) {
        state.SkipWithError("the run did not start");
        return;
    }
    const qint64 firstTick = *run.timerStartMs + QuantLiveExecution::pollIntervalMs;
    std::vector<qint64> totals, terminals, engines, backends;
    for (auto _ : state) {
        // The first tick at least half a second after the next bar closes.
        const qint64 now = w.clock.nowMs();
        const qint64 close = now - now % 60000 + 60000;
        qint64 tick = firstTick;
        while (tick < close + 500)
            tick += QuantLiveExecution::pollIntervalMs;
        // The tick is watched from here (waiting for a poll of an earlier
        // tick to end may let time pass it): the engine's and the back
        // end's time count from the tick to the create order's arrival.
        qint64 engineBefore = 0;
        qint64 backendBefore = 0;
        qint64 engineAt = -1;
        qint64 backendAt = -1;
        w.onCrossing = [&] {
            engineBefore = engine.answeringNs();
            backendBefore = w.backendNs;
        };
        // The first create order after the tick (an earlier poll may have
        // found the bar first: that order is not this tick's).
        qint64 createdAt = 0;
        const Subscription atCreate = w.onCreate([&] {
            if (w.crossedAt != 0 && createdAt == 0) {
                createdAt = w.creates.back();
                engineAt = engine.answeringNs() - engineBefore;
                backendAt = w.backendNs - backendBefore;
            }
        });
        w.watchedMs = tick;
        w.crossedAt = 0;
        w.approach(tick - 20, executor);
        // The tick's poll runs to its end: the order, its confirmation and
        // the close the exit asks for.
        const bool ended = w.until([&] { return w.clock.nowMs() > tick + 1000 && !executor.inFlight(); });
        w.watchedMs.reset();
        w.onCrossing = {};
        if (!ended || createdAt == 0 || !executor.running()) {
            for (const QuantReplayLog &line : w.logs->logs())
                std::fprintf(stderr, "%s | %s\n", line.title.toUtf8().constData(), line.message.toUtf8().constData());
            state.SkipWithError("a poll placed no order");
            break;
        }
        const qint64 total = createdAt - w.crossedAt;
        totals.push_back(total);
        engines.push_back(engineAt);
        backends.push_back(backendAt);
        terminals.push_back(total - engineAt - backendAt);
    }
    w.drive(executor.stop());
    state.counters["total_ms"] = meanOf(totals) * 1e-6;
    state.counters["total_p99_ms"] = p99Of(totals) * 1e-6;
    state.counters["terminal_ms"] = meanOf(terminals) * 1e-6;
    state.counters["terminal_p99_ms"] = p99Of(terminals) * 1e-6;
    state.counters["engine_ms"] = meanOf(engines) * 1e-6;
    state.counters["backend_ms"] = meanOf(backends) * 1e-6;
    state.counters["journal_ms"] = double(journalWriteNs(w)) * 1e-6;
    state.SetLabel(w.disk().toStdString());
}
BENCHMARK(BM_PollToCreateOrder)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_QuoteDrain(benchmark::State &state)
{
    LiveWorld &w = world();
    BenchRun run(w, true);
    QuantLiveExecution &executor = run.executor;
    if (!executor.running() || !executor.feedMode()) {
        state.SkipWithError("the fed run did not start");
        return;
    }
    std::vector<qint64> drains;
    qsizetype maxBacklog = 0;
    qint64 batches = 0;
    double seconds = 0;
    for (auto _ : state) {
        // One second of quotes, one a millisecond of wall time; the clock
        // service moves with them.
        QElapsedTimer wall;
        wall.start();
        std::vector<qint64> fired;
        qint64 nextMs = 0;
        const qint64 processedBefore = executor.processedCount();
        while (wall.elapsed() < 1000 || executor.processedCount() - processedBefore < qint64(fired.size())) {
            if (wall.elapsed() >= nextMs && wall.elapsed() < 1000) {
                w.clock.advanceBy(1ms);
                MarketQuoteItem item;
                item.marketType = MarketTypeEnum::forex;
                item.ticker = QStringLiteral("EURUSD");
                item.time = w.clock.nowMs();
                item.ask = Decimal::parse(u"1.1002");
                item.bid = Decimal::parse(u"1.1000");
                item.close = item.ask;
                eventBus().fire(MarketQuoteEvent(item));
                fired.push_back(wall.nsecsElapsed());
                ++nextMs;
            }
            const qint64 before = executor.processedCount();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const qint64 after = executor.processedCount();
            for (qint64 n = before; n < after; ++n) {
                const size_t index = size_t(n - processedBefore);
                if (index < fired.size())
                    drains.push_back(wall.nsecsElapsed() - fired[index]);
            }
            maxBacklog = std::max(maxBacklog, executor.backlogSize());
            if (!executor.running()) {
                state.SkipWithError("the fed run stopped");
                return;
            }
        }
        batches += executor.processedCount() - processedBefore;
        seconds += double(wall.nsecsElapsed()) * 1e-9;
    }
    w.drive(executor.stop());
    state.counters["batches_per_s"] = double(batches) / seconds;
    state.counters["max_backlog"] = double(maxBacklog);
    state.counters["drain_us"] = meanOf(drains) * 1e-3;
    state.counters["drain_p99_us"] = p99Of(drains) * 1e-3;
}
BENCHMARK(BM_QuoteDrain)->Iterations(3)->Unit(benchmark::kMillisecond);

// The machine's python3 with this tree's worker and SDK, taken as it is.
class TreeEnvironment final : public QuantEnvironmentOperations {
public:
    QCoro::Task<JsonObject> verify(JsonObject environment) override { co_return environment; }
};

const char *plottingStrategy = R"(from tavrin_trader.hosted import Strategy


class Live(Strategy):
    def on_bar(self, ctx, bar):
        ctx.plot("close", bar["close"])
)";

void BM_PythonWarmUp(benchmark::State &state)
{
    LiveWorld &w = world();
    QTemporaryDir host;
    const std::shared_ptr<QuantApplicationService> service = QuantApplicationService::create(
        host.path(), {.assets = quantHostAssets(), .runtime = createQuantPythonRuntime(),
                      .environments = std::make_shared<TreeEnvironment>()});
    const JsonObject environment{{QStringLiteral("kind"), "bundled"},
                                 {QStringLiteral("binding_id"), "bundle:bench"},
                                 {QStringLiteral("python"), "/usr/bin/python3"},
                                 {QStringLiteral("worker"), QStringLiteral(TAVRIN_BENCH_ASSETS "/worker/tavrin_worker.py")},
                                 {QStringLiteral("sdk_root"), QStringLiteral(TAVRIN_BENCH_ASSETS "/sdk/src")},
                                 {QStringLiteral("sdk_files"), JsonObject()}};
    w.drive([](std::shared_ptr<QuantApplicationService> held, JsonObject selected) -> QCoro::Task<void> {
        co_await held->selectEnvironment(std::move(selected));
    }(service, environment));
    std::vector<qint64> warmUps, engineNs;
    qint64 bars = 0;
    for (auto _ : state) {
        test::BundledEngine engine;
        StrategyComposition document(QStringLiteral("P1"));
        CompositionNodeEditing::add(document, QStringLiteral("bars"));
        CompositionContextConfiguration::configure(document, QStringLiteral("symbol"), QStringLiteral("EURUSD"));
        CompositionContextConfiguration::configure(document, QStringLiteral("timeframe"), QStringLiteral("1m"));
        CompositionContextConfiguration::configureMargin(document, true, QStringLiteral("100"), QStringLiteral("1"));
        CompositionContextConfiguration::configureProductScope(document, QStringLiteral("fixed"));
        QuantLiveExecution executor(*w.positions, w.product, *w.logs, engine.call());
        w.approach(w.clock.nowMs() - w.clock.nowMs() % 60000 + 62000, executor);
        auto python = std::make_shared<QuantLivePython>(
            QStringLiteral("Live"), std::nullopt,
            JsonObject{{QStringLiteral("strategy.py"), QString::fromUtf8(plottingStrategy)}}, service, JsonObject(),
            QuantLivePython::Guard());
        QElapsedTimer timer;
        timer.start();
        w.drive(executor.start(document, QStringLiteral("bench"), python));
        warmUps.push_back(timer.nsecsElapsed());
        if (!executor.running()) {
            for (const QuantReplayLog &line : w.logs->logs())
                std::fprintf(stderr, "%s | %s\n", line.title.toUtf8().constData(), line.message.toUtf8().constData());
            state.SkipWithError("the Python run did not start");
            break;
        }
        bars = executor.processedCount();
        engineNs.push_back(engine.answeringNs());
        w.drive(executor.stop());
    }
    w.drive(service->shutdown());
    state.counters["bars"] = double(bars);
    state.counters["start_ms"] = meanOf(warmUps) * 1e-6;
    state.counters["per_bar_ms"] = bars > 0 ? meanOf(warmUps) * 1e-6 / double(bars) : 0;
    state.counters["engine_per_bar_ms"] = bars > 0 ? meanOf(engineNs) * 1e-6 / double(bars) : 0;
}
BENCHMARK(BM_PythonWarmUp)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QCoreApplication>(argc, argv);
}
