#pragma once

namespace tavrin {

// What the sign-in controller asks of its page to open the two flows that
// start there: sign-up, and the chooser of the forgotten-password
// recovery. The page provides it while it is shown; the controller stays
// free of widgets.
class LoginFlowDialogs {
public:
    virtual ~LoginFlowDialogs() = default;

    virtual void showSignup() = 0;
    virtual void showForgetPasswordChooser() = 0;
};

} // namespace tavrin
