/*
 * Turns the steps of an order into one observable value and makes sure a dialog is there to show
 * it. Each show method sets the value first and then calls ensureVisible(), which opens a dialog
 * only when none is showing. The dialog's own report that it has gone resets the state, so close()
 * merely asks an open dialog to go.
 */
#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_controller.h"

#include "app/utils/asset_sound_player/asset_sound_player.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"

#include <QLoggingCategory>

namespace tavrin {

namespace {
Q_LOGGING_CATEGORY(lcResultDialog, "tavrin.trade.result_dialog")
}

TradeResultDialogController::TradeResultDialogController(std::shared_ptr<TradeResultDialogPresenter> presenter)
    : presenter_(std::move(presenter))
{
}

TradeResultDialogController::~TradeResultDialogController()
{
    // The dialog's going, reported from its closing, finds no controller.
    alive_.end();
    if (dialog_)
        dialog_->close();
}

void TradeResultDialogController::showLoading()
{
    // Set before the dialog opens, so that it does not start with the previous result.
    value_.set(TradeResultDialogValue::loadingValue());
    ensureVisible();
}

void TradeResultDialogController::showSuccess(QList<TradeResultDialogDetail> details, std::optional<QString> makerLogo,
                                              std::optional<QString> makerName, std::optional<QString> ticker,
                                              SuccessOptions options)
{
    // Runs detached: the result is shown without waiting for the sound.
    startDetached(AssetSoundPlayer::playMp3(QStringLiteral("assets/sound/trade.mp3")), QStringLiteral("the trade sound"));

    TradeResultDialogValue next;
    next.status = TradeResultDialogStatus::success;
    next.title = options.title.value_or(keyText(QStringLiteral("tradeOrder_confirmTrans")));
    next.subtitle = options.subtitle.value_or(keyText(QStringLiteral("tradeOrder_orderFilled")));
    next.ticker = std::move(ticker);
    next.makerName = std::move(makerName);
    next.makerLogo = std::move(makerLogo);
    next.isLimitOrderPending = options.isLimitOrderPending;
    next.enableImageActions = options.enableImageActions;
    next.details = std::move(details);
    if (options.onViewOrder) {
        // The action is copied into the value and may outlive the controller. The watch guards the
        // use of this, while onViewOrder runs either way.
        const AliveToken::Watch alive = alive_.watch();
        next.actions.append(TradeResultDialogAction(
            QStringLiteral("View Order"),
            [this, alive, onViewOrder = std::move(options.onViewOrder)] {
                if (!alive.expired())
                    close();
                onViewOrder();
            },
            false));
    }
    next.actions.append(doneAction());
    value_.set(std::move(next));
    ensureVisible();
}

void TradeResultDialogController::showFailure(std::optional<QString> message)
{
    TradeResultDialogValue next;
    next.status = TradeResultDialogStatus::failure;
    next.title = QStringLiteral("Transaction Failed");
    next.subtitle = std::move(message);
    next.actions.append(doneAction());
    value_.set(std::move(next));
    ensureVisible();
}

void TradeResultDialogController::close()
{
    if (isShowing_ && dialog_ && dialog_->isOpen()) {
        // isShowing clears when the dialog reports that it has gone.
        dialog_->close();
        return;
    }
    // Reached when no dialog is open; clearing the flag lets the next show method open one.
    isShowing_ = false;
}

TradeResultDialogAction TradeResultDialogController::doneAction()
{
    const AliveToken::Watch alive = alive_.watch();
    return TradeResultDialogAction(
        QStringLiteral("Done"),
        [this, alive] {
            if (!alive.expired())
                close();
        },
        true);
}

void TradeResultDialogController::ensureVisible()
{
    if (isShowing_)
        return;
    auto presenter = presenter_ ? presenter_ : DependencyContainer::instance().tryFind<TradeResultDialogPresenter>();
    // The value stays set and isShowing_ stays false, so the next show method tries again.
    if (!presenter) {
        qCWarning(lcResultDialog) << "no presenter for the trade result dialog";
        return;
    }
    // Set before open(), since a completion reported during that call clears it and a later
    // assignment would undo that.
    isShowing_ = true;
    const AliveToken::Watch alive = alive_.watch();
    // A completion counts only for the dialog it belongs to: an older
    // dialog that goes after a newer one opened changes nothing.
    const unsigned long long opening = ++openings_;
    dialog_ = presenter->open(*this, [this, alive, opening]() {
        // If opening 1 reports after opening 2 began, openings_ is 2 and the newer dialog's handle
        // is kept.
        if (alive.expired() || openings_ != opening)
            return;
        isShowing_ = false;
        dialog_.reset();
    });
}

} // namespace tavrin
