#include "app/widgets/chart/view_models/financial_realtime_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

constexpr double t0 = 1704067200000;
constexpr qint64 window = 30000;

std::shared_ptr<KLineEntity> sample(double time, double close)
{
    return std::make_shared<KLineEntity>(KLineEntity::fromCustom(qint64(time), close, close, close, close, 0));
}

class FinancialRealtimeMotionTest : public ::testing::Test {
protected:
    void feed(double time, double close, double clock, qint64 windowMs = window, MainState state = MainState::NONE)
    {
        samples_.push_back(sample(time, close));
        motion_.update(samples_, windowMs, state, clock);
    }

    void expectRange(double low, double high)
    {
        const ChartTimeViewport viewport = motion_.viewport();
        EXPECT_NEAR(viewport.minPrice(), low, 1e-9);
        EXPECT_NEAR(viewport.maxPrice(), high, 1e-9);
    }

    FinancialRealtimeMotion motion_{2};
    KLineList samples_;
};

TEST(FinancialRealtimeMotionNiceStep, PicksTheSmallestNiceStepNotBelow)
{
    const std::pair<double, double> cases[] = {{0.0003, 0.0005}, {0.0021, 0.0025}, {0.7, 1},     {42, 50},
                                               {0.08 / 3, 0.05}, {1, 1},           {0.2, 0.2},   {251, 500},
                                               {0.1067, 0.2},    {7000, 10000},    {1e-9, 1e-9}, {0.011, 0.02}};
    for (const auto &[x, step] : cases)
        EXPECT_NEAR(FinancialRealtimeMotion::niceStep(x), step, step * 1e-12) << x;
}

TEST_F(FinancialRealtimeMotionTest, AFirstSampleCentresSixNiceStepsOnItsPrice)
{
    feed(t0, 100.00, t0);
    EXPECT_NEAR(*motion_.center(), 100.0, 1e-9);
    EXPECT_NEAR(*motion_.halfRange(), 0.15, 1e-9);
    expectRange(99.85, 100.15);
    EXPECT_EQ(motion_.viewport().endTime(), t0);
    EXPECT_EQ(motion_.viewport().startTime(), t0 - window);
    EXPECT_EQ(*motion_.price(), 100.0);
}

TEST_F(FinancialRealtimeMotionTest, ACloseInsideTheBandOnlyGlidesThePrice)
{
    feed(t0, 100.00, t0);
    feed(t0 + 500, 100.05, t0 + 500);
    motion_.advance(t0 + 500 + 240);
    EXPECT_NEAR(*motion_.price(), 100.0 + 0.05 * 0.875, 1e-9);
    expectRange(99.85, 100.15);
    motion_.advance(t0 + 500 + 480);
    EXPECT_NEAR(*motion_.price(), 100.05, 1e-9);
}

TEST_F(FinancialRealtimeMotionTest, ACloseOutsideTheBandGlidesTheRangeAndNeverShrinksIt)
{
    feed(t0, 100.00, t0);
    feed(t0 + 500, 100.40, t0 + 500);
    EXPECT_NEAR(*motion_.targetCenter(), 100.2, 1e-9);
    EXPECT_NEAR(*motion_.targetHalfRange(), 0.6, 1e-9);
    expectRange(99.85, 100.15); // the glide starts where the range is shown
    motion_.advance(t0 + 500 + 310);
    EXPECT_NEAR(*motion_.center(), 100.0 + 0.2 * 0.875, 1e-9);
    EXPECT_NEAR(*motion_.halfRange(), 0.15 + 0.45 * 0.875, 1e-9);
    motion_.advance(t0 + 500 + 620);
    expectRange(99.6, 100.8);

    // Later the older samples have left the window: alone, 101.00 would
    // need only 0.15 either side, but the range keeps its height.
    feed(t0 + 40000, 101.00, t0 + 40000);
    EXPECT_NEAR(*motion_.targetCenter(), 101.0, 1e-9);
    EXPECT_NEAR(*motion_.targetHalfRange(), 0.6, 1e-9);
}

