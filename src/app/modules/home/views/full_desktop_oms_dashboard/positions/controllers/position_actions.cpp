/*
 * Carries out the row actions of the positions panel: closing a position, changing its stops and
 * cancelling a limit order. An action takes what it needs from the row, asks the user where input
 * is needed, marks the order busy, sends through request() and fires a refresh event on
 * acceptance. A close goes on after that: closeFollow_ waits for a confirmation, which is matched
 * against pendingClose_ and leads to the result dialog. The actions are coroutines, so the panel
 * may be gone after a wait; the alive watch has to be checked before members are used again.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_actions.h"

#include "app/dataSdk/ws/models/order_close_success_dto.h"
#include "app/dataSdk/ws/models/order_reduced_dto.h"
#include "app/events/trade_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_input_rules.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_row_cells.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_state.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/key_text.h"

namespace tavrin {

namespace {

const QString separator = QStringLiteral(" · ");

// The fills the lookup of a confirmed close reads: the newest of the
// position's market, enough for the parts of one close.
constexpr qint64 closeLookupPageSize = 20;

// The server's trimmed message, else the fallback.
QString refusalText(const QString &msg, const QString &fallback)
{
    const QString trimmed = msg.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// An unset stop opens as an empty field, the same text the dialog's hint gives for clearing it.
QString plainOrEmpty(const std::optional<Price> &value)
{
    return value ? value->toString() : QString();
}

PositionDialogField field(const QString &label, const QString &text, bool focused)
{
    return {fullDesktopText(label), text, focused};
}

} // namespace

// The three callbacks let closeFollow_ drive the result dialog. Failure and closing both forget
// the pending close first, so a confirmation that arrives afterwards finds no match. A failure
// forgets it even when the panel is not mounted; just the dialog is skipped then.
PositionActions::PositionActions(PositionsPanelState &state, PositionPrompts prompts)
    : state_(state), prompts_(std::move(prompts)),
      closeFollow_(closeConfirmTimeout, OrderResultDialog{[this] { resultDialog().showLoading(); },
                                                          [this](const QString &text) {
                                                              clearPendingClose();
                                                              if (state_.mounted())
                                                                  resultDialog().showFailure(text);
                                                          },
                                                          [this] {
                                                              clearPendingClose();
                                                              resultDialog().close();
                                                          }})
{
}

PositionResultDialog &PositionActions::resultDialog()
{
    // A host without a result dialog (a preview) shows the outcome nowhere.
    class Unshown final : public PositionResultDialog {
        void showLoading() override {}
        void showSuccess(const QList<PositionResultLine> &, const std::optional<QString> &,
                         const std::optional<QString> &, const QString &) override
        {
        }
        void showFailure(const QString &) override {}
        void close() override {}
    };
    static Unshown unshown;
    return prompts_.resultDialog ? *prompts_.resultDialog : unshown;
}

// Returns a copy, which stays valid when the list changes during a later wait. An index outside
// the list gives nullopt: with three rows, 3 and -1 are both refused.
std::optional<OrderItemDTO> PositionActions::rowAt(qsizetype index) const
{
    if (index < 0 || index >= state_.orderRows_.size())
        return std::nullopt;
    return state_.orderRows_.at(index);
}

// A row that no longer exists is ignored silently, while one without an order id is reported.
// Callers may dereference the id of a returned row without another check.
std::optional<OrderItemDTO> PositionActions::editableRow(qsizetype index)
{
    std::optional<OrderItemDTO> row = rowAt(index);
    if (row && textOr(row->orderId).isEmpty()) {
        showPositionMessage(QStringLiteral("持仓信息不完整，无法编辑"));
        return std::nullopt;
    }
    return row;
}

// Awaits one service call and turns an exception into a message. Nullopt means that the call
// failed, and was already reported, or that the panel is gone, so callers still check their own
// watch. A refusal by the server is not a failure here: it comes back as an answer whose data is
// false, and the caller words it.
QCoro::Task<std::optional<PositionsPanelServices::Accepted>>
PositionActions::request(QCoro::Task<PositionsPanelServices::Accepted> sending, std::function<void()> onFailure)
{
    const AliveToken::Watch alive = state_.alive_.watch();
    try {
        PositionsPanelServices::Accepted answer = co_await std::move(sending);
        if (!alive.expired())
            co_return answer;
    } catch (const std::exception &error) {
        if (!alive.expired()) {
            // Runs before the message so that the caller's state is settled by the time the user
            // sees the error.
            if (onFailure)
                onFailure();
            // Must stay inside the catch block, because the text hook may read the exception
            // through std::current_exception().
            showPositionMessage(prompts_.errorText(error));
        }
    }
    co_return std::nullopt;
}

// Returns false and changes nothing if the order already has a request under way. The caller must
// then stop without calling unmarkBusy(), since the mark belongs to the earlier request.
bool PositionActions::markBusy(const OrderId &orderId)
{
    if (state_.busyOrderIds_.contains(orderId))
        return false;
    state_.busyOrderIds_.insert(orderId);
    state_.repaint();
    return true;
}

void PositionActions::unmarkBusy(const OrderId &orderId)
{
    state_.busyOrderIds_.remove(orderId);
    state_.repaint();
}

// Without a feedback hook the message is dropped. The success flag also picks the title, so
// refusals and input errors share the one for an unfinished action.
void PositionActions::showPositionMessage(const QString &message, bool success)
{
    if (!prompts_.feedback)
        return;
    prompts_.feedback(fullDesktopText(success ? QStringLiteral("交易已提交") : QStringLiteral("交易操作未完成")),
                      fullDesktopText(message), success);
}

// Once both are reset, the confirmation and timeout handlers ignore whatever arrives, as they need
// a pending close to act.
void PositionActions::clearPendingClose()
{
    pendingClose_.reset();
    pendingCloseQty_.reset();
}

// Asks for a quantity, sends the close and leaves the final result to the confirmation handlers.
// The service's answer tells only whether the request was taken.
QCoro::Task<> PositionActions::closePosition(qsizetype index)
{
    // One close at a time for the whole panel, not per row. The flag covers the stretch after the
    // confirmation, while the fill is still being looked up.
    if (closeFollow_.waiting()() || resolvingClose_)
        co_return;
    const std::optional<OrderItemDTO> found = rowAt(index);
    if (!found)
        co_return;
    // Everything below works on this copy: the list can change while the dialog is open, and the
    // index might then name another row.
    const OrderItemDTO row = *found;
    const OrderId orderId = row.orderId.value_or(OrderId());
    if (orderId.isEmpty() || !row.qty || row.qty->sign() <= 0) {
        showPositionMessage(QStringLiteral("持仓信息不完整，无法平仓"));
        co_return;
    }
    const AliveToken::Watch alive = state_.alive_.watch();
    const QString quantity = row.qty->toString();
    PositionDialogRequest dialog{fullDesktopText(QStringLiteral("平仓")),
                                 row.ticker.value_or(QString()) + separator + fullDesktopText(QStringLiteral("可平"))
                                     + QLatin1Char(' ') + quantity,
                                 fullDesktopText(QStringLiteral("确认平仓")),
                                 {field(QStringLiteral("平仓数量"), quantity, true)}};
    auto asking = prompts_.ask(std::move(dialog));
    const std::optional<QStringList> typed = co_await std::move(asking);
    if (!typed || typed->isEmpty() || alive.expired())
        co_return;
    // The held quantity goes in as the limit, taken from the row as it was when the dialog opened.
    const std::optional<Decimal> qty = parseCloseQuantity(typed->first(), row.qty->decimal());
    if (!qty) {
        showPositionMessage(QStringLiteral("平仓数量必须大于 0 且不能超过当前持仓"));
        co_return;
    }
    // The busy mark is taken before the follow starts, so a follow that cannot start has to give
    // the mark back.
    if (!markBusy(orderId))
        co_return;
    // Another close asked at the same time may be waiting already.
    if (!closeFollow_.start()) {
        unmarkBusy(orderId);
        co_return;
    }
    // Recorded before the request is sent, because the confirmation may arrive ahead of the
    // request's own answer and would otherwise match nothing.
    pendingClose_ = row;
    pendingCloseQty_ = qty;
    state_.repaint();
    OrderCloseDTO body;
    body.orderId = orderId;
    body.qty = typedOf<Quantity>(qty);
    // If the call throws, the follow is abandoned from within request(), so no wait for a
    // confirmation is left behind.
    auto sending = request(state_.services_.closeOrder(body), [this] { closeFollow_.abandon(); });
    const std::optional<PositionsPanelServices::Accepted> answer = co_await std::move(sending);
    if (alive.expired())
        co_return;
    // There are three outcomes. Accepted: refresh and go on waiting for the confirmation. Refused:
    // give up the follow and show the server's reason. No answer: request() has already done both
    // the clean-up and the message.
    if (answer && answer->data) {
        eventBus().fire(OrderRefreshEvent());
        closeFollow_.accepted();
    } else if (answer) {
        closeFollow_.abandon();
        showPositionMessage(refusalText(answer->msg, QStringLiteral("交易服务未接受平仓请求。")));
    }
    // The busy mark ends with the answer to the request, not with the later confirmation.
    unmarkBusy(orderId);
}

// Returns true only if the message belongs to the close pending here. A repeated message returns
// false, because the first one cleared the pending close; so does a message without an order id.
bool PositionActions::onCloseSuccess(const OrderCloseSuccessDTO &closed)
{
    if (!state_.mounted() || !pendingClose_ || !closed.orderId
        || *closed.orderId != pendingClose_->orderId.value_or(OrderId()))
        return false;
    // The copy is needed because confirmClose() takes the row by reference and resets
    // pendingClose_ while it still uses it.
    const OrderItemDTO row = *pendingClose_;
    confirmClose(row, pendingCloseQty_.value_or(row.qty.value_or(Quantity()).decimal()));
    return true;
}

// Like onCloseSuccess(), but for a partial close, where the reported quantity wins over the typed
// one: if 2 was typed and the message says 1.5, the result shows 1.5. With neither, it shows zero.
bool PositionActions::onReducedSuccess(const OrderReducedDTO &reduced)
{
    if (!state_.mounted() || !pendingClose_ || !reduced.orderId
        || *reduced.orderId != pendingClose_->orderId.value_or(OrderId()))
        return false;
    const OrderItemDTO row = *pendingClose_;
    confirmClose(row, reduced.qty.value_or(pendingCloseQty_.value_or(Decimal())));
    return true;
}

// No order id comes with a timeout, so it applies to whichever close is pending. An empty reason
// is passed on as no reason.
void PositionActions::onCloseTimeout(const std::optional<QString> &reason)
{
    if (!state_.mounted() || !pendingClose_)
        return;
    closeFollow_.fail(reason && !reason->isEmpty() ? reason : std::nullopt);
}

// The flag is set before the task starts, since the task clears it. Without a trade history
// service nothing in the task has to wait, so it could finish inside this call, and a flag set
// afterwards would block further closes.
void PositionActions::confirmClose(const OrderItemDTO &row, const Decimal &qty)
{
    closeFollow_.succeed();
    clearPendingClose();
    resolvingClose_ = true;
    startDetached(showCloseResult(row, qty), QStringLiteral("close result"));
}

// Looks for the fill that belongs to the confirmed close. Nullopt covers a missing service, a
// failed lookup, a panel that is gone and no match on the first page; none of these is reported.
// The row is held by reference, so the caller must keep it alive until the task ends.
QCoro::Task<std::optional<OrderItemDTO>> PositionActions::closedFill(const OrderItemDTO &row)
{
    if (!state_.services_.tradeHistory)
        co_return std::nullopt;
    const AliveToken::Watch alive = state_.alive_.watch();
    const PositionsPanelServices::OrderPage page{1, closeLookupPageSize, state_.query(wireOf(row.marketType), std::nullopt)};
    std::optional<OrderItemDTO> newest;
    try {
        auto request = state_.services_.tradeHistory(page);
        const PositionsPanelServices::OrderList answer = co_await std::move(request);
        if (alive.expired())
            co_return std::nullopt;
        // A position closed in parts has one fill per part, all under its
        // order id: the confirmed part is the newest.
        for (const OrderItemDTO &fill : answer.data.items) {
            // Fills at 10:00 and 10:05 under the same order id give the one of 10:05. On equal
            // times the one listed first stays.
            if (fill.orderId == row.orderId && (!newest || fill.gmtClose > newest->gmtClose))
                newest = fill;
        }
    } catch (const std::exception &) {
        // The result then names no close price and no profit.
    }
    co_return newest;
}

// Takes its arguments by value because it runs detached and outlives the call that started it. The
// dialog is shown even without a fill.
QCoro::Task<> PositionActions::showCloseResult(OrderItemDTO row, Decimal qty)
{
    using Tone = PositionResultLine::Tone;
    const AliveToken::Watch alive = state_.alive_.watch();
    auto looking = closedFill(row);
    const std::optional<OrderItemDTO> fill = co_await std::move(looking);
    if (alive.expired())
        co_return;
    // From here on a new close may start; the lookup was the last step that could wait.
    resolvingClose_ = false;
    const std::optional<Price> closePrice = fill ? fill->closePrice : std::nullopt;
    const std::optional<Decimal> profit = fill ? amountOf(fill->profit) : std::nullopt;
    // The sign picks the tone: a profit of -12.5 gives -1 and the negative tone. A missing profit
    // counts as 0, so its dashes appear in the normal tone.
    const int profitSign = profit ? profit->sign() : 0;
    const QString nickname = state_.services_.coinNickname
                                 ? state_.services_.coinNickname(coinTypeEnum(state_.selectedCoin()))
                                 : QString();
    const QList<PositionResultLine> lines{
        {QStringLiteral("tradeOrder_historySearch_isBuy"),
         keyText(row.orderSide && row.orderSide->is(OrderSideEnum::buy) ? QStringLiteral("tradeOrder_collectBuy") : QStringLiteral("tradeOrder_collectSell"))},
        {QStringLiteral("tradeOrder_holdingList_qty"), qty.toString()},
        {QStringLiteral("tradeOrder_holdingList_price"), formatPositionPrice(row.price, row.pricePrecision)},
        {QStringLiteral("noticeCenter_tpl_closeTradeSuccessful_p5"), formatPositionPrice(closePrice, row.pricePrecision)},
        {QStringLiteral("tradeOrder_accountType"), nickname},
        {QStringLiteral("tradeOrder_profitLoss"), profit ? formatTransferCurrency(*profit) : QStringLiteral("--"),
         profitSign > 0 ? Tone::positive : (profitSign < 0 ? Tone::negative : Tone::normal)},
    };
    const PositionsMaker maker = state_.services_.maker ? state_.services_.maker() : PositionsMaker{};
    resultDialog().showSuccess(lines, maker.logo, maker.shortName, row.ticker.value_or(QString()));
    // Comes in addition to the refresh fired on acceptance, now that the close is confirmed.
    eventBus().fire(OrderRefreshEvent());
}

// Edits one of the two stops. The whole copied row goes to oneStopChange(), which can thus see the
// other stop, whereas bothStopsChange() gets just the id because the user supplies both prices.
QCoro::Task<> PositionActions::editPositionStop(qsizetype index, bool takeProfit)
{
    const std::optional<OrderItemDTO> found = editableRow(index);
    if (!found)
        co_return;
    const OrderItemDTO row = *found;
    const OrderId orderId = *row.orderId;
    const AliveToken::Watch alive = state_.alive_.watch();
    PositionDialogRequest dialog{
        fullDesktopText(takeProfit ? QStringLiteral("设置止盈价") : QStringLiteral("设置止损价")),
        row.ticker.value_or(QString()) + separator + fullDesktopText(QStringLiteral("留空可清除")),
        fullDesktopText(QStringLiteral("保存")),
        {field(takeProfit ? QStringLiteral("止盈价") : QStringLiteral("止损价"),
               plainOrEmpty(takeProfit ? row.stopProfit : row.stopLose), true)}};
    auto asking = prompts_.ask(std::move(dialog));
    const std::optional<QStringList> typed = co_await std::move(asking);
    if (!typed || typed->isEmpty() || alive.expired())
        co_return;
    // Validity and price are separate: a valid input without a price stands for clearing the stop,
    // while an invalid one ends the action with a message.
    const StopPriceInput input = parseStopPrice(typed->first());
    if (!input.valid) {
        showPositionMessage(takeProfit ? QStringLiteral("止盈价必须大于 0，或留空清除")
                                       : QStringLiteral("止损价必须大于 0，或留空清除"));
        co_return;
    }
    auto sending = sendStops(orderId, oneStopChange(row, takeProfit, input.price),
                             takeProfit ? QStringLiteral("止盈已更新。") : QStringLiteral("止损已更新。"));
    co_await std::move(sending);
}

// Edits both stops in one dialog and sends them as a single change. The answers come back in the
// order of the fields, take profit first, so that order must match the indexes read below.
QCoro::Task<> PositionActions::editPositionStops(qsizetype index)
{
    const std::optional<OrderItemDTO> found = editableRow(index);
    if (!found)
        co_return;
    const OrderItemDTO row = *found;
    const OrderId orderId = *row.orderId;
    const AliveToken::Watch alive = state_.alive_.watch();
    PositionDialogRequest dialog{fullDesktopText(QStringLiteral("编辑止盈止损")),
                                 row.ticker.value_or(QString()) + separator
                                     + fullDesktopText(QStringLiteral("留空可清除对应价格")),
                                 fullDesktopText(QStringLiteral("保存")),
                                 {field(QStringLiteral("止盈价"), plainOrEmpty(row.stopProfit), false),
                                  field(QStringLiteral("止损价"), plainOrEmpty(row.stopLose), false)}};
    auto asking = prompts_.ask(std::move(dialog));
    const std::optional<QStringList> typed = co_await std::move(asking);
    if (!typed || typed->size() < 2 || alive.expired())
        co_return;
    const StopPriceInput takeProfit = parseStopPrice(typed->at(0));
    const StopPriceInput stopLoss = parseStopPrice(typed->at(1));
    // One bad price stops both, so the order is not left with half of the edit.
    if (!takeProfit.valid || !stopLoss.valid) {
        showPositionMessage(QStringLiteral("止盈价和止损价必须为空或大于 0"));
        co_return;
    }
    auto sending =
        sendStops(orderId, bothStopsChange(orderId, takeProfit.price, stopLoss.price), QStringLiteral("止盈止损已更新。"));
    co_await std::move(sending);
}

// Shared last step of both stop editors. The parameters are taken by value so that they stay alive
// in the coroutine while it waits. If the order already has a request under way, the change is
// dropped without a message.
QCoro::Task<> PositionActions::sendStops(OrderId orderId, OrderUpdateDTO change, QString successMessage)
{
    if (!markBusy(orderId))
        co_return;
    const AliveToken::Watch alive = state_.alive_.watch();
    auto sending = request(state_.services_.modifyStops(change));
    const std::optional<PositionsPanelServices::Accepted> answer = co_await std::move(sending);
    if (alive.expired())
        co_return;
    if (answer && answer->data) {
        eventBus().fire(OrderRefreshEvent());
        showPositionMessage(successMessage, true);
    } else if (answer) {
        showPositionMessage(refusalText(answer->msg, QStringLiteral("交易服务未接受修改请求。")));
    }
    unmarkBusy(orderId);
}

// Sends the cancellation without asking first. The empty id is ruled out before markBusy(), so an
// empty key does not enter the busy set.
QCoro::Task<> PositionActions::cancelLimitOrder(qsizetype index)
{
    const std::optional<OrderItemDTO> found = rowAt(index);
    if (!found)
        co_return;
    const OrderId orderId = found->orderId.value_or(OrderId());
    if (orderId.isEmpty() || !markBusy(orderId))
        co_return;
    const AliveToken::Watch alive = state_.alive_.watch();
    OrderLimitCancelDTO body;
    body.orderId = orderId;
    auto sending = request(state_.services_.cancelOrder(body));
    const std::optional<PositionsPanelServices::Accepted> answer = co_await std::move(sending);
    if (alive.expired())
        co_return;
    if (answer && answer->data) {
        // The row is taken out by order id at once, without waiting for the refresh. The index is
        // not used again, as rows may have moved during the request.
        state_.orderRows_.removeIf([&](const OrderItemDTO &row) { return row.orderId == orderId; });
        // Keeps the total in step with the removed row but not below zero: 5 becomes 4, and 0
        // stays 0.
        state_.rowsTotal_ = std::max<qint64>(0, state_.rowsTotal_ - 1);
        state_.selectedOrderId_.reset();
        state_.repaint();
        // Unlike closing and stop changes, a cancellation also announces a wallet update.
        eventBus().fire(WsWalletUpdateEvent());
        eventBus().fire(OrderRefreshEvent());
        showPositionMessage(QStringLiteral("限价委托已撤销。"), true);
    } else if (answer) {
        showPositionMessage(QStringLiteral("撤销委托失败，请稍后重试"));
    }
    unmarkBusy(orderId);
}

// Ends the follow before closing the dialog. A host without a result dialog has nothing to close.
void PositionActions::dispose()
{
    closeFollow_.cancel();
    if (prompts_.resultDialog)
        resultDialog().close();
}

} // namespace tavrin
