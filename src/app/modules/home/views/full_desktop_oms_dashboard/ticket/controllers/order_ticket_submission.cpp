/*
 * Validates the form's order, sends it and reports the outcome through a result dialog or a
 * feedback message. submit copies what the result will show, starts the follow and awaits the
 * server, while order events and the timeout reach the dialog through callbacks. The submitting
 * flag, the waiting follow and the open message together make up busy(), which blocks a second
 * order. Code that resumes after a wait checks the alive token before touching a member.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_submission.h"

#include "app/data/providers/api_provider.h"
#include "app/events/trade_events.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/trade_error_message.h"
#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_navigator.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/key_text.h"

namespace tavrin {

namespace {

// The message display, the presenter and the change callback get no default here, so
// showOrderMessage and changed() test theirs before calling.
OrderTicketSubmissionServices withDefaults(OrderTicketSubmissionServices services)
{
    if (!services.createOrder) {
        // The request is taken by value and nothing is captured, so the coroutine owns its data
        // across the suspension.
        services.createOrder = [](CreateOrderDTOO request) -> QCoro::Task<ApiBaseResponseModel<bool>> {
            const auto api = DependencyContainer::instance().find<ApiProvider>();
            // The ticket shows its own feedback for every failure.
            QCoro::Task<ApiBaseResponseModel<bool>> sent = api->orderCreateOrder(request, true);
            co_return co_await std::move(sent);
        };
    }
    if (!services.openTradeHome)
        services.openTradeHome = [](std::optional<QString> key) { TradeResultDialogNavigator::openTradeHome(key); };
    if (!services.account)
        services.account = [] { return OrderTicketAccount(); };
    return services;
}

// Recognises the refusal by its text in simplified Chinese, traditional Chinese or English;
// lowering the case matters only for the last.
bool saysPriceUnavailable(const QString &message)
{
    const QString lower = message.toLower();
    return lower.contains(QStringLiteral("当前价格不可用")) || lower.contains(QStringLiteral("當前價格不可用"))
        || lower.contains(QStringLiteral("current price unavailable"));
}

} // namespace

// Members are built in the order the class declares them: services_ must precede resultDialog_,
// which reads its presenter. The callbacks capture this, which fits a class that cannot be copied.
OrderTicketSubmission::OrderTicketSubmission(OrderTicketForm &form, OrderTicketSubmissionServices services)
    : form_(form), services_(withDefaults(std::move(services))), resultDialog_(services_.presenter),
      follow_(resultTimeout, OrderResultDialog{[this] { resultDialog_.showLoading(); },
                                               [this](const QString &text) {
                                                   resultDialog_.showFailure(text);
                                                   changed();
                                               },
                                               [this] { resultDialog_.close(); }})
{
    follow_.listenToOrderEvents([this] { showSuccess(); });
}

OrderTicketSubmission::~OrderTicketSubmission()
{
    // The follow is stopped before the dialog closes, so its callbacks do not reopen or update a
    // dialog that is going away.
    follow_.cancel();
    follow_.stopListening();
    resultDialog_.close();
}

void OrderTicketSubmission::changed()
{
    if (services_.changed)
        services_.changed();
}

QCoro::Task<void> OrderTicketSubmission::submit()
{
    if (busy())
        co_return;
    const OrderTicketAccount account = services_.account();
    // A failed check returns before any submission state changes, so there is nothing to undo.
    if (const auto message = form_.validate(account)) {
        showOrderMessage(*message, notSubmittedTitle);
        co_return;
    }
    submitting_ = true;
    // These copies serve showSuccess, which may run after the form has been cleared or moved to
    // another instrument.
    submittedTicker_ = form_.instrument().ticker;
    submittedMarketKey_ = value(form_.instrument().market).toString();
    submittedAsLimit_ = form_.isLimit();
    resultDetails_ = form_.resultDetails(account);
    // Begun before the request goes out, so an order event that overtakes the server's answer
    // meets a follow already started.
    follow_.start();
    changed();

    const CreateOrderDTOO request = form_.buildRequest(account);
    // Taken before the suspension, because this object may be destroyed while the request is under
    // way.
    const AliveToken::Watch alive = alive_.watch();
    std::optional<ApiBaseResponseModel<bool>> answer;
    std::exception_ptr failure;
    try {
        QCoro::Task<ApiBaseResponseModel<bool>> sent = services_.createOrder(request);
        answer = co_await std::move(sent);
    } catch (...) {
        // Kept for later so that the alive check comes first on the failure path as well.
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;

    if (failure) {
        follow_.abandon();
        showOrderMessage(tradeErrorMessage(failure), notSubmittedTitle);
    } else if (answer->data != true) {
        // Anything but a true answer counts as a refusal. The server's own message is shown unless
        // it is blank.
        follow_.abandon();
        const QString msg = answer->msg.trimmed();
        showOrderMessage(msg.isEmpty() ? QStringLiteral("交易服务未接受这笔订单，请检查账户和订单条件。") : msg,
                         notSubmittedTitle);
    } else {
        eventBus().fire(OrderRefreshEvent{});
        follow_.accepted();
        // Runs only on acceptance, so a refused order leaves the typed values in place for another
        // try.
        form_.clearAfterSubmit();
    }
    submitting_ = false;
    changed();
}

void OrderTicketSubmission::showOrderMessage(const QString &message, const QString &title)
{
    if (messageOpen_)
        return;
    // The stored error makes marketOrderReady false until applyQuote brings a price for the chosen
    // side.
    if (saysPriceUnavailable(message))
        form_.setQuoteError(message);
    messageOpen_ = true;
    changed();
    if (!services_.showMessage) {
        // Without a display nothing would ever call back, and a flag left set would keep busy()
        // true for good.
        messageOpen_ = false;
        changed();
        return;
    }
    const AliveToken::Watch alive = alive_.watch();
    // The watch is copied into the callback, as the dialog may close after this object is gone.
    services_.showMessage(message, title, [this, alive] {
        if (alive.expired())
            return;
        messageOpen_ = false;
        changed();
    });
}

void OrderTicketSubmission::showSuccess()
{
    // The maker's name and logo come from the account as it is now; the order's own data comes
    // from the copies made in submit.
    const OrderTicketAccount account = services_.account();
    TradeResultDialogController::SuccessOptions options;
    if (submittedAsLimit_) {
        options.title = keyText(QStringLiteral("tradeOrder_limitOrderSubmitted"));
        options.subtitle = keyText(QStringLiteral("tradeOrder_limitOrderPendingFill"));
    }
    options.isLimitOrderPending = submittedAsLimit_;
    options.enableImageActions = true;
    // Captures copies instead of this, so the button does not depend on this object still
    // existing.
    options.onViewOrder = [open = services_.openTradeHome, key = submittedMarketKey_] { open(key); };
    resultDialog_.showSuccess(resultDetails_, account.makerLogo, account.makerName, submittedTicker_,
                              std::move(options));
    eventBus().fire(OrderRefreshEvent{});
    changed();
}

} // namespace tavrin
