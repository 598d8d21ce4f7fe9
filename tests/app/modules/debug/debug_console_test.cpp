/*
 * Runs the terminal from start-up to its debug console against two loopback servers, one for
 * production and one for development. Five quick taps on the logo ask for the password, the right
 * one unlocks the console, and its tabs then switch servers or act on the live socket. The store
 * file and the credentials belong to the fixture, so stopTerminal followed by startTerminal is a
 * restart with the same stored data. Settings have to be configured before a start, and signing in
 * needs a running terminal.
 */
#include "app/config/app_config.h"
#include "app/config/app_config_file.h"
#include "app/data/providers/api_provider.h"
#include "app/data/providers/api_provider_old.h"
#include "app/data/providers/http_util_old.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/ws/connectivity_monitor.h"
#include "app/dataSdk/ws/utils/auth_util.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/debug/debug_btn_widget.h"
#include "app/modules/debug/debug_page.h"
#include "app/modules/debug/debug_password_dialog.h"
#include "app/modules/debug/widgets/debug_basic_tab.h"
#include "app/modules/debug/widgets/debug_socket_actions.h"
#include "app/modules/debug/widgets/debug_socket_tab.h"
#include "app/modules/debug/widgets/heartbeat_time_widget.h"
#include "app/modules/start/controllers/start_controller.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/debug/debug_service.h"
#include "app/services/debug/debug_unlock_marker.h"
#include "app/services/global/endpoint_switch.h"
#include "app/services/global/global_service.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/setting_item/settings_switch.h"
#include "app/widgets/shell/tavrin_desk_app.h"
#include "app/widgets/shell/terminal_startup.h"
#include "app/widgets/toast/toast_host.h"
#include "backend/server/backend_server.h"
#include "support/test_support.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;

const QString consolePassword = QStringLiteral("tavrindebug");

// The network as the test says it is; it never reports a change.
class ScriptedConnectivity final : public ConnectivityMonitor {
public:
    // A copy: GCC 12 moves from a member that co_return names.
    QCoro::Task<ConnectivityList> checkConnectivity() override { co_return ConnectivityList(kinds); }
    // The callback is dropped, so a change to kinds goes unnoticed until something calls
    // checkConnectivity. That lets a test choose the moment at which the new network state is
    // seen.
    Subscription subscribeConnectivity(std::function<void(const ConnectivityList &)>) override { return {}; }
    ConnectivityList kinds{ConnectivityKind::ethernet};
};

