/*
 * Keeps two eased glides, one for the price and one for the centre and half height of the range,
 * each with a start value, a target and a start time. update() first advances the glides to the
 * clock, then sets new targets from the samples; advance() alone moves the shown values between
 * updates. viewport() and displayData() only read that state, so both show the same moment.
 */
#include "app/widgets/chart/view_models/financial_realtime_motion.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrin {

namespace {

constexpr double ln10 = 2.302585092994046;
constexpr std::array niceMultipliers{1.0, 2.0, 2.5, 5.0, 10.0};

// Fast at first, slow at the end: half of the time covers 1 - 0.5^3 = 0.875 of the way. The clamp
// holds a finished glide at its target.
double easeOutCubic(double t)
{
    const double rest = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - rest * rest * rest;
}

// An overlay value that says nothing about the price level.
bool usable(double value) { return std::isfinite(value) && value != 0; }

} // namespace

FinancialRealtimeMotion::FinancialRealtimeMotion(int fixedLength) : fixedLength_(fixedLength) {}

void FinancialRealtimeMotion::advance(double clock)
{
    // An earlier clock leaves the time where it is, so a glide never runs backwards.
    now_ = std::max(now_.value_or(clock), clock);
    if (targetPrice_) {
        const double t = std::clamp((*now_ - priceStartedAt_) / priceGlideMs, 0.0, 1.0);
        price_ = *fromPrice_ + (*targetPrice_ - *fromPrice_) * easeOutCubic(t);
    }
    if (center_) {
        const double e = easeOutCubic((*now_ - viewportStartedAt_) / rangeGlideMs);
        center_ = *fromCenter_ + (*targetCenter_ - *fromCenter_) * e;
        halfRange_ = *fromHalfRange_ + (*targetHalfRange_ - *fromHalfRange_) * e;
    }
}

// Needs at least one sample. Starting from the newest close keeps the result finite even when no
// sample lies in the window.
FinancialRealtimeMotion::Extent FinancialRealtimeMotion::extent(const KLineList &samples, qint64 windowMs,
                                                                MainState mainState) const
{
    const double close = samples.back()->close;
    Extent out{close, close};
    const auto take = [&out](double value) {
        out.lowest = std::min(out.lowest, value);
        out.highest = std::max(out.highest, value);
    };
    const double from = now_.value_or(0) - double(windowMs);
    for (const auto &sample : samples) {
        if (double(sample->time) < from)
            continue;
        take(sample->close);
        if (mainState == MainState::MA && sample->maValues) {
            for (const double value : *sample->maValues)
                if (usable(value))
                    take(value);
        } else if (mainState == MainState::BOLL) {
            // A band the engine has not given yet stands at the newest close.
            for (const double value : {sample->bollUpper.value_or(close), sample->bollLower.value_or(close)})
                if (usable(value))
                    take(value);
        }
    }
    return out;
}

void FinancialRealtimeMotion::update(const KLineList &samples, qint64 windowMs, MainState mainState, double clock)
{
    if (samples.empty())
        return;
    // Must come before the targets change: the new glides start from the values shown at this
    // clock, and stale ones would make the line jump.
    advance(clock);
    samples_ = samples;

    const double close = samples.back()->close;
    // A repeated close does not restart a running glide. The very first close is shown at once, as
    // start and target are equal.
    if (!targetPrice_ || close != *targetPrice_) {
        fromPrice_ = price_.value_or(close);
        if (!price_)
            price_ = close;
        targetPrice_ = close;
        priceStartedAt_ = now_.value_or(0);
    }

    const Extent range = extent(samples, windowMs, mainState);
    // The least half height. For a close of 100 with two decimals it is max(0.015, 0.08) = 0.08;
    // data 1.0 high raise it to 0.8, the step becomes 0.5 and the half range 1.5.
    double span = std::max(std::abs(close) * relativeMinimumRange, minimumTicks * std::pow(10.0, -fixedLength_));
    span = std::max(span, (range.highest - range.lowest) * dataShare);
    const double step = niceStep(span / stepsPerHalfRange);
    // Rounding moves the centre by at most half a step. The data reach at most 1.875 steps from
    // their own middle, so they still fit within the three steps on each side.
    const double center = std::round((range.highest + range.lowest) / 2 / step) * step;
    double half = stepsPerHalfRange * step;

    const bool windowChanged = windowMs != windowMs_;
    // Stored before the returns below, so that viewport() takes the new length even when the price
    // range stays.
    windowMs_ = windowMs;

    if (!center_) {
        center_ = targetCenter_ = fromCenter_ = center;
        halfRange_ = targetHalfRange_ = fromHalfRange_ = half;
        return;
    }
    if (!windowChanged) {
        // Tested against the target, not the eased range, so a glide under way is not restarted by
        // data its target already suits. With centre 100 and half range 1.5, data within 98.92 to
        // 101.08 change nothing.
        const double band = comfortBand * *targetHalfRange_;
        if (range.highest <= *targetCenter_ + band && range.lowest >= *targetCenter_ - band)
            return;
        // While the window stays, the range only grows: no breathing.
        half = std::max(half, *targetHalfRange_);
    }
    if (center == *targetCenter_ && half == *targetHalfRange_)
        return;
    fromCenter_ = center_;
    fromHalfRange_ = halfRange_;
    targetCenter_ = center;
    targetHalfRange_ = half;
    viewportStartedAt_ = now_.value_or(0);
}

ChartTimeViewport FinancialRealtimeMotion::viewport() const
{
    const double end = now_.value_or(0);
    const double center = center_.value_or(0);
    const double half = halfRange_.value_or(0);
    return ChartTimeViewport(end - double(windowMs_), end, center - half, center + half);
}

std::shared_ptr<KLineEntity> FinancialRealtimeMotion::copyAt(const KLineEntity &source, qint64 time, double price)
{
    // The samples are held through shared pointers, so the eased price goes into a copy and never
    // into the caller's entity.
    auto copy = std::make_shared<KLineEntity>(KLineEntity::copy(source));
    copy->close = copy->high = copy->low = price;
    copy->time = time;
    return copy;
}

KLineList FinancialRealtimeMotion::displayData() const
{
    if (samples_.empty())
        return {};
    KLineList out(samples_.begin(), samples_.end() - 1);
    const KLineEntity &last = *samples_.back();
    const double price = price_.value_or(0);
    out.push_back(copyAt(last, last.time, price));
    const double now = now_.value_or(0);
    // Strictly later only: a clock equal to the newest time would give two points at one time.
    if (now > double(last.time))
        out.push_back(copyAt(last, qint64(std::llround(now)), price));
    return out;
}

double FinancialRealtimeMotion::niceStep(double x)
{
    // Takes the logarithm, so x has to be above zero.
    const int p = int(std::floor(std::log(x) / ln10));
    double base = 1;
    if (p < 0 || p > 18) {
        base = std::pow(10.0, p);
    } else {
        qint64 power = 1;
        for (int i = 0; i < p; ++i)
            power *= 10;
        base = double(power);
    }
    // For 0.27 the base is 0.1 and the result 0.5. The multiplier 10 also covers an exact power
    // whose logarithm rounds down: 1000 read as p = 2 still gives 100 * 10.
    for (const double k : niceMultipliers)
        if (x <= base * k)
            return base * k;
    return base * 10;
}

} // namespace tavrin
