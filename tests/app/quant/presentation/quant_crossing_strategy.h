#pragma once

namespace tavrin::test {

// A Python strategy of the hosted SDK that buys one unit when the mean of
// the last two closes rises above that of the last three and sells it when
// it falls below: it trades on any wave of closes after its third bar.
inline constexpr const char *quantCrossingStrategy = R"(from decimal import Decimal
from tavrin_trader.hosted import Strategy


class Crossing(Strategy):
    def on_start(self, ctx):
        self.closes = []
        self.holding = False

    def on_bar(self, ctx, bar):
        self.closes.append(Decimal(bar["close"]))
        if len(self.closes) < 3:
            return
        fast = sum(self.closes[-2:]) / 2
        slow = sum(self.closes[-3:]) / 3
        if fast > slow and not self.holding:
            ctx.buy(f"b{len(self.closes)}", "1")
            self.holding = True
        elif fast < slow and self.holding:
            ctx.sell(f"s{len(self.closes)}", "1")
            self.holding = False
)";

} // namespace tavrin::test
