#include "backend/demo/backend_state.h"

#include "backend/demo/demo_seeded_listing.h"

namespace tavrin {

BackendState::BackendState(BackendSettings backendSettings)
    : settings(std::move(backendSettings)),
      tokens(settings.accessTokenLifetimeSeconds, settings.refreshTokenLifetimeSeconds),
      accounts(settings),
      profile(accounts.demo().profile),
      market(settings.marketSeed,
             DemoSeededListing::instruments(settings.seededInstruments, settings.seededInstrumentsMarket)),
      books(market, settings.demoLedgerHistory, settings.demoClosedTrades, settings.demoOpenPositions,
            settings.demoTradingDay),
      trading(books.of(accounts.demo().userId()))
{
}

} // namespace tavrin
