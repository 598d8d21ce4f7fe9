/*
 * Checks the assets dashboard's widgets from the outside: a test feeds them wallet snapshots,
 * positions or a scripted ledger, lets pending events run, then reads the texts, flags, geometry
 * or grabbed pixels. Time comes from a virtual clock that the fixtures install, so a test moves it
 * by hand and decides when points and pages arrive. Data flows from a controller, an input struct
 * or a coroutine service into a view, and clicks flow back through callbacks or shared
 * observables. Many picture tests compare a reused widget with a fresh one, since stale cached
 * state would show as a pixel difference. The last part tests the trend's ink routine on bare
 * images against what QPainter draws for the same line.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_chrome.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_contents.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_funds_history.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_trend_ink.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_distribution.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/strip_edge_fade.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_trend.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_trend_geometry.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/json/json_writer.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include "support/clock_steps.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Needed after a show, a resize or a clock step and before reading geometry, since layouts are
// worked out through posted events.
void settleViews()
{
    test::settleEvents(3);
}

// A wallet whose equity is simply its amount: with the floating profit at zero, snapshot("103")
// gives an equity text that starts with 103. The result is const, so a test that needs other
// fields copies it first.
std::shared_ptr<const WalletDetailVO> snapshot(const char *amount)
{
    auto detail = std::make_shared<WalletDetailVO>();
    detail->walletNumber = QStringLiteral("A1");
    // The amount is parsed from text, so that it never passes through a binary floating point
    // value.
    detail->amount = Money(Decimal::parse(QByteArrayView(amount)), Coin::usdt());
    detail->floatingPnl = Money::zero(Coin::usdt());
    return detail;
}

class AssetsViewsTest : public ::testing::Test {
protected:
    VirtualClock clock;
    // Declared after the clock it refers to: members are built in this order and destroyed in
    // reverse, so the override ends while the clock still exists.
    Clock::Override useClock{clock};
};

// A metric's long label takes a second line in a narrow panel instead of
// losing its end to an ellipsis, in both metric kinds; a compact metric
// keeps one line.
TEST_F(AssetsViewsTest, AMetricsLongLabelReadsWholeOnTwoLines)
{
    // The locale is process-wide, so the one in force is kept here and applied again after the
    // loop. The expected line counts hold for the English texts alone.
    const std::optional<AppLocale> before = TranslationLocale::current();
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    struct Case {
        const char *label;
        bool small;
        QSize size;
        int lines;
    };
    // The tile label 资产钱包可用 comes twice: at a height of 200 it takes two lines, at 60 just one,
    // because 60 is below the 66 px where a small metric turns compact. The metrics are 90 high,
    // above their own limit of 56, so there the count depends on the text's length against the
    // width of 110.
    const Case cases[] = {
        {"可提取资金", false, {110, 90}, 2},
        {"资产钱包可用", true, {110, 200}, 2},
        {"资产钱包已投入", true, {110, 200}, 2},
        {"可交易资金", false, {110, 90}, 1},
        {"资产钱包可用", true, {110, 60}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.small ? " tile" : " metric"));
        QWidget panel;
        // The cast gives both branches of the conditional one type, as pointers to the two metric
        // classes don't convert to each other. The panel owns whichever metric is made.
        QWidget *metric = c.small ? static_cast<QWidget *>(new AssetsSmallMetric(QString::fromUtf8(c.label), &panel))
                                  : new AssetsMetric(QString::fromUtf8(c.label), false, &panel);
        metric->setGeometry(QRect(QPoint(), c.size));
        panel.resize(c.size);
        panel.show();
        settleViews();
        const auto *label = metric->findChild<ChromeLabel *>();
        ASSERT_NE(label, nullptr);
        const QStringList lines = label->shownLines();
        EXPECT_EQ(lines.size(), c.lines);
        if (c.lines > 1) {
            // Joining the lines with one space has to give back the whole translated text, so a
            // lost word or an ellipsis fails here even when the number of lines is right.
            EXPECT_EQ(lines.join(QLatin1Char(' ')), fullDesktopText(QString::fromUtf8(c.label)));
        }
    }
    if (before)
        TranslationLocale::apply(*before);
}

// Metrics stand side by side in a row: a label taking a second line grows
// upwards, its value level with the values of one-line neighbours.
TEST_F(AssetsViewsTest, AValueUnderATwoLineLabelStandsLevelWithItsNeighbours)
{
    const std::optional<AppLocale> before = TranslationLocale::current();
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    struct Case {
        const char *wrapped;
        const char *single;
        bool small;
        QSize size;
    };
    const Case cases[] = {
        {"可提取资金", "可交易资金", false, {110, 90}},
        {"可提取资金", "可交易资金", false, {110, 140}},
        {"资产钱包已投入", "可用", true, {110, 120}},
    };
    // The metric pair runs at two heights, 90 and 140, so the values have to stay level both in a
    // tight box and in one with room to spare.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.wrapped) + (c.small ? " tile" : " metric") + " " + std::to_string(c.size.height()));
        QWidget row;
        QList<QWidget *> metrics;
        // The wrapping label goes first, so index 0 below is the two-line metric and index 1 its
        // one-line neighbour.
        for (const char *label : {c.wrapped, c.single}) {
            QWidget *metric = c.small ? static_cast<QWidget *>(new AssetsSmallMetric(QString::fromUtf8(label), &row))
                                      : new AssetsMetric(QString::fromUtf8(label), false, &row);
            // The list's size is read before the metric is appended, so the first stands at x 0
            // and the second at x 110, edge to edge.
            metric->setGeometry(QRect(QPoint(int(metrics.size()) * c.size.width(), 0), c.size));
            metrics << metric;
        }
        row.resize(c.size.width() * 2, c.size.height());
        row.show();
        settleViews();
        // These two counts are the premise of the test: with both labels on one line the values
        // would be level whatever the layout did.
        ASSERT_EQ(metrics.at(0)->findChild<ChromeLabel *>()->shownLines().size(), 2);
        ASSERT_EQ(metrics.at(1)->findChild<ChromeLabel *>()->shownLines().size(), 1);
        // y() is relative to the parent widget. The two numbers can be compared because both
        // metrics start at y 0 of the row and have the same size.
        const auto valueTop = [](QWidget *metric) { return metric->findChild<QWidget *>(QStringLiteral("value"))->y(); };
        EXPECT_EQ(valueTop(metrics.at(0)), valueTop(metrics.at(1)));
        // The whole label still shows above its value.
        const auto *label = metrics.at(0)->findChild<ChromeLabel *>();
        EXPECT_GE(label->y(), 0);
        // QRect::bottom() is the last row inside the rectangle, so this lets the label reach the
        // value's first pixel row and no further.
        EXPECT_LE(label->geometry().bottom(), valueTop(metrics.at(0)));
    }
    if (before)
        TranslationLocale::apply(*before);
}

// Walks one view through its states in order, each step building on the last: waiting, failed
// before any data, loaded, failed after a load, a range without points, and another coin. Moving a
// step changes what the later ones start from.
TEST_F(AssetsViewsTest, TheTrendShowsWaitingEmptyAndErrorStates)
{
    AssetsTrendController trend;
    int retries = 0;
    // The view takes the controller by reference, and the retry callback writes to a local
    // counter, so both are declared before the view and outlive it.
    FullDesktopAssetsTrend view(trend, [&] { ++retries; }, QStringLiteral("USDT"));
    view.resize(400, 260);
    view.show();
    EXPECT_EQ(view.equityText(), QStringLiteral("\u2014 USDT"));
    EXPECT_EQ(view.changeText(), QStringLiteral("\u2014"));
    // Only the end is compared, a full-width colon and a dash, because the label before it is
    // translated.
    EXPECT_TRUE(view.recordStartText().endsWith(QStringLiteral("\uFF1A\u2014")));
    EXPECT_EQ(view.emptyText(), fullDesktopText(QStringLiteral("等待账户净值数据")));
    EXPECT_EQ(view.chart(), nullptr);

    // No snapshot has arrived yet, so the failure takes the whole body and brings a retry button.
    trend.failRefresh();
    EXPECT_EQ(view.emptyText(), fullDesktopText(QStringLiteral("资产数据暂时不可用")));
    auto *retry = view.findChild<QPushButton *>(QStringLiteral("assets-trend-retry"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(retries, 1);

    // beginRefresh() hands out the value that acceptSnapshot() wants back with the answer, so each
    // accepted snapshot in these tests starts a refresh of its own.
    trend.acceptSnapshot(snapshot("100"), trend.beginRefresh());
    ASSERT_NE(view.chart(), nullptr);
    auto *refresh = view.findChild<QToolButton *>(QStringLiteral("assets-trend-refresh"));
    // isVisibleTo() asks whether the icon would show if the view did, so the answer doesn't depend
    // on the state of the window.
    EXPECT_FALSE(refresh->isVisibleTo(&view));
    // An error after a load keeps the chart and offers the refresh icon.
    trend.failRefresh();
    EXPECT_NE(view.chart(), nullptr);
    EXPECT_TRUE(refresh->isVisibleTo(&view));
    EXPECT_EQ(refresh->toolTip(), fullDesktopText(QStringLiteral("资产数据暂时不可用")));

    // Points outside the range.
    trend.acceptSnapshot(snapshot("100"), trend.beginRefresh());
    // The clock has stood still so far, so every recorded point now lies two hours back, outside
    // the range of one hour. The chart goes, and the text names the range, not missing data, as
    // the reason.
    clock.advanceBy(2h);
    trend.selectRange(AssetsTrendRange::hour);
    EXPECT_EQ(view.chart(), nullptr);
    EXPECT_EQ(view.emptyText(), fullDesktopText(QStringLiteral("所选时段暂无数据")));

    // A coin switch replaces the chart's key.
    trend.selectRange(AssetsTrendRange::all);
    trend.selectAccount(CoinType::usd);
    // snapshot() returns a const wallet, so it is copied into one that can be changed. The USD
    // account reads its own pair of fields, which are filled here.
    auto usd = std::make_shared<WalletDetailVO>(*snapshot("1"));
    usd->usdAmount = Money(Decimal::fromInt64(7), Coin::usd());
    usd->usdFloatingPnl = Money::zero(Coin::usd());
    trend.acceptSnapshot(usd, trend.beginRefresh());
    ASSERT_NE(view.chart(), nullptr);
    EXPECT_EQ(view.chart()->objectName(), QStringLiteral("assets-trend-0"));
}

// The menu's actions are compared as pointers: equal lists mean the very same QAction objects, not
// new ones with equal texts.
TEST_F(AssetsViewsTest, TheRangeMenuKeepsItsItemsWhilePointsArrive)
{
    AssetsTrendController trend;
    FullDesktopAssetsTrend view(trend, [] {}, QStringLiteral("USDT"));
    view.resize(400, 260);
    view.show();
    const QList<QAction *> items = view.rangeMenu()->actions();
    ASSERT_EQ(items.size(), 3);
    // Returns the text of the first checked item, or an empty string if none is checked, which
    // then fails the comparison with a range label.
    const auto checkedLabel = [&] {
        for (QAction *item : view.rangeMenu()->actions()) {
            if (item->isChecked())
                return item->text();
        }
        return QString();
    };
    EXPECT_EQ(checkedLabel(), assetsTrendRangeLabel(trend.range()));
    // A new point each second, and a range chosen from the menu: a menu
    // held open would lose the item under the pointer if they were rebuilt.
    for (int second = 0; second < 3; ++second) {
        // The amount alternates 100, 101, 100, so each point differs from the one before it and
        // the view has something new to show.
        trend.acceptSnapshot(snapshot(second % 2 ? "101" : "100"), trend.beginRefresh());
        clock.advanceBy(1s);
        EXPECT_EQ(view.rangeMenu()->actions(), items);
    }
    // The first item stands for the hour. Triggering it goes through the menu to the controller,
    // and the tick follows.
    items.first()->trigger();
    EXPECT_EQ(trend.range(), AssetsTrendRange::hour);
    EXPECT_EQ(view.rangeMenu()->actions(), items);
    EXPECT_EQ(checkedLabel(), assetsTrendRangeLabel(AssetsTrendRange::hour));
    // This time the range changes in the controller, without the menu, and the tick has to follow
    // that as well.
    trend.selectRange(AssetsTrendRange::today);
    EXPECT_EQ(checkedLabel(), assetsTrendRangeLabel(AssetsTrendRange::today));
}

// Points arrive every second while another destination shows: the hidden
// panel draws none of them and shows the latest once it is shown again.
TEST_F(AssetsViewsTest, AHiddenTrendRebuildsNothingAndCatchesUpWhenShown)
{
    AssetsTrendController trend;
    QWidget window;
    window.resize(400, 260);
    // The panel is a child of a window that stays shown, so hide() and show() act on the panel
    // alone, as when another destination covers it.
    auto *view = new FullDesktopAssetsTrend(trend, {}, QStringLiteral("USDT"), &window);
    view->resize(400, 260);
    window.show();
    trend.acceptSnapshot(snapshot("100"), trend.beginRefresh());
    ASSERT_NE(view->chart(), nullptr);
    // A QPointer turns null when its object is deleted, so the later comparisons with chart.data()
    // prove that this same chart was kept and not replaced.
    const QPointer<AssetsTrendChart> chart = view->chart();
    const QString shownEquity = view->equityText();

    view->hide();
    for (const char *amount : {"101", "102", "103"}) {
        // A second passes before each amount, so the three points have times of their own: 1 shown
        // before and 3 added give the 4 expected once the panel shows again.
        clock.advanceBy(1s);
        trend.acceptSnapshot(snapshot(amount), trend.beginRefresh());
    }
    EXPECT_EQ(view->equityText(), shownEquity);
    // Read from the chart itself, not from the controller, which already holds the newer points.
    EXPECT_EQ(chart->points().size(), 1);

    view->show();
    EXPECT_EQ(view->chart(), chart.data());
    EXPECT_EQ(chart->points(), trend.visiblePoints());
    EXPECT_EQ(chart->points().size(), 4);
    EXPECT_NE(view->equityText(), shownEquity);
    EXPECT_TRUE(view->equityText().startsWith(QStringLiteral("103")));

    // Emptied while hidden, it shows the waiting state once shown.
    view->hide();
    trend.clear();
    // Still the old chart: the hidden panel doesn't react to the clearing until it is shown.
    EXPECT_EQ(view->chart(), chart.data());
    view->show();
    EXPECT_EQ(view->chart(), nullptr);
    EXPECT_EQ(view->emptyText(), fullDesktopText(QStringLiteral("等待账户净值数据")));
}

// At a height of 100 the content keeps its minimum height and the scroll bar gets a range. At 300
// everything fits and the range falls back to 0, so no scrolling is left over after the panel
// grows.
TEST_F(AssetsViewsTest, ALowTrendPanelScrollsInsteadOfSqueezing)
{
    AssetsTrendController trend;
    FullDesktopAssetsTrend view(trend, {}, QStringLiteral("USDT"));
    view.resize(400, 100);
    view.show();
    settleViews();
    auto *scroll = view.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GE(scroll->widget()->height(), FullDesktopAssetsTrend::minimumBoxHeight);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    view.resize(400, 300);
    settleViews();
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
}

// Each view takes its compact form exactly below its own height: a metric
// below 56 px, a small metric below 66, the accounts' rows below 84.
TEST_F(AssetsViewsTest, EachViewTurnsCompactJustBelowItsHeight)
{
    const AssetPanelSources none{};
    AssetsMetric metric(QStringLiteral("总资产"), false);
    AssetsSmallMetric tile(QStringLiteral("现金余额"));
    AssetsAccountContent accounts(none);
    struct Case {
        QWidget *view;
        int height;
        bool compact;
    };
    // Tells the views apart by address, as they share no base class that has isCompact(). Whatever
    // is neither the metric nor the tile is the accounts view, judged by its first row.
    const auto compact = [&](const QWidget *view) {
        if (view == &metric)
            return metric.isCompact();
        if (view == &tile)
            return tile.isCompact();
        return accounts.rows().first()->isCompact();
    };
    // Each pair sits on the two sides of a limit: 55 and 56, 65 and 66, 83 and 84. The metric
    // comes again at 55 at the end, to show that a view that has left its compact form returns to
    // it.
    for (const Case c : {Case{&metric, 55, true}, Case{&metric, 56, false}, Case{&tile, 65, true}, Case{&tile, 66, false},
                         Case{&accounts, 83, true}, Case{&accounts, 84, false}, Case{&metric, 55, true}}) {
        SCOPED_TRACE(std::to_string(c.height));
        c.view->resize(300, c.height);
        c.view->show();
        settleViews();
        EXPECT_EQ(compact(c.view), c.compact);
    }
    // The accounts view was last set to 84, the first height that isn't compact, so its row has
    // the full 28 px.
    EXPECT_EQ(accounts.rows().first()->height(), 28);
}

TEST_F(AssetsViewsTest, PanelsShrinkToTheirCompactFormsWhenLow)
{
    const AssetPanelSources none{};
    AssetsSummaryContent summary(none);
    AssetsAccountContent accounts(none);
    AssetsCashContent cash(none);
    struct Case {
        int height;
        bool compactMetric;
        bool compactRows;
    };
    // The three heights give each reachable mix. At 50 both forms are compact, at 83 the rows
    // still are (below 84) while the metrics are not, and at 140 neither is. Compact metrics with
    // full rows can't occur, since the metrics' limit is the lower one.
    for (const Case c : {Case{50, true, true}, Case{83, false, true}, Case{140, false, false}}) {
        SCOPED_TRACE(c.height);
        summary.resize(600, c.height + 8);
        accounts.resize(300, c.height);
        summary.show();
        accounts.show();
        settleViews();
        // Checks each metric against its own height rather than the summary's, as the summary may
        // give it less than its full height.
        for (const AssetsMetric *metric : summary.metrics())
            EXPECT_EQ(metric->isCompact(), metric->height() < AssetsMetric::compactBelow);
        EXPECT_EQ(summary.metrics().first()->isCompact(), c.compactMetric);
        const QList<AssetsInfoRow *> &rows = accounts.rows();
        EXPECT_EQ(rows.first()->isCompact(), c.compactRows);
        EXPECT_EQ(rows.first()->height(), c.compactRows ? 16 : 28);
        if (c.compactRows) {
            // Spread evenly over the height.
            const int gap = rows.at(1)->y() - rows.at(0)->geometry().bottom();
            EXPECT_EQ(rows.at(2)->y() - rows.at(1)->geometry().bottom(), gap);
        }
    }
    // Without a wallet every figure reads zero.
    EXPECT_EQ(summary.metrics().at(2)->valueText(), QStringLiteral("+0.00"));
    EXPECT_EQ(summary.metrics().at(2)->detailText(), QStringLiteral("0.00%"));
    EXPECT_EQ(cash.tiles().at(5)->valueText(), QStringLiteral("0.00%"));
    cash.resize(300, 200);
    cash.show();
    settleViews();
    EXPECT_TRUE(cash.tiles().first()->isCompact()); // six tiles share 200 px
    cash.resize(300, 500);
    settleViews();
    EXPECT_FALSE(cash.tiles().first()->isCompact());
}

// Works on whole pictures: the chart is grabbed, changed, put back and grabbed again, and equal
// pictures mean that nothing of the change stayed behind.
TEST_F(AssetsViewsTest, TheTrendChartRepaintsNewPointsAndDropsTheHoverPick)
{
    const auto series = [](std::initializer_list<const char *> equities) {
        QList<AssetsTrendPoint> points;
        qint64 at = 1715000000000;
        // The time is raised inside the braces, before the point is built, so the points lie 60000
        // ms apart and the first is already one step after the base.
        for (const char *equity : equities)
            points.append({at += 60000, Money(Decimal::parse(QByteArrayView(equity)), Coin(QStringLiteral("USDT")))});
        return points;
    };
    AssetsTrendChart chart(series({"100", "120", "90", "130"}), QStringLiteral("USDT"));
    chart.resize(400, 200);
    const QImage rising = chart.grab().toImage();
    // The pointer moves along until it comes near a point and picks it.
    bool picked = false;
    // The test doesn't need to know how near the pointer must come for a pick: it moves 4 px at a
    // time and stops at the first picture that differs from the one without a pointer.
    for (int x = 0; x < chart.width() && !picked; x += 4) {
        chart.pointAt(QPointF(x, 100));
        picked = chart.grab().toImage() != rising;
    }
    EXPECT_TRUE(picked);
    // An empty position means that the pointer has left, and the picture must return to the first
    // one exactly.
    chart.pointAt(std::nullopt);
    EXPECT_EQ(chart.grab().toImage(), rising);

    // The same four times with the equities reversed, so only the line's shape and the marks that
    // depend on it can change the picture.
    chart.setPoints(series({"130", "90", "120", "100"}), QStringLiteral("USDT"));
    const QImage falling = chart.grab().toImage();
    EXPECT_NE(falling, rising);
    // A new size lays the line out again.
    chart.resize(300, 200);
    // A grab is measured in device pixels, so the logical size is multiplied by the screen's
    // ratio.
    EXPECT_EQ(chart.grab().toImage().size(), QSize(300, 200) * chart.devicePixelRatioF());
    // Back at the old size the chart must draw the old picture again, which fails if any layout of
    // the 300 px width is still in use.
    chart.resize(400, 200);
    EXPECT_EQ(chart.grab().toImage(), falling);
}

// A chart keeps the plotted equities of the points it still shows: given
// new points it draws what a chart made with them draws.
TEST_F(AssetsViewsTest, AChartGivenNewPointsDrawsWhatAFreshChartOfThemDraws)
{
    // The equity depends on the second alone, so two walks agree wherever their seconds overlap.
    // With step 3, second 1 gives 37 % 11 = 4, so 1000 + 4 * 3 = 1012, and second 2 gives 74 % 11
    // = 8, so 1024.
    const auto walk = [](qint64 fromSecond, qint64 count, qint64 step) {
        QList<AssetsTrendPoint> points;
        for (qint64 s = fromSecond; s < fromSecond + count; ++s)
            points.append({1715000000000 + s * 1000,
                           Money(Decimal::fromInt64(1000 + (s * 37) % 11 * step), Coin(QStringLiteral("USDT")))});
        return points;
    };
    QList<AssetsTrendPoint> replaced = walk(0, 300, 3);
    // Second 299 holds 1024 in the plain walk. 990 is below every other value, which run from 1000
    // to 1030, so the scale of the whole chart moves with this one point.
    replaced.last().equity = Money(Decimal::fromInt64(990), Coin(QStringLiteral("USDT")));
    QList<AssetsTrendPoint> pinned = walk(0, 300, 3);
    // Second 1 goes and second 300 comes, so the count stays 300 and the first point is unchanged.
    // A check of the count and the first point alone would not notice the change.
    pinned.removeAt(1);
    pinned.append(walk(300, 1, 3));
    const struct {
        const char *name;
        QList<AssetsTrendPoint> before;
        QList<AssetsTrendPoint> after;
    } cases[] = {
        {"the oldest point gone and a new one", walk(0, 300, 3), walk(1, 300, 3)},
        {"the last point replaced within its second", walk(0, 300, 3), replaced},
        {"the record's start kept and the next point gone", walk(0, 300, 3), pinned},
        {"the same seconds at other equities", walk(0, 300, 3), walk(0, 300, 5)},
        {"nothing in common", walk(0, 300, 3), walk(1000, 200, 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AssetsTrendChart kept(c.before, QStringLiteral("USDT"));
        kept.resize(360, 200);
        // Paints the old points once, so the chart has something to keep. Without this grab both
        // charts would start from nothing and the comparison would show little.
        kept.grab();
        kept.setPoints(c.after, QStringLiteral("USDT"));
        AssetsTrendChart fresh(c.after, QStringLiteral("USDT"));
        fresh.resize(360, 200);
        EXPECT_EQ(kept.grab().toImage(), fresh.grab().toImage());
    }
}

TEST_F(AssetsViewsTest, TheHoverTooltipIsDrawnInTheFontItsBoxWasMeasuredIn)
{
    QList<AssetsTrendPoint> points;
    for (const char *equity : {"100", "120", "90", "130"})
        points.append({1715000000000 + points.size() * 60000LL,
                       Money(Decimal::parse(QByteArrayView(equity)), Coin(QStringLiteral("USDT")))});
    // The chart's own font, as the window's style gives it, is not the one
    // its labels and tooltip are laid out in: the picture must not change.
    const auto hovered = [&](int fontPixels) {
        AssetsTrendChart chart(points, QStringLiteral("USDT"));
        QFont font = chart.font();
        font.setPixelSize(fontPixels);
        chart.setFont(font);
        chart.resize(400, 200);
        // The geometry is computed with the same points, size and label font as the chart uses,
        // which gives the exact x of the second point. The pointer is then sure to pick it, with
        // no search.
        const AssetsTrendGeometry g =
            AssetsTrendGeometry::of(points, QSizeF(chart.size()), chromeFont(10), QStringLiteral("USDT"));
        chart.pointAt(QPointF(g.pointX.at(1), 100));
        return chart.grab().toImage();
    };
    const QImage small = hovered(8);
    EXPECT_EQ(hovered(24), small);
    // The pick is in the picture.
    AssetsTrendChart plain(points, QStringLiteral("USDT"));
    plain.resize(400, 200);
    // Without this the equality above would also hold if no tooltip had been drawn in either
    // picture.
    EXPECT_NE(plain.grab().toImage(), small);
}

// Samples the painted chart at places taken from its computed geometry: on every vertex, midway
// along segments, and just above and below the line.
TEST_F(AssetsViewsTest, TheTrendLineRunsThroughEveryDrawnPointWithTheAreaTintedBelowIt)
{
    // Sparse points and thousands zigzagging in a few hundred pixels.
    for (const int count : {6, 3000}) {
        QList<AssetsTrendPoint> points;
        quint32 seed = 7;
        qint64 walk = 0;
        for (int i = 0; i < count; ++i) {
            // A seeded generator, so each run draws the same line. The seed wraps at 32 bits, and
            // its high half gives a step from -1000 to 1000: from 7 the high half is 52332, 52332
            // % 2001 is 306, and the first step is -694.
            seed = seed * 1103515245u + 12345u;
            walk += qint64((seed >> 16) % 2001) - 1000;
            points.append({1715000000000 + i * 1000LL,
                           Money(Decimal::fromInt64(100000) + Decimal::fromScaled(mpz_class(static_cast<long>(walk)), 2),
                                 Coin(QStringLiteral("USDT")))});
        }
        AssetsTrendChart chart(points, QStringLiteral("USDT"));
        chart.resize(360, 200);
        const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const double ratio = chart.devicePixelRatioF();
        const AssetsTrendGeometry g =
            AssetsTrendGeometry::of(points, QSizeF(chart.size()), chromeFont(10), QStringLiteral("USDT"));
        ASSERT_GE(g.line.size(), 2);
        const QColor accent = TradeDeskPalette::accent(&chart);
        // Compares channel by channel. The tolerance of 60 lets a pixel on the line be partly
        // mixed with what lies beneath it, as antialiasing does.
        const auto near = [](const QColor &a, const QColor &b, int by) {
            return std::abs(a.red() - b.red()) <= by && std::abs(a.green() - b.green()) <= by
                   && std::abs(a.blue() - b.blue()) <= by;
        };
        // The last point sits on the chart's right edge.
        const auto at = [&](QPointF p) {
            const int x = int(std::floor(p.x() * ratio));
            const int y = int(std::floor(p.y() * ratio));
            return image.pixelColor(std::min(x, image.width() - 1), std::min(y, image.height() - 1));
        };
        for (const QPointF &vertex : g.line)
            ASSERT_TRUE(near(at(vertex), accent, 60))
                << count << " points, vertex " << vertex.x() << "," << vertex.y() << " " << at(vertex).name().toStdString() << " " << accent.name().toStdString();
        // Between the points the line is drawn too, and above it nothing
        // is, while below it the area's tint shows: midway along each
        // sparse segment, and per column of the dense one.
        for (qsizetype i = 1; i < g.line.size(); i += count > 10 ? 37 : 1) {
            const QPointF a = g.line.at(i - 1);
            const QPointF b = g.line.at(i);
            // A segment less than a pixel wide is almost upright, so its middle has no clear space
            // above and below within the column.
            if (std::abs(a.x() - b.x()) < 1)
                continue;
            const QPointF middle = (a + b) / 2;
            EXPECT_TRUE(near(at(middle), accent, 60)) << count << " points, segment " << i << " " << at(middle).name().toStdString() << " " << middle.x() << "," << middle.y();
            // Clear of the line where it passes this column, however
            // high or low the nearby points go.
            double top = std::min(a.y(), b.y());
            double bottom = std::max(a.y(), b.y());
            for (const QPointF &p : g.line) {
                if (std::abs(p.x() - middle.x()) < 3) {
                    top = std::min(top, p.y());
                    bottom = std::max(bottom, p.y());
                }
            }
            const QPointF above(middle.x(), top - 5);
            const QPointF below(middle.x(), bottom + 5);
            // A grid line within 2 px of either sample would colour it, and the comparison would
            // then measure the grid and not the tint.
            const bool offGrid = std::none_of(g.gridY.cbegin(), g.gridY.cend(), [&](double y) {
                return std::abs(y - above.y()) < 2 || std::abs(y - below.y()) < 2;
            });
            // Samples that fall outside the plot, or within 2 px of its lower edge, say nothing
            // about the area and are skipped.
            if (!offGrid || above.y() < g.plot.top() || below.y() > g.plot.bottom() - 2)
                continue;
            const QColor over = at(above);
            const QColor under = at(below);
            // The tint is faint, so a difference of more than 2 in one channel is enough. The next
            // check makes sure that the upper sample isn't the line itself.
            EXPECT_FALSE(near(over, under, 2)) << count << " points, segment " << i;
            EXPECT_FALSE(near(over, accent, 60)) << count << " points, segment " << i;
        }
    }
}

// Sets just the two fields that the distribution groups and adds up. The margin has no named coin:
// the currency in the legend comes from the view's inputs.
OrderItemDTO heldPosition(qint64 market, const char *margin)
{
    OrderItemDTO position;
    position.marketType = WireEnum<MarketTypeEnum>(market);
    position.marginAmount = Money(Decimal::parse(QByteArrayView(margin)), Coin());
    return position;
}

// What the distribution's body shows for its inputs and mode.
TEST_F(AssetsViewsTest, TheDistributionShowsARingAnEmptyTextOrTheFailureWithRetry)
{
    // A case shows either a ring or a text. A non-null text selects the second form, and the
    // legend and centre are then not looked at.
    struct Case {
        const char *name;
        bool market;
        QList<OrderItemDTO> positions;
        std::optional<QString> error;
        QStringList legend; // empty: no ring, the text below
        const char *text;
        const char *centre;
        const char *centreAmount;
    };
    const QString none = QStringLiteral("\u2014");
    // Positions and their failure matter in market mode alone: the funds case with an error still
    // shows its ring, while the market case with an error shows the failure although it holds a
    // position with a margin. Two positions of market 3 make one legend row, 5 + 2.5 = 7.50 at
    // 100.0%. When the total is zero, a dash stands for the share that can't be computed.
    const Case cases[] = {
        {"funds, every amount zero: the track, no shares", false, {}, std::nullopt,
         {QStringLiteral("0.00 USDT \u00B7 ") + none, QStringLiteral("0.00 USDT \u00B7 ") + none,
          QStringLiteral("0.00 USDT \u00B7 ") + none},
         nullptr, "总净资产", "0.00"},
        {"funds, though the positions failed", false, {}, QStringLiteral("持仓分布暂时不可用"),
         {QStringLiteral("0.00 USDT \u00B7 ") + none, QStringLiteral("0.00 USDT \u00B7 ") + none,
          QStringLiteral("0.00 USDT \u00B7 ") + none},
         nullptr, "总净资产", "0.00"},
        {"market, no position with a margin", true, {heldPosition(0, "0")}, std::nullopt, {}, "暂无市场持仓数据", nullptr, nullptr},
        {"market, the positions failed", true, {heldPosition(0, "5")}, QStringLiteral("持仓分布暂时不可用"), {},
         "持仓分布暂时不可用", nullptr, nullptr},
        {"market, one market", true, {heldPosition(3, "5"), heldPosition(3, "2.5")}, std::nullopt,
         {QStringLiteral("7.50 USDT \u00B7 100.0%")}, nullptr, "占用保证金", "7.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the view that shares it, so it is destroyed after the view.
        Observable<bool> marketMode(c.market);
        int retries = 0;
        FullDesktopAssetsDistribution view({QStringLiteral("USDT"), Decimal(), Decimal(), Decimal(), c.positions, c.error,
                                            [&retries] { ++retries; }},
                                           marketMode);
        view.resize(520, 260);
        auto *text = view.findChild<ChromeLabel *>(QStringLiteral("assets-allocation-empty"));
        auto *retry = view.findChild<QPushButton *>(QStringLiteral("assets-allocation-retry"));
        if (c.text) {
            EXPECT_EQ(view.chart(), nullptr);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->source(), QString::fromUtf8(c.text));
            // The retry button belongs to the failure: an empty market without an error offers
            // none.
            ASSERT_EQ(retry != nullptr, c.error.has_value());
            if (retry) {
                retry->click();
                EXPECT_EQ(retries, 1);
            }
            continue;
        }
        EXPECT_NE(view.chart(), nullptr);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(view.legendLines(), c.legend);
        EXPECT_EQ(view.centreLabel(), fullDesktopText(QString::fromUtf8(c.centre)));
        EXPECT_EQ(view.centreAmount(), QString::fromLatin1(c.centreAmount));
    }
}

// A tab clears the selection; new amounts keep it, another coin clears it.
TEST_F(AssetsViewsTest, TheDistributionsSelectionClearsOnATabOrACoinButNotOnNewAmounts)
{
    Observable<bool> marketMode(false);
    const auto inputs = [](const char *currency, const char *available) {
        return AssetsDistributionInputs{QString::fromLatin1(currency), Decimal::parse(QByteArrayView(available)),
                                        Decimal::fromInt64(30), Decimal::fromInt64(10), {heldPosition(0, "30")},
                                        std::nullopt, {}};
    };
    FullDesktopAssetsDistribution view(inputs("USDT", "60"), marketMode);
    view.resize(520, 260);
    // Looks the tab up by name for each click, so no pointer is kept over the changes a click
    // makes to the view.
    const auto tap = [&](const char *tab) {
        QTest::mouseClick(view.findChild<QAbstractButton *>(QString::fromLatin1(tab)), Qt::LeftButton);
    };
    view.selectRow(QStringLiteral("available"), false);
    EXPECT_EQ(view.centreAmount(), QStringLiteral("60.00"));
    // The same currency with another amount: the selected key stays and the centre follows the
    // row's new value, from 60.00 to 61.00.
    view.setInputs(inputs("USDT", "61"));
    EXPECT_EQ(view.selection().selectedKey(), QStringLiteral("available"));
    EXPECT_EQ(view.centreAmount(), QStringLiteral("61.00"));
    tap("assets-allocation-market");
    // The view writes the tab into the shared observable, so the choice can be read outside the
    // view.
    EXPECT_TRUE(marketMode());
    EXPECT_FALSE(view.selection().selectedKey().has_value());
    view.selectRow(QStringLiteral("market.0"), false);
    tap("assets-allocation-market"); // the tab already shown
    EXPECT_FALSE(view.selection().selectedKey().has_value());
    view.selectRow(QStringLiteral("market.0"), false);
    tap("assets-allocation-funds");
    EXPECT_FALSE(marketMode());
    EXPECT_FALSE(view.selection().selectedKey().has_value());
    view.selectRow(QStringLiteral("margin"), false);
    view.setInputs(inputs("USD", "61"));
    EXPECT_FALSE(view.selection().selectedKey().has_value());
    EXPECT_EQ(view.centreLabel(), fullDesktopText(QStringLiteral("总净资产")));
    // With nothing selected the centre is the sum of the three amounts, 61 + 30 + 10 = 101.00.
    EXPECT_EQ(view.centreAmount(), QStringLiteral("101.00"));
}

TEST_F(AssetsViewsTest, QuickActionsNameTheirActions)
{
    QStringList actions;
    AssetsQuickActions tiles([&](const QString &action) { actions << action; });
    tiles.resize(300, 80);
    tiles.show();
    for (const char16_t *label : {u"入金", u"出金", u"划转"}) {
        auto *tile = tiles.findChild<QAbstractButton *>(QStringLiteral("assets-action-") + QString::fromUtf16(label));
        ASSERT_NE(tile, nullptr);
        // All three tiles are clicked, the disabled one too, so the list compared below also shows
        // that a click on it reports nothing.
        QTest::mouseClick(tile, Qt::LeftButton);
    }
    // No handler takes the transfer's "账户资产": its tile is disabled.
    EXPECT_EQ(actions, QStringList({QStringLiteral("入金"), QStringLiteral("出金")}));
    EXPECT_FALSE(tiles.findChild<QAbstractButton *>(QStringLiteral("assets-action-划转"))->isEnabled());
}

// A ledger whose answers come after a virtual delay per page, so that the
// test decides what overtakes what.
struct ScriptedLedger {
    // One entry for each page request, in the order asked and noted before the delay, so a request
    // still in flight is counted.
    QStringList bodies;
    // Delay by page number. A page not named here takes 10 ms, the same as the default step of the
    // fixture below, so one step answers one page.
    std::map<qint64, std::chrono::milliseconds> delays;
    bool failing = false;
    qint64 pageCount = 5; // full pages before a short one
    qint64 shortPage = 3;
    // Given to each record, and written into its order id as well, so changing it alters two texts
    // in every row.
    qint64 amount = -1;

    // The page service keeps a pointer to this ledger, so the ledger must outlive each view that
    // holds the services.
    FundsHistoryServices services()
    {
        FundsHistoryServices services;
        services.page = [this](PageQuery<TransferQueryDTO> query) -> QCoro::Task<FundsHistoryServices::Page> {
            bodies << QString::fromUtf8(Json::compact(query.toJson()));
            const auto delay = delays.count(query.page) ? delays.at(query.page) : 10ms;
            // The settings are copied before the wait. An answer then reflects the ledger as it
            // was when asked, whatever the test changes meanwhile. These locals also live in the
            // coroutine's frame, unlike the lambda's captures, so nothing after the wait depends
            // on the lambda still existing.
            const bool fail = failing;
            const qint64 full = pageCount;
            const qint64 last = shortPage;
            const qint64 each = amount;
            co_await Clock::current().delay(delay);
            // Thrown after the delay, so a failure arrives as late as an answer would.
            if (fail)
                throw std::runtime_error("ledger down");
            FundsHistoryServices::Page answer;
            answer.code = 0;
            answer.data.total = full * 30 + last;
            // With 5 full pages and a short one of 3, pages 1 to 5 hold 30 records, page 6 holds 3
            // and later pages none, which fits the total of 5 * 30 + 3 = 153.
            const qint64 size = query.page <= full ? 30 : (query.page == full + 1 ? last : 0);
            for (qint64 i = 0; i < size; ++i) {
                TransferRecordItemVO record;
                // Page and position together keep the ids distinct across pages: the third record
                // of page 2 is 2-2.
                record.id = QStringLiteral("%1-%2").arg(query.page).arg(i);
                // The type asked for comes back in each record, so a test can tell which query a
                // row came from.
                record.type = query.query.type;
                record.amount = Money(Decimal::fromInt64(each), Coin());
                record.orderId = OrderId(QStringLiteral("order-%1-of-a-long-trading-day-%2").arg(each).arg(i));
                answer.data.items.append(record);
            }
            co_return answer;
        };
        // Answers without waiting on the clock. Its -153 is fixed and fits the default ledger, 153
        // records of -1 each.
        services.summary = [](TransferQueryDTO) -> QCoro::Task<FundsHistoryServices::Summary> {
            FundsHistoryServices::Summary answer;
            answer.code = 0;
            answer.data.totalProfile = Decimal::fromInt64(-153);
            co_return answer;
        };
        return services;
    }
};

class FundsHistoryViewTest : public AssetsViewsTest {
protected:
    // The clock moves first, which ends the delays that are due, and the events are run
    // afterwards, so the resumed requests reach the view before the test looks.
    void step(std::chrono::milliseconds duration = 10ms)
    {
        clock.advanceBy(duration);
        settleViews();
    }
    ScriptedLedger ledger;
};

TEST_F(FundsHistoryViewTest, TheNextPageLoadsOnlyUnder140PixelsBelow)
{
    // Enough pages that a further one is still to come, so its absence from the requests can't be
    // due to the ledger's end.
    ledger.pageCount = 10;
    AssetsFundsHistory view(ledger.services());
    view.resize(900, 34 + 90 + 48 * 6 + 100);
    view.show();
    step();
    ASSERT_EQ(view.state().records().size(), 30);
    EXPECT_EQ(view.summaryText(), QStringLiteral("-$153.00"));
    QScrollBar *bar = view.list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 300);
    // Remembers the count after the first load, so the checks below see just the requests that
    // scrolling causes.
    const qsizetype asked = ledger.bodies.size();
    bar->setValue(bar->maximum() - 140);
    step();
    EXPECT_EQ(ledger.bodies.size(), asked);
    // 140 px left below asks for nothing, 139 asks for exactly one page, which brings the records
    // from 30 to 60.
    bar->setValue(bar->maximum() - 139);
    step();
    EXPECT_EQ(ledger.bodies.size(), asked + 1);
    EXPECT_EQ(view.state().records().size(), 60);
    EXPECT_TRUE(ledger.bodies.last().startsWith(QStringLiteral(R"({"page":2,"pageSize":30,)")));
}

// Where the chips go on beyond their strip, the chip cut at that end fades
// into the panel's ground: the strip's last pixels show no chip's ink.
TEST_F(FundsHistoryViewTest, AChipCutAtAnEndOfTheStripFadesIntoTheGround)
{
    AssetsFundsHistory view(ledger.services());
    view.show();
    const QColor ground = TradeDeskPalette::panel(&view);
    // Counts the pixels of one column that differ from the panel's ground, so 0 means that nothing
    // of a chip is left to see there.
    const auto inkAtColumn = [&](const QImage &image, int x) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            ink += image.pixelColor(x, y).rgb() != ground.rgb() ? 1 : 0;
        return ink;
    };
    // Several widths, so the strip's end cuts the chips at different places.
    for (const int width : {560, 640, 730, 810}) {
        SCOPED_TRACE(width);
        view.resize(width, 500);
        step();
        auto *strip = view.findChild<QScrollArea *>();
        auto *fade = view.findChild<StripEdgeFade *>();
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(fade, nullptr);
        QScrollBar *bar = strip->horizontalScrollBar();
        bar->setValue(0);
        // The premise of the test: at this width the chips must go on past the right end.
        ASSERT_TRUE(fade->cutsRight());
        const auto pixels = [&] {
            const QWidget *area = strip->viewport();
            // The view is grabbed and cropped to the strip. A grab of the viewport alone would
            // leave out anything that is drawn over it by a widget outside it.
            return view.grab(QRect(area->mapTo(&view, QPoint(0, 0)), area->size())).toImage();
        };
        QImage image = pixels();
        for (int x = image.width() - 4; x < image.width(); ++x)
            EXPECT_EQ(inkAtColumn(image, x), 0) << "right end, column " << x;
        // Between two chips the strip shows the panel's ground, as the fade ends in.
        const QWidget *first = view.findChild<QAbstractButton *>(QStringLiteral("assets-funds-chip-all"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(inkAtColumn(image, first->mapTo(strip->viewport(), QPoint(first->width() + 2, 0)).x()), 0);
        // Scrolled to its end, the cut moves to the left end.
        bar->setValue(bar->maximum());
        step();
        EXPECT_TRUE(fade->cutsLeft());
        EXPECT_FALSE(fade->cutsRight());
        image = pixels();
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(inkAtColumn(image, x), 0) << "left end, column " << x;
        // The chips under the fade still take their clicks, at the window.
        QAbstractButton *last = nullptr;
        // The last chip is found by its x, since findChildren() makes no promise about places on
        // the screen.
        for (QAbstractButton *chip : strip->findChildren<QAbstractButton *>())
            last = !last || chip->x() > last->x() ? chip : last;
        ASSERT_NE(last, nullptr);
        const QPoint nearEnd(last->width() - 3, last->height() / 2);
        // Makes sure that the click really lands under the fade, otherwise it would prove nothing
        // about it.
        ASSERT_GT(last->mapTo(strip->viewport(), nearEnd).x(), strip->viewport()->width() - StripEdgeFade::fadeWidth);
        // Sent to the window, so Qt looks for the widget under the pointer as it does for a real
        // click. Sent to the chip directly, it would arrive even if the fade took the mouse.
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, last->mapTo(&view, nearEnd));
        step();
        EXPECT_TRUE(last->isChecked());
        bar->setValue(0);
    }
}

// Page 3 takes 1000 ms and the others 10, so after two steps there are 60 records and the old
// third page is still under way when the type changes.
TEST_F(FundsHistoryViewTest, AChipChangeDropsThePageInFlight)
{
    ledger.delays[3] = 1000ms;
    AssetsFundsHistory view(ledger.services());
    // Taller than two pages: the list asks for a third on its own.
    view.resize(900, 3200);
    view.show();
    step();
    step();
    ASSERT_EQ(view.state().records().size(), 60);
    ASSERT_TRUE(view.state().loadingMore());
    // 60 records and one row more while a page is loading.
    EXPECT_EQ(view.model()->rowCount(), 61); // the spinner row
    view.selectType(WalletRecordTypeEnum::positionPnl);
    // The old page 3 answers within the first second, the new query's pages
    // in turn.
    for (int second = 0; second < 4; ++second)
        step(1000ms);
    // Exactly three new pages: records of the old page 3 would raise the count or bring another
    // type into the loop below.
    EXPECT_EQ(view.state().records().size(), 90);
    EXPECT_EQ(view.model()->rowCount(), 90);
    for (const TransferRecordItemVO &record : view.state().records())
        EXPECT_EQ(record.type, 9);
    // Requests 0 to 2 were the old query's pages 1 to 3, so index 3 is the first of the new query,
    // which starts again at page 1.
    EXPECT_TRUE(ledger.bodies.at(3).contains(QStringLiteral(R"("page":1,"pageSize":30,"query":{"type":9,)")));
}

// Rows keep their prepared texts between repaints: a list that was reused
// paints exactly what a new list of the same records and width paints.
TEST_F(FundsHistoryViewTest, ReusedRowsPaintLikeFreshOnesAfterARefreshOrAResize)
{
    // Grabs the list's viewport alone, so that nothing around the list takes part in the
    // comparison.
    const auto rows = [&](AssetsFundsHistory &view, int width) {
        view.resize(width, 600);
        step();
        return view.list()->viewport()->grab().toImage();
    };
    AssetsFundsHistory reused(ledger.services());
    reused.show();
    const QImage wide = rows(reused, 900);
    const QImage narrow = rows(reused, 520);
    // The records keep their ids while amount and order id change, so texts kept by id alone would
    // show as stale rows here.
    ledger.amount = 25;
    reused.refresh();
    const QImage refreshed = rows(reused, 520);
    EXPECT_NE(refreshed, narrow);

    AssetsFundsHistory fresh(ledger.services());
    fresh.show();
    EXPECT_EQ(rows(fresh, 520), refreshed);
    ledger.amount = -1;
    // The same check the other way round: the list that began with 25 must end with the pictures
    // that the first list painted at -1, in both widths.
    fresh.refresh();
    EXPECT_EQ(rows(fresh, 520), narrow);
    EXPECT_EQ(rows(fresh, 900), wide);
}

// The list paints its own background: after a scheme change its rows and
// the room below them are in the new scheme's colours, as a list made in
// that scheme paints them.
TEST_F(FundsHistoryViewTest, TheListPaintsInTheNewSchemeAfterASchemeChange)
{
    // Leaves just the short page of 3 records, so there is empty room below the rows to sample.
    ledger.pageCount = 0;
    // A history inside a scope of that scheme, and its list as painted.
    const auto inScheme = [&](QWidget &scope, Brightness brightness) {
        ThemeScope::setTheme(&scope, buildAppTheme(brightness));
        auto *view = new AssetsFundsHistory(ledger.services(), &scope);
        scope.resize(700, 500);
        view->resize(700, 500);
        scope.show();
        return view;
    };
    const auto rows = [&](AssetsFundsHistory &view) {
        step();
        return view.list()->viewport()->grab().toImage();
    };
    // Both directions are tried, from dark to light and from light to dark.
    for (const Brightness first : {Brightness::dark, Brightness::light}) {
        const Brightness second = first == Brightness::dark ? Brightness::light : Brightness::dark;
        QWidget scope;
        AssetsFundsHistory *reused = inScheme(scope, first);
        const QImage before = rows(*reused);
        const QPoint below(10, before.height() - 2);
        ASSERT_EQ(reused->state().records().size(), 3);
        EXPECT_EQ(before.pixelColor(below), TradeDeskPalette::panel(reused));

        // Only the scope's theme changes. The view isn't told or rebuilt, so it has to notice the
        // change by itself.
        ThemeScope::setTheme(&scope, buildAppTheme(second));
        const QImage after = rows(*reused);
        EXPECT_EQ(after.pixelColor(below), TradeDeskPalette::panel(reused));
        EXPECT_NE(after.pixelColor(below), before.pixelColor(below));

        QWidget freshScope;
        // Compares the whole picture, so the rows' colours are covered as well as the ground
        // sampled above.
        EXPECT_EQ(rows(*inScheme(freshScope, second)), after);
    }
}

TEST_F(FundsHistoryViewTest, AFailureReplacesTheBodyAndRetryStartsAgain)
{
    ledger.failing = true;
    AssetsFundsHistory view(ledger.services());
    view.resize(900, 500);
    view.show();
    step();
    EXPECT_EQ(view.bodyText(), fullDesktopText(QStringLiteral("资金记录暂时不可用")));
    auto *retry = view.findChild<QPushButton *>(QStringLiteral("assets-funds-retry"));
    ASSERT_TRUE(retry->isVisibleTo(&view));
    // The ledger reads this flag when it is asked, so it must be cleared before the click that
    // asks again.
    ledger.failing = false;
    QTest::mouseClick(retry, Qt::LeftButton);
    step();
    EXPECT_EQ(view.bodyText(), QString());
    EXPECT_EQ(view.state().records().size(), 30);

    // With both at zero page 1 is the short page, with no records, and the total is 0, so the view
    // shows its empty text.
    ledger.pageCount = 0;
    ledger.shortPage = 0;
    view.refresh();
    step();
    step();
    EXPECT_EQ(view.bodyText(), fullDesktopText(QStringLiteral("暂无资金记录")));
}

// The test lines keep within x 10 to 110 and y 8 to 65, so no stroke is cut by the box, and the
// area's lower edge at 70 leaves 10 rows that must stay clear.
constexpr QSize kInkBox(120, 80);
constexpr double kInkBottom = 70;

// The image has the box's size in device pixels, 180 by 120 at a ratio of 1.5, while drawing stays
// in logical units. It is filled because a new QImage starts with undefined pixels.
QImage blankInk(double ratio)
{
    QImage image(kInkBox * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// The line as the painter strokes it: its segments, 1.8 px, square ends.
QImage strokedByThePainter(const QList<QPointF> &line, double ratio)
{
    QImage image = blankInk(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QList<QLineF> segments;
    for (qsizetype i = 1; i < line.size(); ++i)
        segments.append(QLineF(line.at(i - 1), line.at(i)));
    // A square cap runs 0.9 px beyond each end, so neighbouring segments overlap where they meet
    // and leave no notch at a corner.
    painter.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::SquareCap));
    painter.drawLines(segments.constData(), int(segments.size()));
    return image;
}

// The area as the painter fills it without antialiasing.
QImage filledByThePainter(const QList<QPointF> &line, double ratio)
{
    // The outline goes up from the lower edge under the first point, along the line and down under
    // the last, and drawPolygon() closes it. The line must have at least one point.
    QImage image = blankInk(ratio);
    QPainter painter(&image);
    QPolygonF area;
    area.append(QPointF(line.first().x(), kInkBottom));
    area.append(line);
    area.append(QPointF(line.last().x(), kInkBottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(area);
    return image;
}

// Line and area have separate colours, so a test can make one of them transparent and compare the
// other alone.
QImage inked(const QList<QPointF> &line, double ratio, QColor lineColor, QColor areaColor)
{
    QImage image = blankInk(ratio);
    AssetsTrendInk::paint(image, line, kInkBottom, 1.8, lineColor, areaColor);
    return image;
}

struct InkCase {
    const char *name;
    // A function and not a list, so the points are built when a test asks for them and not while
    // the program starts.
    std::function<QList<QPointF>()> line;
    double ratio = 1;
};

// Gives 100 * perPixel + 1 points from x 10 to 110, so 8 a pixel means 801 points 0.125 apart.
// Each y moves by -4 to 4 and is held between 8 and 62. From seed 11 the first step is 54149 % 9 -
// 4 = 1, so the line starts at y 36.
QList<QPointF> inkZigzag(int perPixel)
{
    QList<QPointF> line;
    quint32 seed = 11;
    double y = 35;
    for (int i = 0; i <= 100 * perPixel; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The cast to int comes before the subtraction, as an unsigned remainder below 4 would
        // wrap round to a huge number.
        y = std::clamp(y + double(int((seed >> 16) % 9) - 4), 8.0, 62.0);
        line.append(QPointF(10 + double(i) / perPixel, y));
    }
    return line;
}

// Fractional positions make strokes that cover pixels in part: the flat line at 40.3 spans 39.4 to
// 41.2, so row 40 is full, row 39 covered to 0.6 and row 41 to 0.2.
const InkCase kInkCases[] = {
    {"flat", [] { return QList<QPointF>{{10, 40.3}, {110, 40.3}}; }},
    {"rising at 45 degrees", [] { return QList<QPointF>{{10, 65}, {60, 15}}; }},
    {"a steep drop", [] { return QList<QPointF>{{30.4, 10}, {33.1, 65}, {100, 60}}; }},
    {"a sharp peak", [] { return QList<QPointF>{{20, 60}, {50.7, 12.2}, {80, 60}}; }},
    {"sparse points", [] { return QList<QPointF>{{10, 30}, {30, 50}, {50, 20}, {70, 55}, {90, 25}, {110, 45}}; }},
    {"eight points a pixel", [] { return inkZigzag(8); }},
    {"a point a pixel", [] { return inkZigzag(1); }},
    {"eight points a pixel on a sharp screen", [] { return inkZigzag(8); }, 2},
    {"sparse points on a fractional screen", [] {
         return QList<QPointF>{{10, 30}, {30, 50}, {50, 20}, {70, 55}, {90, 25}, {110, 45}};
     }, 1.5},
};

// The ink leaves about the painter's stroke: no pixel far off, a close
// total, and every pixel the stroke covers fully at least half covered.
TEST(AssetsTrendInkTest, TheLineInksWhatThePaintersStrokeDoes)
{
    for (const InkCase &c : kInkCases) {
        SCOPED_TRACE(c.name);
        const QList<QPointF> line = c.line();
        const QImage expected = strokedByThePainter(line, c.ratio);
        const QImage actual = inked(line, c.ratio, Qt::black, Qt::transparent);
        double expectedInk = 0;
        double actualInk = 0;
        int far = 0;
        int missed = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const int e = qAlpha(expected.pixel(x, y));
                const int a = qAlpha(actual.pixel(x, y));
                expectedInk += e;
                actualInk += a;
                // The two counters catch different errors. Alpha 170 where the painter leaves 0 is
                // far off but not missed, and 100 where it leaves 255 is missed though the
                // difference of 155 is within the limit.
                far += std::abs(e - a) > 160;
                missed += e == 255 && a < 128;
            }
        }
        // The total may be off by a fifth, which catches a line that is too thin or too thick
        // throughout even if no single pixel is far off.
        EXPECT_NEAR(actualInk / expectedInk, 1.0, 0.2);
        EXPECT_EQ(far, 0);
        EXPECT_EQ(missed, 0);
    }
}

// The area tints the pixels the filled outline does, apart from a column
// at either end or where the line runs right through a pixel's centre.
TEST(AssetsTrendInkTest, TheAreaTintsWhatTheFilledOutlineDoes)
{
    for (const InkCase &c : kInkCases) {
        SCOPED_TRACE(c.name);
        const QList<QPointF> line = c.line();
        const QImage expected = filledByThePainter(line, c.ratio);
        // The line is made transparent, so any pixel with alpha above zero belongs to the area.
        const QImage actual = inked(line, c.ratio, Qt::transparent, Qt::black);
        int filled = 0;
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const bool e = qAlpha(expected.pixel(x, y)) > 0;
                filled += e;
                // Counts a mismatch in either direction, tinted where the outline is empty or the
                // reverse.
                differing += e != (qAlpha(actual.pixel(x, y)) > 0);
            }
        }
        ASSERT_GT(filled, 0);
        // Allows two full columns and one pixel in a hundred. The flat line at ratio 1 fills about
        // 100 by 30 pixels, so 80 * 2 + 3000 / 100 = 190 may differ.
        EXPECT_LE(differing, expected.height() * 2 + filled / 100);
        // The colour is the area's, wholly.
        const double middle = (line.first().x() + line.last().x()) / 2 * c.ratio;
        // Samples the last row above the area's lower edge, midway along the line. At ratio 1 that
        // is row 80 - 10 - 1 = 69, and at 1.5 row 120 - 15 - 1 = 104, just above the edge at 105.
        EXPECT_EQ(actual.pixel(int(middle), actual.height() - int(std::ceil((80 - kInkBottom) * c.ratio)) - 1),
                  qRgba(0, 0, 0, 255));
    }
}

} // namespace
} // namespace tavrin
