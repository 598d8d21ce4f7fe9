// "回测回放" reached as a trader reaches it: signed in to the local back end,
// "algo_trade" opened in the workbench, a CSV imported in "数据管理" and
// taken with "用于回测", the strategy imported through "回放设置" and run in
// the application's own Python by Play; the replay's figures then read as
// worked out by hand. Virtual clock; the engine's children follow the wall.
#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_view_model.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_run_fixture.h"
#include "app/modules/home/views/full_desktop_backtest_replay/quant_replay_fill_row.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/replay_slider_drag.h"
#include "app/quant/presentation/quant_dataset_table.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/widgets/chart/financial_animated_number.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>

#include <algorithm>
#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The bars close before the virtual clock's start, as imported bars must.
const QDateTime kFirstBar(QDate(2023, 12, 30), QTime(0, 0), QTimeZone::utc());
constexpr int kBars = 1100;

class QuantReplayHomeFlow : public test::QuantFlowFixture {
protected:
    std::optional<QString> runtimeDirectory() const override { return test::buildPath(u"bundle/Resources/quant_runtime"_s); }

    FullDesktopQuantDashboard *dashboard() const { return named<FullDesktopQuantDashboard>(u"fullDesktopQuantDashboard"_s); }

    QString figure(const QString &label) const
    {
        const auto *number = named<FinancialAnimatedNumber>(u"replay-result-"_s + label);
        return number ? number->text() : u"(none)"_s;
    }

    QString labelText(const QString &name) const
    {
        const auto *label = named<QLabel>(name);
        return label ? label->text() : u"(none)"_s;
    }

    // The cells of each shown table row keyed from the prefix, a row a text.
    QStringList rowTexts(const QString &prefix) const
    {
        QStringList texts;
        for (QuantReplayFillRow *row : window->findChildren<QuantReplayFillRow *>()) {
            if (!row->isVisible() || !row->objectName().startsWith(prefix))
                continue;
            QStringList cells;
            for (const QuantReplayFillRow::Cell &cell : row->cells())
                cells << cell.text;
            texts << cells.join(u' ');
        }
        return texts;
    }

    // The twelve figures of the overview, in their order.
    QStringList figures() const
    {
        QStringList shown;
        for (const char16_t *label : {u"平仓盈亏（不含手续费）", u"总收益率", u"最大回撤", u"最大回撤金额", u"初始资金", u"当前权益",
                                      u"已实现盈亏", u"未实现盈亏", u"手续费合计", u"胜率", u"成交笔数", u"卖出成交"})
            shown << figure(QString::fromUtf16(label));
        return shown;
    }
};

