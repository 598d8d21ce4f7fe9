#include "app/widgets/shell/backend_config_file.h"
#include "app/config/app_config.h"
#include "app/config/app_config_file.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/account_session_interceptor.h"
#include "app/dataSdk/utils/http_failure.h"
#include "app/dataSdk/models/account/user_close_account_dto.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/localization/key_translator.h"
#include "app/modules/home/controllers/full_desktop_home_state.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/widgets/settings_dialog/full_desktop_settings_dialog.h"
#include "app/modules/start/controllers/start_controller.h"
#include "app/modules/start/views/start_view.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/global/endpoint_switch.h"
#include "app/services/global/global_service.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/shell/initial_window_geometry.h"
#include "app/widgets/shell/tavrin_desk_app.h"
#include "app/widgets/shell/terminal_startup.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "app/widgets/toast/toast_host.h"
#include "backend/server/backend_server.h"
#include "support/test_support.h"
#include "theme/app_theme_builder.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;

std::vector<RouteDefinition> barePages(const QStringList &names)
{
    std::vector<RouteDefinition> routes;
    for (const QString &name : names) {
        routes.push_back({name, [name](const QVariant &) {
                              auto page = std::make_unique<QWidget>();
                              page->setObjectName(name);
                              return page;
                          },
                          {}});
    }
    return routes;
}

// The terminal from its start-up services on, against the local back end:
// the real route table with a bare page for the home page
// (built by later work), its store in a temporary folder, tokens in memory
// (kept across a restart, as the system's credential store would keep
// them), and virtual time for every wait.
class AppShellFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // As the program's start-up does before the window.
        KeyTranslator::install();
        DirectDesktopHttpOverrides::install();
        ASSERT_NE(backend.listenOnLoopback(), 0);
        AppConfig::resetForTesting();
        applyEndpoints(endpointsOf(backend));
        KeyValueStore::resetDefaultContainerForTesting();
    }

    void TearDown() override
    {
        stopTerminal();
        AccountStateReader::setRegisteredLookup({});
        AppConfig::resetForTesting();
    }

    AppConfig::Endpoints endpointsOf(const BackendServer &server) { return test::endpointsViaConfigFile(dir, server); }

    // The home page is a bare page unless the test needs the whole workbench.
    void startTerminal(bool withWorkbench = false)
    {
        TerminalStartup::Options options;
        options.credentials = credentials;
        options.storeFile = dir.filePath(QStringLiteral("store.json"));
        options.documentsFolder = dir.path();
        options.companyName = QStringLiteral("Flow Test Markets");
        if (!withWorkbench)
            options.moreRoutes = barePages({QStringLiteral("/home")});
        window = runTask(TerminalStartup::openRootWindow(std::move(options)));
        openedSize = window->size();
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->resize(1280, 800);
        window->show();
    }

    // As at process end: the window, every service and the store go.
    void stopTerminal()
    {
        window.reset();
        DependencyContainer::instance().reset();
        KeyValueStore::resetDefaultContainerForTesting();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString route() const { return window->navigator().currentRoute()(); }
    GlobalService &global() { return *DependencyContainer::instance().find<GlobalService>(); }
    UserInfoService &users() { return *DependencyContainer::instance().find<UserInfoService>(); }
    QString toastText() const { return window->findChild<ToastHost *>()->currentText(); }

    // What the sign-in page does once the user has typed the demo account.
    void signInAsTheSignInPageDoes()
    {
        LoginDTO login;
        login.username = backend.settings().demoUser.username;
        login.password = backend.settings().demoUser.password;
        login.grantType = QStringLiteral("password");
        const AuthTokenDTO token = runTask(AuthUtil::instance().getLoginToken(login)).data;
        ASSERT_FALSE(token.accessToken.isEmpty());
        users().setToken(token.accessToken, token.tokenType, token.refreshToken, token.expiresIn);
        const UserInfoRootDTO record =
            runTask(DependencyContainer::instance().find<ApiProvider>()->publicGetLoginInfo()).data;
        users().saveUserInfo(record.toJson());
        global().setSignedIn(true);
        DependencyContainer::instance().find<AppNavigation>()->replaceAll(QStringLiteral("/home"));
    }

    bool socketConnected()
    {
        const auto socket = DependencyContainer::instance().tryFind<WebSocketService>();
        return socket && waitUntil([&] { return socket->isConnected()(); });
    }

    QTemporaryDir dir;
    VirtualClock clock;
    Clock::Override clockOverride{clock};
    BackendServer backend;
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::unique_ptr<TavrinDeskApp> window;
    // The window's size as the start-up opened it.
    QSize openedSize;
};

