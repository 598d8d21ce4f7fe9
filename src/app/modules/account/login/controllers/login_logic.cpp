#include "app/modules/account/login/controllers/login_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/enums/open_pilot_status_enum.h"
#include "app/dataSdk/enums/open_status_enum.h"
#include "app/dataSdk/models/user/user_info_root_dto.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/modules/account/login/controllers/login_flow_dialogs.h"
#include "app/services/account/account_session.h"
#include "app/services/global/global_service.h"
#include "app/services/page/page_service.h"
#include "app/services/quant/quant_application_binding.h"
#include "app/services/user/user_info_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"
#include "app/utils/navigation/app_navigation.h"

#include <exception>
#include <optional>

namespace tavrin {

namespace {

// How far a sign-in got, for the undo of a failure.
struct SignInProgress {
    // The access token the server granted; none before it arrived.
    std::optional<QString> receivedToken;
    // The account has been announced: from here a failure undoes nothing.
    bool committed = false;
};

// A number without a member counts as the first member (not opened).
template <typename E>
E statusOf(const std::optional<WireEnum<E>> &code)
{
    return memberOf(code).value_or(E{});
}

void applyWalletStatus(WalletService &wallet, const UserInfoDTO &user)
{
    wallet.setKycOpenStatus(statusOf<OpenStatusEnum>(user.kycStatus));
    wallet.setAccountOpenStatus(statusOf<OpenStatusEnum>(user.openStatus));
    wallet.setPilotOpenStatus(statusOf<OpenPilotStatusEnum>(user.openPilotStatus));
    wallet.setBindBank(user.hasBindBank.value_or(false));
}

// The sign-in after the form check. It touches no controller state, so it
// runs on when the sign-in page goes away meanwhile (a sign-out replaces
// it); every service is the process container's.
QCoro::Task<void> signIn(DependencyContainer &container, LoginDTO body, SignInProgress &progress)
{
    const ApiBaseResponseModel<AuthTokenDTO> granted = co_await AuthUtil::instance().getLoginToken(std::move(body));
    const AuthTokenDTO &token = granted.data;
    progress.receivedToken = token.accessToken;

    const std::shared_ptr<UserInfoService> users = container.find<UserInfoService>();
    const std::shared_ptr<PageService> pages = container.find<PageService>();
    pages->resetAccountState();
    users->removeUserInfo();
    users->setToken(token.accessToken, token.tokenType, token.refreshToken, token.expiresIn);

    const std::shared_ptr<ApiProvider> api = container.find<ApiProvider>();
    const ApiBaseResponseModel<UserInfoRootDTO> info = co_await api->publicGetLoginInfo();
    const std::optional<UserInfoDTO> &user = info.data.userInfo;
    if (!user || !user->id || user->id->isEmpty()) {
        users->removeUserInfo();
        co_return;
    }
    const QString userId = user->id->text();
    const UserInfoDTO userPart = *user;
    users->saveUserInfo(info.data.toJson());

    const QString stamp = AccountSession::capture();
    if (const std::shared_ptr<QuantApplicationBinding> quant = container.tryFind<QuantApplicationBinding>())
        co_await quant->install();
    if (AccountSession::capture() != stamp)
        co_return;

    const std::shared_ptr<GlobalService> global = container.find<GlobalService>();
    global->setUserId(userId);
    global->setSignedIn(true);
    progress.committed = true;

    if (const std::shared_ptr<WalletService> wallet = container.tryFind<WalletService>())
        applyWalletStatus(*wallet, userPart);
    else
        Log::w(QStringLiteral("LoginLogic: the signed-in account has no wallet service; its status is not set"));
    co_await pages->initPage();
    if (AccountSession::capture() == stamp)
        container.find<AppNavigation>()->replaceAll(QStringLiteral("/home"));
}

// A failure after the token arrived and before the commit takes the token
// and the record back, unless a newer sign-in has stored its own token.
void undo(DependencyContainer &container, const SignInProgress &progress)
{
    if (!progress.receivedToken || progress.committed)
        return;
    const std::shared_ptr<UserInfoService> users = container.tryFind<UserInfoService>();
    if (users && users->storedAccessToken() == progress.receivedToken)
        users->removeUserInfo();
}

} // namespace

LoginLogic::LoginLogic(DependencyContainer &container) : container_(container) {}

LoginLogic::~LoginLogic()
{
    alive_.end();
}

void LoginLogic::changeSelect(int index)
{
    if (index < 0 || index >= loginTypes_.size())
        return;
    loginType_ = loginTypes_.at(index);
    QList<bool> flags = typeSelection_();
    for (int flag = 0; flag < flags.size(); ++flag) {
        flags[flag] = flag == index;
        typeSelection_ = flags;
    }
}

void LoginLogic::onShowPassword()
{
    showPassword_ = !showPassword_();
}

void LoginLogic::mobileCountryChange(const QString &isoCode)
{
    countryCode_ = isoCode;
}

QString LoginLogic::getYear() const
{
    return QString::number(QDateTime::fromMSecsSinceEpoch(Clock::current().nowMs()).toLocalTime().date().year());
}

LoginDTO LoginLogic::loginBody() const
{
    LoginDTO body;
    body.username = loginType_() == loginTypes_.first() ? email_ : mobile_;
    body.password = password_;
    body.captchaId = std::nullopt;
    body.captchaCode = std::nullopt;
    body.grantType = QStringLiteral("password");
    body.type = value(accountType(loginType_()));
    return body;
}

QCoro::Task<void> LoginLogic::doLogin()
{
    if (!formKey_.validate())
        co_return;
    if (isLoading_())
        co_return;
    isLoading_ = true;
    const AliveToken::Watch alive = alive_.watch();
    DependencyContainer &container = container_;
    SignInProgress progress;
    std::exception_ptr failure;
    try {
        co_await signIn(container, loginBody(), progress);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        undo(container, progress);
    if (!alive.expired())
        isLoading_ = false;
    if (failure)
        std::rethrow_exception(failure);
}

void LoginLogic::onTapSignup()
{
    if (const std::shared_ptr<LoginFlowDialogs> dialogs = dialogs_.lock())
        dialogs->showSignup();
}

void LoginLogic::onTapForgetPwd()
{
    if (const std::shared_ptr<LoginFlowDialogs> dialogs = dialogs_.lock())
        dialogs->showForgetPasswordChooser();
}

} // namespace tavrin
