#!/usr/bin/env python3
"""Python's decimal module (the C-accelerated _decimal) on the operands of
bench/quant_decimal_bench.cpp, for comparison with QuantDecimal.

The context is QuantDecimal's domain: 34 significant digits, half-even,
adjusted exponents from -6144 to +6144, and results outside that range are
errors (Overflow and Subnormal trap) rather than infinities or subnormals.

Each operation is timed two ways and the faster is reported, so the figure
is the best Python offers: one expression repeated by timeit, and the
operation mapped over the 1024 operand pairs.
"""

import decimal
import operator
import timeit
from collections import deque

COUNT = 1024
MASK = (1 << 64) - 1


class Draw:
    """splitmix64, the sequence the C++ benchmark draws."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)


def operand_texts(seed):
    draw = Draw(seed)
    texts = []
    for _ in range(COUNT):
        digits = str(1 + draw.next() % 9) + "".join(str(draw.next() % 10) for _ in range(33))
        exponent = -20 + draw.next() % 7
        negative = draw.next() % 2 == 1
        texts.append(("-" if negative else "") + digits + "e%d" % exponent)
    return texts


def main():
    context = decimal.Context(prec=34, rounding=decimal.ROUND_HALF_EVEN, Emax=6144, Emin=-6144,
                              capitals=1, clamp=0,
                              traps=[decimal.InvalidOperation, decimal.DivisionByZero,
                                     decimal.Overflow, decimal.Subnormal])
    decimal.setcontext(context)
    Decimal = decimal.Decimal
    texts_a = operand_texts(1)
    a = [Decimal(t) for t in texts_a]
    b = [Decimal(t) for t in operand_texts(2)]

    def fastest_per_op(statement, mapped, namespace, per_call):
        single = min(timeit.repeat(statement, globals=namespace, number=200000, repeat=7)) / 200000
        over = min(timeit.repeat(mapped, globals=namespace, number=200, repeat=7)) / (200 * per_call)
        return min(single, over)

    namespace = {
        "Decimal": Decimal, "deque": deque, "map": map, "str": str, "operator": operator,
        "a": a, "b": b, "texts": texts_a, "x": a[0], "y": b[0], "s": texts_a[0],
    }
    rows = [
        ("add", "x + y", "deque(map(operator.add, a, b), maxlen=0)"),
        ("multiply", "x * y", "deque(map(operator.mul, a, b), maxlen=0)"),
        ("divide", "x / y", "deque(map(operator.truediv, a, b), maxlen=0)"),
        ("compare", "x < y", "deque(map(operator.lt, a, b), maxlen=0)"),
        ("parse", "Decimal(s)", "deque(map(Decimal, texts), maxlen=0)"),
        ("print", "str(x)", "deque(map(str, a), maxlen=0)"),
    ]
    print("Python %s, decimal (libmpdec %s)" % (__import__("sys").version.split()[0],
                                                decimal.__libmpdec_version__))
    for name, statement, mapped in rows:
        seconds = fastest_per_op(statement, mapped, namespace, COUNT)
        print("%-10s %8.1f ns/op" % (name, seconds * 1e9))


if __name__ == "__main__":
    main()
