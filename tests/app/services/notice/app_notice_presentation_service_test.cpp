#include "app/services/notice/app_notice_presentation_service.h"

#include "app/dataSdk/ws/notification_count_service.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/notice/pending_read_receipts.h"
#include "app/utils/json/json_parser.h"

#include <QStringList>

namespace tavrin {
namespace {

using test::runTask;
using test::waitUntil;

// Counts the refreshes the receipts ask for.
class RecordingNotificationCounts : public NotificationCountService {
public:
    QCoro::Task<> refreshCountsAndAppBadge() override
    {
        ++refreshes;
        co_return;
    }
    int refreshes = 0;
};

// One announcement of a scripted answer.
struct Notice {
    QString id;
    // "login-popup", "realtime-popup" or "marquee"
    QString placement;
    bool read = false;
    // Lower goes first.
    qint64 sortOrder = 0;
};

Notice login(const QString &id) { return {id, QStringLiteral("login-popup")}; }
Notice realtime(const QString &id, qint64 sortOrder = 0)
{
    return {id, QStringLiteral("realtime-popup"), false, sortOrder};
}
Notice marquee(const QString &id, qint64 sortOrder = 0) { return {id, QStringLiteral("marquee"), false, sortOrder}; }
Notice alreadyRead(Notice notice)
{
    notice.read = true;
    return notice;
}

JsonObject announcementJson(const Notice &notice)
{
    return JsonObject{
        {QStringLiteral("id"), notice.id},
        {QStringLiteral("title"), QStringLiteral("Notice ") + notice.id},
        {QStringLiteral("placement"), notice.placement},
        {QStringLiteral("sortOrder"), notice.sortOrder},
        {QStringLiteral("isRead"), notice.read},
    };
}

QString idOf(const AppNoticePresentationService::Item &item)
{
    return item ? item->identityKey() : QString();
}

// The service against a server of our own on the local back end: every
// list answer is the announcements of `answer` and a marquee line
// "stamp-<n>" for the n-th request, last in priority, so that a test sees
// when a load it did not start has been applied. Receipts of ids starting
// with "refused" are refused.
class AppNoticePresentationServiceTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        signInForReal(QStringLiteral("u-1"));
    }

    void useScriptedServer()
    {
        AppConfig::Endpoints scripted = endpoints;
        scripted.api = backend.origin().toString() + QStringLiteral("/scripted");
        applyEndpoints(scripted);
        const QString base = QStringLiteral("/scripted/app-api/v1/cms/announcement/");
        backend.routes().add("POST", base + QStringLiteral("get-list"), [this](const BackendRequest &) {
            ++listRequests;
            JsonArray items;
            for (const Notice &notice : answer)
                items.append(announcementJson(notice));
            items.append(announcementJson(marquee(QStringLiteral("stamp-%1").arg(listRequests), 1000)));
            const JsonObject page{{QStringLiteral("total"), items.size()}, {QStringLiteral("items"), items}};
            return BackendResponse::json(JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), page}});
        });
        backend.routes().add("POST", base + QStringLiteral("mark-read"), [this](const BackendRequest &request) {
            const QString id = Json::parse(request.body).asObject().value(u"id").toString();
            receipts << id;
            if (id.startsWith(QStringLiteral("refused")))
                return BackendResponse::json(
                    JsonObject{{QStringLiteral("code"), 404}, {QStringLiteral("msg"), QStringLiteral("not found")}});
            return BackendResponse::json(JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), true}});
        });
    }

    std::shared_ptr<AppNoticePresentationService> startService()
    {
        auto made = std::make_shared<AppNoticePresentationService>();
        DependencyContainer::instance().put<AppNoticePresentationService>(made);
        return made;
    }

    // Waits until the n-th list answer has been applied.
    bool applied(const AppNoticePresentationService &service, int request)
    {
        const QString stamp = QStringLiteral("stamp-%1").arg(request);
        return waitUntil([&] { return idOf(service.currentMarquee()()) == stamp; });
    }

    QList<Notice> answer;
    int listRequests = 0;
    QStringList receipts;
};

