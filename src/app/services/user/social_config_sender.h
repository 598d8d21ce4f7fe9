#pragma once

#include <QCoroTask>

namespace tavrin {

// The privacy and notice switches the server keeps for the user, as the
// user record stores them (false when absent).
struct UserSocialSwitches {
    bool publicEmail = false;
    bool publicTradingHistory = false;
    bool verificationFriend = false;
    bool addFriend = false;
    bool friendSearch = false;
    bool loginNotice = false;
    bool focusPriceNotice = false;
    bool tradingNotice = false;
    bool acceptBillNotice = false;
    bool acceptWaveWarning = false;
    bool acceptAdvertising = false;
};

// Sends the switches to the server. The call belongs to the application
// API client, which builds on the user record; the global service installs
// the sender in the user record service at its start.
class SocialConfigSender {
public:
    virtual ~SocialConfigSender() = default;
    // Completes when the server answered; the answer is not inspected.
    // Failures reach the caller.
    virtual QCoro::Task<void> sendSocialConfig(UserSocialSwitches switches) = 0;
};

} // namespace tavrin
