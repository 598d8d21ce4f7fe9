#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/container/lifecycle.h"

#include <chrono>
#include <functional>

namespace tavrin {

class AccountStateReader;
class AppNavigation;

// The controller of the start route: after the boot wait it sends the
// user on, to "/login" when no signed-in user is stored (the access token
// or the user id is missing), else, after marking the session as signed
// in, to "/home". Both replace the whole route stack, so the start screen
// cannot be returned to.
class StartController : public Lifecycle {
public:
    // The boot wait, counted from the controller's start; longer than the
    // boot animation, so the page shows its last frame when it is replaced.
    static constexpr std::chrono::milliseconds bootWait{3300};

    // users: the stored user record (UserInfoService); signIn sets the
    // global signed-in flag. Both collaborators outlive the controller.
    StartController(const AccountStateReader &users, AppNavigation &navigation, std::function<void()> signIn);

protected:
    void onInit() override;
    void onClose() override;

private:
    void leave();

    const AccountStateReader &users_;
    AppNavigation &navigation_;
    std::function<void()> signIn_;
    // Cancelled with the controller, so a closed start route moves nobody.
    Timer wait_;
};

} // namespace tavrin
