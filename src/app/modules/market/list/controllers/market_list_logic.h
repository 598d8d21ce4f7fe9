#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/modules/market/list/view_models/quote_flash.h"
#include "app/modules/market/mixins/market_subscription_lifecycle_mixin.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/list_model/keyed_list_model.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin {

class ApiProvider;
class DependencyContainer;
class PageService;
struct MarketQuoteItem;
struct TickerListItemDTO;

// The row of a ticker-list answer item; absent fields read as empty.
MarketListItem marketListItemOf(const TickerListItemDTO &item);

// The rows of one quote list, keyed by ticker in arrival order.
using MarketListModel = KeyedListModel<MarketListItem, QString>;

// The controller of one market's quote list: either the market's whole
// ticker list, read page by page, or the user's favourites of the market,
// read in one piece. Quotes change the rows in place; the views hear of
// them at most once per announcement window. The list's tickers are live
// only while a view reports the list visible. UI thread only.
class MarketListLogic : public MarketSubscriptionLifecycleMixin {
public:
    static constexpr qint64 pageSize = 20;
    static constexpr std::chrono::milliseconds announceWindow{200};

    struct Options {
        MarketSubscriptionRegistry *registry = nullptr;
        SyncFunction sync = {};
    };

    // Finds the ApiProvider and the PageService in the process's container.
    MarketListLogic(MarketType market, bool focusList);
    MarketListLogic(MarketType market, bool focusList, Options options);
    ~MarketListLogic() override;

    // The market's wire key, "Focus" for a favourites list, then "List".
    static QString containerTag(MarketType market, bool focusList);
    // The instance registered under the list's tag, or a new one
    // registered there (and started).
    static std::shared_ptr<MarketListLogic> obtain(DependencyContainer &container, MarketType market, bool focusList);

    MarketType market() const noexcept { return market_; }
    bool focusList() const noexcept { return focusList_; }

    // Loads the next page, or the whole favourites list; returns at once
    // while a load is in flight. A failed load passes its failure on.
    QCoro::Task<void> getList();
    // Starts again from page 1; an answer still in flight is dropped.
    void refreshData();
    // Registers the rows' tickers for live quotes.
    void sub();

    // Given a page's rows before they join the list, and awaited: a view
    // draws what will show of them ahead, off the UI thread. The page is
    // dropped as usual when the list is refreshed or goes meanwhile.
    using PrepareRows = std::function<QCoro::Task<void>(QList<MarketListItem> rows)>;
    Subscription prepareRowsWith(PrepareRows prepare);

    // The rows in order (a copy).
    QList<MarketListItem> list() const;
    // The rows as the views show them.
    MarketListModel &rows() noexcept { return *rows_; }
    const MarketListModel &rows() const noexcept { return *rows_; }
    const Observable<bool> &loading() const noexcept { return loading_; }
    qint64 nextPage() const noexcept { return nextPage_; }
    bool marketIsOpen() const;

protected:
    void onInit() override;
    void onClose() override;
    void pauseMarketSubscriptions() override;
    void resumeMarketSubscriptions() override;

private:
    QStringList tickers() const;
    void updateFrame(const MarketQuoteItem &quote);
    void handleFavoriteChanged(const InstrumentKey &instrument, bool isFavorite);
    void sendIfChanged(const QStringList &tickers);

    MarketType market_;
    bool focusList_;
    std::shared_ptr<ApiProvider> api_;
    std::shared_ptr<PageService> pageService_;
    std::unique_ptr<MarketListModel> rows_;
    qint64 nextPage_ = 1;
    Observable<bool> loading_{false};
    // Moves on at every refresh, so an answer of an earlier round is dropped.
    quint64 generation_ = 0;
    std::vector<Subscription> eventSubscriptions_;
    std::vector<std::pair<quint64, PrepareRows>> preparers_;
    quint64 nextPreparer_ = 0;
    Timer firstLoad_;
    AliveToken alive_;
};

} // namespace tavrin
