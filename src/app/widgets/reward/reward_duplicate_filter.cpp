/*
 * Lets a reward through once per time window and turns away amounts that are missing, zero or
 * negative. A reward is remembered by its message id or, when that is empty, by a key made from
 * its content. Expired entries are pruned before the lookup, so finding a key at all means it is
 * still fresh.
 */
#include "app/widgets/reward/reward_duplicate_filter.h"

namespace tavrin {

namespace {

void pruneBefore(QHash<QString, qint64> &seen, qint64 oldestMs)
{
    for (auto it = seen.begin(); it != seen.end();) {
        // An entry exactly as old as the window is kept and still blocks.
        if (it.value() < oldestMs)
            it = seen.erase(it);
        else
            ++it;
    }
}

// Records the key unless it is still fresh; true when it was recorded.
bool recordOnce(QHash<QString, qint64> &seen, const QString &key, qint64 nowMs)
{
    // A repeat does not renew the stored time; the window runs from the first one.
    if (seen.contains(key))
        return false;
    seen.insert(key, nowMs);
    return true;
}

} // namespace

bool RewardDuplicateFilter::accept(const OrderCommissionDTO &reward, const QString &msgId, qint64 nowMs)
{
    if (reward.amount.value_or(Decimal()) <= Decimal())
        return false;
    prune(nowMs);
    if (!msgId.isEmpty())
        return recordOnce(seenMsgIds_, msgId, nowMs);
    return recordOnce(seenContentKeys_, contentKey(reward), nowMs);
}

QString RewardDuplicateFilter::contentKey(const OrderCommissionDTO &reward)
{
    // Missing fields keep their place: user 7, no name, type 2 and an amount written as 5 give
    // "7||2|5".
    return QStringList{reward.userId.value_or(QString()), reward.name.value_or(QString()),
                       reward.type ? QString::number(*reward.type) : QString(),
                       reward.amount ? reward.amount->toString() : QString()}
        .join(QLatin1Char('|'));
}

void RewardDuplicateFilter::prune(qint64 nowMs)
{
    pruneBefore(seenMsgIds_, nowMs - windowMs);
    pruneBefore(seenContentKeys_, nowMs - windowMs);
}

} // namespace tavrin
