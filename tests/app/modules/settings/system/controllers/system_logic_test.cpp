#include "app/modules/settings/system/controllers/system_logic.h"

#include "app/services/global/account_backend_fixture.h"
#include "app/utils/asset_sound_player/asset_sound_player.h"
#include "app/utils/desktop/market_flash_settings.h"

namespace tavrin {
namespace {

using test::runTask;
using test::waitUntil;

class SystemLogicTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        AssetSoundPlayer::resetForTesting();
        signInForReal(QStringLiteral("10001"));
        backend.recordRequests(true);
    }

    void TearDown() override
    {
        AssetSoundPlayer::resetForTesting();
        AccountBackendFixture::TearDown();
    }

    // The global service with the device's preferred languages, then the
    // controller on a platform of that lightness.
    std::shared_ptr<SystemLogic> startOn(QStringList deviceLocales = {QStringLiteral("en-US")}, bool darkSystem = false)
    {
        start({.accountServices = {}, .preferredLocales = [deviceLocales] { return deviceLocales; }});
        systemDark = darkSystem;
        auto logic = std::make_shared<SystemLogic>(DependencyContainer::instance(), [this] { return systemDark; });
        return DependencyContainer::instance().put<SystemLogic>(logic);
    }

    QList<QByteArray> profileBodies() const
    {
        QList<QByteArray> bodies;
        for (const BackendRequest &request : backend.receivedRequests()) {
            if (request.path.endsWith(QStringLiteral("/setting/update-profile")))
                bodies << request.body;
        }
        return bodies;
    }

    std::optional<QString> stored(const QString &key) const { return store->read<QString>(key); }

    bool systemDark = false;
};

TEST_F(SystemLogicTest, StartsFromTheServicesAndReadsAnAbsentLanguageAsSystem)
{
    users->removeUserInfo();
    runTask(store->write(MarketFlashSettings::storeKey(), JsonValue(JsonNumber::fromDouble(0.5))));
    runTask(store->write(AssetSoundPlayer::storeKey(), JsonValue(false)));
    runTask(store->write(QStringLiteral("AppStateStoreKey.themeMode"), JsonValue(QStringLiteral("ThemeMode.system"))));
    const auto logic = startOn({QStringLiteral("en-US")}, /*darkSystem=*/true);
    EXPECT_EQ(logic->language()(), QStringLiteral("system"));
    ASSERT_EQ(service->themeMode()(), ThemeMode::system);
    EXPECT_EQ(logic->themeMode()(), ThemeMode::system);
    // The system mode on a dark platform reads as dark.
    EXPECT_TRUE(logic->isDark()());
    EXPECT_FALSE(logic->soundEffects()());
    EXPECT_DOUBLE_EQ(logic->marketFlashIntensity()(), 0.5);
    EXPECT_EQ(logic->desktopUiMode()(), service->desktopUiMode()());
}

TEST_F(SystemLogicTest, AStoredLanguageOfTheWrongTypeReadsAsSystem)
{
    users->updateOne(UserStoreKey::language, 7);
    EXPECT_EQ(startOn()->language()(), QStringLiteral("system"));
}

TEST_F(SystemLogicTest, ALanguageIsStoredAppliedAndSentWithEveryOtherFieldNull)
{
    const auto logic = startOn();
    logic->changeLanguage(QStringLiteral("ja"));
    EXPECT_EQ(stored(QStringLiteral("AppStateStoreKey.locale")), QStringLiteral("ja_JP"));
    EXPECT_EQ(users->getOne<QString>(UserStoreKey::language), QStringLiteral("ja"));
    EXPECT_EQ(logic->language()(), QStringLiteral("ja"));
    EXPECT_EQ(service->locale()(), AppLocale(QStringLiteral("ja"), QStringLiteral("JP")));
    ASSERT_TRUE(waitUntil([&] { return !profileBodies().isEmpty(); }));
    EXPECT_EQ(profileBodies(),
              QList<QByteArray>{R"({"gender":null,"nickname":null,"bgImg":null,"avatar":null,"description":null,"language":"ja"})"});
}

