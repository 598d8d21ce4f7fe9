#pragma once

#include "app/data/model/market/depth_volume.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/utils/decimal/decimal.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// The value texts of the market detail page in both of its layouts.

// A volume for the statistics: "--" when its text holds no decimal (empty,
// "--" itself, any other text); else the positive value's plain text ("--"
// at or below 0).
QString detailVolumeText(const FeedVolume &volume);

// A depth volume as a bar length: 0 when it holds no quantity.
double depthVolumeToDouble(const std::optional<DepthVolume> &volume);

// A depth volume as shown: "--" when absent or blank; the compact amount
// ("1.23K") of its quantity; else the trimmed text as it came.
QString depthVolumeDisplayValue(const std::optional<DepthVolume> &volume);

// A price text of the order book: the precision text of the price with its
// thousands grouped; "--" stays "--".
QString formatDesktopOrderBookPrice(const QString &precisionText);

// A position price: "--" for zero; else the value with the given decimals
// (its plain text without them), thousands grouped.
QString formatPositionPrice(const Decimal &value, std::optional<int> decimals);

// "+" before a positive value, the value at fixed decimals, then the
// suffix; zero carries no sign and a negative value its own "-".
QString formatDesktopSignedValue(const Decimal &value, int decimals, const QString &suffix = {});

// The holdings tab that lists the market's positions: by the market's base
// type (or the market itself), "Crypto", "Spot", "Forex", "Indices", and
// "Stock" for every other.
QString desktopHoldingMarketKey(MarketType market);

// A ticker compared across its spellings: letters and digits only, upper
// case ("btc/usdt" -> "BTCUSDT").
QString normalizedDesktopTicker(QStringView ticker);

} // namespace tavrin
