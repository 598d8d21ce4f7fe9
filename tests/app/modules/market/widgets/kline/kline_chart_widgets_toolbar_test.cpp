/*
 * Checks the controls around the chart: which toolbar each form gets, how periods are split, the
 * real-time window picker, and the hooks through which other code supplies indicator tools and a
 * settings dialog. Each test registers a controller, puts its hooks into the container before the
 * view is built, and then clicks controls or changes the controller. Results are read from the
 * controller as well as from the widgets, because settings travel both ways between them.
 */
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_chart_control_hooks.h"
#include "app/modules/market/widgets/kline/kline_control_button.h"
#include "app/modules/market/widgets/kline/kline_drawing_tools.h"
#include "app/modules/market/widgets/kline/kline_page_toolbar.h"
#include "app/modules/market/widgets/kline/kline_view_fixture.h"
#include "app/widgets/chart/chart_menu_entry.h"
#include "app/widgets/chart/financial_chart_toolbar.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "app/widgets/chart/financial_realtime_window_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using K = KlineTypeEnum;

// The controller, container and clock come from the base; this class only gives the tests a suite
// name.
class KlineChartWidgetsToolbarTest : public test::KlineViewFixture {};

TEST_F(KlineChartWidgetsToolbarTest, EachFormGetsItsToolbarAndTheCompactOneNone)
{
    registerController();
    struct Case {
        const char *name;
        KlineChartWidgetsOptions options;
        int width;
        bool desktopShown, pageShown;
    };
    const Case cases[] = {
        {"desktop panel", {.desktopMode = true}, 1280, true, false},
        {"narrow desktop view", {.desktopMode = true}, 700, false, true},
        {"page", {}, 1280, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = shownView({}, c.options, c.width);
        // A toolbar may be null in a form that does not use it, so the pointer is tested before
        // its visibility.
        EXPECT_EQ(view->desktopToolbar() && view->desktopToolbar()->isVisible(), c.desktopShown);
        EXPECT_EQ(view->pageToolbar() && view->pageToolbar()->isVisible(), c.pageShown);
    }
    // The compact form overrides the desktop mode it is combined with: the toolbars are not just
    // hidden but absent, and so is the settings button.
    const auto compact = shownView({}, {.desktopMode = true, .compactDesktop = true});
    EXPECT_EQ(compact->desktopToolbar(), nullptr);
    EXPECT_EQ(compact->pageToolbar(), nullptr);
    EXPECT_EQ(compact->findChild<QWidget *>(QStringLiteral("financial-chart-settings")), nullptr);
}

TEST_F(KlineChartWidgetsToolbarTest, DesktopPeriodButtonsFollowTheDesktopOrderAndTheRestOverflow)
{
    registerController();
    const auto view = shownView(
        {K::oneMonth, K::realTime, K::oneMinute, K::fiveMinute, K::fifteenMinute, K::oneHour, K::oneDay, K::oneWeek},
        {.desktopMode = true}, 1600);
    const ChartPeriodSplit &split = view->desktopToolbar()->split();
    // The month is offered first but ends up last and in the overflow, so the order given to the
    // view has no effect. Of eight periods, seven are shown.
    EXPECT_EQ(split.shown, (QStringList{u"rt"_s, u"1m"_s, u"5m"_s, u"15m"_s, u"1h"_s, u"1d"_s, u"1w"_s}));
    EXPECT_EQ(split.hidden, QStringList{u"1mo"_s});
    // The half hour and four hours were not offered, so they get no button at all.
    EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("financial-chart-period-30m")), nullptr);
    EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("financial-chart-period-4h")), nullptr);
    EXPECT_NE(view->findChild<QWidget *>(QStringLiteral("financial-chart-period-1d")), nullptr);

    view->findChild<QAbstractButton *>(QStringLiteral("financial-chart-period-1h"))->click();
    clock.runPending();
    EXPECT_EQ(logic->period().value(), K::oneHour);
}

TEST_F(KlineChartWidgetsToolbarTest, TheRealTimeLineShowsTheWindowPickerAtThirtySecondsUntilChanged)
{
    registerController(K::realTime);
    const auto view = shownView({K::realTime, K::oneMinute}, {.desktopMode = true});
    FinancialRealtimeWindowPicker *picker = view->realtimeWindowPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->objectName(), QStringLiteral("financial-realtime-window"));
    EXPECT_EQ(view->realtimeWindowSeconds(), 30);
    // isHidden tells whether the widget itself was hidden, while isVisible would also be false
    // because of a hidden parent.
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("financial-chart-mode"))->isHidden());

    picker->click();
    // The entry's name ends with the length of its window in seconds.
    auto *entry = picker->findChild<QMenu *>()->findChild<ChartMenuEntry *>(
        QStringLiteral("financial-realtime-window-15"));
    ASSERT_NE(entry, nullptr);
    entry->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->realtimeWindowSeconds(), 15);
    EXPECT_EQ(view->priceChart()->fields().realtimeWindowSeconds, 15);

    // The period is changed on the controller, not by a click, so the view has to follow it. The
    // picker and the mode button then trade places.
    logic->setPeriod(K::oneMinute);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("financial-chart-mode"))->isHidden());
    EXPECT_TRUE(view->desktopDrawingTools()->isVisible());
}

