/*
 * Turns a ticker detail and the latest live figures into ready texts for a quote header, and works
 * out two layout values for the chart panel. It keeps no state: `of` builds a new header from its
 * arguments on each call, and missing figures pass through format to become a dash.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/chart_quote_header.h"

#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

namespace {

const QString kNone = QStringLiteral("\u2014");

template <typename T>
std::optional<T> firstOf(const std::optional<T> &a, const std::optional<T> &b)
{
    return a ? a : b;
}

// Adds only the plus; a negative value already has its minus in the text. Zero counts as positive.
QString signedText(const Decimal &value, const QString &text) { return value.sign() >= 0 ? u'+' + text : text; }

} // namespace

QString ChartQuoteHeader::format(const std::optional<Decimal> &value, qint64 precision)
{
    if (!value)
        return kNone;
    return decimalFixedText(*value, int(std::clamp<qint64>(precision, 0, 8)));
}

// A height of 500 gives 408. At 242 and below the result stays 150, which is also what 242 - 92
// gives, so there is no jump.
int ChartQuoteHeader::chartHeight(qreal available) { return available > 242 ? int(available - 92) : 150; }

int ChartQuoteHeader::clampedIndex(int activeIndex, qsizetype length)
{
    // The empty case comes first, because std::clamp needs an upper bound that is not below the
    // lower one. Index 5 in a list of 3 becomes 2.
    return length <= 0 ? 0 : std::clamp(activeIndex, 0, int(length - 1));
}

ChartQuoteHeader ChartQuoteHeader::of(const std::optional<TickerDetailDTO> &detail, const ChartLiveQuote &live,
                                      const QString &symbol)
{
    // An empty detail stands in for a missing one, so the fields below can be read without a check
    // each.
    const TickerDetailDTO none;
    const TickerDetailDTO &d = detail ? *detail : none;
    const qint64 p = d.pricePrecision.value_or(2);
    ChartQuoteHeader header;
    header.name = d.fullName.value_or(d.name.value_or(symbol));
    header.logo = d.logo.value_or(QString());
    // Live ask first, then the detail's ask, then its bid.
    const std::optional<Decimal> price = live.ask ? live.ask : firstOf(d.ask, d.bid);
    const std::optional<Decimal> change = firstOf(live.change, d.change);
    const std::optional<Decimal> percent = firstOf(live.percent, d.percent);
    header.up = percent.value_or(Decimal()).sign() >= 0;
    header.price = format(price, p);
    header.change = change ? signedText(*change, format(change, p)) : kNone;
    // A percent of 1.5 reads "(+1.50%)"; it uses two decimals whatever the instrument's price
    // precision.
    if (percent)
        header.percent = u'(' + signedText(*percent, format(percent)) + QStringLiteral("%)");
    header.open = format(d.open, p);
    header.high = format(d.high, p);
    header.low = format(d.low, p);
    // The day's range as a share of the open: high 103, low 98 and open 100 give "5.00%". A zero
    // open would divide by zero and shows the dash instead.
    if (detail && d.open && d.high && d.low && !d.open->isZero()) {
        const double amplitude =
            (decimalToDouble(*d.high) - decimalToDouble(*d.low)) / decimalToDouble(*d.open) * 100;
        header.amplitude = doubleFixedText(amplitude, 2) + u'%';
    } else {
        header.amplitude = kNone;
    }
    header.volume = d.volume ? QString::number(*d.volume) : kNone;
    return header;
}

} // namespace tavrin
