"""Running a hosted strategy outside the host: `StrategyRunner` feeds bars
to a strategy through a `TavrinTraderClient`, whose answers a caller
supplies (tests and notebooks); its `session` runs the strategy as the
host runs a live run."""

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
        self.context.phase = "start"
        self.strategy.on_start(self.context)
        for bar in bars:
            self.context.phase = "warmup" if bar.get("is_warmup") else "bar"
            self.context.bar = bar
            self.strategy.on_bar(self.context, bar)
        self.context.phase = "stop"
        self.strategy.on_stop(self.context)
        return self.client.requests

    def session(self, account=None):
        """A live session of the strategy, as the host's live run has it."""
        return LiveSession(self, account)


class LiveSession:
    """A live run outside the host, with the host's rules: `deliver(bar)`
    hands the strategy one closed bar (phase "warmup" while the bar's
    "is_warmup" is true, else "bar"; `on_start` before the first) and
    returns the orders it asked for in a live bar. Those are answered
    {"status": "queued"}: the live executor carries them out after the
    bar, market orders of whole units only: a buy opens a long position of
    its quantity, a sell closes that much of the run's long positions.
    Orders of a warm-up bar are refused. `account` is what `ctx.account()`
    answers ({"equity", "cash", "positions": [{"order_id", "side",
    "quantity"}]} in the host); set it between bars as the executor's
    account changes, so the strategy sees its orders' outcome on the next
    bar. `close()` runs `on_stop`."""

    def __init__(self, runner, account=None):
        self.account = dict(account or {})
        self._runner = runner
        self._answer = runner.client._answer
        self._queued = []
        self._started = False
        runner.client._answer = self._live_answer

    def _live_answer(self, method, payload):
        context = self._runner.context
        if method == "context.submit_order":
            if context.phase != "bar":
                raise RequestError("PERMISSION_DENIED", "Orders only in live bar callbacks")
            quantity = payload.get("quantity", "")
            if payload.get("kind") != "market" or payload.get("side") not in ("buy", "sell") \
                    or not quantity.isdigit() or quantity.startswith("0"):
                raise RequestError("INVALID_ARGUMENT", "Live orders are market orders of whole units")
            self._queued.append(dict(payload))
            return {"status": "queued", "request_id": "request:%d" % len(self._runner.client.requests)}
        if method in ("context.cancel_order", "context.exit_protected"):
            raise RequestError("UNSUPPORTED", "Not available in live runs")
        if method == "context.account":
            return dict(self.account)
        if self._answer is not None:
            return self._answer(method, payload)
        if method in ("context.log", "context.plot", "context.marker"):
            return {"accepted": True}
        raise RequestError("PERMISSION_DENIED", "No account outside the host")

    def deliver(self, bar):
        context = self._runner.context
        if not self._started:
            self._started = True
            context.phase = "start"
            self._runner.strategy.on_start(context)
        context.phase = "warmup" if bar.get("is_warmup") else "bar"
        context.bar = bar
        self._runner.strategy.on_bar(context, bar)
        queued, self._queued = self._queued, []
        return queued

    def close(self):
        context = self._runner.context
        context.phase = "stop"
        self._runner.strategy.on_stop(context)
