/*
 * Turns closing prices into a strength from 0 to 100: the averaged gain as a share of averaged
 * gain plus averaged loss. strength() handles the whole column in three stages: it splits each
 * change into a gain and a loss, smooths both and takes the percentage, using 128-bit integers
 * where they fit and big integers elsewhere. strengthRunner() passes through the same stages one
 * bar at a time, with strengthOf() for the percentage.
 */
#include "quant_engine/studies/rsi_study.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/arithmetic/moving_averages.h"
#include "quant_engine/studies/running_average.h"
#include "quant_engine/studies/running_input.h"

#include <limits>

namespace tavrin {

namespace {

// 100 x part / whole at the working scale, truncated, on 128-bit integers
// (part >= 0, whole > 0): the quotient digit groups one after another, so
// that no intermediate passes 2^127. False when one would.
bool fastPercent(Int128 part, Int128 whole, Int128 &out)
{
    Int128 scaled = 0;
    if (part < 0 || whole <= 0 || __builtin_mul_overflow(part, Int128(100), &scaled))
        return false;
    Int128 quotient = scaled / whole;
    Int128 rest = scaled % whole;
    constexpr Int128 kGroup = 1000000000; // two groups of nine digits: 10^18
    for (int group = 0; group < 2; ++group) {
        // For part 1 and whole 3, quotient starts at 33 with rest 1. The first group makes it
        // 33333333333 and the second 33333333333333333333, which is 33.3 recurring with 18
        // decimals.
        if (__builtin_mul_overflow(rest, kGroup, &rest) || __builtin_mul_overflow(quotient, kGroup, &quotient))
            return false;
        quotient += rest / whole;
        rest %= whole;
    }
    out = quotient;
    return true;
}

Series strength(const Series &closes, int period)
{
    const qsizetype size = closes.size();
    Series gains(size);
    Series losses(size);
    mpz_class previous;
    mpz_class current;
    mpz_class change;
    const mpz_class zero;
    // The first bar has no close before it, so index 0 gets neither a gain nor a loss.
    for (qsizetype i = 1; i < size; ++i) {
        Int128 before = 0;
        Int128 now = 0;
        Int128 move = 0;
        // The smallest Int128 has no positive counterpart, so negating it would overflow; such a
        // change takes the big-integer path below.
        if (closes.small(i - 1, before) && closes.small(i, now) && !__builtin_sub_overflow(now, before, &move)
            && move != std::numeric_limits<Int128>::min()) {
            // A change of 3 gives gain 3 and loss 0, a change of -3 gain 0 and loss 3. The zeros
            // are stored as values, because the averages count those bars too.
            gains.setSmall(i, move > 0 ? move : 0);
            losses.setSmall(i, move < 0 ? -move : 0);
            continue;
        }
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
        // Gains and losses are set on the same bars and averaged over the same period, so the gain
        // alone tells whether both exist.
        if (!gain.has(i))
            continue;
        Int128 fastUp = 0;
        Int128 fastDown = 0;
        Int128 fastTotal = 0;
        Int128 ratio = 0;
        if (gain.small(i, fastUp) && loss.small(i, fastDown) && !__builtin_add_overflow(fastUp, fastDown, &fastTotal)) {
            // With no movement either way there is nothing to divide by, and the strength is put
            // at the midpoint, 50.
            if (fastTotal == 0) {
                out.set(i, half);
                continue;
            }
            // If the quotient does not fit, control drops to the big-integer calculation below,
            // which starts again from the stored averages.
            if (fastPercent(fastUp, fastTotal, ratio)) {
                out.setSmall(i, ratio);
                continue;
            }
        }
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

// The strength from the averaged gain and loss, as strength() gives it.
void strengthOf(const mpz_class &up, const mpz_class &down, mpz_class &total, mpz_class &out)
{
    // total is written before up is read again, so the two must be different numbers.
    total = up + down;
    if (total == 0)
        out = scaledInteger(50);
    else
        FixedDecimal::percent(out, up, total);
}

// Gains and losses are averaged bar by bar; each bar's gain and loss
// follow from its close and the one before.
struct RunningStrength {
    RunningAverage gain;
    RunningAverage loss;
};

std::unique_ptr<StudyRunner> strengthRunner(int period)
{
    RunningStrength initial{RunningAverage(RunningAverage::Type::Wilder, period),
                            RunningAverage(RunningAverage::Type::Wilder, period)};
    return steppedRunner(std::move(initial), [gains = RunningInput(), losses = RunningInput()](
                                                 RunningStrength &state, RunningBars &bars, qsizetype i,
                                                 std::vector<Series> &outputs) {
        // The averages read from a series, so the bar's gain and loss first go into two that reach
        // as far as index i.
        Series &gain = gains.upTo(i + 1);
        Series &loss = losses.upTo(i + 1);
        mpz_class change;
        mpz_class up;
        mpz_class down;
        // The first bar is left empty, as in strength(), so the averages start at the same bar in
        // both forms.
        if (i == 0) {
            gain.clear(i);
            loss.clear(i);
        } else {
            const Series &closes = bars.column(BarTable::Close);
            closes.get(i, change);
            closes.get(i - 1, up);
            change -= up;
            gain.set(i, change > 0 ? change : mpz_class());
            change = -change;
            loss.set(i, change > 0 ? change : mpz_class());
        }
        const bool averaged = state.gain.step(gain, i, up);
        // The loss average must move on at each bar, even while there is no result. Its return
        // value can be ignored, as it has the same period and the same gaps as the gain.
        state.loss.step(loss, i, down);
        if (!averaged) {
            outputs[0].clear(i);
            return;
        }
        mpz_class value;
        // change is no longer needed as the price change and serves as room for the total.
        strengthOf(up, down, change, value);
        outputs[0].set(i, value);
    });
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
        // The close is fixed; this study has no source setting.
        return [=](BarTable &bars) { return seriesList(strength(bars.column(BarTable::Close), period)); };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) {
        return strengthRunner(parameters.integer(QStringLiteral("period")));
    };
    return definition;
}

} // namespace tavrin
