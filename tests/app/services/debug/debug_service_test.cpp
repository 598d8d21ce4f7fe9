/*
 * Exercises the debug service across simulated restarts: which endpoint set it picks, what it
 * remembers about logging, and how the password unlock is checked and remembered. Each test
 * prepares the key-value store or the credential store, calls start() to build a service over
 * them, and reads the outcome from the service, AppConfig or the stores. The stores outlive the
 * service within a test, so a second start() sees what the first one saved. AppConfig, the default
 * store and the dependency container are process-wide and are reset around every test.
 */
#include "app/services/debug/debug_service.h"

#include "app/events/listen_only_events.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/debug/debug_unlock_marker.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tavrin {
namespace {

using test::runTask;
using test::waitUntil;

AppConfig::Endpoints endpointsAt(const QString &origin)
{
    // The values follow the declaration order of Endpoints. The third and fourth do not depend on
    // the origin, so two sets made here can be told apart only by the others, such as api.
    return {origin + QStringLiteral("/tavrin-bff-app"), origin + QStringLiteral("/tavrin-auth"), QStringLiteral("dG9rZW4="),
            QStringLiteral("ws://h/tavrin-bff-socket/ws"), origin + QStringLiteral("/tavrin-bff-socket"), origin};
}

// The service over the default store in a temporary folder and an
// in-memory credential store; the endpoints of two made-up servers.
class DebugServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        KeyValueStore::resetDefaultContainerForTesting();
        // The default container is reset just before, so that this open takes the file in the
        // temporary folder. The returned pointer is not owned and must not be used after TearDown
        // has reset the container.
        store = runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("store.json"))));
        AppConfig::resetForTesting();
        AppConfig::setProductionEndpoints(production);
        AppConfig::setEndpoints(production);
        AppConfig::setDebugConsolePassword(QStringLiteral("abcdefghijk"));
    }

    void TearDown() override
    {
        // The container lets go of the registered service before the store and the configuration
        // it works with are reset.
        DependencyContainer::instance().reset();
        KeyValueStore::resetDefaultContainerForTesting();
        AppConfig::resetForTesting();
    }

    // Acts as a restart when called again in the same test: the old registration is dropped, while
    // the store and the credentials stay as they were.
    std::shared_ptr<DebugService> start()
    {
        DependencyContainer::instance().reset();
        auto service = std::make_shared<DebugService>(credentials);
        DependencyContainer::instance().put<DebugService>(service);
        return service;
    }

    QTemporaryDir dir;
    VirtualClock clock;
    // Declared after the clock it refers to, so it is destroyed first and the override never
    // outlasts the clock.
    Clock::Override clockOverride{clock};
    KeyValueStore *store = nullptr;
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    const AppConfig::Endpoints production = endpointsAt(QStringLiteral("https://api.example.com"));
    const AppConfig::Endpoints development = endpointsAt(QStringLiteral("http://127.0.0.1:48080"));
};

