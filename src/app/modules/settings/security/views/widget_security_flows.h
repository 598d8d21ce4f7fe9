#pragma once

#include "app/modules/settings/security/controllers/security_flows.h"

namespace tavrin {

// The security flows over the main window: the success notice and the
// recovery chooser as dialogs over it, the recovery page in the flow
// dialog the sign-in page uses.
class WidgetSecurityFlows final : public SecurityFlows {
public:
    QCoro::Task<void> showPasswordChanged() override;
    QCoro::Task<std::optional<RecoveryWay>> chooseRecovery() override;
    void openRecovery(RecoveryWay way) override;
};

} // namespace tavrin
