#pragma once

#include "app/modules/account/login/views/login_overlay_dialog.h"
#include "app/widgets/other/rules/login_type.h"

#include <QCoroTask>

#include <optional>

class QLabel;

namespace tavrin {

class LoginActionTile;

// The chooser of the forgotten-password recovery, at most 420 wide: the
// title with the close button, a hint and two tiles, recovery by a code to
// the mobile number and by a code to the e-mail address. A tile closes it
// with its way.
class ForgetPasswordChooser : public LoginOverlayDialog {
    Q_OBJECT

public:
    static constexpr int maxWidth = 420;

    explicit ForgetPasswordChooser(QWidget *anchor);

    LoginActionTile *mobileTile() const { return mobile_; }
    LoginActionTile *emailTile() const { return email_; }
    // The way chosen; none when closed otherwise.
    std::optional<LoginType> choice() const { return choice_; }

    // Opens the chooser over the anchor's window; completes with the way
    // chosen, or none.
    static QCoro::Task<std::optional<LoginType>> ask(QWidget *anchor);

protected:
    void applyTheme() override;

private:
    void choose(LoginType type);

    QLabel *title_;
    QLabel *hint_;
    LoginActionTile *mobile_;
    LoginActionTile *email_;
    std::optional<LoginType> choice_;
};

} // namespace tavrin
