#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/quant_replay_fill_row.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_chart_body.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_shown_fills.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_view_parts.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_console.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_surface.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/chart/chart_period_button.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/theme_scope.h"
#include "app/widgets/overlay/dimmed_backdrop.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "candlegraph/view/k_chart_widget.h"
#include "support/paint_counts.h"
#include "support/test_support.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QDateTime>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>

#include <map>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QString minute(int i)
{
    return QDateTime::fromSecsSinceEpoch(1704067200 + qint64(i) * 60, QTimeZone::utc()).toString(Qt::ISODate);
}

// An engine replay of one-minute bars (40 unless told) closing at
// 100 + (i mod 10), a buy at every bar 3 + 6k and a sell three bars later,
// one log entry a bar.
BacktestReplayController::NativeReplay engineReplay(int barCount = 40)
{
    BacktestReplayController::NativeReplay replay;
    for (int i = 0; i < barCount; ++i) {
        const QString close = QString::number(100 + i % 10);
        replay.bars.push_back(JsonObject{{u"instrument_id"_s, "BTCUSDT"}, {u"timeframe"_s, "1m"},
                                         {u"open_time"_s, minute(i)}, {u"close_time"_s, minute(i + 1)},
                                         {u"open"_s, close}, {u"high"_s, QString::number(101 + i % 10)},
                                         {u"low"_s, QString::number(99 + i % 10)}, {u"close"_s, close},
                                         {u"volume"_s, "10"}});
        QuantReplayLog log;
        log.id = u"log-%1"_s.arg(i + 1);
        log.time = minute(i);
        log.title = u"K线推进"_s;
        log.message = u"收盘 "_s + close;
        log.barIndex = i + 1;
        log.sequence = i;
        replay.logs.push_back(log);
    }
    for (int bar = 3; bar <= barCount; bar += 3) {
        ReplayOrderFill fill;
        fill.id = u"fill-%1"_s.arg(bar);
        fill.barIndex = bar;
        fill.timeMs = QDateTime::fromString(minute(bar - 1), Qt::ISODate).toMSecsSinceEpoch();
        fill.isBuy = bar % 2 == 1;
        fill.price = 100 + (bar - 1) % 10;
        fill.quantity = 1;
        replay.fills.push_back(fill);
    }
    replay.name = u"均线"_s;
    replay.runId = u"run:1:1"_s;
    replay.instrument = u"BTCUSDT"_s;
    return replay;
}

// The engine replay with the account sampled at every bar, holding one
// BTCUSDT at a cost of 102, marked at the bar's close, over the bars told.
BacktestReplayController::NativeReplay replayHolding(const std::function<bool(int bar)> &held)
{
    BacktestReplayController::NativeReplay replay = engineReplay();
    std::vector<JsonObject> fills;
    std::vector<JsonObject> points;
    for (const ReplayOrderFill &fill : replay.fills)
        fills.push_back(JsonObject{{u"bar_index"_s, fill.barIndex.value_or(0)}, {u"side"_s, fill.isBuy ? u"buy"_s : u"sell"_s}});
    for (int bar = 1; bar <= 40; ++bar) {
        JsonArray positions;
        const QString close = QString::number(100 + (bar - 1) % 10);
        if (held(bar))
            positions.append(JsonObject{{u"symbol"_s, "BTCUSDT"}, {u"quantity"_s, "1"}, {u"cost"_s, "102"}, {u"mark"_s, close}});
        points.push_back(JsonObject{{u"bar_index"_s, bar},
                                    {u"equity"_s, "100000"},
                                    {u"fees"_s, "0"},
                                    {u"unrealized_pnl"_s, "0"},
                                    {u"positions"_s, positions}});
    }
    replay.performance = QuantReplayPerformance::native(u"USDT"_s, fills, u"100000"_s, points);
    return replay;
}

// The engine replay with the account sampled at every bar: 10,000 + bar^2.
BacktestReplayController::NativeReplay sampledReplay()
{
    BacktestReplayController::NativeReplay replay = engineReplay();
    std::vector<JsonObject> points;
    for (int bar = 0; bar <= 40; ++bar)
        points.push_back(JsonObject{{u"bar_index"_s, bar}, {u"equity"_s, QString::number(10000 + bar * bar)}, {u"fees"_s, "0"}});
    replay.performance = QuantReplayPerformance::native(u"USDT"_s, {}, u"10000"_s, points);
    return replay;
}

// A log of one "K线推进" entry a bar, each with the given message.
std::vector<QuantReplayLog> barLog(int count, const std::function<QString(int)> &message)
{
    std::vector<QuantReplayLog> entries;
    for (int i = 0; i < count; ++i) {
        QuantReplayLog entry;
        entry.id = QString::number(i);
        entry.time = minute(i);
        entry.title = u"K线推进"_s;
        entry.message = message(i);
        entry.barIndex = i + 1;
        entry.sequence = i;
        entries.push_back(entry);
    }
    return entries;
}

// Panels of the replay view over a real controller holding a verified cash
// result of 40 one-minute bars, on virtual time.
class BacktestReplayViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(u"zh"_s, u"CN"_s));
        controller.loadNativeReplay(engineReplay());
        controller.seek(1);
    }
    void TearDown() override
    {
        delete window;
        QApplication::processEvents();
        TranslationLocale::apply(previous);
    }

    FullDesktopBacktestReplay *show(BacktestReplayPanel panel, QSize size = {900, 400},
                                    FullDesktopBacktestReplayInputs inputs = {})
    {
        delete window;
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        inputs.panel = panel;
        inputs.controller = &controller;
        auto *view = new FullDesktopBacktestReplay(std::move(inputs), window);
        column->addWidget(view);
        window->resize(size);
        window->show();
        frames(2);
        return view;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock.advanceBy(17ms);
            QApplication::processEvents();
        }
    }

    // "回放设置" over the window, once the dialog's picture stands for the
    // view.
    DimmedBackdrop *openDialogOver(QWidget &view)
    {
        startDetached(
            [](QWidget *host) -> QCoro::Task<void> {
                co_await showFullDesktopDialog<bool>(host, u"回放设置"_s, new QLabel(u"设置"_s), u"完成"_s,
                                                     [] { return true; });
            }(window),
            u"a dialog over the replay"_s);
        frames(2);
        return DimmedBackdrop::covering(view);
    }

    // Frames until the dialog's picture is taken again (its period is 2 s).
    void waitForThePictureToFollow(const DimmedBackdrop &cover)
    {
        const int pictures = cover.pictures();
        for (int i = 0; i < 200 && cover.pictures() == pictures; ++i)
            frames(1);
    }

    // A rebuilt view leaves its old content, hidden, until its deferred
    // deletion: only a shown one counts.
    template <typename T = QWidget>
    T *shown(const QString &name = {}) const
    {
        for (T *found : window->findChildren<T *>(name))
            if (found->isVisible())
                return found;
        return nullptr;
    }

    // The table rows whose name starts so, shown or not.
    QList<QuantReplayFillRow *> rowsNamed(const QString &prefix) const
    {
        QList<QuantReplayFillRow *> rows;
        for (auto *row : window->findChildren<QuantReplayFillRow *>())
            if (row->objectName().startsWith(prefix))
                rows << row;
        return rows;
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    BacktestReplayController controller{std::vector<ReplayOrderFill>{}};
    QWidget *window = nullptr;
    AppLocale previous = TranslationLocale::fallback();
};

