// The run monitor section of the quant dashboard, whole, at 1920 x 1080,
// signed in to the local back end (served on the loopback in this process)
// with the demo account's usdt book of 50 open positions, a model over
// BTCUSDT chosen and the live chart on its real-time line ("rt"). Its load,
// paced on the wall clock in reads of one millisecond the way received
// WebSocket messages go (the action table, the real handlers, the event
// bus):
// - 1,000 BTCUSDT quotes a second;
// - each position's floating profit four times a second (200 frames a
//   second) and the wallet's floating profit four times a second;
// - a run log entry every 100 ms.
// Measured: the UI thread's time (handling, state, painting) summed per
// 16 ms display frame of the wall clock, mean and worst 1 % (goal: under
// 4 ms at the worst 1 %), and for every panel of the section the most
// event-loop turns in one display frame in which any of its widgets
// painted (goal: at most one).
// BM_FreshSession runs it on a session just opened; BM_AfterAWeek first
// gives the equity curve and the log a week of 1-second events (a wallet
// push and a log entry each second of the clock service), then runs the
// same load: its frame time should stay that of the fresh session.
// The clock service follows the wall clock (a jump over a request in
// flight would fire its time limits); during the week it jumps a second
// per event with nothing in flight.

#include "app/config/app_config.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/dataSdk/ws/wsHandle/order_handle.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/layout/composition_example.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_equity.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/services/account/account_local_storage.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "backend/server/backend_server.h"
#include "backend/websocket/order_frames.h"

#include "bench_backend_sign_in.h"
#include "bench_quote_feed.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 runMs = 4000;
constexpr int quotesPerSecond = 1000;
// Per five quotes one position's profit: 200 a second, each of the 50
// positions four times; per 300 frames the wallet's.
constexpr int quotesPerFloat = 5;
constexpr int framesPerWalletFloat = 300;
constexpr int framesPerSecond = quotesPerSecond + quotesPerSecond / quotesPerFloat;
constexpr qint64 logEveryMs = 100;
constexpr qint64 weekSeconds = 7 * 24 * 3600;
constexpr int openPositions = 50;
constexpr qint64 usdt = 100;
const QString ticker = u"BTCUSDT"_s;
const QString strategyName = u"BTC 实时"_s;

BackendSettings demoBook()
{
    BackendSettings settings = BackendSettings::inProcess();
    // The seeded usdt positions (EURUSD and BTCUSDT) and 48 more.
    settings.demoOpenPositions = openPositions - 2;
    return settings;
}

// The signed-in terminal's pieces the dashboard uses, over the back end.
class MonitorWorld {
public:
    MonitorWorld() : override_(clock), backend(demoBook())
    {
        DirectDesktopHttpOverrides::install();
        backend.listenOnLoopback();
        const BenchSignedIn signedIn = benchSignIn(backend, folder, u"10001"_s);
        store = signedIn.store;
        users = signedIn.users;
        http = std::make_unique<HttpUtil>(HttpEnvironment::forProcess());
        DependencyContainer::instance().put<ApiProvider>(std::make_shared<ApiProvider>(http.get()));
        accountStore = QCoro::waitFor(KeyValueStore::open(folder.filePath(u"account.json"_s)));
        const JsonArray list{JsonObject{{u"id"_s, u"s-1"_s},
                                        {u"name"_s, strategyName},
                                        {u"version"_s, u"v1.0 · 草稿"_s},
                                        {u"running"_s, false}}};
        QCoro::waitFor(storage().write(u"full_desktop_quant_strategies_v1"_s, list));
    }

    ~MonitorWorld()
    {
        dashboard.reset();
        settle();
        AccountStateReader::setRegisteredLookup({});
        DependencyContainer::instance().reset();
        KeyValueStore::resetDefaultContainerForTesting();
        AppConfig::resetForTesting();
    }

