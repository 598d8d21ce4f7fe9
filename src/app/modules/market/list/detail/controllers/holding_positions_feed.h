#pragma once

#include "app/data/model/trade/holding_item_response.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/observable.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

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

// Order id to row, in the order the server listed the orders (at most a
// load's hundred rows, so lookups walk the list).
class HoldingOrderMap {
public:
    using Entry = std::pair<QString, HoldingItemWithFrame>;

    HoldingOrderMap() = default;
    HoldingOrderMap(std::initializer_list<Entry> entries)
    {
        for (const Entry &entry : entries)
            insert(entry.first, entry.second);
    }

    // A known id keeps its place and takes the new row.
    void insert(const QString &id, HoldingItemWithFrame row)
    {
        if (HoldingItemWithFrame *known = find(id))
            *known = std::move(row);
        else
            entries_.append({id, std::move(row)});
    }
    bool remove(const QString &id)
    {
        return entries_.removeIf([&](const Entry &entry) { return entry.first == id; }) > 0;
    }
    HoldingItemWithFrame *find(const QString &id)
    {
        for (Entry &entry : entries_)
            if (entry.first == id)
                return &entry.second;
        return nullptr;
    }
    const HoldingItemWithFrame *find(const QString &id) const { return const_cast<HoldingOrderMap *>(this)->find(id); }
    // The row in place i (0 <= i < size()).
    HoldingItemWithFrame &rowAt(qsizetype i) { return entries_[i].second; }
    // The place of an id, -1 for none.
    qsizetype indexOf(const QString &id) const
    {
        for (qsizetype i = 0; i < entries_.size(); ++i)
            if (entries_.at(i).first == id)
                return i;
        return -1;
    }
    bool contains(const QString &id) const { return find(id) != nullptr; }
    qsizetype size() const noexcept { return entries_.size(); }
    bool isEmpty() const noexcept { return entries_.isEmpty(); }
    const QList<Entry> &entries() const noexcept { return entries_; }

    // Iterates the rows in order.
    class const_iterator {
    public:
        explicit const_iterator(QList<Entry>::const_iterator at) : at_(at) {}
        const HoldingItemWithFrame &operator*() const { return at_->second; }
        const HoldingItemWithFrame *operator->() const { return &at_->second; }
        const_iterator &operator++()
        {
            ++at_;
            return *this;
        }
        friend bool operator==(const const_iterator &, const const_iterator &) = default;

    private:
        QList<Entry>::const_iterator at_;
    };
    const_iterator begin() const { return const_iterator(entries_.cbegin()); }
    const_iterator end() const { return const_iterator(entries_.cend()); }

    friend bool operator==(const HoldingOrderMap &, const HoldingOrderMap &) = default;

private:
    QList<Entry> entries_;
};

// What the market detail page reads of the trade pages' order-list
// controller, registered in the dependency container under this type
// without a tag. The trade pages own the controller; the detail page only
// reads its lists and asks it for the position actions, and leaves
// positions out while nobody has registered one.
class HoldingPositionsFeed {
public:
    virtual ~HoldingPositionsFeed() = default;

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
