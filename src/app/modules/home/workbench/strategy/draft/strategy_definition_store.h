#pragma once

#include "app/modules/home/workbench/strategy/draft/strategy_definition.h"
#include "app/services/account/account_local_storage.h"

#include <QCoroTask>

#include <optional>

namespace tavrin {

// The strategy definitions of one account: one map from strategy id to
// definition JSON in the account's key-value storage. The store applies
// each write in memory at once, so a save that is not awaited is seen by
// the next one and no entry is lost.
class StrategyDefinitionStore {
public:
    static const QString storageKey;

    // Bound to the account current now.
    StrategyDefinitionStore();
    explicit StrategyDefinitionStore(AccountLocalStorage storage);

    // The stored, valid definition of the id, or nothing.
    std::optional<StrategyDefinition> load(const QString &strategyId) const;
    // Complete when the storage has written.
    QCoro::Task<void> save(StrategyDefinition definition);
    QCoro::Task<void> remove(QString strategyId);

private:
    AccountLocalStorage storage_;
};

} // namespace tavrin
