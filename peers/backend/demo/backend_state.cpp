#include "backend/demo/backend_state.h"

#include <QDateTime>

namespace tavrin {

BackendState::BackendState(BackendSettings backendSettings)
    : settings(std::move(backendSettings)),
      registeredAccounts{settings.demoUser.username, settings.demoUser.mobile},
      profile(DemoProfile::seeded(settings)),
      market(settings.marketSeed),
      trading(DemoTradingAccount::seeded(QDateTime::currentMSecsSinceEpoch(), market))
{
}

} // namespace tavrin
