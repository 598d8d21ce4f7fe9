#pragma once

#include "app/services/account/account_local_storage.h"

namespace tavrin {

// The map of one account storage key whose entries are keyed by strategy
// id, as the strategy stores read it.
class StrategyKeyedStorage {
public:
    // A copy of the stored map (copy on write, so cheap until changed), or
    // an empty map when nothing or something else is stored.
    static JsonObject entries(const AccountLocalStorage &storage, const QString &key);
};

} // namespace tavrin
