/*
 * Drives the account-bound quant host through sign-in, account switch, sign-out, failed creation
 * and exit, and checks which service is visible at each point. The fixture registers an account
 * reader whose id the test sets, and gives the host a parts callback that counts its calls, so the
 * count stands for services the host tried to create. Tests change the id first and then call
 * install, switchAfterSignOut or reconnect, because both the host folder and the visible service
 * follow the current account. The last two tests run the exit guard and the window close filter on
 * their own, with a promise as a gate that decides when the awaited work ends.
 */
#include "app/quant/presentation/controllers/quant_application_host.h"

#include "app/config/app_config.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/host/quant_host_service.h"
#include "app/quant/presentation/controllers/quant_application_screen_service.h"
#include "app/quant/presentation/controllers/quant_exit_listener.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/services/account/account_state_reader.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QPromise>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Stands in for the stored account: an empty id means signed out, and the access token is absent
// in both states.
class SignedInUser final : public AccountStateReader {
public:
    std::optional<JsonValue> storedUserId() const override
    {
        return id ? std::optional<JsonValue>(*id) : std::nullopt;
    }
    std::optional<QString> storedAccessToken() const override { return std::nullopt; }
    std::optional<QString> id;
};

// The host over a temporary support folder, its services without a Python
// runtime, the signed-in account set by the test.
class QuantApplicationHostTest : public ::testing::Test {
protected:
    QuantApplicationHostTest()
    {
        // The members are initialized before this body runs, so the host is already registered
        // when the endpoint and the lookup are set. Configuration and lookup are process-wide,
        // which is why the destructor undoes both.
        AppConfig::resetForTesting();
        AppConfig::Endpoints endpoints;
        endpoints.api = u"https://api.tavrin.test"_s;
        AppConfig::setEndpoints(endpoints);
        AccountStateReader::setRegisteredLookup([this] { return &user; });
    }
    ~QuantApplicationHostTest() override
    {
        // The fixture's reference to the host goes first, then the container is reset, both while
        // the account lookup still answers. The lookup has to be cleared before user is destroyed,
        // because its lambda returns a pointer into this fixture.
        host.reset();
        DependencyContainer::instance().reset();
        AccountStateReader::setRegisteredLookup({});
        AppConfig::resetForTesting();
    }

    // Shared by the host's callback and by tests that open a folder directly, so both build the
    // same kind of service.
    static QuantApplicationService::Parts bareParts()
    {
        return {.assets = quantHostAssets(), .runtime = nullptr, .environments = nullptr};
    }

    // The callback captures this and adds one to created each time the host takes parts. The
    // engine is left unpublished here; the engine test turns it on in its own copy.
    QuantApplicationHost::Options options()
    {
        return {.supportDirectory = support.path(),
                .parts =
                    [this] {
                        ++created;
                        return bareParts();
                    },
                .runtimeDirectory = std::nullopt,
                .publishEngine = false};
    }

    // The host hands out the screen interface, so the application service behind it is reached by
    // a cast. Call this with a service installed: the expectation records a null screen but does
    // not stop the dereference after it. A test that needs the service beyond a switch takes
    // shared_from_this() from the result.
    QuantApplicationService &current() const
    {
        const auto screen = std::dynamic_pointer_cast<QuantApplicationScreenService>(host->service());
        EXPECT_NE(screen, nullptr);
        return *screen->applicationService();
    }

    // Worked out anew on each call from the current account, so the same call gives another folder
    // once user.id changes.
    QString hostFolder() const { return QuantApplicationHost::hostPath(support.path(), AccountLocalScope::current()); }

    SignedInUser user;
    QTemporaryDir support;
    int created = 0;
    // Declared last on purpose: its initializer calls options(), which reads support, and the
    // stored callback refers to created. Being last, it is also destroyed before them.
    std::shared_ptr<QuantApplicationHost> host = QuantApplicationHost::registerIn(DependencyContainer::instance(), options());
};

