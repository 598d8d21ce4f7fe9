#pragma once

#include "app/dataSdk/enums/instrument_key.h"
#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/dataSdk/models/order/create_order_dtoo.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_account.h"
#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_value.h"
#include "app/trading_rules/order_amount.h"
#include "app/trading_rules/trade_quote_prices.h"
#include "app/utils/format/quantity_step.h"

#include <QString>

#include <optional>

namespace tavrin {

// The four text fields of the ticket.
enum class OrderTicketField { price, quantity, takeProfit, stopLoss };

// The order ticket's form: the instrument, its parameters and latest
// quote, what the user typed and chose, and the rules over them. All money
// is exact decimals, quantities too (on the instrument's grid, fractions of
// a coin included); only the slider position is a floating-point number.
class OrderTicketForm {
public:
    static inline const QString marketOrderLabel = QStringLiteral("市价单");
    static inline const QString limitOrderLabel = QStringLiteral("限价单");
    // The order request carries no validity: every order is a day order.
    static inline const QString validityLabel = QStringLiteral("当日有效 (DAY)");

    // An instrument with an empty ticker: nothing is selected yet (the
    // market still decides the account).
    explicit OrderTicketForm(InstrumentKey instrument);

    const InstrumentKey &instrument() const noexcept { return instrument_; }
    bool hasSymbol() const { return !instrument_.ticker.isEmpty(); }
    // Resets the instrument's state (detail, quote, inputs but side, order
    // type and leverage); false when nothing changed.
    bool changeInstrument(InstrumentKey instrument);

    // ---- inputs ----
    const QString &text(OrderTicketField field) const;
    void setText(OrderTicketField field, QString text);
    bool isBuy() const noexcept { return isBuy_; }
    bool isLimit() const noexcept { return isLimit_; }
    bool stopsEnabled() const noexcept { return stopsEnabled_; }
    void setStopsEnabled(bool on) { stopsEnabled_ = on; }
    qint64 leverage() const noexcept { return leverage_; }
    // An option text such as "20 x"; 1 when it holds no whole number.
    void chooseLeverage(const QString &option);
    double sizeFraction() const noexcept { return sizeFraction_; }

    // ---- what the server and the quotes tell ----
    const std::optional<TickerDetailDTO> &detail() const noexcept { return detail_; }
    const TradeQuotePrices &quotes() const noexcept { return quotes_; }
    const std::optional<QString> &quoteError() const noexcept { return quoteError_; }
    void setQuoteError(QString message) { quoteError_ = std::move(message); }
    // A loaded detail: its quote, a leverage the maker offers, and the
    // side price in an empty price field.
    void applyDetail(TickerDetailDTO detail, const OrderTicketAccount &account);
    void clearDetail() { detail_.reset(); }
    // A live quote of the instrument; false when it left the form as it was
    // (the same prices again).
    bool applyQuote(std::optional<Decimal> ask, std::optional<Decimal> bid);

    // ---- derived values ----
    std::optional<Decimal> sidePrice() const;
    bool hasCurrentSidePrice() const;
    bool marketOrderReady() const;
    Decimal unitPrice() const;
    qint64 activeLeverage(const OrderTicketAccount &account) const;
    Decimal priceStep() const;
    // The quantity typed (commas removed): 0 for a text that is no decimal.
    Decimal typedQuantity() const;
    // The instrument's quantity grid: the detail's quantity precision,
    // whole units without one.
    QuantityStep quantityStep() const;
    OrderAmountItem orderAmount(const OrderTicketAccount &account) const;
    // The margin and opening fee of the typed quantity (their sum is the
    // amount of orderAmount).
    OrderCost orderCost(const OrderTicketAccount &account) const;
    // The side price with the instrument's price decimals, "—" without one.
    QString formatOrderQuote(const std::optional<Decimal> &price) const;

    // ---- user actions ----
    void selectSide(bool buy);
    void selectOrderType(bool limit);
    // One tick up or down in exact decimals, never below 0.
    void stepPrice(OrderTicketField field, int direction);
    // One step of the quantity grid up or down, within 0 and the limit
    // quantity.
    void stepQuantity(int direction, const OrderTicketAccount &account);
    // The quantity becomes the share position / steps of the limit
    // quantity, computed exactly and cut to the grid (a third of 1.00000001
    // at 8 places is 0.33333333). Only the slider's own position is a
    // double.
    void moveSlider(int position, int steps, const OrderTicketAccount &account);
    void tapPercent(int percent, const OrderTicketAccount &account);
    // The slider follows the typed quantity.
    void refreshEstimate(const OrderTicketAccount &account);

    // ---- submission ----
    // The form itself allows a submit press (the flow adds its own busy
    // states).
    bool readyToSubmit(const OrderTicketAccount &account) const;
    // The first failed check's message (a desktop source text), none when
    // the order may go.
    std::optional<QString> validate(const OrderTicketAccount &account) const;
    // The request of a validated form.
    CreateOrderDTOO buildRequest(const OrderTicketAccount &account) const;
    // The fee shown in the result: quantity x price field x openFee %.
    std::optional<Decimal> fee() const;
    QList<TradeResultDialogDetail> resultDetails(const OrderTicketAccount &account) const;
    // After an accepted order: quantity "0", stops cleared and off.
    void clearAfterSubmit();

    // A field's text as a decimal (commas removed); none when it is not one.
    static std::optional<Decimal> parseDecimal(const QString &text);
    // The plain text of a decimal, empty for none.
    static QString decimalText(const std::optional<Decimal> &value);

private:
    std::optional<OrderAmountInput> orderAmountInput(const OrderTicketAccount &account) const;
    // The quantity becomes part / whole of the limit, on the grid.
    void takeShareOfLimit(int part, int whole, const OrderTicketAccount &account);
    std::optional<Decimal> optionalStop(const QString &text) const;

    InstrumentKey instrument_;
    QString price_;
    QString quantity_ = QStringLiteral("0");
    QString takeProfit_;
    QString stopLoss_;
    bool isBuy_ = true;
    bool isLimit_ = false;
    bool stopsEnabled_ = false;
    qint64 leverage_ = 1;
    double sizeFraction_ = 0.25;
    std::optional<TickerDetailDTO> detail_;
    TradeQuotePrices quotes_;
    std::optional<QString> quoteError_;
};

} // namespace tavrin
