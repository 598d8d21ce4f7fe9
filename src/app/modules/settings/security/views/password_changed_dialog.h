#pragma once

#include "app/modules/account/login/views/login_overlay_dialog.h"

#include <QCoroTask>

class QLabel;

namespace tavrin {

class AccountSubmitButton;

// The notice that the password has been changed: its title and one
// full-width "OK" button. The button, the close button, a tap outside the
// card and Escape all close it.
class PasswordChangedDialog : public LoginOverlayDialog {
    Q_OBJECT

public:
    static constexpr int maxWidth = 420;

    explicit PasswordChangedDialog(QWidget *anchor);

    QLabel *titleLabel() const { return title_; }
    AccountSubmitButton *okButton() const { return ok_; }

    // Opens the dialog over the anchor's window; completes once it is closed.
    static QCoro::Task<void> show(QWidget *anchor);

protected:
    void applyTheme() override;

private:
    QLabel *title_;
    AccountSubmitButton *ok_;
};

} // namespace tavrin
