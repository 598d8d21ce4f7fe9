#pragma once

#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_presenter.h"
#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_value.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/observable.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

// The named choices of a success.
struct TradeResultSuccessOptions {
    std::optional<QString> title = std::nullopt;
    std::optional<QString> subtitle = std::nullopt;
    bool isLimitOrderPending = false;
    bool enableImageActions = false;
    // Adds "View Order", which closes the dialog first.
    std::function<void()> onViewOrder = {};
};

// Drives one order flow's result dialog: the flow sets loading, success or
// failure, and the controller opens the dialog when it is not showing yet;
// an open dialog follows the value (the last value wins, one dialog at a
// time). Destroying the controller closes its dialog.
class TradeResultDialogController {
public:
    using SuccessOptions = TradeResultSuccessOptions;


    // Without a presenter, the one registered in the dependency container
    // at the time a dialog must open.
    explicit TradeResultDialogController(std::shared_ptr<TradeResultDialogPresenter> presenter = nullptr);
    ~TradeResultDialogController();
    TradeResultDialogController(const TradeResultDialogController &) = delete;
    TradeResultDialogController &operator=(const TradeResultDialogController &) = delete;

    const Observable<TradeResultDialogValue> &value() const noexcept { return value_; }
    // From the opening of the dialog until it has gone.
    bool isShowing() const noexcept { return isShowing_; }

    void showLoading();
    void showSuccess(QList<TradeResultDialogDetail> details, std::optional<QString> makerLogo = std::nullopt,
                     std::optional<QString> makerName = std::nullopt, std::optional<QString> ticker = std::nullopt,
                     SuccessOptions options = {});
    void showFailure(std::optional<QString> message = std::nullopt);
    // Closes this controller's dialog when it is open; else only forgets
    // that it was showing.
    void close();

private:
    void ensureVisible();
    TradeResultDialogAction doneAction();

    std::shared_ptr<TradeResultDialogPresenter> presenter_;
    Observable<TradeResultDialogValue> value_{TradeResultDialogValue::loadingValue()};
    bool isShowing_ = false;
    std::unique_ptr<TradeResultDialogHandle> dialog_;
    unsigned long long openings_ = 0;
    // Lets a completion that arrives after the controller has gone do nothing.
    AliveToken alive_;
};

} // namespace tavrin
