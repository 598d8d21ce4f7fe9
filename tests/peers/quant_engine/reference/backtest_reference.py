#!/usr/bin/python3
"""Reference backtests in Python's decimal arithmetic, written from the
engine's documented rules alone (peers/quant_engine/README.md, "Strategy
runs"), never from its code.

Input on stdin, JSON: {"bars": [[open_minute, close_minute, open, high, low,
close], ...] (prices as texts), "strategy": {...}}, and optionally
"slow_bars" (the same form): the bars of another stream the slow EMA is
computed over, seen at each decision bar as of its close (the last slow
bar closed at or before it, none when it closed more than
"slow_max_age_minutes" before). Two strategies are known:

- "ema_cross": a long position opened when the fast EMA crosses above the
  slow one and closed when it crosses below; linear-margin sizing from
  entryPercent, a percent stop-loss;
- "short_add": a short opened on the cross below with a fixed quantity held
  to a cash cap, adds when the close falls under the EMA named by
  "add_below" ("fast" or "slow"; a rising edge), closed on the cross above;
- "pair_cross": two products on one cash. The main product ("bars") is
  bought on the EMA cross above and sold on the cross below, as
  "short_add" sizes (quantity, cash_cap). The other one ("other_bars",
  product "other_symbol") is bought when its close, seen as of each main
  bar, crosses above its own EMA ("other_ema") seen so, with
  "other_quantity" held to "other_cash_cap" and a percent stop-loss
  ("other_stop_percent"), and sold on the main product's cross below (a
  decision at a close of the main product alone). Its orders fill at
  its own next open that is not before the decision's close, its
  protection is judged against its last close.

Output on stdout, JSON: {"fills": [...], "frames": [...]}, every decimal as
the engine writes it; "pair_cross" adds each fill's "symbol" and each
frame's "positions".
"""

import json
import sys
from decimal import Decimal, ROUND_DOWN, getcontext

getcontext().prec = 400
UNIT = Decimal(1).scaleb(-18)
TEN_THOUSAND = Decimal(10000)
HUNDRED = Decimal(100)


def cut(value):
    """The engine's working scale: 18 fraction digits, cut toward zero."""
    return value.quantize(UNIT, rounding=ROUND_DOWN)


def mul(a, b):
    return cut(a * b)


def div(a, b):
    return cut(a / b)


def whole(value):
    return value.quantize(Decimal(1), rounding=ROUND_DOWN)


def text(value):
    if value == 0:
        return "0"
    out = format(value.normalize(), "f")
    return out


def ema(values, length):
    out = [None] * len(values)
    total = Decimal(0)
    average = None
    for i, value in enumerate(values):
        if i < length:
            total += value
            if i == length - 1:
                average = div(total, Decimal(length))
                out[i] = average
            continue
        average = div(average * (length - 1) + 2 * value, Decimal(length + 1))
        out[i] = average
    return out


def as_of(bars, slow_bars, values, max_age):
    """Each decision bar's view of another stream's values: that of its last
    bar closed at or before the decision bar's close, never a later one."""
    out = []
    last = -1
    for bar in bars:
        close = bar[1]
        while last + 1 < len(slow_bars) and slow_bars[last + 1][1] <= close:
            last += 1
        seen = last >= 0 and close - slow_bars[last][1] <= max_age
        out.append(values[last] if seen else None)
    return out


def crossed(fast, slow, i, up):
    if i == 0 or None in (fast[i], slow[i], fast[i - 1], slow[i - 1]):
        return False
    if up:
        return fast[i - 1] <= slow[i - 1] and fast[i] > slow[i]
    return fast[i - 1] >= slow[i - 1] and fast[i] < slow[i]