TEST_F(FinancialRealtimeMotionTest, AWindowChangeRecomputesTheRangeFreely)
{
    feed(t0, 100.00, t0);
    feed(t0 + 500, 100.40, t0 + 500);
    motion_.advance(t0 + 2000);
    // Same samples, a shorter window that now holds only the newest one;
    // inside the band and smaller, yet taken.
    samples_.push_back(sample(t0 + 20000, 100.40));
    motion_.update(samples_, 15000, MainState::NONE, t0 + 20000);
    EXPECT_EQ(motion_.windowMs(), 15000);
    EXPECT_NEAR(*motion_.targetCenter(), 100.4, 1e-9);
    EXPECT_NEAR(*motion_.targetHalfRange(), 0.15, 1e-9);
}

TEST_F(FinancialRealtimeMotionTest, ACloseMidGlideStartsFromTheShownPrice)
{
    feed(t0, 100.00, t0);
    feed(t0 + 500, 100.05, t0 + 500);
    feed(t0 + 740, 100.00, t0 + 740);
    const double shown = 100.0 + 0.05 * 0.875;
    EXPECT_NEAR(*motion_.price(), shown, 1e-9);
    motion_.advance(t0 + 740 + 240);
    EXPECT_NEAR(*motion_.price(), shown + (100.0 - shown) * 0.875, 1e-9);
    motion_.advance(t0 + 740 + 480);
    EXPECT_NEAR(*motion_.price(), 100.0, 1e-9);
}

TEST_F(FinancialRealtimeMotionTest, OverlayValuesTakePartUnlessMeaningless)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        MainState state;
        std::optional<std::vector<double>> ma;
        std::optional<double> upper;
        std::optional<double> lower;
        double low;
        double high;
    };
    const Case cases[] = {
        {MainState::MA, std::vector<double>{0, nan, inf}, std::nullopt, std::nullopt, 99.85, 100.15},
        // 0.8 of 1.00 is 0.80; step 0.5, centre 100.5.
        {MainState::MA, std::vector<double>{101.0}, std::nullopt, std::nullopt, 99.0, 102.0},
        {MainState::NONE, std::vector<double>{101.0}, 101.0, 99.0, 99.85, 100.15},
        {MainState::BOLL, std::nullopt, 101.0, std::nullopt, 99.0, 102.0},
        {MainState::BOLL, std::nullopt, std::nullopt, std::nullopt, 99.85, 100.15},
        {MainState::BOLL, std::vector<double>{130.0}, 0.0, nan, 99.85, 100.15},
    };
    for (const Case &c : cases) {
        FinancialRealtimeMotion motion(2);
        auto candle = sample(t0, 100.0);
        candle->maValues = c.ma;
        candle->bollUpper = c.upper;
        candle->bollLower = c.lower;
        motion.update({candle}, window, c.state, t0);
        EXPECT_NEAR(motion.viewport().minPrice(), c.low, 1e-9);
        EXPECT_NEAR(motion.viewport().maxPrice(), c.high, 1e-9);
    }
}

TEST_F(FinancialRealtimeMotionTest, DisplayDataEasesTheNewestAndReachesThePresent)
{
    feed(t0, 100.00, t0);
    feed(t0 + 500, 100.05, t0 + 500);
    KLineList shown = motion_.displayData();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], samples_[0]); // older samples are not copied
    EXPECT_NE(shown[1], samples_[1]);
    EXPECT_EQ(shown[1]->close, 100.0);
    EXPECT_EQ(samples_[1]->close, 100.05); // the host's sample is untouched

    motion_.advance(t0 + 500 + 240.4);
    shown = motion_.displayData();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2]->time, qint64(t0) + 740);
    for (const auto &point : {shown[1], shown[2]}) {
        EXPECT_NEAR(point->close, *motion_.price(), 1e-12);
        EXPECT_EQ(point->high, point->close);
        EXPECT_EQ(point->low, point->close);
    }
}

TEST_F(FinancialRealtimeMotionTest, TheClockNeverGoesBackAndEmptyListsChangeNothing)
{
    feed(t0, 100.00, t0);
    motion_.advance(t0 + 1000);
    motion_.advance(t0 + 10);
    EXPECT_EQ(*motion_.now(), t0 + 1000);
    motion_.update({}, 8000, MainState::NONE, t0 + 5000);
    EXPECT_EQ(*motion_.now(), t0 + 1000);
    EXPECT_EQ(motion_.windowMs(), window);
    EXPECT_EQ(motion_.displayData().size(), 2u);
}

} // namespace
} // namespace tavrin
