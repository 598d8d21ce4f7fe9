/*
 * Tests the service that gathers unread counts from two server requests and the local chat store,
 * derives totals from them and puts one on the application icon. The fixture starts a local back
 * end, signs in against it, registers what the service needs in the dependency container and
 * creates the service last. Tests then seed chats, choose the server's answers, run an update and
 * read the counters and the recorded badge calls. Further tests cover partial failures and the
 * return of the application to the foreground.
 */
#include "app/config/app_config.h"
#include "app/data/chat_store/chat_store_fixture.h"
#include "app/data/chat_store/chat_sync_service.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/model/login_dto.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/http_recorders.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/ws/app_lifecycle_observer.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/app_badge/app_badge.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"

#include "backend/server/backend_server.h"

#include <QSet>

#include <memory>

namespace tavrin {
namespace {

using test::runTask;
using test::waitUntil;

// Records what the service does with the application icon.
class RecordingBadge final : public AppBadge {
public:
    // Tests switch this off to act as a desktop that cannot show a badge.
    bool supported = true;
    QStringList calls; // "count <n>" and "clear", in order
    bool isSupported() const override { return supported; }
    void setCount(qint64 count) override { calls << QStringLiteral("count ") + QString::number(count); }
    void clearShownNotifications() override { calls << QStringLiteral("clear"); }
};

// A chat pull that stores one more unread message of a peer, or fails.
class RecordingSync final : public ChatSyncService {
public:
    // The callback stands for what a pull brings in; the test passes one that seeds a message.
    explicit RecordingSync(std::function<void()> pulled) : pulled_(std::move(pulled)) {}
    QStringList reasons;
    bool fail = false;
    QCoro::Task<> syncAfterAppEntered(QString reason) override
    {
        // Noted before the possible failure, so failed pulls are counted too; the last test relies
        // on that when it expects two reasons.
        reasons << reason;
        if (fail)
            throw StateError(QStringLiteral("pull failed"));
        // The message is in the store before the task finishes, so a caller that awaits the pull
        // and then recounts must see it.
        pulled_();
        co_return;
    }

private:
    std::function<void()> pulled_;
};

// The service over a chat store in a temporary SQLite file, the demo user
// signed in for real at the local back end, and a recording badge. The
// server counts come from the demo data, or from answers of the test's
// own (serveCounts).
class NotificationCountServiceTest : public test::ChatStoreFixture {
protected:
    // The order matters: the base fixture comes first because its directory is used below, the
    // endpoints are set before the HTTP client exists, and the service is made when everything
    // else is registered.
    void SetUp() override
    {
        ChatStoreFixture::SetUp();
        DirectDesktopHttpOverrides::install();
        // The port is chosen at run time, and zero means that listening failed; the endpoints are
        // built from this address, so nothing further could work.
        ASSERT_NE(backend.listenOnLoopback(), 0);
        AppConfig::resetForTesting();
        useApi(QStringLiteral("/tavrin-bff-app"));
        keyValues = runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
        users = std::make_shared<UserInfoService>(*keyValues, std::make_shared<MemoryCredentialStore>());
        // The lookup holds a plain pointer and does not keep the object alive, so TearDown removes
        // it while the fixture still owns the user service.
        AccountStateReader::setRegisteredLookup([users = users.get()] { return users; });

        DependencyContainer &c = DependencyContainer::instance();
        // Drops whatever an earlier test registered, so the service cannot pick up stale objects.
        c.reset();
        c.put<UserInfoService>(users);
        c.put<AppNotice>(notices);
        c.put<HttpAppState>(appState);
        c.put<AppBadge>(badge);
        const auto environment = HttpEnvironment::forProcess();
        http = std::make_unique<HttpUtil>(environment);
        // The provider gets a plain pointer to the client, which the fixture owns; TearDown
        // empties the container before that member is destroyed.
        c.put<ApiProvider>(std::make_shared<ApiProvider>(http.get()));

        LoginDTO login;
        login.username = backend.settings().demoUser.username;
        login.password = backend.settings().demoUser.password;
        login.type = 1;
        // runTask drives the coroutine to its end, so the rest of the setup can read the result
        // directly.
        const ApiBaseResponseModel<AuthTokenDTO> token = runTask(AuthUtil(environment).getLoginToken(login));
        ASSERT_EQ(token.code, 0);
        users->setToken(token.data.accessToken, token.data.tokenType, token.data.refreshToken, 7200);
        // Replaces the stored id with "me", the sender name that the seeded messages use for the
        // user's own ones.
        users->updateOne(UserStoreKey::id, QStringLiteral("me"));
        appState->signedIn = true;

        c.put<ChatDatabase>(db);
        // Kept as a member as well as in the container, so the object lives on even after a test
        // removes it from there.
        service = c.put<NotificationCountService>(std::make_shared<NotificationCountService>());
    }

