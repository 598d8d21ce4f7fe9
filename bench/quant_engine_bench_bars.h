#pragma once

// The bars of the engine's benches: one-minute bars of a slow wave with a
// faster ripple (no randomness, so every run trades alike).

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/strategy/frozen_bars.h"

#include <QString>

namespace tavrin::bench {

// The price of bar i, in cents.
inline int priceCents(qint64 i)
{
    const qint64 slow = i % 4000;
    const qint64 fast = i % 37;
    return int(100000 + (slow < 2000 ? slow : 4000 - slow) * 3 + (fast < 18 ? fast : 37 - fast) * 7);
}

inline QString cents(int value)
{
    return QString::number(value / 100) + u'.' + QString::number(value % 100).rightJustified(2, u'0');
}

// count bars from 2024-01-01 00:00 UTC, open = high = low = close, volume 10.
inline FrozenBars frozenBars(qint64 count)
{
    FrozenBars out;
    out.instrument = QStringLiteral("BTCUSDT");
    for (Series &series : out.values)
        series = Series(count);
    out.openMs.resize(size_t(count));
    out.closeNs.resize(size_t(count));
    mpz_class value;
    for (qint64 i = 0; i < count; ++i) {
        FixedDecimal::parse(cents(priceCents(i)), value);
        for (int column = 0; column < 4; ++column)
            out.values[size_t(column)].set(i, value);
        FixedDecimal::parse(u"10", value);
        out.values[4].set(i, value);
        out.openMs[size_t(i)] = 1704067200000LL + i * 60000;
        out.closeNs[size_t(i)] = (out.openMs[size_t(i)] + 60000) * 1000000;
    }
    return out;
}

} // namespace tavrin::bench
