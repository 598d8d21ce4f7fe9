#pragma once

#include "app/data/model/market/favourite_ticker_item.h"
#include "app/data/model/market/market_list_item.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;
struct TickerListItemDTO;

// The stocks of one industry board, 20 a page as the list is scrolled
// towards its end, until a page comes back empty; and the figures over the
// rows loaded so far. UI thread only.
class IndustryDetailLogic : public Lifecycle {
public:
    static constexpr qint64 pageSize = 20;

    explicit IndustryDetailLogic(QString industryId);
    ~IndustryDetailLogic() override;

    const QString &industryId() const noexcept { return industryId_; }
    qint64 page() const noexcept { return page_; }
    const QList<StockItemByIndustry> &stocks() const noexcept { return stocks_; }
    const Observable<quint64> &stocksChanged() const noexcept { return stocksChanged_; }
    const Observable<bool> &loading() const noexcept { return loading_; }
    const Observable<bool> &noMore() const noexcept { return noMore_; }

    // Asks for the next page unless one is in flight or the end was reached;
    // a failure keeps what there was, and the next call asks again.
    QCoro::Task<void> loadMore();

    // The figures over the loaded rows.
    int positiveCount() const;
    std::optional<StockItemByIndustry> bestPerformer() const;
    std::optional<StockItemByIndustry> worstPerformer() const;

    static StockItemByIndustry rowOf(const TickerListItemDTO &item);
    // The detail page's row: percent from tcp, change from tc, ask from price.
    static MarketListItem detailItemOf(const StockItemByIndustry &row);
    // "+" at zero and above, two decimals, "%".
    static QString percentText(const Decimal &tcp);
    // "+" at zero and above, then the amount cut to two decimals.
    static QString changeText(const Decimal &tc);

protected:
    void onInit() override;

private:
    QString industryId_;
    qint64 page_ = 1;
    std::shared_ptr<ApiProvider> api_;
    QList<StockItemByIndustry> stocks_;
    Observable<quint64> stocksChanged_{0};
    Observable<bool> loading_{false};
    Observable<bool> noMore_{false};
    AliveToken alive_;
};

} // namespace tavrin
