// "开始策略" of a Python model in "运行监控": the run goes through the
// account's quant host in the application's own Python, warms up, draws its
// plot and stops, all by mouse, against the local back end and the bundled
// engine.

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor_fixture.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_header_bar.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/live/quant_live_execution.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <QMenu>

#include <chrono>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Action = QuantMonitorHeaderModel::Action;

// The class name Live has to agree with the class_name put into the manifest below, and the plot
// name "close" comes back in the sample key python.plot.close.value, so a rename here has to be
// made there too.
const char *plottingSource = R"(from tavrin_trader.hosted import Strategy


class Live(Strategy):
    def on_bar(self, ctx, bar):
        ctx.plot("close", bar["close"])
)";

class QuantRunMonitorPythonStart : public test::QuantRunMonitorFixture {
protected:
    std::optional<QString> runtimeDirectory() const override { return test::buildPath(u"bundle/Resources/quant_runtime"_s); }


    // Gives the message of the first entry with this title, or an empty string when there is none;
    // the test prints it as the reason when a start fails.
    QString logOf(const QString &title)
    {
        for (const QuantReplayLog &entry : dashboard()->runMonitor().logs().logs()) {
            if (entry.title == title)
                return entry.message;
        }
        return {};
    }
};

TEST_F(QuantRunMonitorPythonStart, APythonModelStartsPlotsAndStopsFromTheHeader)
{
    // A fatal assertion inside a helper only returns from that helper, so the wrapper is what ends
    // the test here when the set-up fails.
    ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1280, 800}));
    ASSERT_NO_FATAL_FAILURE(publishStandInEngine());
    FullDesktopQuantDashboardState &state = dashboard()->state();
    test::runTask(state.createStrategy(u"Live"_s, u"代码"_s));
    // The rest works on the strategy named Live, so its draft is fetched only once the state has
    // it selected.
    ASSERT_TRUE(frameUntil([&] { return state.strategy() == u"Live"_s; }));
    VisualStrategyDocument &document = state.documentFor(u"Live"_s);
    ASSERT_TRUE(document.isPython());
    // The manifest is read, given one key and written back whole, so the other entries the new
    // strategy came with stay as they were.
    JsonObject manifest =
        Json::parse(QStringView(document.codeFiles().value(u"tavrin-strategy.json"_s).toString())).asObject();
    manifest.insert(u"class_name"_s, u"Live"_s);
    document.updateCodeFile(u"tavrin-strategy.json"_s, QString::fromUtf8(Json::pretty(manifest)));
    document.updateCodeFile(u"strategy.py"_s, QString::fromUtf8(plottingSource));
    // The symbol is the one chosen as ticker in the header further down.
    CompositionContextConfiguration::configure(document.pythonBacktest(), u"symbol"_s, u"BTCUSDT"_s);
    CompositionContextConfiguration::configure(document.pythonBacktest(), u"timeframe"_s, u"1m"_s);

    ASSERT_TRUE(click(u"quant-section-运行监控"_s));
    // The header's choices are made in order: account, strategy, market, ticker, then the first
    // action. Each wait is for the next control to be enabled, since a choice made earlier would
    // meet a disabled one. The null check comes first because the header may not exist yet just
    // after the click.
    ASSERT_TRUE(frameUntil([&] { return header() != nullptr && !header()->model().account.options.isEmpty(); }));
    ASSERT_TRUE(choose(u"account"_s, u"100"_s));
    ASSERT_TRUE(frameUntil([&] { return header()->model().strategy.enabled; }));
    ASSERT_TRUE(choose(u"strategy"_s, u"Live"_s));
    ASSERT_TRUE(frameUntil([&] { return header()->model().market.enabled; }));
    ASSERT_TRUE(choose(u"market"_s, u"2"_s));
    ASSERT_TRUE(frameUntil([&] { return header()->model().ticker.enabled; }));
    ASSERT_TRUE(choose(u"ticker"_s, u"BTCUSDT"_s));
    ASSERT_TRUE(frameUntil([&] { return header()->model().actions[0].enabled; }));

    QuantLiveExecution &execution = dashboard()->runMonitor().execution();
    ASSERT_TRUE(pressStart());
    // A thousand warm-up bars, each through the engine and the worker, real
    // processes whose callback limits are on the clock: it follows the wall.
    ASSERT_TRUE(test::waitUntilAtWallPace(clock, [&] {
        // A run still warming up does not end the wait, even if it counts as running. The failure
        // entry does end it, so a start that fails is reported by the next assertion with its
        // logged reason instead of using up the 120000 ms.
        return (execution.running() && !execution.warmingUp()) || logTitles().contains(u"策略启动失败"_s);
    }, 120000)) << execution.status().toStdString();
    ASSERT_TRUE(execution.running()) << logOf(u"策略启动失败"_s).toStdString();
    EXPECT_EQ(execution.status(), u"运行中"_s);
    // The start has left no dialog open over the dashboard.
    EXPECT_EQ(openDialog(), nullptr);
    // The worker's plot reached the live chart beside the warm-up candles.
    const std::vector<qint64> times = execution.chart().sampleTimes(u"live.0"_s);
    // This has to be fatal: times.back() on the next line needs at least one sample.
    ASSERT_FALSE(times.empty());
    EXPECT_TRUE(execution.chart().sample(u"live.0"_s, times.back())->map().contains(u"python.plot.close.value"_s));
    // The host keeps the live run's record.
    const std::shared_ptr<QuantApplicationService> service = state.applicationService();
    ASSERT_NE(service, nullptr);
    QString runId;
    // The loop does not stop at a match, so the last listed run of this back end is taken. With no
    // match runId stays empty and the prefix check below fails.
    for (const JsonValue &run : service->runs()) {
        if (run.toObject().value(u"execution_backend") == JsonValue("trading-api-python/1"))
            runId = run.toObject().value(u"run_id").toString();
    }
    ASSERT_TRUE(runId.startsWith(u"livepy:"_s));

    ASSERT_TRUE(click(u"quant-monitor-action-stop"_s));
    // Both signs are needed: the log entry tells that the strategy stopped, and the first action
    // offering start again tells that the header has followed.
    ASSERT_TRUE(frameUntil([&] {
        return logTitles().contains(u"策略已停止"_s) && header()->model().actions[0].action == Action::start;
    }));
    // The host's record is polled by itself, as it need not change in the same frame as the
    // header. A run that is not listed counts as not stopped yet.
    ASSERT_TRUE(frameUntil([&] {
        for (const JsonValue &run : service->runs()) {
            if (run.toObject().value(u"run_id").toString() == runId)
                return run.toObject().value(u"state") == JsonValue("STOPPED");
        }
        return false;
    }));
}

} // namespace
} // namespace tavrin
