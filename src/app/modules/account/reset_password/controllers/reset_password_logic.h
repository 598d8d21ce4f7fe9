#pragma once

#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/validation/form_key.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tavrin {

class AccountFlowNavigation;
class ApiProvider;
class OtpState;

// The reset page's controller: both password fields' visibility and the
// reset request, authorised by the checked code's token alone.
class ResetPasswordLogic : public Lifecycle, public std::enable_shared_from_this<ResetPasswordLogic> {
public:
    ResetPasswordLogic(std::shared_ptr<const ApiProvider> api, std::shared_ptr<AccountFlowNavigation> navigation);
    ~ResetPasswordLogic() override;

    const Observable<bool> &isLoading() const noexcept { return isLoading_; }
    const Observable<bool> &showPassword() const noexcept { return showPassword_; }
    FormKey &formKey() noexcept { return formKey_; }
    // The fields' texts as last typed.
    QString password;
    QString confirmPassword;

    void onShowPassword();
    // One request at a time; on success the page closes and "Success"
    // shows. A failure passes on with the page kept as typed.
    QCoro::Task<void> onResetPwd(QString password, QString confirmation, std::shared_ptr<OtpState> state);

private:
    std::shared_ptr<const ApiProvider> api_;
    std::shared_ptr<AccountFlowNavigation> navigation_;
    Observable<bool> isLoading_{false};
    Observable<bool> showPassword_{false};
    FormKey formKey_;
};

} // namespace tavrin
