#pragma once

#include "app/data/model/trade/holding_item_response.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/observable.h"

#include <QMap>
#include <QString>

#include <optional>

namespace tavrin {

// Which order list the holdings show.
enum class TradeOrderStatus { holding, limit, completed };

// One row of an order map: the order and what live frames have said of it.
struct HoldingItemWithFrame {
    HoldingItemResponse item{};
    // From the latest profit-float push for the order; none before one.
    std::optional<Decimal> floatingProfit{};
    // The bid for a buy row, the ask for a sell row, from the latest quote
    // of its ticker; none before one.
    std::optional<Decimal> livePrice{};

    friend bool operator==(const HoldingItemWithFrame &, const HoldingItemWithFrame &) = default;
};

// Order id to row.
using HoldingOrderMap = QMap<QString, HoldingItemWithFrame>;

// The trade pages' shared order-list controller, one instance in the
// dependency container without a tag. The trade pages own it; the market
// detail page only reads its lists and asks it for the position actions,
// and leaves positions out while nobody has registered one.
class HoldingListLogic {
public:
    virtual ~HoldingListLogic() = default;

    virtual const Observable<TradeOrderStatus> &orderStatus() const = 0;
    // An order-list request is in flight.
    virtual const Observable<bool> &isLoading() const = 0;
    // A close request awaits its result.
    virtual const Observable<bool> &closePending() const = 0;

    // 0 holding, 1 limit, 2 completed; sets the status and loads.
    virtual void changeOrderStatus(int index) = 0;
    // Loads the list of the current status unless a load runs already.
    virtual void getHolding() = 0;
    // The map of a market tab ("Stock", "Forex", "Spot", "Crypto",
    // "Indices"); any other key gives an empty map of its own.
    virtual const Observable<HoldingOrderMap> &getOrderList(const QString &tabKey) = 0;
    virtual void onShowCloseQuantify(const HoldingItemWithFrame &row) = 0;
    virtual void onShowModifyLimitOrder(const HoldingItemWithFrame &row) = 0;
    // Selects the visible tab of that market wire key (or of its base);
    // nothing for an empty key.
    virtual void selectMarketByValue(const QString &marketKey) = 0;
};

} // namespace tavrin