TEST_F(BacktestReplayViewTest, ToolbarIsFullFromElevenHundredPixels)
{
    for (const auto &[width, full] : {std::pair{1099, false}, {1100, true}}) {
        SCOPED_TRACE(width);
        FullDesktopBacktestReplay *view = show(BacktestReplayPanel::controls, {width, 200});
        ASSERT_EQ(view->content(), ReplayPanelContent::toolbar);
        EXPECT_EQ(shown(u"replay-toolbar"_s) != nullptr, full);
        EXPECT_EQ(shown(u"replay-compact-toolbar"_s) != nullptr, !full);
        auto *play = shown<QPushButton>(u"replay-play"_s);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->text(), u"重播"_s) << "at the end";
    }
    // Narrowing the full toolbar switches it over.
    window->resize(1099, 200);
    frames(2);
    EXPECT_NE(shown(u"replay-compact-toolbar"_s), nullptr);
}

TEST_F(BacktestReplayViewTest, PlayingRefreshesInPlaceAtMostOncePerFrame)
{
    FullDesktopBacktestReplay *view = show(BacktestReplayPanel::controls, {1200, 200});
    QTest::mouseClick(shown<QPushButton>(u"replay-play"_s), Qt::LeftButton);
    EXPECT_FALSE(controller.paused());
    EXPECT_EQ(controller.cursor(), 1) << "a replay from the end starts at candle 1";
    frames(1);
    controller.setSpeed(u"20x"_s);
    const int builds = view->builds();
    const int refreshes = view->refreshes();
    // 20 candles a second: 50 ms each, three frames apart.
    for (int i = 0; i < 30; ++i)
        frames(1);
    EXPECT_GT(controller.cursor(), 9);
    EXPECT_LE(view->refreshes() - refreshes, 30) << "at most one refresh a display frame";
    EXPECT_EQ(view->builds(), builds) << "the same content, refreshed in place";
    auto *percent = shown<QLabel>(u"replay-progress-percent"_s);
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->text(), replayPercentText(controller.progress()));
    auto *slider = shown<QSlider>(u"replay-progress-slider"_s);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maximum(), 39) << "one division per candle";
    EXPECT_EQ(slider->value(), controller.cursor() - 1);

    // A drag seeks to the candle under the thumb; a step moves one.
    slider->setValue(20);
    EXPECT_EQ(controller.cursor(), 21);
    controller.pause();
    QTest::mouseClick(shown<QPushButton>(u"replay-step"_s), Qt::LeftButton);
    EXPECT_EQ(controller.cursor(), 22);
}

// The seven panels change together at each bar of a play. Were each to
// refresh as soon as it may, the frame of each bar would refresh them all;
// they spread over the fade's frames instead: the chart and its controls
// at each bar, the others in pairs on the three frames after the fade's,
// about every bar.
TEST_F(BacktestReplayViewTest, APlaysBarsRefreshTheSevenPanelsSpreadOverTheFadesFrames)
{
    delete window;
    window = new QWidget;
    auto *column = new QVBoxLayout(window);
    std::vector<FullDesktopBacktestReplay *> views;
    for (const BacktestReplayPanel panel : kBacktestReplayPanels) {
        views.push_back(new FullDesktopBacktestReplay({.panel = panel, .controller = &controller}, window));
        column->addWidget(views.back());
    }
    window->resize(1400, 1400);
    window->show();
    frames(2);
    controller.seek(0);
    controller.setSpeed(u"20x"_s);
    controller.play();
    frames(4);

    std::vector<int> refreshes;
    for (const FullDesktopBacktestReplay *view : views)
        refreshes.push_back(view->refreshes());
    std::map<quint64, int> panelsOnFrame;
    std::vector<int> refreshed(views.size(), 0);
    // A second of play, a millisecond at a time: 20 bars.
    for (int ms = 0; ms < 1000; ++ms) {
        clock.advanceBy(1ms);
        QApplication::processEvents();
        for (size_t i = 0; i < views.size(); ++i) {
            if (views[i]->refreshes() == refreshes[i])
                continue;
            refreshed[i] += views[i]->refreshes() - refreshes[i];
            panelsOnFrame[clock.displayFrame()] += views[i]->refreshes() - refreshes[i];
            refreshes[i] = views[i]->refreshes();
        }
    }
    EXPECT_GE(controller.cursor(), 20);
    for (size_t i = 0; i < views.size(); ++i)
        EXPECT_GE(refreshed[i], 14) << toString(kBacktestReplayPanels[i]).toStdString() << " refreshes for every bar or two";
    int most = 0;
    for (const auto &[frame, panels] : panelsOnFrame)
        most = std::max(most, panels);
    EXPECT_LE(most, 4) << "a frame refreshes the chart and its controls with at most two of the others";
}

TEST_F(BacktestReplayViewTest, StopAsksAndCancelKeepsTheReplay)
{
    show(BacktestReplayPanel::controls, {1200, 200});
    controller.seek(0.5);
    frames(1);
    const int cursor = controller.cursor();
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        auto *stop = shown<QPushButton>(u"replay-stop"_s);
        ASSERT_NE(stop, nullptr);
        QTest::mouseClick(stop, Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(window) != nullptr; }));
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window);
        if (confirm)
            route->frame()->pressConfirm();
        else
            route->frame()->pressDismiss();
        ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(window) == nullptr; }));
        frames(1);
        EXPECT_EQ(controller.cursor(), confirm ? 1 : cursor);
    }
}

// Under a dialog's dimmed picture a playing panel works nothing out: its
// changes wait until the picture follows, and the picture taken then, like
// the panel once the dialog goes, shows the current candle.
TEST_F(BacktestReplayViewTest, UnderADialogsPictureAPlayingPanelRefreshesOnlyAsThePictureFollows)
{
    FullDesktopBacktestReplay *view = show(BacktestReplayPanel::controls, {1200, 200});
    controller.seek(0);
    controller.setSpeed(u"5x"_s);
    controller.play();
    frames(1);
    DimmedBackdrop *cover = openDialogOver(*view);
    ASSERT_NE(cover, nullptr) << "the dialog's picture stands for the panel";
    // The candle the panel shows (a rebuilt body makes a new slider).
    const auto shownCandle = [&] {
        auto *slider = shown<QSlider>(u"replay-progress-slider"_s);
        return slider ? slider->value() + 1 : -1;
    };
    const int refreshes = view->refreshes();
    const int pictures = cover->pictures();
    const int candle = shownCandle();
    ASSERT_GE(candle, 1);
    frames(30);
    EXPECT_GT(controller.cursor(), candle + 1) << "the replay plays on";
    EXPECT_EQ(view->refreshes(), refreshes) << "nothing worked out under the picture";
    EXPECT_EQ(shownCandle(), candle);

    waitForThePictureToFollow(*cover);
    EXPECT_EQ(cover->pictures(), pictures + 1) << "the picture followed";
    EXPECT_EQ(view->refreshes(), refreshes + 1) << "one refresh for the whole period";
    // Refreshed in time for the new picture: at most the tick of that same
    // frame later.
    EXPECT_GE(shownCandle(), controller.cursor() - 1);
    EXPECT_GT(shownCandle(), candle + 1);

    frames(10);
    controller.pause();
    FullDesktopDialogRoute::topOf(window)->frame()->pressDismiss();
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(window) == nullptr; }));
    frames(2);
    EXPECT_EQ(DimmedBackdrop::covering(*view), nullptr);
    EXPECT_EQ(shownCandle(), controller.cursor()) << "shown again, the panel shows what it put off";
}

