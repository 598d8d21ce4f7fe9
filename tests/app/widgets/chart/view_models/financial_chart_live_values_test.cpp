// A live chart prepared tick by tick, its newest candle moving in place,
// shows exactly the study values of a list prepared afresh from the same
// candles, with the bundled engine computing both.

#include "app/quant/ziv/ziv_stand_in_studies.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/chart/view_models/financial_chart_indicator_data.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/data_util.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tavrin {
namespace {

// No MACD is named here, yet the last check finds a histogram: a set made without one starts with
// a default MACD.
FinancialIndicatorParameters::Ptr liveParameters()
{
    FinancialIndicatorParameters::Options options;
    options.professionalInstances = {ProfessionalConfiguration(QStringLiteral("bands"), QStringLiteral("BOLL")),
                                     ProfessionalConfiguration(QStringLiteral("atr"), QStringLiteral("ATR")),
                                     ProfessionalConfiguration(QStringLiteral("vwap"), QStringLiteral("VWAP"))};
    return FinancialIndicatorParameters::create(std::move(options));
}

class FinancialChartLiveValuesTest : public ::testing::Test {
protected:
    VirtualClock clock_;
    Clock::Override clockOverride_{clock_};
    test::ZivStandInStudies studies_;
};

TEST_F(FinancialChartLiveValuesTest, TicksOfALiveFeedShowTheValuesOfAFreshPreparation)
{
    KLineList feed;
    for (int i = 0; i < 80; ++i) {
        const double close = 100 + 5 * std::sin(i / 6.0);
        feed.push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(
            1704067200000LL + i * 60000LL, close - 0.4, close + 1.1, close - 1.3, close, 1000 + (i % 7) * 25)));
    }
    const FinancialIndicatorParameters::Ptr parameters = liveParameters();
    FinancialChartIndicatorData live;
    // The seed is fixed and mt19937 yields the same numbers everywhere. Plain remainders avoid the
    // standard distributions, whose results differ between libraries.
    std::mt19937 random(41);
    constexpr int kTicks = 120;
    // Tick 0 changes nothing, so the 80 starting candles are compared before the 120 moves.
    for (int tick = 0; tick <= kTicks; ++tick) {
        if (tick > 0) {
            // The feed moves its newest candle in place; now and then the
            // next one starts, and once in a while an older one is mended.
            const int kind = int(random() % 12);
            // Steps of 1/64 from -1.5625 to 1.546875, exact in binary. The cast comes before the
            // subtraction because the generator's unsigned result would wrap below zero.
            const double move = double(int(random() % 200) - 100) / 64;
            if (kind == 0) {
                // The new candle starts flat at the last close with no volume; the code below then
                // moves it in the same tick, which leaves a volume of 3.
                const KLineEntity &last = *feed.back();
                feed.push_back(std::make_shared<KLineEntity>(
                    KLineEntity::fromCustom(last.time + 60000, last.close, last.close, last.close, last.close, 0)));
            } else if (kind == 1) {
                // The remainder by size - 1 leaves the newest candle out: with 80 candles the
                // index is 0 to 78.
                KLineEntity &older = *feed[std::size_t(random()) % (feed.size() - 1)];
                older.close += move;
                older.high = std::max(older.high, older.close);
                older.low = std::min(older.low, older.close);
            }
            KLineEntity &newest = *feed.back();
            newest.close += move;
            newest.high = std::max(newest.high, newest.close);
            newest.low = std::min(newest.low, newest.close);
            newest.vol += 3;
        }
        const KLineListPtr shown = live.prepare(feed, *parameters);
        // Built anew in each tick, so it has no earlier list or job to reuse.
        FinancialChartIndicatorData fresh;
        const KLineListPtr full = fresh.prepare(feed, *parameters);
        test::runTask(DataUtil::settled(shown));
        test::runTask(DataUtil::settled(full));
        // Checked before the values, because two failed calculations could agree by both having
        // none.
        ASSERT_EQ(live.failure(), std::nullopt) << live.failure().value_or(QString()).toStdString();
        ASSERT_EQ(fresh.failure(), std::nullopt);
        ASSERT_EQ(shown->size(), full->size());
        for (std::size_t i = 0; i < shown->size(); ++i)
            ASSERT_TRUE(test::chartStudyFields(*(*shown)[i]) == test::chartStudyFields(*(*full)[i])) << "tick " << tick << " candle " << i;
    }
    // More than 80 candles shows that the feed did grow, and the values on the last one show that
    // equal did not just mean empty.
    const KLineList last = live.data();
    EXPECT_GT(last.size(), 80u);
    EXPECT_TRUE(last.back()->macdHistogram && last.back()->professionalValues);
}

} // namespace
} // namespace tavrin
