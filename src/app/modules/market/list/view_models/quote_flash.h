#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/utils/decimal/decimal.h"

#include <QtGlobal>

#include <optional>

namespace tavrin {

// The three row styles a broker chooses per market.
enum class QuoteRowStyle { v1, v2, v3 };

// 1 when the price rose from `last` to `now`, -1 when it fell, 0 when it
// stayed; an exact decimal comparison.
int priceDirection(const Decimal &last, const Decimal &now);

// One flash: 120 ms up, 600 ms back down, restarted from 0 by every new
// flash. Time is the clock's, in milliseconds.
class FlashCycle {
public:
    static constexpr qint64 forwardMs = 120;
    static constexpr qint64 reverseMs = 600;

    // Starts (or restarts) a flash in a direction (1 up, -1 down).
    void start(int direction, qint64 nowMs);
    void clear() { direction_.reset(); startMs_ = -1; }
    // 0 before, 1 at the peak, back to 0 at the end; linear both ways.
    double progress(qint64 nowMs) const;
    // A flash is under way at that time; its colour is cleared at its end.
    bool isRunning(qint64 nowMs) const;
    // The flash's direction while it runs.
    std::optional<int> direction(qint64 nowMs) const;

private:
    std::optional<int> direction_;
    qint64 startMs_ = -1;
};

// The ease-out cubic curve of the chips' and tiles' flash.
double flashEase(double t);

// What one row position remembers between redraws of the list: the last
// prices it saw, its change counters, its flashes and, for styles 2 and 3,
// the colours of the last change of each price. A position keeps its
// memory when another item moves into it, and compares that item with it.
class QuoteRowFlash {
public:
    // Flashes of the parts of one row.
    struct Parts {
        FlashCycle row;      // the row (compact) and the accent line (card)
        FlashCycle bidChip;  // the compact bid chip (styles 2, 3) and the card's Bid tile
        FlashCycle askChip;  // the compact ask chip and the card's Ask tile
        FlashCycle moveTile; // the card's Change and Move tiles
    };

    explicit QuoteRowFlash(const MarketListItem &first);

    // Compares the item with the last prices seen and starts the flashes
    // its changes call for.
    void observe(const MarketListItem &item, QuoteRowStyle style, qint64 nowMs);

    const Parts &parts() const noexcept { return parts_; }
    int askCounter() const noexcept { return askCounter_; }
    int bidCounter() const noexcept { return bidCounter_; }
    // Styles 2 and 3: the direction of the last change of each price (0
    // before any).
    int askColour() const noexcept { return askColour_; }
    int bidColour() const noexcept { return bidColour_; }
    // Any flash still under way (the view keeps stepping frames).
    bool isFlashing(qint64 nowMs) const;

    // The opacity of the row's tint at that time; s is the user's flash
    // scale. Style 1 tweens to 0.05 and multiplies by 2.2, styles 2 and 3
    // tween to 0.08 and multiply by 2.1.
    double rowTint(QuoteRowStyle style, double scale, qint64 nowMs) const;

    // The tint of a chip (scaled) and of a desktop tile (never scaled).
    static double chipTint(const FlashCycle &cycle, double scale, qint64 nowMs);
    static double tileTint(const FlashCycle &cycle, qint64 nowMs);

private:
    Decimal lastAsk_;
    Decimal lastBid_;
    int askCounter_ = 0;
    int bidCounter_ = 0;
    int askColour_ = 0;
    int bidColour_ = 0;
    Parts parts_;
};

} // namespace tavrin