// Catching up with what it put off under a dialog's picture, a panel shows
// where the replay stands at once, as after a seek: nothing morphs or rolls
// over the dialog into the next picture. In the open, the same candles move.
TEST_F(BacktestReplayViewTest, ACatchUpUnderADialogsPictureStartsNoAnimation)
{
    for (const BacktestReplayPanel panel : {BacktestReplayPanel::positions, BacktestReplayPanel::overview}) {
        SCOPED_TRACE(int(panel));
        controller.loadNativeReplay(sampledReplay());
        controller.seek(0);
        controller.setSpeed(u"5x"_s);
        FullDesktopBacktestReplay *view = show(panel, {700, 420});
        const auto moving = [&] {
            if (auto *terrain = shown<QuantReplaySurface>(); terrain && terrain->state().morphing())
                return true;
            for (FinancialAnimatedNumber *number : window->findChildren<FinancialAnimatedNumber *>())
                if (number->isVisible() && (number->isRolling() || number->isSliding()))
                    return true;
            return false;
        };
        controller.play();
        const int from = controller.cursor();
        for (int i = 0; i < 80 && controller.cursor() == from; ++i)
            frames(1);
        frames(1);
        EXPECT_TRUE(moving()) << "a new candle moves the panel in the open";

        DimmedBackdrop *cover = openDialogOver(*view);
        ASSERT_NE(cover, nullptr);
        const int pictures = cover->pictures();
        const int candle = controller.cursor();
        waitForThePictureToFollow(*cover);
        ASSERT_EQ(cover->pictures(), pictures + 1);
        EXPECT_GT(controller.cursor(), candle + 1) << "the catch-up covers several candles";
        EXPECT_FALSE(moving()) << "the catch-up stands at the current candle";
        FullDesktopDialogRoute::topOf(window)->frame()->pressDismiss();
        ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(window) == nullptr; }));
    }
}

TEST_F(BacktestReplayViewTest, AwaitingAnExecutionTheCompactToolbarOnlyExecutes)
{
    controller.clearResult();
    int executed = 0;
    FullDesktopBacktestReplay *view =
        show(BacktestReplayPanel::controls, {1200, 200}, {.awaitingExecution = true, .onExecute = [&] { ++executed; }});
    ASSERT_EQ(view->content(), ReplayPanelContent::readyControls);
    auto *play = shown<QPushButton>(u"replay-play"_s);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->text(), u"播放"_s);
    EXPECT_FALSE(shown<QPushButton>(u"replay-step"_s)->isEnabled());
    EXPECT_FALSE(shown<QPushButton>(u"replay-stop"_s)->isEnabled());
    auto *slider = shown<QSlider>(u"replay-progress-slider"_s);
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(shown<FinancialAnimatedNumber>(u"replay-progress-percent"_s)->text(), u"进度 0%"_s);
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(executed, 1);
}

// A row given the cells it shows asks for no repaint; one that changes
// paints as a row made with its new cells and width does (its cut texts are
// not kept past a change of cells or width).
TEST(QuantReplayFillRowTest, EqualCellsAskForNoRepaintAndChangesPaintAsANewRow)
{
    using Cells = std::vector<QuantReplayFillRow::Cell>;
    // A language change an earlier test posted repaints every window it
    // reaches: it lands before the row is made, not among the row's paints.
    QCoreApplication::sendPostedEvents();
    const Cells cells{{u"BTC-USDT 多头持仓"_s, QColor()}, {u"102.00"_s, QColor(Qt::red)}, {u"+12.50"_s, QColor()}};
    const std::vector<int> weights{3, 2, 2};
    const auto pictureOf = [&](const Cells &shown, int width) {
        QuantReplayFillRow fresh(shown, weights, 1, false);
        fresh.resize(width, fresh.height());
        return fresh.grab().toImage();
    };
    QuantReplayFillRow row(cells, weights, 1, false);
    row.resize(420, row.height());
    test::PaintCounts paints;
    paints.watch(&row);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    QTRY_VERIFY(paints.of(&row) > 0);
    QApplication::processEvents();
    paints.clear();
    row.setCells(cells);
    QApplication::processEvents();
    EXPECT_EQ(paints.of(&row), 0) << "the same cells";
    Cells other = cells;
    other[1].color = QColor(Qt::green);
    row.setCells(other);
    QApplication::processEvents();
    EXPECT_EQ(paints.of(&row), 1) << "a colour changed";
    other[0].text = u"ETH-USDT 空头持仓，一段更长的说明"_s;
    row.setCells(other);
    EXPECT_EQ(row.grab().toImage(), pictureOf(other, 420));
    row.resize(160, row.height());
    EXPECT_EQ(row.grab().toImage(), pictureOf(other, 160));
}

