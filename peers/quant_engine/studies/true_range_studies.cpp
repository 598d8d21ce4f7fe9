/*
 * Computes the smoothed true range and the directional indexes, each over a whole table or bar by
 * bar. Per-bar helpers give the true range and the directional moves; these are averaged, and for
 * the directional study turned into +DI, -DI and DX, with DX averaged once more into ADX. The
 * running forms keep the derived inputs in series beside the state and the averages in the state.
 * Inputs start at bar 1, since each compares a bar with the one before it.
 */
#include "quant_engine/studies/true_range_studies.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/arithmetic/moving_averages.h"
#include "quant_engine/studies/running_average.h"
#include "quant_engine/studies/running_input.h"

namespace tavrin {

namespace {

// The true range of bar i >= 1 into out.
template <typename Bars>
void trueRangeAt(Bars &bars, qsizetype i, mpz_class &out)
{
    // A template so that the whole-series BarTable and the session's RunningBars share this code;
    // both offer column().
    mpz_class high;
    mpz_class low;
    mpz_class previous;
    mpz_class gap;
    bars.column(BarTable::High).get(i, high);
    bars.column(BarTable::Low).get(i, low);
    bars.column(BarTable::Close).get(i - 1, previous);
    out = high - low;
    gap = abs(high - previous);
    // The gaps to the previous close count when they exceed the bar's own range: high 12, low 10
    // and previous close 15 give max(2, 3, 5) = 5.
    if (gap > out)
        out = gap;
    gap = abs(low - previous);
    if (gap > out)
        out = gap;
}

Series trueRange(BarTable &bars)
{
    Series out(bars.size());
    mpz_class range;
    // Bar 0 stays without a value, having no previous close, so an average of length 14 first
    // appears at bar 14.
    for (qsizetype i = 1; i < bars.size(); ++i) {
        trueRangeAt(bars, i, range);
        out.set(i, range);
    }
    return out;
}

// The directional moves of bar i >= 1.
template <typename Bars>
void movesAt(Bars &bars, qsizetype i, mpz_class &plus, mpz_class &minus)
{
    mpz_class up;
    mpz_class down;
    mpz_class value;
    const Series &highs = bars.column(BarTable::High);
    const Series &lows = bars.column(BarTable::Low);
    highs.get(i, up);
    highs.get(i - 1, value);
    up -= value;
    lows.get(i - 1, down);
    lows.get(i, value);
    down -= value;
    // At most one of the two is non-zero. Highs 10 then 13 and lows 8 then 7 give up 3 and down 1,
    // so plus is 3 and minus 0. Equal moves, or a bar inside the previous one, give 0 for both.
    plus = up > down && up > 0 ? up : mpz_class();
    minus = down > up && down > 0 ? down : mpz_class();
}

// 100 * part / whole; 0 when whole is 0.
void percentOrZero(mpz_class &out, const mpz_class &part, const mpz_class &whole)
{
    if (whole == 0)
        out = 0;
    else
        FixedDecimal::percent(out, part, whole);
}

// The directional indexes from the averaged range and moves: +DI, -DI and
// DX.
void indexesOf(const mpz_class &total, const mpz_class &up, const mpz_class &down, mpz_class &plus, mpz_class &minus,
               mpz_class &dx)
{
    // Averages of 10 for the range, 3 up and 1 down give +DI 30, -DI 10 and DX 100 * 20 / 40 = 50.
    // DX is taken from the already rounded indexes, so they have to be computed first.
    percentOrZero(plus, up, total);
    percentOrZero(minus, down, total);
    percentOrZero(dx, abs(plus - minus), plus + minus);
}

// The whole-series form of ADX, returning its series in the order of the ports.
std::vector<Series> directional(BarTable &bars, int diLength, int adxSmoothing)
{
    const qsizetype size = bars.size();
    Series plusMove(size);
    Series minusMove(size);
    mpz_class up;
    mpz_class down;
    mpz_class value;
    for (qsizetype i = 1; i < size; ++i) {
        movesAt(bars, i, up, down);
        plusMove.set(i, up);
        minusMove.set(i, down);
    }
    // Wilder's running sums and running averages differ by the factor
    // di_length, which the ratios cancel.
    const Series range = MovingAverages::wilder(trueRange(bars), diLength);
    const Series plusAverage = MovingAverages::wilder(plusMove, diLength);
    const Series minusAverage = MovingAverages::wilder(minusMove, diLength);
    Series plusDi(size);
    Series minusDi(size);
    Series dx(size);
    mpz_class total;
    mpz_class plus;
    mpz_class minus;
    for (qsizetype i = 0; i < size; ++i) {
        // The moves have values on the same bars as the true range and are averaged over the same
        // length, so this check covers all three averages.
        if (!range.has(i))
            continue;
        range.get(i, total);
        plusAverage.get(i, up);
        minusAverage.get(i, down);
        indexesOf(total, up, down, plus, minus, value);
        plusDi.set(i, plus);
        minusDi.set(i, minus);
        dx.set(i, value);
    }
    // DX begins only at bar diLength, so ADX first appears at diLength + adxSmoothing - 1: bar 27
    // for 14 and 14.
    Series adx = MovingAverages::wilder(dx, adxSmoothing);
    return seriesList(std::move(adx), std::move(plusDi), std::move(minusDi));
}

// An input of a running study at bar i: absent at bar 0, else the value.
void setInput(Series &input, qsizetype i, const mpz_class &value)
{
    // Clearing matters for the averages: an absent entry keeps their count at zero, so they are
    // seeded from bar 1 on.
    if (i == 0)
        input.clear(i);
    else
        input.set(i, value);
}

std::unique_ptr<StudyRunner> rangeRunner(const QString &smoothing, int length)
{
    // The average is the state that gets restored when the newest bar changes; the ranges live in
    // the lambda, outside that state.
    return steppedRunner(RunningAverage(RunningAverage::typeNamed(smoothing), length),
                         [ranges = RunningInput()](RunningAverage &average, RunningBars &bars, qsizetype i,
                                                   std::vector<Series> &outputs) {
                             // The lambda's captures are const, but upTo() is a const method that
                             // returns a writable series.
                             Series &range = ranges.upTo(i + 1);
                             mpz_class value;
                             // At bar 0 there is no bar before to read; setInput() then ignores
                             // the value.
                             if (i > 0)
                                 trueRangeAt(bars, i, value);
                             setInput(range, i, value);
                             // Must follow setInput(), because the average reads entry i from the
                             // series.
                             average.stepInto(range, i, outputs[0]);
                         });
}

// The state of the running ADX: three averages of the DI length, and one over DX with its own
// length.
struct RunningDirection {
    RunningAverage range;
    RunningAverage plus;
    RunningAverage minus;
    RunningAverage index;
};

// The series those averages read. Recomputing the newest bar simply overwrites its entry in each,
// so they need no restoring.
struct DirectionInputs {
    RunningInput range;
    RunningInput plus;
    RunningInput minus;
    RunningInput dx;
};

std::unique_ptr<StudyRunner> directionRunner(int diLength, int adxSmoothing)
{
    const auto wilder = [](int length) { return RunningAverage(RunningAverage::Type::Wilder, length); };
    RunningDirection initial{wilder(diLength), wilder(diLength), wilder(diLength), wilder(adxSmoothing)};
    return steppedRunner(std::move(initial), [inputs = DirectionInputs()](RunningDirection &state, RunningBars &bars,
                                                                          qsizetype i, std::vector<Series> &outputs) {
        const qsizetype size = i + 1;
        Series &range = inputs.range.upTo(size);
        Series &plusMove = inputs.plus.upTo(size);
        Series &minusMove = inputs.minus.upTo(size);
        Series &dx = inputs.dx.upTo(size);
        mpz_class total;
        mpz_class up;
        mpz_class down;
        if (i > 0) {
            trueRangeAt(bars, i, total);
            movesAt(bars, i, up, down);
        }
        setInput(range, i, total);
        setInput(plusMove, i, up);
        setInput(minusMove, i, down);
        // From here on total, up and down hold averages instead of the bar's own values; the
        // inputs were stored just before.
        const bool averaged = state.range.step(range, i, total);
        // The results can be ignored because the three averages share length and gaps and so
        // become available together. The calls must still be made on every bar, or these averages
        // would fall behind the range.
        state.plus.step(plusMove, i, up);
        state.minus.step(minusMove, i, down);
        if (averaged) {
            mpz_class plus;
            mpz_class minus;
            mpz_class value;
            indexesOf(total, up, down, plus, minus, value);
            outputs[1].set(i, plus);
            outputs[2].set(i, minus);
            dx.set(i, value);
        } else {
            outputs[1].clear(i);
            outputs[2].clear(i);
            // An absent DX keeps the last average from counting, so its seed starts at the first
            // real DX.
            dx.clear(i);
        }
        // Comes last since it reads the DX entry written above; it also clears the ADX output
        // while there is no value.
        state.index.stepInto(dx, i, outputs[0]);
    });
}

} // namespace

StudyDefinition atrStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("ATR");
    definition.defaults = {{QStringLiteral("length"), QStringLiteral("14")},
                     {QStringLiteral("smoothing"), QStringLiteral("rma")}};
    definition.ports = {QStringLiteral("atr")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const int length = parameters.integer(QStringLiteral("length"));
        // Copied, as choice() returns a reference into the parameters while the computation may
        // outlive them. "wma" is refused here although RunningAverage knows it.
        const QString smoothing = parameters.choice(QStringLiteral("smoothing"),
                                                    {QStringLiteral("rma"), QStringLiteral("sma"), QStringLiteral("ema")});
        return [=](BarTable &bars) {
            return seriesList(MovingAverages::byName(smoothing, trueRange(bars), length));
        };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) {
        const int length = parameters.integer(QStringLiteral("length"));
        // The same names as in prepare, so a name reaching typeNamed() is one it maps as intended.
        return rangeRunner(parameters.choice(QStringLiteral("smoothing"), {QStringLiteral("rma"), QStringLiteral("sma"),
                                                                           QStringLiteral("ema")}),
                           length);
    };
    return definition;
}

StudyDefinition adxStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("ADX");
    definition.defaults = {{QStringLiteral("di_length"), QStringLiteral("14")},
                     {QStringLiteral("adx_smoothing"), QStringLiteral("14")}};
    // The order fixes the meaning of outputs[0] to outputs[2] in the runner and of the list
    // directional() returns.
    definition.ports = {QStringLiteral("adx"), QStringLiteral("plus_di"), QStringLiteral("minus_di")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const int diLength = parameters.integer(QStringLiteral("di_length"));
        const int adxSmoothing = parameters.integer(QStringLiteral("adx_smoothing"));
        // Both lengths are captured by value and were checked before the computation is handed
        // out.
        return [=](BarTable &bars) { return directional(bars, diLength, adxSmoothing); };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) {
        return directionRunner(parameters.integer(QStringLiteral("di_length")),
                               parameters.integer(QStringLiteral("adx_smoothing")));
    };
    return definition;
}

} // namespace tavrin