    AccountLocalStorage storage() const
    {
        return AccountLocalStorage(*accountStore, AccountLocalScope(backend.origin().toString(), u"10001"_s));
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs the event loop, the clock service following the wall clock,
    // until the condition holds; false after 20 s.
    bool until(const std::function<bool()> &condition)
    {
        QElapsedTimer wall;
        wall.start();
        qint64 followed = 0;
        while (!condition()) {
            if (wall.elapsed() > 20000)
                return false;
            settle();
            const qint64 elapsed = wall.elapsed();
            clock.advanceBy(std::chrono::milliseconds(elapsed - followed));
            followed = elapsed;
        }
        return true;
    }

    // The dashboard in the run monitor section: the usdt account, the
    // model (the example over BTCUSDT) and the chart on its real-time line.
    // An empty text when it is ready, else what was missing.
    QString openSection()
    {
        FullDesktopQuantDashboard::Options options;
        options.store = std::make_shared<test::MemoryWorkspaceStore>();
        options.state.storage = storage();
        dashboard = std::make_unique<FullDesktopQuantDashboard>(key, options);
        dashboard->resize(1920, 1080);
        dashboard->show();
        FullDesktopQuantDashboardState &state = dashboard->state();
        VisualStrategyDocument &document = state.documentFor(strategyName);
        if (!document.composition())
            document.createComposition();
        StrategyComposition &composition = *document.composition();
        CompositionExample::loadExample(composition);
        CompositionContextConfiguration::configure(composition, u"symbol"_s, ticker);
        CompositionContextConfiguration::configure(composition, u"timeframe"_s, u"1m"_s);
        CompositionContextConfiguration::configureProductScope(composition, u"fixed"_s);
        state.tapSection(u"运行监控"_s);
        QuantRunMonitor &monitor = dashboard->runMonitor();
        if (!until([&] { return !monitor.accounts().accounts().isEmpty(); }))
            return u"no accounts"_s;
        monitor.choose(u"account"_s, QString::number(usdt));
        if (!until([&] { return monitor.accounts().ready(); }))
            return u"the usdt account is not ready"_s;
        monitor.selectModel(strategyName);
        if (!until([&] { return monitor.chartActive(); }))
            return u"the product did not load"_s;
        monitor.setChartTimeframe(u"rt"_s);
        if (!until([&] { return monitor.positions().positions().size() == openPositions; }))
            return u"the positions did not load: "_s + QString::number(monitor.positions().positions().size());
        for (const OrderItemDTO &held : monitor.positions().positions())
            orderIds.append(held.orderId ? held.orderId->text() : QString());
        // Let the first loads' answers and paints pass.
        QElapsedTimer calm;
        calm.start();
        until([&] { return calm.elapsed() > 1000; });
        return {};
    }

    // A week of 1-second events behind the equity curve and the log: each
    // second a wallet push (the equity moves) and a log entry.
    void liveAWeek(const WsDispatchTable &table)
    {
        QuantMonitorLogs &logs = dashboard->runMonitor().logs();
        QElapsedTimer took;
        took.start();
        // Away from the screen meanwhile, as a week passes; the section is
        // shown again for the load.
        dashboard->hide();
        for (qint64 second = 0; second < weekSeconds; ++second) {
            const Decimal profit = Decimal::fromInt64(second % 997 - 400);
            table.dispatch(QString::fromUtf8(OrderFrames::walletFloat(u"10001"_s, profit, Decimal(), clock.nowMs())));
            logs.add(QuantReplayLogCategory::runtime, u"模型已执行"_s, ticker + u" · 1m · 0 个信号"_s);
            clock.advanceBy(std::chrono::seconds(1));
            QCoreApplication::processEvents();
            if (second % 86400 == 86399)
                std::fprintf(stderr, "day %lld lived by %lld ms\n", static_cast<long long>(second / 86400 + 1),
                             static_cast<long long>(took.elapsed()));
        }
        dashboard->show();
        settle();
        std::fprintf(stderr, "a week of events lived in %lld ms\n", static_cast<long long>(took.elapsed()));
    }

    VirtualClock clock;
    Clock::Override override_;
    QTemporaryDir folder;
    BackendServer backend;
    KeyValueStore *store = nullptr;
    std::unique_ptr<KeyValueStore> accountStore;
    std::shared_ptr<UserInfoService> users;
    std::unique_ptr<HttpUtil> http;
    FullDesktopWorkspaceKey key;
    std::unique_ptr<FullDesktopQuantDashboard> dashboard;
    QStringList orderIds;
};

// The load's frames in their order: quotes, every fifth followed by one
// position's profit, and the wallet's profit now and then.
QList<QString> loadFrames(const QStringList &orderIds)
{
    QList<QString> frames;
    const int total = int(runMs * framesPerSecond / 1000);
    int quotes = 0;
    int floats = 0;
    for (int i = 0; i < total; ++i) {
        if (i % framesPerWalletFloat == framesPerWalletFloat - 1) {
            frames.append(QString::fromUtf8(OrderFrames::walletFloat(
                u"10001"_s, Decimal::fromInt64(i % 500 - 250), Decimal(), 1704067200000 + i)));
        } else if (quotes % quotesPerFloat == quotesPerFloat - 1 && floats * quotesPerFloat < quotes) {
            const QString &id = orderIds.at(floats % orderIds.size());
            frames.append(QString::fromUtf8(OrderFrames::orderFloat(id, Decimal::fromInt64((i * 7) % 300 - 150), 1704067200000 + i)));
            ++floats;
        } else {
            frames.append(QString::fromUtf8(benchQuoteFrame(i, ticker, benchCryptoCode)));
            ++quotes;
        }
    }
    return frames;
}

// Per panel of the section ("dock-frame-" and its id), the wall times
// (ms since the feed started) of the event-loop turns in which any of its
// widgets painted.
class PanelPaints : public QObject {
public:
    void nextTurn(qint64 atMs) { turnMs_ = atMs; ++turn_; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        for (QWidget *widget = static_cast<QWidget *>(watched); widget; widget = widget->parentWidget()) {
            const QString name = widget->objectName();
            if (!name.startsWith(u"dock-frame-"))
                continue;
            Panel &panel = panels_[name.mid(11)];
            if (panel.lastTurn != turn_) {
                panel.lastTurn = turn_;
                panel.atMs.push_back(turnMs_);
            }
            break;
        }
        return false;
    }