// A row whose cells change in a few columns (a position's mark, value and
// profit every bar) repaints those cells' boxes alone, and what it shows
// then is the picture of a row made with the new cells.
TEST(QuantReplayFillRowTest, ChangedCellsRepaintTheirBoxesAlone)
{
    QCoreApplication::sendPostedEvents();
    using Cells = std::vector<QuantReplayFillRow::Cell>;
    const Cells cells{{u"BTCUSDT"_s, QColor()}, {u"多头"_s, QColor(Qt::green)}, {u"1"_s, QColor()},
                      {u"102.00"_s, QColor()},  {u"103.00"_s, QColor()},         {u"103.00"_s, QColor()},
                      {u"+1.00"_s, QColor(Qt::green)}};
    const std::vector<int> weights{-150, -75, 1, 1, 1, 1, 1};
    QWidget host;
    host.resize(900, 28);
    auto *row = new QuantReplayFillRow(cells, weights, 2, false, &host);
    row->setGeometry(0, 0, 900, 28);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QApplication::processEvents();
    QImage shown = row->grab().toImage();
    test::PaintedRegions painted(row);
    test::PaintedRegions beneath(&host);
    struct Case {
        const char *what;
        std::vector<size_t> changed;
    };
    for (const Case &change : {Case{"the mark, value and profit", {4, 5, 6}}, Case{"the profit's sign and colour", {6}},
                               Case{"a long code, cut", {0}}}) {
        SCOPED_TRACE(change.what);
        Cells next = row->cells();
        for (size_t i : change.changed) {
            next[i].text = i == 0 ? u"一个很长很长很长很长很长很长的合约代码"_s : next[i].text + u"9"_s;
            if (i == 6)
                next[i].color = QColor(Qt::red);
        }
        painted.painted = QRegion();
        beneath.painted = QRegion();
        row->setCells(next);
        QApplication::processEvents();
        QRegion boxes;
        for (size_t i : change.changed) {
            // The cell's column: 8 px in, fixed widths first, then equal shares.
            const double room = 900 - 16 - 225;
            const double left = i == 0 ? 8 : i == 1 ? 158 : 233 + room * double(i - 2) / 5;
            const double width = i == 0 ? 150 : i == 1 ? 75 : room / 5;
            boxes += QRectF(left + 3, 0, width - 6, 28).toAlignedRect();
        }
        EXPECT_FALSE(painted.painted.isEmpty());
        EXPECT_TRUE((painted.painted - boxes).isEmpty()) << "repainted beyond the changed cells";
        EXPECT_TRUE((beneath.painted - boxes).isEmpty()) << "the host repainted beyond the changed cells";
        // What the screen holds now: the earlier picture with the repainted
        // part cleared and painted again.
        {
            QPainter clear(&shown);
            clear.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect &part : painted.painted)
                clear.fillRect(part, Qt::transparent);
        }
        row->render(&shown, painted.painted.boundingRect().topLeft(), painted.painted);
        QWidget freshHost;
        auto *fresh = new QuantReplayFillRow(next, weights, 2, false, &freshHost);
        fresh->resize(900, 28);
        EXPECT_EQ(shown, fresh->grab().toImage());
    }
}

