#pragma once

#include "app/data/model/market/market_quote_item.h"
#include "app/modules/home/widgets/tape/controllers/quote_tape_entry.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The most recent quotes of one instrument, newest first, for a
// time-and-sales list. It does no input or output and keeps no timer: its
// view feeds it quotes and repaints when `record` reports a new row.
// UI thread only.
class RecentQuoteTape {
public:
    static constexpr qsizetype capacity = 64;

    RecentQuoteTape() = default;

    // True when a row was added. Ignored: an ask at or below 0, a quote
    // older than the newest row, a quote whose key equals the last one's.
    bool record(const MarketQuoteItem &quote);

    // A copy of the rows, newest first.
    QList<QuoteTapeEntry> entries() const { return entries_; }
    // True while no key was recorded or the last key is a price key: a
    // view drops a tape that holds keys of another form.
    bool storesPrices() const;
    const std::optional<QString> &lastKey() const noexcept { return lastKey_; }
    qint64 sequence() const noexcept { return sequence_; }

    // What tells two successive quotes apart: "price|", the time in whole
    // microseconds since the epoch, ask, bid, volume and number, joined by "|".
    static QString keyOf(const MarketQuoteItem &quote);

private:
    QList<QuoteTapeEntry> entries_;
    std::optional<QString> lastKey_;
    qint64 sequence_ = 0;
};

} // namespace tavrin
