// The quant trading destination of the terminal as `make run` composes it:
// the demo account's sign-in installs its quant application service over
// the account's host folder in the terminal's data folder, the dashboard's
// replay workflow is bound to that service, and a sign-out shuts it down and
// lets the workflow go. From there the trader's quant road: the model
// marketplace's demo listings, a listing copied into "我的策略" with its
// result views, a Python project checked in its code workspace, and a
// backtest of an imported CSV dataset played to its result.
#include "trader_road_fixture.h"

#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/quant/presentation/quant_crossing_strategy.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_header_bar.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/modules/home/widgets/marketplace/market_card_clicks.h"
#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"
#include "app/quant/adapters/service/quant_application_lease.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/presentation/quant_dataset_panel.h"
#include "app/quant/presentation/quant_dataset_table.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/services/account/account_local_scope.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/utils/errors/exceptions.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

class QuantRoad : public TraderRoadFixture {
protected:
    static std::shared_ptr<QuantApplicationHost> host()
    {
        return std::dynamic_pointer_cast<QuantApplicationHost>(QuantScreenBootstrap::registered());
    }
    FullDesktopQuantDashboard *dashboard() const
    {
        return qobject_cast<FullDesktopQuantDashboard *>(named(QStringLiteral("fullDesktopQuantDashboard")));
    }
    FullDesktopQuantDashboardState &state() const { return dashboard()->state(); }

    // Signed in, on the quant trading destination, whose dashboard opens on
    // the model marketplace.
    void openQuantTrading()
    {
        ASSERT_NO_FATAL_FAILURE(signIn());
        ASSERT_TRUE(clickOn(named(QStringLiteral("topNavigationTab_algo_trade"))));
        advance(500ms);
        ASSERT_TRUE(waitFor([&] { return dashboard() != nullptr && state().replayWorkflow() != nullptr; }))
            << "the quant trading destination shows no dashboard bound to the account's service";
    }

    ::testing::AssertionResult showsWorkspace(const char *id) const
    {
        if (waitFor([&] { return dashboard()->shownWorkspaceId() == QLatin1String(id); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the dashboard shows " << dashboard()->shownWorkspaceId().toStdString()
                                             << " instead of " << id;
    }

    // The widget so named once it shows, scrolled into view.
    QWidget *shownInView(const QString &name) const
    {
        QWidget *found = nullptr;
        if (!waitFor([&] { return (found = named(name)) != nullptr; }))
            return nullptr;
        scrollIntoView(found);
        return found;
    }

    // A listing's "加入我的策略" on its catalogue card, then "我的策略" with
    // the copy selected once the dashboard is done with it.
    void acquire(const QString &listingId, const QString &copyName)
    {
        ASSERT_TRUE(clickShownCard([&](auto shown) { return waitFor(shown); }, listingId, MarketCardPart::acquire, window.get()));
        ASSERT_TRUE(waitFor([&] { return state().strategy() == copyName && !state().busy(); }))
            << "the acquisition of " << listingId.toStdString() << " did not open " << copyName.toStdString()
            << "; selected: " << state().strategy().toStdString();
        EXPECT_EQ(state().activeSection(), QStringLiteral("我的策略"));
        nextFrames();
    }

    // Steps the virtual clock a quarter second at a time (the run's
    // messages and the replay's frames run on it) until the condition holds.
    bool advanceUntil(const std::function<bool()> &condition)
    {
        return waitUntil(
            [&] {
                advance(250ms);
                return condition();
            },
            60000);
    }

    // Opens the run monitor header's selector of that kind and clicks its
    // entry of that value, as a trader would.
    ::testing::AssertionResult chooseInMonitorHeader(const QString &kind, const QString &value)
    {
        if (::testing::AssertionResult opened = clickOn(named(QStringLiteral("quant-monitor-") + kind + QStringLiteral("-trigger")));
            !opened)
            return opened;
        QMenu *menu = nullptr;
        if (!waitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }))
            return ::testing::AssertionFailure() << "the " << kind.toStdString() << " selector opens no menu";
        QAction *entry = menu->findChild<QAction *>(QStringLiteral("quant-monitor-") + kind + QLatin1Char('-') + value);
        if (!entry)
            return ::testing::AssertionFailure() << "the " << kind.toStdString() << " menu has no entry " << value.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        nextFrames();
        return ::testing::AssertionSuccess();
    }

    // The figure of the replay's overview card so labelled.
    QString figure(const QString &label) const
    {
        const auto *number = qobject_cast<FinancialAnimatedNumber *>(named(QStringLiteral("replay-result-") + label));
        return number ? number->text() : QString();
    }
};

TEST_F(QuantRoad, TheDemoSignInBindsTheDashboardToItsQuantServiceAndTheSignOutLetsItGo)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NE(host(), nullptr) << "the start-up registers no quant host";
    const std::shared_ptr<QuantApplicationService> service = host()->applicationService();
    ASSERT_NE(service, nullptr) << "the sign-in installed no quant service: "
                                << host()->failureText().value_or(QStringLiteral("no failure")).toStdString();
    EXPECT_EQ(service->hostDirectory(),
              QuantApplicationHost::hostPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                             AccountLocalScope::current()));
    EXPECT_TRUE(service->hostDirectory().startsWith(home.filePath(QStringLiteral("data")) + QLatin1Char('/')));
    EXPECT_TRUE(QFile::exists(service->hostDirectory() + QLatin1Char('/') + QuantApplicationLease::lockFileName()));
    EXPECT_THROW(QuantApplicationLease::acquire(service->hostDirectory()), StateError) << "the service holds its folder";

    ASSERT_TRUE(clickOn(named(QStringLiteral("topNavigationTab_algo_trade"))));
    advance(500ms);
    ASSERT_TRUE(waitFor([&] { return dashboard() != nullptr; })) << "the quant trading destination shows no dashboard";
    FullDesktopQuantDashboard *shown = dashboard();
    ASSERT_TRUE(waitFor([&] { return shown->state().replayWorkflow() != nullptr; }))
        << "the dashboard's replay workflow is never bound";
    EXPECT_EQ(&shown->state().replayWorkflow()->service(), service.get());
    EXPECT_EQ(host()->failureText(), std::nullopt);

    global().signOut();
    advance(GlobalService::retireDelay);
    ASSERT_TRUE(waitFor([&] { return service->isShutDown() && !host()->installationPending(); }))
        << "the sign-out left the old account's quant service running";
    ASSERT_NE(host()->applicationService(), nullptr) << "the signed-out scope has a service of its own";
    EXPECT_NE(host()->applicationService()->hostDirectory(), service->hostDirectory());
    EXPECT_NO_THROW(QuantApplicationLease::acquire(service->hostDirectory()).release()) << "the folder is let go";
    EXPECT_EQ(host()->failureText(), std::nullopt);
    ASSERT_TRUE(waitFor([&] { return route() == QStringLiteral("/login"); }));
}