    void TearDown() override
    {
        // The container goes first, so registered objects are released while the fixture's own
        // members, which some of them point to, still exist.
        DependencyContainer::instance().reset();
        AccountStateReader::setRegisteredLookup({});
        AppConfig::resetForTesting();
    }

    // Points the API client at a path of the local back end.
    void useApi(const QString &path)
    {
        // The counts need the API and the sign-in only (no socket).
        const QString origin = backend.origin().toString();
        AppConfig::Endpoints endpoints;
        endpoints.api = origin + path;
        endpoints.authApi = origin + QStringLiteral("/tavrin-auth");
        endpoints.basicAuthToken = backend.settings().basicAuthToken();
        AppConfig::setEndpoints(endpoints);
        // The first call, from SetUp, comes before the client is created. Later calls must tell
        // the existing client to take up the new address.
        if (http)
            http->updateBaseUrl();
    }

    // From now on the server counts are friendAnswer and systemAnswer.
    void serveCounts()
    {
        useApi(QStringLiteral("/scripted"));
        // The handler reads the member at the time of each request, so a test changes the server's
        // answer simply by assigning friendAnswer, without adding the route again.
        backend.routes().add("POST", QStringLiteral("/scripted/app-api/v1/friend/friend-request-count"),
                             [this](const BackendRequest &) { return friendAnswer; });
        backend.routes().add("POST", QStringLiteral("/scripted/web-api/v1/notice/get-unread-sys-msg-count"),
                             [this](const BackendRequest &) { return systemAnswer; });
    }
    // Wraps a value in the reply envelope with code 0, the code that SetUp also expects of a
    // successful login.
    static BackendResponse answering(const JsonValue &data)
    {
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), data}});
    }

    QSet<QString> mentioned() const
    {
        // The first pair of parentheses gets the observable value and the second reads it, as with
        // the other counters used below.
        const QStringList ids = service->atMeChannelIds()();
        // A set, because the order of the mentioned chats is not part of what is tested.
        return QSet<QString>(ids.begin(), ids.end());
    }

    VirtualClock clock;
    // Must stay declared after the clock: it refers to it, and members are destroyed in reverse
    // order, so the override ends first.
    Clock::Override clockOverride{clock};
    BackendServer backend;
    std::unique_ptr<KeyValueStore> keyValues;
    std::shared_ptr<UserInfoService> users;
    std::shared_ptr<test::RecordingNotice> notices = std::make_shared<test::RecordingNotice>();
    std::shared_ptr<test::RecordingAppState> appState = std::make_shared<test::RecordingAppState>();
    std::shared_ptr<RecordingBadge> badge = std::make_shared<RecordingBadge>();
    std::unique_ptr<HttpUtil> http;
    std::shared_ptr<NotificationCountService> service;
    // The two default answers differ in kind on purpose: the friend count is a JSON number and the
    // system count is a text.
    BackendResponse friendAnswer = answering(JsonValue(qint64(2)));
    BackendResponse systemAnswer = answering(QStringLiteral("4"));
};