class Ledger:
    def __init__(self, cash, fee_bps, slippage_bps, leverage):
        self.cash = cash
        self.fees = Decimal(0)
        self.fee_bps = fee_bps
        self.slippage = slippage_bps
        self.leverage = leverage
        self.quantity = Decimal(0)
        self.average = Decimal(0)
        self.margin = Decimal(0)
        self.adds = 0
        self.stop = None

    def price(self, open_price, buy):
        factor = TEN_THOUSAND + self.slippage if buy else TEN_THOUSAND - self.slippage
        return div(mul(open_price, factor), TEN_THOUSAND)

    def fee(self, price, quantity):
        return div(mul(mul(price, quantity), self.fee_bps), TEN_THOUSAND)

    def locked(self, price, quantity):
        return div(mul(price, quantity), self.leverage)

    def unit_cost(self, price):
        return self.locked(price, Decimal(1)) + self.fee(price, Decimal(1))

    def open(self, short, open_price, quantity):
        price = self.price(open_price, not short)
        fee = self.fee(price, quantity)
        margin = self.locked(price, quantity)
        if margin + fee > self.cash:
            return None
        self.cash -= margin + fee
        self.fees += fee
        self.average = div(mul(self.average, self.quantity) + mul(price, quantity), self.quantity + quantity)
        self.quantity += quantity
        self.margin += margin
        return price, quantity, fee

    def close(self, short, open_price, quantity):
        price = self.price(open_price, short)
        quantity = min(quantity, self.quantity)
        fee = self.fee(price, quantity)
        released = self.margin if quantity == self.quantity else div(mul(self.margin, quantity), self.quantity)
        move = self.average - price if short else price - self.average
        pnl = mul(move, quantity)
        self.cash += released + pnl - fee
        self.fees += fee
        self.margin -= released
        self.quantity -= quantity
        if self.quantity == 0:
            self.average = Decimal(0)
            self.margin = Decimal(0)
            self.adds = 0
            self.stop = None
        return price, quantity, fee

    def equity(self, short, close):
        if self.quantity == 0:
            return self.cash
        move = self.average - close if short else close - self.average
        return self.cash + self.margin + mul(move, self.quantity)


def run(bars, strategy, slow_bars=None):
    closes = [Decimal(bar[5]) for bar in bars]
    fast = ema(closes, strategy["fast"])
    if slow_bars is None:
        slow = ema(closes, strategy["slow"])
    else:
        slow_closes = [Decimal(bar[5]) for bar in slow_bars]
        slow = as_of(bars, slow_bars, ema(slow_closes, strategy["slow"]), strategy["slow_max_age_minutes"])
    short = strategy["kind"] == "short_add"
    ledger = Ledger(Decimal(strategy["cash"]), Decimal(strategy["fee_bps"]), Decimal(strategy["slippage_bps"]),
                    Decimal(strategy.get("leverage", "1")))
    pending = []  # (entry?, quantity, is_add)
    fills = []
    frames = []
    was_below = False
    for i, bar in enumerate(bars):
        open_price = Decimal(bar[2])
        close = closes[i]
        # Orders of the last close fill at this open.
        for entry, quantity, is_add in pending:
            if entry:
                booked = ledger.open(short, open_price, quantity)
                if booked is None:
                    continue
                if is_add:
                    ledger.adds += 1
                if "stop_percent" in strategy:
                    percent = Decimal(strategy["stop_percent"])
                    factor = HUNDRED + percent if short else HUNDRED - percent
                    ledger.stop = div(mul(ledger.average, factor), HUNDRED)
            else:
                if ledger.quantity == 0:
                    continue
                booked = ledger.close(short, open_price, quantity)
            price, quantity, fee = booked
            fills.append({"bar_index": i + 1, "side": "buy" if entry != short else "sell",
                          "price": text(price), "quantity": text(quantity), "fee": text(fee)})
        pending = []
        # Protection at the close.
        if ledger.quantity > 0 and ledger.stop is not None:
            if (close >= ledger.stop) if short else (close <= ledger.stop):
                pending.append((False, ledger.quantity, False))
        up = crossed(fast, slow, i, True)
        down = crossed(fast, slow, i, False)
        open_signal, close_signal = (down, up) if short else (up, down)
        has_exit = any(not entry for entry, _, _ in pending)
        has_entry = any(entry for entry, _, _ in pending)
        actions = ["entry", "add", "exit"] if short else ["entry", "exit"]
        line = fast if strategy.get("add_below") == "fast" else slow
        below = line[i] is not None and close < line[i]
        for action in actions:
            if action == "entry" and open_signal:
                if has_entry or has_exit or ledger.quantity > 0:
                    continue
                quantity = size(ledger, strategy, short, close)
                if quantity >= 1:
                    pending.append((True, quantity, False))
                    has_entry = True
            elif action == "add" and below and not was_below:
                if has_entry or has_exit or ledger.quantity == 0 or ledger.adds >= strategy["max_adds"]:
                    continue
                quantity = size(ledger, dict(strategy, quantity=strategy["add_quantity"]), short, close)
                if quantity >= 1:
                    pending.append((True, quantity, True))
                    has_entry = True
            elif action == "exit" and close_signal:
                if ledger.quantity == 0 or has_exit:
                    continue
                pending = [order for order in pending if not order[0]]
                has_entry = False
                pending.append((False, ledger.quantity, False))
                has_exit = True
        was_below = below
        frames.append({"bar_index": i + 1, "cash": text(ledger.cash), "fees": text(ledger.fees),
                       "equity": text(ledger.equity(short, close))})
    return {"fills": fills, "frames": frames}


