/*
 * Holds the choices of one order form and turns them into checks, error texts and the final trade
 * request. User actions arrive through the choose, set, submit and move methods, which update the
 * members, pass on to the shared MarketDetailLogic what it needs, and end in changed(). Quotes
 * take the same path through followPrice(). The rules themselves are the pure functions fed by
 * check(), so side, type and prices must be consistent before changed() is called.
 */
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/key_text.h"

namespace tavrin {

namespace {

QString keyTextWithAmount(const char *key, const std::optional<QString> &amount)
{
    if (!amount)
        return {};
    return keyText(QString::fromLatin1(key), {{QStringLiteral("amount"), *amount}});
}

} // namespace

TradeFormState::TradeFormState(MarketDetailLogic &logic) : logic_(logic)
{
    // A form that was left on its limit tab must not price this one's
    // market order as a limit order.
    logic_.setIsBuy(true);
    logic_.setIsLimitOrder(false);
    // Seeded at once, so a quick confirm never sends or shows a price of 0.
    price_ = nowPrice();
    // Each side follows its own quote, and followPrice() drops the one that does not belong to the
    // chosen side. The callbacks capture this, so they must not outlive the form.
    buyPriceFollow_ = logic_.buyPrice().subscribe([this](const Decimal &ask) { followPrice(true, ask); });
    sellPriceFollow_ = logic_.sellPrice().subscribe([this](const Decimal &bid) { followPrice(false, bid); });
}

void TradeFormState::followPrice(bool buySide, const Decimal &value)
{
    // A limit price belongs to the user, so quotes must not overwrite it. For market orders only
    // price_ moves: the stops keep their values, and a moving price can therefore make
    // checkIsActive() turn false.
    if (isLimitOrder() || isBuy_ != buySide)
        return;
    price_ = Price(value);
    changed();
}

void TradeFormState::chooseSide(bool buy)
{
    isBuy_ = buy;
    // The logic must know the side before nowPrice() is read below, or the old side's price would
    // be taken.
    logic_.setIsBuy(buy);
    if (isLimitOrder())
        setLimitPrice(nowPrice());
    else
        price_ = nowPrice(); // the new side's price, not the old side's until its next change
    changeTakeProfitStopLoss();
    changed();
}

void TradeFormState::chooseOrderType(int index)
{
    orderTypeIndex_ = index == limitOrder ? limitOrder : marketOrder;
    logic_.setIsLimitOrder(isLimitOrder());
    if (isLimitOrder()) {
        // Limit orders carry no stops, so the switch goes off before the price is seeded from the
        // current one.
        takeProfitStopLossEnabled_ = false;
        setLimitPrice(nowPrice());
        changeTakeProfitStopLoss();
    }
    changed();
}

void TradeFormState::setTakeProfitStopLossEnabled(bool enabled)
{
    takeProfitStopLossEnabled_ = enabled;
    changeTakeProfitStopLoss();
    changed();
}

void TradeFormState::submitTakeProfit(const Price &value)
{
    takeProfitPrice_ = value;
    changed();
}

void TradeFormState::submitStopLoss(const Price &value)
{
    stopLossPrice_ = value;
    changed();
}

void TradeFormState::submitLimitPrice(const Price &value)
{
    setLimitPrice(value);
    changeTakeProfitStopLoss();
    changed();
}

void TradeFormState::moveSlider(qint64 percent)
{
    // Keeps the percent as chosen, so the slider stays put even when the grid cuts the quantity to
    // a little less.
    quantityPercent_ = Decimal::fromInt64(percent);
    logic_.setQuantity(quantityAtSliderPercent(maxQuantity(), percent, logic_.quantityStep()));
    changed();
}

void TradeFormState::submitQuantity(const Decimal &value)
{
    // The limit is read before the quantity changes, so the percent is measured against the limit
    // that applied while typing. It uses the typed value and not the floored one, and without a
    // usable percent the slider keeps its place.
    const Decimal limit = maxQuantity();
    logic_.setQuantity(logic_.quantityStep().floor(value));
    if (const std::optional<Decimal> percent = sliderPercentOfQuantity(value, limit))
        quantityPercent_ = *percent;
    changed();
}

void TradeFormState::chooseCoin(CoinType coin)
{
    // Cleared first, so the new coin is applied with a quantity of 0 and not with one picked under
    // the old coin.
    resetQuantity();
    logic_.onChangePaymentType(coin);
    changed();
}

void TradeFormState::chooseLeverage(qint64 leverage)
{
    resetQuantity();
    logic_.setMarginRatio(leverage);
    changed();
}

bool TradeFormState::quantityTapNeedsNotice() const
{
    return maxQuantity().isZero();
}

Price TradeFormState::nowPrice() const
{
    return Price(logic_.nowPrice());
}

qint64 TradeFormState::quantityPercentShown() const
{
    // Drops the fraction, so 33.3333333333 shows as 33; a value that does not convert shows as 0.
    return quantityPercent_.truncatedToInt64().value_or(0);
}

Decimal TradeFormState::maxQuantity() const
{
    return logic_.orderAmountItem().quantityLimit;
}

int TradeFormState::priceDecimals() const
{
    return tradeFormPriceDecimals(logic_.detail().value());
}

Price TradeFormState::priceStep() const
{
    return tradeFormPriceStep(logic_.detail().value(), priceDecimals());
}

TradeFormCheck TradeFormState::check() const
{
    return {isBuy_, isLimitOrder(), price_, takeProfitPrice_, stopLossPrice_, takeProfitStopLossEnabled_, nowPrice()};
}

bool TradeFormState::checkIsActive() const
{
    return tavrin::checkIsActive(check());
}

bool TradeFormState::canConfirm() const
{
    // The price rules and the amount limits are separate conditions, and both must hold.
    return checkIsActive() && logic_.orderAmountItem().withinLimits;
}

QString TradeFormState::amountError() const
{
    return keyTextWithAmount("marketPage_amountError",
                             amountErrorAmount(logic_.orderAmountItem().amount, logic_.detail().value().minAmount));
}

QString TradeFormState::takeProfitMinError() const
{
    return keyTextWithAmount("marketPage_takeProfitMinError", takeProfitMinErrorAmount(check()));
}

QString TradeFormState::stopLossMinError() const
{
    return keyTextWithAmount("marketPage_stopLossMinError", stopLossMinErrorAmount(check()));
}

QString TradeFormState::summaryPriceText() const
{
    // A market order shows the logic's current price directly and does not go through price_.
    return logic_.priceToPrecision(isLimitOrder() ? price_.decimal() : logic_.nowPrice());
}

TradeEntity TradeFormState::confirm()
{
    TradeEntityRequest request;
    request.withStops = takeProfitStopLossEnabled_;
    request.isBuy = isBuy_;
    request.orderType = isLimitOrder() ? TradeOrderType::limitPrice : TradeOrderType::marketPrice;
    request.quantity = logic_.quantity().value();
    request.price = price_;
    // Both stop values are passed even when the switch is off; withStops tells whether they count.
    request.takeProfit = takeProfitPrice_;
    request.stopLoss = stopLossPrice_;
    tradeEntity_ = logic_.buildCheckedTreadEntity(request);
    return *tradeEntity_;
}

// Writes the price to the form and the logic together, so the two cannot differ for a limit order.
void TradeFormState::setLimitPrice(const Price &value)
{
    price_ = value;
    logic_.setLimitPrice(value.decimal());
}

void TradeFormState::changeTakeProfitStopLoss()
{
    if (!takeProfitStopLossEnabled_)
        return;
    // The stops are measured from the current price, so the reference is renewed first. A buy at
    // 105.5 with two decimals gets a take-profit of 106.50 and an unset stop-loss; a sell gets the
    // reverse. Values entered earlier are replaced.
    setLimitPrice(nowPrice());
    const Price beyond = tradeFormNormalizePrice(minAmount(), priceDecimals());
    takeProfitPrice_ = isBuy_ ? beyond : Price();
    stopLossPrice_ = isBuy_ ? Price() : beyond;
}

// Leaves the call to changed() to the caller, so that one user action raises the revision once.
void TradeFormState::resetQuantity()
{
    quantityPercent_ = Decimal();
    logic_.setQuantity(Decimal());
}

void TradeFormState::changed()
{
    // A counter gives each change a new value, so even two identical updates in a row can be told
    // apart.
    revision_ = revision_.value() + 1;
}

} // namespace tavrin
