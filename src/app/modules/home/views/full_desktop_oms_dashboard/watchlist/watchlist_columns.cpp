#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/watchlist_columns.h"

#include "app/widgets/layout/row_text_space.h"

#include <QBoxLayout>
#include <QWidget>

#include <algorithm>
#include <utility>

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
    // A column is a cell widget, or the room of a text its row paints.
    bool spaceChanged = false;
    for (const auto &[at, width] : {std::pair{2, price}, std::pair{3, percent}}) {
        QLayoutItem *column = line.itemAt(at);
        if (auto *space = dynamic_cast<RowTextSpace *>(column))
            spaceChanged = space->setLeast(width) || spaceChanged;
        else
            column->widget()->setMinimumWidth(width);
    }
    if (spaceChanged)
        line.invalidate();
}

} // namespace tavrin