TEST_F(QuantReplayHomeFlow, FromAlgoTradeACsvUsedForBacktestAndAnImportedStrategyPlayAndReplayWithTheirHandWorkedFigures)
{
    ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1440, 900}));
    FullDesktopQuantDashboardState &state = dashboard()->state();

    // Idle: nothing chosen yet.
    ASSERT_TRUE(click(u"quant-section-回测回放"_s));
    ASSERT_TRUE(frameUntil([&] {
        return labelText(u"replay-panel-message"_s) == fullDesktopText(u"请在回放设置选择行情和策略，然后点击播放。"_s);
    })) << labelText(u"replay-panel-message"_s).toStdString();

    // 1,100 minute bars closing 100, 101, … 1199 (more than one delivery
    // of bars to the worker), imported in "数据管理"
    // and taken with "用于回测", which goes back to the replay.
    QByteArray csv = "instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n";
    for (int n = 0; n < kBars; ++n)
        csv += test::barLine(u"BTCUSDT"_s, n, (100 + n) * 100, kFirstBar).toUtf8() + '\n';
    picker->answers.push_back(test::writeFile(dir, u"bars.csv"_s, csv));
    ASSERT_TRUE(click(u"quant-section-数据管理"_s));
    ASSERT_TRUE(click(u"dataset-open-import"_s));
    ASSERT_TRUE(click(u"dataset-import-tab-csv"_s));
    ASSERT_TRUE(click(u"dataset-import"_s));
    QTest::keyClicks(waitFor<QLineEdit>(u"csv-import-计价币种"_s), u"USDT"_s);
    ASSERT_TRUE(click(u"dataset-confirm-import"_s));
    ASSERT_TRUE(frameUntil([&] { return panel() && panel()->table()->rows().rowCount() == 1 && !openDialog(); }));
    QuantDatasetTable *table = panel()->table();
    const QString datasetId = table->rows().rowAt(0).datasetId;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->viewButtonRect(0).center());
    ASSERT_TRUE(click(u"use-"_s + datasetId));
    ASSERT_TRUE(frameUntil([&] { return state.activeSection() == u"回测回放"_s && state.replayWorkflow(); }));
    QuantReplayWorkflow &workflow = *state.replayWorkflow();
    ASSERT_TRUE(frameUntil([&] { return workflow.service().datasets().selectedDatasetId() == datasetId; }));

    // The fixture's strategy (buy 1 on its second bar, sell it on its
    // fifth), held a wall second in the second delivery so that the count
    // of the first is seen, imported through "回放设置".
    QByteArray source(replayrun::tradingStrategy);
    source.replace("        self.bars += 1\n", "        self.bars += 1\n        if self.bars == 600:\n            time.sleep(1)\n");
    picker->answers.push_back(test::writeFile(dir, u"trader.py"_s, "import time\n" + source));
    ASSERT_TRUE(click(u"replay-open-settings"_s));
    ASSERT_TRUE(click(u"replay-import-strategy"_s));
    ASSERT_NE(waitFor<QLineEdit>(u"replay-import-name"_s), nullptr);
    ASSERT_TRUE(click(u"replay-import-save"_s));
    ASSERT_TRUE(frameUntil([&] { return workflow.strategyId().has_value() && !workflow.missing().has_value(); }))
        << workflow.missing().value_or(QString()).toStdString();
    ASSERT_TRUE(click(u"replay-settings-done"_s));
    ASSERT_TRUE(frameUntil([&] { return openDialog() == nullptr; }));

    // Play runs it: the processed count rises, the chart follows from the
    // first bar, and the verified result loads at its end.
    BacktestReplayController &replay = state.replayController();
    ASSERT_TRUE(click(u"replay-play"_s));
    // The processed counts shown, in the order seen.
    std::vector<int> processed;
    bool liveChart = false;
    ASSERT_TRUE(test::waitUntilAtWallPace(
        clock,
        [&] {
            const int bars = replay.executionBars();
            if (replay.executing() && labelText(u"replay-execution-processed"_s) ==
                                          fullDesktopText(replayProcessedText(bars, replay.executionTotalBars())) &&
                (processed.empty() || processed.back() != bars))
                processed.push_back(bars);
            if (replay.executing() && replay.visibleCount() >= 1 && named<QLabel>(u"replay-chart-live"_s) &&
                labelText(u"replay-chart-position"_s) ==
                    fullDesktopText(replayPositionText(replay.visibleCount(), replay.candleCount())))
                liveChart = true;
            return replay.cashResult().has_value() || workflow.errorText().has_value();
        },
        60000))
        << "the backtest never finished";
    ASSERT_EQ(workflow.errorText(), std::nullopt) << workflow.errorText()->toStdString();
    // The worker takes its bars in deliveries of up to 512: the count rises
    // through at least the first of them to all.
    ASSERT_GE(processed.size(), 3u);
    EXPECT_EQ(processed.front(), 0);
    EXPECT_EQ(processed.back(), kBars);
    EXPECT_TRUE(std::adjacent_find(processed.begin(), processed.end(), std::greater_equal<>()) == processed.end())
        << "the count only rises";
    EXPECT_TRUE(liveChart) << "the chart followed the run, marked as following it";
    ASSERT_TRUE(frameUntil([&] { return replay.reachedEnd() && figure(u"成交笔数"_s) == u"2"_s; }));

    // By hand: a signal fills at the next bar's open, so the buy on bar 2
    // (close 101) fills at 102 and the sell on bar 5 at 105; fees are
    // 0.1 % each way (0.102 and 0.105), the buy's fee part of the held
    // position's cost until it is sold.
    // Mid-way, after the fourth bar (close 103), one held at 102.102:
    // unrealised 0.898, nothing realised or closed, equity 100,000.898
    // (a return of 0.000898 %); the deepest fall so far is the buy's fee
    // on its own bar, 0.102 (0.000102 %); no trade closed, so no win rate.
    ASSERT_TRUE(replay.paused());
    QPointer<QSlider> slider = waitFor<QSlider>(u"replay-progress-slider"_s);
    ASSERT_NE(slider, nullptr);
    // A drag far left, then Home: 1,100 bars are more than the slider's
    // pixels.
    test::dragSlider(*slider, 0);
    ASSERT_TRUE(frameUntil([&] { return replay.visibleCount() < 100; })) << replay.visibleCount();
    slider = waitFor<QSlider>(u"replay-progress-slider"_s);
    ASSERT_NE(slider, nullptr);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    ASSERT_TRUE(frameUntil([&] { return replay.visibleCount() == 1; })) << replay.visibleCount();
    for (int step = 2; step <= 4; ++step) {
        ASSERT_TRUE(click(u"replay-step"_s));
        ASSERT_TRUE(frameUntil([&] { return replay.visibleCount() == step; }));
    }
    ASSERT_TRUE(frameUntil([&] { return figure(u"成交笔数"_s) == u"1"_s; }));
    EXPECT_EQ(figures(), QStringList({u"0.00 USDT"_s, u"+0.0009%"_s, u"0.0001%"_s, u"0.10 USDT"_s, u"100000.00 USDT"_s,
                                      u"100000.90 USDT"_s, u"0.00 USDT"_s, u"+0.90 USDT"_s, u"0.10 USDT"_s, u"--"_s, u"1"_s,
                                      u"0"_s}));

    // The position held: 1 long at its cost of 102.102, marked at the
    // close of 103, 0.898 up.
    replay.selectRecordsTab(0);
    QStringList held;
    ASSERT_TRUE(frameUntil([&] {
        held = rowTexts(u"replay-position-row"_s);
        return held.size() == 1;
    }));
    EXPECT_EQ(held, QStringList({u"BTCUSDT "_s + fullDesktopText(u"做多"_s) + u" 1 102.10 103.00 103.00 USDT +0.90 USDT"_s}));

    // At the end: closed +3 before fees, 3 − 0.207 = 2.793 realised, equity
    // 100,002.793 (0.002793 %), fees 0.207; the one trade won; the fall
    // stays the first fee's.
    replay.seek(1);
    ASSERT_TRUE(frameUntil([&] { return replay.visibleCount() == kBars && figure(u"成交笔数"_s) == u"2"_s; }));
    EXPECT_EQ(figures(), QStringList({u"+3.00 USDT"_s, u"+0.0028%"_s, u"0.0001%"_s, u"0.10 USDT"_s, u"100000.00 USDT"_s,
                                      u"100002.79 USDT"_s, u"+2.79 USDT"_s, u"0.00 USDT"_s, u"0.21 USDT"_s, u"100.00%"_s,
                                      u"2"_s, u"1"_s}));

    // The trade table: the buy at 102 and the sell at 105, their fees
    // 0.102 and 0.105 shown to the cent (half to even), the sell's net
    // 2.793 on the 102.102 the position cost.
    replay.selectRecordsTab(1);
    QStringList trades;
    ASSERT_TRUE(frameUntil([&] {
        trades = rowTexts(u"replay-fill-"_s);
        return trades.size() == 2;
    }));
    trades.sort();
    EXPECT_EQ(trades, QStringList({u"1 2023-12-30 00:02:00 "_s + fullDesktopText(u"买入开多"_s) + u" 1 102.00 0.10 USDT -- --"_s,
                                   u"2 2023-12-30 00:05:00 "_s + fullDesktopText(u"卖出平多"_s) +
                                       u" 1 105.00 0.10 USDT +2.79 USDT +2.74%"_s}));
    EXPECT_NE(fullDesktopText(u"买入开多"_s), u"买入开多"_s) << "the side reads in the interface's language";
}

} // namespace
} // namespace tavrin
