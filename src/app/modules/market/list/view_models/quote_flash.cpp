/*
 * Turns price changes of a list row into timed flashes and their tints. observe compares an item
 * with the prices remembered from the last call, starts the flash cycles of the affected parts and
 * then remembers the new prices. Nothing here runs a timer: callers pass the time in, and
 * progress, direction and tints are computed from it on request.
 */
#include "app/modules/market/list/view_models/quote_flash.h"

#include <algorithm>

namespace tavrin {

namespace {

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

} // namespace

int priceDirection(const Decimal &last, const Decimal &now)
{
    if (now == last)
        return 0;
    return last < now ? 1 : -1;
}

void FlashCycle::start(int direction, qint64 nowMs)
{
    direction_ = direction;
    startMs_ = nowMs;
}

double FlashCycle::progress(qint64 nowMs) const
{
    // A negative start means no flash; a time before the start also counts as none, so a clock
    // that steps back cannot give a negative progress.
    if (startMs_ < 0 || nowMs < startMs_)
        return 0;
    const qint64 elapsed = nowMs - startMs_;
    // The rise gives 0.5 after 60 ms; the fall gives 0.5 again after 420 ms, as 1 - 300 / 600.
    if (elapsed < forwardMs)
        return double(elapsed) / double(forwardMs);
    if (elapsed >= forwardMs + reverseMs)
        return 0;
    return 1.0 - double(elapsed - forwardMs) / double(reverseMs);
}

bool FlashCycle::isRunning(qint64 nowMs) const
{
    // True from the very start, while progress is still 0, so a view that asks right after observe
    // keeps drawing.
    return startMs_ >= 0 && nowMs >= startMs_ && nowMs - startMs_ < forwardMs + reverseMs;
}

std::optional<int> FlashCycle::direction(qint64 nowMs) const
{
    return isRunning(nowMs) ? direction_ : std::nullopt;
}

double flashEase(double t)
{
    // Rises fast and then levels off: 0.5 becomes 1 - 0.125 = 0.875.
    const double u = 1.0 - clamp01(t);
    return 1.0 - u * u * u;
}

QuoteRowFlash::QuoteRowFlash(const MarketListItem &first) : lastAsk_(first.ask), lastBid_(first.bid) {}

void QuoteRowFlash::observe(const MarketListItem &item, QuoteRowStyle style, qint64 nowMs)
{
    const int ask = priceDirection(lastAsk_, item.ask);
    const int bid = priceDirection(lastBid_, item.bid);
    if (style == QuoteRowStyle::v1) {
        if (ask != 0) {
            parts_.row.start(ask, nowMs);
            parts_.askChip.start(ask, nowMs);
            parts_.moveTile.start(ask, nowMs);
            ++askCounter_;
        } else {
            // In this style an unchanged ask ends the row's flash at once, while the chip and tile
            // flashes run to their end. The other styles leave the row's flash running.
            parts_.row.clear();
        }
        if (bid != 0) {
            ++bidCounter_;
            // The Bid tile flashes in the row's own bid direction, only when it has one.
            if (item.bidTrend != 0)
                parts_.bidChip.start(item.bidTrend, nowMs);
        }
    } else {
        if (ask != 0) {
            parts_.row.start(ask, nowMs);
            askColour_ = ask;
            ++askCounter_;
            parts_.askChip.start(ask, nowMs);
            // The tile takes its direction from the item's own trend, which may differ from the
            // change in ask that set off the flash.
            if (item.askTrend != 0)
                parts_.moveTile.start(item.askTrend, nowMs);
        }
        if (bid != 0) {
            bidColour_ = bid;
            ++bidCounter_;
            parts_.bidChip.start(bid, nowMs);
        }
    }
    // Stored last, since the comparisons above need the previous prices.
    lastAsk_ = item.ask;
    lastBid_ = item.bid;
}

bool QuoteRowFlash::isFlashing(qint64 nowMs) const
{
    return parts_.row.isRunning(nowMs) || parts_.bidChip.isRunning(nowMs) || parts_.askChip.isRunning(nowMs)
           || parts_.moveTile.isRunning(nowMs);
}

double QuoteRowFlash::rowTint(QuoteRowStyle style, double scale, qint64 nowMs) const
{
    // At the peak with a scale of 1 the tint is 0.11 for v1 and 0.168 for the others.
    const double t = parts_.row.progress(nowMs);
    if (style == QuoteRowStyle::v1)
        return clamp01(t * 0.05 * 2.2 * scale);
    return clamp01(t * 0.08 * 2.1 * scale);
}

double QuoteRowFlash::chipTint(const FlashCycle &cycle, double scale, qint64 nowMs)
{
    return clamp01(flashEase(cycle.progress(nowMs)) * 0.92 * scale);
}

double QuoteRowFlash::tileTint(const FlashCycle &cycle, qint64 nowMs)
{
    return clamp01(flashEase(cycle.progress(nowMs)) * 0.92);
}

} // namespace tavrin