// The marketplace lists the back end's demo listings; one copied into "我的
// 策略" keeps its origin and shows its result views, empty before a run.
TEST_F(QuantRoad, TheMarketplaceListsTheDemoModelsAndACopiedOneShowsItsResultViews)
{
    ASSERT_NO_FATAL_FAILURE(openQuantTrading());
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-model-marketplace.v1"));
    for (const char *listing : {"sample-macd", "sample-rsi", "sample-ema", "mira-python-momentum"}) {
        EXPECT_TRUE(waitFor([&] { return gridShowing(QLatin1String(listing), window.get()) != nullptr; }))
            << "the catalogue shows no card of the demo listing " << listing;
    }
    picture(QStringLiteral("20-quant-marketplace"));

    ASSERT_NO_FATAL_FAILURE(acquire(QStringLiteral("sample-macd"), QStringLiteral("MACD 交叉")));
    EXPECT_EQ(state().strategies().entries().first().version, QStringLiteral("v2 · 来自市场"));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-strategy-authoring.v1"));
    picture(QStringLiteral("21-quant-acquired"));

    ASSERT_TRUE(clickOn(named(QStringLiteral("quant-stage-回测结果"))));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-workbench.v3"));
    QWidget *results = nullptr;
    ASSERT_TRUE(waitFor([&] { return (results = named(QStringLiteral("composition-native-results"))) != nullptr; }))
        << "the copy's results stage shows no result views";
    EXPECT_NE(shownNamedOne(results, QStringLiteral("result-empty")), nullptr) << "a copy never run shows results";
    advance(500ms);
    picture(QStringLiteral("22-quant-results"));
}