// The empty text of a table stands over its text alone, where a label
// filling its place draws it: showing or hiding it repaints no more.
TEST(ReplayCentredTextPlaceTest, TheTextStandsWhereALabelFillingThePlaceDrawsIt)
{
    struct Case {
        const char *what;
        QString text;
        QSize place;
        bool cut;
    };
    const QString longText = u"当前回放位置无持仓，回放继续时这里会列出每一个打开的持仓"_s;
    for (const Case &c : {Case{"even sizes", u"当前回放位置无持仓"_s, {640, 300}, true},
                          Case{"odd sizes", u"当前回放位置无持仓"_s, {641, 301}, true},
                          Case{"latin, odd width", u"No open position"_s, {333, 120}, true},
                          Case{"lines of its own", u"暂无成交记录\n第二行"_s, {500, 200}, true},
                          Case{"a text that wraps", longText, {180, 200}, false},
                          Case{"a place lower than the text", u"当前回放位置无持仓"_s, {400, 14}, false}}) {
        SCOPED_TRACE(c.what);
        QWidget host;
        host.resize(c.place + QSize(20, 20));
        QLabel *label = replayCentredText(c.text, &host);
        const QRect place(QPoint(10, 10), c.place);
        const QRect box = replayCentredTextBox(*label, place);
        EXPECT_TRUE(place.contains(box));
        EXPECT_EQ(box != place, c.cut) << "cut to the text where its lines stay";
        const auto picture = [&](const QRect &at) {
            QImage image(c.place, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            label->setGeometry(at);
            label->render(&image, at.topLeft() - place.topLeft(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        EXPECT_EQ(picture(box), picture(place));
    }
}

TEST_F(BacktestReplayViewTest, FillRowsRevealAndSeekToTheirCandle)
{
    show(BacktestReplayPanel::trades, {900, 400});
    controller.selectRecordsTab(1);
    frames(2);
    const std::vector<ReplayOrderFill> fills = controller.visibleFills();
    ASSERT_GE(fills.size(), 3u);
    auto *row = shown<QuantReplayFillRow>(u"replay-fill-"_s + fills[0].id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cells()[2].text, u"买入"_s);
    EXPECT_EQ(row->progress(), 1) << "rows shown at once after a load";
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(controller.cursor(), *fills[0].barIndex);

    // An advance onto a candle with a fill reveals its row over 800 ms.
    const int before = int(controller.visibleFills().size());
    while (int(controller.visibleFills().size()) == before) {
        controller.step();
        frames(1);
    }
    auto *revealed = shown<QuantReplayFillRow>(u"replay-fill-"_s + controller.visibleFills().back().id);
    ASSERT_NE(revealed, nullptr);
    EXPECT_LT(revealed->progress(), 1);
    frames(60);
    EXPECT_EQ(revealed->progress(), 1);
}

// The visible fills a panel reads each frame: taken again only when the
// position or the fills change, and never read from fills since replaced.
// Behind the positions tab the trade table makes no row widgets as fills
// come; shown, it makes the rows of the fills in view, at rest.
TEST_F(BacktestReplayViewTest, ATradeTableBehindAnotherTabMakesItsRowsWhenItShows)
{
    show(BacktestReplayPanel::trades, {900, 400});
    ASSERT_EQ(controller.recordsTab(), 0);
    controller.play();
    while (controller.visibleFills().size() < 4 && controller.cursor() < 40)
        frames(1);
    controller.pause();
    frames(1);
    ASSERT_GE(controller.visibleFills().size(), 4u);
    EXPECT_TRUE(rowsNamed(u"replay-fill-"_s).isEmpty()) << "rows made behind the positions tab";
    controller.selectRecordsTab(1);
    frames(1);
    for (const ReplayOrderFill &fill : controller.visibleFills()) {
        auto *row = shown<QuantReplayFillRow>(u"replay-fill-"_s + fill.id);
        ASSERT_NE(row, nullptr) << fill.id.toStdString();
        EXPECT_EQ(row->progress(), 1) << "no reveal of fills that came out of sight";
    }
}

TEST_F(BacktestReplayViewTest, ShownFillsChangeOnlyWithThePositionOrTheFills)
{
    ReplayShownFills shown;
    const auto toBar = [this](int bar) { controller.seek(double(bar - 1) / 39); };
    struct Case {
        const char *name;
        std::function<void()> change;
        bool changed;
        QStringList ids;
    };
    const std::vector<Case> cases = {
        {"the first reading", [&] { toBar(1); }, true, {}},
        {"the same position again", [] {}, false, {}},
        {"a bar without a fill", [&] { toBar(2); }, false, {}},
        {"the first fill", [&] { toBar(3); }, true, {u"fill-3"_s}},
        {"two more", [&] { toBar(9); }, true, {u"fill-3"_s, u"fill-6"_s, u"fill-9"_s}},
        {"back before one", [&] { toBar(6); }, true, {u"fill-3"_s, u"fill-6"_s}},
        {"the same fills loaded again",
         [&] {
             controller.loadNativeReplay(engineReplay());
             toBar(6);
         },
         true, {u"fill-3"_s, u"fill-6"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const quint64 generation = controller.fillsGeneration();
        c.change();
        if (controller.fillsGeneration() != generation) {
            EXPECT_TRUE(shown.stale(controller)) << "no fill is read before the next update";
        }
        EXPECT_EQ(shown.update(controller), c.changed);
        EXPECT_FALSE(shown.stale(controller));
        EXPECT_EQ(shown.ids(), c.ids);
        ASSERT_EQ(shown.size(), std::size_t(c.ids.size()));
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown.at(controller, i).id, c.ids[qsizetype(i)]);
    }
}

TEST_F(BacktestReplayViewTest, ALongTradeListMakesRowsOnlyAroundTheView)
{
    controller.loadNativeReplay(engineReplay(3000));
    controller.seek(1);
    show(BacktestReplayPanel::trades, {900, 400});
    controller.selectRecordsTab(1);
    frames(2);
    const std::vector<ReplayOrderFill> fills = controller.visibleFills();
    ASSERT_EQ(fills.size(), 1000u);
    const auto shownRows = [&] {
        int count = 0;
        for (QuantReplayFillRow *row : window->findChildren<QuantReplayFillRow *>())
            count += row->isVisible() && row->objectName().startsWith(u"replay-fill-"_s) ? 1 : 0;
        return count;
    };
    EXPECT_GT(shownRows(), 10);
    EXPECT_LT(shownRows(), 60) << "rows around the view only";
    EXPECT_NE(shown<QuantReplayFillRow>(u"replay-fill-"_s + fills.front().id), nullptr);
    EXPECT_EQ(shown<QuantReplayFillRow>(u"replay-fill-"_s + fills.back().id), nullptr);

    // Scrolled to its end, the last fill's row is there, numbered and
    // pressable.
    auto *scroll = shown<QScrollArea>(u"replay-trade-scroll"_s);
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    frames(1);
    EXPECT_LT(shownRows(), 60);
    auto *last = shown<QuantReplayFillRow>(u"replay-fill-"_s + fills.back().id);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->cells()[0].text, u"1000"_s);
    EXPECT_TRUE(scroll->viewport()->rect().contains(last->mapTo(scroll->viewport(), last->rect().center())));
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(controller.cursor(), *fills.back().barIndex);
}

TEST_F(BacktestReplayViewTest, TheLogSeeksFiltersAndFollows)
{
    show(BacktestReplayPanel::events, {900, 300});
    auto *console = shown<QuantReplayConsole>();
    ASSERT_NE(console, nullptr);
    QAbstractItemView *list = console->list();
    ASSERT_TRUE(list->isVisible());
    const int rows = list->model()->rowCount();
    EXPECT_EQ(rows, int(controller.visibleLogs().size()));
    EXPECT_EQ(console->findChild<QWidget *>(u"replay-log-clear"_s), nullptr) << "the replay passes no clear";
    frames(2);
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum()) << "follows the newest";

    // A row seeks to its bar.
    const QModelIndex first = list->model()->index(2, 0);
    list->scrollTo(first);
    QApplication::processEvents();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    EXPECT_EQ(controller.cursor(), std::max(1, controller.visibleLogs().back().barIndex));

    // Unticking every category leaves the hint.
    for (const char *name : {"runtime", "order", "position"}) {
        auto *toggle = console->findChild<QCheckBox *>(u"replay-log-filter-"_s + QString::fromLatin1(name));
        ASSERT_TRUE(toggle->isChecked());
        toggle->click();
    }
    frames(2);
    EXPECT_TRUE(controller.logCategories().empty());
    auto *empty = console->findChild<QLabel *>(u"replay-log-empty"_s);
    ASSERT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), u"请选择要显示的日志类别"_s);
}

// The rows in view are painted again in every frame while the log follows
// its newest row; their words are kept until the language changes.
TEST_F(BacktestReplayViewTest, RepaintedLogRowsAreWordedOncePerLanguage)
{
    const std::vector<QuantReplayLog> entries = barLog(30, [](int i) { return u"m%1"_s.arg(i); });
    int worded = 0;
    using K = QuantReplayLogCategory;
    QWidget host;
    auto *console = new QuantReplayConsole({.logs = QuantReplayLogList(entries),
                                            .categories = {K::runtime, K::order, K::position},
                                            .onCategoryChanged = [](K, bool) {},
                                            .translate =
                                                [&worded](const QString &text) {
                                                    if (text.startsWith(u'm'))
                                                        ++worded;
                                                    return text;
                                                }},
                                           &host);
    console->setGeometry(0, 0, 600, 300);
    host.resize(600, 300);
    host.show();
    frames(2);
    console->list()->viewport()->repaint();
    const int first = worded;
    EXPECT_GT(first, 0);
    for (int i = 0; i < 3; ++i)
        console->list()->viewport()->repaint();
    EXPECT_EQ(worded, first) << "repaints word nothing again";
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(console, &change);
    frames(2);
    console->list()->viewport()->repaint();
    EXPECT_GT(worded, first) << "another language words the rows afresh";
}

// Rows are drawn once and shown again: scrolled by part of a row, down or
// across a long row, the log shows the same picture moved.
TEST_F(BacktestReplayViewTest, ALogScrolledByPartOfARowShowsTheSamePictureMoved)
{
    const std::vector<QuantReplayLog> entries =
        barLog(60, [](int i) { return u"m%1 "_s.arg(i) + QString(200, QChar(u'a' + i % 26)); });
    using K = QuantReplayLogCategory;
    QWidget host;
    auto *console = new QuantReplayConsole({.logs = QuantReplayLogList(entries),
                                            .categories = {K::runtime, K::order, K::position},
                                            .onCategoryChanged = [](K, bool) {},
                                            .translate = [](const QString &text) { return text; }},
                                           &host);
    console->setGeometry(0, 0, 600, 300);
    host.resize(600, 300);
    host.show();
    frames(4);
    QAbstractItemView *list = console->list();
    const auto picture = [&] { return list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (const auto &[across, dx, dy] : {std::tuple{false, 0, 9}, {true, 37, 0}}) {
        SCOPED_TRACE(across ? "across" : "down");
        QScrollBar *bar = across ? list->horizontalScrollBar() : list->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 40);
        bar->setValue(0);
        const QImage before = picture();
        bar->setValue(across ? dx : dy);
        const QImage after = picture();
        const QRect overlap(0, 0, before.width() - dx, before.height() - dy);
        EXPECT_EQ(after.copy(overlap), before.copy(overlap.translated(dx, dy)));
    }
}

// A log that follows its newest row lies on the panel's own ground in
// both schemes: new rows move the rows shown, and the panel beneath them,
// its header and the window are not painted again.
TEST_F(BacktestReplayViewTest, AFollowingLogPaintsNothingBeneathItsRows)
{
    using K = QuantReplayLogCategory;
    for (const Brightness scheme : {Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(scheme == Brightness::dark ? "dark" : "light");
        QWidget host;
        ThemeScope::setTheme(&host, buildAppTheme(scheme));
        const auto inputs = [](int rows) {
            return QuantReplayConsole::Inputs{.logs = QuantReplayLogList(barLog(rows, [](int i) { return u"m%1"_s.arg(i); })),
                                              .categories = {K::runtime, K::order, K::position},
                                              .onCategoryChanged = [](K, bool) {}};
        };
        // Long enough that the scroll bar's handle stays as rows join; made
        // before it stands in the scheme's frame, as a panel makes it.
        auto *console = new QuantReplayConsole(inputs(3000));
        console->setParent(&host);
        console->setGeometry(0, 0, 600, 300);
        host.resize(600, 300);
        host.show();
        frames(4);
        QAbstractItemView *list = console->list();
        ASSERT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        const QImage rows = list->viewport()->grab().toImage();
        EXPECT_EQ(rows.pixelColor(rows.width() - 2, 1), FullDesktopPalette::panel(console));
        auto *panel = console->findChild<FullDesktopPanelContent *>();
        ASSERT_NE(panel, nullptr);
        test::PaintCounts paints;
        for (QWidget *watched : {&host, static_cast<QWidget *>(console), static_cast<QWidget *>(panel), list->viewport()})
            paints.watch(watched);
        for (int more = 3001; more <= 3003; ++more) {
            console->setInputs(inputs(more));
            frames(2);
        }
        EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum()) << "still following";
        EXPECT_GT(paints.of(list->viewport()), 0);
        EXPECT_EQ(paints.of(panel), 0);
        EXPECT_EQ(paints.of(console), 0);
        EXPECT_EQ(paints.of(&host), 0);
    }
}

TEST_F(BacktestReplayViewTest, AFarLogIsMeasuredOverFramesNewestFirst)
{
    // 20,000 rows, the oldest the widest: the list shows at once and widens
    // to that row over later frames; a narrow header puts the actions
    // under the title.
    const std::vector<QuantReplayLog> entries =
        barLog(20000, [](int i) { return i == 0 ? QString(300, u'w') : QString::number(i); });
    using K = QuantReplayLogCategory;
    QWidget host;
    auto *console = new QuantReplayConsole({.logs = QuantReplayLogList(entries),
                                            .categories = {K::runtime, K::order, K::position},
                                            .onCategoryChanged = [](K, bool) {}},
                                           &host);
    // Placed by hand: no layout widens it to its minimum.
    console->setGeometry(0, 0, 240, 300);
    host.resize(900, 300);
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(console->list()->model()->rowCount(), 20000);
    EXPECT_LT(console->contentWidth(), 1500) << "the widest row is not measured in the first frame";
    frames(400);
    EXPECT_GT(console->contentWidth(), 1500) << "every row measured over later frames";
    auto *follow = console->findChild<QWidget *>(u"replay-log-follow"_s);
    ASSERT_NE(follow, nullptr);
    EXPECT_GT(follow->mapTo(console, QPoint()).y(), 30) << "actions under the title at 240 px";
    console->setGeometry(0, 0, 900, 300);
    QApplication::processEvents();
    EXPECT_LT(follow->mapTo(console, QPoint()).y(), 30) << "actions beside the title at 900 px";
}

TEST_F(BacktestReplayViewTest, ChartFollowsTheCursorAndItsHeader)
{
    show(BacktestReplayPanel::chart, {900, 500});
    auto *chart = shown<ReplayChartBody>();
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->chart(), nullptr);
    EXPECT_EQ(chart->chart()->fields().candles->size(), 40u);
    EXPECT_EQ(shown<QLabel>(u"replay-chart-position"_s)->text(), u"40 / 40 根"_s);
    EXPECT_EQ(shown<QLabel>(u"replay-chart-live"_s), nullptr) << "not executing";
    EXPECT_TRUE(chart->chart()->fields().gesturesEnabled) << "paused";
    controller.seek(0.5);
    frames(1);
    EXPECT_EQ(chart->chart()->fields().candles->size(), size_t(controller.cursor()));
    // A step grows the newest candle from the previous close.
    controller.step();
    frames(1);
    EXPECT_LT(chart->candleProgress(), 1);
    frames(40);
    EXPECT_EQ(chart->candleProgress(), 1);
    controller.play();
    frames(1);
    EXPECT_FALSE(chart->chart()->fields().gesturesEnabled) << "no drag while playing";
}

