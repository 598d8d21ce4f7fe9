"""Signal-intent building blocks for generated strategies: parameter
declarations, a simple moving average, crossing tests and the buy and
close signals a strategy returns from `on_bar`. Signals only express
intent; nothing here places an order."""


class StrategyParameter:
    """A declared parameter: its default and the bounds a host may check."""

    def __init__(self, default, description="", minimum=None, maximum=None):
        self.default = default
        self.description = description
        self.minimum = minimum
        self.maximum = maximum

    def __repr__(self):
        return f"StrategyParameter(default={self.default!r}, minimum={self.minimum!r}, maximum={self.maximum!r})"


class SMA:
    """The mean of the last `period` values; None until that many arrived."""

    def __init__(self, period):
        period = int(period)
        if period < 1:
            raise ValueError("SMA period must be at least 1")
        self.period = period
        self.reset()

    def reset(self):
        self._values = []
        self._total = 0

    def update(self, value):
        self._values.append(value)
        self._total += value
        if len(self._values) > self.period:
            self._total -= self._values.pop(0)
        if len(self._values) < self.period:
            return None
        return self._total / self.period


def _known(*values):
    return all(value is not None for value in values)


def crosses_above(previous_fast, previous_slow, fast, slow):
    """The fast line went from at or below the slow one to above it."""
    return _known(previous_fast, previous_slow, fast, slow) and previous_fast <= previous_slow and fast > slow


def crosses_below(previous_fast, previous_slow, fast, slow):
    """The fast line went from at or above the slow one to below it."""
    return _known(previous_fast, previous_slow, fast, slow) and previous_fast >= previous_slow and fast < slow


class _Signal:
    action = ""

    def __init__(self, symbol=None, timestamp=None, reason=""):
        self.symbol = symbol
        self.timestamp = timestamp
        self.reason = reason

    def to_dict(self):
        return {"action": self.action, "symbol": self.symbol, "timestamp": self.timestamp, "reason": self.reason}

    def __eq__(self, other):
        return type(self) is type(other) and self.to_dict() == other.to_dict()

    def __repr__(self):
        return f"{type(self).__name__}({self.to_dict()!r})"


class BuySignal(_Signal):
    """Intent to open or add to a long position."""

    action = "buy"


class CloseSignal(_Signal):
    """Intent to close the position."""

    action = "close"