    // The most paints of one panel in a display frame, and its name.
    std::pair<qint64, QString> most() const
    {
        std::pair<qint64, QString> worst{0, QString()};
        for (auto it = panels_.cbegin(); it != panels_.cend(); ++it) {
            const qint64 count = mostPerSlot(it->atMs, DisplayFrameTimes::frameMs);
            if (count > worst.first)
                worst = {count, it.key()};
        }
        return worst;
    }
    qsizetype panelsPainted() const { return panels_.size(); }

    // Per display frame, the panels that painted in it, their names joined.
    std::vector<QStringList> paintersPerFrame(std::size_t frames) const
    {
        std::vector<QStringList> painters(frames);
        for (auto it = panels_.cbegin(); it != panels_.cend(); ++it) {
            for (const qint64 atMs : it->atMs) {
                const auto frame = std::size_t(atMs / DisplayFrameTimes::frameMs);
                if (frame < frames && !painters[frame].contains(it.key()))
                    painters[frame].append(it.key());
            }
        }
        for (QStringList &names : painters)
            names.sort();
        return painters;
    }

private:
    struct Panel {
        qint64 lastTurn = -1;
        std::vector<qint64> atMs;
    };
    QHash<QString, Panel> panels_;
    qint64 turn_ = 0;
    qint64 turnMs_ = 0;
};

// With TAVRIN_BENCH_BEATS set, what joins on the heavy frames: for each
// set of panels that painted together in a frame, how many frames it took
// and their mean and worst UI time, and the heaviest frames one by one.
// Read after the feed; nothing of it is measured.
void logBeats(const PacedFeed::Result &fed, const PanelPaints &paints)
{
    if (qEnvironmentVariableIsEmpty("TAVRIN_BENCH_BEATS"))
        return;
    const std::size_t frames = fed.feedFrames();
    const std::vector<QStringList> painters = paints.paintersPerFrame(frames);
    struct Join {
        int frames = 0;
        double sumMs = 0;
        double worstMs = 0;
    };
    QMap<QString, Join> joins;
    std::vector<std::pair<double, std::size_t>> heaviest;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double ms = double(fed.times.wallNs[frame]) * 1e-6;
        Join &join = joins[painters[frame].join(u'+')];
        ++join.frames;
        join.sumMs += ms;
        join.worstMs = std::max(join.worstMs, ms);
        heaviest.emplace_back(ms, frame);
    }
    for (auto it = joins.cbegin(); it != joins.cend(); ++it)
        std::fprintf(stderr, "  beats painting [%s]: %d frames, mean %.2f ms, worst %.2f ms\n", qPrintable(it.key()),
                     it->frames, it->sumMs / it->frames, it->worstMs);
    std::sort(heaviest.rbegin(), heaviest.rend());
    for (std::size_t i = 0; i < std::min<std::size_t>(8, heaviest.size()); ++i)
        std::fprintf(stderr, "  heavy frame %zu: %.2f ms [%s]\n", heaviest[i].second, heaviest[i].first,
                     qPrintable(painters[heaviest[i].second].join(u'+')));
}

