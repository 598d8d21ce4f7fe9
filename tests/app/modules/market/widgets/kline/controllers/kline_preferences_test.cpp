/*
 * Checks how the chart preferences are restored from a key-value store and written back to it.
 * Preferences read the store when they are constructed, so the restore tests write a raw JSON
 * value first and then build the object. The setter tests go the other way: they call a setter,
 * then compare the field in memory with the JSON in the store. Stored values of the wrong type or
 * range lead to defaults and not to errors.
 */
#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"

#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "app/utils/storage/key_value_store.h"
#include "support/json_literals.h"
#include "support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tavrin {
namespace {

using test::json;

// Each test opens a store in its own temporary directory, so nothing carries over from one test to
// the next.
class KlinePreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { store_ = test::runTask(KeyValueStore::open(dir_.filePath(QStringLiteral("store.json")))); }

    // Preferences over the store after one stored value.
    std::unique_ptr<KlinePreferences> restoredWith(const char *key, const char *value)
    {
        // The write has to finish before the construction below, or the preferences would start
        // without the value.
        test::runTask(store_->write(QString::fromLatin1(key), json(value)));
        return std::make_unique<KlinePreferences>(*store_);
    }

    // A missing key or a value that cannot be read gives a default JsonValue, so a comparison
    // fails without a crash.
    JsonValue storedAt(const char *key) const { return store_->read<JsonValue>(QString::fromLatin1(key)).value_or(JsonValue()); }