TEST_F(AppShellFlowTest, AnEmptyStoreLeadsFromTheStartScreenToSignInAndOnToHome)
{
    startTerminal();
    EXPECT_EQ(route(), QStringLiteral("/start"));
    EXPECT_NE(qobject_cast<StartView *>(window->navigator().currentPage()), nullptr);
    clock.advanceBy(3299ms);
    EXPECT_EQ(route(), QStringLiteral("/start"));
    clock.advanceBy(1ms);
    EXPECT_EQ(route(), QStringLiteral("/login"));
    EXPECT_EQ(window->navigator().depth(), 1);

    signInAsTheSignInPageDoes();
    EXPECT_EQ(route(), QStringLiteral("/home"));
    EXPECT_TRUE(global().signedIn()());
    EXPECT_TRUE(socketConnected());
}

TEST_F(AppShellFlowTest, TheWindowOpensAtTheSizeForItsScreen)
{
    startTerminal();
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(openedSize, InitialWindowGeometry::on(screen->availableGeometry()).size());
}

TEST_F(AppShellFlowTest, ARestartReachesHomeWithoutSigningInAgain)
{
    startTerminal();
    clock.advanceBy(StartController::bootWait);
    signInAsTheSignInPageDoes();
    stopTerminal();

    backend.recordRequests(true);
    startTerminal();
    // The stored session signed in at start-up, before the start screen
    // decided.
    EXPECT_TRUE(global().signedIn()());
    clock.advanceBy(StartController::bootWait);
    EXPECT_EQ(route(), QStringLiteral("/home"));
    EXPECT_EQ(window->navigator().routeNames(), QStringList{QStringLiteral("/home")});
    EXPECT_TRUE(socketConnected());
    for (const BackendRequest &request : backend.receivedRequests())
        EXPECT_FALSE(request.path.endsWith(QStringLiteral("/oauth2/token"))) << request.path.toStdString();
}

TEST_F(AppShellFlowTest, ARevokedTokenReturnsToSignInWithTheNoticeForThreeSeconds)
{
    startTerminal();
    clock.advanceBy(StartController::bootWait);
    signInAsTheSignInPageDoes();
    const auto api = DependencyContainer::instance().find<ApiProvider>();
    // The account is closed, which withdraws every token the server issued.
    // A first load of the sign-in still under way may meet the withdrawn
    // token before the closure's answer arrives and end the session: the
    // answer is then dropped with it.
    try {
        runTask(api->publicDeleteUser(UserCloseAccountDTO{{}, QStringLiteral("moving")}));
    } catch (const HttpFailure &failure) {
        EXPECT_EQ(failure.errorText(), AccountSessionInterceptor::sessionChangedText());
    }

    EXPECT_ANY_THROW(runTask(api->publicGetLoginInfo()));
    EXPECT_EQ(route(), QStringLiteral("/login"));
    EXPECT_FALSE(global().signedIn()());
    EXPECT_FALSE(users().storedAccessToken().has_value());
    EXPECT_FALSE(toastText().isEmpty());
    clock.advanceBy(2999ms);
    EXPECT_FALSE(toastText().isEmpty());
    clock.advanceBy(1ms);
    EXPECT_TRUE(toastText().isEmpty());
}

