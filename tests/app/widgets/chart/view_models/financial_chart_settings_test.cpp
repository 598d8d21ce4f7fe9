/*
 * Checks the rules of a settings value and how it travels to and from the stored preferences. The
 * first tests build FinancialChartSettings directly and look at its panes, copies and parameters.
 * The fixture then opens a store in a temporary directory: applyFinancialChartPreferences() writes
 * through KlinePreferences, the tests look at single keys in the store, and
 * financialChartPreferences() reads a settings value back. Reading is more lenient than building,
 * as surplus stored panes are cut and not refused.
 */
#include "app/widgets/chart/view_models/financial_chart_preferences.h"

#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Sub = FinancialSubIndicator;

FinancialChartSettings settingsWith(QList<Sub> indicators, MainState main = MainState::NONE)
{
    FinancialChartSettings::Options options;
    options.indicators = std::move(indicators);
    return FinancialChartSettings(main, std::move(options));
}

TEST(FinancialChartSettings, LowerPanesDropRepeatsAndAllowTwoAtMost)
{
    // Repeats go before the count is taken, so three entries with two different panes pass.
    EXPECT_EQ(settingsWith({Sub::macd, Sub::macd, Sub::rsi}).indicators(), (QList<Sub>{Sub::macd, Sub::rsi}));
    EXPECT_EQ(FinancialChartSettings(MainState::NONE).indicators(), (QList<Sub>{Sub::volume, Sub::macd}));
    // Caught by hand, as EXPECT_THROW would not give access to the name and message.
    try {
        settingsWith({Sub::volume, Sub::macd, Sub::rsi});
        FAIL() << "three panes were accepted";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), QStringLiteral("indicators"));
        EXPECT_EQ(error.message(), QStringLiteral("最多显示两个副图指标"));
    }
    // copyWith() applies the same limit as the constructor.
    const auto two = settingsWith({Sub::kdj});
    EXPECT_THROW(two.copyWith({.indicators = QList<Sub>{Sub::kdj, Sub::wr, Sub::cci}}), ArgumentError);
}

TEST(FinancialChartSettings, CopiesKeepOrdersAndPeriodsAndRebuildTheRest)
{
    FinancialChartSettings::Options options;
    options.showOrders = false;
    options.maPeriods = {5, 10, 30};
    const FinancialChartSettings settings(MainState::NONE, options);
    // Without a list given, the flags are all true and as many as the periods: three here, two for
    // the default periods checked at the end.
    EXPECT_EQ(settings.maVisibleList(), (QList<bool>{true, true, true}));

    const auto copy = settings.copyWith({.main = MainState::MA, .maVisibleList = QList<bool>{false, true, true}});
    EXPECT_EQ(copy.main(), MainState::MA);
    EXPECT_FALSE(copy.showOrders());
    EXPECT_EQ(copy.maPeriods(), (QList<int>{5, 10, 30}));
    EXPECT_EQ(copy.maVisibleList(), (QList<bool>{false, true, true}));
    EXPECT_EQ(copy.parameters(), settings.parameters()) << "the same parameter set is carried over";
    EXPECT_EQ(FinancialChartSettings(MainState::NONE).maVisibleList(), (QList<bool>{true, true}));
}

TEST(FinancialChartSettings, SecondaryStatesLeaveTheVolumePaneOut)
{
    EXPECT_EQ(settingsWith({Sub::volume, Sub::macd}).secondaryStates(), QList<SecondaryState>{SecondaryState::MACD});
    EXPECT_EQ(settingsWith({Sub::rsi, Sub::kdj}).secondaryStates(),
              (QList<SecondaryState>{SecondaryState::RSI, SecondaryState::KDJ}));
    EXPECT_EQ(toString(Sub::wr), QStringLiteral("FinancialSubIndicator.wr"));
    EXPECT_EQ(financialSubIndicatorLabel(Sub::volume), QStringLiteral("成交量"));
}

TEST(FinancialChartSettings, ASetMadeWithoutParametersStartsFromTheProvider)
{
    // The provider is shared by the whole process, so the old one is kept and put back at the end.
    // A failed EXPECT does not leave the test, so the last line still runs.
    const auto previous = chartParametersProvider();
    const auto stored = FinancialIndicatorParameters::create()->withMacd({});
    chartParametersProvider() = [stored] { return stored; };
    EXPECT_EQ(FinancialChartSettings(MainState::NONE).parameters(), stored);
    // stored has no MACD, so finding one instance shows that the defaults were used and not the
    // earlier set.
    chartParametersProvider() = [] { return FinancialIndicatorParameters::Ptr(); };
    EXPECT_EQ(FinancialChartSettings(MainState::NONE).parameters()->macdInstances().size(), 1)
        << "a provider without a set gives the defaults";
    chartParametersProvider() = previous;
}

