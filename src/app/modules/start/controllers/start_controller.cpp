/*
 * Arms a one-shot timer when the controller starts; when it fires, the stored account decides
 * which route replaces the stack.
 */
#include "app/modules/start/controllers/start_controller.h"

#include "app/services/account/account_state_reader.h"
#include "app/utils/clock/clock.h"
#include "app/utils/navigation/app_navigation.h"

namespace tavrin {

StartController::StartController(const AccountStateReader &users, AppNavigation &navigation,
                                 std::function<void()> signIn)
    : users_(users), navigation_(navigation), signIn_(std::move(signIn))
{
}

void StartController::onInit()
{
    wait_ = Clock::current().singleShot(bootWait, [this] { leave(); });
}

void StartController::onClose()
{
    wait_.cancel();
}

void StartController::leave()
{
    const std::optional<JsonValue> id = users_.storedUserId();
    // A stored id that holds JSON null counts as missing, just like an absent one.
    const bool signedIn = users_.storedAccessToken().has_value() && id && !id->isNull();
    if (!signedIn) {
        navigation_.replaceAll(QStringLiteral("/login"));
        return;
    }
    // Runs before the navigation, so the session is already marked when the home route is
    // requested.
    if (signIn_)
        signIn_();
    navigation_.replaceAll(QStringLiteral("/home"));
}

} // namespace tavrin