// Seeds chats that must count beside ones that must not, so that a missing filter would change a
// total.
TEST_F(NotificationCountServiceTest, SupportHiddenSnapshotlessChatsAndOwnMessagesAreCountedApart)
{
    runTask(seedSnap(*db, QStringLiteral("room-a"), QStringLiteral("7")));
    runTask(seedSnap(*db, QStringLiteral("room-b"), QStringLiteral("8")));
    runTask(seedSnap(*db, QStringLiteral("support_1"), QStringLiteral("agent")));
    runTask(seedSnap(*db, QStringLiteral("room-s"), QStringLiteral("support_9")));
    runTask(seedSnap(*db, QStringLiteral("room-h"), QStringLiteral("9"), false, true));
    runTask(seedSnap(*db, QStringLiteral("support_h"), QStringLiteral("agent"), false, true));
    // Only this message and the next one count for room-a, giving 2: the two on the line with a
    // single true are left out as already read, and the three from "me" are the user's own.
    seedMessages(QStringLiteral("room-a"), QStringLiteral("7"), 1);
    seedMessages(QStringLiteral("room-a"), QStringLiteral("7"), 1, false, true);
    seedMessages(QStringLiteral("room-a"), QStringLiteral("7"), 2, true);
    seedMessages(QStringLiteral("room-a"), QStringLiteral("me"), 3, false, true);
    seedMessages(QStringLiteral("room-b"), QStringLiteral("8"), 1, false, true);
    seedMessages(QStringLiteral("support_1"), QStringLiteral("agent"), 3, false, true);
    // The room's name looks ordinary, but its peer begins with "support_", so these 2 join the 3
    // of support_1 to make 5.
    seedMessages(QStringLiteral("room-s"), QStringLiteral("support_9"), 2);
    // Hidden chats count nowhere, neither these 5 nor the 4 of support_h.
    seedMessages(QStringLiteral("room-h"), QStringLiteral("9"), 5, false, true);
    seedMessages(QStringLiteral("support_h"), QStringLiteral("agent"), 4);
    // No snapshot was seeded for room-n, so its 4 messages stay out of the totals even though they
    // mention the user.
    seedMessages(QStringLiteral("room-n"), QStringLiteral("6"), 4, false, true);
    seedMessages(QStringLiteral("room-own"), QStringLiteral("me"), 2);

    runTask(service->updateMessageUnreadCount());
    // 2 from room-a and 1 from room-b; support messages have a counter of their own.
    EXPECT_EQ(service->messageUnreadCount()(), 3);
    EXPECT_EQ(service->supportUnreadCount()(), 5);
    const NotificationCountService::ChannelCounts expected{{QStringLiteral("room-a"), 2},
                                                           {QStringLiteral("room-b"), 1}};
    EXPECT_EQ(service->unreadByChannel()(), expected);
    // support_1, room-h and room-n also hold mentions, but only counted ordinary chats are listed.
    EXPECT_EQ(mentioned(), (QSet<QString>{QStringLiteral("room-a"), QStringLiteral("room-b")}));
}

// Uses different values for each source, so that each derived total shows which sources went into
// it.
TEST_F(NotificationCountServiceTest, DerivedCountsAndTheBadgeFollowTheServerAndTheStore)
{
    serveCounts();
    runTask(seedSnap(*db, QStringLiteral("support_1"), QStringLiteral("agent")));
    runTask(seedSnap(*db, QStringLiteral("room-a"), QStringLiteral("7")));
    runTask(seedSnap(*db, QStringLiteral("room-b"), QStringLiteral("8")));
    seedMessages(QStringLiteral("support_1"), QStringLiteral("agent"), 1);
    seedMessages(QStringLiteral("room-a"), QStringLiteral("7"), 6);
    seedMessages(QStringLiteral("room-b"), QStringLiteral("8"), 4);

    runTask(service->refreshCountsAndAppBadge());
    EXPECT_EQ(service->socialCount(), 2);
    EXPECT_EQ(service->systemNoticeCount()(), 4);
    EXPECT_EQ(service->supportCount(), 1);
    EXPECT_EQ(service->messageUnreadCount()(), 10);
    // 2 friend requests, 4 system notices and 1 support message. The 10 ordinary chat messages are
    // not part of it, and this is the number the badge shows.
    EXPECT_EQ(service->noticeCount(), 7);
    // 10 ordinary messages and 1 support message.
    EXPECT_EQ(service->chatEntryCount(), 11);
    // 2 friend requests and 4 system notices, without support.
    EXPECT_EQ(service->notificationCenterCount(), 6);
    EXPECT_EQ(badge->calls, QStringList{QStringLiteral("count 7")});

    // Where the desktop shows no badge, nothing is set.
    badge->supported = false;
    runTask(service->updateAppBadge());
    // Still the one call from the refresh above.
    EXPECT_EQ(badge->calls.size(), 1);
}

TEST_F(NotificationCountServiceTest, ASystemCountThatIsNoWholeNumberReadsZero)
{
    serveCounts();
    const struct {
        const char *answer;
        qint64 count;
    } cases[] = {{"12", 12}, {"abc", 0}, {"", 0}, {"4.5", 0}, {"7a", 0}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.answer);
        // Sets the counter to 9 before each case, so a zero afterwards was really written and is
        // not left over from the previous row.
        systemAnswer = answering(QStringLiteral("9"));
        runTask(service->updateSystemCount());
        ASSERT_EQ(service->systemNoticeCount()(), 9);
        // Texts that are only partly numeric must not be cut to their leading digits: "7a" gives
        // 0, not 7, and "4.5" gives 0, not 4.
        systemAnswer = answering(QString::fromUtf8(row.answer));
        runTask(service->updateSystemCount());
        EXPECT_EQ(service->systemNoticeCount()(), row.count);
    }
}

