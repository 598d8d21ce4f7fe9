#pragma once

#include "app/dataSdk/model/api_base_response_model.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_form.h"
#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_controller.h"
#include "app/utils/async/alive_token.h"
#include "app/widgets/order_follow/controllers/order_result_follow.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

// What the submission talks to; each left empty takes the process's own.
struct OrderTicketSubmissionServices {
    using CreateOrder = std::function<QCoro::Task<ApiBaseResponseModel<bool>>(CreateOrderDTOO)>;
    // Shows a feedback dialog (message and title are desktop source texts)
    // and calls `closed` once it has gone.
    using ShowMessage = std::function<void(QString message, QString title, std::function<void()> closed)>;

    // The registered API client's create-order, without its generic notice.
    CreateOrder createOrder = {};
    ShowMessage showMessage = {};
    // The account at the moment of asking.
    std::function<OrderTicketAccount()> account = {};
    // "View Order" of the success dialog.
    std::function<void(std::optional<QString> marketKey)> openTradeHome = {};
    std::shared_ptr<TradeResultDialogPresenter> presenter = nullptr;
    // Called after every change the ticket must show.
    std::function<void()> changed = {};
};

// Sends the order of one ticket and follows it to its result: a loading
// result dialog while the server works, success on the first order-created
// event, failure on the first order-failed event or after 10 s without one.
// A refusal or a failed request closes the dialog and shows a feedback
// message instead. One order at a time; a press while one is going, or
// while a feedback message shows, does nothing.
class OrderTicketSubmission {
public:
    static constexpr std::chrono::seconds resultTimeout{10};
    static inline const QString notSubmittedTitle = QStringLiteral("订单未提交");

    OrderTicketSubmission(OrderTicketForm &form, OrderTicketSubmissionServices services = {});
    ~OrderTicketSubmission();
    OrderTicketSubmission(const OrderTicketSubmission &) = delete;
    OrderTicketSubmission &operator=(const OrderTicketSubmission &) = delete;

    bool submitting() const noexcept { return submitting_; }
    bool awaitingResult() const noexcept { return follow_.waiting()(); }
    bool messageOpen() const noexcept { return messageOpen_; }
    bool busy() const { return submitting_ || awaitingResult() || messageOpen_; }
    TradeResultDialogController &resultDialog() noexcept { return resultDialog_; }

    // Validates and sends the form's order.
    QCoro::Task<void> submit();
    // A feedback message, unless one shows already.
    void showOrderMessage(const QString &message, const QString &title);

private:
    void changed();
    void showSuccess();

    OrderTicketForm &form_;
    OrderTicketSubmissionServices services_;
    TradeResultDialogController resultDialog_;
    bool submitting_ = false;
    bool messageOpen_ = false;
    std::optional<QString> submittedTicker_;
    QString submittedMarketKey_;
    bool submittedAsLimit_ = false;
    QList<TradeResultDialogDetail> resultDetails_;
    OrderResultFollow follow_;
    AliveToken alive_;
};

} // namespace tavrin
