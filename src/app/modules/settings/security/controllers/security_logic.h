#pragma once

#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tavrin {

class ApiProvider;
class DependencyContainer;
class GlobalService;
class SecurityFlows;
class UserInfoService;

// The security page's controller: the account the page protects and the
// change of the login password, which ends in a sign-out so that the next
// sign-in takes the new password. One change runs at a time.
class SecurityLogic : public Lifecycle, public std::enable_shared_from_this<SecurityLogic> {
public:
    // The user record, the API client and the global service come from the
    // container.
    SecurityLogic(DependencyContainer &container, std::shared_ptr<SecurityFlows> flows);
    ~SecurityLogic() override;

    // Whether the change-password form asks for the current password.
    const Observable<bool> &showOldPassword() const noexcept { return showOldPassword_; }
    // True while a change request runs.
    const Observable<bool> &isLoading() const noexcept { return isLoading_; }

    // The stored e-mail address, else the stored mobile number, else empty.
    QString accountNumber() const;

    // The change-password page is about to open: it asks for the current
    // password.
    void prepareChangePassword();
    // The recovery chooser, then the page of the way chosen.
    QCoro::Task<void> onTapForgetPassword();
    // Sends the change; on success shows the dialog and, once it is closed,
    // signs out. A refused change passes its failure on (the HTTP layer has
    // shown the server's message) and signs nobody out. A call while one
    // runs returns at once.
    QCoro::Task<void> onResetPassword(QString oldPassword, QString newPassword);

private:
    std::shared_ptr<UserInfoService> userInfo_;
    std::shared_ptr<const ApiProvider> api_;
    std::shared_ptr<GlobalService> global_;
    std::shared_ptr<SecurityFlows> flows_;
    Observable<bool> showOldPassword_{true};
    Observable<bool> isLoading_{false};
};

} // namespace tavrin