TEST_F(QuantApplicationHostTest, OneServicePerAccountRegisteredWithItsHostAndJoinedByEveryInstall)
{
    // Signed out: the signed-out scope's own service, in its own folder.
    test::runTask(host->install());
    ASSERT_NE(host->service(), nullptr);
    // Held so that the signed-out service can still be questioned after the switch has replaced
    // it.
    const std::shared_ptr<QuantApplicationService> signedOut = current().shared_from_this();
    EXPECT_EQ(signedOut->hostDirectory(), hostFolder());
    // Used as a baseline in place of a fixed 1, so the later checks count what the sign-in adds:
    // with 1 here, the two installs together must leave created at 2.
    const int before = created;
    EXPECT_GE(before, 1);

    user.id = u"10001"_s;
    // The second joins the first while it runs, or finds it done.
    QCoro::Task<void> first = host->install();
    QCoro::Task<void> second = host->install();
    test::runTask(std::move(first));
    test::runTask(std::move(second));
    EXPECT_EQ(created, before + 1) << "two installs, one installation";
    EXPECT_TRUE(signedOut->isShutDown());
    EXPECT_FALSE(host->installationPending());
    ASSERT_NE(host->service(), nullptr);
    QuantApplicationService &service = current();
    EXPECT_EQ(service.hostDirectory(), hostFolder());
    EXPECT_TRUE(hostFolder().startsWith(support.path() + u"/accounts-v1/"_s));
    EXPECT_TRUE(service.datasets().loaded());
    DependencyContainer &container = DependencyContainer::instance();
    // Lookups by type must reach the very objects the host holds: the service, the host service
    // inside it, and the host itself as the binding.
    EXPECT_EQ(container.tryFind<QuantApplicationService>().get(), &service);
    EXPECT_EQ(container.tryFind<QuantHostService>().get(), &service.host());
    EXPECT_EQ(container.tryFind<QuantApplicationBinding>().get(), host.get());

    EXPECT_NE(service.hostDirectory(), signedOut->hostDirectory());

    // Installed and healthy: nothing is created again.
    const std::shared_ptr<QuantScreenService> installed = host->service();
    test::runTask(host->reconnect());
    EXPECT_EQ(created, before + 1);
    EXPECT_EQ(host->service(), installed);
}

TEST_F(QuantApplicationHostTest, ASwitchHidesTheOldServiceAtOnceAndShutsItDownBeforeTheNextOpens)
{
    user.id = u"10001"_s;
    test::runTask(host->install());
    const std::shared_ptr<QuantApplicationService> old = current().shared_from_this();
    // What each listener sees from the moment the account changes.
    std::vector<bool> oldShown;
    // Each notice records whether the old service is still shown, so a single true entry would
    // reveal a stale hand-out. The listener stays attached as long as this subscription lives.
    const Subscription watching =
        host->changes().subscribe([&] { oldShown.push_back(host->applicationService() == old); });

    user.id = u"10002"_s;
    // Nothing has told the host about the new id yet, so it has to compare accounts when it is
    // read.
    EXPECT_EQ(host->service(), nullptr) << "another account's service is never handed out";
    QCoro::Task<void> switching = host->install();
    // A QCoro task starts at the call, so this looks at the host with the switch begun and not yet
    // awaited to its end.
    EXPECT_NE(host->applicationService(), old);
    test::runTask(std::move(switching));
    ASSERT_NE(host->service(), nullptr);
    EXPECT_TRUE(old->isShutDown());
    EXPECT_NE(&current(), old.get());
    EXPECT_EQ(current().hostDirectory(), hostFolder());
    EXPECT_NE(old->hostDirectory(), hostFolder());
    EXPECT_EQ(DependencyContainer::instance().tryFind<QuantApplicationService>().get(), &current());
    // Guards the next check: without any notice, a count of zero stale entries would prove
    // nothing.
    EXPECT_FALSE(oldShown.empty());
    EXPECT_EQ(std::count(oldShown.begin(), oldShown.end(), true), 0);
    // One creation for 10001 and one for 10002.
    EXPECT_EQ(created, 2);
}

