"""Strategies hosted by the local quant host: a strategy subclasses
`Strategy` and is told of the run's start, each closed bar and the stop.
Everything it asks of the run (orders, the account, logs, plots, markers)
goes through its context, one request at a time, answered before the call
returns."""


class RequestError(Exception):
    """A request the run refused; `code` and `message` say why."""

    def __init__(self, code, message):
        super().__init__(f"{code}: {message}")
        self.code = code
        self.message = message


class Parameters:
    """The strategy's parameter values, read-only."""

    def __init__(self, values):
        self._values = dict(values or {})

    def get(self, name, default=None):
        return self._values.get(name, default)

    def __getitem__(self, name):
        return self._values[name]

    def __contains__(self, name):
        return name in self._values

    def as_dict(self):
        return dict(self._values)


class StrategyContext:
    """What a strategy asks of its run. `send` takes a method and a payload
    and returns the result, or raises RequestError."""

    def __init__(self, send, run_id=None, instrument=None, timeframe=None):
        self._send = send
        self.run_id = run_id
        self.instrument = dict(instrument or {})
        self.timeframe = timeframe
        # The callback under way: "bar", "warmup" (orders are refused) or
        # "stop".
        self.phase = None
        # The bar of that callback; plots and markers stand at its close.
        self.bar = None

    def request(self, method, payload):
        return self._send(method, payload)

    def submit_order(self, client_order_id, side, quantity, kind="market", **fields):
        payload = {"client_order_id": str(client_order_id), "side": side, "kind": kind, "quantity": str(quantity)}
        if fields:
            payload.update({key: str(value) for key, value in fields.items()})
        return self.request("context.submit_order", payload)

    def buy(self, client_order_id, quantity, **fields):
        return self.submit_order(client_order_id, "buy", quantity, **fields)

    def sell(self, client_order_id, quantity, **fields):
        return self.submit_order(client_order_id, "sell", quantity, **fields)

    def cancel_order(self, order_id):
        return self.request("context.cancel_order", {"order_id": str(order_id)})

    def exit_protected(self, group_id, quantity):
        return self.request("context.exit_protected", {"group_id": str(group_id), "quantity": str(quantity)})

    def account(self):
        """The account's valuation; in a live run the executor's last
        verified equity and cash and the run's own positions."""
        return self.request("context.account", {})

    def log(self, message, level="INFO"):
        return self.request("context.log", {"message": str(message), "level": str(level)})

    def _bar_time(self):
        bar = self.bar or {}
        return str(bar.get("close_time") or bar.get("open_time") or "")

    def plot(self, name, value, **fields):
        """One point of the series `name` at the current bar (or at the
        given `timestamp`, any ISO-8601 text)."""
        payload = {"series_id": str(name), "timestamp": self._bar_time(), "value": str(value)}
        payload.update({key: str(item) for key, item in fields.items()})
        return self.request("context.plot", payload)

    def marker(self, name, text="", **fields):
        """A marker `name` labelled `text` at the current bar (or at the
        given `timestamp`); `price` places it on the price axis."""
        payload = {"marker_id": str(name), "label": str(text), "timestamp": self._bar_time()}
        payload.update({key: str(item) for key, item in fields.items()})
        return self.request("context.marker", payload)


class Strategy:
    """Base of a hosted strategy. Prices and quantities arrive as decimal
    texts; use decimal.Decimal for arithmetic on them."""

    # Declared parameters by name (StrategyParameter); their defaults fill
    # in what a run does not give.
    PARAMETERS = {}

    def __init__(self, context=None, parameters=None, **named):
        # Strategy(params) with the values alone, as sample runs build it.
        if isinstance(context, dict) and parameters is None:
            context, parameters = None, context
        values = {name: getattr(spec, "default", spec) for name, spec in type(self).PARAMETERS.items()}
        values.update(parameters or {})
        values.update(named)
        self.context = context
        self.parameters = Parameters(values)

    def on_start(self, ctx):
        pass

    def on_bar(self, *arguments):
        # (ctx, bar) in the host, (bar) in signal runs.
        pass

    def on_stop(self, ctx):
        pass
