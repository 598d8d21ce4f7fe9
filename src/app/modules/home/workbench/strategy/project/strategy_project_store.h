#pragma once

#include "app/services/account/account_local_storage.h"

#include <QCoroTask>

#include <optional>

namespace tavrin {

// The drafts of one account: one map from strategy id to draft JSON (as
// the draft gives it, binding included) in the account's key-value
// storage. A write takes effect in memory at once and reaches the file on
// the storage's worker, so saves that are not awaited lose nothing.
class StrategyProjectStore {
public:
    static const QString storageKey;

    // Bound to the account current now.
    StrategyProjectStore();
    explicit StrategyProjectStore(AccountLocalStorage storage);

    // Complete when the storage has written.
    QCoro::Task<void> save(QString strategyId, JsonObject draft);
    // The stored value of the id, or nothing.
    std::optional<JsonValue> load(const QString &strategyId) const;
    QCoro::Task<void> remove(QString strategyId);
    // The id of the one stored project of that name; nothing when none or
    // several have it.
    std::optional<QString> uniqueIdForName(const QString &name) const;

private:
    JsonObject read() const;

    AccountLocalStorage storage_;
};

} // namespace tavrin
