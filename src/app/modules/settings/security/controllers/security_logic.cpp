#include "app/modules/settings/security/controllers/security_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/models/account/old_password_dto.h"
#include "app/modules/settings/security/controllers/security_flows.h"
#include "app/services/global/global_service.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

SecurityLogic::SecurityLogic(DependencyContainer &container, std::shared_ptr<SecurityFlows> flows)
    : userInfo_(container.find<UserInfoService>()), api_(container.find<ApiProvider>()),
      global_(container.find<GlobalService>()), flows_(std::move(flows))
{
}

SecurityLogic::~SecurityLogic() = default;

QString SecurityLogic::accountNumber() const
{
    for (const UserStoreKey key : {UserStoreKey::email, UserStoreKey::mobile}) {
        // A stored value that is no text counts as none.
        const std::optional<JsonValue> value = userInfo_->getOne(key);
        if (value && value->isString() && !value->asString().isEmpty())
            return value->asString();
    }
    return {};
}

void SecurityLogic::prepareChangePassword()
{
    showOldPassword_ = true;
}

QCoro::Task<void> SecurityLogic::onTapForgetPassword()
{
    const auto self = shared_from_this();
    const std::optional<RecoveryWay> way = co_await self->flows_->chooseRecovery();
    if (way && !self->isClosed())
        self->flows_->openRecovery(*way);
}

QCoro::Task<void> SecurityLogic::onResetPassword(QString oldPassword, QString newPassword)
{
    if (isLoading_())
        co_return;
    // The sign-out closes this controller's route: it stays alive to the end.
    const auto self = shared_from_this();
    isLoading_ = true;
    OldPasswordDTO body;
    body.oldPassword = std::move(oldPassword);
    body.confirmPassword = newPassword;
    body.newPassword = std::move(newPassword);
    const auto api = api_;
    try {
        co_await api->settingChangePassword(body);
    } catch (...) {
        self->isLoading_ = false;
        throw;
    }
    co_await self->flows_->showPasswordChanged();
    self->global_->setSignedIn(false);
    self->isLoading_ = false;
}

} // namespace tavrin