TEST_F(AppNoticePresentationServiceTest, RequestsDuringALoadGiveExactlyOneMoreLoad)
{
    useScriptedServer();
    const auto service = startService();
    answer = {realtime(QStringLiteral("r1"))};
    QCoro::Task<void> first = service->loadActivePresentation(QStringLiteral("login"));
    QCoro::Task<void> second = service->loadActivePresentation(QStringLiteral("resume"));
    QCoro::Task<void> third = service->loadActivePresentation(QStringLiteral("refresh"));
    EXPECT_TRUE(second.isReady());
    EXPECT_TRUE(third.isReady());
    runTask(std::move(first));
    EXPECT_EQ(idOf(service->currentDialog()()), QStringLiteral("r1"));

    answer = {realtime(QStringLiteral("r2"))};
    service->dismissCurrentDialog();
    ASSERT_TRUE(applied(*service, 2));
    EXPECT_EQ(idOf(service->currentDialog()()), QStringLiteral("r2"));
    // Idle again: a load now is the third request, not folded into a
    // further replay.
    runTask(service->loadActivePresentation(QStringLiteral("refresh")));
    EXPECT_EQ(listRequests, 3);
}

TEST_F(AppNoticePresentationServiceTest, LoginPopupOncePerSignInAndAgainAfterTheBackgroundOnlyForANewKey)
{
    useScriptedServer();
    const auto service = startService();
    answer = {login(QStringLiteral("l1"))};
    runTask(service->bootstrapAfterLogin(QStringLiteral("u-1")));
    EXPECT_EQ(idOf(service->currentDialog()()), QStringLiteral("l1"));
    service->dismissCurrentDialog();
    runTask(service->loadActivePresentation(QStringLiteral("refresh")));
    EXPECT_EQ(service->currentDialog()(), nullptr) << "shown once per sign-in";

    // Back from the background, the same notice stays shown once.
    AppLifecycle::notify(AppLifecycleState::paused);
    AppLifecycle::notify(AppLifecycleState::resumed);
    ASSERT_TRUE(applied(*service, 3));
    EXPECT_EQ(service->currentDialog()(), nullptr);

    // A new one before the background waits for it; after it, it shows.
    answer = {login(QStringLiteral("l2"))};
    runTask(service->loadActivePresentation(QStringLiteral("refresh")));
    EXPECT_EQ(service->currentDialog()(), nullptr);
    AppLifecycle::notify(AppLifecycleState::hidden);
    AppLifecycle::notify(AppLifecycleState::resumed);
    ASSERT_TRUE(applied(*service, 5));
    EXPECT_EQ(idOf(service->currentDialog()()), QStringLiteral("l2"));

    // The next sign-in starts afresh: the earlier notice shows again.
    answer = {login(QStringLiteral("l1"))};
    runTask(service->bootstrapAfterLogin(QStringLiteral("u-1")));
    EXPECT_EQ(idOf(service->currentDialog()()), QStringLiteral("l1"));
}

TEST_F(AppNoticePresentationServiceTest, RealtimePopupQueuedOnceAndANewOneWaitsBehindIt)
{
    useScriptedServer();
    const auto service = startService();
    answer = {realtime(QStringLiteral("r1"))};
    runTask(service->loadActivePresentation(QStringLiteral("refresh")));
    EXPECT_EQ(idOf(service->currentDialog()()), QStringLiteral("r1"));

    // r2 ranks first now: queued behind the one shown, r1 not again.
    answer = {realtime(QStringLiteral("r2"), -1), realtime(QStringLiteral("r1"))};
    runTask(service->loadActivePresentation(QStringLiteral("refresh")));
    runTask(service->loadActivePresentation(QStringLiteral("refresh")));
    EXPECT_EQ(idOf(service->currentDialog()()), QStringLiteral("r1"));
    service->dismissCurrentDialog();
    EXPECT_EQ(idOf(service->currentDialog()()), QStringLiteral("r2"));
    service->dismissCurrentDialog();
    EXPECT_EQ(service->currentDialog()(), nullptr);
    runTask(service->loadActivePresentation(QStringLiteral("refresh")));
    EXPECT_EQ(service->currentDialog()(), nullptr) << "a dismissed pop-up came back";
}

TEST_F(AppNoticePresentationServiceTest, ReadAndPendingItemsAreNeitherQueuedNorInTheMarquee)
{
    useScriptedServer();
    runTask(store->write(PendingReadReceipts::storageKey(QStringLiteral("u-1")),
                         JsonArray{QStringLiteral("refused-login"), QStringLiteral("pending-marquee")}));
    const auto service = startService();
    // Each skipped item ranks above the one that is taken.
    answer = {login(QStringLiteral("refused-login")),
              alreadyRead(realtime(QStringLiteral("read-popup"), -2)),
              realtime(QStringLiteral("fresh-popup")),
              marquee(QStringLiteral("pending-marquee")),
              alreadyRead(marquee(QStringLiteral("read-marquee")))};
    runTask(service->bootstrapAfterLogin(QStringLiteral("u-1")));
    EXPECT_EQ(idOf(service->currentDialog()()), QStringLiteral("fresh-popup"));
    service->dismissCurrentDialog();
    EXPECT_EQ(service->currentDialog()(), nullptr) << "the login pop-up was pending";
    EXPECT_EQ(idOf(service->currentMarquee()()), QStringLiteral("stamp-1"));
}

