#pragma once

#include "app/widgets/shell/backend_config_file.h"
#include "app/config/app_config.h"
#include "app/config/app_config_file.h"
#include "app/dataSdk/utils/silent_error_sections.h"
#include "app/modules/account/login/controllers/login_logic.h"
#include "app/modules/account/login/views/login_auth_pane.h"
#include "app/modules/account/login/views/login_page.h"
#include "app/modules/account/login/views/login_submit_button.h"
#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/otp/views/otp_code_cells.h"
#include "app/modules/account/otp/views/otp_page.h"
#include "app/modules/account/otp/views/otp_sheet.h"
#include "app/modules/account/signup/views/signup_page.h"
#include "app/modules/start/controllers/start_controller.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/global/endpoint_switch.h"
#include "app/services/global/global_service.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "app/localization/key_translator.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/other/password_input.h"
#include "app/widgets/shell/tavrin_desk_app.h"
#include "app/widgets/shell/terminal_startup.h"
#include "app/widgets/toast/snack_bar.h"
#include "app/widgets/toast/toast_host.h"
#include "app/utils/format/key_text.h"
#include "backend/server/backend_server.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin::test {

// The terminal from its start-up on, against the local back end, shown on
// the real sign-in page: a bare home page (built by later work), its store
// in a temporary folder, tokens in memory and virtual time. The back end's
// demo password follows the terminal's password rule.
//
// The application API may be routed through "/scripted": an operation
// served there answers as the test says, every other one is passed on to
// the back end's own answer.
class LoginFlowFixture : public ::testing::Test {
protected:
    static constexpr char demoPassword[] = "DemoPass1";
    static constexpr char scriptedBase[] = "/scripted";

    static BackendSettings settings()
    {
        BackendSettings values = BackendSettings::inProcess();
        values.demoUser.password = QString::fromLatin1(demoPassword);
        // Short sessions, so that a test reaches the end of one with little
        // virtual time (every other flow ends long before).
        values.accessTokenLifetimeSeconds = 600;
        return values;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        KeyTranslator::install();
        DirectDesktopHttpOverrides::install();
        ASSERT_NE(backend.listenOnLoopback(), 0);
        AppConfig::resetForTesting();
        endpoints = endpointsOf(backend);
        applyEndpoints(endpoints);
        KeyValueStore::resetDefaultContainerForTesting();
        passScriptedCallsOn();
    }

    void TearDown() override
    {
        stopTerminal();
        AccountStateReader::setRegisteredLookup({});
        AppConfig::resetForTesting();
    }

    AppConfig::Endpoints endpointsOf(const BackendServer &server) { return test::endpointsViaConfigFile(dir, server); }

    // The application API's path on the back end ("/tavrin-bff-app").
    QString apiPath() const { return QUrl(endpoints.api).path(); }

    void passScriptedCallsOn()
    {
        backend.routes().addFallback(QString::fromLatin1(scriptedBase) + QLatin1Char('/'), [this](const BackendRequest &call) {
            BackendRequest real = call;
            real.path = apiPath() + call.path.mid(int(qstrlen(scriptedBase)));
            real.encodedPath = apiPath() + call.encodedPath.mid(int(qstrlen(scriptedBase)));
            return backend.answer(real);
        });
    }

    // Serves the operation (the path after "/app-api/v1/") through the
    // script from now on.
    void script(const QString &operation, BackendHandler handler)
    {
        backend.routes().add("POST", QString::fromLatin1(scriptedBase) + QStringLiteral("/app-api/v1/") + operation,
                             std::move(handler));
        AppConfig::Endpoints scripted = endpoints;
        scripted.api = backend.origin().toString() + QString::fromLatin1(scriptedBase);
        applyEndpoints(scripted);
    }

    // As at process end; the next start finds an empty store and
    // credential store.
    void stopTerminal()
    {
        window.reset();
        DependencyContainer::instance().reset();
        KeyValueStore::resetDefaultContainerForTesting();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile::remove(dir.filePath(QStringLiteral("store.json")));
        credentials = std::make_shared<MemoryCredentialStore>();
    }

    // Starts the terminal and lets the start screen lead to sign-in.
    void startOnSignIn(QSize size = QSize(1280, 800))
    {
        startTerminal(size);
        ASSERT_EQ(route(), QStringLiteral("/login"));
        ASSERT_NE(page(), nullptr);
        // The start-up's quiet loads silence every notice while they run.
        ASSERT_TRUE(waitUntil([] { return SilentErrorSections::openCount() == 0; }));
    }

