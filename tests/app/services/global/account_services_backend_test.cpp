/*
 * Runs the account services against an in-process back end with a real sign-in, token, ticket and
 * socket. The fixture points the clients at the server, each test signs in and, where it needs the
 * services, starts them, then looks them up in the dependency container to see what was opened,
 * refused or retired. Signing in has to come before start(), since the user id decides which chat
 * store is opened. Connections and first loads finish on their own time, so the tests wait for
 * them, while the delay before retirement runs on the test's clock.
 */
#include "app/services/global/account_backend_fixture.h"

#include "app/data/chat_store/chat_database.h"
#include "app/data/chat_store/chat_sync_service.h"
#include "app/data/providers/http_util_old.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/dataSdk/ws/utils/auth_util.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/services/global/endpoint_switch.h"
#include "app/services/support/agent_support_availability_service.h"

#include <QDir>
#include <QFileInfo>

namespace tavrin {
namespace {

using test::runTask;
using test::waitUntil;

// The terminal's own account services against the local back end: a real
// token, ticket and socket.
class GlobalServiceBackendTest : public test::AccountBackendFixture {};

TEST_F(GlobalServiceBackendTest, EndpointSwitchRepointsTheLiveClients)
{
    signInForReal(QStringLiteral("u-1"));
    // The clients exist already (made by the switch in SetUp): a switch
    // away and back must reach each of them.
    const AppConfig::Endpoints elsewhere = endpointsAt(QStringLiteral("http://127.0.0.1:9"));
    // Port 9 on loopback is an address where the test counts on nobody answering, so a client that
    // has been moved there cannot get a real reply.
    applyEndpoints(elsewhere);
    EXPECT_EQ(AppConfig::webSocket(), elsewhere.webSocket);
    EXPECT_EQ(HttpUtil::instance().client().settings().baseUrl, elsewhere.api);
    EXPECT_EQ(AuthUtil::instance().client().settings().baseUrl, elsewhere.authApi);
    EXPECT_EQ(HttpUtilOld::instance().client().settings().baseUrl, elsewhere.api);
    // The ticket client is checked by its result, not its settings: it must come back empty while
    // pointed elsewhere, and with a ticket once the endpoints are restored below.
    EXPECT_TRUE(runTask(ws::AuthUtil::instance().getTicket()).data.isEmpty());

    applyEndpoints(endpoints);
    EXPECT_EQ(HttpUtil::instance().client().settings().baseUrl, endpoints.api);
    EXPECT_EQ(AuthUtil::instance().client().settings().baseUrl, endpoints.authApi);
    EXPECT_EQ(HttpUtilOld::instance().client().settings().baseUrl, endpoints.api);
    EXPECT_FALSE(runTask(ws::AuthUtil::instance().getTicket()).data.isEmpty());
}

TEST_F(GlobalServiceBackendTest, SignInOpensTheAccountsStoreAndSocketAndSignOutRetiresThem)
{
    signInForReal(QStringLiteral("u-1"));
    start({.accountServices = standardAccountServices(dir.path())});

    const auto database = registered<ChatDatabase>();
    ASSERT_NE(database, nullptr);
    // The user id becomes the file name, so each account has a store of its own in the folder.
    EXPECT_EQ(database->filePath(), dir.filePath(QStringLiteral("u-1.sqlite")));
    EXPECT_NE(registered<NotificationCountService>(), nullptr);
    EXPECT_NE(registered<ChatSyncService>(), nullptr);
    const auto socket = registered<WebSocketService>();
    ASSERT_NE(socket, nullptr);
    ASSERT_TRUE(waitUntil([&] { return socket->isConnected()(); }));
    // The answer is of no interest; running a query makes sure that the database has been opened
    // before its file is looked for.
    runTask(database->getChatRecordById(QStringLiteral("none")));
    EXPECT_TRUE(QFileInfo::exists(database->filePath()));

    // The switches reach the server through the sender the service installed.
    users->updateOne(UserStoreKey::addFriend, true);
    runTask(users->updateSecurityProfile());
    const JsonObject &kept = backend.state().profile.securitySetting;
    // Only addFriend was changed on this side. Finding publicEmail on the server as false too
    // shows that the untouched switch is sent along with its value.
    EXPECT_EQ(kept.value(u"addFriend"), JsonValue(true));
    EXPECT_EQ(kept.value(u"publicEmail"), JsonValue(false));

    service->setSignedIn(false);
    // Signing out does not close the services at once; moving the clock by the full delay triggers
    // it without real waiting.
    clock.advanceBy(GlobalService::retireDelay);
    // The local pointers keep both objects alive after the container has dropped them, so their
    // closed state can still be asked.
    EXPECT_TRUE(database->isClosed());
    EXPECT_TRUE(socket->isClosed());
    EXPECT_FALSE(socket->isConnected()());
    EXPECT_EQ(registered<ChatDatabase>(), nullptr);
    EXPECT_EQ(registered<NotificationCountService>(), nullptr);
    EXPECT_EQ(registered<ChatSyncService>(), nullptr);
    EXPECT_EQ(registered<WebSocketService>(), nullptr);
}

TEST_F(GlobalServiceBackendTest, AnIdThatIsNoPlainNameOpensNoStoreAndNothingAfterIt)
{
    // Used as a file name, this id would lead out of the account folder. The sign-in itself still
    // stands, but no store may be opened, and the socket service that would follow it is not
    // registered either.
    signInForReal(QStringLiteral("../u-1"));
    start({.accountServices = standardAccountServices(dir.path())});
    EXPECT_TRUE(service->signedIn()());
    EXPECT_EQ(registered<ChatDatabase>(), nullptr);
    EXPECT_EQ(registered<WebSocketService>(), nullptr);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.sqlite")}), QStringList());
}

// Live chat stays offered whatever the availability service says: before
// it answers, when it says no, and when it fails.
TEST_F(GlobalServiceBackendTest, LiveSupportIsAllowedBeforeTheAnswerWhenTurnedOffAndWhenTheRequestFails)
{
    signInForReal(QStringLiteral("u-1"));
    start({.accountServices = standardAccountServices(dir.path())});
    const auto support = registered<AgentSupportAvailabilityService>();
    ASSERT_NE(support, nullptr);
    // The sign-in's first load asked the demo server, which offers it.
    ASSERT_TRUE(waitUntil([&] { return support->availability()() != nullptr; }));
    EXPECT_TRUE(support->availability()()->liveChat);
    // A new service that has loaded nothing stands for the time before any answer.
    EXPECT_TRUE(AgentSupportAvailabilityService().canUseLiveChat());

    // A server of our own: off, then an internal error.
    AppConfig::Endpoints scripted = endpoints;
    scripted.api = backend.origin().toString() + QStringLiteral("/scripted");
    applyEndpoints(scripted);
    BackendResponse answer = BackendResponse::json(
        JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), JsonObject{{QStringLiteral("liveChat"), false}}}});
    // The handler refers to the local answer, so the loop below can change the status without
    // adding a second route.
    backend.routes().add("GET", QStringLiteral("/scripted/app-api/v1/agent/live-support-availability"),
                         [&answer](const BackendRequest &) { return answer; });
    for (int status : {200, 500}) {
        SCOPED_TRACE(status);
        answer.status = status;
        // Kept to prove that the load had an effect: even the 500 must replace this object with a
        // new one that is not null, or the check on canUseLiveChat() would only repeat the earlier
        // state.
        const AgentSupportAvailabilityService::Availability before = support->availability()();
        runTask(support->loadAvailability());
        ASSERT_NE(support->availability()(), nullptr);
        EXPECT_NE(support->availability()(), before); // a new answer was taken
        EXPECT_TRUE(support->canUseLiveChat());
    }
    // From here on the clients no longer call the scripted route, whose handler refers to a
    // variable that ends with this test.
    applyEndpoints(endpoints);
}

} // namespace
} // namespace tavrin