TEST_F(QuantApplicationHostTest, AQuickSignOutAndInShutsTheOldServiceDownOnceAndCreatesOneNew)
{
    user.id = u"10001"_s;
    test::runTask(host->install());
    const std::shared_ptr<QuantApplicationService> old = current().shared_from_this();
    const int before = created;
    int shutdownNotices = 0;
    // Adds one for each notice sent while the old service is already shut down, so a repeated
    // shutdown that gave notice again would push the count past 1.
    const Subscription counting = old->changes().subscribe([&] { shutdownNotices += old->isShutDown() ? 1 : 0; });

    user.id.reset();
    // The sign-out begins under the empty id, and the id is back before either task is awaited.
    // The sign-in therefore meets a switch that may still be running.
    QCoro::Task<void> signOut = host->switchAfterSignOut();
    user.id = u"10001"_s;
    QCoro::Task<void> signIn = host->install();
    test::runTask(std::move(signOut));
    test::runTask(std::move(signIn));

    ASSERT_NE(host->service(), nullptr);
    // A new object although the account is the same, since the sign-out has ended the old one.
    // Both use one folder, so the new service can open only after the old one gives up its lease.
    EXPECT_NE(&current(), old.get());
    EXPECT_EQ(current().hostDirectory(), old->hostDirectory()) << "the same account's folder, its lease released";
    EXPECT_TRUE(old->isShutDown());
    EXPECT_LE(shutdownNotices, 1);
    // The sign-out's installation, done before the sign-in asks, made the
    // signed-out scope's service at most; the sign-in made one.
    EXPECT_GE(created, before + 1);
    // With before at 1, created ends at 2 when the signed-out scope got no service, or at 3 when
    // it did.
    EXPECT_LE(created, before + 2);
    EXPECT_EQ(host->failureText(), std::nullopt);
}

// The engine's service follows the quant service: published over the
// account's host folder with it, never the old account's once another
// account's installation starts, shut down before the next one is
// published, and the signed-out scope's own after a sign-out.
TEST_F(QuantApplicationHostTest, TheEngineServiceFollowsTheAccountsQuantService)
{
    QuantApplicationHost::Options withEngine = options();
    withEngine.publishEngine = true;
    // A second host, local to this test. The fixture's own host is never installed here, and both
    // would count into the same created.
    QuantApplicationHost following(std::move(withEngine));
    user.id = u"10001"_s;
    test::runTask(following.install());
    // The engine is read through a static binding shared by the whole process, not through the
    // host. Holding the pointer keeps the old engine readable after the switch, and keeps its
    // address from being reused, so the inequality checks below mean what they say.
    const std::shared_ptr<ZivApplicationService> first = ZivApplicationBinding::service();
    ASSERT_NE(first, nullptr) << ZivApplicationBinding::failure().value_or(u"no failure"_s).toStdString();
    EXPECT_TRUE(QDir(hostFolder() + u"/engine-runs"_s).exists()) << "the engine's runs live in the account's host";

    user.id = u"10002"_s;
    QCoro::Task<void> switching = following.install();
    // From the switch's start the old account's engine is never handed out,
    // and another is published only once the old one is closing.
    EXPECT_NE(ZivApplicationBinding::service(), first);
    EXPECT_TRUE(ZivApplicationBinding::service() == nullptr || first->closing());
    test::runTask(std::move(switching));
    EXPECT_TRUE(first->closing());
    const std::shared_ptr<ZivApplicationService> second = ZivApplicationBinding::service();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The id is now 10002, so this is a different folder from the one checked after the first
    // install.
    EXPECT_TRUE(QDir(hostFolder() + u"/engine-runs"_s).exists());

    // Signed out: the signed-out scope's engine over its own folder.
    user.id.reset();
    test::runTask(following.switchAfterSignOut());
    ASSERT_NE(following.applicationService(), nullptr);
    EXPECT_EQ(following.applicationService()->hostDirectory(), hostFolder());
    EXPECT_NE(ZivApplicationBinding::service(), second);
    EXPECT_TRUE(second->closing());
    EXPECT_EQ(following.failureText(), std::nullopt);
}

