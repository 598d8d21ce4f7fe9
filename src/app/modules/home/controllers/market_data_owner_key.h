#pragma once

#include <QString>

namespace tavrin {

// The owner key a view registers its market-data tickers under: the
// prefix followed by the creation time in microseconds. The clock counts
// milliseconds, so views made within one still get distinct keys and one
// never removes another's registrations.
QString marketDataOwnerKey(const QString &prefix);

} // namespace tavrin
