/*
 * Turns each name into the account's own key before writing or removing, as read() in the header
 * does.
 */
#include "app/services/account/account_local_storage.h"

namespace tavrin {

AccountLocalStorage::AccountLocalStorage()
    : AccountLocalStorage(KeyValueStore::defaultContainer(), AccountLocalScope::current())
{
}

// Only the address of storage is kept, so the store must outlive this object.
AccountLocalStorage::AccountLocalStorage(KeyValueStore &storage, AccountLocalScope scope)
    : storage_(&storage), scope_(std::move(scope))
{
}

QCoro::Task<void> AccountLocalStorage::write(const QString &name, JsonValue value)
{
    return storage_->write(scope_.key(name), std::move(value));
}

QCoro::Task<void> AccountLocalStorage::remove(const QString &name)
{
    return storage_->remove(scope_.key(name));
}

} // namespace tavrin