// A Python project from the marketplace opens on its code, and "验证"
// checks it in the app's own Python runtime.
TEST_F(QuantRoad, ACopiedPythonProjectIsValidatedInItsCodeWorkspace)
{
    ASSERT_NO_FATAL_FAILURE(openQuantTrading());
    // Found by its name in the catalogue's search, which runs 300 ms after
    // the last keystroke.
    ASSERT_TRUE(typeInto(named(QStringLiteral("marketplace-search")), QStringLiteral("Python")));
    advance(300ms);
    ASSERT_TRUE(waitFor([&] { return gridShowing(QStringLiteral("sample-macd"), window.get()) == nullptr; }))
        << "the search still shows the other listings";
    ASSERT_NO_FATAL_FAILURE(acquire(QStringLiteral("mira-python-momentum"), QStringLiteral("Python Momentum")));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("quant-source-workspace")) != nullptr; }))
        << "the Python copy does not open on its code workspace; stage " << state().authoringStage().toStdString();
    auto *workspace = dynamic_cast<QuantStrategySourceWorkspace *>(named(QStringLiteral("quant-source-workspace")));
    ASSERT_NE(workspace, nullptr);
    ASSERT_TRUE(clickOn(named(QStringLiteral("source-workspace-validate"))));
    // The check runs in a child python3 and answers in its own time; the
    // workspace shows its answer on the next frame.
    const QuantSourceWorkspaceController &check = workspace->controller();
    ASSERT_TRUE(waitFor([&] { return !check.busy() && check.lastResult(); })) << "the check never answered";
    advance(100ms);
    QStringList log;
    for (const auto &entry : check.log())
        log << entry.level + QLatin1Char(' ') + entry.message;
    EXPECT_TRUE(check.lastResult()->passed()) << log.join(u" | ").toStdString();
    EXPECT_TRUE(waitFor([&] { return named(QStringLiteral("source-workspace-passed")) != nullptr; }))
        << "the workspace shows no passed mark";
    advance(500ms);
    picture(QStringLiteral("23-quant-code-validated"));
}

