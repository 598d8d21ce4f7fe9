#pragma once

#include "app/data/model/trade/trade_entity.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_rules.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <optional>

namespace tavrin {

class MarketDetailLogic;

// The order form's own entry state and the steps that change it, without a
// window. What the amount depends on (side, quantity, leverage, coin, limit
// price, limit tab) is written through to the logic, so the logic's order
// amount always matches what the form shows; the form keeps only its side,
// order type, prices, slider position and the take-profit/stop-loss switch.
// One state serves every layout of the form, so a resize that changes the
// layout keeps it. UI thread only; it must not outlive the logic.
class TradeFormState {
public:
    enum OrderTypeIndex { marketOrder = 0, limitOrder = 1 };

    // Starts as a market buy with the switch off, the slider at 0 and the
    // reference price at the current buy price; the logic is told the same.
    explicit TradeFormState(MarketDetailLogic &logic);
    TradeFormState(const TradeFormState &) = delete;
    TradeFormState &operator=(const TradeFormState &) = delete;

    MarketDetailLogic &logic() const noexcept { return logic_; }

    bool isBuy() const noexcept { return isBuy_; }
    int orderTypeIndex() const noexcept { return orderTypeIndex_; }
    bool isLimitOrder() const noexcept { return orderTypeIndex_ == limitOrder; }
    // Market orders: the reference price (the followed ask or bid); limit
    // orders: the limit price.
    const Price &price() const noexcept { return price_; }
    const Price &takeProfitPrice() const noexcept { return takeProfitPrice_; }
    const Price &stopLossPrice() const noexcept { return stopLossPrice_; }
    bool takeProfitStopLossEnabled() const noexcept { return takeProfitStopLossEnabled_; }
    // The slider's position, 0 to 100: a whole percent when the slider was
    // moved, the typed quantity's share of the limit when it was typed.
    const Decimal &quantityPercent() const noexcept { return quantityPercent_; }
    // The whole percent the slider and its label show.
    qint64 quantityPercentShown() const;
    // Set by confirm() only.
    const std::optional<TradeEntity> &tradeEntity() const noexcept { return tradeEntity_; }

    // Counts the changes of this state (each one a rebuild of the form).
    const Observable<qint64> &revision() const noexcept { return revision_; }

    // ---- what the user does -------------------------------------------

    void chooseSide(bool buy);
    void chooseOrderType(int index);
    void setTakeProfitStopLossEnabled(bool enabled);
    void submitTakeProfit(const Price &value);
    void submitStopLoss(const Price &value);
    void submitLimitPrice(const Price &value);
    void moveSlider(qint64 percent);
    // The typed quantity, cut to the instrument's quantity grid.
    void submitQuantity(const Decimal &value);
    void chooseCoin(CoinType coin);
    void chooseLeverage(qint64 leverage);
    // True when the tap should tell the user that no quantity is affordable.
    bool quantityTapNeedsNotice() const;

    // ---- derived values --------------------------------------------------

    Price nowPrice() const;
    Decimal maxQuantity() const;
    Price minUnit() const { return tradeFormMinUnit(price_); }
    Price minAmount() const { return tradeFormMinAmount(price_); }
    Price maxAmount() const { return tradeFormMaxAmount(price_); }
    int priceDecimals() const;
    Price priceStep() const;
    TradeFormCheck check() const;
    bool checkIsActive() const;
    // The OK buttons act only while this holds.
    bool canConfirm() const;
    // The translated texts that explain a blocked order; empty when none.
    QString amountError() const;
    QString takeProfitMinError() const;
    QString stopLossMinError() const;
    // The price the summary shows: the limit price, or the current price.
    QString summaryPriceText() const;

    // Builds the order from the values of this moment and keeps it.
    TradeEntity confirm();

private:
    void setLimitPrice(const Price &value);
    void changeTakeProfitStopLoss();
    void resetQuantity();
    void followPrice(bool buySide, const Decimal &value);
    void changed();

    MarketDetailLogic &logic_;
    bool isBuy_ = true;
    int orderTypeIndex_ = marketOrder;
    Price price_;
    Price takeProfitPrice_;
    Price stopLossPrice_;
    bool takeProfitStopLossEnabled_ = false;
    Decimal quantityPercent_;
    std::optional<TradeEntity> tradeEntity_;
    Observable<qint64> revision_{0};
    Subscription buyPriceFollow_;
    Subscription sellPriceFollow_;
};

} // namespace tavrin