TEST_F(AppNoticePresentationServiceTest, AReceiptThatFailsStaysStoredAndTheOneAcceptedRefreshesTheCountsOnce)
{
    useScriptedServer();
    const auto counts = std::make_shared<RecordingNotificationCounts>();
    DependencyContainer::instance().put<NotificationCountService>(counts);
    const QString key = PendingReadReceipts::storageKey(QStringLiteral("u-1"));
    runTask(store->write(key, JsonArray{QStringLiteral("refused-1"), QStringLiteral("accepted-2")}));
    const auto service = startService();
    runTask(service->bootstrapAfterLogin(QStringLiteral("u-1")));
    // The sign-in's flush sends both; the load's own flush only the one left.
    EXPECT_EQ(receipts, (QStringList{QStringLiteral("refused-1"), QStringLiteral("accepted-2"),
                                     QStringLiteral("refused-1")}));
    EXPECT_EQ(store->read<JsonArray>(key), JsonArray{QStringLiteral("refused-1")});
    EXPECT_EQ(counts->refreshes, 1);
}

// A load runs on a return from the background of a signed-in account, and
// on nothing else. Without one, the explicit load that follows is the
// first request the server sees.
TEST_F(AppNoticePresentationServiceTest, OnlyAReturnFromTheBackgroundAfterTheBootstrapLoads)
{
    useScriptedServer();
    runTask(store->write(PendingReadReceipts::storageKey(std::nullopt), JsonArray{QStringLiteral("anonymous-1")}));
    struct Case {
        const char *name;
        bool bootstrapped;
        std::vector<AppLifecycleState> states;
        bool loads;
    };
    const Case cases[] = {
        {"no user id", false, {AppLifecycleState::paused, AppLifecycleState::resumed}, false},
        {"never in the background", true, {AppLifecycleState::resumed}, false},
        {"detached is no background", true, {AppLifecycleState::detached, AppLifecycleState::resumed}, false},
        {"back from inactive", true, {AppLifecycleState::inactive, AppLifecycleState::resumed}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto service = startService();
        if (c.bootstrapped)
            runTask(service->bootstrapAfterLogin(QStringLiteral("u-1")));
        const int before = listRequests;
        for (AppLifecycleState state : c.states)
            AppLifecycle::notify(state);
        if (c.loads) {
            EXPECT_TRUE(applied(*service, before + 1));
        } else {
            runTask(service->loadActivePresentation(QStringLiteral("refresh")));
            EXPECT_EQ(listRequests, before + 1);
        }
        DependencyContainer::instance().remove<AppNoticePresentationService>();
    }
    EXPECT_EQ(receipts, QStringList()) << "receipts were sent without a signed-in account";
}

TEST_F(AppNoticePresentationServiceTest, ARemovedServiceNoLongerFollowsTheLifecycle)
{
    useScriptedServer();
    const auto service = startService();
    runTask(service->bootstrapAfterLogin(QStringLiteral("u-1")));
    DependencyContainer::instance().remove<AppNoticePresentationService>();
    AppLifecycle::notify(AppLifecycleState::paused);
    AppLifecycle::notify(AppLifecycleState::resumed);
    // A retired service asks nothing either: its own load stops.
    runTask(service->loadActivePresentation(QStringLiteral("refresh")));
    // A barrier: the next account's load is the only request after the
    // sign-in's, so the resume above started none.
    const auto next = startService();
    runTask(next->bootstrapAfterLogin(QStringLiteral("u-2")));
    EXPECT_EQ(listRequests, 2);
}

// The demo server's announcements: the login pop-up and the home banner
// as the marquee line.
TEST_F(AppNoticePresentationServiceTest, DemoAnnouncementsGiveTheLoginPopupAndTheMarquee)
{
    const auto service = startService();
    runTask(service->bootstrapAfterLogin(QStringLiteral("u-1")));
    ASSERT_NE(service->currentDialog()(), nullptr);
    EXPECT_EQ(service->currentDialog()()->title, QStringLiteral("Copy trading is live"));
    ASSERT_NE(service->currentMarquee()(), nullptr);
    EXPECT_EQ(service->currentMarquee()()->title, QStringLiteral("Weekend maintenance"));
}

} // namespace
} // namespace tavrin
