#include "app/modules/market/stock/industry_detail/controllers/industry_detail_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

IndustryDetailLogic::IndustryDetailLogic(QString industryId)
    : industryId_(std::move(industryId)), api_(DependencyContainer::instance().tryFind<ApiProvider>())
{
}

IndustryDetailLogic::~IndustryDetailLogic() = default;

void IndustryDetailLogic::onInit()
{
    Lifecycle::onInit();
    startDetached(loadMore(), QStringLiteral("the industry's first stocks"));
}

QCoro::Task<void> IndustryDetailLogic::loadMore()
{
    if (loading_() || noMore_())
        co_return;
    loading_ = true;
    const AliveToken::Watch alive = alive_.watch();
    std::optional<QList<TickerListItemDTO>> items;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        QCoro::Task<ApiBaseResponseModel<PageResultTotal<TickerListItemDTO>>> asked =
            api_->marketGetStockListByIndustryId(PageQuery<QString>{page_, pageSize, industryId_});
        ApiBaseResponseModel<PageResultTotal<TickerListItemDTO>> answer = co_await std::move(asked);
        items = std::move(answer.data.items);
    } catch (const std::exception &) {
        // The rows, the page and the end stay; the next scroll asks again.
    }
    if (alive.expired())
        co_return;
    if (items && items->isEmpty()) {
        noMore_ = true;
    } else if (items) {
        for (const TickerListItemDTO &item : std::as_const(*items))
            stocks_.append(rowOf(item));
        ++page_;
        stocksChanged_ = stocksChanged_() + 1;
    }
    loading_ = false;
}

int IndustryDetailLogic::positiveCount() const
{
    return int(std::count_if(stocks_.cbegin(), stocks_.cend(),
                             [](const StockItemByIndustry &row) { return !(row.tcp < Decimal()); }));
}

std::optional<StockItemByIndustry> IndustryDetailLogic::bestPerformer() const
{
    if (stocks_.isEmpty())
        return std::nullopt;
    // The first of the highest, in answer order.
    return *std::max_element(stocks_.cbegin(), stocks_.cend(),
                             [](const StockItemByIndustry &a, const StockItemByIndustry &b) { return a.tcp < b.tcp; });
}

std::optional<StockItemByIndustry> IndustryDetailLogic::worstPerformer() const
{
    if (stocks_.isEmpty())
        return std::nullopt;
    return *std::min_element(stocks_.cbegin(), stocks_.cend(),
                             [](const StockItemByIndustry &a, const StockItemByIndustry &b) { return a.tcp < b.tcp; });
}

StockItemByIndustry IndustryDetailLogic::rowOf(const TickerListItemDTO &item)
{
    const MarketListItem read = marketListItemOf(item);
    return StockItemByIndustry{{read.logo, read.ticker, read.name, read.percent, read.change, read.ask}};
}

MarketListItem IndustryDetailLogic::detailItemOf(const StockItemByIndustry &row)
{
    MarketListItem item;
    item.logo = row.logo;
    item.ticker = row.ticker;
    item.name = row.name;
    item.percent = row.tcp;
    item.change = row.tc;
    item.ask = row.price;
    return item;
}

QString IndustryDetailLogic::percentText(const Decimal &tcp)
{
    const QString text = decimalFixedText(tcp, 2) + u'%';
    return tcp < Decimal() ? text : QStringLiteral("+") + text;
}

QString IndustryDetailLogic::changeText(const Decimal &tc)
{
    const QString text = formatAmount(tc);
    return tc < Decimal() ? text : QStringLiteral("+") + text;
}

} // namespace tavrin