TEST_F(KlineChartWidgetsToolbarTest, TheIndicatorToolsHookGetsTheSettingsAndEndsWithTheToolbarsRow)
{
    registerController();
    // Declared before the view because the hook writes into it for as long as the view can ask for
    // a new strip.
    std::vector<KlineIndicatorToolsInput> inputs;
    auto hooks = std::make_shared<KlineChartControlHooks>();
    hooks->indicatorTools = [&inputs](KlineIndicatorToolsInput input) -> QWidget * {
        auto *strip = new QWidget;
        strip->setObjectName(QStringLiteral("indicator-tools"));
        // As the real strip does: its own views, then the toolbar's row.
        auto *line = new QHBoxLayout(strip);
        line->addWidget(new QLabel(QStringLiteral("MA")));
        // Adding the row to the layout makes the strip its parent, so from here on the row would
        // be deleted together with the strip.
        line->addWidget(input.trailing);
        inputs.push_back(std::move(input));
        return strip;
    };
    container.put(hooks);
    const auto view = shownView({}, {.desktopMode = true});
    ASSERT_FALSE(inputs.empty());
    EXPECT_EQ(inputs.back().periodWireValue, QStringLiteral("1m"));
    EXPECT_EQ(inputs.back().settings.main(), MainState::NONE);
    QWidget *row = inputs.back().trailing;
    // The drawing tools sit inside the row handed to the hook, which lets the last check tell
    // whether the row survived the change of strips.
    EXPECT_TRUE(row->isAncestorOf(view->desktopDrawingTools()));

    const std::size_t built = inputs.size();
    // Plays the part of a user's choice in the strip. The controller must have the overlay as soon
    // as the call returns, while the new strip is looked for only after pending events have run.
    inputs.back().onChanged(inputs.back().settings.copyWith({.main = MainState::BOLL}));
    EXPECT_TRUE(logic->showBoll().value());
    QCoreApplication::processEvents();
    ASSERT_GT(inputs.size(), built) << "a new strip for the new settings";
    EXPECT_EQ(inputs.back().settings.main(), MainState::BOLL);
    EXPECT_EQ(inputs.back().trailing, row) << "the same row moves to the new strip";
    // Deferred deletions wait for an event loop that does not run here, so they are sent by hand.
    // One strip must remain, and the row must not have gone with the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view->findChildren<QWidget *>(QStringLiteral("indicator-tools")).size(), 1);
    EXPECT_TRUE(view->desktopDrawingTools()->isVisible());
}

TEST_F(KlineChartWidgetsToolbarTest, TheDesktopSettingsButtonOpensTheHooksDialogOnTheShownOverlay)
{
    registerController();
    std::vector<MainState> opened;
    auto hooks = std::make_shared<KlineChartControlHooks>();
    hooks->settingsDialog = [&opened](QWidget *, FinancialChartSettings settings,
                                      KLineListPtr) -> QCoro::Task<std::optional<FinancialChartSettings>> {
        opened.push_back(settings.main());
        // No settings means the dialog was left without applying, so the controller keeps what it
        // had.
        co_return std::nullopt;
    };
    container.put(hooks);
    const auto view = shownView({}, {.desktopMode = true});
    // Set after the view is shown, so the dialog must get the settings as they are at the click
    // and not as they were when the view was built.
    logic->setShowBoll(true);
    view->desktopSettingsButton()->click();
    QCoreApplication::processEvents();
    // A single entry also proves that one click opens the dialog once.
    EXPECT_EQ(opened, std::vector{MainState::BOLL});
    EXPECT_TRUE(logic->showBoll().value()) << "left without applying";
}

TEST_F(KlineChartWidgetsToolbarTest, TheVolumeLegendTakesAReadableDesktopColour)
{
    registerController();
    const auto view = shownView({}, {.desktopMode = true});
    const ChartColors &colors = view->priceChart()->fields().chartColors;
    // Differing from the default shows that the view replaced the colour; the next check ties it
    // to the text colour.
    EXPECT_NE(colors.volumeColor, ChartColors{}.volumeColor);
    EXPECT_EQ(colors.volumeColor, colors.defaultTextColor);
}

} // namespace
} // namespace tavrin