// preferences works on *store, and store on a file in dir, so the declaration order makes them go
// in reverse, the directory last.
class FinancialChartPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = test::runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
        preferences = std::make_unique<KlinePreferences>(*store);
    }

    // Reads the key past KlinePreferences. A missing key gives a default JsonValue, which is how a
    // test sees that nothing was written.
    JsonValue storedAt(const char *key) const
    {
        return store->read<JsonValue>(QString::fromLatin1(key)).value_or(JsonValue());
    }

    void apply(const FinancialChartSettings &settings)
    {
        test::runTask(applyFinancialChartPreferences(*preferences, settings));
    }

    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<KlinePreferences> preferences;
};

TEST_F(FinancialChartPreferencesTest, AnEmptyStoreReadsAsTheStoredDefaults)
{
    // With MA not stored, the flag decides the main state: NONE for false, BOLL for true. The
    // defaults here differ from a FinancialChartSettings made directly, which starts with two
    // periods and with volume and macd.
    const auto settings = financialChartPreferences(*preferences, false);
    EXPECT_EQ(settings.main(), MainState::NONE);
    EXPECT_EQ(settings.maPeriods(), (QList<int>{7, 25, 99}));
    EXPECT_EQ(settings.maVisibleList(), (QList<bool>{true, true, true}));
    EXPECT_TRUE(settings.gridEnabled());
    EXPECT_TRUE(settings.showOrders());
    EXPECT_EQ(settings.indicators(), QList<Sub>{Sub::volume});
    EXPECT_EQ(settings.parameters(), preferences->indicatorParameters().value());
    EXPECT_EQ(financialChartPreferences(*preferences, true).main(), MainState::BOLL);
}

TEST_F(FinancialChartPreferencesTest, PanesAndFlagsGoToTheirKeysAndReadBack)
{
    // Volume has a key of its own; the other panes fill secondaryState and then secondaryState2,
    // with NONE written for a place left over.
    apply(settingsWith({Sub::volume, Sub::macd}, MainState::MA));
    EXPECT_EQ(storedAt("desktop.kline.volumeVisible"), JsonValue(true));
    EXPECT_EQ(storedAt("desktop.kline.secondaryState"), JsonValue("MACD"));
    EXPECT_EQ(storedAt("desktop.kline.secondaryState2"), JsonValue("NONE"));
    EXPECT_EQ(storedAt("desktop.kline.maVisible"), JsonValue(true));
    EXPECT_EQ(storedAt("desktop.kline.maPeriods"), JsonValue()) << "[20, 60] is not three periods";
    EXPECT_EQ(financialChartPreferences(*preferences, false).indicators(), (QList<Sub>{Sub::volume, Sub::macd}));

    // Volume gives up its place, so both secondary keys are filled. Of BOLL only the fact that MA
    // is off is kept, and reading back with false therefore gives NONE.
    apply(settingsWith({Sub::macd, Sub::rsi}, MainState::BOLL));
    EXPECT_EQ(storedAt("desktop.kline.volumeVisible"), JsonValue(false));
    EXPECT_EQ(storedAt("desktop.kline.secondaryState2"), JsonValue("RSI"));
    EXPECT_EQ(storedAt("desktop.kline.maVisible"), JsonValue(false)) << "BOLL is not stored as MA";
    EXPECT_EQ(financialChartPreferences(*preferences, false).main(), MainState::NONE);
}

TEST_F(FinancialChartPreferencesTest, StoredPanesGiveTwoAtMostWithoutRepeats)
{
    test::runTask(preferences->setVolumeVisible(true));
    test::runTask(preferences->setSecondaryState(SecondaryState::MACD));
    test::runTask(preferences->setSecondaryState2(SecondaryState::MACD));
    EXPECT_EQ(financialChartPreferences(*preferences, false).indicators(), (QList<Sub>{Sub::volume, Sub::macd}));
    // Volume, MACD and RSI are three panes; reading keeps the first two in that order where the
    // constructor would throw.
    test::runTask(preferences->setSecondaryState2(SecondaryState::RSI));
    EXPECT_EQ(financialChartPreferences(*preferences, false).indicators(), (QList<Sub>{Sub::volume, Sub::macd}));
    test::runTask(preferences->setVolumeVisible(false));
    // PRO1 has no pane and is skipped.
    test::runTask(preferences->setSecondaryState2(SecondaryState::PRO1));
    EXPECT_EQ(financialChartPreferences(*preferences, false).indicators(), QList<Sub>{Sub::macd});
}

TEST_F(FinancialChartPreferencesTest, PeriodsAndTheFirstThreeLinesAreWritten)
{
    FinancialChartSettings::Options options;
    options.maPeriods = {10, 30, 120};
    // Four flags for three periods: the fourth does not reach the store.
    options.maVisibleList = QList<bool>{false, true, false, false};
    options.parameters = FinancialIndicatorParameters::create()->withMacd({});
    apply(FinancialChartSettings(MainState::NONE, options));
    EXPECT_EQ(storedAt("desktop.kline.maPeriods"), Json::parse(QByteArrayView("[10,30,120]")));
    EXPECT_EQ(storedAt("desktop.kline.maLineVisibility"), Json::parse(QByteArrayView("[false,true,false]")));
    EXPECT_EQ(preferences->indicatorParameters().value(), options.parameters);
}

} // namespace
} // namespace tavrin
