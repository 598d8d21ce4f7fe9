/*
 * The tests put values into a key-value store in a temporary directory and check what the desktop
 * settings make of them: defaults, clamping and values of the wrong type. The settings are reached
 * through static functions that take no store, so the fixture has to open the default container
 * before a test uses them. The text scale is also kept in memory once read, so it must be reset
 * before a new stored value shows.
 */
#include "app/utils/desktop/app_layout_settings.h"
#include "app/utils/desktop/desktop_display_settings.h"
#include "app/utils/desktop/desktop_ui_mode_settings.h"
#include "app/utils/desktop/market_flash_settings.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tavrin {
namespace {

class DesktopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = test::runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("store.json"))));
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so both resets happen while the
        // directory still exists. Without them the next test in this process could see this one's
        // text scale or store.
        DesktopDisplaySettings::resetForTesting();
        KeyValueStore::resetDefaultContainerForTesting();
    }
    void put(const QString &key, JsonValue value) { store->write(key, std::move(value)); }

    QTemporaryDir dir;
    // Borrowed from the container opened in SetUp; the fixture never deletes it.
    KeyValueStore *store = nullptr;
};

TEST_F(DesktopSettingsTest, StoredModeAndLayoutReadExactlyWithDefaults)
{
    struct Case {
        std::optional<JsonValue> stored;
        DesktopUiMode mode;
        AppLayoutType layout;
    };
    // Each row's value goes under both keys, so it tests two readings at once. "simple" is a mode
    // but no layout, and "compact" and "traditional" both give the traditional layout. Names match
    // by exact case, and an unknown name or a number falls back to the default.
    const Case cases[] = {
        {std::nullopt, DesktopUiMode::full, AppLayoutType::card},
        {JsonValue(QStringLiteral("simple")), DesktopUiMode::simple, AppLayoutType::card},
        {JsonValue(QStringLiteral("SIMPLE")), DesktopUiMode::full, AppLayoutType::card},
        {JsonValue(QStringLiteral("compact")), DesktopUiMode::full, AppLayoutType::traditional},
        {JsonValue(QStringLiteral("traditional")), DesktopUiMode::full, AppLayoutType::traditional},
        {JsonValue(QStringLiteral("touch")), DesktopUiMode::full, AppLayoutType::card},
        {JsonValue(1), DesktopUiMode::full, AppLayoutType::card},
    };
    for (const Case &c : cases) {
        for (const QString &key : {DesktopUiModeSettings::storeKey(), AppLayoutSettings::storeKey()}) {
            if (c.stored)
                put(key, *c.stored);
            else
                store->remove(key);
        }
        const QString shown = c.stored ? QString::fromUtf8(Json::compact(*c.stored)) : QStringLiteral("absent");
        EXPECT_EQ(DesktopUiModeSettings::mode(), c.mode) << shown.toStdString();
        EXPECT_EQ(AppLayoutSettings::type(), c.layout) << shown.toStdString();
    }
}

TEST_F(DesktopSettingsTest, SetModeStoresTheModesValue)
{
    test::runTask(DesktopUiModeSettings::setMode(DesktopUiMode::simple));
    EXPECT_EQ(store->read<QString>(DesktopUiModeSettings::storeKey()), QStringLiteral("simple"));
    EXPECT_EQ(DesktopUiModeSettings::mode(), DesktopUiMode::simple);
}

TEST_F(DesktopSettingsTest, SetTextScaleClampsPublishesAndStores)
{
    // The list at the end holds three entries and no 1.0, so subscribing must not report the
    // current value, only later changes.
    std::vector<double> heard;
    Subscription subscription = DesktopDisplaySettings::textScale().subscribe([&](double v) { heard.push_back(v); });
    EXPECT_EQ(DesktopDisplaySettings::textScale().value(), 1.0);

    // The range is 0.8 to 1.6. The clamped number is what gets published and stored: 2.0 is
    // written as 1.6.
    const std::pair<double, double> cases[] = {{2.0, 1.6}, {0.5, 0.8}, {1.25, 1.25}};
    for (const auto &[given, expected] : cases) {
        test::runTask(DesktopDisplaySettings::setTextScale(given));
        EXPECT_EQ(DesktopDisplaySettings::textScale().value(), expected) << given;
        EXPECT_EQ(store->read<double>(DesktopDisplaySettings::storeKey()), expected) << given;
    }
    EXPECT_EQ(heard, (std::vector<double>{1.6, 0.8, 1.25}));
}

TEST_F(DesktopSettingsTest, TextScaleIsReadOnFirstUseClampedAndMustBeANumber)
{
    // Written before the first use, so clamping must also happen on reading: a stored 3 gives 1.6.
    put(DesktopDisplaySettings::storeKey(), 3);
    EXPECT_EQ(DesktopDisplaySettings::textScale().value(), 1.6);

    // Without this reset the value already in memory would be returned, and the text stored next
    // would not be read.
    DesktopDisplaySettings::resetForTesting();
    put(DesktopDisplaySettings::storeKey(), QStringLiteral("1.2"));
    EXPECT_THROW(DesktopDisplaySettings::textScale(), FormatException);
}

TEST_F(DesktopSettingsTest, FlashIntensityClampsAndFallsBackToItsDefault)
{
    // The flash scale is the intensity divided by its default of 0.38, so the default gives
    // exactly 1.
    EXPECT_EQ(MarketFlashSettings::intensity(), 0.38);
    EXPECT_EQ(MarketFlashSettings::flashScale(), 1.0);

    test::runTask(MarketFlashSettings::setIntensity(1.4));
    EXPECT_EQ(store->read<double>(MarketFlashSettings::storeKey()), 1.0);
    // 1.4 is clamped to 1.0, which makes the scale 1 / 0.38, about 2.63.
    EXPECT_NEAR(MarketFlashSettings::flashScale(), 1.0 / 0.38, 1e-12);

    test::runTask(MarketFlashSettings::setIntensity(0));
    EXPECT_EQ(MarketFlashSettings::flashScale(), 0.0);

    test::runTask(MarketFlashSettings::setIntensity(-3));
    EXPECT_EQ(store->read<double>(MarketFlashSettings::storeKey()), 0.0);

    put(MarketFlashSettings::storeKey(), QStringLiteral("0.9"));
    // A text in place of a number gives the default here, whereas the text scale throws for it.
    EXPECT_EQ(MarketFlashSettings::intensity(), 0.38);
}

} // namespace
} // namespace tavrin
