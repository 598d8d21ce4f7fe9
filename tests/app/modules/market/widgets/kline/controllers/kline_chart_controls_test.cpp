/*
 * Checks the rules behind the desktop chart's controls: which periods the toolbar pins, how the MA
 * and BOLL buttons act on each other, and how the settings dialog reads and applies its values.
 * The state is split between two owners, with BOLL held by the chart logic and MA and the grid in
 * the preferences. The tests therefore look at both sides after each action. The dialog is passed
 * in as a coroutine, so a test can answer it without opening a window.
 */
#include "app/modules/market/widgets/kline/controllers/kline_chart_controls.h"

#include "app/modules/market/widgets/kline/controllers/desktop_chart_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using K = KlineTypeEnum;

TEST(KlineChartControlsTest, DesktopToolbarPinsTheDesktopOrderAndLabelsEveryOfferedPeriod)
{
    // pinned is the part of offered that belongs to the fixed toolbar order, listed in that order.
    struct Case {
        const char *name;
        QList<K> offered;
        std::vector<K> pinned;
    };
    const Case cases[] = {
        {"seven of the order",
         {K::realTime, K::oneMinute, K::fiveMinute, K::fifteenMinute, K::oneHour, K::oneDay, K::oneWeek},
         {K::realTime, K::oneMinute, K::fiveMinute, K::fifteenMinute, K::oneHour, K::oneDay, K::oneWeek}},
        {"outside the order", {K::oneMonth, K::oneDay, K::twoHour, K::oneYear}, {K::oneDay}},
        {"offered backwards", {K::oneWeek, K::fortHour, K::thirtyMinute, K::realTime},
         {K::realTime, K::thirtyMinute, K::fortHour, K::oneWeek}},
        {"nothing offered", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const KlineDesktopPeriods periods = klineDesktopPeriods(c.offered);
        EXPECT_EQ(periods.pinned, c.pinned);
        // Labels: every offered period, in the view's order (the overflow
        // menu's order).
        ASSERT_EQ(periods.labels.size(), std::size_t(c.offered.size()));
        // Labels keep the order in which the periods were offered, unlike the pinned ones. They
        // also include periods that are not pinned, such as oneMonth.
        for (qsizetype i = 0; i < c.offered.size(); ++i)
            EXPECT_EQ(periods.labels[std::size_t(i)].first, c.offered[i]);
    }
    const KlineDesktopPeriods mixed = klineDesktopPeriods({K::realTime, K::oneMonth});
    EXPECT_EQ(mixed.labels[0].second, QStringLiteral("分时"));
    EXPECT_EQ(mixed.labels[1].second, QStringLiteral("1M"));
}

class KlineChartControlsLogicTest : public test::DesktopChartFixture {
protected:
    // The base fixture is set up first, and the page is scripted before the chart starts and asks
    // for it. The three candles are counted again in the last test.
    void SetUp() override
    {
        DesktopChartFixture::SetUp();
        pages.answer(test::minutes(test::utc("2024-05-06T11:00:00Z"), 3));
        startChart(K::oneMinute, services());
    }
};

TEST_F(KlineChartControlsLogicTest, MaAndBollExcludeEachOther)
{
    struct Case {
        bool ma, boll;
        MainState pressed;
        bool expectMa, expectBoll;
        MainState overlay;
    };
    // Pressing the active overlay turns it off, and pressing the other one switches to it. With
    // both on, pressing BOLL clears both, so MA does not come back from underneath.
    const Case cases[] = {
        {false, false, MainState::MA, true, false, MainState::MA},
        {true, false, MainState::BOLL, false, true, MainState::BOLL},
        {false, true, MainState::BOLL, false, false, MainState::NONE},
        {true, false, MainState::MA, false, false, MainState::NONE},
        {false, true, MainState::MA, true, false, MainState::MA},
        {true, true, MainState::BOLL, false, false, MainState::NONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ma << c.boll << int(c.pressed));
        // The setters do not exclude each other; only pressKlineOverlay does. That is what makes
        // the row with both flags on possible.
        logic->setShowMA(c.ma);
        logic->setShowBoll(c.boll);
        pressKlineOverlay(*logic, c.pressed);
        EXPECT_EQ(logic->showMA().value(), c.expectMa);
        EXPECT_EQ(logic->showBoll().value(), c.expectBoll);
        EXPECT_EQ(klineMainOverlay(*logic), c.overlay);
    }
    logic->setShowMA(true);
    logic->setShowBoll(true);
    EXPECT_EQ(klineMainOverlay(*logic), MainState::BOLL) << "BOLL before MA";
}

TEST_F(KlineChartControlsLogicTest, DesktopSettingsCarryBollFromTheControllerAndStoreTheRest)
{
    test::runTask(preferences->setMaVisible(true));
    EXPECT_EQ(klineDesktopSettings(*logic).main(), MainState::MA);
    logic->setShowBoll(true);
    EXPECT_EQ(klineDesktopSettings(*logic).main(), MainState::BOLL);

    // copyWith changes just the named fields. With main set to NONE, both overlays are expected to
    // go off: BOLL in the logic and MA in the preferences.
    const FinancialChartSettings edited =
        klineDesktopSettings(*logic).copyWith({.main = MainState::NONE, .gridEnabled = false});
    applyKlineDesktopSettings(*logic, edited);
    EXPECT_FALSE(logic->showBoll().value());
    // The preferences are written asynchronously and the call returns no task to wait for here, so
    // the test polls.
    ASSERT_TRUE(test::waitUntil([&] { return !preferences->gridEnabled().value() && !preferences->maVisible().value(); }));
}

TEST_F(KlineChartControlsLogicTest, DesktopSettingsDialogLeftWithoutApplyingChangesNothing)
{
    test::runTask(preferences->setGridEnabled(true));
    logic->setShowBoll(true);
    std::optional<MainState> shown;
    int applied = 0;
    // Plays a user who leaves the dialog: it notes the overlay it was opened with and returns no
    // settings.
    const KlineSettingsDialog leave = [&shown](QWidget *, FinancialChartSettings settings,
                                               KLineListPtr) -> QCoro::Task<std::optional<FinancialChartSettings>> {
        shown = settings.main();
        co_return std::nullopt;
    };
    test::runTask(showDesktopKlineSettings(nullptr, MainState::BOLL, [&applied](const auto &) { ++applied; },
                                     logic->candles().value(), *preferences, leave));
    EXPECT_EQ(shown, MainState::BOLL) << "the dialog opens on the given overlay";
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(preferences->gridEnabled().value());
    EXPECT_TRUE(logic->showBoll().value());
}

TEST_F(KlineChartControlsLogicTest, AppliedDesktopSettingsAreStoredBeforeTheActionRuns)
{
    std::size_t candlesShown = 0;
    const KlineSettingsDialog apply = [&candlesShown](QWidget *, FinancialChartSettings settings,
                                                      KLineListPtr candles)
        -> QCoro::Task<std::optional<FinancialChartSettings>> {
        candlesShown = candles->size();
        co_return settings.copyWith({.main = MainState::BOLL, .gridEnabled = false});
    };
    // Starts empty, so the comparison with false below also fails if the action never runs.
    std::optional<bool> gridWhenApplied;
    test::runTask(showDesktopKlineSettings(
        nullptr, MainState::NONE,
        [&](const FinancialChartSettings &settings) {
            // Read inside the action, because reading it afterwards could not show that the grid
            // was stored first.
            gridWhenApplied = preferences->gridEnabled().value();
            logic->setShowBoll(settings.main() == MainState::BOLL);
        },
        logic->candles().value(), *preferences, apply));
    EXPECT_EQ(candlesShown, 3u);
    EXPECT_EQ(gridWhenApplied, false);
    EXPECT_TRUE(logic->showBoll().value());
    // BOLL as the main overlay means that MA is stored as hidden; BOLL itself reaches the logic
    // through the action.
    EXPECT_FALSE(preferences->maVisible().value());
}

} // namespace
} // namespace tavrin
