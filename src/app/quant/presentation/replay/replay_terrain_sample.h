#pragma once

namespace tavrin {

// One sample of the replay's equity terrain: the account's equity after a
// 1-based bar. A drawing value only, never money.
struct ReplayTerrainSample {
    int barIndex = 0;
    double value = 0;
};

} // namespace tavrin
