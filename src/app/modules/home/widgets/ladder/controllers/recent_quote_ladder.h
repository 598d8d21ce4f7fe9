#pragma once

#include "app/modules/home/widgets/ladder/controllers/quote_ladder_entry.h"

#include <QList>

#include <optional>

namespace tavrin {

// The recent prices of one instrument as a ladder: the current price and
// the earlier ones on the side where they lay against the price that
// replaced them (higher ones above, lower ones below), newest first. It
// does no input or output and keeps no timer: its view feeds it quotes and
// repaints when `record` reports a change. UI thread only.
class RecentQuoteLadder {
public:
    // The most entries that each side keeps.
    static constexpr qsizetype levels = 8;

    RecentQuoteLadder() = default;

    // Takes the price and instant (milliseconds since the epoch) of one
    // quote; true when the ladder changed.
    // Ignored: a price at or below 0, a time before the current entry's,
    // the current price again at the current time.
    bool record(const Decimal &price, qint64 time);

    // Copies of the sides, newest first; later records leave them as they are.
    QList<QuoteLadderEntry> above() const { return above_; }
    QList<QuoteLadderEntry> below() const { return below_; }
    const std::optional<QuoteLadderEntry> &last() const noexcept { return last_; }
    qint64 sequence() const noexcept { return sequence_; }
    bool lastMoveDown() const noexcept { return lastMoveDown_; }

private:
    std::optional<QuoteLadderEntry> last_;
    QList<QuoteLadderEntry> above_;
    QList<QuoteLadderEntry> below_;
    qint64 sequence_ = 0;
    // A repeat of the price before any move goes above.
    bool lastMoveDown_ = true;
};

} // namespace tavrin
