#include "app/modules/home/controllers/market_data_owner_key.h"

#include "app/utils/clock/clock.h"

#include <algorithm>

namespace tavrin {

QString marketDataOwnerKey(const QString &prefix)
{
    static qint64 last = 0;
    last = std::max(Clock::current().nowMs() * 1000, last + 1);
    return prefix + QString::number(last);
}

} // namespace tavrin
