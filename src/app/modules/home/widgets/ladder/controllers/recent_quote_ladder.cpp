/*
 * Files the outgoing price, not the incoming one, by comparing it with its replacement.
 */
#include "app/modules/home/widgets/ladder/controllers/recent_quote_ladder.h"

namespace tavrin {

bool RecentQuoteLadder::record(const Decimal &price, qint64 time)
{
    if (price.sign() <= 0)
        return false;
    if (last_) {
        if (time < last_->time)
            return false;
        if (time == last_->time && price == last_->price)
            return false;
        // An equal price keeps the last direction: after 10 and 9, another 9 at a later time puts
        // the old 9 above too.
        if (last_->price != price)
            lastMoveDown_ = last_->price > price;
        QList<QuoteLadderEntry> &side = lastMoveDown_ ? above_ : below_;
        side.prepend(*last_);
        if (side.size() > levels)
            side.removeLast();
    }
    ++sequence_;
    last_ = QuoteLadderEntry{sequence_, price, time};
    return true;
}

} // namespace tavrin
