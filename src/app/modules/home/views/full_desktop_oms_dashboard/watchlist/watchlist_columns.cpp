#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/watchlist_columns.h"

#include <QBoxLayout>
#include <QWidget>

#include <algorithm>

namespace tavrin {

WatchlistColumns WatchlistColumns::fit(int width, int tickerNeed, int priceNeed, int percentNeed)
{
    WatchlistColumns columns;
    const int share = std::max(0, width) * 3 / 14;
    columns.price = std::max(share, priceNeed);
    columns.percent = std::max(share, percentNeed);
    // Ticker and name split what is left evenly (4 : 4).
    const int rest = width - columns.price - columns.percent;
    columns.showName = rest / 2 >= tickerNeed;
    return columns;
}

void WatchlistColumns::applyTo(QBoxLayout &line) const
{
    if (line.count() < 4)
        return;
    line.itemAt(1)->widget()->setVisible(showName);
    line.itemAt(2)->widget()->setMinimumWidth(price);
    line.itemAt(3)->widget()->setMinimumWidth(percent);
}

} // namespace tavrin
