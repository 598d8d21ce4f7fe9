#pragma once

#include "app/services/user/social_config_sender.h"

namespace tavrin {

// Sends the switches through the registered application API client
// ("setting/set-social-config").
class ApiSocialConfigSender final : public SocialConfigSender {
public:
    QCoro::Task<void> sendSocialConfig(UserSocialSwitches switches) override;
};

} // namespace tavrin
