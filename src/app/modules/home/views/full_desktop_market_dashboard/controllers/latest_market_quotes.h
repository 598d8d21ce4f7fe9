#pragma once

#include "app/data/model/market/market_quote_item.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace tavrin {

// The newest quote of each instrument the feed sent since this was first
// asked for, each with the number of its arrival, and the states that
// follow the quotes now. The one listener on the bus for the views that
// can be hidden: they follow the quotes here while shown and, shown again,
// read here what they missed first, so that no quote falls between the
// two (a quote fired before a bus listener subscribed never reaches it).
// A view that builds on every quote of its ticker (candles, a ladder of
// recent prices, a tape) has them all kept while it is hidden. UI thread only.
class LatestMarketQuotes {
public:
    // The process's quotes, listening from the first call on.
    static LatestMarketQuotes &instance();

    // How many quotes were heard so far.
    quint64 heard() const noexcept { return heard_; }
    // Each instrument's newest quote heard after the first `since`.
    void forEachSince(quint64 since, const std::function<void(const MarketQuoteItem &)> &each) const;
    // Every quote of the ticker (on any market) heard from now on is kept
    // while the subscription lives, the newest keptPerTicker of them: a
    // view hidden for hours must not hold every quote of those hours.
    [[nodiscard]] Subscription keepEvery(const QString &ticker);
    static constexpr qsizetype keptPerTicker = 4096;
    // Each kept quote of the ticker heard after the first `since`, in order.
    void forEveryKeptSince(const QString &ticker, quint64 since,
                           const std::function<void(const MarketQuoteItem &)> &each) const;
    // Whether every quote of the ticker heard after the first `since` is
    // still kept (none was let go for newer ones).
    bool keptEverySince(const QString &ticker, quint64 since) const;
    // Each quote from now on, as it is heard.
    [[nodiscard]] Subscription follow(std::function<void(const MarketQuoteItem &)> listener) const
    {
        return followers_.subscribe(std::move(listener));
    }

private:
    LatestMarketQuotes();

    struct Latest {
        quint64 arrival = 0;
        MarketQuoteItem quote;
    };
    struct Kept {
        int keepers = 0;
        QList<Latest> quotes;
        quint64 letGo = 0; // the arrival of the newest quote let go
    };
    void hear(const MarketQuoteItem &quote);

    QHash<std::pair<qint64, QString>, Latest> latest_;
    QHash<QString, Kept> kept_;
    quint64 heard_ = 0;
    ListenerList<MarketQuoteItem> followers_;
    Subscription listening_;
};

} // namespace tavrin
