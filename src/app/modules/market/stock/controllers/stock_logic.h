#pragma once

#include "app/data/model/market/financial_calendar_home_calendar_home.h"
#include "app/data/model/market/market_list_item.h"
#include "app/data/model/market/stock_industry_list_item.h"
#include "app/modules/market/mixins/market_subscription_lifecycle_mixin.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QList>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class ApiProvider;
class DependencyContainer;
struct FinancialHomeDTO;
struct MarketQuoteItem;
struct TickerListItemDTO;
struct IndustryListItemDTO;

// The stock workspace's controller: the recommended indices with their live
// prices, the summaries of the economic and the financial calendar, and the
// industry boards. One instance serves the workspace page and the desktop
// shell's calendar rail. Each part tells its watchers when it changed
// (the indices at every quote of theirs). UI thread only.
class StockLogic : public MarketSubscriptionLifecycleMixin {
public:
    struct Options {
        MarketSubscriptionRegistry *registry = nullptr;
        SyncFunction sync = {};
    };

    StockLogic();
    explicit StockLogic(Options options);
    ~StockLogic() override;

    // The registered instance, or a new one registered (and started).
    static std::shared_ptr<StockLogic> obtain(DependencyContainer &container);

    // The index rows in the order first loaded (a ticker loaded again keeps
    // its place).
    const QList<MarketListItem> &indicesData() const noexcept { return indices_; }
    const Observable<quint64> &indicesChanged() const noexcept { return indicesChanged_; }

    // Each absent until loaded.
    const std::optional<FinancialCalendarHomeCalendarHome> &financialCalendar() const noexcept { return financial_; }
    const std::optional<FinancialCalendarHomeCalendarHome> &economicCalendar() const noexcept { return economic_; }
    const Observable<quint64> &calendarsChanged() const noexcept { return calendarsChanged_; }

    const QList<StockIndustryListItem> &industryList() const noexcept { return industries_; }
    const Observable<quint64> &industriesChanged() const noexcept { return industriesChanged_; }

    // The pull to refresh: clears the financial summary and the boards,
    // reloads everything and the stock list; returns at once.
    void refreshData();
    void sub();

    // A load is under way.
    bool isLoading() const noexcept { return loadsRunning_ > 0; }

    // The conversions, shared with the tests.
    static StockIndustryListItem industryOf(const IndustryListItemDTO &item);
    static std::optional<FinancialCalendarHomeCalendarHome> financialOf(const std::optional<FinancialHomeDTO> &data);
    static std::optional<FinancialCalendarHomeCalendarHome> economicOf(const std::optional<FinancialHomeDTO> &data);

protected:
    void onInit() override;
    void onClose() override;
    void pauseMarketSubscriptions() override;
    void resumeMarketSubscriptions() override;

private:
    QCoro::Task<void> loadData();
    void updateFrame(const MarketQuoteItem &quote);
    QStringList tickers() const;

    std::shared_ptr<ApiProvider> api_;
    QList<MarketListItem> indices_;
    Observable<quint64> indicesChanged_{0};
    std::optional<FinancialCalendarHomeCalendarHome> financial_;
    std::optional<FinancialCalendarHomeCalendarHome> economic_;
    Observable<quint64> calendarsChanged_{0};
    QList<StockIndustryListItem> industries_;
    Observable<quint64> industriesChanged_{0};
    std::vector<Subscription> quoteSubscriptions_;
    int loadsRunning_ = 0;
    AliveToken alive_;
};

} // namespace tavrin
