// The chart's study hand-off over the backend and the bundled stand-in
// engine: every field a reply writes is filled on demo candles.

#include "app/quant/ziv/ziv_chart_backend.h"
#include "app/utils/clock/virtual_clock.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/data_util.h"
#include "fault_peer_folder.h"
#include "support/test_support.h"
#include "ziv_bundle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

// 80 one-minute candles of a slow wave, so that every study has warmed up
// by the last one and none of its ranges is flat.
KLineListPtr demoCandles()
{
    auto list = std::make_shared<KLineList>();
    for (int i = 0; i < 80; ++i) {
        // The wave turns once in about 38 candles (2π × 6), so 80 candles hold two full swings,
        // and the 0.05 drift keeps the second swing from repeating the first. The closes start at
        // 100 and end near 106.8.
        const double close = 100 + 5 * std::sin(i / 6.0) + i * 0.05;
        // Start times are in milliseconds, 60000 apart. The high lies 1.1 above the close and the
        // low 1.3 below it, so each candle spans 2.4 and studies that divide by a range don't meet
        // zero. The volume cycles from 1000 to 1150 over seven candles.
        auto candle = std::make_shared<KLineEntity>(
            KLineEntity::fromCustom(1704067200000LL + i * 60000LL, close - 0.4, close + 1.1, close - 1.3, close,
                                    1000 + (i % 7) * 25));
        list->push_back(std::move(candle));
    }
    return list;
}

class ZivChartStudiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend_ = bundle_.standInChartBackend();
        installation_.emplace(backend_);
        // The lambda holds its own shared pointer, so the backend object lives as long as the
        // installed calculator does, whatever happens to the fixture's member.
        ChartStudyCalculator::install([backend = backend_](JsonArray bars, JsonArray studies,
                                                           std::optional<QString> profile) {
            return backend->calculate(std::move(bars), std::move(studies), std::move(profile));
        });
    }

    void TearDown() override
    {
        // The close is run to its end while the installation still stands; only then is the
        // installation dropped. The wait for zero child processes makes a test fail if its engine
        // process stays behind.
        test::runTask(backend_->close());
        installation_.reset();
        EXPECT_TRUE(test::waitUntil([] { return test::childProcessCount() == 0; }));
    }

    // Declaration order matters: the override refers to the clock and must be destroyed before it,
    // and members go in reverse order.
    VirtualClock clock_;
    Clock::Override clockOverride_{clock_};
    test::ZivBundleFixture bundle_;
    std::shared_ptr<ZivChartBackend> backend_;
    // Optional because it needs a backend, which exists only from SetUp on, and because TearDown
    // ends it at a chosen point.
    std::optional<ZivChartBackend::ScopedInstallation> installation_;
};

TEST_F(ZivChartStudiesTest, TheLegacySetFillsEveryFixedField)
{
    const KLineListPtr candles = demoCandles();
    DataUtil::calculate(candles, {5, 10, 20});
    // The results are written into the candles themselves, so nothing is read from them until the
    // calculation has settled without a failure.
    test::runTask(DataUtil::settled(candles));
    ASSERT_EQ(DataUtil::failureFor(candles), std::nullopt);

    const KLineEntity &last = *candles->back();
    ASSERT_TRUE(last.maValues);
    ASSERT_EQ(last.maValues->size(), 3u);
    // A loose bound that catches values of the wrong scale. A plain mean of the last 20 closes is
    // about 101.0 against a last close near 106.8, a gap of 5.8.
    for (const double value : *last.maValues)
        EXPECT_NEAR(value, last.close, 8);
    // Each check asks only whether the optional holds a value, so a study that comes out as zero
    // still passes.
    for (const auto &[name, field] : std::initializer_list<std::pair<const char *, std::optional<double>>>{
             {"bollUpper", last.bollUpper}, {"bollMiddle", last.bollMiddle}, {"bollLower", last.bollLower},
             {"volumeMa5", last.volumeMa5}, {"volumeMa10", last.volumeMa10}, {"kdjK", last.kdjK},
             {"kdjD", last.kdjD}, {"kdjJ", last.kdjJ}, {"rsi", last.rsi}, {"williamsR", last.williamsR},
             {"cci", last.cci}, {"macdLine", last.macdLine}, {"macdSignal", last.macdSignal},
             {"macdHistogram", last.macdHistogram}})
        EXPECT_TRUE(field) << name;
    // Strict comparisons: bands collapsed onto the middle line would fail.
    EXPECT_LT(*last.bollLower, *last.bollMiddle);
    EXPECT_LT(*last.bollMiddle, *last.bollUpper);
    ASSERT_TRUE(last.studyLabels);
    // The call passed only moving average periods, so these labels show the lengths used when none
    // are given.
    EXPECT_EQ(last.studyLabels->at(QStringLiteral("macd")), QStringLiteral("MACD(12,26,9)"));
    EXPECT_EQ(last.studyLabels->at(QStringLiteral("rsi")), QStringLiteral("RSI(14)"));
    // The first candle is still warming up.
    EXPECT_FALSE(candles->front()->rsi);
}

