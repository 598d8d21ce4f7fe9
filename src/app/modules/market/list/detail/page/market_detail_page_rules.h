#pragma once

#include "app/data/model/market/market_detail_item.h"
#include "app/data/model/market/market_list_item.h"
#include "app/dataSdk/enums/market_type.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavrin {

// What the market detail page shows of its instrument, in both layouts.

// Stock itself and the markets whose base is stock.
bool isStockFamily(MarketType market);

// The summary card serves every market outside the stock family, and stock
// itself; the other stock-family markets show the stock info row.
bool usesSummaryCard(MarketType market);

// Crypto instruments go by their name, the others by their ticker; the
// subtitle is the other one.
QString detailTitle(MarketType market, const MarketListItem &item);
QString detailSubtitle(MarketType market, const MarketListItem &item);

// The two flag glyphs of a forex pair's logo ("🇪🇺,🇺🇸"); none for other
// markets or a logo without both.
std::optional<std::pair<QString, QString>> forexPairGlyphs(MarketType market, const QString &logo);

// The upper-case wire key of the market's family ("STOCK" for an etf).
QString detailMarketBadge(MarketType market);

// Trading needs an instrument that allows orders, a known price and an
// open market.
bool detailCanTrade(bool canOrder, const Decimal &nowPrice, bool marketOpen);

// One label and value of the statistics.
struct DetailMetric {
    QString label;
    QString value;
    friend bool operator==(const DetailMetric &, const DetailMetric &) = default;
};

// What the statistics are made of; the price texts are already through the
// instrument's precision.
struct DetailMetricInputs {
    MarketType market = MarketType::crypto;
    QString itemName;
    MarketDetailItem detail;
    double high24h = 0;
    double low24h = 0;
    QString notionalText;
    QString bidText;
    QString askText;
};

// The six statistics (open, close, 24 h high and low, volume, notional),
// and with `withPrices` the bid and the ask after them. Labels translated.
QList<DetailMetric> detailMetrics(const DetailMetricInputs &inputs, bool withPrices);

} // namespace tavrin
