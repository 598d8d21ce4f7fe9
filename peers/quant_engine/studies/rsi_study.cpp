#include "quant_engine/studies/rsi_study.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/arithmetic/moving_averages.h"

namespace tavrin {

namespace {

Series strength(const Series &closes, int period)
{
    const qsizetype size = closes.size();
    Series gains(size);
    Series losses(size);
    mpz_class previous;
    mpz_class current;
    mpz_class change;
    const mpz_class zero;
    for (qsizetype i = 1; i < size; ++i) {
        closes.get(i - 1, previous);
        closes.get(i, current);
        change = current - previous;
        gains.set(i, change > 0 ? change : zero);
        change = -change;
        losses.set(i, change > 0 ? change : zero);
    }
    const Series gain = MovingAverages::wilder(gains, period);
    const Series loss = MovingAverages::wilder(losses, period);
    Series out(size);
    const mpz_class half = scaledInteger(50);
    mpz_class up;
    mpz_class down;
    mpz_class total;
    mpz_class value;
    for (qsizetype i = 0; i < size; ++i) {
        if (!gain.has(i))
            continue;
        gain.get(i, up);
        loss.get(i, down);
        total = up + down;
        if (total == 0)
            out.set(i, half);
        else {
            FixedDecimal::percent(value, up, total);
            out.set(i, value);
        }
    }
    return out;
}

} // namespace

StudyDefinition rsiStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("rsi");
    definition.defaults = {{QStringLiteral("period"), QStringLiteral("14")}};
    definition.ports = {QStringLiteral("rsi")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const int period = parameters.integer(QStringLiteral("period"));
        return [=](BarTable &bars) { return std::vector<Series>{strength(bars.column(BarTable::Close), period)}; };
    };
    return definition;
}

} // namespace tavrin