// A seek starts the same chart afresh: zoom, scroll and selection back at
// their defaults, without a new chart widget.
TEST_F(BacktestReplayViewTest, ASeekStartsTheSameChartAfreshAtItsDefaultView)
{
    show(BacktestReplayPanel::chart, {900, 500});
    auto *body = shown<ReplayChartBody>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->chart(), nullptr);
    const QPointer<KChartWidget> view = body->chart()->chartView();
    ASSERT_FALSE(view.isNull());
    const QPointF centre = QRectF(view->rect()).center();
    QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.data(), &wheel);
    QTest::mouseClick(view.data(), Qt::LeftButton, {}, centre.toPoint());
    frames(1);
    ASSERT_NE(view->zoomX(), 1);
    ASSERT_TRUE(view->isOnTap());
    ASSERT_NE(view->selectX(), 0);

    controller.seek(0.5);
    frames(1);
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(body->chart()->chartView(), view.data()) << "the same chart";
    EXPECT_EQ(view->zoomX(), 1);
    EXPECT_EQ(view->scrollX(), 0);
    EXPECT_FALSE(view->isOnTap());
    EXPECT_EQ(view->selectX(), 0);
    EXPECT_EQ(body->chart()->fields().candles->size(), size_t(controller.cursor()));
}

// The chart draws the controller's markers worded in the language, the
// newest fill fading in after an advance onto it, through seeks both ways
// and a language switch.
TEST_F(BacktestReplayViewTest, TheChartDrawsTheWordedMarkersWithTheNewestFadingIn)
{
    controller.loadNativeReplay(engineReplay());
    controller.pause();
    show(BacktestReplayPanel::chart, {900, 500});
    // A new language builds the panel's content again: the shown one counts.
    const auto drawn = [&] { return shown<ReplayChartBody>()->chart()->chartView()->inputs().tradeMarkers; };
    const bool dark = FullDesktopPalette::isDark(shown<ReplayChartBody>());
    const auto expectWorded = [&](const std::optional<QString> &fading) {
        const std::vector<ChartTradeMarker> markers = drawn();
        const std::vector<ChartTradeMarker> made = controller.tradeMarkers(dark);
        const std::vector<ChartTradeMarker> worded =
            replayShownMarkers(made, QuantReplayFillRevealState(), TranslationLocale::languageCode());
        ASSERT_EQ(markers.size(), worded.size());
        for (size_t i = 0; i < markers.size(); ++i) {
            SCOPED_TRACE(markers[i].id.toStdString());
            ChartTradeMarker unrevealed = markers[i];
            unrevealed.reveal = 1;
            EXPECT_TRUE(unrevealed == worded[i]);
            if (fading && markers[i].id == *fading)
                EXPECT_LT(markers[i].reveal, 1);
            else
                EXPECT_EQ(markers[i].reveal, 1);
        }
    };
    for (const double to : {0.6, 0.2, 0.9}) {
        SCOPED_TRACE(to);
        controller.seek(to);
        frames(1);
        expectWorded(std::nullopt);
    }
    TranslationLocale::apply(AppLocale(u"en"_s, u"US"_s));
    controller.seek(0.3);
    frames(1);
    expectWorded(std::nullopt);
    ASSERT_NE(drawn().front().title, controller.tradeMarkers(dark).front().title)
        << "worded in English";
    const size_t before = controller.visibleFills().size();
    while (controller.visibleFills().size() == before) {
        controller.step();
        frames(1);
    }
    frames(2);
    expectWorded(controller.visibleFills().back().id);
    frames(60);
    expectWorded(std::nullopt);
}