    // Declared before the store, so it is destroyed after it and the directory outlives the store
    // that uses it.
    QTemporaryDir dir_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_F(KlinePreferencesTest, EmptyStoreGivesTheDefaults)
{
    const KlinePreferences preferences(*store_);
    EXPECT_EQ(preferences.maPeriods().value(), (QList<int>{7, 25, 99}));
    EXPECT_TRUE(preferences.gridEnabled().value());
    EXPECT_TRUE(preferences.showOrders().value());
    EXPECT_FALSE(preferences.maVisible().value());
    EXPECT_EQ(preferences.maLineVisibility().value(), (QList<bool>{true, true, true}));
    EXPECT_TRUE(preferences.volumeVisible().value());
    EXPECT_EQ(preferences.secondaryState().value(), SecondaryState::NONE);
    EXPECT_EQ(preferences.secondaryState2().value(), SecondaryState::NONE);
    // No parameter values are set, yet one MACD instance is present by default.
    EXPECT_TRUE(preferences.indicatorParameters().value()->values().isEmpty());
    EXPECT_EQ(preferences.indicatorParameters().value()->macdInstances().size(), 1);
}

TEST_F(KlinePreferencesTest, StoredMaPeriodsRestoreSortedOrNotAtAll)
{
    // Three different periods from 1 to 200 are needed after cleaning. Entries that are not
    // numbers are dropped and fractions cut off, so [5, "x", 10, 20] still yields three and 7.9
    // becomes 7. Anything else, such as a repeat, two entries, 0 or 201, gives the whole default
    // set.
    const std::pair<const char *, QList<int>> cases[] = {
        {"[99, 7, 25]", {7, 25, 99}},     {"[5, \"x\", 10, 20]", {5, 10, 20}}, {"[7.9, 25, 99]", {7, 25, 99}},
        {"[7, 7, 99]", {7, 25, 99}},      {"[7, 25]", {7, 25, 99}},            {"[0, 25, 99]", {7, 25, 99}},
        {"[7, 25, 201]", {7, 25, 99}},    {"[1, 50, 200]", {1, 50, 200}},      {"\"7,25,99\"", {7, 25, 99}},
        {"[1e30, 2, 3]", {7, 25, 99}},
    };
    for (const auto &[stored, expected] : cases)
        EXPECT_EQ(restoredWith("desktop.kline.maPeriods", stored)->maPeriods().value(), expected) << stored;
}

TEST_F(KlinePreferencesTest, StoredListsStatesAndBooleansRestoreOrFallBack)
{
    // Here a bad entry counts as false and is not dropped, since the position ties it to an MA
    // line. A list of the wrong length is replaced as a whole.
    EXPECT_EQ(restoredWith("desktop.kline.maLineVisibility", "[true, \"x\", false]")->maLineVisibility().value(),
              (QList<bool>{true, false, false}));
    EXPECT_EQ(restoredWith("desktop.kline.maLineVisibility", "[false, false, false, false]")->maLineVisibility().value(),
              (QList<bool>{true, true, true}));

    // State names must match exactly, including case, so "macd" does not restore MACD.
    const std::pair<const char *, SecondaryState> states[] = {
        {"\"macd\"", SecondaryState::NONE}, {"\"PRO2\"", SecondaryState::PRO2},
        {"\"KDJ\"", SecondaryState::KDJ},   {"3", SecondaryState::NONE},
    };
    for (const auto &[stored, expected] : states)
        EXPECT_EQ(restoredWith("desktop.kline.secondaryState", stored)->secondaryState().value(), expected) << stored;
    EXPECT_EQ(restoredWith("desktop.kline.secondaryState2", "\"ADX\"")->secondaryState2().value(), SecondaryState::ADX);

    // Values of another type than the setters write give the defaults.
    EXPECT_TRUE(restoredWith("desktop.kline.gridEnabled", "\"false\"")->gridEnabled().value());
    EXPECT_FALSE(restoredWith("desktop.kline.gridEnabled", "false")->gridEnabled().value());
    EXPECT_FALSE(restoredWith("desktop.kline.maVisible", "1")->maVisible().value());
    // An array in place of the object gives the default parameters. Both sides are compared as
    // compact JSON, which looks at content and not at object identity.
    EXPECT_EQ(Json::compact(restoredWith("desktop.kline.indicatorParameters", "[1]")->indicatorParameters().value()->toJson()),
              Json::compact(FinancialIndicatorParameters::create()->toJson()));
    // The numeric id is invalid and reverts to "macd", while the valid rsiPeriods beside it are
    // kept.
    const auto parameters =
        restoredWith("desktop.kline.indicatorParameters", "{\"rsiPeriods\": [9], \"macdInstances\": [{\"id\": 1}]}")
            ->indicatorParameters()
            .value();
    EXPECT_EQ(parameters->rsiPeriods(), QList<int>{9});
    EXPECT_EQ(parameters->macdInstances().front().id(), QStringLiteral("macd")) << "a corrupt entry falls back alone";
}

TEST_F(KlinePreferencesTest, SettersChangeFirstThenWrite)
{
    KlinePreferences preferences(*store_);
    // The setter sorts before it stores, so 200, 1, 50 becomes 1, 50, 200 both in memory and in
    // the store.
    EXPECT_TRUE(test::runTask(preferences.setMaPeriods({200, 1, 50})));
    EXPECT_EQ(preferences.maPeriods().value(), (QList<int>{1, 50, 200}));
    EXPECT_EQ(storedAt("desktop.kline.maPeriods"), json("[1, 50, 200]"));
    // A repeated period is refused: the result is false and the earlier periods stay.
    EXPECT_FALSE(test::runTask(preferences.setMaPeriods({1, 1, 50})));
    EXPECT_EQ(preferences.maPeriods().value(), (QList<int>{1, 50, 200}));

    test::runTask(preferences.setMaLineVisible(1, false));
    EXPECT_EQ(storedAt("desktop.kline.maLineVisibility"), json("[true, false, true]"));
    // The persist count shows that an index outside 0 to 2 causes no write at all, which comparing
    // the stored value alone could not prove.
    const quint64 writes = store_->persistCount();
    test::runTask(preferences.setMaLineVisible(3, false));
    test::runTask(preferences.setMaLineVisible(-1, false));
    EXPECT_EQ(store_->persistCount(), writes);
    EXPECT_EQ(preferences.maLineVisibility().value(), (QList<bool>{true, false, true}));

    test::runTask(preferences.setSecondaryState(SecondaryState::MACD));
    test::runTask(preferences.setSecondaryState2(SecondaryState::PRO1));
    test::runTask(preferences.setGridEnabled(false));
    // The periods 9 and 3 keep their order through the store, unlike the MA periods, which are
    // sorted.
    const auto parameters = FinancialIndicatorParameters::create()->withIndicator(QStringLiteral("rsi"), {}, {9, 3});
    test::runTask(preferences.setIndicatorParameters(parameters));
    EXPECT_EQ(storedAt("desktop.kline.secondaryState"), json("\"MACD\""));
    EXPECT_EQ(storedAt("desktop.kline.secondaryState2"), json("\"PRO1\""));
    EXPECT_EQ(storedAt("desktop.kline.gridEnabled"), json("false"));
    EXPECT_EQ(storedAt("desktop.kline.indicatorParameters"), JsonValue(parameters->toJson()));

    // A second object over the same store sees only what was written, not the first object's
    // memory.
    const KlinePreferences reread(*store_);
    EXPECT_EQ(reread.maPeriods().value(), (QList<int>{1, 50, 200}));
    EXPECT_EQ(reread.secondaryState2().value(), SecondaryState::PRO1);
    EXPECT_FALSE(reread.gridEnabled().value());
    EXPECT_EQ(reread.indicatorParameters().value()->rsiPeriods(), (QList<int>{9, 3}));
}

TEST_F(KlinePreferencesTest, SomeSettersNotifyEqualValuesOthersOnlyChanges)
{
    KlinePreferences preferences(*store_);
    int calls = 0;
    const auto count = [&calls](const auto &) { ++calls; };
    // Sets the value while subscribed and counts the callbacks. The subscription is a named local
    // so that it lasts through the setter call. Subscribing does not call back by itself, or the
    // rows expecting 0 would fail.
    const auto expectCalls = [&](auto &field, auto setter, auto value, int expected, const char *what) {
        calls = 0;
        const auto subscription = field.subscribe(count);
        test::runTask((preferences.*setter)(value));
        EXPECT_EQ(calls, expected) << what;
    };
    // These four setters are given the value already held and still notify once.
    expectCalls(preferences.gridEnabled(), &KlinePreferences::setGridEnabled, true, 1, "grid");
    expectCalls(preferences.maVisible(), &KlinePreferences::setMaVisible, false, 1, "ma");
    expectCalls(preferences.volumeVisible(), &KlinePreferences::setVolumeVisible, true, 1, "volume");
    expectCalls(preferences.secondaryState(), &KlinePreferences::setSecondaryState, SecondaryState::NONE, 1, "state");
    // This setter stays silent on an equal value. The order of the two rows matters, because the
    // second relies on the field still being true.
    expectCalls(preferences.showOrders(), &KlinePreferences::setShowOrders, true, 0, "orders");
    expectCalls(preferences.showOrders(), &KlinePreferences::setShowOrders, false, 1, "orders changed");
    expectCalls(preferences.secondaryState2(), &KlinePreferences::setSecondaryState2, SecondaryState::NONE, 0, "state2");
    expectCalls(preferences.indicatorParameters(), &KlinePreferences::setIndicatorParameters,
                preferences.indicatorParameters().value(), 0, "the same parameters");
    // A newly created object notifies even though it also holds the defaults, while passing back
    // the one already held does not.
    expectCalls(preferences.indicatorParameters(), &KlinePreferences::setIndicatorParameters,
                FinancialIndicatorParameters::create(), 1, "new parameters");
}

} // namespace
} // namespace tavrin
