#pragma once

#include <QCoroTask>

#include <optional>

namespace tavrin {

// The ways to recover a forgotten password, in the chooser's order.
enum class RecoveryWay { smsCode, emailCode, securityQuestion };

// What the security settings need of the screens: the success dialog of a
// password change and the recovery chooser with the pages it opens.
class SecurityFlows {
public:
    virtual ~SecurityFlows() = default;
    // Shows the "password changed" dialog; completes once it is closed, by
    // its button or by a tap outside it.
    virtual QCoro::Task<void> showPasswordChanged() = 0;
    // Shows the recovery chooser; completes when it has closed, with the
    // row chosen or none.
    virtual QCoro::Task<std::optional<RecoveryWay>> chooseRecovery() = 0;
    // Opens the recovery page of the way.
    virtual void openRecovery(RecoveryWay way) = 0;
};

} // namespace tavrin