    // As at process end, keeping the store and the credentials: the next
    // start restores the session.
    void restartTerminal()
    {
        window.reset();
        DependencyContainer::instance().reset();
        KeyValueStore::resetDefaultContainerForTesting();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        startTerminal(QSize(1280, 800));
    }

    // Opens and shows the root window and lets the start screen go on.
    void startTerminal(QSize size)
    {
        TerminalStartup::Options options;
        options.credentials = credentials;
        options.storeFile = dir.filePath(QStringLiteral("store.json"));
        options.documentsFolder = dir.path();
        options.companyName = QStringLiteral("Flow Test Markets");
        // The build's bundle carries the built-in Python runtime.
        options.quantRuntimeDirectory = buildPath(QStringLiteral("bundle/Resources/quant_runtime"));
        options.moreRoutes.push_back({QStringLiteral("/home"), [](const QVariant &) {
                                          auto page = std::make_unique<QWidget>();
                                          page->setObjectName(QStringLiteral("/home"));
                                          return page;
                                      },
                                      {}});
        window = runTask(TerminalStartup::openRootWindow(std::move(options)));
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->resize(size);
        window->show();
        clock.advanceBy(StartController::bootWait);
    }

    QString route() const { return window->navigator().currentRoute()(); }
    LoginPage *page() const { return qobject_cast<LoginPage *>(window->navigator().currentPage()); }
    LoginAuthPane *pane() const { return page()->authPane(); }
    LoginLogic &logic() const { return *page()->logic(); }
    GlobalService &global() { return *DependencyContainer::instance().find<GlobalService>(); }
    UserInfoService &users() { return *DependencyContainer::instance().find<UserInfoService>(); }
    QString toastText() const { return window->findChild<ToastHost *>()->currentText(); }

    void typeAccount(const QString &text)
    {
        AccountInput *account = pane()->accountInput();
        QLineEdit *editor = account->emailField() ? account->emailField()->editor() : nullptr;
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text);
    }
    void typePassword(const QString &text) { QTest::keyClicks(pane()->passwordInput()->field()->editor(), text); }
    void pressSignIn() { QTest::mouseClick(pane()->submitButton(), Qt::LeftButton); }

    void typeDemoAccount()
    {
        typeAccount(backend.settings().demoUser.username);
        typePassword(QString::fromLatin1(demoPassword));
    }

    // Signs a new account up through the sign-up dialog of the sign-in
    // page, with the back end's one-time code, and waits for the sign-up's
    // snack.
    void signUp(const QString &account, const QString &password)
    {
        QTest::mouseClick(pane()->createAccountButton(), Qt::LeftButton);
        SignupPage *signup = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (signup = window->findChild<SignupPage *>()) != nullptr; }));
        QTest::keyClicks(signup->accountInput()->emailField()->editor(), account);
        QTest::keyClicks(signup->passwordInput()->field()->editor(), password);
        QTest::keyClicks(signup->confirmInput()->field()->editor(), password);
        signup->termsBox()->setChecked(true);
        signup->registerButton()->click();
        OtpSheet *sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<OtpSheet *>()) != nullptr && sheet->isVisible(); }));
        QTest::keyClicks(sheet->page()->cells()->editor(), backend.settings().oneTimeCode);
        ASSERT_TRUE(waitUntil([&] {
            const SnackBar *snack = SnackBar::of(window.get());
            return snack && snack->currentText() == keyText(QStringLiteral("successTip_register"));
        }));
    }

    // Waits until the sign-in in flight has ended.
    bool signInEnded() { return waitUntil([&] { return !page() || !logic().isLoading()(); }); }

    // The token requests received while recording.
    QList<BackendRequest> tokenRequests() const
    {
        QList<BackendRequest> found;
        for (const BackendRequest &request : backend.receivedRequests()) {
            if (request.path.endsWith(QStringLiteral("/oauth2/token")))
                found << request;
        }
        return found;
    }

    // Nothing of an account is kept: no tokens in memory or in the
    // credential store, no user record.
    void expectNothingStored()
    {
        EXPECT_FALSE(users().storedAccessToken().has_value());
        EXPECT_FALSE(users().getOne(UserStoreKey::id).has_value());
        EXPECT_FALSE(users().getOne(UserStoreKey::nickName).has_value());
        EXPECT_TRUE(credentials->entries().isEmpty());
    }

    QTemporaryDir dir;
    VirtualClock clock;
    Clock::Override clockOverride{clock};
    BackendServer backend{settings()};
    AppConfig::Endpoints endpoints;
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::unique_ptr<TavrinDeskApp> window;
};

} // namespace tavrin::test
