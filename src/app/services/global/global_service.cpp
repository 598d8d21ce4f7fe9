/*
 * Keeps the look, language and session of the application, and turns changes of one observable
 * flag into the sign-in and sign-out sequences. setSignedIn changes or refreshes signedIn_, the
 * watcher subscribed in onInit passes the value to logicStateEvent, and that runs one of the two
 * sequences. userId_ is the account asked for and boundUserId_ the one whose services were last
 * made; comparing them decides whether a sign-in has work to do. Retiring has two steps, capturing
 * functions for the instances registered at that moment and running them, so that a sign-out can
 * delay the second step.
 */
#include "app/services/global/global_service.h"

#include "app/localization/translation_locale.h"
#include "app/services/debug/debug_service.h"
#include "app/services/global/locale_type.h"
#include "app/services/social_config/api_social_config_sender.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/async/quiet_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/app_layout_settings.h"
#include "app/utils/desktop/desktop_ui_mode_settings.h"
#include "app/utils/log/log.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/storage/key_value_store.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace tavrin {

namespace {

// These texts name values already on users' disks. Changing one makes start-up miss the stored
// choice and take its fallback.
const QString themeModeKey = QStringLiteral("AppStateStoreKey.themeMode");
const QString localeKey = QStringLiteral("AppStateStoreKey.locale");

// A missing, non-string or empty value reads as none, so callers need only one fallback.
std::optional<QString> storedText(const KeyValueStore &storage, const QString &key)
{
    const std::optional<JsonValue> value = storage.read(key);
    if (!value || !value->isString() || value->asString().isEmpty())
        return std::nullopt;
    return value->asString();
}

// "ja_JP" -> ja, JP; "ja" -> ja without a country.
AppLocale parseLocaleCode(const QString &text)
{
    // split gives at least one part even without an underscore, so at(0) is valid; parts after the
    // second are ignored.
    const QStringList parts = text.split(QLatin1Char('_'));
    return parts.size() >= 2 ? AppLocale(parts.at(0), parts.at(1)) : AppLocale(parts.at(0));
}

// An account's first loads never stop its sign-in: each failure, thrown at
// once or later, ends its guard normally.
void startGuarded(std::function<QCoro::Task<void>()> load, const QString &name)
{
    startDetached(awaitQuietly(std::move(load), QStringLiteral("GlobalService: the first load of ") + name),
                  QStringLiteral("a first load after sign-in"));
}

} // namespace

GlobalService::GlobalService() : GlobalService(Options{}) {}

GlobalService::GlobalService(Options options) : options_(std::move(options)) {}

GlobalService::~GlobalService() = default;

// ---- start ------------------------------------------------------------------

void GlobalService::onInit()
{
    // initTheme and initLocale dereference storage_, so it is set before them.
    storage_ = &KeyValueStore::defaultContainer();
    initTheme();
    initLayout();
    initDesktopUiMode();
    initLocale();
    initVersion();

    DependencyContainer &container = DependencyContainer::instance();
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the object, so
    // this registration cannot move into the constructor.
    container.put<HttpAppState>(std::static_pointer_cast<HttpAppState>(shared_from_this()), {.permanent = true});
    if (const auto users = userInfo()) {
        users->setHooks(this);
        users->setSocialConfigSender(std::make_shared<ApiSocialConfigSender>());
    }

    DebugService::install();

    // Subscribed before checkLogin: its setSignedIn(true) for a stored user would otherwise change
    // the flag with no watcher to run the sign-in sequence.
    signedInWatch_ = signedIn_.subscribe([this](bool signedIn) { logicStateEvent(signedIn); });
    checkLogin();
}

void GlobalService::onClose()
{
    // The watcher's callback and the user record both hold a plain pointer to this object, so both
    // ties are cut here.
    signedInWatch_.cancel();
    retireTimers_.clear();
    if (const auto users = userInfo())
        users->setHooks(nullptr);
}

void GlobalService::initTheme()
{
    // Dark is the result both for a missing entry and for text that fromText does not recognise.
    const std::optional<QString> stored = storedText(*storage_, themeModeKey);
    themeMode_ = stored ? ThemeModeHelper::fromText(*stored).value_or(ThemeMode::dark) : ThemeMode::dark;
}

void GlobalService::initLayout()
{
    layoutType_ = AppLayoutSettings::type();
}

void GlobalService::initDesktopUiMode()
{
    desktopUiMode_ = DesktopUiModeSettings::mode();
}

void GlobalService::initLocale()
{
    applyLocale(resolveStartupLocale());
}

AppLocale GlobalService::resolveStartupLocale() const
{
    // The stored choice wins, then the user record's language, then the device's. A record holding
    // "system" falls through to the device, but an unknown code such as "fr" does not: getType
    // maps it to en, and en_US is returned.
    if (const std::optional<QString> stored = storedText(*storage_, localeKey))
        return LocaleTypeHelper::normalizeLocale(parseLocaleCode(*stored));
    if (const auto users = userInfo()) {
        const std::optional<JsonValue> language = users->getOne(UserStoreKey::language);
        if (language && language->isString() && !language->asString().isEmpty()
            && language->asString() != LocaleTypeHelper::code(LocaleType::system))
            return LocaleTypeHelper::locale(LocaleTypeHelper::getType(language->asString()));
    }
    return LocaleTypeHelper::normalizeLocale(deviceLocale());
}

