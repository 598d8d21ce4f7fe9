#include "candlegraph/renderer/pane_value_ranges.h"

#include "candlegraph/entity/professional_configuration.h"
#include "candlegraph/renderer/secondary_range_collector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace tavrin {

namespace {

// Room the main pane leaves above and below the candles for markers' badges.
constexpr double kMarkerTopShare = 0.28;
constexpr double kMarkerBottomShare = 0.04;
// Half height of a flat sub-chart, relative to its value, and at least.
constexpr double kFlatShare = 0.01;
constexpr double kFlatMinimum = 0.01;

} // namespace

double PaneValueRanges::findMaxMA(std::span<const double> values)
{
    double result = ValueRange::kTopStart;
    for (const double value : values)
        result = std::max(result, value);
    return result;
}

double PaneValueRanges::findMinMA(std::span<const double> values)
{
    double result = ValueRange::kBottomStart;
    for (const double value : values) {
        // An average of 0 has no data yet.
        if (value != 0)
            result = std::min(result, value);
    }
    return result;
}

PaneValueRanges PaneValueRanges::calculate(const ChartFrameGeometry &frame, std::span<const TradeMarkerPrice> markers)
{
    PaneValueRanges ranges;
    if (frame.hasCandles()) {
        const SecondaryState state = frame.view().secondaryState;
        for (qint64 index = frame.startIndex(); index <= frame.stopIndex(); ++index) {
            const KLineEntity &candle = frame.getItem(index);
            ranges.collectMain(frame, candle, index);
            ranges.collectVol(candle);
            collectSecondaryRange(candle, state, ranges.secondary);
        }
        ranges.closeFlatSecondary(frame);
    }
    ValueRange &secondary = ranges.secondary;
    if (secondary.bottomUntouched() || secondary.bottom > secondary.top)
        secondary = ValueRange{1, 0};
    ranges.calculateSecondSecondaryValue(frame);
    ranges.applyMarkersAndViewport(frame, markers);
    return ranges;
}

void PaneValueRanges::collectMain(const ChartFrameGeometry &frame, const KLineEntity &candle, qint64 index)
{
    const ChartViewState &view = frame.view();
    ValueRange candidate{candle.high, candle.low};
    switch (view.mainState) {
    case MainState::MA: {
        // The averages in view, read in place when every one of them is
        // shown: a copy costs each candle an allocation.
        std::span<const double> shown;
        std::vector<double> someShown;
        if (candle.maValues) {
            const std::size_t count = std::min(candle.maValues->size(), view.maVisibleList.size());
            shown = std::span<const double>(candle.maValues->data(), count);
            const auto visible = view.maVisibleList.begin();
            if (!std::all_of(visible, visible + std::ptrdiff_t(count), [](bool shownOne) { return shownOne; })) {
                for (std::size_t i = 0; i < count; ++i) {
                    if (view.maVisibleList[i])
                        someShown.push_back((*candle.maValues)[i]);
                }
                shown = someShown;
            }
        }
        candidate.top = std::max(candle.high, findMaxMA(shown));
        candidate.bottom = std::min(candle.low, findMinMA(shown));
        break;
    }
    case MainState::BOLL:
        candidate.top = std::max(candle.bollUpper.value_or(candle.high), candle.high);
        candidate.bottom = std::min(candle.bollLower.value_or(candle.low), candle.low);
        break;
    case MainState::NONE: break;
    }
    // A bar easing to a quote has the room of where it ends from the first
    // step on: the range moves once, not at every step, and the bar eases
    // inside it. The extremes below are the bar's as drawn, for the labels
    // that point at it.
    if (candle.easingTo) {
        candidate.top = std::max(candidate.top, candle.easingTo->high);
        candidate.bottom = std::min(candidate.bottom, candle.easingTo->low);
    }
    if (candle.professionalConfigurations) {
        for (const ProfessionalConfiguration &configuration : *candle.professionalConfigurations) {
            if (configuration.overlay())
                candidate.widenByInstance(candle.professionalValues, configuration.id());
        }
    }
    main.top = std::max(main.top, candidate.top);
    main.bottom = std::min(main.bottom, candidate.bottom);
    // Strict, so that the earliest of equal extremes keeps the label.
    if (candle.high > mainHighMaxValue) {
        mainHighMaxValue = candle.high;
        mainMaxIndex = index;
    }
    if (candle.low < mainLowMinValue) {
        mainLowMinValue = candle.low;
        mainMinIndex = index;
    }
    if (view.isLine)
        main.widen(candle.close);
}

void PaneValueRanges::collectVol(const KLineEntity &candle)
{
    // A candle without averages pulls the bottom to 0.
    const double ma5 = candle.volumeMa5.value_or(0);
    const double ma10 = candle.volumeMa10.value_or(0);
    vol.top = std::max(vol.top, std::max(candle.vol, std::max(ma5, ma10)));
    vol.bottom = std::min(vol.bottom, std::min(candle.vol, std::min(ma5, ma10)));
}

void PaneValueRanges::closeFlatSecondary(const ChartFrameGeometry &frame)
{
    if (!frame.getItem(frame.startIndex()).strategyIndicatorValues &&
        frame.view().secondaryState != SecondaryState::MACD)
        return;
    if (secondary.bottomUntouched()) {
        secondary = ValueRange{1, 0};
    } else if (secondary.top <= secondary.bottom) {
        const double pad = std::max(std::abs(secondary.bottom) * kFlatShare, kFlatMinimum);
        const double level = secondary.bottom;
        secondary = ValueRange{level + pad, level - pad};
    }
}

void PaneValueRanges::calculateSecondSecondaryValue(const ChartFrameGeometry &frame)
{
    const SecondaryState state = frame.view().secondaryState2;
    if (state == SecondaryState::NONE || !frame.hasCandles())
        return;
    // Starts below every value, so that a pane of negative values keeps a
    // negative top.
    ValueRange range{-ValueRange::kBottomStart, ValueRange::kBottomStart};
    for (qint64 index = frame.startIndex(); index <= frame.stopIndex(); ++index)
        collectSecondaryRange(frame.getItem(index), state, range);
    if (range.bottomUntouched() || range.top == -ValueRange::kBottomStart)
        return;
    secondary2 = range;
}

void PaneValueRanges::applyMarkersAndViewport(const ChartFrameGeometry &frame,
                                              std::span<const TradeMarkerPrice> markers)
{
    bool markerInView = false;
    for (const TradeMarkerPrice &marker : markers) {
        if (tradeMarkerIndexWithin(frame.candles(), marker, frame.startIndex(), frame.stopIndex())) {
            main.widen(marker.price);
            markerInView = true;
        }
    }
    if (const std::optional<ChartTimeViewport> &viewport = frame.view().timeViewport) {
        main = ValueRange{viewport->maxPrice(), viewport->minPrice()};
    } else if (markerInView) {
        const double span = std::abs(main.top - main.bottom);
        main.top += span * kMarkerTopShare;
        main.bottom -= span * kMarkerBottomShare;
    }
}

} // namespace tavrin
