/*
 * Tests the global service through what can be seen from outside: the journal the fake account
 * services write, the recorded navigation, the stored keys and the user record. Three fakes stand
 * in the account table with different retire ranks, so the journal shows both the order of making
 * and the order of retiring. Most tests store a user, start the service, clear the journal and
 * then change the signed-in flag; delays pass only when the virtual clock is advanced. Tests that
 * loop over cases restart the container between them, while the store stays the same.
 */
#include "app/services/global/global_service_fixture.h"

#include "app/dataSdk/utils/http_app_state.h"
#include "app/localization/translation_locale.h"
#include "app/utils/errors/exceptions.h"

#include <QCoreApplication>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;

// What the fake account services did, in order: "make A u-1", "load A",
// "close A" (the row's close function), "onClose A" (the container's hook).
QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// One list for the process, because the service makes the fakes itself and a test has no chance to
// hand them a list of its own. SetUp clears it, and tests clear it again after start to drop the
// lines of the first sign-in.
QStringList &journal()
{
    static QStringList lines;
    return lines;
}

// The letter makes each fake a type of its own. The container finds services by type, so three
// objects of one class could not be registered side by side.
template <char Name>
class FakeAccountService final : public Lifecycle {
public:
    explicit FakeAccountService(const QString &userId) : userId(userId)
    {
        journal() << QStringLiteral("make %1 %2").arg(QString(QChar::fromLatin1(Name)), userId);
    }
    const QString userId;

protected:
    void onClose() override { journal() << QStringLiteral("onClose %1").arg(QChar::fromLatin1(Name)); }
};

using ServiceA = FakeAccountService<'A'>;
using ServiceB = FakeAccountService<'B'>;
using ServiceC = FakeAccountService<'C'>;

// Writes the user id and not the letter, so the loads of A and C for u-1 both read "load u-1".
template <typename T>
QCoro::Task<void> recordLoad(std::shared_ptr<T> service)
{
    journal() << QStringLiteral("load ") + service->userId;
    co_return;
}

// The co_return after the throw is never reached, but it makes this a coroutine: the error is then
// kept in the returned task. Without it the function would throw straight out of the call.
QCoro::Task<void> failingLoad(std::shared_ptr<ServiceB>)
{
    throw StateError(QStringLiteral("the first load failed"));
    co_return;
}

// Builds a table row whose factory and close function write to the journal. Without a firstLoad
// the row gets an empty function.
template <char Name>
AccountServiceRow fakeRow(int retireRank, std::function<QCoro::Task<void>(std::shared_ptr<FakeAccountService<Name>>)>
                                              firstLoad = {})
{
    using T = FakeAccountService<Name>;
    return accountServiceRow<T>(
        QStringLiteral("Service") + QChar::fromLatin1(Name), retireRank,
        [](const QString &userId) { return std::make_shared<T>(userId); }, std::move(firstLoad),
        [](T &) { journal() << QStringLiteral("close %1").arg(QChar::fromLatin1(Name)); });
}

// Made A, B, C in that order; retired C, A, B.
GlobalService::Options fakeOptions()
{
    // The ranks 2, 3 and 1 differ from the table order on purpose of the checks: making follows
    // the table, retiring follows the rank from low to high.
    GlobalService::Options options;
    options.accountServices = {fakeRow<'A'>(2, &recordLoad<ServiceA>), fakeRow<'B'>(3, &failingLoad),
                               fakeRow<'C'>(1, &recordLoad<ServiceC>)};
    // A fixed system language keeps the results independent of the machine. German is not offered,
    // so following the system gives en_US.
    options.preferredLocales = [] { return QStringList{QStringLiteral("de-DE")}; };
    return options;
}

class GlobalServiceTest : public test::GlobalServiceFixture {
protected:
    // What retiring A, B and C writes: retire order C, A, B; each row's
    // close function, then the container's close hook.
    const QStringList retiredAll = lines({"close C", "onClose C", "close A", "onClose A", "close B", "onClose B"});