AppLocale GlobalService::deviceLocale() const
{
    // Only the first preferred language counts. With "fr-FR" before "ja-JP" the result is French,
    // which normalizeLocale turns into en_US; Japanese is not tried.
    const QStringList preferred =
        options_.preferredLocales ? options_.preferredLocales() : QLocale::system().uiLanguages();
    if (!preferred.isEmpty())
        return AppLocale::fromName(preferred.first());
    return AppLocale::fromQLocale(QLocale::system());
}

void GlobalService::applyLocale(const AppLocale &locale)
{
    // Writes nothing to the store, so start-up can apply a device language without turning it into
    // a stored choice.
    locale_ = locale;
    TranslationLocale::apply(locale);
}

void GlobalService::initVersion()
{
    version_ = QStringLiteral(" ") + QCoreApplication::applicationVersion();
}

// A stored id alone is not a session: without the access token (as the
// user record reports it after the credential restore) every request would
// fail and sign out again, so both must be there.
void GlobalService::checkLogin()
{
    const auto users = userInfo();
    if (!users)
        return;
    const std::optional<JsonValue> id = users->getOne(UserStoreKey::id);
    const std::optional<QString> token = users->storedAccessToken();
    if (!id || jsonTextForm(*id).isEmpty() || !token || token->isEmpty())
        return;
    // Set before the flag, so that signInSequence binds this id without reading the record again.
    userId_ = jsonTextForm(*id);
    setSignedIn(true);
}

// ---- look and language ------------------------------------------------------

void GlobalService::changeTheme(ThemeMode mode)
{
    themeMode_ = mode;
    startDetached(KeyValueStore::defaultContainer().write(themeModeKey, ThemeModeHelper::text(mode)),
                  QStringLiteral("storing the theme mode"));
}

void GlobalService::changeLocale(bool followSystem, const AppLocale &locale)
{
    // Normalised before storing, so only offered locales are saved: zh_TW becomes zh_CN, the store
    // gets "zh_CN" and the user record "zh".
    AppLocale next = LocaleTypeHelper::normalizeLocale(locale);
    KeyValueStore &storage = KeyValueStore::defaultContainer();
    const auto users = userInfo();
    if (followSystem) {
        // resolveStartupLocale reads this key first, so a value left here would override the
        // system language at the next start. The locale passed in is not used in this branch.
        startDetached(storage.remove(localeKey), QStringLiteral("removing the stored language"));
        next = LocaleTypeHelper::normalizeLocale(deviceLocale());
        if (users)
            users->updateOne(UserStoreKey::language, LocaleTypeHelper::code(LocaleType::system));
    } else {
        // The underscore form is what parseLocaleCode splits again at start-up.
        const QString code = next.languageCode() + QLatin1Char('_') + next.countryCode().value_or(QString());
        startDetached(storage.write(localeKey, code), QStringLiteral("storing the language"));
        if (users)
            users->updateOne(UserStoreKey::language, next.languageCode());
    }
    applyLocale(next);
}

void GlobalService::applyRecordLanguage(const QString &languageCode)
{
    // For system the locale passed on is only a placeholder, since changeLocale asks the device
    // instead. An unknown code ends as en, and changeLocale writes that back to the record.
    const LocaleType type = LocaleTypeHelper::getType(languageCode);
    changeLocale(type == LocaleType::system, LocaleTypeHelper::locale(type));
}

QCoro::Task<void> GlobalService::changeDesktopUiMode(DesktopUiMode mode)
{
    if (mode == desktopUiMode_())
        co_return;
    desktopUiMode_ = mode;
    co_await DesktopUiModeSettings::setMode(mode);
}

QCoro::Task<void> GlobalService::updateDeviceToken()
{
    co_return;
}

QString GlobalService::languageTag() const
{
    // Joined with a hyphen, "ja-JP", unlike the stored "ja_JP"; without a country it is the
    // language alone.
    const AppLocale &current = locale_();
    return current.countryCode() ? current.languageCode() + QLatin1Char('-') + *current.countryCode()
                                 : current.languageCode();
}

// ---- account life cycle -----------------------------------------------------

void GlobalService::setSignedIn(bool signedIn)
{
    // Assigning true over true would not reach the watcher. With account A bound, setUserId(B) and
    // then setSignedIn(true) takes the refresh, and signInSequence finds that B differs from A.
    if (signedIn && signedIn_())
        signedIn_.refresh();
    else
        signedIn_ = signedIn;
}

void GlobalService::addAccountHooks(AccountHooks hooks)
{
    // The list is read when a sequence runs, so hooks added after a sign-in miss that sign-in's
    // first loads but still take part in its sign-out.
    accountHooks_.push_back(std::move(hooks));
}

void GlobalService::logicStateEvent(bool signedIn)
{
    if (signedIn)
        signInSequence();
    else
        signOutSequence();
}

