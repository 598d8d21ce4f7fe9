#include "app/services/social_config/api_social_config_sender.h"

#include "app/data/providers/api_provider.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

QCoro::Task<void> ApiSocialConfigSender::sendSocialConfig(UserSocialSwitches switches)
{
    UserSocialDTO request;
    request.publicEmail = switches.publicEmail;
    request.publicTradingHistory = switches.publicTradingHistory;
    request.verificationFriend = switches.verificationFriend;
    request.addFriend = switches.addFriend;
    request.friendSearch = switches.friendSearch;
    request.loginNotice = switches.loginNotice;
    request.focusPriceNotice = switches.focusPriceNotice;
    request.tradingNotice = switches.tradingNotice;
    request.acceptBillNotice = switches.acceptBillNotice;
    request.acceptWaveWarning = switches.acceptWaveWarning;
    request.acceptAdvertising = switches.acceptAdvertising;
    const std::shared_ptr<ApiProvider> api = DependencyContainer::instance().find<ApiProvider>();
    co_await api->settingSetSocialConfig(request);
}

} // namespace tavrin
