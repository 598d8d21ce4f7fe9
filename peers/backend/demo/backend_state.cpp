#include "backend/demo/backend_state.h"

namespace tavrin {

BackendState::BackendState(BackendSettings backendSettings)
    : settings(std::move(backendSettings)),
      tokens(settings.accessTokenLifetimeSeconds, settings.refreshTokenLifetimeSeconds),
      accounts(settings),
      profile(accounts.demo().profile),
      market(settings.marketSeed),
      books(market, settings.demoLedgerHistory, settings.demoClosedTrades, settings.demoOpenPositions),
      trading(books.of(accounts.demo().userId()))
{
}

} // namespace tavrin