    void SetUp() override
    {
        GlobalServiceFixture::SetUp();
        journal().clear();
    }

    // Gives null when no T is registered, which the tests use to see that a service was retired.
    template <typename T>
    std::shared_ptr<T> registered()
    {
        return DependencyContainer::instance().tryFind<T>();
    }

    // The three services registered now, or nulls.
    std::vector<std::shared_ptr<void>> current()
    {
        // Compared by address. The list also keeps the old services alive, so a new one cannot
        // land on the address of an old one and pass for it.
        return {registered<ServiceA>(), registered<ServiceB>(), registered<ServiceC>()};
    }

    // Closes everything, the service too, and registers the world again.
    void restartContainer()
    {
        // The store and the user record are the same objects as before, so what one case wrote is
        // still there for the next unless the test removes it. The service member keeps the closed
        // service until the next start replaces it.
        DependencyContainer &container = DependencyContainer::instance();
        container.reset();
        container.put<UserInfoService>(users);
        container.put<AppNavigation>(navigation);
    }

    // An empty value removes the key, so a case can stand for "nothing stored" after an earlier
    // case has written it.
    void storeOrRemove(const QString &key, const std::optional<JsonValue> &value)
    {
        QCoro::Task<void> change = value ? store->write(key, *value) : store->remove(key);
        runTask(std::move(change));
    }

    void signOut() { service->setSignedIn(false); }
    void signInAs(const QString &id)
    {
        // The record is written before the flag is set: no setUserId is called here, so the
        // service has to take the id from the record.
        storeUser(id);
        service->setSignedIn(true);
    }
};

TEST_F(GlobalServiceTest, StoredSessionSignsInAtStartMakingTheRowsInOrderAndStartingTheirLoads)
{
    storeUser(QStringLiteral("u-1"));
    start(fakeOptions());

    // The first pair of parentheses gets the value's holder, the second reads the value now in it.
    EXPECT_TRUE(service->signedIn()());
    EXPECT_EQ(service->userId(), QStringLiteral("u-1"));
    EXPECT_EQ(service->boundUserId(), QStringLiteral("u-1"));
    // B's failing load is swallowed and does not keep C's from starting.
    EXPECT_EQ(journal(), lines({"make A u-1", "make B u-1", "make C u-1", "load u-1", "load u-1"}));

    // The flag set again (the start screen does) makes nothing new.
    const auto before = current();
    service->setSignedIn(true);
    EXPECT_EQ(current(), before);
    // Still the five lines from the start: three makes and two loads, as B's load throws before it
    // writes.
    EXPECT_EQ(journal().size(), 5);
}

TEST_F(GlobalServiceTest, ReAnnouncingTheFlagWithAnotherUserIdBindsThatAccount)
{
    storeUser(QStringLiteral("u-1"));
    start(fakeOptions());
    const auto first = current();
    journal().clear();

    // A sign-in while the flag is already true: the watcher runs again.
    storeUser(QStringLiteral("u-2"));
    // The service still holds u-1, so the new id is set before the flag is announced again.
    service->setUserId(QStringLiteral("u-2"));
    service->setSignedIn(true);
    // The clock is not moved in this test, so the old services are retired without the 300 ms
    // wait, and all six lines come before the first new make.
    QStringList expected = retiredAll;
    for (const char *name : {"A", "B", "C"})
        expected << QStringLiteral("make %1 u-2").arg(QLatin1String(name));
    expected << QStringLiteral("load u-2") << QStringLiteral("load u-2");
    EXPECT_EQ(journal(), expected);
    EXPECT_NE(current(), first);
    EXPECT_EQ(service->boundUserId(), QStringLiteral("u-2"));
    // Changing from one account to another does not pass through the login screen.
    EXPECT_TRUE(navigation->calls.isEmpty());
}