// A CSV file of bars imported in "数据管理", used for a backtest of a Python
// strategy imported from a file in the replay's settings, played to its end:
// the overview's cards show the run's own result.
TEST_F(QuantRoad, AnImportedCsvDatasetIsBacktestedAndTheReplayShowsTheResult)
{
    // Forty 1m bars of BTCUSDT whose close rises and falls by 2.00 a bar
    // in waves of eight, so that the strategy trades on every wave; they
    // end before the virtual clock's today, when the file is acquired.
    const QDateTime first(QDate(2023, 12, 31), QTime(0, 0), QTimeZone::utc());
    QByteArray bars = "instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n";
    for (int n = 0; n < 40; ++n) {
        const int step = n % 8 < 4 ? n % 8 : 8 - n % 8;
        bars += barLine(QStringLiteral("BTCUSDT"), n, 10000 + 200 * step, first).toUtf8() + '\n';
    }
    const QString csv = writeFile(home, QStringLiteral("btc-bars.csv"), bars);
    const QString script = writeFile(home, QStringLiteral("crossing.py"), QByteArray(quantCrossingStrategy));

    ASSERT_NO_FATAL_FAILURE(openQuantTrading());
    ASSERT_TRUE(clickOn(named(QStringLiteral("quant-section-数据管理"))));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-data-management.v1"));
    QuantDatasetRepository &datasets = state().replayWorkflow()->service().datasets();
    ASSERT_TRUE(waitFor([&] { return datasets.loaded() && named(QStringLiteral("dataset-open-import")) != nullptr; }));
    ASSERT_TRUE(clickOn(named(QStringLiteral("dataset-open-import"))));
    ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("dataset-import-tab-csv"))));
    ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("dataset-import"))));
    ASSERT_TRUE(chooseInFileDialog(csv));
    QWidget *quote = nullptr;
    ASSERT_TRUE(waitFor([&] { return (quote = shownAnywhere(QStringLiteral("csv-import-计价币种"))) != nullptr; }))
        << "the chosen file shows no import form";
    ASSERT_TRUE(typeInto(quote, QStringLiteral("USDT")));
    ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("dataset-confirm-import"))));
    auto *panel = qobject_cast<QuantDatasetPanel *>(named(QStringLiteral("quant-dataset-panel")));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return panel->table()->rows().rowCount() == 1 && datasets.items().size() == 1; }))
        << "the import listed no dataset; its form shows "
        << shownTexts(shownAnywhere(QStringLiteral("dataset-csv-form"))).join(u" | ").toStdString();
    advance(500ms);
    picture(QStringLiteral("24-quant-dataset-imported"));

    // The dataset's details lead to the replay with it chosen.
    QuantDatasetTable *table = panel->table();
    // A narrow window shows the row's action column after a sideways scroll.
    if (!table->viewport()->rect().contains(table->viewButtonRect(0)))
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    nextFrames();
    ASSERT_TRUE(table->viewport()->rect().contains(table->viewButtonRect(0))) << "the row's view button never shows";
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->viewButtonRect(0).center());
    nextFrames();
    const QString datasetId = table->rows().rowAt(0).datasetId;
    ASSERT_TRUE(clickOn(shownInView(QStringLiteral("use-") + datasetId)));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-replay.v1"));
    EXPECT_EQ(state().activeSection(), QStringLiteral("回测回放"));

    // The settings import the strategy from its file and select it.
    ASSERT_TRUE(clickOn(shownInView(QStringLiteral("replay-open-settings"))));
    ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("replay-import-strategy"))));
    ASSERT_TRUE(chooseInFileDialog(script));
    ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("replay-import-save")))) << "the strategy import's confirm";
    QuantReplayWorkflow *workflow = state().replayWorkflow();
    ASSERT_TRUE(waitFor([&] { return workflow->strategyId().has_value(); })) << "the imported strategy is not selected";
    if (workflow->missing()) {
        ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("replay-dataset-selection"))));
        ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("replay-dataset-option-") + datasetId)));
    }
    ASSERT_TRUE(waitFor([&] { return !workflow->missing().has_value(); }))
        << "the backtest still lacks " << workflow->missing().value_or(QString()).toStdString();
    picture(QStringLiteral("25-quant-backtest-settings"));
    ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("replay-settings-done"))));
    ASSERT_TRUE(waitFor([&] { return !shownAnywhere(QStringLiteral("replay-setup-body")); }));
    // The controls show the chosen run's Play from their next frame.
    advance(100ms);

    // Play runs the backtest, then replays it to its last bar.
    BacktestReplayController &replay = state().replayController();
    ASSERT_TRUE(clickOn(shownInView(QStringLiteral("replay-play"))));
    // The run first checks the Python environment with a real child whose
    // time limit is on the clock: the clock waits for it, as time would.
    ASSERT_TRUE(waitFor([&] { return workflow->service().environmentVerified() || workflow->errorText().has_value(); }))
        << "the environment check never ended";
    // The start checks the environment again and runs the strategy in real
    // children under limits on the clock, which therefore follows the wall.
    ASSERT_TRUE(test::waitUntilAtWallPace(
        clock, [&] { return replay.cashResult().has_value() || workflow->errorText().has_value(); }, 60000))
        << "the backtest never finished";
    ASSERT_EQ(workflow->errorText(), std::nullopt) << workflow->errorText()->toStdString();
    const JsonObject &result = *replay.cashResult();
    const qsizetype fills = result.value(u"state").toObject().value(u"fills").toArray().size();
    if (!replay.reachedEnd())
        replay.play();
    ASSERT_TRUE(advanceUntil([&] { return replay.reachedEnd() && named(QStringLiteral("replay-result-成交笔数")); }))
        << "the replay never reached its last bar: " << replay.visibleCount() << " of " << replay.candleCount();
    advance(1s);
    // By hand: closes 100, 102, … 108, … 102 in waves of eight bars. The
    // strategy buys after bar 2 of each wave and sells after bar 6; a signal
    // fills at the next bar's open (= its close here), so each of the five
    // waves buys 1 at 106 and sells 1 at 102: -4 a wave, -20 in all, and
    // fees of 0.1 % each way, 5 × (0.106 + 0.102) = 1.04, leave 100,000 −
    // 21.04 = 99,978.96.
    EXPECT_EQ(fills, 10);
    EXPECT_EQ(figure(QStringLiteral("成交笔数")), QString::number(fills));
    EXPECT_EQ(figure(QStringLiteral("卖出成交")), QStringLiteral("5"));
    EXPECT_EQ(figure(QStringLiteral("平仓盈亏（不含手续费）")), QStringLiteral("-20.00 USDT"));
    EXPECT_EQ(figure(QStringLiteral("手续费合计")), QStringLiteral("1.04 USDT"));
    EXPECT_EQ(figure(QStringLiteral("已实现盈亏")), QStringLiteral("-21.04 USDT"));
    EXPECT_EQ(figure(QStringLiteral("当前权益")), QStringLiteral("99978.96 USDT"));
    EXPECT_EQ(figure(QStringLiteral("初始资金")), QStringLiteral("100000.00 USDT"));
    picture(QStringLiteral("26-quant-backtest-result"));
}

