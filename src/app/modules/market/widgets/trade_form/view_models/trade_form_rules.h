#pragma once

#include "app/data/model/market/market_detail_item.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/format/quantity_step.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavrin {

// The rules of the detail page's order form as pure functions. The form
// keeps its limit, take-profit and stop-loss prices as doubles (they come
// from spin fields); where a rule meets a decimal it goes through the
// double's shortest text, so 105.5 stays exactly 105.5.

// Ten times the place value of the price's last fraction digit, as a
// double: 1.2345 gives 0.001, 105.5 gives 1, 100 and 0 give 10.
double tradeFormMinUnit(double price);
// The lowest take-profit of a buy (and stop-loss of a sell): one unit above.
double tradeFormMinAmount(double price);
// The highest stop-loss of a buy (and take-profit of a sell): one unit
// below, 0 while there is no price.
double tradeFormMaxAmount(double price);

// Fraction digits of the form's prices: the instrument's precision, else
// those of its tick size, else 6; kept within 0 to 20.
int tradeFormPriceDecimals(const MarketDetailItem &detail);
// The step of the take-profit and stop-loss fields: the tick size, else one
// unit of the last of `decimals` places, else 1.
double tradeFormPriceStep(const MarketDetailItem &detail, int decimals);
// The price written with exactly `decimals` fraction digits and read back.
double tradeFormNormalizePrice(double price, int decimals);

// The bounds of a numeric field; no maximum means unbounded.
struct TradeFormFieldBounds {
    double minimum = 0;
    std::optional<double> maximum;

    friend bool operator==(const TradeFormFieldBounds &, const TradeFormFieldBounds &) = default;
};

// The limit price field: a buy rests at or below the current price, a sell
// at or above it.
TradeFormFieldBounds limitPriceFieldBounds(bool isBuy, double nowPrice);
// Decimal places and step of the limit price field: those of the tick size,
// else 6 places and 0.000001. It does not look at the price precision.
int limitPriceFieldDecimals(const std::optional<Decimal> &tickSize);
double limitPriceFieldStep(const std::optional<Decimal> &tickSize);
// The take-profit and stop-loss fields around the reference price.
TradeFormFieldBounds takeProfitFieldBounds(bool isBuy, double price);
TradeFormFieldBounds stopLossFieldBounds(bool isBuy, double price);

// What decides whether the form may be confirmed, besides the amount.
struct TradeFormCheck {
    bool isBuy = true;
    bool isLimitOrder = false;
    double price = 0;
    double takeProfitPrice = 0;
    double stopLossPrice = 0;
    bool takeProfitStopLossEnabled = false;
    double nowPrice = 0;
};

// True when the take-profit/stop-loss pair and the limit price may be sent.
// A stop value of 0 is "not set" and always passes.
bool checkIsActive(const TradeFormCheck &check);

// The amount the "marketPage_amountError" text quotes ("$20.00"), when the
// required amount is above 0 and below the instrument's minimum (100 when
// it has none); nothing otherwise.
std::optional<QString> amountErrorAmount(const Decimal &amount, const std::optional<Decimal> &minAmount);
// The lowest allowed value that the minimum texts quote, written exactly
// (1.0861 + 0.0001 gives "1.0862"), when the value is above 0 and below one
// unit beyond the price; nothing otherwise. The take-profit text is the
// buy side's, the stop-loss text the sell side's.
std::optional<QString> takeProfitMinErrorAmount(const TradeFormCheck &check);
std::optional<QString> stopLossMinErrorAmount(const TradeFormCheck &check);

// The quantity of a slider position (a whole percent): maxQuantity *
// percent / 100, cut to the quantity grid.
Decimal quantityAtSliderPercent(const Decimal &maxQuantity, double percent, const QuantityStep &step);
// The slider position of a typed quantity, or nothing when the slider keeps
// its place (no quantity or no limit).
std::optional<double> sliderPercentOfQuantity(const Decimal &typed, const Decimal &maxQuantity);

} // namespace tavrin
