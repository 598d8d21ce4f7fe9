/*
 * Wires a marketplace store to one account: its HTTP client, the function that tells it who is
 * signed in, its saved state and the way to save it again. The storage scope and the session stamp
 * are both taken during creation, so a store belongs to the account of that moment and a new one
 * is needed after a switch.
 */
#include "app/modules/home/workbench/marketplace/marketplace_store_factory.h"

#include "app/config/app_config.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/services/account/account_local_storage.h"
#include "app/services/account/account_session.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"

namespace tavrin {

// The stamp is captured once, here, and compared at every call. The container is held by pointer
// and must outlive the returned function.
MarketplaceSessionProvider marketplaceSessionFunction(DependencyContainer &container)
{
    return [container = &container, stamp = AccountSession::capture()]() -> MarketplaceSession {
        if (AccountSession::capture() != stamp)
            return {};
        const std::shared_ptr<UserInfoService> users = container->tryFind<UserInfoService>();
        if (!users)
            return {};
        MarketplaceSession session;
        if (const std::optional<JsonValue> id = users->getOne(UserStoreKey::id))
            session.userId = MarketplaceRecords::text(*id);
        // Without a token the authorization stays empty even if a user id was found, and
        // identity() then reports nobody.
        const QString token = users->getOne<QString>(UserStoreKey::token).value_or(QString());
        if (!token.isEmpty())
            session.authorization
                = users->getOne<QString>(UserStoreKey::tokenType).value_or(QStringLiteral("Bearer")) + QLatin1Char(' ') + token;
        return session;
    };
}

std::unique_ptr<RemoteStrategyMarketplaceStore> createMarketplaceStore(DependencyContainer &container,
                                                                        KeyValueStore &storage)
{
    const auto local = std::make_shared<AccountLocalStorage>(storage, AccountLocalScope::current());
    auto api = std::make_unique<HttpMarketplaceApi>(QUrl(AppConfig::productionEndpoints().api),
                                                    marketplaceSessionFunction(container));
    // Nothing saved yet becomes a JSON null for the store's constructor.
    const JsonValue stored = local->read(RemoteStrategyMarketplaceStore::storageKey).value_or(JsonValue());
    // Shares ownership of local, which keeps the storage object alive after this function returns.
    // State is written under the same key it was read from.
    auto persist = [local](JsonObject state) -> QCoro::Task<void> {
        return local->write(RemoteStrategyMarketplaceStore::storageKey, std::move(state));
    };
    return std::make_unique<RemoteStrategyMarketplaceStore>(std::move(api), std::move(persist), stored);
}

std::unique_ptr<RemoteStrategyMarketplaceStore> createMarketplaceStore()
{
    return createMarketplaceStore(DependencyContainer::instance(), KeyValueStore::defaultContainer());
}

} // namespace tavrin
