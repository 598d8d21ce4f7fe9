#pragma once

#include "app/utils/async/alive_token.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace tavrin {

class FullDesktopQuantDashboardState;
class RemoteStrategyMarketplaceStore;

// The name of an acquired copy: the wanted name, else with " (2)", " (3)",
// ... until no name in use equals it ignoring case.
QString marketCopyName(const QString &wanted, const QStringList &names);

// Imports one published release as a new local strategy: refused unless
// the listing is published; a copy reserved by an earlier attempt that
// still exists is only confirmed, never made twice; otherwise the release's
// project becomes a strategy named after its title ("v<version> · 来自市场"),
// reserved, saved and confirmed. Nothing happens while another project
// operation of the dashboard runs. `alive` watches the state's owner: the
// state is not touched once it went.
QCoro::Task<void> acquireMarketRelease(AliveToken::Watch alive, FullDesktopQuantDashboardState &state,
                                       std::shared_ptr<RemoteStrategyMarketplaceStore> store, QString listingId,
                                       qint64 version);

} // namespace tavrin
