#include "backend/demo/backend_state.h"

#include <QDateTime>

namespace tavrin {

BackendState::BackendState(BackendSettings backendSettings)
    : settings(std::move(backendSettings)),
      tokens(settings.accessTokenLifetimeSeconds, settings.refreshTokenLifetimeSeconds),
      accounts(settings),
      profile(accounts.demo().profile),
      market(settings.marketSeed),
      trading(DemoTradingAccount::seeded(QDateTime::currentMSecsSinceEpoch(), market))
{
}

} // namespace tavrin
