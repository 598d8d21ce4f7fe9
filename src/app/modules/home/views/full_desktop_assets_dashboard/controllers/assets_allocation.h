#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/utils/decimal/decimal.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace tavrin {

// One slice of a breakdown of the account's money.
struct AssetAllocationEntry {
    QString key; // unique within one breakdown
    QString label;
    Decimal value;

    friend bool operator==(const AssetAllocationEntry &, const AssetAllocationEntry &) = default;
};

// The used margin of the open positions per market, largest first (equal
// sums by key as text); positions without margin above zero are left out.
QList<AssetAllocationEntry> marketAssetAllocation(const QList<OrderItemDTO> &positions);

// Available funds, used margin and frozen funds, in that order.
QList<AssetAllocationEntry> fundsAssetAllocation(const Decimal &available, const Decimal &usedMargin,
                                                 const Decimal &frozen);

// The amount with two decimals (halves away from zero) and grouped
// thousands, without a currency.
QString allocationMoney(const Decimal &amount);

// The breakdown as the ring and the legend show it, with the selection.
class AssetAllocationView {
public:
    explicit AssetAllocationView(QList<AssetAllocationEntry> entries = {});

    const QList<AssetAllocationEntry> &entries() const noexcept { return entries_; }
    // The exact sum of the entries.
    const Decimal &total() const noexcept { return total_; }
    // Shares and arcs mean something only for a total above zero without
    // a negative entry.
    bool sharesValid() const noexcept { return sharesValid_; }
    // "60.0%", or "—" when the shares are not valid.
    QString shareText(const AssetAllocationEntry &entry) const;
    // The entry's sweep of a full turn, in radians.
    double sweep(const AssetAllocationEntry &entry) const;

    // The ring's geometry inside a chart area of that size.
    static double ringRadius(const QSizeF &area);
    static double ringWidth(const QSizeF &area);

    // What a pointer at `point` hits: the entry index, or none off the ring
    // (or when the shares are not valid, or past the end of the turn by
    // rounding); `onRing` tells the two apart.
    struct Hit {
        bool onRing = false;
        std::optional<qsizetype> index;
    };
    Hit hitAt(const QPointF &point, const QSizeF &area) const;

private:
    QList<AssetAllocationEntry> entries_;
    Decimal total_;
    bool sharesValid_ = false;
};

// The selected key of a breakdown; the key may name no entry any more.
class AssetAllocationSelection {
public:
    const std::optional<QString> &selectedKey() const noexcept { return selectedKey_; }
    void clear() { selectedKey_.reset(); }
    void select(QString key) { selectedKey_ = std::move(key); }
    // A click on a legend row: a selected row is unselected, another selected.
    void toggle(const QString &key);
    // The pointer on the chart: moving (toggle false) selects what it hits
    // and clears off the ring; a click (toggle true) toggles what it hits
    // and leaves the selection off the ring. Nothing when the shares are not
    // valid. Answers whether the selection changed.
    bool selectAt(const AssetAllocationView &view, const QPointF &point, const QSizeF &area, bool toggle = false);
    // The selected entry, when its key is among the entries.
    std::optional<AssetAllocationEntry> selectedEntry(const AssetAllocationView &view) const;

private:
    std::optional<QString> selectedKey_;
};

} // namespace tavrin
