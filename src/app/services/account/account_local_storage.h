#pragma once

#include "app/services/account/account_local_scope.h"
#include "app/utils/storage/key_value_store.h"

#include <QCoroTask>

namespace tavrin {

// The key-value store under the keys of one account. The scope is fixed at
// creation: an object made before a sign-in keeps writing under the earlier
// account, so owners are made per account.
class AccountLocalStorage {
public:
    // Over the process-wide store, for the account stored now.
    AccountLocalStorage();
    AccountLocalStorage(KeyValueStore &storage, AccountLocalScope scope);

    KeyValueStore &storage() const { return *storage_; }
    const AccountLocalScope &scope() const { return scope_; }

    template <typename T = JsonValue>
    std::optional<T> read(const QString &name) const
    {
        return storage_->read<T>(scope_.key(name));
    }
    // Complete when persisted.
    QCoro::Task<void> write(const QString &name, JsonValue value);
    QCoro::Task<void> remove(const QString &name);

private:
    KeyValueStore *storage_;
    AccountLocalScope scope_;
};

} // namespace tavrin
