#pragma once

#include "backend/demo/one_time_codes.h"

#include <QHash>
#include <QString>

#include <optional>

namespace tavrin {

// The new e-mail address or mobile number each signed-in user last asked a
// change code for; the change itself carries the entered code, which
// proves that new account.
class PendingAccountChanges {
public:
    void request(const QString &userId, OneTimeGrant grant) { pending_.insert(userId, std::move(grant)); }
    std::optional<OneTimeGrant> find(const QString &userId) const
    {
        const auto found = pending_.constFind(userId);
        if (found == pending_.constEnd())
            return std::nullopt;
        return *found;
    }
    void clear(const QString &userId) { pending_.remove(userId); }

private:
    QHash<QString, OneTimeGrant> pending_;
};

} // namespace tavrin