TEST_F(SystemLogicTest, FollowingTheSystemAppliesTheDevicesLanguageOrEnglish)
{
    struct Case {
        const char *device;
        AppLocale applied;
    };
    const Case cases[] = {
        {"fr-FR", AppLocale(QStringLiteral("en"), QStringLiteral("US"))},
        {"ko-KR", AppLocale(QStringLiteral("ko"), QStringLiteral("KR"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        DependencyContainer::instance().remove<SystemLogic>();
        DependencyContainer::instance().remove<GlobalService>({}, true);
        runTask(store->write(QStringLiteral("AppStateStoreKey.locale"), JsonValue(QStringLiteral("ja_JP"))));
        const auto logic = startOn({QString::fromLatin1(c.device)});
        logic->changeLanguage(QStringLiteral("system"));
        EXPECT_FALSE(store->contains(QStringLiteral("AppStateStoreKey.locale")));
        EXPECT_EQ(service->locale()(), c.applied);
        EXPECT_EQ(users->getOne<QString>(UserStoreKey::language), QStringLiteral("system"));
        EXPECT_EQ(logic->language()(), QStringLiteral("system"));
    }
    ASSERT_TRUE(waitUntil([&] { return profileBodies().size() == 2; }));
    EXPECT_TRUE(profileBodies().first().endsWith(R"("language":"system"})"));
}

TEST_F(SystemLogicTest, AnUnknownCodeAppliesEnglishButIsSentAsGiven)
{
    const auto logic = startOn();
    logic->changeLanguage(QStringLiteral("xx"));
    EXPECT_EQ(logic->language()(), QStringLiteral("en"));
    EXPECT_EQ(stored(QStringLiteral("AppStateStoreKey.locale")), QStringLiteral("en_US"));
    ASSERT_TRUE(waitUntil([&] { return !profileBodies().isEmpty(); }));
    EXPECT_TRUE(profileBodies().first().endsWith(R"("language":"xx"})"));
}

TEST_F(SystemLogicTest, TheSwitchStoresLightOrDarkNeverSystem)
{
    const auto logic = startOn({QStringLiteral("en-US")}, /*darkSystem=*/true);
    ASSERT_TRUE(logic->isDark()());
    logic->changeThemeEnabled(false);
    EXPECT_EQ(stored(QStringLiteral("AppStateStoreKey.themeMode")), QStringLiteral("ThemeMode.light"));
    EXPECT_EQ(service->themeMode()(), ThemeMode::light);
    EXPECT_FALSE(logic->isDark()());
    logic->changeThemeEnabled(true);
    EXPECT_EQ(stored(QStringLiteral("AppStateStoreKey.themeMode")), QStringLiteral("ThemeMode.dark"));
    EXPECT_EQ(logic->themeMode()(), ThemeMode::dark);
    EXPECT_TRUE(logic->isDark()());
    // The shell's dialog may still choose the system mode.
    systemDark = false;
    logic->changTheme(ThemeMode::system);
    EXPECT_EQ(stored(QStringLiteral("AppStateStoreKey.themeMode")), QStringLiteral("ThemeMode.system"));
    EXPECT_FALSE(logic->isDark()());
}

TEST_F(SystemLogicTest, TheFlashIsClampedAndChangesBelowTheToleranceWriteNothing)
{
    const auto logic = startOn();
    ASSERT_DOUBLE_EQ(logic->marketFlashIntensity()(), 0.38);
    runTask(logic->changeMarketFlashIntensity(0.38005));
    EXPECT_DOUBLE_EQ(logic->marketFlashIntensity()(), 0.38);
    EXPECT_FALSE(store->contains(MarketFlashSettings::storeKey()));

    struct Case {
        double given;
        double stored;
    };
    for (const Case c : {Case{1.7, 1.0}, Case{-0.2, 0.0}, Case{0.42, 0.42}}) {
        SCOPED_TRACE(c.given);
        runTask(logic->changeMarketFlashIntensity(c.given));
        EXPECT_DOUBLE_EQ(logic->marketFlashIntensity()(), c.stored);
        EXPECT_DOUBLE_EQ(MarketFlashSettings::intensity(), c.stored);
    }
}

TEST_F(SystemLogicTest, SoundAndDesktopModeWriteOnlyChanges)
{
    const auto logic = startOn();
    ASSERT_TRUE(logic->soundEffects()());
    runTask(logic->changeSoundEffects(true));
    EXPECT_FALSE(store->contains(AssetSoundPlayer::storeKey()));
    runTask(logic->changeSoundEffects(false));
    EXPECT_FALSE(logic->soundEffects()());
    EXPECT_EQ(store->read<bool>(AssetSoundPlayer::storeKey()), false);
    EXPECT_FALSE(AssetSoundPlayer::enabled());

    const DesktopUiMode other =
        service->desktopUiMode()() == DesktopUiMode::full ? DesktopUiMode::simple : DesktopUiMode::full;
    runTask(logic->changeDesktopUiMode(other));
    EXPECT_EQ(logic->desktopUiMode()(), other);
    EXPECT_EQ(service->desktopUiMode()(), other);
}

} // namespace
} // namespace tavrin
