/*
 * Widens a pane's running range by what one candle shows, so that the scale fits the whole pass. A
 * strategy's values come first, then configured oscillators, then a switch on the state; these
 * paths exclude one another, so a candle counts from one source. The caller keeps the ValueRange
 * from candle to candle, and its untouched bottom marks that no value has been seen yet.
 */
#include "candlegraph/renderer/secondary_range_collector.h"

#include "candlegraph/entity/macd_configuration.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"
#include "candlegraph/renderer/instance_values.h"

namespace tavrin {

namespace {

constexpr double kWilliamsTop = 0;
constexpr double kWilliamsBottom = -100;

void collectStrategyValues(const std::vector<StrategyIndicatorValue> &entries, ValueRange &range)
{
    for (const StrategyIndicatorValue &entry : entries) {
        if (!entry.value)
            continue;
        // The first value of the pass replaces the start top, so that a pane
        // of negative values does not reach up to 0.
        if (range.bottomUntouched())
            range.top = *entry.value;
        // Comes after the test above, because widening moves the bottom and ends the untouched
        // state. Values of -3 and then -1 give a range from -3 to -1; a histogram entry also
        // brings in 0, where its bar starts.
        range.widen(*entry.value);
        if (entry.histogram)
            range.widen(0.0);
    }
}

void collectPaneStudies(const KLineEntity &candle, SecondaryState state, ValueRange &range)
{
    // Keeps 0 or lower as the bottom, whatever the studies hold.
    range.bottom = std::min(range.bottom, 0.0);
    if (candle.professionalConfigurations) {
        const QString pane = secondaryStateName(state);
        for (const ProfessionalConfiguration &configuration : *candle.professionalConfigurations) {
            if (!configuration.matchesPane(pane))
                continue;
            range.widenByInstance(candle.professionalValues, configuration.id());
            // Levels count just when their lines are drawn, so hidden ones do not stretch the
            // scale.
            if (configuration.referenceLinesVisible())
                range.widenByLevels(configuration.levels());
        }
    }
    // Gives the range some height: a top and bottom both at 0 become 1 and 0.
    if (range.top <= range.bottom)
        range.top = range.bottom + 1;
}

void collectOscillators(const KLineEntity &candle, SecondaryState state, ValueRange &range)
{
    const QString kind = oscillatorKindKey(state);
    if (state == SecondaryState::WR) {
        // Takes in the full scale from -100 to 0 first; values and levels can still widen it
        // beyond that.
        range.top = std::max(range.top, kWilliamsTop);
        range.bottom = std::min(range.bottom, kWilliamsBottom);
    }
    for (const OscillatorConfiguration &configuration : *candle.oscillatorConfigurations) {
        if (configuration.kind() != kind)
            continue;
        range.widenByInstance(candle.oscillatorValues, configuration.id());
        if (configuration.referenceLinesVisible())
            range.widenByLevels(configuration.levels());
    }
}

// The MACD pane always contains 0.
void collectMacd(const KLineEntity &candle, ValueRange &range)
{
    // A separate range with its ends reversed, so the first value sets both. An all-negative
    // candle then reports its true top.
    ValueRange values{-ValueRange::kBottomStart, ValueRange::kBottomStart};
    if (candle.macdConfigurations && !candle.macdConfigurations->empty()) {
        for (const MacdConfiguration &configuration : *candle.macdConfigurations)
            values.widenByInstance(candle.macdValues, configuration.id());
    } else {
        values.widen(candle.macdHistogram);
        values.widen(candle.macdSignal);
        values.widen(candle.macdLine);
    }
    // A candle without MACD values leaves the range as it was, without even adding 0.
    if (values.bottomUntouched())
        return;
    range.widen(values.top);
    range.widen(values.bottom);
    range.widen(0.0);
}

void collectRsi(const KLineEntity &candle, ValueRange &range)
{
    if (!candle.rsiByPeriod) {
        range.widen(candle.rsi);
        return;
    }
    for (const auto &[period, value] : *candle.rsiByPeriod)
        range.widen(value);
}

} // namespace

void collectSecondaryRange(const KLineEntity &candle, SecondaryState state, ValueRange &range)
{
    if (candle.strategyIndicatorValues) {
        collectStrategyValues(*candle.strategyIndicatorValues, range);
        return;
    }
    if (isOscillatorState(state) && candle.oscillatorConfigurations) {
        collectOscillators(candle, state, range);
        return;
    }
    switch (state) {
    case SecondaryState::ATR:
    case SecondaryState::ADX:
    case SecondaryState::PRO1:
    case SecondaryState::PRO2: collectPaneStudies(candle, state, range); return;
    case SecondaryState::MACD: collectMacd(candle, range); return;
    case SecondaryState::RSI: collectRsi(candle, range); return;
    case SecondaryState::WR:
        // The fixed study has a set scale, so this assigns the ends instead of widening them.
        range.top = kWilliamsTop;
        range.bottom = kWilliamsBottom;
        return;
    case SecondaryState::CCI: range.widen(candle.cci); return;
    case SecondaryState::KDJ:
        // D decides for the three: without it, K and J are not counted either.
        if (candle.kdjD) {
            range.widen(candle.kdjK);
            range.widen(candle.kdjD);
            range.widen(candle.kdjJ);
        }
        return;
    case SecondaryState::NONE:
        range.top = 0;
        range.bottom = 0;
        return;
    }
}

} // namespace tavrin