TEST_F(DebugServiceTest, TheStoredSwitchPicksTheSetAtStartAndNeedsAConfiguredDevelopmentSet)
{
    struct Case {
        const char *name;
        std::optional<bool> stored;
        bool developmentConfigured;
        bool inUse;
    };
    const Case cases[] = {
        {"never used", std::nullopt, true, false},
        {"off", false, true, false},
        {"on", true, true, true},
        {"on, but no development server any more", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            runTask(store->write(QStringLiteral("debug.openDevApi"), JsonValue(*c.stored)));
        else
            runTask(store->remove(QStringLiteral("debug.openDevApi")));
        AppConfig::setDevelopmentEndpoints(c.developmentConfigured ? std::optional(development) : std::nullopt);
        // Starting from the opposite set means that the check on api can pass only if start()
        // really switched. For "on", production is set here and development must be in use
        // afterwards.
        AppConfig::setEndpoints(c.inUse ? production : development); // the other one
        const auto service = start();
        EXPECT_EQ(service->openDevApi()(), c.inUse);
        EXPECT_EQ(AppConfig::api(), (c.inUse ? development : production).api);
        // The stored switch must agree with the set in use. In the last case true was stored but
        // there is no development set, so the start has to turn the stored value to false.
        EXPECT_EQ(store->read<bool>(QStringLiteral("debug.openDevApi")), c.inUse);
        EXPECT_EQ(DebugService::canOpenDevApi(), c.developmentConfigured);
    }
}

TEST_F(DebugServiceTest, LoggerSwitchPersistsLogsFollowTheEventAndAHandEditedFlagCountsAsAbsent)
{
    // A string where a bool belongs, as a hand edit might leave it; the service must treat it as
    // not logged in.
    runTask(store->write(QStringLiteral("debug.isLogin"), JsonValue(QStringLiteral("yes"))));
    auto service = start();
    EXPECT_FALSE(service->showLogger()());
    EXPECT_FALSE(service->isLogin());
    service->onChangeShowLogger(true);

    int notified = 0;
    const Subscription watch = service->logs().subscribe([&](const QStringList &) { ++notified; });
    eventBus().fire(LoggerEvent{});
    // Waits for the entry, so the test does not rely on the event being delivered before fire()
    // returns.
    ASSERT_TRUE(waitUntil([&] { return service->logs()().size() == 1; }));
    service->clearLogs();
    EXPECT_TRUE(service->logs()().isEmpty());
    // An empty list is cleared too, and its observers hear it.
    service->clearLogs();
    // One call for the added entry and one for each of the two clears; subscribing itself does not
    // count.
    EXPECT_EQ(notified, 3);

    service = start();
    EXPECT_TRUE(service->showLogger()());
}

TEST_F(DebugServiceTest, PasswordComparisonAndMarkers)
{
    struct Case {
        const char *entered;
        const char *configured;
        bool matches;
    };
    // The near misses differ in the case of one letter or by one character of length. With no
    // password configured nothing matches, not even an empty entry, so the console cannot be
    // unlocked by leaving the field blank.
    const Case cases[] = {
        {"abcdefghijk", "abcdefghijk", true},
        {"abcdefghijK", "abcdefghijk", false},
        {"abcdefghij", "abcdefghijk", false},
        {"abcdefghijkl", "abcdefghijk", false},
        {"", "", false},
        {"anything", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entered);
        EXPECT_EQ(DebugUnlockMarker::passwordMatches(QString::fromLatin1(c.entered), QString::fromLatin1(c.configured)),
                  c.matches);
    }

    runTask(DebugUnlockMarker::write(credentials, QStringLiteral("abcdefghijk")));
    const QString marker = credentials->entries().value(DebugUnlockMarker::entryName());
    EXPECT_FALSE(marker.contains(QStringLiteral("abcdefghijk")));
    EXPECT_TRUE(runTask(DebugUnlockMarker::matches(credentials, QStringLiteral("abcdefghijk"))));
    EXPECT_FALSE(runTask(DebugUnlockMarker::matches(credentials, QStringLiteral("otherpassword"))));
    EXPECT_FALSE(runTask(DebugUnlockMarker::matches(credentials, QString())));
    // A second marker for the same password differs (a fresh salt).
    runTask(DebugUnlockMarker::write(credentials, QStringLiteral("abcdefghijk")));
    EXPECT_NE(credentials->entries().value(DebugUnlockMarker::entryName()), marker);
    // Malformed markers: empty, without a separator, with nothing after it, with nothing before
    // it, and with one separator too many. Each must read as a mismatch.
    for (const char *forged : {"", "salt", "salt.", ".abcd", "a.b.c"}) {
        SCOPED_TRACE(forged);
        runTask(credentials->write(DebugUnlockMarker::entryName(), QString::fromLatin1(forged)));
        EXPECT_FALSE(runTask(DebugUnlockMarker::matches(credentials, QStringLiteral("abcdefghijk"))));
    }
    credentials->setFailing(true);
    // The entry cannot be read now, and a failed read must count as no match instead of ending in
    // an error.
    EXPECT_FALSE(runTask(DebugUnlockMarker::matches(credentials, QStringLiteral("abcdefghijk"))));
}

TEST_F(DebugServiceTest, AnUnlockWhoseMarkerCannotBeWrittenHoldsForThisRunOnly)
{
    auto service = start();
    credentials->setFailing(true);
    const auto prompt = []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("abcdefghijk"); };
    EXPECT_TRUE(runTask(service->login(prompt)));
    EXPECT_TRUE(service->isUnlocked());
    ASSERT_TRUE(waitUntil([&] { return store->contains(QStringLiteral("debug.isLogin")); }));
    // The unlock holds in memory, but the flag saved for the next start is false because no marker
    // backs it. The wait above comes first since the flag may be written after login() has
    // returned.
    EXPECT_EQ(store->read<bool>(QStringLiteral("debug.isLogin")), false);
    // Unlocked already: answered without asking.
    int asked = 0;
    // This prompt would give no password, so a true result together with a zero count shows that
    // it was never run. The lambda is a temporary, but runTask finishes within the same
    // expression, so its capture stays valid.
    EXPECT_TRUE(runTask(service->login([&asked]() -> QCoro::Task<std::optional<QString>> {
        ++asked;
        co_return std::nullopt;
    })));
    EXPECT_EQ(asked, 0);
}

} // namespace
} // namespace tavrin
