#include "backend/demo/demo_stock_listing.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tavrin {

namespace {

constexpr qint64 stockMarket = 3;

// Word pairs of the made-up company names.
constexpr std::array<const char *, 12> firstWords{"Northwind", "Bluefield", "Harbor",  "Summit", "Redwood", "Silverline",
                                                  "Granite",   "Lakeside",  "Ironbridge", "Meadow", "Crescent", "Oakmont"};
constexpr std::array<const char *, 10> secondWords{"Systems", "Foods",  "Energy",   "Health", "Logistics",
                                                   "Retail",  "Motors", "Networks", "Mining", "Biotech"};

// The first 24 listed companies form the one board of more than a page;
// the rest are dealt over nine boards in turn.
const char *industryOf(int n)
{
    constexpr std::array<const char *, 9> boards{"ind-fin",     "ind-energy", "ind-retail",    "ind-motors", "ind-networks",
                                                 "ind-mining", "ind-biotech", "ind-logistics", "ind-foods"};
    return n < 24 ? "ind-health" : boards[std::size_t(n % int(boards.size()))];
}

Decimal cents(qint64 value) { return Decimal::fromInt64(value) * Decimal::parse(QByteArrayView("0.01")); }

} // namespace

QList<DemoInstrument> DemoStockListing::instruments()
{
    QList<DemoInstrument> listed;
    listed.reserve(count);
    for (int n = 0; n < count; ++n) {
        const QString company = QString::fromLatin1(firstWords[n % firstWords.size()]) + QLatin1Char(' ')
                                + QString::fromLatin1(secondWords[(n / firstWords.size()) % secondWords.size()]);
        DemoInstrument stock;
        stock.ticker = QStringLiteral("LS%1").arg(n + 1, 3, 10, QLatin1Char('0'));
        stock.symbol = stock.ticker;
        stock.name = company;
        stock.fullName = company + QStringLiteral(" Inc.");
        stock.market = stockMarket;
        stock.quoteCurrency = QStringLiteral("USD");
        // Bids from 10.00 to a few hundred, spread one cent; the day's
        // change alternates in sign.
        const qint64 bidCents = 1000 + (n * 7919) % 39000;
        const qint64 changeCents = ((n % 2 == 0) ? 1 : -1) * (5 + (n * 37) % 400);
        stock.bid = cents(bidCents);
        stock.ask = cents(bidCents + 1);
        stock.change = cents(changeCents);
        const qint64 openCents = bidCents - changeCents;
        // The percent to two decimals, half away from zero.
        const qint64 magnitude = (2 * std::abs(changeCents) * 10000 + openCents) / (2 * openCents);
        stock.percent = cents(changeCents < 0 ? -magnitude : magnitude);
        stock.high = cents(std::max(bidCents, openCents) + 50);
        stock.low = cents(std::min(bidCents, openCents) - 50);
        stock.pricePrecision = 2;
        stock.quantityPrecision = 0;
        stock.volume = 50000 + (n * 104729) % 3000000;
        stock.industryId = QString::fromLatin1(industryOf(n));
        listed.append(stock);
    }
    return listed;
}

} // namespace tavrin