def size(ledger, strategy, short, close):
    reference = ledger.price(close, not short)
    unit = ledger.unit_cost(reference)
    if strategy.get("linear_margin"):
        equity = max(ledger.equity(short, close), Decimal(0))
        budget = div(mul(equity, Decimal(strategy["entry_percent"])), HUNDRED)
        quantity = div(budget, unit)
    else:
        quantity = Decimal(strategy["quantity"])
        cap = Decimal(strategy["cash_cap"])
        if mul(quantity, unit) > cap:
            quantity = div(cap, unit)
    quantity = whole(quantity)
    if mul(quantity, unit) > ledger.cash:
        quantity = whole(div(ledger.cash, unit))
    return quantity


def run_pair(bars, other_bars, strategy):
    """The timeline of two products: every bar is an open (its product's
    orders fill) and a close (its price; the main product's close decides).
    In time order; at one instant the other product's close, then the
    decision, then the opens, the main product's first."""
    closes = [Decimal(bar[5]) for bar in bars]
    fast = ema(closes, strategy["fast"])
    slow = ema(closes, strategy["slow"])
    other_closes = [Decimal(bar[5]) for bar in other_bars]
    seen_close = as_of(bars, other_bars, other_closes, 1440)
    seen_ema = as_of(bars, other_bars, ema(other_closes, strategy["other_ema"]), 1440)
    cash = [Decimal(strategy["cash"])]
    fee_bps, slippage = Decimal(strategy["fee_bps"]), Decimal(strategy["slippage_bps"])

    class Shared(Ledger):
        """A product's side of the one cash."""
        @property
        def cash(self):
            return cash[0]

        @cash.setter
        def cash(self, value):
            cash[0] = value

    products = [Shared(cash[0], fee_bps, slippage, Decimal(1)), Shared(cash[0], fee_bps, slippage, Decimal(1))]
    symbols = ["BTCUSDT", strategy["other_symbol"]]
    rows = [bars, other_bars]
    marks = [None, None]
    closed = [False, False]
    pending = [[], []]  # per product: (entry?, quantity, decided minute)
    fills = []
    frames = []
    end = bars[-1][1]
    events = []
    for product, stream in enumerate(rows):
        for k, bar in enumerate(stream):
            opens = max(bar[0], stream[k - 1][1]) if k > 0 else bar[0]
            if product == 0 or opens < end:
                events.append((opens, 2, product, k))
            if bar[1] <= end:
                events.append((bar[1], 1 if product == 0 else 0, product, k))
    events.sort()
    decisions = 0

    def sized(product, quantity, cap):
        ledger = products[product]
        unit = ledger.unit_cost(ledger.price(marks[product], True))
        quantity = Decimal(quantity)
        if mul(quantity, unit) > Decimal(cap):
            quantity = div(Decimal(cap), unit)
        quantity = whole(quantity)
        if mul(quantity, unit) > cash[0]:
            quantity = whole(div(cash[0], unit))
        return quantity

    for minute, rank, product, k in events:
        bar = rows[product][k]
        ledger = products[product]
        if rank == 2:
            open_price = Decimal(bar[2])
            if not closed[product]:
                marks[product] = open_price
            waiting = []
            for entry, quantity, decided in pending[product]:
                if product == 1 and bar[0] < decided:
                    waiting.append((entry, quantity, decided))
                    continue
                if entry:
                    booked = ledger.open(False, open_price, quantity)
                    if booked is None:
                        continue
                    if product == 1:
                        percent = HUNDRED - Decimal(strategy["other_stop_percent"])
                        ledger.stop = div(mul(ledger.average, percent), HUNDRED)
                else:
                    if ledger.quantity == 0:
                        continue
                    booked = ledger.close(False, open_price, quantity)
                price, quantity, fee = booked
                fills.append({"bar_index": decisions + 1, "symbol": symbols[product],
                              "side": "buy" if entry else "sell", "price": text(price),
                              "quantity": text(quantity), "fee": text(fee)})
            pending[product] = waiting
            continue
        closed[product] = True
        marks[product] = Decimal(bar[5])
        if rank == 0:
            continue
        i = k
        other = products[1]
        has_exit = [any(not o[0] for o in pending[p]) for p in (0, 1)]
        has_entry = [any(o[0] for o in pending[p]) for p in (0, 1)]
        if other.quantity > 0 and not has_exit[1] and marks[1] <= other.stop:
            pending[1] = [o for o in pending[1] if not o[0]] + [(False, other.quantity, minute)]
            has_entry[1], has_exit[1] = False, True
        signals = [(crossed(fast, slow, i, True), crossed(fast, slow, i, False)),
                   (crossed(seen_close, seen_ema, i, True), crossed(fast, slow, i, False))]
        caps = [(strategy["quantity"], strategy["cash_cap"]), (strategy["other_quantity"], strategy["other_cash_cap"])]
        for p in (0, 1):  # the entries, then the exits, in that policy order
            if signals[p][0] and not (has_entry[p] or has_exit[p] or products[p].quantity > 0):
                quantity = sized(p, *caps[p])
                if quantity >= 1:
                    pending[p].append((True, quantity, minute))
                    has_entry[p] = True
        for p in (0, 1):
            if signals[p][1] and products[p].quantity > 0 and not has_exit[p]:
                pending[p] = [o for o in pending[p] if not o[0]] + [(False, products[p].quantity, minute)]
                has_exit[p] = True
        decisions += 1
        equity = cash[0]
        positions = []
        for p in (0, 1):
            if products[p].quantity > 0:
                equity += products[p].margin + mul(marks[p] - products[p].average, products[p].quantity)
                positions.append({"symbol": symbols[p], "quantity": text(products[p].quantity),
                                  "average_price": text(products[p].average)})
        frames.append({"bar_index": i + 1, "cash": text(cash[0]), "fees": text(products[0].fees + products[1].fees),
                       "equity": text(equity), "positions": positions})
    return {"fills": fills, "frames": frames}


def main():
    given = json.load(sys.stdin)
    if given["strategy"]["kind"] == "pair_cross":
        json.dump(run_pair(given["bars"], given["other_bars"], given["strategy"]), sys.stdout)
        return
    json.dump(run(given["bars"], given["strategy"], given.get("slow_bars")), sys.stdout)


if __name__ == "__main__":
    main()
