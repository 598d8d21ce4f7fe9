/*
 * Holds the system settings as observables and passes each change on to the service that applies
 * it. onInit() loads the current values from the user store, the global service and the static
 * sound and flash settings; until then the fields hold their defaults. The change methods update
 * the observable and call the service, and the two awaited ones with a comparison first drop
 * values that change nothing. Language alone is also sent to the server, by a detached task.
 */
#include "app/modules/settings/system/controllers/system_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/models/account/user_base_info_dto.h"
#include "app/services/global/global_service.h"
#include "app/services/global/locale_type.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/asset_sound_player/asset_sound_player.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/market_flash_settings.h"
#include "app/utils/log/log.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// The answer is not read: the local change stands whatever the server says.
QCoro::Task<void> sendLanguage(std::shared_ptr<const ApiProvider> api, QString code)
{
    UserBaseInfoDTO body;
    body.language = std::move(code);
    try {
        // A failure ends here with a log entry, since the task is detached and its caller has
        // already moved on.
        co_await api->settingUpdateProfile(body);
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("System settings: the profile did not take the language"), &error);
    }
}

} // namespace

SystemLogic::SystemLogic(DependencyContainer &container, SystemIsDark systemIsDark)
    : global_(container.find<GlobalService>()), userInfo_(container.find<UserInfoService>()),
      api_(container.find<ApiProvider>()), systemIsDark_(std::move(systemIsDark))
{
}

SystemLogic::~SystemLogic() = default;

void SystemLogic::onInit()
{
    // A stored value that is no text counts as none.
    const std::optional<JsonValue> stored = userInfo_->getOne<JsonValue>(UserStoreKey::language);
    // A missing value falls back to the code of the system language.
    language_ = stored && stored->isString() ? stored->asString() : LocaleTypeHelper::code(LocaleType::system);
    themeMode_ = global_->themeMode()();
    // Derived from the mode just loaded, so the mode has to be read first.
    isDark_ = isDarkTheme(themeMode_());
    soundEffects_ = AssetSoundPlayer::enabled();
    marketFlashIntensity_ = MarketFlashSettings::intensity();
    desktopUiMode_ = global_->desktopUiMode()();
}

void SystemLogic::changeLanguage(const QString &code)
{
    const LocaleType type = LocaleTypeHelper::getType(code);
    global_->changeLocale(type == LocaleType::system, LocaleTypeHelper::locale(type));
    // The observable holds the code of the recognised type, not the text passed in. For an unknown
    // code that is the code of the fallback type, while the profile still receives the original
    // text.
    language_ = LocaleTypeHelper::code(type);
    // The task gets its own API pointer and a copy of the code, so it does not need this
    // controller to stay alive.
    startDetached(sendLanguage(api_, code), QStringLiteral("sending the language to the profile"));
}

void SystemLogic::changTheme(ThemeMode mode)
{
    // Both observables are set before the global service is told, so whoever reacts to the service
    // already finds the new values here.
    themeMode_ = mode;
    isDark_ = isDarkTheme(mode);
    global_->changeTheme(mode);
}

void SystemLogic::changeThemeEnabled(bool dark)
{
    changTheme(dark ? ThemeMode::dark : ThemeMode::light);
}

QCoro::Task<void> SystemLogic::changeDesktopUiMode(DesktopUiMode mode)
{
    desktopUiMode_ = mode;
    // A local shared_ptr lives in the coroutine frame, so the service outlasts the await even if
    // this controller is destroyed meanwhile.
    const auto global = global_;
    co_await global->changeDesktopUiMode(mode);
}

QCoro::Task<void> SystemLogic::changeSoundEffects(bool on)
{
    if (on == soundEffects_())
        co_return;
    soundEffects_ = on;
    co_await AssetSoundPlayer::setEnabled(on);
}

QCoro::Task<void> SystemLogic::changeMarketFlashIntensity(double value)
{
    // NaN clamps to nothing sensible: it is no change.
    if (std::isnan(value))
        co_return;
    // Clamping comes before the comparison, so out-of-range input is judged by what would be
    // stored: with 1.0 held, 1.7 becomes 1.0, the difference is 0 and nothing is written.
    const double clamped = std::clamp(value, 0.0, 1.0);
    if (std::abs(clamped - marketFlashIntensity_()) < flashTolerance)
        co_return;
    marketFlashIntensity_ = clamped;
    co_await MarketFlashSettings::setIntensity(clamped);
}

bool SystemLogic::isDarkTheme(ThemeMode mode) const
{
    switch (mode) {
    case ThemeMode::dark: return true;
    case ThemeMode::light: return false;
    case ThemeMode::system: break;
    }
    // Reached for the system mode; without a callback the look counts as light.
    return systemIsDark_ && systemIsDark_();
}

} // namespace tavrin
