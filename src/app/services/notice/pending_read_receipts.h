#pragma once

#include "app/utils/async/alive_token.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;
class KeyValueStore;

// The read receipts of announcements that the server has not accepted yet,
// kept per account in the key-value store so that a receipt lost to a
// failed request is sent again by a later run.
class PendingReadReceipts {
public:
    PendingReadReceipts(std::shared_ptr<ApiProvider> api, KeyValueStore &store);

    // "app_notice.pending_read." followed by the user id, or by "anonymous"
    // without one.
    static QString storageKey(const std::optional<QString> &userId);

    // The announcement ids waiting for their receipt, in stored order.
    const QStringList &ids() const noexcept { return ids_; }

    // Replaces the ids by those stored for the account (a missing or
    // unreadable entry gives none; empty ids are dropped).
    void load(const std::optional<QString> &userId);

    // Sends each waiting receipt in order; an accepted one leaves the list,
    // a refused one stays for the next flush. When any was accepted, the
    // list is stored again and the registered notification counts are
    // refreshed. Does nothing without a user id, without waiting ids, or
    // while a flush runs. Fails only when storing or refreshing fails.
    QCoro::Task<void> flush(std::optional<QString> userId);

private:
    QCoro::Task<void> persist(std::optional<QString> userId);
    QCoro::Task<void> afterAccepted(std::optional<QString> userId);

    std::shared_ptr<ApiProvider> api_;
    KeyValueStore &store_;
    QStringList ids_;
    bool flushing_ = false;
    AliveToken alive_;
};

} // namespace tavrin
