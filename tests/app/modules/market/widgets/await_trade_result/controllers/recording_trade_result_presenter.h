#pragma once

#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_presenter.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace tavrin::test {

// Records the result dialogs a controller opens; a closed dialog reports
// its end in a later turn, as one on screen does.
class RecordingTradeResultPresenter : public TradeResultDialogPresenter {
public:
    struct Dialog {
        bool open = true;
        int closes = 0;
        std::function<void()> completed;
    };

    class Handle : public TradeResultDialogHandle {
    public:
        explicit Handle(std::shared_ptr<Dialog> dialog) : dialog_(std::move(dialog)) {}
        bool isOpen() const override { return dialog_->open; }
        void close() override
        {
            ++dialog_->closes;
            if (!dialog_->open)
                return;
            dialog_->open = false;
            QTimer::singleShot(0, qApp, dialog_->completed);
        }

    private:
        std::shared_ptr<Dialog> dialog_;
    };

    std::unique_ptr<TradeResultDialogHandle> open(TradeResultDialogController &,
                                                  std::function<void()> completed) override
    {
        auto dialog = std::make_shared<Dialog>();
        dialog->completed = std::move(completed);
        dialogs.push_back(dialog);
        return std::make_unique<Handle>(dialog);
    }

    std::vector<std::shared_ptr<Dialog>> dialogs;
};

} // namespace tavrin::test