// Without the user's id, own messages cannot be told from others, so the update leaves the last
// known values instead of writing zeros.
TEST_F(NotificationCountServiceTest, WithoutAStoredUserIdTheChatCountersKeepTheirValues)
{
    runTask(seedSnap(*db, QStringLiteral("room-a"), QStringLiteral("7")));
    seedMessages(QStringLiteral("room-a"), QStringLiteral("7"), 2, false, true);
    runTask(service->updateMessageUnreadCount());
    ASSERT_EQ(service->messageUnreadCount()(), 2);

    // With these the count would be 5, so a result of 2 proves that no recount was stored.
    seedMessages(QStringLiteral("room-a"), QStringLiteral("7"), 3);
    users->updateOne(UserStoreKey::id, JsonValue());
    runTask(service->updateMessageUnreadCount());
    EXPECT_EQ(service->messageUnreadCount()(), 2);
    EXPECT_EQ(service->unreadByChannel()(), (NotificationCountService::ChannelCounts{{QStringLiteral("room-a"), 2}}));
    EXPECT_EQ(service->atMeChannelIds()(), QStringList{QStringLiteral("room-a")});
}

// Leaves out serveCounts, so the numbers come from the back end's own demo routes. No chats are
// seeded, and the badge is therefore 1 + 2 = 3.
TEST_F(NotificationCountServiceTest, TheCountsOfTheDemoServerAfterSignIn)
{
    // The demo data holds one pending friend request and two unread notices.
    runTask(service->bootstrapAfterLogin());
    EXPECT_EQ(service->friendRequestCount()(), 1);
    EXPECT_EQ(service->systemNoticeCount()(), 2);
    EXPECT_EQ(badge->calls, QStringList{QStringLiteral("count 3")});
}

// Which update fails in the second refresh.
enum class Failing { friendRequests, systemNotices, chatStore };

// Adds the parameter to the existing fixture, which stays usable for the plain tests around it.
class NotificationCountFailureTest : public NotificationCountServiceTest,
                                     public ::testing::WithParamInterface<Failing> {};

// One failing update keeps its counter; the others still take the new
// values, the badge is set from them, and a direct call fails.
TEST_P(NotificationCountFailureTest, AFailingUpdateKeepsItsCounterWhileTheOthersRun)
{
    serveCounts();
    runTask(seedSnap(*db, QStringLiteral("room-a"), QStringLiteral("7")));
    seedMessages(QStringLiteral("room-a"), QStringLiteral("7"), 3);
    // A good first refresh gives each counter a known value to fall back on: 2, 4 and 3.
    runTask(service->refreshCountsAndAppBadge());
    // 2 + 4; the three ordinary chat messages do not count here.
    ASSERT_EQ(service->noticeCount(), 6);

    // All three sources change before one of them is broken, so a kept value and a renewed one can
    // be told apart: 2 or 5, 4 or 6, 3 or 5.
    friendAnswer = answering(JsonValue(qint64(5)));
    systemAnswer = answering(QStringLiteral("6"));
    seedMessages(QStringLiteral("room-a"), QStringLiteral("7"), 2);
    const BackendResponse broken = BackendResponse::json(JsonObject{}, 500);
    // Holds the single update that matches the broken source, to be called on its own at the end.
    std::function<QCoro::Task<>()> direct;
    switch (GetParam()) {
    case Failing::friendRequests:
        friendAnswer = broken;
        direct = [this] { return service->updateFriendRequestCount(); };
        break;
    case Failing::systemNotices:
        systemAnswer = broken;
        direct = [this] { return service->updateSystemCount(); };
        break;
    case Failing::chatStore:
        // Closed only after the new messages are seeded, since seeding needs the open store.
        db->close();
        direct = [this] { return service->updateMessageUnreadCount(); };
        break;
    }
    // Leaves only the notices of the second refresh to be counted.
    notices->texts.clear();
    // Must finish without throwing although one of its updates fails.
    runTask(service->refreshCountsAndAppBadge());

    const bool friendsFail = GetParam() == Failing::friendRequests;
    const bool noticesFail = GetParam() == Failing::systemNotices;
    const bool chatsFail = GetParam() == Failing::chatStore;
    EXPECT_EQ(service->friendRequestCount()(), friendsFail ? 2 : 5);
    EXPECT_EQ(service->systemNoticeCount()(), noticesFail ? 4 : 6);
    EXPECT_EQ(service->messageUnreadCount()(), chatsFail ? 3 : 5);
    // The total mixes kept and new values: 2 + 6 = 8 when friend requests fail, 5 + 4 = 9 when
    // notices fail, and 5 + 6 = 11 when the chat store does.
    EXPECT_EQ(badge->calls.last(), QStringLiteral("count ") + QString::number(service->noticeCount()));
    // One call for each refresh, so the failure neither skips the badge nor sets it twice.
    EXPECT_EQ(badge->calls.size(), 2);
    // The server requests are not silent: their failure shows the usual notice.
    EXPECT_EQ(notices->texts.size(), chatsFail ? 0 : 1);

    // Comes after the notice count, because for the two server cases it sends another failing
    // request. Each source fails with a type of its own, so only the common base is asked for.
    EXPECT_THROW(runTask(direct()), std::exception);
}

