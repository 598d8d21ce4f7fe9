/*
 * Turns amounts into slices of a ring and finds the slice under a pointer. Positions grouped by
 * market, or three funds amounts, become entries; a view adds them up once, and its shares, arcs
 * and hit test all rest on that total and on one validity flag. Sums stay exact decimals, and
 * doubles come in only for percentages and angles. The selection holds just a key and looks it up
 * in whichever view it is given, so it can outlast the breakdown it was made on.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_allocation.h"

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/utils/format/decimal_text.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace tavrin {

QList<AssetAllocationEntry> marketAssetAllocation(const QList<OrderItemDTO> &positions)
{
    // The positions are of one coin: margins in two coins are refused
    // rather than added up.
    std::map<qint64, Money> sums;
    for (const OrderItemDTO &position : positions) {
        if (!position.marginAmount || position.marginAmount->sign() <= 0)
            continue;
        // Positions with a missing or unknown market share the slot -1, so their margin still
        // counts in the total.
        qint64 market = -1;
        if (position.marketType && position.marketType->isKnown())
            market = position.marketType->wire();
        // The first margin of a market becomes the sum itself, so no zero Money of some coin is
        // needed to start from. Margins 30 and 20 in one market: the first call inserts 30, the
        // second finds the slot and makes it 50.
        const auto [slot, first] = sums.try_emplace(market, *position.marginAmount);
        if (!first)
            slot->second = slot->second + *position.marginAmount;
    }
    QList<AssetAllocationEntry> entries;
    for (const auto &[market, sum] : sums) {
        const std::optional<MarketTypeEnum> member = getByValue<MarketTypeEnum>(market);
        entries.append({QStringLiteral("market.") + QString::number(market),
                        member ? label(*member).toString() : QStringLiteral("其他市场"), sum.amount()});
    }
    // Keys compare as text, so at equal sums "market.10" comes before "market.2". Keys are unique
    // here, which leaves no ties for the unstable sort to shuffle.
    std::sort(entries.begin(), entries.end(), [](const AssetAllocationEntry &a, const AssetAllocationEntry &b) {
        if (a.value != b.value)
            return a.value > b.value;
        return a.key < b.key;
    });
    return entries;
}

QList<AssetAllocationEntry> fundsAssetAllocation(const Decimal &available, const Decimal &usedMargin,
                                                 const Decimal &frozen)
{
    return {{QStringLiteral("available"), QStringLiteral("可用资金"), available},
            {QStringLiteral("margin"), QStringLiteral("占用保证金"), usedMargin},
            {QStringLiteral("frozen"), QStringLiteral("冻结资金"), frozen}};
}

QString allocationMoney(const Decimal &amount)
{
    return groupThousands(decimalFixedText(amount, 2));
}

AssetAllocationView::AssetAllocationView(QList<AssetAllocationEntry> entries) : entries_(std::move(entries))
{
    bool negative = false;
    for (const AssetAllocationEntry &entry : entries_) {
        total_ = total_ + entry.value;
        negative = negative || entry.value.sign() < 0;
    }
    // A total above zero is not enough: 50 and -10 add up to 40, and the first slice would claim
    // 125%.
    sharesValid_ = total_.sign() > 0 && !negative;
}

QString AssetAllocationView::shareText(const AssetAllocationEntry &entry) const
{
    if (!sharesValid_)
        return QStringLiteral("\u2014");
    // 30 of 50 gives "60.0%". Each share is rounded by itself, so three equal entries show 33.3%
    // each and add up to 99.9%.
    const double share = decimalToDouble(entry.value) / decimalToDouble(total_) * 100;
    return doubleFixedText(share, 1) + QLatin1Char('%');
}

double AssetAllocationView::sweep(const AssetAllocationEntry &entry) const
{
    if (!sharesValid_)
        return 0;
    return decimalToDouble(entry.value) / decimalToDouble(total_) * 2 * std::numbers::pi;
}

double AssetAllocationView::ringRadius(const QSizeF &area)
{
    return 0.36 * std::min(area.width(), area.height());
}

double AssetAllocationView::ringWidth(const QSizeF &area)
{
    return 0.12 * std::min(area.width(), area.height());
}

AssetAllocationView::Hit AssetAllocationView::hitAt(const QPointF &point, const QSizeF &area) const
{
    Hit hit;
    if (!sharesValid_)
        return hit;
    const double s = std::min(area.width(), area.height());
    const QPointF centre(area.width() / 2, area.height() / 2);
    const QPointF offset = point - centre;
    const double d = std::hypot(offset.x(), offset.y());
    // The band reaches 0.09 of the shorter side to both sides of ringRadius, more than half of
    // ringWidth (0.06). With a shorter side of 200, distances from 54 to 90 count as on the ring.
    if (std::abs(d - 0.36 * s) > 0.09 * s)
        return hit;
    hit.onRing = true;
    // 0 straight up, growing clockwise (y points down).
    const double turn = 2 * std::numbers::pi;
    // atan2 has its zero to the right, and the quarter turn moves it to the top. The added full
    // turn keeps the argument positive, because fmod keeps the sign: up and to the left is -3π/4,
    // then -π/4, and ends as 7π/4.
    const double angle = std::fmod(std::atan2(offset.y(), offset.x()) + std::numbers::pi / 2 + turn, turn);
    double sum = 0;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        sum += sweep(entries_.at(i));
        // The strict comparison gives a border to the following slice and lets a slice of zero
        // never be hit. With 30 and 20 the first arc ends at 1.2π, so an angle of 1.5π hits index
        // 1.
        if (angle < sum) {
            hit.index = i;
            break;
        }
    }
    return hit;
}

void AssetAllocationSelection::toggle(const QString &key)
{
    if (selectedKey_ == key)
        selectedKey_.reset();
    else
        selectedKey_ = key;
}

bool AssetAllocationSelection::selectAt(const AssetAllocationView &view, const QPointF &point, const QSizeF &area,
                                        bool toggle)
{
    if (!view.sharesValid())
        return false;
    const std::optional<QString> before = selectedKey_;
    const AssetAllocationView::Hit hit = view.hitAt(point, area);
    if (!hit.onRing) {
        if (!toggle)
            selectedKey_.reset();
    } else if (hit.index) {
        // A hit on the ring without an index does not get here and leaves the selection as it was.
        const QString &key = view.entries().at(*hit.index).key;
        if (toggle)
            this->toggle(key);
        else
            selectedKey_ = key;
    }
    return before != selectedKey_;
}

std::optional<AssetAllocationEntry> AssetAllocationSelection::selectedEntry(const AssetAllocationView &view) const
{
    if (!selectedKey_)
        return std::nullopt;
    for (const AssetAllocationEntry &entry : view.entries()) {
        if (entry.key == *selectedKey_)
            return entry;
    }
    return std::nullopt;
}

} // namespace tavrin
