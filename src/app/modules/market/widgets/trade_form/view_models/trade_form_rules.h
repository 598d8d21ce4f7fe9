#pragma once

#include "app/data/model/market/market_detail_item.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/format/quantity_step.h"
#include "app/utils/money/price.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavrin {

// The rules of the detail page's order form as pure functions over exact
// prices. The form's limit, take-profit and stop-loss prices are the
// decimals their fields hold, so a unit added to 1.0852 is 1.0862 and 0.3
// is three steps of 0.1, never a binary neighbour of either.

// Ten times the place value of the price's last fraction digit: 1.2345
// gives 0.001, 105.5 gives 1, 100 and 0 give 10.
Price tradeFormMinUnit(const Price &price);
// The lowest take-profit of a buy (and stop-loss of a sell): one unit above.
Price tradeFormMinAmount(const Price &price);
// The highest stop-loss of a buy (and take-profit of a sell): one unit
// below, 0 while there is no price.
Price tradeFormMaxAmount(const Price &price);

// Fraction digits of the form's prices: the instrument's precision, else
// those of its tick size, else 6; kept within 0 to 20.
int tradeFormPriceDecimals(const MarketDetailItem &detail);
// The step of the take-profit and stop-loss fields: the tick size, else one
// unit of the last of `decimals` places, else 1.
Price tradeFormPriceStep(const MarketDetailItem &detail, int decimals);
// The price written with exactly `decimals` fraction digits (half away
// from zero) and read back.
Price tradeFormNormalizePrice(const Price &price, int decimals);

// The bounds of a numeric field; no maximum means unbounded.
struct TradeFormFieldBounds {
    Price minimum{};
    std::optional<Price> maximum;

    friend bool operator==(const TradeFormFieldBounds &, const TradeFormFieldBounds &) = default;
};

// The limit price field: a buy rests at or below the current price, a sell
// at or above it.
TradeFormFieldBounds limitPriceFieldBounds(bool isBuy, const Price &nowPrice);
// Decimal places and step of the limit price field: those of the tick size,
// else 6 places and 0.000001. It does not look at the price precision.
int limitPriceFieldDecimals(const std::optional<Decimal> &tickSize);
Price limitPriceFieldStep(const std::optional<Decimal> &tickSize);
// The take-profit and stop-loss fields around the reference price.
TradeFormFieldBounds takeProfitFieldBounds(bool isBuy, const Price &price);
TradeFormFieldBounds stopLossFieldBounds(bool isBuy, const Price &price);

// What decides whether the form may be confirmed, besides the amount.
struct TradeFormCheck {
    bool isBuy = true;
    bool isLimitOrder = false;
    Price price{};
    Price takeProfitPrice{};
    Price stopLossPrice{};
    bool takeProfitStopLossEnabled = false;
    Price nowPrice{};
};

// True when the take-profit/stop-loss pair and the limit price may be sent.
// A stop value of 0 is "not set" and always passes.
bool checkIsActive(const TradeFormCheck &check);

// The amount the "marketPage_amountError" text quotes ("$20.00"), when the
// required amount is above 0 and below the instrument's minimum (100 when
// it has none); nothing otherwise.
std::optional<QString> amountErrorAmount(const Decimal &amount, const std::optional<Decimal> &minAmount);
// The lowest allowed value that the minimum texts quote, in its shortest
// text (1.0861 + 0.0001 gives "1.0862"), when the value is above 0 and
// below one unit beyond the price; nothing otherwise. The take-profit text
// is the buy side's, the stop-loss text the sell side's.
std::optional<QString> takeProfitMinErrorAmount(const TradeFormCheck &check);
std::optional<QString> stopLossMinErrorAmount(const TradeFormCheck &check);

// The quantity of a slider position (a whole percent): maxQuantity *
// percent / 100, cut to the quantity grid.
Decimal quantityAtSliderPercent(const Decimal &maxQuantity, qint64 percent, const QuantityStep &step);
// The slider position of a typed quantity (typed / maxQuantity * 100,
// exact where it ends, else cut after ten places), or nothing when the
// slider keeps its place (no quantity or no limit).
std::optional<Decimal> sliderPercentOfQuantity(const Decimal &typed, const Decimal &maxQuantity);

} // namespace tavrin