INSTANTIATE_TEST_SUITE_P(NotificationCountServiceTest, NotificationCountFailureTest,
                         ::testing::Values(Failing::friendRequests, Failing::systemNotices, Failing::chatStore),
                         [](const ::testing::TestParamInfo<Failing> &info) {
                             // Gives the three runs readable names; these must be valid in a test
                             // name and differ from one another.
                             switch (info.param) {
                             case Failing::friendRequests: return "FriendRequests";
                             case Failing::systemNotices: return "SystemNotices";
                             case Failing::chatStore: return "ChatStore";
                             }
                             return "Unknown";
                         });

// Follows the chain set off by a resume: pull, recount, badge, then clearing the shown
// notifications.
TEST_F(NotificationCountServiceTest, ResumingPullsTheChatsRecountsThenClearsShownNotifications)
{
    serveCounts();
    runTask(seedSnap(*db, QStringLiteral("room-a"), QStringLiteral("7")));
    const auto sync = std::make_shared<RecordingSync>([this] { seedMessages(QStringLiteral("room-a"), QStringLiteral("7"), 1); });
    // Registered after the service was built in SetUp, so this works only because the service
    // looks the pull up later than in its constructor.
    DependencyContainer::instance().put<ChatSyncService>(sync);

    // Only a return to the foreground counts; the pull comes before the recount.
    AppLifecycle::notify(AppLifecycleState::paused);
    AppLifecycle::notify(AppLifecycleState::inactive);
    AppLifecycle::notify(AppLifecycleState::resumed);
    // The notification returns before the work is done. "clear" is the last step of the chain, so
    // waiting for it means that the counts are settled.
    ASSERT_TRUE(waitUntil([&] { return badge->calls.contains(QStringLiteral("clear")); }));
    // One reason for three notifications: paused and inactive started nothing.
    EXPECT_EQ(sync->reasons, QStringList{QStringLiteral("app-resumed")});
    // The message exists only because the pull stored it, so a recount made before the pull would
    // have given 0.
    EXPECT_EQ(service->messageUnreadCount()(), 1);
    EXPECT_EQ(badge->calls, (QStringList{QStringLiteral("count 6"), QStringLiteral("clear")}));

    // A failed pull still refreshes.
    sync->fail = true;
    // A changed answer moves the total from 6 to 3 + 4 = 7, which shows that the refresh after the
    // failed pull is a new one.
    friendAnswer = answering(JsonValue(qint64(3)));
    // Without this the wait below would end at once on the "clear" of the first resume.
    badge->calls.clear();
    AppLifecycle::notify(AppLifecycleState::resumed);
    ASSERT_TRUE(waitUntil([&] { return badge->calls.contains(QStringLiteral("clear")); }));
    EXPECT_EQ(badge->calls, (QStringList{QStringLiteral("count 7"), QStringLiteral("clear")}));

    // Retired, it no longer observes the life cycle (the pull would have
    // been asked inside the notification).
    DependencyContainer::instance().remove<NotificationCountService>();
    // The fixture still holds the service, so it is the removal from the container, not its
    // destruction, that must end the observing.
    AppLifecycle::notify(AppLifecycleState::resumed);
    // The two are the earlier resumes, one successful and one failed. No wait is needed, since a
    // pull would have been recorded before notify returned.
    EXPECT_EQ(sync->reasons.size(), 2);
}

} // namespace
} // namespace tavrin
