#pragma once

#include "app/modules/home/widgets/dialogs/controllers/asset_position_dialog_logic.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

class FinancialText;
class FullDesktopDialogFrame;
class ProgressRing;

// The body and buttons of the compact desktop dialog that closes part of a
// position or sets or clears its take-profit or stop-loss price, and
// reports every outcome in its status line.
class FullDesktopAssetPositionDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 400;

    // Without an API client, the one of the dependency container.
    FullDesktopAssetPositionDialog(OrderItemDTO position, AssetPositionAction action,
                                   AssetPositionDialogLogic::PositionResolver resolvePosition,
                                   std::function<void()> onChanged, std::shared_ptr<const ApiProvider> api = {},
                                   QWidget *parent = nullptr);
    ~FullDesktopAssetPositionDialog() override;

    // Shows the dialog over the context's window as a modal dialog that a
    // tap outside does not dismiss; completes when it is closed.
    static QCoro::Task<void> open(QWidget *context, OrderItemDTO position, AssetPositionAction action,
                                  AssetPositionDialogLogic::PositionResolver resolvePosition,
                                  std::function<void()> onChanged, std::shared_ptr<const ApiProvider> api = {});

    const AssetPositionDialogLogic &logic() const { return *logic_; }
    QLineEdit *input() const { return input_; }
    QPushButton *cancelButton() const { return cancel_; }
    QPushButton *confirmButton() const { return confirm_; }

    // The frame's close button and the dismissals go through this frame.
    void bindFrame(FullDesktopDialogFrame *frame);

protected:
    void changeEvent(QEvent *event) override;

private:
    void build();
    void render();
    void restyle();
    void pressConfirm();
    void dismiss();

    std::shared_ptr<AssetPositionDialogLogic> logic_;
    QPointer<FullDesktopDialogFrame> frame_;
    FinancialText *ticker_ = nullptr;
    FinancialText *label_ = nullptr;
    QLineEdit *input_ = nullptr;
    FinancialText *hint_ = nullptr;
    QLabel *result_ = nullptr;
    QPointer<QPushButton> cancel_;
    QPointer<QPushButton> confirm_;
    ProgressRing *ring_ = nullptr;
    Subscription statusSubscription_;
};

} // namespace tavrin
