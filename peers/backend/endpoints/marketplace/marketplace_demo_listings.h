#pragma once

#include <QByteArrayView>

namespace tavrin {

struct MarketplaceState;

// The JSON object {name: project file text} that the terminal's own
// encoder wrote at build time: the six strategy templates by their ids,
// "composition-example" and "python-project".
QByteArrayView marketplaceDemoProjects();
// The JSON object {name: backtest record} of the same projects that the
// engine ran at build time (those with a composition).
QByteArrayView marketplaceDemoBacktests();

// Seeds the demo listings: the built-in samples of "sample-author" (sources
// "sample." + template id) and the listings of two more authors, a visual
// composition and a Python project among them.
void seedMarketplaceDemo(MarketplaceState &state);

} // namespace tavrin
