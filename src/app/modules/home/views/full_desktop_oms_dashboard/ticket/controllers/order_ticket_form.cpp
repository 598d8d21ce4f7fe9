/*
 * Turns the typed texts, the instrument's detail and the latest quote of one ticket into prices,
 * limits, checks and an order request. The text fields stay text and are parsed again at each use,
 * so derived values follow every edit without a cache. Details and quotes arrive through
 * applyDetail and applyQuote, which may also fill an empty price field. Size rules share
 * orderAmountInput, whose result feeds both the limit and the cost. A caller runs validate before
 * buildRequest, because the request is built without repeating those checks.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_form.h"

#include "app/dataSdk/models/money/coin_keys.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/key_text.h"

#include <algorithm>

namespace tavrin {

namespace {

// A constant of the rules below, read once.
Decimal constant(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

// Serves both as the price step when the detail gives none and as the percent factor in fee.
const Decimal &hundredth()
{
    static const Decimal value = constant("0.01");
    return value;
}

// A missing value counts as not positive, so callers can pass a parse result straight in.
bool positive(const std::optional<Decimal> &value)
{
    return value && value->sign() > 0;
}

} // namespace

OrderTicketForm::OrderTicketForm(InstrumentKey instrument) : instrument_(std::move(instrument)) {}

// Returning early for the same instrument keeps what the user has typed. For a new one the old
// prices and stops must go, as they belong to another market price.
bool OrderTicketForm::changeInstrument(InstrumentKey instrument)
{
    if (instrument == instrument_)
        return false;
    instrument_ = std::move(instrument);
    detail_.reset();
    quotes_ = TradeQuotePrices();
    quoteError_.reset();
    price_.clear();
    quantity_ = QStringLiteral("0");
    takeProfit_.clear();
    stopLoss_.clear();
    stopsEnabled_ = false;
    sizeFraction_ = 0;
    return true;
}

const QString &OrderTicketForm::text(OrderTicketField field) const
{
    switch (field) {
    case OrderTicketField::price:
        return price_;
    case OrderTicketField::quantity:
        return quantity_;
    case OrderTicketField::takeProfit:
        return takeProfit_;
    // Leaves the switch for the return below it, so the function also returns a field after the
    // last case.
    case OrderTicketField::stopLoss:
        break;
    }
    return stopLoss_;
}

// Reuses the switch in text() to find the field. The cast is sound because this method is not
// const, so the member behind the reference is writable.
void OrderTicketForm::setText(OrderTicketField field, QString text)
{
    const_cast<QString &>(this->text(field)) = std::move(text);
}

void OrderTicketForm::chooseLeverage(const QString &option)
{
    bool ok = false;
    // Trimming after the removal handles a space before the letter: "20 x" becomes "20 " and then
    // 20. Only a lower-case x is removed, so "20X" fails to parse and gives 1.
    const qint64 chosen = QString(option).remove(QLatin1Char('x')).trimmed().toLongLong(&ok);
    leverage_ = ok ? chosen : 1;
}

void OrderTicketForm::applyDetail(TickerDetailDTO detail, const OrderTicketAccount &account)
{
    // The prices are read here before the next line moves the detail away.
    quotes_.updateQuote(detail.ask, detail.bid);
    detail_ = std::move(detail);
    // A leverage the account does not offer falls back to the first option, or to 1 when the list
    // is empty.
    if (!account.leverageOptions.contains(leverage_))
        leverage_ = account.leverageOptions.value(0, 1);
    if (price_.isEmpty())
        price_ = decimalText(sidePrice());
}

bool OrderTicketForm::applyQuote(std::optional<Decimal> ask, std::optional<Decimal> bid)
{
    // The old state is captured first, since the update below moves the arguments and replaces the
    // stored prices.
    const bool samePrices = ask == quotes_.ask() && bid == quotes_.bid();
    const bool hadError = quoteError_.has_value();
    const QString price = price_;
    quotes_.updateQuote(std::move(ask), std::move(bid));
    // Only a positive price on the chosen side lifts the error. For a buy, a fresh bid with no ask
    // leaves it in place.
    if (hasCurrentSidePrice())
        quoteError_.reset();
    // A market order skips this because unitPrice takes the live side price for it. A price the
    // user has already typed is not overwritten.
    if (isLimit_ && price_.isEmpty())
        price_ = decimalText(sidePrice());
    return !samePrices || hadError != quoteError_.has_value() || price != price_;
}

std::optional<Decimal> OrderTicketForm::sidePrice() const
{
    return isBuy_ ? quotes_.ask() : quotes_.bid();
}

bool OrderTicketForm::hasCurrentSidePrice() const
{
    return positive(sidePrice());
}

bool OrderTicketForm::marketOrderReady() const
{
    return hasCurrentSidePrice() && !quoteError_;
}

// A limit order uses its typed price when that is above zero. Otherwise the side price stands in,
// and then 0, so estimates still work while the field is empty or half typed.
Decimal OrderTicketForm::unitPrice() const
{
    if (isLimit_) {
        if (const auto typed = parseDecimal(price_); positive(typed))
            return *typed;
    }
    return sidePrice().value_or(Decimal());
}

// The stored choice is left untouched when the account does not offer it, so it applies again once
// an account does.
qint64 OrderTicketForm::activeLeverage(const OrderTicketAccount &account) const
{
    return account.leverageOptions.contains(leverage_) ? leverage_ : account.leverageOptions.value(0, 1);
}

Decimal OrderTicketForm::priceStep() const
{
    // A tick size of zero is refused like a missing one, since stepping by it would never move the
    // price.
    if (detail_ && positive(detail_->tickSize))
        return *detail_->tickSize;
    return hundredth();
}

Decimal OrderTicketForm::typedQuantity() const
{
    return parseDecimal(quantity_).value_or(Decimal());
}

QuantityStep OrderTicketForm::quantityStep() const
{
    return detail_ ? QuantityStep::ofPrecision(detail_->quantityPrecision) : QuantityStep();
}

OrderAmountItem OrderTicketForm::orderAmount(const OrderTicketAccount &account) const
{
    const std::optional<OrderAmountInput> input = orderAmountInput(account);
    return input ? getOrderAmount(*input) : OrderAmountItem();
}

OrderCost OrderTicketForm::orderCost(const OrderTicketAccount &account) const
{
    const std::optional<OrderAmountInput> input = orderAmountInput(account);
    return input ? getOrderCost(*input) : OrderCost();
}

std::optional<OrderAmountInput> OrderTicketForm::orderAmountInput(const OrderTicketAccount &account) const
{
    // Without a ticker or a detail there are no rules to compute with, and the callers return a
    // default-constructed result.
    if (!hasSymbol() || !detail_)
        return std::nullopt;
    OrderAmountInput input;
    input.balance = account.balance.amount();
    // Presence decides, not size: an openFee of 0 is used as it is and does not fall through to
    // the rate of the side.
    input.feeRate = detail_->openFee ? detail_->openFee : (isBuy_ ? detail_->buyRate : detail_->sellRate);
    if (!input.feeRate)
        input.feeRate = Decimal();
    input.leverage = Decimal::fromInt64(activeLeverage(account));
    static const Decimal defaultMaxAmount = constant("2000000");
    static const Decimal defaultMinAmount = constant("100");
    input.maxAmount = detail_->maxAmount.value_or(defaultMaxAmount);
    input.minAmount = detail_->minAmount.value_or(defaultMinAmount);
    input.quantity = typedQuantity();
    input.quantityStep = quantityStep();
    static const Decimal defaultMaxQuantity = constant("1000");
    input.maxQuantity = detail_->maxQty.value_or(defaultMaxQuantity);
    input.unitPrice = unitPrice();
    return input;
}

QString OrderTicketForm::formatOrderQuote(const std::optional<Decimal> &price) const
{
    std::optional<int> decimals;
    // Clamped while still 64 bits wide, so the narrowing to int cannot cut a large value. A
    // precision of -1 becomes 0.
    if (detail_ && detail_->pricePrecision)
        decimals = int(std::clamp<qint64>(*detail_->pricePrecision, 0, Decimal::kMaxScale));
    return TradeQuotePrices::format(price, decimals);
}

// Replaces a typed limit price too. Without a quote the field becomes empty, which lets applyQuote
// fill it later for a limit order.
void OrderTicketForm::selectSide(bool buy)
{
    isBuy_ = buy;
    price_ = decimalText(sidePrice());
}

// Going to limit keeps the current price text as a starting point; going to market replaces it
// with the side price.
void OrderTicketForm::selectOrderType(bool limit)
{
    isLimit_ = limit;
    if (!limit)
        price_ = decimalText(sidePrice());
}

void OrderTicketForm::stepPrice(OrderTicketField field, int direction)
{
    // Empty or malformed text counts as 0, so the first step up from an empty field gives exactly
    // one step.
    const Decimal current = parseDecimal(text(field)).value_or(Decimal());
    const Decimal step = direction < 0 ? -priceStep() : priceStep();
    Decimal next = current + step;
    if (next.sign() < 0)
        next = Decimal();
    setText(field, next.toString());
}

void OrderTicketForm::stepQuantity(int direction, const OrderTicketAccount &account)
{
    const QuantityStep step = quantityStep();
    const Decimal limit = orderAmount(account).quantityLimit;
    // Floors to the grid before moving, so an off-grid entry lands on it. On a whole-unit grid 1.5
    // goes up to 2 and down to 0.
    const Decimal moved = step.floor(typedQuantity()) + (direction < 0 ? -step.unit() : step.unit());
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A limit of zero or less pins the quantity to 0.
    setText(OrderTicketField::quantity, std::clamp(moved, Decimal(), std::max(Decimal(), limit)).toString());
    refreshEstimate(account);
}

void OrderTicketForm::takeShareOfLimit(int part, int whole, const OrderTicketAccount &account)
{
    const QuantityStep step = quantityStep();
    // Cutting the quotient at the grid's places and then to the grid is
    // the grid's floor of the exact share: no digit of it is rounded.
    const Decimal share = (orderAmount(account).quantityLimit * Decimal::fromInt64(part))
                              .divide(Decimal::fromInt64(whole), step.decimals());
    const QString next = step.floor(share).toString();
    // An unchanged quantity leaves the fraction the caller has just set. Otherwise refreshEstimate
    // replaces it with the real share: 50 percent of a limit of 3 whole units is cut to 1, and the
    // slider settles at about 0.33.
    if (next == quantity_)
        return;
    quantity_ = next;
    refreshEstimate(account);
}

void OrderTicketForm::moveSlider(int position, int steps, const OrderTicketAccount &account)
{
    // Guards the divisions by steps, here and in takeShareOfLimit, and keeps the clamp bounds in
    // order.
    if (steps <= 0)
        return;
    const int part = std::clamp(position, 0, steps);
    sizeFraction_ = double(part) / steps;
    takeShareOfLimit(part, steps, account);
}

void OrderTicketForm::tapPercent(int percent, const OrderTicketAccount &account)
{
    const int part = std::clamp(percent, 0, 100);
    sizeFraction_ = part / 100.0;
    takeShareOfLimit(part, 100, account);
}

void OrderTicketForm::refreshEstimate(const OrderTicketAccount &account)
{
    const Decimal limit = orderAmount(account).quantityLimit;
    // The sign test prevents a division by zero. A quantity above the limit shows as a full
    // slider: 5 of 4 is 1.25, clamped to 1.
    sizeFraction_ = limit.sign() > 0
        ? std::clamp(decimalToDouble(typedQuantity()) / decimalToDouble(limit), 0.0, 1.0)
        : 0.0;
}

// Lighter than validate, as it ignores quantity, price text and stops. Only a canOrder of false
// blocks; an unset one does not.
bool OrderTicketForm::readyToSubmit(const OrderTicketAccount &account) const
{
    return account.brokerAllows && detail_ && detail_->canOrder != false && hasSymbol()
        && (isLimit_ || marketOrderReady());
}

std::optional<Decimal> OrderTicketForm::optionalStop(const QString &text) const
{
    if (!stopsEnabled_ || text.trimmed().isEmpty())
        return std::nullopt;
    return parseDecimal(text);
}

// The checks run in a fixed order. The detail is confirmed first, so the later calls to
// orderAmount work with the instrument's real limits.
std::optional<QString> OrderTicketForm::validate(const OrderTicketAccount &account) const
{
    if (!account.brokerAllows || (detail_ && detail_->canOrder == false) || !hasSymbol() || !detail_)
        return QStringLiteral("请先选择有效的交易品种");
    if (!isLimit_ && !marketOrderReady())
        return QStringLiteral("当前方向的行情价格暂不可用，请等待行情更新");
    const auto quantity = parseDecimal(quantity_);
    if (!positive(quantity))
        return QStringLiteral("请输入大于 0 的下单数量");
    // Exact: 1.5 is above a limit of 1, 0.0101 above 0.01.
    if (*quantity > orderAmount(account).quantityLimit)
        return QStringLiteral("下单数量超过当前可买/可卖上限");
    // The typed text is checked itself, because unitPrice would hide an empty field behind the
    // side price.
    if (isLimit_ && !positive(parseDecimal(price_)))
        return QStringLiteral("请输入有效的限价");
    // A blank stop passes, since optionalStop leaves it out of the request. Text that is no
    // decimal fails here like a zero.
    if (stopsEnabled_ && !takeProfit_.trimmed().isEmpty() && !positive(parseDecimal(takeProfit_)))
        return QStringLiteral("止盈价必须大于 0");
    if (stopsEnabled_ && !stopLoss_.trimmed().isEmpty() && !positive(parseDecimal(stopLoss_)))
        return QStringLiteral("止损价必须大于 0");
    if (!orderAmount(account).withinLimits)
        return QStringLiteral("可用资金或订单金额不符合交易要求");
    return std::nullopt;
}

CreateOrderDTOO OrderTicketForm::buildRequest(const OrderTicketAccount &account) const
{
    CreateOrderDTOO request;
    request.ticker = instrument_.ticker;
    request.orderType = isLimit_ ? OrderTypeEnum::limit : OrderTypeEnum::marketing;
    request.orderSide = isBuy_ ? OrderSideEnum::buy : OrderSideEnum::sell;
    request.qty = parseDecimal(quantity_);
    request.coinType = coinCodeOf(account.balance.coin());
    request.walletType = WalletTypeEnum::spot;
    // A market order carries the current side price, not the text in the price field.
    request.price = isLimit_ ? parseDecimal(price_) : std::optional<Decimal>(unitPrice());
    request.marginRate = activeLeverage(account);
    request.stopLoss = optionalStop(stopLoss_);
    request.takeProfit = optionalStop(takeProfit_);
    // marketType keeps its default when the instrument's market has no matching enum value.
    if (const auto market = marketTypeEnum(instrument_.market))
        request.marketType = *market;
    return request;
}

std::optional<Decimal> OrderTicketForm::fee() const
{
    const auto quantity = parseDecimal(quantity_);
    // The price the order goes out with: a market order's price field may
    // still hold an older side price.
    const Decimal price = isLimit_ ? parseDecimal(price_).value_or(Decimal()) : unitPrice();
    if (!detail_ || !positive(detail_->openFee) || !quantity || price.sign() <= 0)
        return std::nullopt;
    return *quantity * price * *detail_->openFee * hundredth();
}

// Reads the live fields, so it has to be called before clearAfterSubmit resets the quantity.
QList<TradeResultDialogDetail> OrderTicketForm::resultDetails(const OrderTicketAccount &account) const
{
    QList<TradeResultDialogDetail> lines{
        {keyText(QStringLiteral("tradeOrder_historySearch_isBuy")),
         keyText(isBuy_ ? QStringLiteral("tradeOrder_collectBuy") : QStringLiteral("tradeOrder_collectSell"))},
        {keyText(QStringLiteral("tradeOrder_holdingList_qty")), decimalText(parseDecimal(quantity_))},
        {keyText(QStringLiteral("tradeOrder_holdingList_price")),
         isLimit_ ? decimalText(parseDecimal(price_)) : fullDesktopText(QStringLiteral("市价"))},
        {keyText(QStringLiteral("tradeOrder_accountType")), account.coinNickname},
    };
    if (const auto charge = fee())
        lines.append({keyText(QStringLiteral("tradeOrder_serviceCharge")), formatTransferCurrency(*charge)});
    return lines;
}

// Price, side, order type and leverage stay as they are for the next order.
void OrderTicketForm::clearAfterSubmit()
{
    quantity_ = QStringLiteral("0");
    takeProfit_.clear();
    stopLoss_.clear();
    stopsEnabled_ = false;
}

std::optional<Decimal> OrderTicketForm::parseDecimal(const QString &text)
{
    // Commas go wherever they stand: "1,234.5" reads as 1234.5, and "1,5" as 15.
    const QString plain = QString(text).remove(QLatin1Char(','));
    if (plain.isEmpty())
        return std::nullopt;
    // Only a format error becomes none; other exceptions pass through to the caller.
    try {
        return Decimal::parse(QStringView(plain));
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

QString OrderTicketForm::decimalText(const std::optional<Decimal> &value)
{
    return value ? value->toString() : QString();
}

} // namespace tavrin
