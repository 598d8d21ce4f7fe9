/*
 * Computes two oscillators from the close's place in the high-low range of a window, each in a
 * whole-series and a bar-by-bar form. Both forms of a study share one per-bar function, kdjStep()
 * or williamsAt(), so their arithmetic cannot drift apart. They differ in how the window's
 * extremes are found: the whole-series form takes them from series prepared for all bars, the
 * running form scans the window at each bar. The definitions at the end read the parameters and
 * tie the two forms to a kind.
 */
#include "quant_engine/studies/stochastic_studies.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/arithmetic/window_extremes.h"
#include "quant_engine/studies/running_input.h"

namespace tavrin {

namespace {

// The window's extremes at each bar; callers read them from bar length - 1 on, the first with a
// full window.
struct Range {
    Series highest;
    Series lowest;
};

Range rangeOf(BarTable &bars, int length)
{
    return {WindowExtremes::highest(bars.column(BarTable::High), length),
            WindowExtremes::lowest(bars.column(BarTable::Low), length)};
}

// The checked parameters, with the initial values at the working scale like the prices.
struct KdjSettings {
    int length = 0;
    unsigned long kSmoothing = 0;
    unsigned long dSmoothing = 0;
    mpz_class initialK;
    mpz_class initialD;
};

// One bar of KDJ: k and d move on from their values at the bar before.
void kdjStep(const KdjSettings &settings, const mpz_class &high, const mpz_class &low, const mpz_class &close,
             mpz_class &k, mpz_class &d, mpz_class &j)
{
    mpz_class width = high - low;
    mpz_class raw;
    // Avoids a division by zero. Feeding K back in leaves it exactly where it was, since ((n - 1)
    // * k + k) / n = k, while D still moves towards K.
    if (width == 0)
        raw = k;
    else
        FixedDecimal::percent(raw, close - low, width);
    // Smoothed moving average: ((n - 1) * previous + value) / n.
    mpz_mul_ui(k.get_mpz_t(), k.get_mpz_t(), settings.kSmoothing - 1);
    // High 20, low 10, close 18 give a raw value of 80; from K = D = 50 with both smoothings 3, K
    // = (2 * 50 + 80) / 3 = 60.
    k += raw;
    mpz_tdiv_q_ui(k.get_mpz_t(), k.get_mpz_t(), settings.kSmoothing);
    mpz_mul_ui(d.get_mpz_t(), d.get_mpz_t(), settings.dSmoothing - 1);
    // D takes in the K just computed, not the previous one, so K has to be updated first: (2 * 50
    // + 60) / 3 = 53.33.
    d += k;
    mpz_tdiv_q_ui(d.get_mpz_t(), d.get_mpz_t(), settings.dSmoothing);
    // J can leave the range 0 to 100: K = 90 and D = 60 give 150.
    j = 3 * k - 2 * d;
}

std::vector<Series> kdj(const KdjSettings &settings, BarTable &bars)
{
    const Range range = rangeOf(bars, settings.length);
    const Series &closes = bars.column(BarTable::Close);
    const qsizetype size = closes.size();
    Series kLine(size);
    Series dLine(size);
    Series jLine(size);
    // The initial values act as the bar before the first full window; they are not output
    // themselves.
    mpz_class k = settings.initialK;
    mpz_class d = settings.initialD;
    mpz_class high;
    mpz_class low;
    mpz_class close;
    mpz_class j;
    // With fewer bars than length the loop does not run and the three lines keep no values.
    for (qsizetype i = settings.length - 1; i < size; ++i) {
        range.highest.get(i, high);
        range.lowest.get(i, low);
        closes.get(i, close);
        kdjStep(settings, high, low, close, k, d, j);
        kLine.set(i, k);
        dLine.set(i, d);
        jLine.set(i, j);
    }
    return seriesList(std::move(kLine), std::move(dLine), std::move(jLine));
}

// The state carried between bars. The window is not part of it, as it can be read again from the
// bars.
struct RunningKdj {
    mpz_class k;
    mpz_class d;
};

std::unique_ptr<StudyRunner> kdjRunner(const KdjSettings &settings)
{
    return steppedRunner(RunningKdj{settings.initialK, settings.initialD},
                         [settings](RunningKdj &state, RunningBars &bars, qsizetype i, std::vector<Series> &outputs) {
                             // Returning before kdjStep() leaves the state at the initial values
                             // until the first full window, just as kdj() starts there.
                             if (i < settings.length - 1) {
                                 for (Series &output : outputs)
                                     output.clear(i);
                                 return;
                             }
                             mpz_class high;
                             mpz_class low;
                             mpz_class close;
                             mpz_class j;
                             // Each bar costs a scan of length entries, in exchange for a state of
                             // two integers.
                             windowExtreme(bars.column(BarTable::High), i, settings.length, true, high);
                             windowExtreme(bars.column(BarTable::Low), i, settings.length, false, low);
                             bars.column(BarTable::Close).get(i, close);
                             kdjStep(settings, high, low, close, state.k, state.d, j);
                             outputs[0].set(i, state.k);
                             outputs[1].set(i, state.d);
                             outputs[2].set(i, j);
                         });
}

// The value at bar i, none when the window is flat.
void williamsAt(const mpz_class &high, const mpz_class &low, const mpz_class &close, Series &out, qsizetype i)
{
    const mpz_class width = high - low;
    // Leaves out untouched, so a caller that rewrites a bar must clear it first.
    if (width == 0)
        return;
    mpz_class value;
    // close - high is zero or negative for a close within the range: high 20, low 10, close 18
    // give 100 * -2 / 10 = -20.
    FixedDecimal::percent(value, close - high, width);
    out.set(i, value);
}

Series williams(BarTable &bars, int length)
{
    const Range range = rangeOf(bars, length);
    const Series &closes = bars.column(BarTable::Close);
    Series out(closes.size());
    mpz_class high;
    mpz_class low;
    mpz_class close;
    for (qsizetype i = length - 1; i < closes.size(); ++i) {
        range.highest.get(i, high);
        range.lowest.get(i, low);
        closes.get(i, close);
        williamsAt(high, low, close, out, i);
    }
    return out;
}

// Williams %R has no state: each bar reads its own window.
std::unique_ptr<StudyRunner> williamsRunner(int length)
{
    // The 0 is a dummy state, there because steppedRunner() needs one.
    return steppedRunner(0, [length](int &, RunningBars &bars, qsizetype i, std::vector<Series> &outputs) {
        // The newest bar may be computed again; without this, a value from the earlier pass would
        // remain if its window is now flat.
        outputs[0].clear(i);
        if (i < length - 1)
            return;
        mpz_class high;
        mpz_class low;
        mpz_class close;
        windowExtreme(bars.column(BarTable::High), i, length, true, high);
        windowExtreme(bars.column(BarTable::Low), i, length, false, low);
        bars.column(BarTable::Close).get(i, close);
        williamsAt(high, low, close, outputs[0], i);
    });
}

KdjSettings kdjSettings(const StudyParameters &parameters)
{
    KdjSettings settings;
    settings.length = parameters.integer(QStringLiteral("length"));
    // integer() accepts nothing below 1 by default, so kSmoothing - 1 cannot wrap around as an
    // unsigned number. A smoothing of 1 makes K the raw value itself.
    settings.kSmoothing = static_cast<unsigned long>(parameters.integer(QStringLiteral("k_smoothing")));
    settings.dSmoothing = static_cast<unsigned long>(parameters.integer(QStringLiteral("d_smoothing")));
    // Called for its check alone: "smma" is the one method accepted, and the result is not needed.
    parameters.choice(QStringLiteral("smoothing_method"), {QStringLiteral("smma")});
    // The bounds must be at the same scale as the number decimal() parses.
    const mpz_class hundred = scaledInteger(100);
    settings.initialK = parameters.decimal(QStringLiteral("initial_k"), 0, hundred);
    settings.initialD = parameters.decimal(QStringLiteral("initial_d"), 0, hundred);
    return settings;
}

} // namespace

StudyDefinition kdjStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("kdj");
    definition.defaults = {{QStringLiteral("length"), QStringLiteral("9")},
                     {QStringLiteral("k_smoothing"), QStringLiteral("3")},
                     {QStringLiteral("d_smoothing"), QStringLiteral("3")},
                     {QStringLiteral("smoothing_method"), QStringLiteral("smma")},
                     {QStringLiteral("initial_k"), QStringLiteral("50")},
                     {QStringLiteral("initial_d"), QStringLiteral("50")}};
    definition.ports = {QStringLiteral("k"), QStringLiteral("d"), QStringLiteral("j")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        // Read here rather than inside the computation, so that bad parameters throw while
        // preparing and the computation no longer needs the parameters object.
        const KdjSettings settings = kdjSettings(parameters);
        return [settings](BarTable &bars) { return kdj(settings, bars); };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) { return kdjRunner(kdjSettings(parameters)); };
    return definition;
}

StudyDefinition williamsStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("WILLR");
    definition.defaults = {{QStringLiteral("length"), QStringLiteral("14")}};
    // A single port, matching the one series of williams() and outputs[0] of the runner.
    definition.ports = {QStringLiteral("williams_r")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const int length = parameters.integer(QStringLiteral("length"));
        return [=](BarTable &bars) { return seriesList(williams(bars, length)); };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) {
        return williamsRunner(parameters.integer(QStringLiteral("length")));
    };
    return definition;
}

} // namespace tavrin