TEST_F(QuantApplicationHostTest, AFailedCreationShowsItsTextAndReconnectTriesAgain)
{
    user.id = u"10001"_s;
    // Another holder of the account's host folder refuses the lease.
    std::shared_ptr<QuantApplicationService> holder = QuantApplicationService::create(hostFolder(), bareParts());
    test::runTask(host->install());
    // A refused lease does not leave install as an exception: the task completes, nothing is
    // pending, and the reason is kept as text.
    EXPECT_FALSE(host->installationPending());
    EXPECT_EQ(host->service(), nullptr);
    ASSERT_TRUE(host->failureText().has_value());
    EXPECT_TRUE(host->failureText()->startsWith(u"量化本地存储初始化失败："_s)) << host->failureText()->toStdString();

    // The holder must be shut down before the retry, or the folder would be refused again.
    test::runTask(holder->shutdown());
    holder.reset();
    test::runTask(host->reconnect());
    EXPECT_NE(host->service(), nullptr);
    EXPECT_EQ(host->failureText(), std::nullopt);
    // The failed attempt counts as well, because parts were taken before the refusal: 1 after the
    // install, 2 after the reconnect.
    EXPECT_EQ(created, 2);
}

TEST_F(QuantApplicationHostTest, AnExitShutsTheServiceDownOnceForEveryRequest)
{
    EXPECT_TRUE(test::runTask(host->requestExit())) << "nothing to shut down";
    user.id = u"10001"_s;
    test::runTask(host->install());
    const std::shared_ptr<QuantApplicationService> service = current().shared_from_this();
    // Both requests are made before either is awaited, so the second one joins an exit that has
    // already begun, and each still gets its own true.
    QCoro::Task<bool> first = host->requestExit();
    QCoro::Task<bool> second = host->requestExit();
    EXPECT_TRUE(test::runTask(std::move(first)));
    EXPECT_TRUE(test::runTask(std::move(second)));
    EXPECT_TRUE(service->isShutDown());
    // Its lease is released: the folder opens again.
    const std::shared_ptr<QuantApplicationService> reopened = QuantApplicationService::create(hostFolder(), bareParts());
    test::runTask(reopened->shutdown());
}

