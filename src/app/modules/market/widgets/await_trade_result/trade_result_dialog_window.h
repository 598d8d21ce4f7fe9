#pragma once

#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_presenter.h"

#include <QDialog>

#include <functional>

namespace tavrin {

class TradeResultDialog;

// The modal dialog that holds a result card centred over its window, with
// a dimming barrier drawn inside the window (a layer of it) that taps do
// not dismiss and an Escape key that does nothing: only the card's own
// actions or its controller end it. Shown with open(), never with a loop
// of its own; it deletes itself when it ends and reports that in a later
// turn.
class TradeResultDialogWindow : public QDialog {
    Q_OBJECT

public:
    TradeResultDialogWindow(QWidget *window, TradeResultDialogController &controller, std::function<void()> completed);
    ~TradeResultDialogWindow() override;

    TradeResultDialog *content() const { return content_; }
    bool isDismissed() const noexcept { return dismissed_; }
    // Ends this dialog.
    void dismiss();

    // The open result dialog of a window, or null (tests, screenshots).
    static TradeResultDialogWindow *of(const QWidget *window);

public slots:
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TradeResultDialog *content_;
    std::function<void()> completed_;
    bool dismissed_ = false;
};

// Opens result dialogs over the active window (or the first visible one).
class TradeResultDialogWindowPresenter : public TradeResultDialogPresenter {
public:
    std::unique_ptr<TradeResultDialogHandle> open(TradeResultDialogController &controller,
                                                  std::function<void()> completed) override;
};

} // namespace tavrin
