#include "app/modules/home/widgets/standard_shell/controllers/market_movers.h"

#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

namespace {

QString signedPercent(const Decimal &percent)
{
    return (percent.sign() > 0 ? QStringLiteral("+") : QString()) + decimalFixedText(percent, 2);
}

} // namespace

MarketMovers marketMovers(const QList<MarketListRow> &rows)
{
    MarketMovers movers;
    movers.symbolCount = int(rows.size());
    if (!rows.isEmpty())
        movers.featured = rows.first();
    for (const MarketListRow &row : rows)
        (row.percent.sign() < 0 ? movers.losers : movers.gainers).append(row);
    std::stable_sort(movers.gainers.begin(), movers.gainers.end(),
                     [](const MarketListRow &a, const MarketListRow &b) { return a.percent > b.percent; });
    std::stable_sort(movers.losers.begin(), movers.losers.end(),
                     [](const MarketListRow &a, const MarketListRow &b) { return a.percent < b.percent; });
    movers.gainers = movers.gainers.mid(0, MarketMovers::tableRows);
    movers.losers = movers.losers.mid(0, MarketMovers::tableRows);
    return movers;
}

QString featuredChangeText(const MarketListRow &row)
{
    const QString change = row.pricePrecision ? decimalFixedText(row.change, std::max(0, *row.pricePrecision))
                                              : row.change.toString();
    return (row.change.sign() > 0 ? QStringLiteral("+") : QString()) + change + QStringLiteral("  (") +
           signedPercent(row.percent) + QStringLiteral("%)");
}

QString moverPercentText(const Decimal &percent) { return signedPercent(percent) + u'%'; }

bool featuredIsLoss(const MarketListRow &row) { return row.percent.sign() < 0; }

} // namespace tavrin
