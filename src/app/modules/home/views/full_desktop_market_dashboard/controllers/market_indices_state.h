#pragma once

#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_live_quote.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/shown_quote_listener.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class MarketSubscriptionRegistry;

// What the indices panel asks of the application.
struct MarketIndicesServices {
    std::function<QCoro::Task<QList<TickerListItemDTO>>()> indexList;
    MarketSubscriptionRegistry *registry = nullptr;
    std::function<void()> syncSubscriptions;

    static MarketIndicesServices app();
};

// The main indices: the server's recommended list in its order, kept live
// by the index quotes, which it registers under its own owner.
class MarketIndicesState : public std::enable_shared_from_this<MarketIndicesState> {
public:
    static inline const QString loadFailed = QStringLiteral("指数行情暂不可用");

    MarketIndicesState(MarketIndicesServices services, std::function<void()> changed);
    ~MarketIndicesState();

    // Listens to the quotes and loads.
    void setUp();
    // Also the retry; a load running meanwhile is not waited for.
    void load();
    void handleQuote(const MarketQuoteItem &quote);
    // The panel is shown; hidden, the state follows no quote and, shown
    // again, takes the newest it missed at once.
    void setShown(bool shown) { quoteListener_.setShown(shown); }
    // How many quotes of the bus the state took in.
    int quotesTaken() const noexcept { return quoteListener_.taken(); }

    bool loading() const noexcept { return loading_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    const QList<MarketLiveQuote> &items() const noexcept { return items_; }
    const QString &owner() const noexcept { return owner_; }

private:
    static QCoro::Task<void> runLoad(std::weak_ptr<MarketIndicesState> self);
    void changed() const;
    void sync() const;
    bool takeQuote(const MarketQuoteItem &quote);

    MarketIndicesServices services_;
    std::function<void()> changed_;
    QString owner_;
    QList<MarketLiveQuote> items_;
    QHash<QString, qsizetype> indexOf_;
    bool loading_ = false;
    bool registered_ = false;
    std::optional<QString> error_;
    ShownQuoteListener quoteListener_{{.take = [this](const MarketQuoteItem &quote) { return takeQuote(quote); },
                                .followed = [this] { changed(); },
                                .caughtUp = [this] { changed(); }}};
};

} // namespace tavrin
