/*
 * Opens a trading book for an account the first time it is asked for and returns that same book
 * afterwards.
 */
#include "backend/demo/trading_books.h"

#include "backend/demo/order_time.h"

namespace tavrin {

DemoTradingAccount &TradingBooks::of(const QString &userId)
{
    if (const auto found = seriesOf_.find(userId); found != seriesOf_.end())
        return *bySeries_.at(found->second).trading;
    // Books are not removed, so the size is the next unused series: 0, then 1. Only series 0 gets
    // the demo extras.
    const auto series = static_cast<qint64>(bySeries_.size());
    seriesOf_.emplace(userId, series);
    Book &book = bySeries_[series];
    book.userId = userId;
    book.trading = std::make_unique<DemoTradingAccount>(DemoTradingAccount::seeded(
        orderTimeMs(), market_, series, series == 0 ? demoHistory_ : 0,
        series == 0 ? demoClosedTrades_ : 0, series == 0 ? demoOpenPositions_ : 0, series == 0 && demoTradingDay_));
    return *book.trading;
}

} // namespace tavrin
