#pragma once

#include "app/widgets/other/rules/login_type.h"

namespace tavrin {

// What an account form holds of its login-type switch: the selected type
// (e-mail at first) and one selection flag per segment. A press selects
// the segment's type and raises its flag alone, also when it was selected.
class LoginTypeChoice {
public:
    LoginType selected() const { return selected_; }
    const QList<bool> &flags() const { return flags_; }
    const QList<LoginType> &types() const { return loginTypes(); }

    // Ignores an index without a segment.
    void press(int index);

private:
    LoginType selected_ = LoginType::email;
    QList<bool> flags_{true, false};
};

} // namespace tavrin