TEST_F(GlobalServiceTest, StartSignsInOnlyWithBothTheStoredIdAndTheAccessToken)
{
    struct Case {
        const char *name;
        bool id;
        bool token;
        bool signedIn;
    };
    const Case cases[] = {
        {"id and token", true, true, true},
        {"id without token", true, false, false},
        {"token without id", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left in the shared store. Without it the second case would
        // still find the first one's token and sign in.
        users->removeUserInfo();
        if (c.token)
            users->setToken(QStringLiteral("access"), QStringLiteral("Bearer"), QStringLiteral("r"), 60);
        // Stored as a number, while the account services must receive it as the text "42".
        if (c.id)
            users->updateOne(UserStoreKey::id, 42);
        start(fakeOptions());
        EXPECT_EQ(service->signedIn()(), c.signedIn);
        EXPECT_EQ(registered<ServiceA>() != nullptr, c.signedIn);
        if (c.signedIn) {
            EXPECT_EQ(registered<ServiceA>()->userId, QStringLiteral("42"));
        }
        restartContainer();
    }
}

TEST_F(GlobalServiceTest, SignOutClearsTheUserGoesToLoginAndRetiresAfter300Ms)
{
    storeUser(QStringLiteral("u-1"));
    start(fakeOptions());
    journal().clear();

    signOut();
    // The clock has not moved yet: the navigation and the clearing of the user happen within the
    // sign-out itself, and only the retiring waits.
    EXPECT_EQ(navigation->calls, lines({"replaceAll /login"}));
    EXPECT_FALSE(users->getOne(UserStoreKey::id).has_value());
    EXPECT_FALSE(users->storedAccessToken().has_value());
    EXPECT_FALSE(service->userId().has_value());
    EXPECT_FALSE(service->boundUserId().has_value());

    // One millisecond short of the delay the services are still registered and untouched; the next
    // step reaches 300 ms and retires them all together.
    clock.advanceBy(299ms);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_NE(registered<ServiceA>(), nullptr);

    clock.advanceBy(1ms);
    EXPECT_EQ(journal(), retiredAll);
    EXPECT_EQ(current(), (std::vector<std::shared_ptr<void>>{nullptr, nullptr, nullptr}));
}

TEST_F(GlobalServiceTest, SignInWithin300MsRetiresTheOldServicesAtOnceAndKeepsTheNewOnes)
{
    // Signing in again as the same user is tried too: u-1 after u-1 also gets new services, not
    // the ones waiting to be retired.
    for (const QString &next : {QStringLiteral("u-1"), QStringLiteral("u-2")}) {
        SCOPED_TRACE(next.toStdString());
        storeUser(QStringLiteral("u-1"));
        start(fakeOptions());
        const auto old = current();
        journal().clear();

        signOut();
        // At 100 ms the delayed retire is still 200 ms away, so the sign-in has to retire the old
        // services itself before it makes new ones.
        clock.advanceBy(100ms);
        signInAs(next);
        QStringList expected = retiredAll;
        for (const char *name : {"A", "B", "C"})
            expected << QStringLiteral("make %1 %2").arg(QLatin1String(name), next);
        expected << QStringLiteral("load ") + next << QStringLiteral("load ") + next;
        EXPECT_EQ(journal(), expected);
        const auto fresh = current();
        EXPECT_NE(fresh, old);

        // The delayed retire finds its services retired and leaves the new ones.
        journal().clear();
        // Takes the time since the sign-out to 100 ms plus the full delay, past the moment the
        // delayed retire was due.
        clock.advanceBy(GlobalService::retireDelay);
        EXPECT_TRUE(journal().isEmpty());
        EXPECT_EQ(current(), fresh);
        EXPECT_EQ(service->boundUserId(), next);

        restartContainer();
    }
}

TEST_F(GlobalServiceTest, ARetireFunctionActsOnceAndNeverOnANewerInstance)
{
    DependencyContainer &container = DependencyContainer::instance();
    EXPECT_NO_THROW(captureServiceCleanup<ServiceA>()()); // nothing registered: does nothing

    int closes = 0;
    // Held elsewhere too (as the connection holds the chat store), so it
    // outlives its removal.
    const auto held = container.put<ServiceA>(std::make_shared<ServiceA>(QStringLiteral("u-1")));
    // Both functions are made while u-1 is registered and so stand for the same instance. Of the
    // three calls below only the first closes it, which leaves the counter at 1 and one "onClose
    // A" in the journal.
    const auto first = captureServiceCleanup<ServiceA>([&](ServiceA &) { ++closes; });
    const auto second = captureServiceCleanup<ServiceA>([&](ServiceA &) { ++closes; });
    first();
    second();
    first();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(journal().count(QStringLiteral("onClose A")), 1);
    EXPECT_FALSE(container.isRegistered<ServiceA>());

    const auto newer = std::make_shared<ServiceA>(QStringLiteral("u-2"));
    container.put<ServiceA>(newer);
    // Captured while u-2 is registered. By the time it runs, u-2 has been removed and u-3 has
    // taken its place, and u-3 must stay although it has the same type.
    const auto stale = captureServiceCleanup<ServiceA>();
    container.remove<ServiceA>({}, true);
    const auto newest = std::make_shared<ServiceA>(QStringLiteral("u-3"));
    container.put<ServiceA>(newest);
    stale();
    EXPECT_EQ(container.tryFind<ServiceA>(), newest);
}

TEST_F(GlobalServiceTest, RegistersAsTheHttpStateAndTheUserRecordHooks)
{
    storeUser(QStringLiteral("u-1"));
    start(fakeOptions());
    const auto state = DependencyContainer::instance().find<HttpAppState>();
    // The cast comes first because a base class can sit at another address within the object; both
    // sides are then the same kind of pointer.
    EXPECT_EQ(state.get(), static_cast<HttpAppState *>(service.get()));
    EXPECT_TRUE(state->isSignedIn());

    // A missing field read through the user record signs out.
    users->removeUserInfo();
    // The read gives an empty text and signs out as a side effect, so a caller gets a usable value
    // either way.
    EXPECT_EQ(users->getOneOrLogout(UserStoreKey::nickName), QString());
    EXPECT_FALSE(state->isSignedIn());
    EXPECT_EQ(navigation->calls, lines({"replaceAll /login"}));

    // A record's language goes through the locale rules.
    users->saveUserInfo(Json::parse(QByteArrayView(R"({"userInfo": {"id": "u-1", "language": "ko"}})")).asObject());
    EXPECT_EQ(state->languageTag(), QStringLiteral("ko-KR"));
    // "system" leads to the fixed de-DE, which is not offered, and so to English.
    users->saveUserInfo(Json::parse(QByteArrayView(R"({"userInfo": {"language": "system"}})")).asObject());
    EXPECT_EQ(state->languageTag(), QStringLiteral("en-US"));
    // A language that arrives with the record is not the user's choice on this device, so the
    // locale key stays unwritten.
    EXPECT_FALSE(store->contains(QStringLiteral("AppStateStoreKey.locale")));
}

TEST_F(GlobalServiceTest, StartupLocaleComesFromTheStoredChoiceThenTheRecordThenTheSystem)
{
    struct Case {
        const char *name;
        std::optional<JsonValue> stored;
        std::optional<QString> record;
        const char *device;
        const char *expected;
    };
    // The first text found decides, even when it is not usable: stored fr_FR gives en_US and does
    // not go on to the Japanese device, and the record's "xx" does the same. Only a value that is
    // not a text, such as 7, is passed over for the record. The country comes from the offered
    // language, so zh_TW becomes zh_CN.
    const Case cases[] = {
        {"stored wins over record", JsonValue(QStringLiteral("ja_JP")), QStringLiteral("en"), "en-US", "ja_JP"},
        {"stored French falls back", JsonValue(QStringLiteral("fr_FR")), std::nullopt, "ja-JP", "en_US"},
        {"stored country ignored", JsonValue(QStringLiteral("zh_TW")), std::nullopt, "en-US", "zh_CN"},
        {"stored non-text skipped", JsonValue(7), QStringLiteral("vi"), "en-US", "vi_VN"},
        {"record unknown code", std::nullopt, QStringLiteral("xx"), "ja-JP", "en_US"},
        {"record system follows device", std::nullopt, QStringLiteral("system"), "th-TH", "th_TH"},
        {"device German", std::nullopt, std::nullopt, "de-DE", "en_US"},
        {"device Korean", std::nullopt, std::nullopt, "ko", "ko_KR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeOrRemove(QStringLiteral("AppStateStoreKey.locale"), c.stored);
        if (c.record)
            users->updateOne(UserStoreKey::language, *c.record);
        else
            users->removeUserInfo();
        GlobalService::Options options = fakeOptions();
        // The device text is copied into the function, which the service may call after this
        // statement has ended.
        options.preferredLocales = [device = QString::fromLatin1(c.device)] { return QStringList{device}; };
        start(std::move(options));
        EXPECT_EQ(service->locale()().name(), QString::fromLatin1(c.expected));
        // The locale used for translations has to move together with the service's own value.
        EXPECT_EQ(TranslationLocale::current(), service->locale()());
        restartContainer();
    }
}

TEST_F(GlobalServiceTest, ChangeLocaleStoresTheChoiceOrFollowsTheSystem)
{
    start(fakeOptions());
    // The country XX is replaced by the one that belongs to Japanese. The store keeps the full
    // name ja_JP, the user record only the language ja, and the tag is written with a hyphen.
    service->changeLocale(false, AppLocale(QStringLiteral("ja"), QStringLiteral("XX")));
    EXPECT_EQ(service->locale()().name(), QStringLiteral("ja_JP"));
    EXPECT_EQ(service->languageTag(), QStringLiteral("ja-JP"));
    EXPECT_EQ(store->read<QString>(QStringLiteral("AppStateStoreKey.locale")), QStringLiteral("ja_JP"));
    EXPECT_EQ(users->getOne<QString>(UserStoreKey::language), QStringLiteral("ja"));

    // The system is German, which the terminal does not offer.
    service->changeLocale(true, AppLocale(QStringLiteral("ja"), QStringLiteral("JP")));
    EXPECT_EQ(service->locale()().name(), QStringLiteral("en_US"));
    EXPECT_FALSE(store->contains(QStringLiteral("AppStateStoreKey.locale")));
    EXPECT_EQ(users->getOne<QString>(UserStoreKey::language), QStringLiteral("system"));
}

TEST_F(GlobalServiceTest, ThemeStartsFromTheStoredTextAndDarkForAnythingElse)
{
    struct Case {
        const char *name;
        std::optional<JsonValue> stored;
        ThemeMode expected;
    };
    // The stored text must match exactly, with its prefix and its small letters; "ThemeMode.Light"
    // and "light" both end at dark.
    const Case cases[] = {
        {"light", JsonValue(QStringLiteral("ThemeMode.light")), ThemeMode::light},
        {"system", JsonValue(QStringLiteral("ThemeMode.system")), ThemeMode::system},
        {"capitalised", JsonValue(QStringLiteral("ThemeMode.Light")), ThemeMode::dark},
        {"bare name", JsonValue(QStringLiteral("light")), ThemeMode::dark},
        {"not a text", JsonValue(1), ThemeMode::dark},
        {"nothing", std::nullopt, ThemeMode::dark},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeOrRemove(QStringLiteral("AppStateStoreKey.themeMode"), c.stored);
        start(fakeOptions());
        EXPECT_EQ(service->themeMode()(), c.expected);
        restartContainer();
    }

    // The last case removed the key, so the service starts dark and light is a real change.
    start(fakeOptions());
    service->changeTheme(ThemeMode::light);
    EXPECT_EQ(service->themeMode()(), ThemeMode::light);
    EXPECT_EQ(store->read<QString>(QStringLiteral("AppStateStoreKey.themeMode")), QStringLiteral("ThemeMode.light"));
}

TEST_F(GlobalServiceTest, ChangeDesktopUiModeWritesOnlyAChange)
{
    start(fakeOptions());
    EXPECT_EQ(service->desktopUiMode()(), DesktopUiMode::full);
    int told = 0;
    // Counts every write or removal in the store, and stays subscribed for as long as watch lives.
    const Subscription watch = store->subscribe([&](const QString &, const std::optional<JsonValue> &) { ++told; });

    // full is already the mode, so nothing is written, not even the default.
    runTask(service->changeDesktopUiMode(DesktopUiMode::full));
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(store->contains(QStringLiteral("AppStateStoreKey.desktopUiMode")));

    runTask(service->changeDesktopUiMode(DesktopUiMode::simple));
    EXPECT_EQ(service->desktopUiMode()(), DesktopUiMode::simple);
    EXPECT_EQ(store->read<QString>(QStringLiteral("AppStateStoreKey.desktopUiMode")), QStringLiteral("simple"));
}

TEST_F(GlobalServiceTest, AccountHooksRunAtTheirEdges)
{
    QStringList steps;
    storeUser(QStringLiteral("u-1"));
    GlobalService::Options options = fakeOptions();
    // Made by hand and not through start, because registering starts the service: hooks added
    // after that would miss the first load of the stored session.
    service = std::make_shared<GlobalService>(std::move(options));
    service->addAccountHooks({
        .resetAccountState =
            [&] { steps << (users->getOne(UserStoreKey::id) ? QStringLiteral("reset with user") : QStringLiteral("reset late")); },
        .afterUserRemoved = [&]() -> QCoro::Task<void> {
            steps << (users->getOne(UserStoreKey::id) ? QStringLiteral("reinstall early") : QStringLiteral("reinstall"));
            co_return;
        },
        .firstLoad = [&]() -> QCoro::Task<void> {
            steps << QStringLiteral("first load");
            co_return;
        },
    });
    DependencyContainer::instance().put<GlobalService>(service, {.permanent = true});
    signOut();
    // The reset runs while the user record still has its id, and the second hook only once the id
    // is gone. Each lambda writes another text if it runs on the wrong side of the removal.
    EXPECT_EQ(steps, lines({"first load", "reset with user", "reinstall"}));
    EXPECT_EQ(navigation->calls, lines({"replaceAll /login"}));
}

TEST_F(GlobalServiceTest, FirstLoadsStartByRankAndKeepTheTableOrderWithinARank)
{
    QStringList started;
    const auto recorder = [&started](QString name) {
        // The name is read from the lambda and not from the coroutine's own frame, which is sound
        // here because the body reaches its end without suspending.
        return [&started, name](auto) -> QCoro::Task<void> {
            started << name;
            co_return;
        };
    };
    storeUser(QStringLiteral("u-1"));
    GlobalService::Options options;
    // B and C share rank 1 and keep their table order, the hook follows with 2 and A comes last
    // with 3. The retire ranks 1, 2, 3 would give A, B, C, so the result shows they play no part
    // here.
    options.accountServices = {
        fakeRow<'A'>(1, recorder(QStringLiteral("A"))).withFirstLoadRank(3),
        fakeRow<'B'>(2, recorder(QStringLiteral("B"))).withFirstLoadRank(1),
        fakeRow<'C'>(3, recorder(QStringLiteral("C"))).withFirstLoadRank(1),
    };
    service = std::make_shared<GlobalService>(std::move(options));
    service->addAccountHooks({.firstLoad = [&]() -> QCoro::Task<void> {
                                  started << QStringLiteral("hook");
                                  co_return;
                              },
                              .firstLoadRank = 2});
    DependencyContainer::instance().put<GlobalService>(service, {.permanent = true});
    EXPECT_EQ(started, lines({"B", "C", "hook", "A"}));
}

TEST_F(GlobalServiceTest, VersionIsASpaceAndTheApplicationVersion)
{
    // The application version belongs to the whole process, so it is put back for the tests that
    // follow.
    const QString previous = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.1"));
    start(fakeOptions());
    EXPECT_EQ(service->version()(), QStringLiteral(" 2.3.1"));
    QCoreApplication::setApplicationVersion(previous);
}

} // namespace
} // namespace tavrin
