/*
 * Builds the settings screens over one shared demo account. The screen functions go through
 * withSignedInDemo first, which points the app at the context's back end, registers the services
 * still missing from the process-wide DependencyContainer and writes the demo user's fields; the
 * page is built after that. Because the container outlives a single screen, services registered
 * for one screen are reused by the next, while the user's fields are written again on each call.
 */
#include "screenshots/settings_security_gallery.h"

#include "app/config/app_config.h"
#include "app/modules/settings/about/controllers/about_logic.h"
#include "app/modules/settings/about/views/about_page.h"
#include "app/modules/settings/centre/views/settings_page.h"
#include "app/modules/settings/security/controllers/security_logic.h"
#include "app/modules/settings/security/views/page_reset_password.h"
#include "app/modules/settings/security/views/security_page.h"
#include "app/modules/settings/system/views/language_setting_page.h"
#include "app/modules/settings/system/views/system_page.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/global/global_service.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"
#include "screenshots/account_flows_gallery.h"
#include "screenshots/screen_context.h"

#include <QCoroTask>
#include <QDir>

namespace tavrin {

namespace {

// Fixed answers in place of the machine's own, so the about page reads the same wherever it is
// built. The lambdas that are coroutines capture nothing, so their tasks do not depend on the
// lambda objects staying alive.
AboutLogic::Sources demoAboutSources()
{
    return {[]() -> QCoro::Task<AboutLogic::PackageInfo> {
                co_return AboutLogic::PackageInfo{QStringLiteral("1.4.0"), QStringLiteral("64")};
            },
            []() -> QCoro::Task<AboutLogic::DeviceInfo> {
                co_return AboutLogic::DeviceInfo{QStringLiteral("linux"), QStringLiteral("Debian GNU/Linux 12 (bookworm)")};
            },
            [] { return AppLocale(QStringLiteral("en"), QStringLiteral("US")); },
            [] { return AppLocale(QStringLiteral("pt"), QStringLiteral("BR")); }};
}

} // namespace

// The demo user as a sign-in would have stored it, with the global
// service the system and security pages work through.
DependencyContainer &withSignedInDemo(const ScreenContext &context)
{
    useAccountBackend(context);
    AppConfig::setStaticResourceOrigin(context.backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash));
    DependencyContainer &container = DependencyContainer::instance();
    // The store has to be open before UserInfoService takes the default container below. Opening
    // is a coroutine, so waitFor blocks here until it has finished.
    if (!KeyValueStore::hasDefaultContainer())
        QCoro::waitFor(KeyValueStore::openDefaultContainer(
            QDir::temp().filePath(QStringLiteral("settings-security-gallery.json"))));
    if (!container.isRegistered<UserInfoService>())
        container.put<UserInfoService>(std::make_shared<UserInfoService>(KeyValueStore::defaultContainer(),
                                                                         std::make_shared<MemoryCredentialStore>()));
    if (!container.isRegistered<GlobalService>())
        container.put<GlobalService>(std::make_shared<GlobalService>(GlobalService::Options{.accountServices = {}}),
                                     {.permanent = true});
    const auto users = container.find<UserInfoService>();
    // These run on each call, outside the guards above, so a value changed by an earlier screen is
    // set back before the next page is built.
    users->updateOne(UserStoreKey::nickName, QStringLiteral("Avery Chen"));
    users->updateOne(UserStoreKey::email, QStringLiteral("demo@tavrin.test"));
    users->updateOne(UserStoreKey::mobile, QStringLiteral("+819012345678"));
    users->updateOne(UserStoreKey::language, QStringLiteral("en"));
    users->updateOne(UserStoreKey::publicInfo, true);
    return container;
}

std::unique_ptr<QWidget> settingsCentreScreen(const ScreenContext &context)
{
    return std::make_unique<SettingsPage>(withSignedInDemo(context), [](SettingsDestination) {}, [] {});
}

std::unique_ptr<QWidget> securityPageScreen(const ScreenContext &context)
{
    return std::make_unique<SecurityPage>(withSignedInDemo(context));
}

std::unique_ptr<QWidget> changePasswordScreen(const ScreenContext &context)
{
    // This function does not register SecurityLogic itself: the find below counts on the security
    // page having been built first. The owner page is a local and goes on return, after the
    // password page exists.
    SecurityPage owner(withSignedInDemo(context));
    return SecurityPage::changePasswordPage(DependencyContainer::instance().find<SecurityLogic>());
}

std::unique_ptr<QWidget> systemPageScreen(const ScreenContext &context)
{
    return std::make_unique<SystemPage>(withSignedInDemo(context));
}

std::unique_ptr<QWidget> languagePageScreen(const ScreenContext &context)
{
    // Called for its effects alone; the page takes its settings directly, and their "en" matches
    // the language stored for the demo user.
    withSignedInDemo(context);
    return std::make_unique<LanguageSettingPage>(
        LanguageSettingPage::Settings{QStringLiteral("en"), [](const QString &) {}, [] {}});
}

std::unique_ptr<QWidget> aboutPageScreen(const ScreenContext &context)
{
    DependencyContainer &container = withSignedInDemo(context);
    // The demo logic goes in before the page is built from the container; a later call keeps the
    // one already registered.
    if (!container.isRegistered<AboutLogic>())
        container.put<AboutLogic>(std::make_shared<AboutLogic>(demoAboutSources()));
    return std::make_unique<AboutPage>(container);
}

} // namespace tavrin
