#pragma once

#include <functional>
#include <memory>

namespace tavrin {

class TradeResultDialogController;

// One open result dialog, as its controller holds it.
class TradeResultDialogHandle {
public:
    virtual ~TradeResultDialogHandle() = default;

    // The dialog is still on screen (not yet asked to close).
    virtual bool isOpen() const = 0;
    // Closes this dialog (never another one) and lets go of the controller
    // at once; `completed` follows in a later turn.
    virtual void close() = 0;
};

// Puts result dialogs on screen: the screens' layer implements it and
// start-up registers it in the dependency container under this type.
class TradeResultDialogPresenter {
public:
    virtual ~TradeResultDialogPresenter() = default;

    // Opens a modal dialog over the top window showing the controller's
    // value as it changes. `completed` is called once, in a later turn of
    // the event loop, after the dialog has gone, however it went.
    virtual std::unique_ptr<TradeResultDialogHandle> open(TradeResultDialogController &controller,
                                                          std::function<void()> completed) = 0;
};

} // namespace tavrin
