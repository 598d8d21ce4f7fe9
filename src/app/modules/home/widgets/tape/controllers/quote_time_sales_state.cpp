/*
 * Feeds one instrument's quotes into its tape. Quotes that do not match the current instrument are
 * refused before they reach the tape.
 */
#include "app/modules/home/widgets/tape/controllers/quote_time_sales_state.h"

#include "app/utils/date/local_epoch_cache.h"

namespace tavrin {

QuoteTimeSalesState::QuoteTimeSalesState(InstrumentKey instrument, std::function<void()> changed,
                                         QuoteFeedServices services)
    : QuoteViewState(std::move(instrument), std::move(changed), u"quote-tape-", std::move(services), false)
{
}

void QuoteTimeSalesState::update(InstrumentKey instrument)
{
    if (instrument == this->instrument())
        return;
    // The move and the empty tape come before the registration, so a quote that follows it is
    // matched with the new instrument and not compared with the old tape's times.
    moveTo(std::move(instrument));
    tape_ = RecentQuoteTape();
    registerFeed();
}

bool QuoteTimeSalesState::handleQuote(const MarketQuoteItem &quote)
{
    if (!QuoteFeed::matches(quote.marketType, quote.ticker, instrument()))
        return false;
    // A tape holding keys of another form is replaced, not mixed with.
    if (!tape_.storesPrices())
        tape_ = RecentQuoteTape();
    return tape_.record(quote);
}

QString QuoteTimeSalesState::timeText(qint64 time)
{
    return LocalEpochCache::shared().localText(time, u"HH:mm:ss");
}

// The number stays with its row while newer rows push it down: row 7 remains "quote-tape-7".
QString QuoteTimeSalesState::rowKey(const QuoteTapeEntry &entry)
{
    return QStringLiteral("quote-tape-") + QString::number(entry.sequence);
}

} // namespace tavrin