// The terminal from its start-up on, against a production and a
// development back end on loopback, with the console password set, tokens
// and the unlock marker in memory (kept across restarts, as the system's
// credential store keeps them), and virtual time.
class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        DirectDesktopHttpOverrides::install();
        // Both servers have to listen before configure runs, because it writes their origins into
        // the settings file.
        ASSERT_NE(production.listenOnLoopback(), 0);
        ASSERT_NE(development.listenOnLoopback(), 0);
        configure(consolePassword);
    }

    void TearDown() override
    {
        stopTerminal();
        // The lookup and the settings are static and would carry over into the next test. They are
        // cleared after the terminal has stopped, so nothing of it is left to read them.
        AccountStateReader::setRegisteredLookup({});
        AppConfig::resetForTesting();
    }

    // Installs the settings file as start-up does, with this password.
    void configure(const QString &password)
    {
        AppConfig::resetForTesting();
        const QString path = dir.filePath(QStringLiteral("terminal.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The single arg call fills all four places at once, so a percent sign in one value cannot
        // be taken for the place of another. The values go in without JSON escaping, so a password
        // used here must hold no quote or backslash.
        file.write(QStringLiteral(R"({"apiOrigin": "%1", "devApiOrigin": "%2", "basicAuthToken": "%3",
                                       "debugConsolePassword": "%4"})")
                       .arg(production.origin().toString(), development.origin().toString(),
                            production.settings().basicAuthToken(), password)
                       .toUtf8());
        // Closing the file writes out what is still buffered, which has to happen before it is
        // loaded.
        file.close();
        const AppConfigFile config = AppConfigFile::load(path);
        config.install();
        // Puts the clients on the endpoints of the file again, whatever an earlier run had
        // switched them to. A restart after this has to bring back the development set by itself.
        applyEndpoints(config.endpoints());
    }

    void startTerminal()
    {
        KeyValueStore::resetDefaultContainerForTesting();
        // Registered before the start-up so that it finds this monitor. stopTerminal empties the
        // container, so this is needed on each start.
        DependencyContainer::instance().put<ConnectivityMonitor>(connectivity, {.permanent = true});
        TerminalStartup::Options options;
        options.credentials = credentials;
        options.storeFile = dir.filePath(QStringLiteral("store.json"));
        options.documentsFolder = dir.path();
        // "/login" is the real sign-in page; the home page is built later.
        options.moreRoutes = {page(QStringLiteral("/home"))};
        window = runTask(TerminalStartup::openRootWindow(std::move(options)));
        // With this attribute Qt treats the window as shown without putting it on the screen, so
        // clicks and visibility work as usual.
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->resize(1280, 800);
        window->show();
        // The start controller waits this long before it moves on; on virtual time the wait ends
        // only when the clock is moved.
        clock.advanceBy(StartController::bootWait);
        // The logo is a top-level widget of its own, outside the window, so stopTerminal has to
        // delete it by hand.
        logo = new DebugBtnWidget(new QLabel(QStringLiteral("logo")));
        logo->setAttribute(Qt::WA_DontShowOnScreen);
        logo->resize(120, 40);
        logo->show();
    }

    void stopTerminal()
    {
        // A test may end with the password dialog still open, and dialog() would then find it in
        // the next run.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<DebugPasswordDialog *>(widget))
                delete widget;
        }
        // Deleting the widget sets the QPointer to null, and deleting null does nothing.
        // stopTerminal can therefore run again from TearDown, or without a start before it.
        delete logo.data();
        // The window goes before the container, so its pages are gone when the services they use
        // are released.
        window.reset();
        DependencyContainer::instance().reset();
        KeyValueStore::resetDefaultContainerForTesting();
        // Objects given to deleteLater are destroyed here, instead of lingering until the event
        // loop of the next run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static RouteDefinition page(const QString &name)
    {
        return {name, [](const QVariant &) { return std::make_unique<QWidget>(); }, {}};
    }

    // The demo account of the server the endpoints point at now.
    void signIn(const BackendServer &server)
    {
        // The server argument supplies only the user name and password; the requests themselves
        // follow the endpoints in force.
        LoginDTO login;
        login.grantType = QStringLiteral("password");
        login.username = server.settings().demoUser.username;
        login.password = server.settings().demoUser.password;
        const AuthTokenDTO token = runTask(AuthUtil::instance().getLoginToken(login)).data;
        ASSERT_FALSE(token.accessToken.isEmpty());
        UserInfoService &users = *DependencyContainer::instance().find<UserInfoService>();
        // The token is stored before the user info is requested, because that request is made as
        // the signed-in user. Only when both are stored is the signed-in state set, and the wait
        // below ends once the socket is up.
        users.setToken(token.accessToken, token.tokenType, token.refreshToken, token.expiresIn);
        users.saveUserInfo(runTask(DependencyContainer::instance().find<ApiProvider>()->publicGetLoginInfo()).data.toJson());
        global().setSignedIn(true);
        ASSERT_TRUE(waitUntil([&] { return socket() && socket()->isConnected()(); }));
    }

    void tap(int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(logo.data(), Qt::LeftButton);
    }

    static DebugPasswordDialog *dialog()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // A dialog that has been answered may exist a little longer, so only a visible one
            // counts as open.
            if (auto *found = qobject_cast<DebugPasswordDialog *>(widget); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    // Answers the open dialog: the text confirmed, or cancelled for none.
    static void answer(const std::optional<QString> &text)
    {
        DebugPasswordDialog *open = dialog();
        ASSERT_NE(open, nullptr);
        if (text) {
            open->field()->setText(*text);
            open->confirmButton()->click();
        } else {
            open->cancelButton()->click();
        }
    }

    void unlock()
    {
        tap(5);
        answer(consolePassword);
        ASSERT_TRUE(waitUntil([&] { return console() != nullptr; }));
    }

    // Gives null while any other page is shown, so tests use it both to reach the console and to
    // ask whether it is open.
    DebugPage *console() const { return qobject_cast<DebugPage *>(window->navigator().currentPage()); }
    QString route() const { return window->navigator().currentRoute()(); }
    GlobalService &global() { return *DependencyContainer::instance().find<GlobalService>(); }
    DebugService &debug() { return *DependencyContainer::instance().find<DebugService>(); }
    std::shared_ptr<WebSocketService> socket() { return WebSocketService::maybeTo(); }
    // A flag that was never written gives no value, which is different from a stored false. Tests
    // rely on this to wait until an answer has been recorded.
    std::optional<bool> stored(const char *key) const
    {
        return KeyValueStore::defaultContainer().read<bool>(QString::fromLatin1(key));
    }
    QString toast() const { return window->findChild<ToastHost *>()->currentText(); }
    static QString notice(const char *title, const char *message)
    {
        // Builds the text a toast shows for a title and a message, each translated on its own, so
        // the expectations hold in whichever language is shown.
        return fullDesktopText(QString::fromUtf8(title)) + QLatin1Char('\n') + fullDesktopText(QString::fromUtf8(message));
    }

    QTemporaryDir dir;
    VirtualClock clock;
    // Declared after the clock it refers to and before the servers and the window. Members are
    // destroyed in reverse order, so these end while virtual time is still in force.
    Clock::Override clockOverride{clock};
    BackendServer production;
    BackendServer development;
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::shared_ptr<ScriptedConnectivity> connectivity = std::make_shared<ScriptedConnectivity>();
    std::unique_ptr<TavrinDeskApp> window;
    QPointer<DebugBtnWidget> logo;
};

TEST_F(DebugConsoleTest, FiveTapsEachWithinTwoSecondsAskForThePassword)
{
    startTerminal();
    tap(4);
    clock.advanceBy(2001ms);
    tap(1);
    // The gap of 2001 ms ended the first run, so this tap is the first of a new one and not the
    // fifth of the old.
    EXPECT_EQ(logo->tapCount(), 1);
    EXPECT_EQ(dialog(), nullptr);

    // Four more, each just inside the window: the fifth of the new run asks.
    for (int i = 0; i < 4; ++i) {
        // The four gaps add up to 7996 ms, so the two seconds apply between one tap and the next
        // and not to the whole run.
        clock.advanceBy(1999ms);
        EXPECT_EQ(dialog(), nullptr);
        tap(1);
    }
    ASSERT_NE(dialog(), nullptr);
    // Asking for the password uses up the run, so the count begins again from 0.
    EXPECT_EQ(logo->tapCount(), 0);
    EXPECT_EQ(dialog()->field()->echoMode(), QLineEdit::Password);
}

TEST_F(DebugConsoleTest, OnlyTheConfiguredPasswordUnlocksAndOpensTheConsole)
{
    struct Case {
        const char *name;
        const char *configured;
        std::optional<QString> entered; // none: cancelled
        bool asks;
        bool unlocks;
    };
    // The wrong entry differs from the password only in the case of its last letter, and the
    // prefix matches as far as it goes, so only an exact match of the whole text may unlock. With
    // no password configured the taps open no dialog, yet the answer false is still stored.
    const Case cases[] = {
        {"right", "tavrindebug", consolePassword, true, true},
        {"wrong", "tavrindebug", QStringLiteral("tavrindebuG"), true, false},
        {"a prefix", "tavrindebug", QStringLiteral("tavrin"), true, false},
        {"cancelled", "tavrindebug", std::nullopt, true, false},
        {"none configured", "", QString(), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        configure(QString::fromLatin1(c.configured));
        startTerminal();
        tap(5);
        ASSERT_EQ(dialog() != nullptr, c.asks);
        if (c.asks)
            answer(c.entered);
        // Barrier: the answer has been stored either way.
        ASSERT_TRUE(waitUntil([&] { return stored("debug.isLogin").has_value(); }));
        EXPECT_EQ(*stored("debug.isLogin"), c.unlocks);
        EXPECT_EQ(debug().isLogin(), c.unlocks);
        // The unlock is kept in two places, the flag in the store and the marker among the
        // credentials, and both have to agree.
        EXPECT_EQ(credentials->entries().contains(DebugUnlockMarker::entryName()), c.unlocks);
        EXPECT_EQ(console() != nullptr, c.unlocks);
        if (c.unlocks) {
            // Unlocked: the next five taps open the console again at once.
            window->navigator().back();
            tap(5);
            EXPECT_EQ(dialog(), nullptr);
            EXPECT_NE(console(), nullptr);
        }
        stopTerminal();
        // The store file and the credentials outlive stopTerminal on purpose. Both are cleared
        // here, or the unlock of one case would carry over into the next.
        QFile::remove(dir.filePath(QStringLiteral("store.json")));
        credentials = std::make_shared<MemoryCredentialStore>();
    }
}

TEST_F(DebugConsoleTest, AnUnlockOutlivesARestartOnlyWithItsMarkerForTheSamePassword)
{
    struct Case {
        const char *name;
        // Runs while no terminal exists, so the change is first met by the second start.
        std::function<void()> betweenRuns;
        bool stillUnlocked;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, true},
        {"marker removed", [this] { runTask(credentials->remove(DebugUnlockMarker::entryName())); }, false},
        {"password changed", [this] { configure(QStringLiteral("othersecret")); }, false},
        {"password removed", [this] { configure(QString()); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath(QStringLiteral("store.json")));
        credentials = std::make_shared<MemoryCredentialStore>();
        // An earlier case may have left another password, or none, in the settings file.
        configure(consolePassword);
        startTerminal();
        unlock();
        stopTerminal();
        c.betweenRuns();
        startTerminal();
        // The flag alone does not count until its marker has been read.
        ASSERT_TRUE(waitUntil([&] { return debug().isLogin() || stored("debug.isLogin") == false; }));
        EXPECT_EQ(debug().isLogin(), c.stillUnlocked);
        EXPECT_EQ(stored("debug.isLogin"), c.stillUnlocked);
        // While unlocked, five taps open the console at once; otherwise they lead at most to the
        // password dialog.
        tap(5);
        EXPECT_EQ(console() != nullptr, c.stillUnlocked);
        stopTerminal();
    }
}

TEST_F(DebugConsoleTest, TheSwitchMovesEveryClientToTheDevelopmentServerSignsOutAndHoldsAcrossARestart)
{
    startTerminal();
    signIn(production);
    EXPECT_EQ(production.webSocket().admittedCount(), 1);
    unlock();
    SettingsSwitch *toggle = console()->basicTab()->devApiSwitch();
    ASSERT_TRUE(toggle->isEnabled());
    QTest::mouseClick(toggle, Qt::LeftButton);

    // The development set exists because the settings file names a development origin.
    const AppConfig::Endpoints expected = *AppConfig::developmentEndpoints();
    EXPECT_EQ(AppConfig::api(), expected.api);
    EXPECT_EQ(AppConfig::webSocket(), expected.webSocket);
    EXPECT_EQ(AppConfig::appHelpOrigin(), expected.appHelpOrigin);
    // The clients each hold a base address of their own, so changing AppConfig alone would leave
    // them on the old server. The sign-in client uses authApi and the other two use api.
    EXPECT_EQ(HttpUtil::instance().client().settings().baseUrl, expected.api);
    EXPECT_EQ(HttpUtilOld::instance().client().settings().baseUrl, expected.api);
    EXPECT_EQ(AuthUtil::instance().client().settings().baseUrl, expected.authApi);
    EXPECT_EQ(stored("debug.openDevApi"), true);
    EXPECT_EQ(route(), QStringLiteral("/login"));
    EXPECT_FALSE(global().signedIn()());
    // Moves past the delay that follows a sign-out, so the next session begins after it and not
    // within it.
    clock.advanceBy(GlobalService::retireDelay);

    // The next sign-in, its ticket (a ticket of the other server would be
    // refused) and its socket go to the development server, and so does
    // the older client's request with the new tokens.
    development.recordRequests(true);
    signIn(development);
    EXPECT_EQ(development.webSocket().admittedCount(), 1);
    // Still 1, the socket of the first sign-in: the new one did not go to production.
    EXPECT_EQ(production.webSocket().admittedCount(), 1);
    // Recording starts here, so the production count below covers only what is sent from now on.
    production.recordRequests(true);
    const auto older = DependencyContainer::instance().find<ApiProviderOld>(QStringLiteral("ApiProviderOld"));
    EXPECT_TRUE(runTask(older->getBankCard()).success);
    const auto toOlderApi = [](const BackendServer &server) {
        return std::count_if(server.receivedRequests().begin(), server.receivedRequests().end(),
                             [](const BackendRequest &request) { return request.path.contains(u"/api/mob/"); });
    };
    EXPECT_EQ(toOlderApi(development), 1);
    EXPECT_EQ(toOlderApi(production), 0);

    // A restart applies the development set before the stored user signs in.
    stopTerminal();
    // This puts the clients back on the endpoints of the settings file, so the checks below pass
    // only if the start itself reads the stored switch and applies the development set.
    configure(consolePassword);
    startTerminal();
    // Nobody signs in after the restart: the state comes from the stored tokens, which the
    // development server issued.
    EXPECT_TRUE(global().signedIn()());
    EXPECT_EQ(AppConfig::api(), expected.api);
    EXPECT_EQ(HttpUtilOld::instance().client().settings().baseUrl, expected.api);
    ASSERT_TRUE(waitUntil([&] { return socket() && socket()->isConnected()(); }));
    // One admission before the restart and one after it.
    EXPECT_EQ(development.webSocket().admittedCount(), 2);
    EXPECT_EQ(route(), QStringLiteral("/home"));
}

TEST_F(DebugConsoleTest, WithTheSwitchOffAStartReappliesProductionWithoutSigningOut)
{
    startTerminal();
    signIn(production);
    applyEndpoints(*AppConfig::developmentEndpoints());
    stopTerminal();
    configure(consolePassword);
    // The clients are moved without the switch, so nothing stored asks for development. The start
    // then finds them on the wrong server and has to bring them back to production itself.
    applyEndpoints(*AppConfig::developmentEndpoints());
    startTerminal();
    EXPECT_EQ(AppConfig::api(), AppConfig::productionEndpoints().api);
    EXPECT_EQ(HttpUtilOld::instance().client().settings().baseUrl, AppConfig::productionEndpoints().api);
    // Going back to production here is not a switch made by the user, so the session is kept.
    EXPECT_TRUE(global().signedIn()());
    EXPECT_EQ(route(), QStringLiteral("/home"));
    // The flag has to be present and false; one that was never written would not compare equal.
    EXPECT_EQ(stored("debug.openDevApi"), false);
}

TEST_F(DebugConsoleTest, TheHeartbeatRowTurnsRedAfterThirtySeconds)
{
    startTerminal();
    // Set before signing in, so that no reply renews the time of the last heartbeat while the
    // clock is moved.
    production.webSocket().setAnswerKeepAlive(false);
    signIn(production);
    unlock();
    HeartbeatTimeWidget *row = console()->socketTab()->heartbeat();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->row().label, QStringLiteral("距上次心跳"));
    // Whole seconds since the last heartbeat, rounded down. If 4 have passed, the clock moves by
    // 30 - 4 = 26 and the row reads exactly 30.
    const qint64 sinceKeep = (clock.nowMs() - *socket()->lastKeepMs()) / 1000;
    clock.advanceBy(std::chrono::seconds(30 - sinceKeep));
    EXPECT_EQ(row->row().value, QStringLiteral("30"));
    // Thirty seconds are still green and the row turns red at 31, so the limit itself is within
    // the allowed time.
    EXPECT_EQ(row->row().tone, DebugRowTone::green);
    clock.advanceBy(1s);
    EXPECT_EQ(row->row().value, QStringLiteral("31"));
    EXPECT_EQ(row->row().tone, DebugRowTone::red);
}

TEST_F(DebugConsoleTest, TheFiveTestButtonsActOnTheLiveConnection)
{
    startTerminal();
    signIn(production);
    unlock();
    DebugSocketTab *tab = console()->socketTab();
    ASSERT_NE(tab->actions(), nullptr);
    const auto press = [&](DebugSocketActions::Action action) { tab->actions()->button(action)->click(); };
    WebSocketPeer &peer = production.webSocket();

    // A keep-alive goes out; its reply is counted, as the console is unlocked.
    peer.clearReceived();
    // Replies may have been counted before the press, so the test looks for one more than this and
    // not for a fixed number.
    const qint64 replies = socket()->keepReceiveCount()();
    press(DebugSocketActions::Action::sendKeepAlive);
    EXPECT_EQ(toast(), notice("提示", "已发送心跳消息"));
    ASSERT_TRUE(waitUntil([&] { return socket()->keepReceiveCount()() == replies + 1; }));
    // Frames the connection sends of its own accord (its subscriptions) may
    // arrive meanwhile; the press sends exactly one keep-alive.
    qsizetype keepAlives = 0;
    for (const WebSocketPeer::Received &frame : peer.received())
        keepAlives += frame.bytes.contains("\"action\":1") ? 1 : 0;
    EXPECT_EQ(keepAlives, 1);
    EXPECT_EQ(tab->row(QStringLiteral("接收次数"))->row().value, QString::number(replies + 1));

    // Moves the clock away from the last heartbeat, so the reset has a visible effect.
    clock.advanceBy(5s);
    press(DebugSocketActions::Action::resetKeepTime);
    EXPECT_EQ(socket()->lastKeepMs(), clock.nowMs());
    EXPECT_EQ(toast(), notice("提示", "已重置心跳时间"));

    // With the network up and the link open, the check only reports.
    press(DebugSocketActions::Action::checkNetwork);
    EXPECT_EQ(toast(), notice("提示", "网络正常，WebSocket 已连接"));

    press(DebugSocketActions::Action::disconnect);
    // The terminal's own side is closed as soon as the button is pressed, while the server learns
    // of it later and has to be waited for.
    EXPECT_FALSE(socket()->isConnected()());
    EXPECT_EQ(tab->row(QStringLiteral("连接状态"))->row().value, QStringLiteral("未连接"));
    EXPECT_EQ(toast(), notice("提示", "已手动断开连接，将自动重连"));
    ASSERT_TRUE(waitUntil([&] { return !peer.hasClient(); }));

    // Without a network the check only warns and leaves the link down. Nothing reacts to the
    // change of kinds before the button is pressed.
    connectivity->kinds = {ConnectivityKind::none};
    press(DebugSocketActions::Action::checkNetwork);
    EXPECT_EQ(toast(), notice("警告", "当前无网络连接"));
    EXPECT_FALSE(socket()->isConnected()());

    connectivity->kinds = {ConnectivityKind::wifi};
    press(DebugSocketActions::Action::checkNetwork);
    EXPECT_EQ(toast(), notice("提示", "检测到网络可用，触发重连..."));
    ASSERT_TRUE(waitUntil([&] { return socket()->isConnected()(); }));
    // One admission from signing in and one from this check.
    EXPECT_EQ(peer.admittedCount(), 2);

    press(DebugSocketActions::Action::reconnect);
    // Both conditions are needed: the link was already up before the press, so isConnected alone
    // could be true for the old connection. The third admission shows that a new one was made.
    ASSERT_TRUE(waitUntil([&] { return peer.admittedCount() == 3 && socket()->isConnected()(); }));
    ASSERT_TRUE(waitUntil([&] { return toast() == notice("提示", "已触发手动重连"); }));
    // The server has admitted three connections by now, but the row reads 1 after a manual
    // reconnect, so it is not a total since signing in.
    EXPECT_EQ(tab->row(QStringLiteral("连接次数"))->row().value, QStringLiteral("1"));
}

} // namespace
} // namespace tavrin