// Frames that only move the cursor leave the period buttons as they are
// (each new set of toolbar fields makes them and lays the line out again);
// another period is shown at once.
TEST_F(BacktestReplayViewTest, PlayingKeepsTheChartToolbarUntilItsPeriodChanges)
{
    show(BacktestReplayPanel::chart, {900, 500});
    const auto periodButtons = [&] {
        QList<ChartPeriodButton *> found;
        for (auto *button : window->findChildren<ChartPeriodButton *>())
            if (button->objectName().startsWith(u"replay-chart-period-"_s))
                found << button;
        return found;
    };
    const QList<ChartPeriodButton *> before = periodButtons();
    ASSERT_GE(before.size(), 2);
    QList<QPointer<ChartPeriodButton>> kept;
    for (ChartPeriodButton *button : before)
        kept << button;
    controller.seek(0);
    controller.setSpeed(u"20x"_s);
    controller.play();
    frames(30);
    EXPECT_GT(controller.cursor(), 5);
    for (const QPointer<ChartPeriodButton> &button : kept)
        EXPECT_FALSE(button.isNull()) << "a period button was made again";
    EXPECT_EQ(periodButtons(), before);
    const QString other = controller.chartPeriods().back().first;
    ASSERT_NE(other, QString::number(controller.effectiveChartPeriodMs()));
    controller.setChartPeriod(other);
    frames(1);
    bool shownSelected = false;
    for (ChartPeriodButton *button : periodButtons())
        if (button->objectName() == u"replay-chart-period-"_s + other)
            shownSelected = button->isSelected();
    EXPECT_TRUE(shownSelected) << other.toStdString();
}

// While the same position stays open its row takes the new figures of
// every candle in place; a closed position leaves the table's empty text.
TEST_F(BacktestReplayViewTest, AnOpenPositionsRowTakesItsNewFiguresInPlace)
{
    // Held from the buy at bar 3 to the sell at bar 6.
    controller.loadNativeReplay(replayHolding([](int bar) { return bar >= 3 && bar < 6; }));
    // The first candle, then two steps: the buy's candle.
    controller.seek(0);
    controller.step();
    controller.step();
    // The records' first tab.
    show(BacktestReplayPanel::trades, {900, 400});
    ASSERT_EQ(controller.recordsTab(), 0);
    ASSERT_EQ(controller.cursor(), 3);
    const auto positionRows = [&] {
        QList<QuantReplayFillRow *> rows;
        for (auto *row : window->findChildren<QuantReplayFillRow *>())
            if (row->isVisible() && row->objectName().startsWith(u"replay-position-row"_s))
                rows << row;
        return rows;
    };
    ASSERT_EQ(positionRows().size(), 1);
    const QPointer<QuantReplayFillRow> row = positionRows().front();
    std::vector<QString> first;
    for (const QuantReplayFillRow::Cell &cell : row->cells())
        first.push_back(cell.text);
    controller.step();
    frames(1);
    ASSERT_FALSE(row.isNull()) << "the same row";
    ASSERT_EQ(positionRows(), QList<QuantReplayFillRow *>{row.data()});
    std::vector<QString> second;
    for (const QuantReplayFillRow::Cell &cell : row->cells())
        second.push_back(cell.text);
    EXPECT_NE(first, second) << "the mark moved from 102 to 103";
    const QPointer<QWidget> table = row->parentWidget();
    controller.step();
    controller.step();
    frames(1);
    EXPECT_TRUE(positionRows().isEmpty());
    const QLabel *empty = shown<QLabel>(u"replay-position-empty"_s);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->parentWidget(), table.data()) << "the closed position leaves the same table, without its row";
}

// A position opening or closing repaints its row and the table's empty
// text, not the table's place beneath them, and the row is the same
// widget each time a position opens again.
TEST_F(BacktestReplayViewTest, APositionOpeningOrClosingRepaintsItsRowAndTheEmptyTextAlone)
{
    // Held over bars 3 to 5 and 9 to 11.
    controller.loadNativeReplay(replayHolding([](int bar) { return (bar >= 3 && bar < 6) || (bar >= 9 && bar < 12); }));
    controller.seek(0);
    controller.step();
    show(BacktestReplayPanel::trades, {900, 400});
    ASSERT_EQ(controller.cursor(), 2);
    auto *empty = shown<QLabel>(u"replay-position-empty"_s);
    ASSERT_NE(empty, nullptr);
    auto *ground = empty->parentWidget();
    while (ground && !qobject_cast<FullDesktopPanelContent *>(ground))
        ground = ground->parentWidget();
    ASSERT_NE(ground, nullptr);
    const QRect textBox = QRect(empty->mapTo(ground, QPoint()), empty->size());
    EXPECT_LT(textBox.height(), 60) << "the text's own box, not the table's free place";
    const auto regionText = [](const QRegion &region) {
        std::string text;
        for (const QRect &part : region)
            text += QStringLiteral("(%1,%2 %3x%4) ").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height()).toStdString();
        return text;
    };
    test::PaintedRegions painted(ground);
    const auto positionRow = [&]() -> QuantReplayFillRow * {
        for (QuantReplayFillRow *row : rowsNamed(u"replay-position-row"_s))
            if (row->isVisible())
                return row;
        return nullptr;
    };
    // Steps on until the table shows what is asked, at most to the end.
    const auto stepUntil = [&](const std::function<bool()> &shows) {
        while (!shows() && controller.cursor() < 40) {
            painted.painted = QRegion();
            controller.step();
            frames(1);
        }
        return shows();
    };
    QPointer<QuantReplayFillRow> first;
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        // To the candle the position opens on.
        ASSERT_TRUE(stepUntil([&] { return positionRow() != nullptr; }));
        QuantReplayFillRow *row = positionRow();
        EXPECT_EQ(shown<QLabel>(u"replay-position-empty"_s), nullptr);
        const QRegion opened = QRegion(QRect(row->mapTo(ground, QPoint()), row->size())) + textBox;
        EXPECT_TRUE((painted.painted - opened).isEmpty()) << "opening repainted beyond the row and the text: " << regionText(painted.painted - opened);
        if (cycle == 0)
            first = row;
        else
            EXPECT_EQ(row, first.data()) << "the same row widget";
        // To the candle it closes on.
        ASSERT_TRUE(stepUntil([&] { return shown<QLabel>(u"replay-position-empty"_s) != nullptr; }));
        EXPECT_EQ(positionRow(), nullptr);
        EXPECT_EQ(QRect(empty->mapTo(ground, QPoint()), empty->size()), textBox) << "the text where it stood";
        EXPECT_TRUE((painted.painted - opened).isEmpty()) << "closing repainted beyond the row and the text: " << regionText(painted.painted - opened);
    }
}

