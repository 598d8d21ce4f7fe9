#pragma once

#include "app/modules/home/widgets/ladder/controllers/quote_view_state.h"
#include "app/modules/home/widgets/tape/controllers/recent_quote_tape.h"

namespace tavrin {

// The state of a time-and-sales list for one instrument: its registration
// for the quote channel and the recent quotes. Each quote that adds a row
// calls `changed` (the view repaints there). UI thread only.
class QuoteTimeSalesState final : public QuoteViewState {
public:
    QuoteTimeSalesState(InstrumentKey instrument, std::function<void()> changed,
                        QuoteFeedServices services = QuoteFeedServices::app());

    // The owner's new instrument: the same one changes nothing; another
    // one starts an empty tape.
    void update(InstrumentKey instrument);

    // True when the quote added a row.
    bool handleQuote(const MarketQuoteItem &quote) override;

    // A row's instant as local hours, minutes and seconds ("09:05:07"),
    // in the system zone of the moment.
    static QString timeText(qint64 time);
    // A row's key.
    static QString rowKey(const QuoteTapeEntry &entry);

    const RecentQuoteTape &tape() const noexcept { return tape_; }

private:
    RecentQuoteTape tape_;
};

} // namespace tavrin