// What lies behind the load: nothing, a log already full (a run that has
// logged for a while: each new entry drops the oldest), or a whole week.
enum class Behind { nothing, fullLog, aWeek };

void runLoad(benchmark::State &state, Behind behind)
{
    const bool afterAWeek = behind == Behind::aWeek;
    const WsDispatchTable table({{3, &marketDataHandle}, {4, &orderHandle}}, {{3, &takePlainMarketFrame}});
    BenchFigures figures{state, {}};
    for (auto _ : state) {
        MonitorWorld world;
        if (const QString missing = world.openSection(); !missing.isEmpty()) {
            const std::string text = missing.toStdString();
            state.SkipWithError(text.c_str());
            break;
        }
        if (afterAWeek)
            world.liveAWeek(table);
        QuantRunMonitor &monitor = world.dashboard->runMonitor();
        if (behind == Behind::fullLog) {
            while (monitor.logs().logs().size() < QuantMonitorLogs::maximumEntries)
                monitor.logs().add(QuantReplayLogCategory::runtime, u"模型已执行"_s, ticker + u" · rt · 0 个信号"_s);
            world.settle();
        }
        const QList<QString> frames = loadFrames(world.orderIds);

        PanelPaints paints;
        qApp->installEventFilter(&paints);
        QElapsedTimer sinceStart;
        qint64 followed = 0;
        qint64 logged = 0;
        PacedFeed feed;
        feed.framesPerSecond = framesPerSecond;
        feed.beforeLoop = [&] {
            if (!sinceStart.isValid())
                sinceStart.start();
            const qint64 elapsed = sinceStart.elapsed();
            // The turn is stamped before the clock moves: moving it runs the
            // display frame's beat, whose paints belong to this turn's time.
            // Stamped after it (as before), a beat's paints took the previous
            // turn's time, and two beats a frame apart could fall in one 16 ms
            // window, counting "2 paints per panel per frame" that were not.
            paints.nextTurn(elapsed);
            world.clock.advanceBy(std::chrono::milliseconds(elapsed - followed));
            followed = elapsed;
            if (elapsed / logEveryMs > logged) {
                logged = elapsed / logEveryMs;
                monitor.logs().add(QuantReplayLogCategory::runtime, u"模型已执行"_s, ticker + u" · rt · 0 个信号"_s);
            }
        };
        const PacedFeed::Result fed = feed.run(frames, table);
        qApp->removeEventFilter(&paints);

        const UiFrameTimes times = addUiFrameFigures(figures, fed);
        logBeats(fed, paints);
        const auto [mostPaints, panel] = paints.most();
        figures.worst("most_paints_per_panel_per_frame", double(mostPaints));
        figures.add("panels_painted", double(paints.panelsPainted()));
        figures.add("feed_ms", double(fed.feedMs));
        figures.add("equity_points", double(monitor.equity().points().size()));
        figures.add("log_entries", double(monitor.logs().logs().size()));
        std::fprintf(stderr,
                     "%s: ui per frame mean %.2f ms, worst 1%% %.2f ms (cpu %.2f / %.2f), most paints of one panel in "
                     "a frame %lld (%s), %lld panels painted, feed %lld ms, %zu equity points, %lld log entries\n",
                     afterAWeek ? "after a week" : behind == Behind::fullLog ? "full log" : "fresh", times.onWall.meanMs, times.onWall.p99Ms, times.onCpu.meanMs,
                     times.onCpu.p99Ms, static_cast<long long>(mostPaints), qPrintable(panel),
                     static_cast<long long>(paints.panelsPainted()), static_cast<long long>(fed.feedMs),
                     static_cast<std::size_t>(monitor.equity().points().size()),
                     static_cast<long long>(monitor.logs().logs().size()));
    }
    figures.finish();
}

void BM_FreshSession(benchmark::State &state) { runLoad(state, Behind::nothing); }
BENCHMARK(BM_FreshSession)->Iterations(3)->Unit(benchmark::kSecond);

void BM_FullLog(benchmark::State &state) { runLoad(state, Behind::fullLog); }
BENCHMARK(BM_FullLog)->Iterations(3)->Unit(benchmark::kSecond);

void BM_AfterAWeek(benchmark::State &state) { runLoad(state, Behind::aWeek); }
BENCHMARK(BM_AfterAWeek)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