TEST_F(BacktestReplayViewTest, TextsAreShownInTheInterfaceLanguage)
{
    TranslationLocale::apply(AppLocale(u"en"_s, u"US"_s));
    show(BacktestReplayPanel::chart, {900, 500});
    EXPECT_EQ(shown<QLabel>(u"replay-chart-position"_s)->text(), u"40 / 40 bars"_s);
    const QString summary = shown<ElidedTextLabel>(u"replay-chart-summary"_s)->text();
    EXPECT_TRUE(summary.startsWith(u"Time: "_s) && summary.contains(u"Close: "_s) && summary.contains(u"Change: "_s))
        << summary.toStdString();
    controller.clearResult();
    show(BacktestReplayPanel::controls, {900, 200});
    EXPECT_EQ(shown<QLabel>(u"replay-ready-message"_s)->text(),
              u"Open the replay settings first and choose a model and market history"_s);
    show(BacktestReplayPanel::overview, {900, 200});
    EXPECT_EQ(shown<QLabel>(u"replay-panel-message"_s)->text(),
              u"Choose market data and a strategy in the replay settings, then press Play."_s);
}

// The markers' side words read in every language, and so do their profit
// notes: the label translated, the amount as it is, whatever its value; a
// note of another shape is translated whole.
TEST(ReplayShownMarkers, WordTheSideAndTheNoteInTheLanguageWhateverTheAmount)
{
    struct Case {
        bool buy;
        std::optional<QString> note;
        // The amount after the label, or none for a note translated whole.
        std::optional<QString> amount;
    };
    const std::vector<Case> cases{{true, std::nullopt, std::nullopt},
                                  {false, u"净盈亏 +2.79 USDT"_s, u" +2.79 USDT"_s},
                                  {false, u"净盈亏 -0.004 USDT"_s, u" -0.004 USDT"_s},
                                  {false, u"净盈亏 +1234.50"_s, u" +1234.50"_s},
                                  {false, u"净盈亏 <0.00000001 USDT"_s, u" <0.00000001 USDT"_s},
                                  {false, u"净盈亏"_s, std::nullopt},
                                  {false, u"净盈亏 1.5 usdt"_s, std::nullopt},
                                  {false, u"暂无行情 · 1"_s, std::nullopt}};
    std::vector<ChartTradeMarker> markers;
    for (const Case &c : cases) {
        ChartTradeMarker marker;
        marker.id = QString::number(markers.size());
        marker.isBuy = c.buy;
        marker.title = c.buy ? u"买入 1 · 102.00"_s : u"卖出 1 · 105.00"_s;
        marker.note = c.note;
        markers.push_back(marker);
    }
    for (const QString &language : {u"zh"_s, u"en"_s, u"ja"_s, u"ko"_s, u"ar"_s, u"vi"_s, u"th"_s}) {
        SCOPED_TRACE(language.toStdString());
        const QString label = desktopTextForLanguage(u"净盈亏"_s, language);
        EXPECT_EQ(language == u"zh"_s, label == u"净盈亏"_s);
        QHash<QString, QString> words;
        // Twice: the second time from the words kept.
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<ChartTradeMarker> shown = replayShownMarkers(markers, QuantReplayFillRevealState(), language, &words);
            ASSERT_EQ(shown.size(), markers.size());
            for (size_t i = 0; i < markers.size(); ++i) {
                const QString side = cases[i].buy ? u"买入"_s : u"卖出"_s;
                EXPECT_EQ(shown[i].title, QString(markers[i].title).replace(side, desktopTextForLanguage(side, language)));
                const QString expected = !cases[i].note  ? u"(none)"_s
                                         : cases[i].amount ? label + *cases[i].amount
                                                           : desktopTextForLanguage(*cases[i].note, language);
                EXPECT_EQ(shown[i].note.value_or(u"(none)"_s), expected) << i;
            }
        }
    }
}

TEST_F(BacktestReplayViewTest, TheThreeDPanelIsTheControllersEquityTerrain)
{
    controller.loadNativeReplay(sampledReplay());
    controller.pause();
    controller.seek(0.5);
    show(BacktestReplayPanel::positions, {700, 420});
    auto *terrain = shown<QuantReplaySurface>();
    ASSERT_NE(terrain, nullptr);
    const auto expectFromController = [&] {
        const QuantReplaySurface::Inputs &given = terrain->inputs();
        const std::vector<ReplayTerrainSample> samples = controller.replayTerrainSamples();
        ASSERT_EQ(given.samples.size(), samples.size());
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(given.samples.back().barIndex, samples.back().barIndex);
        EXPECT_EQ(given.samples.back().value, samples.back().value);
        EXPECT_EQ(given.currentBar, controller.visibleCount());
        EXPECT_EQ(given.totalBars, 40);
        EXPECT_EQ(given.playing, !controller.paused());
        EXPECT_EQ(given.metric, controller.replaySurfaceMetric());
        ASSERT_TRUE(given.performance);
        EXPECT_EQ(*given.performance, controller.replayResultView()->performance());
    };
    expectFromController();
    EXPECT_EQ(terrain->findChild<OptimizationSurface3D *>(u"replay-3d-surface"_s), terrain->surface());

    // The surface's menu picks the controller's metric, and the panel follows.
    terrain->surface()->metricMenu()->actions().at(1)->trigger();
    EXPECT_EQ(controller.replaySurfaceMetric(), OptimizationMetric::maxDrawdown);
    frames(1);
    EXPECT_EQ(terrain->inputs().metric, OptimizationMetric::maxDrawdown);

    // Playing, each new candle morphs the terrain over 280 ms.
    const int from = controller.cursor();
    controller.play();
    for (int i = 0; i < 80 && controller.cursor() == from; ++i)
        frames(1);
    ASSERT_EQ(controller.cursor(), from + 1);
    frames(1);
    expectFromController();
    EXPECT_TRUE(terrain->state().morphing());
    frames(18);
    EXPECT_FALSE(terrain->state().morphing());
    // A step while paused shows the next terrain at once.
    controller.pause();
    controller.step();
    frames(1);
    expectFromController();
    EXPECT_FALSE(terrain->state().morphing());
    EXPECT_EQ(terrain, shown<QuantReplaySurface>()) << "the panel keeps its terrain view";
}

} // namespace
} // namespace tavrin
