/*
 * Lists every pair of the currencies in its table once and derives the whole quote from the two
 * worths and the pair's running number n. Prices are worked out as whole ticks in integers and
 * turned into decimals only when stored. As n feeds the spread, change and volume, adding or
 * moving a currency alters the quotes of other pairs too.
 */
#include "backend/demo/demo_forex_listing.h"

#include <array>
#include <cstdlib>

namespace tavrin {

namespace {

constexpr qint64 forexMarket = 0;

// Currency, its made-up worth in US cents x 100 (a base for the crosses).
struct Currency {
    const char *code;
    const char *name;
    qint64 worth;
};

// The order decides which currency is the base: the earlier one, as in EURGBP. The dollar is
// absent, so no pair here repeats a seeded dollar pair. Only ratios of the worths reach the
// prices, but a worth below 1000 also selects three decimals.
constexpr std::array<Currency, 11> currencies{{{"EUR", "Euro", 108500},
                                               {"GBP", "British Pound", 126400},
                                               {"AUD", "Australian Dollar", 65800},
                                               {"NZD", "New Zealand Dollar", 61200},
                                               {"CAD", "Canadian Dollar", 73900},
                                               {"CHF", "Swiss Franc", 113600},
                                               {"JPY", "Japanese Yen", 680},
                                               {"SEK", "Swedish Krona", 9600},
                                               {"NOK", "Norwegian Krone", 9400},
                                               {"SGD", "Singapore Dollar", 74400},
                                               {"HKD", "Hong Kong Dollar", 12800}}};

// value / 10^digits as a decimal.
Decimal scaled(qint64 value, int digits)
{
    Decimal result = Decimal::fromInt64(value);
    for (int i = 0; i < digits; ++i)
        result = result * Decimal::parse(QByteArrayView("0.1"));
    return result;
}

} // namespace

QList<DemoInstrument> DemoForexListing::instruments()
{
    QList<DemoInstrument> listed;
    int n = 0;
    for (std::size_t b = 0; b < currencies.size(); ++b) {
        for (std::size_t q = 0; q < currencies.size(); ++q) {
            // Each pair once, the stronger-listed currency first; EURUSD and
            // GBPUSD are seeded elsewhere.
            if (q <= b)
                continue;
            const Currency &base = currencies[b];
            const Currency &quote = currencies[q];
            DemoInstrument pair;
            pair.ticker = QString::fromLatin1(base.code) + QString::fromLatin1(quote.code);
            pair.symbol = pair.ticker;
            pair.name = QString::fromLatin1(base.code) + u'/' + QString::fromLatin1(quote.code);
            pair.fullName = QString::fromLatin1(base.name) + QStringLiteral(" / ") + QString::fromLatin1(quote.name);
            pair.market = forexMarket;
            pair.quoteCurrency = QString::fromLatin1(quote.code);
            // The cross rate to five decimals (three for yen quotes).
            const int digits = quote.worth < 1000 ? 3 : 5;
            qint64 unit = 1;
            for (int i = 0; i < digits; ++i)
                unit *= 10;
            // The rate in ticks, rounded down: EURGBP gives 108500 * 100000 / 126400 = 85838, a
            // bid of 0.85838.
            const qint64 bidTicks = base.worth * unit / quote.worth;
            const qint64 spread = 2 + n % 5;
            // Every third pair falls, starting with the first. EURGBP has n = 0, so its change is
            // -(85 + 7 + 0) = -92 ticks and its open, the bid less the change, is 85930. The added
            // 7 keeps the change from being zero.
            const qint64 changeTicks = ((n % 3 == 0) ? -1 : 1) * (bidTicks / 1000 + 7 + n % 40);
            pair.bid = scaled(bidTicks, digits);
            pair.ask = scaled(bidTicks + spread, digits);
            pair.change = scaled(changeTicks, digits);
            const qint64 openTicks = bidTicks - changeTicks;
            // The percent to two decimals, half away from zero.
            const qint64 magnitude = (2 * std::abs(changeTicks) * 10000 + openTicks) / (2 * openTicks);
            pair.percent = scaled(changeTicks < 0 ? -magnitude : magnitude, 2);
            // The range reaches a five-hundredth of the bid and one tick beyond both bid and open,
            // so both lie strictly inside it.
            pair.high = scaled(std::max(bidTicks, openTicks) + bidTicks / 500 + 1, digits);
            pair.low = scaled(std::min(bidTicks, openTicks) - bidTicks / 500 - 1, digits);
            pair.pricePrecision = digits;
            pair.quantityPrecision = 0;
            pair.volume = 20000 + (n * 7919) % 90000;
            listed.append(pair);
            ++n;
        }
    }
    return listed;
}

} // namespace tavrin
