"""Demo

Visual definition: demo_1a2b3c
Product/timeframe: AAPL.US / 1h
Configured quantity: 100 (signal intent only; no order is submitted)
Risk settings: stop loss 5.0%, take profit 15.0%
The current SDK signal contract does not execute quantity or enforce risk settings.
The runtime must supply only the configured product/timeframe bars; this strategy does not fetch or filter market data.
"""

from tavrin_trader import (
    BuySignal,
    CloseSignal,
    SMA,
    Strategy,
    StrategyContext,
    StrategyParameter,
    crosses_above,
    crosses_below,
)


class Demo1a2b3cStrategy(Strategy):
    PARAMETERS = {
        "fast_period": StrategyParameter(
            default=20, description="Fast SMA period", minimum=1
        ),
        "slow_period": StrategyParameter(
            default=60, description="Slow SMA period", minimum=2
        ),
    }

    def __init__(self, **parameters):
        super().__init__(**parameters)
        self._fast = SMA(int(self.parameters["fast_period"]))
        self._slow = SMA(int(self.parameters["slow_period"]))
        self._previous_fast = None
        self._previous_slow = None

    def on_start(self, context: StrategyContext) -> None:
        self._fast.reset()
        self._slow.reset()
        self._previous_fast = None
        self._previous_slow = None

    def on_bar(self, bar):
        fast = self._fast.update(bar.close)
        slow = self._slow.update(bar.close)
        signals = []

        if crosses_above(self._previous_fast, self._previous_slow, fast, slow):
            signals.append(
                BuySignal(
                    symbol=bar.symbol,
                    timestamp=bar.timestamp,
                    reason="SMA(20) crossed above SMA(60); configured quantity: 100",
                )
            )
        elif crosses_below(self._previous_fast, self._previous_slow, fast, slow):
            signals.append(
                CloseSignal(
                    symbol=bar.symbol,
                    timestamp=bar.timestamp,
                    reason="SMA(20) crossed below SMA(60)",
                )
            )

        self._previous_fast = fast
        self._previous_slow = slow
        return signals
