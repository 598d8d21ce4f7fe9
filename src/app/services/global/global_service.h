#pragma once

#include "app/dataSdk/utils/http_app_state.h"
#include "app/localization/app_locale.h"
#include "app/services/global/account_service_table.h"
#include "app/services/global/theme_mode.h"
#include "app/services/user/user_info_hooks.h"
#include "app/utils/clock/timer.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/desktop/app_layout_type.h"
#include "app/utils/desktop/desktop_ui_mode.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class KeyValueStore;
class UserInfoService;

// The application-wide look, language and signed-in state, and the life
// cycle of the per-account services. Registered permanently at start-up;
// its start (onInit) reads the stored theme, layout, desktop UI mode and
// language, registers it as the HTTP layer's HttpAppState, installs it as
// the user record's hooks and signs in the stored user.
//
// The signed-in flag drives the account: turning true for a user id makes
// and registers that account's services (the rows of the account table,
// in order) and starts their first loads; turning false clears the stored
// user, returns to "/login" and retires the services 300 ms later (at once
// when another id signs in first). The root window follows themeMode,
// locale and desktopUiMode itself and resolves ThemeMode::system.
// UI thread only.
class GlobalService : public Lifecycle,
                      public HttpAppState,
                      public UserInfoHooks,
                      public std::enable_shared_from_this<GlobalService> {
public:
    struct Options {
        AccountServiceTable accountServices = standardAccountServices();
        // The operating system's preferred languages, most preferred first
        // ("de-DE", "en"); empty falls back to the system locale.
        std::function<QStringList()> preferredLocales = {};
    };

    // Steps of app-wide services built elsewhere at the account's edges;
    // each may be empty.
    struct AccountHooks {
        // Sign-out, before the stored user is removed (page data of the account).
        std::function<void()> resetAccountState = {};
        // Sign-out, after the stored user is removed; started, not awaited
        // (the quant binding installs itself again and reports its own failure).
        std::function<QCoro::Task<void>()> afterUserRemoved = {};
        // Sign-in: a first load started among the account services' own,
        // by its rank, and guarded like them (the page service's page data).
        std::function<QCoro::Task<void>()> firstLoad = {};
        int firstLoadRank = 0;
    };

    GlobalService();
    explicit GlobalService(Options options);
    ~GlobalService() override;

    // The delay between the sign-out's return to "/login" and the retire.
    static constexpr std::chrono::milliseconds retireDelay{300};

    const Observable<ThemeMode> &themeMode() const noexcept { return themeMode_; }
    const Observable<AppLayoutType> &layoutType() const noexcept { return layoutType_; }
    const Observable<DesktopUiMode> &desktopUiMode() const noexcept { return desktopUiMode_; }
    const Observable<AppLocale> &locale() const noexcept { return locale_; }
    // A space followed by the application's version (" 1.4.0").
    const Observable<QString> &version() const noexcept { return version_; }
    const Observable<bool> &signedIn() const noexcept { return signedIn_; }

    // The signed-in user's id, or none.
    const std::optional<QString> &userId() const noexcept { return userId_; }
    // The user id whose account services exist now, or none.
    const std::optional<QString> &boundUserId() const noexcept { return boundUserId_; }

    // true signs in, also when already signed in (the watcher runs again
    // and binds the services of a different user id); false signs out
    // only on a change, and on the first assignment.
    void setSignedIn(bool signedIn);
    // The id the next sign-in binds; none lets it read the stored one.
    void setUserId(std::optional<QString> id) { userId_ = std::move(id); }

    // Applies the mode and stores "ThemeMode.<name>".
    void changeTheme(ThemeMode mode);
    // Applies and stores the language: the system's when followSystem
    // (the stored choice is removed), otherwise the given locale's.
    void changeLocale(bool followSystem, const AppLocale &locale);
    // Applies and stores the mode; completes when the store has taken it.
    // The mode already shown changes and writes nothing.
    QCoro::Task<void> changeDesktopUiMode(DesktopUiMode mode);
    // No push token is registered in this system; completes at once.
    QCoro::Task<void> updateDeviceToken();

    void addAccountHooks(AccountHooks hooks);

    // HttpAppState
    QString languageTag() const override;
    bool isSignedIn() const override { return signedIn_(); }
    void setSignedOut() override { setSignedIn(false); }

    // UserInfoHooks
    void signOut() override { setSignedIn(false); }
    void applyRecordLanguage(const QString &languageCode) override;

protected:
    void onInit() override;
    void onClose() override;

private:
    void initTheme();
    void initLayout();
    void initDesktopUiMode();
    void initLocale();
    AppLocale resolveStartupLocale() const;
    AppLocale deviceLocale() const;
    void applyLocale(const AppLocale &locale);
    void initVersion();
    void checkLogin();
    void logicStateEvent(bool signedIn);
    void signInSequence();
    void signOutSequence();
    std::vector<std::function<void()>> captureAccountCleanup() const;
    void cleanupAccountServices();
    void startFirstLoads();
    void retireLater(std::vector<std::function<void()>> retires);

    std::shared_ptr<UserInfoService> userInfo() const;

    Options options_;
    KeyValueStore *storage_ = nullptr;
    std::vector<AccountHooks> accountHooks_;
    Observable<ThemeMode> themeMode_{ThemeMode::system};
    Observable<AppLayoutType> layoutType_{AppLayoutType::card};
    Observable<DesktopUiMode> desktopUiMode_{DesktopUiMode::full};
    Observable<AppLocale> locale_{AppLocale(QStringLiteral("en"), QStringLiteral("US"))};
    Observable<QString> version_;
    Observable<bool> signedIn_{false};
    std::optional<QString> userId_;
    std::optional<QString> boundUserId_;
    // Pending delayed retires; a fired one stays until the next is added.
    std::list<Timer> retireTimers_;
    Subscription signedInWatch_;
};

} // namespace tavrin