TEST_F(AppShellFlowTest, TheReLoginFrameReturnsToSignInWithTheNotice)
{
    startTerminal();
    clock.advanceBy(StartController::bootWait);
    signInAsTheSignInPageDoes();
    ASSERT_TRUE(socketConnected());
    const QString userId = *global().userId();

    backend.webSocket().sendText(
        QStringLiteral(R"({"action":5,"msgType":1,"targetUserId":"%1","content":{}})").arg(userId));
    ASSERT_TRUE(waitUntil([&] { return route() == QStringLiteral("/login"); }));
    EXPECT_FALSE(global().signedIn()());
    EXPECT_EQ(toastText(), keyText(QStringLiteral("common_reloginOtherDevice")));
    clock.advanceBy(3s);
    EXPECT_TRUE(toastText().isEmpty());
    // The account's services retire after the sign-out.
    clock.advanceBy(GlobalService::retireDelay);
    EXPECT_EQ(DependencyContainer::instance().tryFind<WebSocketService>(), nullptr);
}

TEST_F(AppShellFlowTest, ThemeLanguageAndDesktopModeSwitchLive)
{
    startTerminal();
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        global().changeTheme(mode);
        const Brightness brightness = mode == ThemeMode::light ? Brightness::light : Brightness::dark;
        EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(),
                  buildAppTheme(brightness)->colorScheme.color(ColorRole::background));
    }

    runTask(global().changeDesktopUiMode(DesktopUiMode::simple));
    EXPECT_TRUE(window->isFramed());
    EXPECT_TRUE(window->pageArea()->isVisibleTo(window.get()));
    runTask(global().changeDesktopUiMode(DesktopUiMode::full));
    EXPECT_FALSE(window->isFramed());
    EXPECT_TRUE(window->pageArea()->isVisibleTo(window.get()));
    EXPECT_EQ(window->navigator().currentPage()->parentWidget(), window->pageArea());

    global().changeLocale(false, AppLocale(QStringLiteral("ar"), QStringLiteral("SA")));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(keyText(QStringLiteral("startup_failed")), QStringLiteral("تعذّر تشغيل Tavrin Trader."));
    global().changeLocale(false, AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

// Qt restyles from a list of the widgets it took before the first one hears
// of the change: a widget that deletes another while it restyles leaves a
// dangling entry that Qt then styles (the crash of the theme switch). The
// whole workbench, every destination built and the settings dialog open,
// switches scheme both ways without a widget going in the middle of it.
TEST_F(AppShellFlowTest, SwitchingTheSchemeOverTheWholeWorkbenchDeletesNoWidgetWhileRestyling)
{
    startTerminal(true);
    clock.advanceBy(StartController::bootWait);
    signInAsTheSignInPageDoes();
    ASSERT_TRUE(socketConnected());
    auto *home = window->findChild<FullDesktopHomeView *>();
    ASSERT_NE(home, nullptr);
    for (const QString &id : FullDesktopHomeState::destinationIds()) {
        home->selectDestination(id);
        clock.runPending();
        QCoreApplication::processEvents();
    }
    home->selectDestination(QStringLiteral("trade"));
    startDetached(home->handleShortcut(QStringLiteral("app.settings")), QStringLiteral("the settings dialog"));
    ASSERT_TRUE(waitUntil([&] { return window->findChild<FullDesktopSettingsDialog *>() != nullptr; }));
    clock.runPending();
    QCoreApplication::processEvents();

    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        QHash<QObject *, QByteArray> classes;
        QStringList gone;
        std::vector<QMetaObject::Connection> watches;
        // Heard after the views' own listeners, which may let hidden views
        // nobody has seen go before Qt takes its list.
        const Subscription restyling = ApplicationThemeInstaller::restyling().subscribe([&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                classes.insert(widget, widget->metaObject()->className());
                watches.push_back(QObject::connect(widget, &QObject::destroyed, [&gone, &classes](QObject *object) {
                    gone.append(QString::fromLatin1(classes.value(object)));
                }));
            }
        });
        global().changeTheme(mode);
        ASSERT_GT(classes.size(), 500);
        for (const QMetaObject::Connection &watch : watches)
            QObject::disconnect(watch);
        EXPECT_TRUE(gone.isEmpty()) << gone.join(QStringLiteral(", ")).toStdString();
        // What a handler put off for later goes now, before the next switch.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock.runPending();
    }
}

} // namespace
} // namespace tavrin