// A strategy of "我的策略" watched in "运行监控": the rail item opens the
// section, whose header loads the accounts; the USDT account and the
// strategy chosen in its selectors, every panel of the section shows, with
// the account's figures and positions.
TEST_F(QuantRoad, TheRunMonitorShowsItsPanelsForAChosenAccountAndModel)
{
    ASSERT_NO_FATAL_FAILURE(openQuantTrading());
    ASSERT_TRUE(clickOn(named(QStringLiteral("quant-section-我的策略"))));
    ASSERT_TRUE(clickOn(shownInView(QStringLiteral("quant-new-strategy"))));
    ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("quant-create-confirm"))));
    ASSERT_TRUE(waitFor([&] { return !state().strategy().isEmpty() && !shownAnywhere(QStringLiteral("quant-create-confirm")); }))
        << "the new strategy was not made";
    const QString strategy = state().strategy();

    ASSERT_TRUE(clickOn(named(QStringLiteral("quant-section-运行监控"))));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-run-monitor.v3"));
    auto header = [&] { return dynamic_cast<QuantMonitorHeaderBar *>(named(QStringLiteral("quant-monitor-header"))); };
    ASSERT_TRUE(waitFor([&] { return header() && header()->model().account.enabled && !header()->model().account.options.isEmpty(); }))
        << "the section's header loads no accounts";
    ASSERT_TRUE(chooseInMonitorHeader(QStringLiteral("account"), QStringLiteral("100")));
    ASSERT_TRUE(waitFor([&] { return header()->model().strategy.enabled; })) << "the USDT account never became ready";
    ASSERT_TRUE(chooseInMonitorHeader(QStringLiteral("strategy"), strategy));
    ASSERT_TRUE(waitFor([&] { return dashboard()->runMonitor().modelSelected() && header()->model().market.enabled; }))
        << "the model was not chosen";

    for (const char *panel : {"monitorNavigation", "monitorChart", "localRuntime", "monitorHeader", "monitorKpis", "execution",
                              "equity", "risk", "positions", "monitorLogs"}) {
        EXPECT_NE(named(QStringLiteral("dock-frame-") + QLatin1String(panel)), nullptr) << "the section shows no panel " << panel;
    }
    for (const char *content : {"quant-live-chart", "quant-monitor-account-overview", "quant-monitor-signals",
                                "quant-monitor-positions"}) {
        EXPECT_NE(named(QLatin1String(content)), nullptr) << "the section shows no " << content;
    }
    // The account's figures and its positions, each with its close button.
    QWidget *overview = named(QStringLiteral("quant-monitor-account-overview"));
    ASSERT_NE(overview, nullptr);
    // (The panels follow their monitors at the display frames of the clock.)
    EXPECT_TRUE(advanceUntil([&] {
        const QList<FinancialAnimatedNumber *> numbers = overview->findChildren<FinancialAnimatedNumber *>();
        return !numbers.isEmpty() && numbers.first()->text() != QStringLiteral("—");
    })) << "the figures show no balance";
    EXPECT_TRUE(advanceUntil([&] {
        return !shownNamed(named(QStringLiteral("quant-monitor-positions")), QStringLiteral("quant-monitor-close-*")).isEmpty();
    })) << "the positions panel shows no position";
    advance(500ms);
    picture(QStringLiteral("27-quant-run-monitor"));
}

TEST_F(QuantRoad, TheEnvironmentSectionShowsTheHostedRunsAndTheStrategysCodeBesideItsSettings)
{
    ASSERT_NO_FATAL_FAILURE(openQuantTrading());
    ASSERT_TRUE(clickOn(named(QStringLiteral("quant-section-我的策略"))));
    ASSERT_TRUE(clickOn(shownInView(QStringLiteral("quant-new-strategy"))));
    ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("quant-create-confirm"))));
    ASSERT_TRUE(waitFor([&] { return !state().strategy().isEmpty() && !shownAnywhere(QStringLiteral("quant-create-confirm")); }))
        << "the new strategy was not made";

    ASSERT_TRUE(clickOn(named(QStringLiteral("quant-section-环境与设置"))));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-environment-settings.v1"));
    for (const char *panel : {"navigation", "environmentSettings", "editor"})
        EXPECT_NE(named(QStringLiteral("dock-frame-") + QLatin1String(panel)), nullptr) << "the section shows no panel " << panel;
    ASSERT_TRUE(waitFor([&] { return shownInView(QStringLiteral("hosted-example")) != nullptr; }))
        << "the development panel shows no hosted runs";
    ASSERT_TRUE(clickOn(shownInView(QStringLiteral("hosted-tab-preview"))));
    ASSERT_TRUE(waitFor([&] { return shownInView(QStringLiteral("code-editor-save")) != nullptr; }))
        << "the preview shows no code editor";
    advance(500ms);
    picture(QStringLiteral("28-quant-environment"));
}

} // namespace
} // namespace tavrin::test
