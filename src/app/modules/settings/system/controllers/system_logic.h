#pragma once

#include "app/services/global/theme_mode.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/desktop/desktop_ui_mode.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tavrin {

class ApiProvider;
class DependencyContainer;
class GlobalService;
class UserInfoService;

// The system settings of the signed-in user: language, theme, desktop UI
// mode, sound effects and the quote flash. Each field mirrors the service
// that applies and stores its setting, from the controller's start on;
// every change goes to that service at once (the language also to the
// server profile, unawaited).
class SystemLogic : public Lifecycle {
public:
    // Whether the operating system asks for a dark look now (for the
    // "follow the system" theme mode).
    using SystemIsDark = std::function<bool()>;

    // The global service, the user record and the API client come from the
    // container.
    SystemLogic(DependencyContainer &container, SystemIsDark systemIsDark);
    ~SystemLogic() override;

    // Changes closer than this to the current flash value are no change.
    static constexpr double flashTolerance = 0.0001;

    // A language code of the offered languages ("system", "zh", "en", ...).
    const Observable<QString> &language() const noexcept { return language_; }
    const Observable<ThemeMode> &themeMode() const noexcept { return themeMode_; }
    const Observable<bool> &isDark() const noexcept { return isDark_; }
    const Observable<bool> &soundEffects() const noexcept { return soundEffects_; }
    // Between 0 and 1.
    const Observable<double> &marketFlashIntensity() const noexcept { return marketFlashIntensity_; }
    const Observable<DesktopUiMode> &desktopUiMode() const noexcept { return desktopUiMode_; }

    // Applies the language (an unknown code applies English) and sends the
    // code as given to the server profile without waiting for it.
    void changeLanguage(const QString &code);
    // Any of the three modes, system included.
    void changTheme(ThemeMode mode);
    // The pages' switch: dark or light, never system.
    void changeThemeEnabled(bool dark);
    // Completes when the mode is stored.
    QCoro::Task<void> changeDesktopUiMode(DesktopUiMode mode);
    // The value already held writes nothing.
    QCoro::Task<void> changeSoundEffects(bool on);
    // Clamped to 0..1; a change below the tolerance writes nothing.
    QCoro::Task<void> changeMarketFlashIntensity(double value);

    bool isDarkTheme(ThemeMode mode) const;

protected:
    void onInit() override;

private:
    std::shared_ptr<GlobalService> global_;
    std::shared_ptr<UserInfoService> userInfo_;
    std::shared_ptr<const ApiProvider> api_;
    SystemIsDark systemIsDark_;

    Observable<QString> language_{QStringLiteral("en")};
    Observable<ThemeMode> themeMode_{ThemeMode::system};
    Observable<bool> isDark_{false};
    Observable<bool> soundEffects_{true};
    Observable<double> marketFlashIntensity_{0.38};
    Observable<DesktopUiMode> desktopUiMode_{DesktopUiMode::full};
};

} // namespace tavrin