// The exit guard over a shutdown the test finishes.
TEST(QuantExitListenerTest, RequestsShareOnePendingAnswerAndAFailureCancelsUntilTheNextRequest)
{
    // Pairs the outcome of the shutdown with the answer that the requests must get: true lets the
    // exit go on, false cancels it.
    struct Case {
        const char *name;
        bool fails;
        bool answer;
    };
    for (const Case &row : {Case{"shutdown completes", false, true}, Case{"shutdown fails", true, false}}) {
        SCOPED_TRACE(row.name);
        int shutdowns = 0;
        std::vector<QString> failures;
        // The shutdown callback waits on this promise, so the test chooses when it ends. Once
        // finished it stays finished, and the third request below passes it without waiting.
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        const std::unique_ptr<QuantExitListener> guard = createQuantExitListener(
            [&]() -> QCoro::Task<void> {
                ++shutdowns;
                // A local copy keeps the promise alive in the coroutine frame while the callback
                // is suspended.
                const std::shared_ptr<QPromise<void>> held = gate;
                QFuture<void> waiting = held->future();
                co_await waiting;
                if (row.fails)
                    throw StateError(u"运行资源仍在清理"_s);
            },
            [&](std::exception_ptr error) {
                // The error arrives as an exception_ptr and has to be rethrown to get at its type
                // and text.
                try {
                    std::rethrow_exception(error);
                } catch (const TavrinException &failure) {
                    failures.push_back(failure.toString());
                }
            });
        QCoro::Task<bool> first = guard->requestExit();
        QCoro::Task<bool> second = guard->requestExit();
        // Two requests are waiting at this point and one shutdown serves both.
        EXPECT_EQ(shutdowns, 1);
        gate->finish();
        EXPECT_EQ(test::runTask(std::move(first)), row.answer);
        EXPECT_EQ(test::runTask(std::move(second)), row.answer);
        // In the failing row the error is reported once, although two requests were cancelled by
        // it.
        EXPECT_EQ(failures, row.fails ? std::vector<QString>{u"Bad state: 运行资源仍在清理"_s} : std::vector<QString>{});
        // After a cancel the next request shuts down again; after an exit
        // the answer stays.
        EXPECT_EQ(test::runTask(guard->requestExit()), row.answer);
        // In the failing row the third request runs the shutdown again and it throws again, giving
        // 2 and another false. In the other row the stored true is returned and the count stays at
        // 1.
        EXPECT_EQ(shutdowns, row.fails ? 2 : 1);
    }
}

// A window's close waits for the exit answer: refused while it is awaited
// and after a cancel (the next close asks again), let through once the
// answer is exit, when the filter closes the window again itself.
TEST(QuantExitCloseFilterTest, ACloseWaitsForTheAnswerAndPassesOnlyAfterAnExit)
{
    for (const bool exit : {false, true}) {
        SCOPED_TRACE(exit ? "exit" : "cancel");
        // A plain object is enough, since the close events are sent to it directly and an
        // installed filter sees them first.
        QObject window;
        int asked = 0;
        int answered = 0;
        std::vector<bool> reclosed;
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        // A Qt event starts out accepted and a plain QObject leaves that flag alone, so a false
        // result comes from the filter.
        const auto sendClose = [&window] {
            QCloseEvent close;
            QCoreApplication::sendEvent(&window, &close);
            return close.isAccepted();
        };
        QuantExitCloseFilter::install(
            window,
            [&]() -> QCoro::Task<bool> {
                // Counts questions begun, while answered counts those that got past the gate. The
                // difference is a question still awaited.
                ++asked;
                const std::shared_ptr<QPromise<void>> held = gate;
                QFuture<void> waiting = held->future();
                co_await waiting;
                ++answered;
                co_return exit;
            },
            [&] { reclosed.push_back(sendClose()); });
        EXPECT_FALSE(sendClose()) << "the first close waits for the answer";
        EXPECT_FALSE(sendClose()) << "a close while the answer is awaited";
        EXPECT_EQ(asked, 1);
        gate->finish();
        if (exit) {
            // The second close comes from the filter's own callback and may arrive after finish()
            // has returned, hence the wait.
            ASSERT_TRUE(test::waitUntil([&] { return !reclosed.empty(); }));
            EXPECT_EQ(reclosed, std::vector<bool>{true}) << "the filter closes the window once, and it closes";
            EXPECT_TRUE(sendClose()) << "a later close passes";
            EXPECT_EQ(asked, 1);
        } else {
            // The answer is in once a close asks again.
            ASSERT_TRUE(test::waitUntil([&] {
                // Every poll sends another close. Until the cancel has been handled, a close is
                // refused without a new question; the first one after it is refused too, but
                // raises asked to 2.
                EXPECT_FALSE(sendClose());
                return asked == 2;
            }));
            // The second question uses this iteration's locals by reference, so it has to get past
            // the gate before they go out of scope.
            ASSERT_TRUE(test::waitUntil([&] { return answered == 2; }));
            EXPECT_TRUE(reclosed.empty());
        }
    }
}

} // namespace
} // namespace tavrin
