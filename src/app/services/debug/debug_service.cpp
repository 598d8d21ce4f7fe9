/*
 * Holds the debug console's unlock and switches in memory and mirrors their changes to the
 * key-value store. onInit() reads the stored flags, starts the unlock check in the background and
 * applies an endpoint set; login() and the onChange methods later alter that state and store it.
 * An unlock goes through two stores: the marker is written to the credential store first, and the
 * flag is stored as true only if that worked. Coroutines hold a watch on alive_ and test it after
 * a wait before touching members again.
 */
#include "app/services/debug/debug_service.h"

#include "app/events/listen_only_events.h"
#include "app/services/credentials/credential_store.h"
#include "app/services/debug/debug_unlock_marker.h"
#include "app/services/global/endpoint_switch.h"
#include "app/services/global/global_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/storage/key_value_store.h"

namespace tavrin {

DebugService::DebugService(std::shared_ptr<CredentialStore> credentials) : credentials_(std::move(credentials)) {}

DebugService::~DebugService()
{
    // Covers a service destroyed without onClose(), so that suspended coroutines still see it as
    // gone.
    alive_.end();
}

std::shared_ptr<DebugService> DebugService::install()
{
    DependencyContainer &container = DependencyContainer::instance();
    const auto service = container.put<DebugService>(std::make_shared<DebugService>(), {.permanent = true});
    // The same object under a second type: whoever looks up DebugConsoleState sees this service's
    // unlock.
    container.put<DebugConsoleState>(std::static_pointer_cast<DebugConsoleState>(service), {.permanent = true});
    return service;
}

std::shared_ptr<DebugService> DebugService::maybeTo()
{
    return DependencyContainer::instance().tryFind<DebugService>();
}

bool DebugService::canOpenDevApi()
{
    return AppConfig::developmentEndpoints().has_value();
}

void DebugService::onInit()
{
    // Must come first: getOne() and updateOne() go through this pointer, which is null until now.
    storage_ = &KeyValueStore::defaultContainer();
    loggerEvents_ = eventBus().subscribe<LoggerEvent>([this](const LoggerEvent &) { updateLogs(); });
    // The stored flag alone is an edit away; it counts once its marker
    // has been read back.
    if (getOne(DebugStoreKey::isLogin).value_or(false))
        startDetached(restoreLogin(alive_.watch()), QStringLiteral("the debug console's unlock check"));
    showLogger_ = getOne(DebugStoreKey::showLogger).value_or(false);
    openDevApi_ = getOne(DebugStoreKey::openDevApi).value_or(false);
    // Passing false keeps start-up from signing the user out. The call also writes the switch
    // back, so a stored true becomes false when no development set is configured.
    onChangeOpenDevApi(openDevApi_(), false);
}

void DebugService::onClose()
{
    loggerEvents_.cancel();
    alive_.end();
}

std::optional<bool> DebugService::getOne(DebugStoreKey key) const
{
    try {
        return storage_->read<bool>(debugStoreKeyValue(key));
    } catch (const FormatException &) {
        return std::nullopt; // a hand-edited value of another type counts as absent
    }
}

// The write is started but not awaited, so callers go on before the value is persisted.
void DebugService::updateOne(DebugStoreKey key, bool value)
{
    startDetached(storage_->write(debugStoreKeyValue(key), JsonValue(value)), QStringLiteral("a debug switch's store"));
}

std::shared_ptr<CredentialStore> DebugService::credentials() const
{
    // Looked up at each use, so a store registered after this service was made is still found.
    return credentials_ ? credentials_ : DependencyContainer::instance().tryFind<CredentialStore>();
}

QCoro::Task<void> DebugService::restoreLogin(AliveToken::Watch alive)
{
    const bool marked = co_await DebugUnlockMarker::matches(credentials(), AppConfig::debugConsolePassword());
    // The service may have closed during the read; isLogin_ and storage_ must not be touched then.
    if (alive.expired())
        co_return;
    if (marked) {
        isLogin_ = true;
        co_return;
    }
    // The password changed or went, or the flag was set by hand.
    updateOne(DebugStoreKey::isLogin, false);
    co_await DebugUnlockMarker::remove(credentials());
}

QCoro::Task<bool> DebugService::login(PasswordPrompt prompt)
{
    if (isLogin_)
        co_return true;
    const AliveToken::Watch alive = alive_.watch();
    // Copied before the prompt, so the text is compared with, and the marker made from, the same
    // password.
    const QString password = AppConfig::debugConsolePassword();
    std::optional<QString> entered;
    if (!password.isEmpty() && prompt) {
        auto asking = prompt();
        entered = co_await std::move(asking);
    }
    if (alive.expired())
        co_return false;
    // With no configured password or a cancelled prompt, entered stays empty and this is false,
    // which also locks a console unlocked meanwhile.
    const bool unlocked = entered && DebugUnlockMarker::passwordMatches(*entered, password);
    // Set before storing: if the marker cannot be written, the console is still unlocked for this
    // run, but not after a restart.
    isLogin_ = unlocked;
    co_await storeLogin(unlocked, password);
    co_return unlocked;
}

QCoro::Task<void> DebugService::storeLogin(bool unlocked, QString password)
{
    const AliveToken::Watch alive = alive_.watch();
    const std::shared_ptr<CredentialStore> store = credentials();
    if (!unlocked) {
        // The flag goes first because removing the marker may fail silently.
        updateOne(DebugStoreKey::isLogin, false);
        co_await DebugUnlockMarker::remove(store);
        co_return;
    }
    // The flag is stored only once its marker is: without the marker it
    // would not count after a restart anyway.
    bool marked = false;
    if (store) {
        try {
            co_await DebugUnlockMarker::write(store, password);
            marked = true;
        } catch (const std::exception &) {
        }
    }
    if (!alive.expired())
        updateOne(DebugStoreKey::isLogin, marked);
}

void DebugService::onChangeOpenDevApi(bool value, bool reLogin)
{
    const std::optional<AppConfig::Endpoints> development = AppConfig::developmentEndpoints();
    // For example, value true without a development set gives false: production is applied and
    // false is stored.
    const bool useDevelopment = value && development.has_value();
    openDevApi_ = useDevelopment;
    if (useDevelopment) {
        applyEndpoints(*development);
    } else {
        try {
            applyEndpoints(AppConfig::productionEndpoints());
        } catch (const StateError &) {
            // No configuration installed (tests that set the endpoints by
            // hand): the current set stays.
        }
    }
    updateOne(DebugStoreKey::openDevApi, useDevelopment);
    if (!reLogin)
        return;
    // Only a user who is signed in is signed out; without a registered GlobalService nothing
    // happens.
    if (const auto global = DependencyContainer::instance().tryFind<GlobalService>(); global && global->signedIn()())
        global->setSignedIn(false);
}

void DebugService::onChangeShowLogger(bool value)
{
    showLogger_ = value;
    updateOne(DebugStoreKey::showLogger, value);
}

void DebugService::clearLogs()
{
    if (logs_().isEmpty())
        logs_.refresh();
    else
        logs_ = QStringList();
}

void DebugService::updateLogs()
{
    // The event carries nothing; the line says when it came.
    QStringList lines = logs_();
    // The line is added to a copy and the whole list assigned back, so the change goes through the
    // observable.
    lines << Clock::current().now().toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral(" LoggerEvent");
    logs_ = std::move(lines);
}

} // namespace tavrin
