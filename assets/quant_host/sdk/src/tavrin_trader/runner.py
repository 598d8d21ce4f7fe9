"""Running a hosted strategy outside the host: `StrategyRunner` feeds bars
to a strategy through a `TavrinTraderClient`, whose answers a caller
supplies (tests and notebooks)."""

from .hosted import RequestError, StrategyContext


class TavrinTraderClient:
    """Answers a strategy's requests through a function of (method,
    payload) that returns the result or raises RequestError. Without one,
    outputs are accepted and every other request is refused."""

    def __init__(self, answer=None):
        self._answer = answer
        self.requests = []

    def request(self, method, payload):
        self.requests.append((method, payload))
        if self._answer is not None:
            return self._answer(method, payload)
        if method in ("context.log", "context.plot", "context.marker"):
            return {"accepted": True}
        raise RequestError("PERMISSION_DENIED", "No account outside the host")


class StrategyRunner:
    """Runs one strategy instance: start, then bars in order, then stop."""

    def __init__(self, strategy_class, parameters=None, client=None):
        self.client = client or TavrinTraderClient()
        self.context = StrategyContext(self.client.request)
        self.strategy = strategy_class(self.context, parameters)

    def run(self, bars):
        self.strategy.on_start(self.context)
        for bar in bars:
            self.strategy.on_bar(self.context, bar)
        self.strategy.on_stop(self.context)
        return self.client.requests
