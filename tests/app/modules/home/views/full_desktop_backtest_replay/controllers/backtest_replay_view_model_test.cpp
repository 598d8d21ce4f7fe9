/*
 * Checks the replay view model, the functions that turn replay state, JSON accounts, fills and
 * performance numbers into the exact text, sign, layout and panel choice a view shows. Tables of
 * named cases drive most tests, so a new rule usually means a new row. The tests that build a
 * controller use a fixture with a virtual clock, while the pure formatting tests need no clock.
 * Expected strings are compared whole, including signs, decimals, currency and the "--" for an
 * absent value, so a change of wording or rounding fails here.
 */
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_view_model.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/quant/presentation/replay/quant_replay_result_view.h"
#include "app/quant/presentation/replay/replay_cash_run.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using P = BacktestReplayPanel;
using C = ReplayPanelContent;

// Returns the object by value because the parsed document is a temporary that ends with the
// statement.
JsonObject viewJson(const char *json) { return Json::parse(QByteArrayView(json)).asObject(); }

// A minimal run record shared by the executing and loaded controllers. Its run_id is the same one
// the progress update in the panel test carries.
JsonObject runRecord()
{
    return JsonObject{{u"run_id"_s, "run:1:1"},
                      {u"name"_s, "均线"},
                      {u"strategy"_s, JsonObject{{u"instrument"_s, "BTCUSDT"}, {u"parameters"_s, JsonObject{}}}}};
}

// Unwraps the "bar" object from each entry of the result's replay, keeping their order, because
// the execution calls take plain bar objects and not the replay entries around them.
std::vector<JsonObject> barsOf(const JsonObject &result)
{
    std::vector<JsonObject> bars;
    for (const JsonValue &entry : result.value(u"replay").toObject().value(u"bars").toArray())
        bars.push_back(entry.asObject().value(u"bar").toObject());
    return bars;
}

class ReplayViewModelTest : public ::testing::Test {
protected:
    // Must stay declared before useClock, which is built from it; members are destroyed in
    // reverse, so the override goes away first.
    VirtualClock clock;
    Clock::Override useClock{clock};
};

