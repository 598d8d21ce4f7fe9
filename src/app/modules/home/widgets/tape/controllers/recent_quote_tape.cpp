/*
 * Filters incoming quotes into a bounded list, comparing each with the newest row and the last
 * key.
 */
#include "app/modules/home/widgets/tape/controllers/recent_quote_tape.h"

namespace tavrin {

namespace {

const QString kPricePrefix = QStringLiteral("price|");

} // namespace

bool RecentQuoteTape::record(const MarketQuoteItem &quote)
{
    if (quote.ask.sign() <= 0)
        return false;
    // An equal time passes, so two quotes of the same millisecond both get a row if their keys
    // differ.
    if (!entries_.isEmpty() && quote.time < entries_.constFirst().time)
        return false;
    QString key = keyOf(quote);
    if (lastKey_ == key)
        return false;
    lastKey_ = std::move(key);
    // The number keeps rising when old rows fall off: after 70 rows the list holds 70 down to 7.
    ++sequence_;
    entries_.prepend(QuoteTapeEntry{sequence_, quote.time, quote.ask});
    if (entries_.size() > capacity)
        entries_.removeLast();
    return true;
}

bool RecentQuoteTape::storesPrices() const
{
    return !lastKey_ || lastKey_->startsWith(kPricePrefix);
}

QString RecentQuoteTape::keyOf(const MarketQuoteItem &quote)
{
    const qint64 micros = quote.time * 1000;
    return kPricePrefix + QString::number(micros) + u'|' + quote.ask.toString() + u'|' + quote.bid.toString()
           + u'|' + quote.volume.text() + u'|' + QString::number(quote.number);
}

} // namespace tavrin
