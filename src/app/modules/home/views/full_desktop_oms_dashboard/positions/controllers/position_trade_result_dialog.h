#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_result_dialog.h"
#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_controller.h"

namespace tavrin {

// The positions panel's close result in the application's shared trade
// result dialog: the lines' keys become their texts, and the picture
// actions are offered. Dropping it closes its dialog.
class PositionTradeResultDialog : public PositionResultDialog {
public:
    explicit PositionTradeResultDialog(std::shared_ptr<TradeResultDialogPresenter> presenter = nullptr);

    void showLoading() override;
    void showSuccess(const QList<PositionResultLine> &lines, const std::optional<QString> &makerLogo,
                     const std::optional<QString> &makerName, const QString &ticker) override;
    void showFailure(const QString &message) override;
    void close() override;

    const TradeResultDialogController &controller() const noexcept { return controller_; }

private:
    TradeResultDialogController controller_;
};

} // namespace tavrin