TEST_F(ReplayViewModelTest, EachPanelShowsWhatTheReplayStateAllows)
{
    // One finished cash run feeds the executing, engine and loaded controllers, so they differ
    // only by how far each was driven and not by their data.
    const JsonObject result = replaytest::replayCashRun(20);
    BacktestReplayController idle;
    // Cleared explicitly, as are starting and executing, whereas demo below is left as constructed
    // to cover that state too.
    idle.clearResult();
    BacktestReplayController demo;
    BacktestReplayController starting;
    starting.clearResult();
    starting.beginExecution();
    BacktestReplayController executing;
    executing.clearResult();
    executing.beginExecution();
    executing.loadExecutionData(runRecord(), barsOf(result));
    // Reporting three bars as sent is what lets the chart case expect a chart, where the starting
    // controller still expects the waiting content. No snapshot is ever given to this controller,
    // so its overview keeps waiting.
    executing.updateExecutionProgress(JsonObject{{u"run_id"_s, "run:1:1"}, {u"slot_held"_s, true},
                                                 {u"state"_s, "RUNNING"}, {u"history_bars_sent"_s, 3}});
    BacktestReplayController loaded;
    loaded.loadCashResult(runRecord(), result);
    // The empty fill list selects a different constructor from the default one. The native run
    // then expects the compact toolbar, although its case has neither a workflow nor an awaited
    // execution.
    BacktestReplayController engine(std::vector<ReplayOrderFill>{});
    engine.beginNativeExecution(barsOf(result), u"native"_s, u"run:2:2"_s, {});

    struct Case {
        const char *name;
        // Held by reference, so every controller must be declared before the table and outlive it.
        const BacktestReplayController &controller;
        P panel;
        bool workflow;
        bool awaiting;
        C expected;
    };
    const Case cases[] = {
        {"idle events", idle, P::events, false, false, C::events},
        {"idle trades", idle, P::trades, false, false, C::records},
        {"parameters with a workflow", idle, P::parameters, true, false, C::parameters},
        {"idle parameters, no workflow", idle, P::parameters, false, false, C::placeholder},
        {"idle controls", idle, P::controls, false, false, C::readyControls},
        {"idle chart", idle, P::chart, true, false, C::placeholder},
        {"idle positions", idle, P::positions, true, false, C::surface},
        {"demo controls without workflow", demo, P::controls, false, false, C::readyControls},
        {"starting chart waits", starting, P::chart, true, false, C::execution},
        {"starting overview waits", starting, P::overview, true, false, C::execution},
        {"starting controls", starting, P::controls, true, false, C::execution},
        {"executing chart after a bar", executing, P::chart, true, false, C::chart},
        {"executing positions", executing, P::positions, true, false, C::surface},
        {"executing overview without snapshot", executing, P::overview, true, false, C::execution},
        {"engine execution controls", engine, P::controls, false, false, C::compactToolbar},
        {"loaded controls with workflow", loaded, P::controls, true, false, C::toolbar},
        {"loaded controls awaiting", loaded, P::controls, false, true, C::toolbar},
        {"loaded chart", loaded, P::chart, true, false, C::chart},
        {"loaded overview", loaded, P::overview, true, false, C::overview},
        {"loaded parameters without workflow", loaded, P::parameters, false, false, C::parameters},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Workflow and awaiting are inputs apart from the controller, so one controller can appear
        // in several rows. Parameters without a workflow, for example, give a placeholder when
        // idle but the parameters once a result is loaded.
        EXPECT_EQ(replayPanelContent({.panel = c.panel, .hasWorkflow = c.workflow, .awaitingExecution = c.awaiting},
                                     c.controller),
                  c.expected);
    }
}

