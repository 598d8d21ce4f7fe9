/*
 * Passes each key through the account's key function before it reaches the key-value store, which
 * is held by plain pointer and must outlive this object; a read without a stored value gives a
 * default JsonValue.
 */
#include "app/modules/home/workbench/persistence/get_storage_workspace_store.h"

#include "app/utils/storage/key_value_store.h"

namespace tavrin {

GetStorageWorkspaceStore::GetStorageWorkspaceStore(KeyValueStore &storage, AccountKey accountKey)
    : storage_(&storage), accountKey_(std::move(accountKey))
{
}

JsonValue GetStorageWorkspaceStore::read(const QString &key) const
{
    return storage_->read<JsonValue>(accountKey_(key)).value_or(JsonValue());
}

QCoro::Task<void> GetStorageWorkspaceStore::write(QString key, JsonObject snapshot)
{
    co_await storage_->write(accountKey_(key), std::move(snapshot));
}

} // namespace tavrin
