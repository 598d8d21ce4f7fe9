#pragma once

#include <QtGlobal>

#include <optional>

namespace tavrin {

struct BackendState;

// The quant data import's awkward markets: a market type (MarketTypeEnum
// code) whose instrument list answers with no instrument, and one whose
// list fails with a server error. Kept per back end; none by default, so
// every list answers as seeded.
struct TickerListFaults {
    std::optional<qint64> emptyMarket;
    std::optional<qint64> failingMarket;

    static TickerListFaults of(const BackendState &state);
    static void set(const BackendState &state, TickerListFaults faults);
};

} // namespace tavrin