TEST(ReplayReadyControlsTest, PlayAndMessageFollowTheWorkflow)
{
    using Play = ReplayReadyControls::Play;
    struct Case {
        const char *name;
        ReplayWorkflowFlags flags;
        bool settings;
        Play play;
        const char *message;
        bool error;
    };
    const ReplayWorkflowFlags none;
    ReplayWorkflowFlags missing{.present = true, .missing = u"请选择策略"_s};
    ReplayWorkflowFlags ready{.present = true};
    ReplayWorkflowFlags reading{.present = true, .loadingResult = true};
    ReplayWorkflowFlags readingMissing{.present = true, .loadingResult = true, .missing = u"请选择数据集"_s};
    ReplayWorkflowFlags failed{.present = true, .loadingResult = true, .errorText = u"Bad state: 失败"_s};
    ReplayWorkflowFlags datasets{.present = true, .datasetsBusy = true};
    // The rows pin the precedence. An error text beats the reading state, and a missing choice
    // beats the reading text, yet reading still disables play even when settings could be opened.
    // A missing choice with settings available shows the general hint and opens them; without
    // settings it shows its own text. Busy datasets disable play but leave the ready message
    // unchanged.
    const Case cases[] = {
        {"no workflow, no settings", none, false, Play::disabled, "请先打开回放设置，选择模型和历史行情", false},
        {"no workflow, settings", none, true, Play::openSettings, "点击播放，选择模型和历史行情后开始回测", false},
        {"missing, settings", missing, true, Play::openSettings, "点击播放，选择模型和历史行情后开始回测", false},
        {"missing, no settings", missing, false, Play::disabled, "请选择策略", false},
        {"ready", ready, true, Play::start, "执行所选策略，行情与账户随回测更新", false},
        {"reading", reading, true, Play::disabled, "正在读取回测结果…", false},
        {"reading with a missing choice", readingMissing, true, Play::disabled, "请选择数据集", false},
        {"failure wins", failed, true, Play::disabled, "Bad state: 失败", true},
        {"datasets busy", datasets, true, Play::disabled, "执行所选策略，行情与账户随回测更新", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayReadyControls made = replayReadyControls(c.flags, c.settings);
        EXPECT_EQ(made.play, c.play);
        EXPECT_EQ(made.message, QString::fromUtf8(c.message));
        EXPECT_EQ(made.messageIsError, c.error);
    }
}

TEST(ReplayFiguresTest, PercentsColumnsAndTexts)
{
    // Halves round up: 0.005 is 0.5 percent and shows 1%, 0.125 is 12.5 and shows 13%, while 0.994
    // is 99.4 and stays at 99%. Only the first element spells out std::pair; it fixes the type for
    // the others.
    for (const auto &[progress, text] : {std::pair{0.0, "0%"}, {0.005, "1%"}, {0.125, "13%"}, {0.994, "99%"}, {1.0, "100%"}})
        EXPECT_EQ(replayPercentText(progress), QString::fromLatin1(text)) << progress;
    // Narrow widths still get one column, and the count stops at six however wide the panel grows.
    for (const auto &[width, columns] : {std::pair{161, 1}, {162, 1}, {400, 2}, {1000, 6}, {5000, 6}})
        EXPECT_EQ(replayCashColumns(width), columns) << width;
    // The step from 449 to 450 goes from three columns straight to five, enough to put the five
    // summary figures in one row.
    for (const auto &[width, columns] : {std::pair{300, 2}, {350, 3}, {449, 3}, {450, 5}})
        EXPECT_EQ(replaySummaryColumns(width), columns) << width;
    EXPECT_EQ(replayProcessedText(6, 300), u"已处理 6 / 300 根"_s);
}

TEST(ReplayPositionsTest, RowsOfCashAndEngineAccounts)
{
    // Supplies the quote currency for every row and the unrealized profit for the cash account,
    // which carries none of its own.
    const JsonObject view = viewJson(R"({"performance":{"unrealized_pnl":"0"},"state":{"config":{"instrument":{"quote_currency":"USDT"}}}})");
    struct Case {
        const char *name;
        const char *account;
        // Rows, keys and signs are parallel lists and need equal lengths, since the loop reads all
        // three with the same index.
        std::vector<std::array<const char *, 7>> rows;
        std::vector<const char *> keys;
        std::vector<int> signs;
    };
    // Average price is cost over quantity, and a short's value is negative: -2 at a cost of 200
    // averages 100.00, is worth -180.00 at mark 90 and gains 20.00. A supplied profit wins over a
    // computed one, so BTC bought at 10 and marked 11 still shows -1.00. The candle close of 12.5
    // marks only the replayed instrument, which is why ETH without a mark shows dashes. The cash
    // row shows the view's zero profit, not 7.50, and zero counts as sign 1.
    const Case cases[] = {
        {"flat cash account", R"({"cash":"100","quantity":"0","cost":"0"})", {}, {}, {}},
        {"short engine position",
         R"({"positions":[{"symbol":"BTC","quantity":"-2","cost":"200","mark":"90"}]})",
         {{"BTC", "做空", "2", "100.00", "90.00", "-180.00 USDT", "+20.00 USDT"}},
         {""},
         {1}},
        {"another symbol without a mark",
         R"({"positions":[{"symbol":"ETH","quantity":"1","cost":"10"}]})",
         {{"ETH", "做多", "1", "10.00", "--", "--", "--"}},
         {""},
         {0}},
        {"cash position marks at the candle, zero profit",
         R"({"cash":"100","quantity":"3","cost":"30"})",
         {{"BTC", "做多", "3", "10.00", "12.50", "37.50 USDT", "0.00 USDT"}},
         {""},
         {1}},
        {"two positions are keyed by code and side",
         R"({"positions":[{"symbol":"BTC","quantity":"1","cost":"10","mark":"11","unrealized_pnl":"-1"},)"
         R"({"symbol":"ETH","side":"short","quantity":"4","cost":"8","mark":"2","unrealized_pnl":"0.5"}]})",
         {{"BTC", "做多", "1", "10.00", "11.00", "11.00 USDT", "-1.00 USDT"},
          {"ETH", "做空", "4", "2.00", "2.00", "-8.00 USDT", "+0.50 USDT"}},
         {"-BTC-做多", "-ETH-做空"},
         {-1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayPositions made = replayPositions({.account = viewJson(c.account),
                                                      .loaded = true,
                                                      .instrument = u"BTC"_s,
                                                      .currentClose = 12.5,
                                                      .resultView = view});
        ASSERT_FALSE(made.waitingText);
        // Asserted rather than expected, because the loops below index into the made rows and
        // would run past a shorter list.
        ASSERT_EQ(made.rows.size(), c.rows.size());
        for (size_t r = 0; r < c.rows.size(); ++r) {
            for (size_t i = 0; i < 7; ++i)
                EXPECT_EQ(made.rows[r].cells[i], QString::fromUtf8(c.rows[r][i])) << r << ":" << i;
            EXPECT_EQ(made.rows[r].key, QString::fromUtf8(c.keys[r]));
            EXPECT_EQ(made.rows[r].pnlSign, c.signs[r]);
        }
    }
    // Without a sample: the reason, by state.
    EXPECT_EQ(*replayPositions({.executing = true}).waitingText, u"正在等待本次回测的首个持仓快照…"_s);
    // With nothing executing and nothing loaded, the text asks the user to start or load a replay.
    EXPECT_EQ(*replayPositions(ReplayPositionsInputs{}).waitingText, u"请先开始回测或加载历史回放"_s);
    // Cash alone, with neither a quantity nor a position list, is no sample even in a loaded
    // record. The flat account above differs: its quantity of "0" is a sample, giving an empty
    // table and no waiting text.
    EXPECT_EQ(*replayPositions({.account = viewJson(R"({"cash":"1"})"), .loaded = true}).waitingText,
              u"此记录未提供当前位置的持仓采样"_s);
}

TEST(ReplayTradeCellsTest, FillsAsTableRows)
{
    ReplayOrderFill whole;
    whole.id = u"f1"_s;
    whole.timeMs = 1704067260000; // 2024-01-01 00:01:00 UTC
    whole.price = 3476.2;
    whole.quantity = 10;
    whole.fee = u"0.5"_s;
    whole.netPnl = u"12.5"_s;
    whole.returnRatio = u"0.0125"_s;
    // Copied from the full fill and then stripped of fee, profit and return, so the optional
    // columns are tested as absent rather than zero.
    ReplayOrderFill half = whole;
    half.isBuy = false;
    half.quantity = 2.5;
    half.price = 99.999;
    half.fee.reset();
    half.netPnl.reset();
    half.returnRatio.reset();
    // Still a sell underneath; an explicit side label replaces the word derived from isBuy.
    ReplayOrderFill labelled = half;
    labelled.sideLabel = u"平仓"_s;
    // Becomes a string list so that a mismatch prints the whole row. The 3 is the row number
    // expected in the first cell.
    const auto row = [](const ReplayOrderFill &fill, const QString &currency) {
        const std::array<QString, 8> cells = replayTradeCells(fill, 3, currency);
        return QStringList(cells.begin(), cells.end());
    };
    EXPECT_EQ(row(whole, u"USDT"_s), (QStringList{u"3"_s, u"2024-01-01 00:01:00"_s, u"买入"_s, u"10"_s, u"3476.20"_s,
                                                  u"0.50 USDT"_s, u"+12.50 USDT"_s, u"+1.25%"_s}));
    // The price 99.999 rounds to 100.00, while the quantity keeps its own digits as 2.5. Absent
    // values show plain dashes.
    EXPECT_EQ(row(half, u""_s), (QStringList{u"3"_s, u"2024-01-01 00:01:00"_s, u"卖出"_s, u"2.5"_s, u"100.00"_s, u"--"_s,
                                            u"--"_s, u"--"_s}));
    EXPECT_EQ(row(labelled, u""_s).at(2), u"平仓"_s);
    EXPECT_EQ(row(whole, u""_s).at(5), u"0.50"_s) << "no currency leaves no blank";
}

TEST(QuantReplayFillRowTest, FadesSlidesAndTintsOverTheReveal)
{
    struct Case {
        double progress;
        double opacity;
        double offset;
        double tint;
    };
    // Opacity and offset finish at 0.35 of the reveal, but the tint fades in a straight line to
    // the end: 0.16 times 0.65 is 0.104. A progress of -1 looks the same as 0.
    for (const Case &c : {Case{0, 0, 5, 0.16}, Case{0.35, 1, 0, 0.104}, Case{1, 1, 0, 0}, Case{-1, 0, 5, 0.16}}) {
        SCOPED_TRACE(c.progress);
        const QuantReplayFillRowLook look = quantReplayFillRowLook(c.progress);
        EXPECT_NEAR(look.opacity, c.opacity, 1e-9);
        EXPECT_NEAR(look.offset, c.offset, 1e-9);
        EXPECT_NEAR(look.tint, c.tint, 1e-9);
    }
    // A linear fade would reach about 0.286 here, so a greater value shows the curve is
    // front-loaded.
    const QuantReplayFillRowLook early = quantReplayFillRowLook(0.1);
    EXPECT_GT(early.opacity, 0.1 / 0.35) << "ease-out settles early";
}

TEST_F(ReplayViewModelTest, SummaryAndCashFigures)
{
    BacktestReplayController idle;
    idle.clearResult();
    // With no result the ratios show dashes, but the last figure is a count and shows 0.
    const std::vector<ReplayFigure> summary = replaySummaryFigures(idle);
    ASSERT_EQ(summary.size(), 5u);
    EXPECT_EQ(summary[0].value, u"--"_s);
    EXPECT_EQ(summary[0].sign, 0);
    EXPECT_EQ(summary[2].label, u"夏普比率"_s);
    EXPECT_EQ(summary[2].value, u"--"_s);
    EXPECT_EQ(summary[4].value, u"0"_s);

    // Total and closed profit differ on purpose: the first figure must show the closed -3.5, not
    // the total of 0.
    const QuantReplayResultView flat(viewJson(
        R"({"performance":{"total_pnl":"0","closed_pnl":"-3.5","total_return_ratio":"0","max_drawdown_ratio":"0.1",)"
        R"("max_drawdown_amount":"10","initial_equity":"100000","final_equity":"100000","realized_pnl":"2",)"
        R"("unrealized_pnl":"-2","total_fees":"0.2","win_ratio":"0.5","fill_count":3},)"
        R"("state":{"config":{"instrument":{"quote_currency":"USDT"}}}})"));
    const std::vector<ReplayFigure> figures = replayCashFigures(flat);
    ASSERT_EQ(figures.size(), 12u);
    const QStringList values = [&] {
        QStringList made;
        for (const ReplayFigure &figure : figures)
            made << figure.value;
        return made;
    }();
    // Profits carry a plus or minus sign, while drawdown, equity and fees stay unsigned. The last
    // figure has no source in this JSON, hence the dashes.
    EXPECT_EQ(values, (QStringList{u"-3.50 USDT"_s, u"0.00%"_s, u"10.00%"_s, u"10.00 USDT"_s, u"100000.00 USDT"_s,
                                   u"100000.00 USDT"_s, u"+2.00 USDT"_s, u"-2.00 USDT"_s, u"0.20 USDT"_s, u"50.00%"_s,
                                   u"3"_s, u"--"_s}));
    // The sign follows the closed profit shown in this figure. A zero return below gives 0, unlike
    // a position row, where zero profit gives 1.
    EXPECT_EQ(figures[0].sign, -1);
    EXPECT_EQ(figures[1].sign, 0) << "a total profit of exactly zero is not coloured";
}

} // namespace
} // namespace tavrin
