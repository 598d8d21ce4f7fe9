#pragma once

#include "app/modules/home/workbench/persistence/workspace_store.h"

#include <functional>

namespace tavrin {

class KeyValueStore;

// The store a workspace uses unless it is given another: the app's
// key-value store under the keys of one account. The account is fixed when
// the store is made; the owner passes the key function of the account
// signed in at that moment (AccountLocalScope::current().keyFunction(),
// which forms "account.v1.<namespace>.<key>"), so each account on each
// server keeps its own layouts.
class GetStorageWorkspaceStore final : public WorkspaceStore {
public:
    using AccountKey = std::function<QString(const QString &key)>;

    GetStorageWorkspaceStore(KeyValueStore &storage, AccountKey accountKey);

    JsonValue read(const QString &key) const override;
    QCoro::Task<void> write(QString key, JsonObject snapshot) override;

private:
    KeyValueStore *storage_;
    AccountKey accountKey_;
};

} // namespace tavrin