TEST_F(ZivChartStudiesTest, TheConfiguredSetFillsEveryInstance)
{
    const KLineListPtr candles = demoCandles();
    // The first argument is the instance's id, the second its kind. Results are filed under the
    // id, which is why "ema9" can differ from "MA".
    const std::vector<ProfessionalConfiguration> professionals{
        ProfessionalConfiguration(QStringLiteral("ema9"), QStringLiteral("MA")),
        ProfessionalConfiguration(QStringLiteral("bands"), QStringLiteral("BOLL")),
        ProfessionalConfiguration(QStringLiteral("atr"), QStringLiteral("ATR")),
        ProfessionalConfiguration(QStringLiteral("adx"), QStringLiteral("ADX")),
        ProfessionalConfiguration(QStringLiteral("vwap"), QStringLiteral("VWAP"))};
    const std::vector<OscillatorConfiguration> oscillators{
        OscillatorConfiguration(QStringLiteral("kdj"), QStringLiteral("kdj"), {}),
        OscillatorConfiguration(QStringLiteral("wr"), QStringLiteral("WILLR"), {}),
        OscillatorConfiguration(QStringLiteral("cci"), QStringLiteral("cci"), {})};
    DataUtil::calculateConfigured(candles, {QStringLiteral("7"), QStringLiteral("25")}, {6, 14},
                                  {MacdConfiguration(QStringLiteral("macd"))}, oscillators, professionals);
    test::runTask(DataUtil::settled(candles));
    ASSERT_EQ(DataUtil::failureFor(candles), std::nullopt);

    const KLineEntity &last = *candles->back();
    ASSERT_TRUE(last.professionalValues);
    for (const ProfessionalConfiguration &instance : professionals) {
        const auto values = last.professionalValues->find(instance.id());
        // Stops the test before a missing instance's end iterator is dereferenced below.
        ASSERT_NE(values, last.professionalValues->end()) << instance.id().toStdString();
        // The port names come from the kind, so a study with several outputs must fill all of
        // them.
        for (const QString &port : ProfessionalConfiguration::ports(instance.kind()))
            EXPECT_TRUE(values->second.at(port)) << instance.id().toStdString() << " " << port.toStdString();
    }
    ASSERT_TRUE(last.oscillatorValues);
    EXPECT_TRUE(last.oscillatorValues->at(QStringLiteral("kdj")).at(QStringLiteral("j")));
    // Looked up by the id "wr", then by the port name, which differs from the kind "WILLR".
    EXPECT_TRUE(last.oscillatorValues->at(QStringLiteral("wr")).at(QStringLiteral("williams_r")));
    ASSERT_TRUE(last.macdValues);
    EXPECT_TRUE(last.macdValues->at(QStringLiteral("macd")).at(QStringLiteral("histogram")));
    ASSERT_TRUE(last.rsiByPeriod);
    // Keyed by the integer period, as passed in {6, 14}.
    EXPECT_TRUE(last.rsiByPeriod->at(6));
    EXPECT_TRUE(last.rsiByPeriod->at(14));
    // A configured calculation also fills the single-value fields that the legacy set uses.
    EXPECT_TRUE(last.kdjK && last.williamsR && last.cci && last.macdLine);
}

} // namespace
} // namespace tavrin
