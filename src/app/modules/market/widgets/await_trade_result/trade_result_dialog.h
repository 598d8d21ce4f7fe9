#pragma once

#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_controller.h"
#include "app/utils/clock/clock_animation.h"
#include "app/utils/reactive/subscription.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tavrin {

// The content of the result dialog: the controller's value as the desktop
// card (window at least 960 wide) or the compact card, rebuilt on every
// value, with a fade when status or texts change. Offers saving and
// sharing the card as a picture when the value asks for it.
class TradeResultDialog : public QWidget {
    Q_OBJECT

public:
    TradeResultDialog(TradeResultDialogController &controller, QWidget *parent = nullptr);

    // Forgets the controller: the dialog is going and must not call it.
    void detach();

    // The card shown now (the picture actions capture it).
    QWidget *card() const { return card_; }
    bool isDesktop() const noexcept { return desktop_; }

    // The card as PNG at the screen's pixel ratio; none without a card.
    std::optional<QByteArray> captureDialogBytes() const;
    void saveDialogImage();
    void shareDialogImage(QWidget *origin);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild(const TradeResultDialogValue &value);
    void fadeIn(int durationMs);

    TradeResultDialogController *controller_;
    Subscription subscription_;
    QPointer<QWidget> card_;
    QString shownKey_;
    bool desktop_ = true;
    // The desktop card's opacity while it fades in.
    ClockAnimation fade_{std::chrono::milliseconds(0)};
};

} // namespace tavrin
