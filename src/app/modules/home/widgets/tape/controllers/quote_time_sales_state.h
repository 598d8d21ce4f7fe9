#pragma once

#include "app/data/model/market/market_quote_item.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/modules/home/widgets/tape/controllers/recent_quote_tape.h"
#include "app/utils/reactive/subscription.h"

#include <QDateTime>

#include <functional>

namespace tavrin {

// The state of a time-and-sales list for one instrument: its registration
// for the quote channel and the recent quotes. Each quote that adds a row
// calls `changed` (the view repaints there). UI thread only.
class QuoteTimeSalesState {
public:
    QuoteTimeSalesState(QString ticker, MarketType market, std::function<void()> changed,
                        QuoteFeedServices services = QuoteFeedServices::app());
    ~QuoteTimeSalesState();
    QuoteTimeSalesState(const QuoteTimeSalesState &) = delete;
    QuoteTimeSalesState &operator=(const QuoteTimeSalesState &) = delete;

    // Listens to quote events, then registers.
    void setUp();
    // The owner's new instrument: the same one changes nothing; another
    // one starts an empty tape.
    void update(QString ticker, MarketType market);
    // Stops listening and gives up the registration; also done on destruction.
    void dispose();

    // True when the quote added a row.
    bool handleQuote(const MarketQuoteItem &quote);

    // A row's time as local hours, minutes and seconds ("09:05:07").
    static QString timeText(const QDateTime &time);
    // A row's key.
    static QString rowKey(const QuoteTapeEntry &entry);

    const QString &ticker() const noexcept { return ticker_; }
    MarketType market() const noexcept { return market_; }
    const QuoteFeed &feed() const noexcept { return feed_; }
    const RecentQuoteTape &tape() const noexcept { return tape_; }

private:
    QString ticker_;
    MarketType market_;
    std::function<void()> changed_;
    QuoteFeed feed_;
    Subscription quotes_;
    RecentQuoteTape tape_;
    bool live_ = false;
};

} // namespace tavrin
