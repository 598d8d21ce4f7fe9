#include "app/modules/home/controllers/market_list_feed_source.h"

#include "app/modules/market/list/controllers/market_list_logic.h"

namespace tavrin {

MarketListFeedSource::MarketListFeedSource(std::shared_ptr<MarketListLogic> logic) : logic_(std::move(logic))
{
    const MarketListModel *model = &logic_->rows();
    const auto copy = [this] { copyRows(); };
    QObject::connect(model, &QAbstractItemModel::dataChanged, &context_, copy);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &context_, copy);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &context_, copy);
    QObject::connect(model, &QAbstractItemModel::modelReset, &context_, copy);
    copyRows();
}

MarketListFeedSource::~MarketListFeedSource() = default;

const Observable<bool> &MarketListFeedSource::loading() const
{
    return logic_->loading();
}

MarketListRow MarketListFeedSource::rowOf(const MarketListItem &item)
{
    return MarketListRow{item.logo,
                         item.ticker,
                         item.name,
                         item.percent,
                         item.change,
                         item.ask,
                         item.bid,
                         item.pricePrecision > 0 ? std::optional<int>(item.pricePrecision) : std::nullopt};
}

void MarketListFeedSource::copyRows()
{
    QList<MarketListRow> rows;
    rows.reserve(static_cast<qsizetype>(logic_->rows().rows().size()));
    for (const MarketListItem &item : logic_->rows().rows())
        rows.append(rowOf(item));
    rows_ = std::move(rows);
}

} // namespace tavrin
