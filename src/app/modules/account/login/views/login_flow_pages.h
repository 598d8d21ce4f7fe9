#pragma once

#include "app/widgets/other/rules/login_type.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

// The pages the sign-in page's flow dialog shows, made when a flow opens:
// the sign-up page, and the forgotten-password page for the way chosen.
// A flow whose factory is empty does not open (and says so in the log).
struct LoginFlowPages {
    std::function<std::unique_ptr<QWidget>()> signup;
    std::function<std::unique_ptr<QWidget>(LoginType)> forgetPassword;
    // The entry to local research, which works without signing in; the
    // authentication pane shows it below its header card.
    std::function<QWidget *(QWidget *parent)> offlineResearchEntry;
};

} // namespace tavrin
