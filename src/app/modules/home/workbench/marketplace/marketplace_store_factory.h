#pragma once

#include "app/modules/home/workbench/marketplace/marketplace_session.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"

#include <memory>

namespace tavrin {

class DependencyContainer;
class KeyValueStore;

// A store wired to the account signed in now: its persisted state in that
// account's local storage, the session stamp taken now, and the
// marketplace origin, which is the production application API base of the
// configuration (AppConfig::productionEndpoints().api): the debug
// console's endpoint switch does not move it.
std::unique_ptr<RemoteStrategyMarketplaceStore> createMarketplaceStore();
// The same over a given container and key-value store (tests).
std::unique_ptr<RemoteStrategyMarketplaceStore> createMarketplaceStore(DependencyContainer &container,
                                                                        KeyValueStore &storage);

// The session function of a store made now: the empty session once the
// session stamp moved on (another sign-in, a sign-out, a new token) or
// when no user record service is registered; otherwise the stored user id
// and "<token type or Bearer> <access token>".
MarketplaceSessionProvider marketplaceSessionFunction(DependencyContainer &container);

} // namespace tavrin
