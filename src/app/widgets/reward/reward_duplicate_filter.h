#pragma once

#include "app/dataSdk/ws/models/order_commission_dto.h"

#include <QHash>
#include <QString>

namespace tavrin {

// Which commission events the reward pop-ups show: a positive amount, and
// not a repeat of one accepted within the last 2 s. A repeat is the same
// non-empty message id or, without an id, the same user, name, type and
// amount. A repeat does not renew the time of the first one, so the same
// reward 2 s after its first acceptance shows again.
class RewardDuplicateFilter {
public:
    static constexpr qint64 windowMs = 2000;

    // Whether to show the reward; records it when it is shown. nowMs is
    // the current time on the clock.
    bool accept(const OrderCommissionDTO &reward, const QString &msgId, qint64 nowMs);

    // "userId|name|type|amount", each absent field an empty text.
    static QString contentKey(const OrderCommissionDTO &reward);

private:
    void prune(qint64 nowMs);

    QHash<QString, qint64> seenMsgIds_;
    QHash<QString, qint64> seenContentKeys_;
};

} // namespace tavrin