void GlobalService::signInSequence()
{
    std::optional<QString> id = userId_;
    if (!id) {
        const auto users = userInfo();
        const std::optional<JsonValue> stored = users ? users->getOne(UserStoreKey::id) : std::nullopt;
        if (stored && !jsonTextForm(*stored).isEmpty())
            id = jsonTextForm(*stored);
    }
    // A repeated sign-in of the bound user stops here and keeps the running services. Sign-out
    // resets boundUserId_, so the same user can be bound again afterwards.
    if (!id || id == boundUserId_)
        return;

    // Retires at once whatever is still registered. If B signs in 100 ms after A signed out, A's
    // services go here, before B's are made, although A's timer is still pending.
    cleanupAccountServices();
    boundUserId_ = id;
    // The id may have come from the user record; noticesAtLogin reads it through userId(), so it
    // must be set before the first loads start.
    userId_ = id;
    for (const AccountServiceRow &row : options_.accountServices) {
        try {
            row.create(*id);
        } catch (const std::exception &error) {
            // Later rows look up the earlier ones: the account goes on
            // without the rest of its services.
            Log::e(QStringLiteral("GlobalService: %1 could not be made for the signed-in account").arg(row.name),
                   &error);
            break;
        }
    }
    startFirstLoads();
    startDetached(updateDeviceToken(), QStringLiteral("the device token"));
}

void GlobalService::startFirstLoads()
{
    struct FirstLoad {
        int rank;
        QString name;
        std::function<QCoro::Task<void>()> load;
    };
    std::vector<FirstLoad> loads;
    // A row whose service could not be made fails its look-up inside the guard.
    for (const AccountServiceRow &row : options_.accountServices) {
        if (row.firstLoad)
            loads.push_back({row.firstLoadRank, row.name, row.firstLoad});
    }
    for (const AccountHooks &hooks : accountHooks_) {
        if (hooks.firstLoad)
            loads.push_back({hooks.firstLoadRank, QStringLiteral("an app-wide service"), hooks.firstLoad});
    }
    // The table's loads arrive with ranks 1, 1, 2, 5, 4 and start as counts, notices, live
    // support, chat pull, wallet. A hook of rank 3 lands between live support and the chat pull,
    // and stability keeps the counts ahead of the notices.
    std::stable_sort(loads.begin(), loads.end(),
                     [](const FirstLoad &a, const FirstLoad &b) { return a.rank < b.rank; });
    for (const FirstLoad &entry : loads)
        startGuarded(entry.load, entry.name);
}

void GlobalService::signOutSequence()
{
    // Cleared before the hooks run, so that they already see no user through userId().
    boundUserId_.reset();
    userId_.reset();
    for (const AccountHooks &hooks : accountHooks_) {
        if (hooks.resetAccountState)
            hooks.resetAccountState();
    }
    if (const auto users = userInfo())
        users->removeUserInfo();
    // Captured now and not when the timer fires, because by then the container may hold the next
    // account's instances.
    std::vector<std::function<void()>> retires = captureAccountCleanup();
    for (const AccountHooks &hooks : accountHooks_) {
        if (hooks.afterUserRemoved)
            startDetached(hooks.afterUserRemoved(), QStringLiteral("the account switch after sign-out"));
    }
    if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
        navigation->replaceAll(QStringLiteral("/login"));
    else
        Log::w(QStringLiteral("GlobalService: no navigation is registered; the sign-out stays on its page"));
    retireLater(std::move(retires));
}

std::vector<std::function<void()>> GlobalService::captureAccountCleanup() const
{
    std::vector<const AccountServiceRow *> rows;
    for (const AccountServiceRow &row : options_.accountServices)
        rows.push_back(&row);
    // The table's ranks 7, 2, 3, 4, 8, 6, 5 are put in ascending order, so the chat store, created
    // first, is retired after the connection and the synchronisation.
    std::stable_sort(rows.begin(), rows.end(), [](const AccountServiceRow *a, const AccountServiceRow *b) {
        return a->retireRank < b->retireRank;
    });
    std::vector<std::function<void()>> retires;
    for (const AccountServiceRow *row : rows)
        retires.push_back(row->captureRetire());
    return retires;
}

void GlobalService::cleanupAccountServices()
{
    for (const std::function<void()> &retire : captureAccountCleanup())
        retire();
}

void GlobalService::retireLater(std::vector<std::function<void()>> retires)
{
    // Fired timers are dropped here and not in their own callback, where erasing the timer could
    // destroy the closure still running. Sign-outs in quick succession can leave several pending.
    retireTimers_.remove_if([](const Timer &timer) { return !timer.isActive(); });
    retireTimers_.push_back(Clock::current().singleShot(retireDelay, [retires = std::move(retires)] {
        for (const std::function<void()> &retire : retires)
            retire();
    }));
}

std::shared_ptr<UserInfoService> GlobalService::userInfo() const
{
    // Looked up on each call and possibly null; every caller checks before using it.
    return DependencyContainer::instance().tryFind<UserInfoService>();
}

} // namespace tavrin
