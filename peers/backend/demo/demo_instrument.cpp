/*
 * Holds the venue's instruments and turns them into the list and detail forms sent to clients. The
 * list is built on first use, from quotes written here and those of the stock and currency
 * listings, and is then shared read-only; lookups by ticker return pointers into it. Each
 * instrument's decimals set its tick and quantity step, on which the conversions between prices
 * and ticks rest.
 */
#include "backend/demo/demo_instrument.h"

#include "backend/demo/demo_forex_listing.h"
#include "backend/demo/demo_stock_listing.h"

namespace tavrin {

namespace {

Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

// Fills the fields by position, so the values below must follow the order in which DemoInstrument
// declares them. The ticker serves as the symbol too, and an instrument without an industry gets
// an empty id.
DemoInstrument instrument(const char *ticker, const char *name, const char *fullName, qint64 market,
                          const char *quoteCurrency, const char *bid, const char *ask, const char *change,
                          const char *percent, const char *high, const char *low, qint64 pricePrecision,
                          qint64 quantityPrecision, qint64 volume, const char *industryId = "")
{
    const QString code = QString::fromLatin1(ticker);
    return DemoInstrument{code, code, QString::fromUtf8(name), QString::fromUtf8(fullName), market,
                          QString::fromLatin1(quoteCurrency), dec(bid), dec(ask), dec(change),
                          dec(percent), dec(high), dec(low), pricePrecision, quantityPrecision, volume,
                          QString::fromLatin1(industryId)};
}

// Prices and amounts go out as text, while counts and precisions are written as integers.
JsonValue text(const Decimal &value) { return value.toString(); }

// 10^-digits.
Decimal stepOf(qint64 digits)
{
    // With no decimals the loop does not run and the step is 1; five decimals give 0.00001.
    Decimal step = Decimal::fromInt64(1);
    for (qint64 i = 0; i < digits; ++i)
        step = step * dec("0.1");
    return step;
}

} // namespace

Decimal DemoInstrument::tickSize() const { return stepOf(pricePrecision); }

Decimal DemoInstrument::quantityStep() const { return stepOf(quantityPrecision); }

// Scales by a power of ten instead of dividing by the tick size. At five decimals 1.08500 becomes
// 108500; a price that yields no 64-bit integer counts as 0 ticks.
qint64 DemoInstrument::ticksOf(const Decimal &price) const
{
    qint64 ticksPerUnit = 1;
    for (qint64 i = 0; i < pricePrecision; ++i)
        ticksPerUnit *= 10;
    return (price * Decimal::fromInt64(ticksPerUnit)).truncatedToInt64().value_or(0);
}

Decimal DemoInstrument::priceAt(qint64 ticks) const { return Decimal::fromInt64(ticks) * tickSize(); }

// The short form for quote lists. The market goes under "market" here but under "marketType" in
// the detail form, so a reader of one cannot take the other unchanged.
JsonObject DemoInstrument::listItemJson() const
{
    JsonObject item;
    item.append(QStringLiteral("market"), market);
    item.append(QStringLiteral("logo"), DemoInstruments::logo(ticker));
    item.append(QStringLiteral("ticker"), ticker);
    item.append(QStringLiteral("symbol"), symbol);
    item.append(QStringLiteral("name"), name);
    item.append(QStringLiteral("percent"), text(percent));
    item.append(QStringLiteral("change"), text(change));
    item.append(QStringLiteral("ask"), text(ask));
    item.append(QStringLiteral("bid"), text(bid));
    item.append(QStringLiteral("pricePrecision"), pricePrecision);
    item.append(QStringLiteral("canOrder"), true);
    return item;
}

// hasFocus comes from the caller because it is not part of the instrument, whose data is shared by
// all callers.
JsonObject DemoInstrument::detailJson(bool hasFocus) const
{
    JsonObject item;
    item.append(QStringLiteral("name"), name);
    item.append(QStringLiteral("fullName"), fullName);
    item.append(QStringLiteral("ticker"), ticker);
    item.append(QStringLiteral("symbol"), symbol);
    item.append(QStringLiteral("quoteCurrency"), quoteCurrency);
    item.append(QStringLiteral("logo"), DemoInstruments::logo(ticker));
    item.append(QStringLiteral("marketType"), market);
    item.append(QStringLiteral("percent"), text(percent));
    item.append(QStringLiteral("change"), text(change));
    item.append(QStringLiteral("ask"), text(ask));
    item.append(QStringLiteral("bid"), text(bid));
    item.append(QStringLiteral("high"), text(high));
    item.append(QStringLiteral("open"), text(open()));
    // The latest price stands in as the close, so "close" and "bid" carry the same value.
    item.append(QStringLiteral("close"), text(bid));
    item.append(QStringLiteral("low"), text(low));
    item.append(QStringLiteral("volume"), volume);
    // The day's volume valued at the current bid, not at the prices through the day: 980000 at
    // 170.20 gives 166796000.
    item.append(QStringLiteral("quoteVolume"), text(Decimal::fromInt64(volume) * bid));
    item.append(QStringLiteral("number"), volume);
    item.append(QStringLiteral("hasFocus"), hasFocus);
    item.append(QStringLiteral("pricePrecision"), pricePrecision);
    // The lowest price is one tick, which is 0.01 for an instrument with two decimals.
    item.append(QStringLiteral("minPrice"), text(tickSize()));
    item.append(QStringLiteral("maxPrice"), text(maxPrice()));
    item.append(QStringLiteral("maxQty"), text(maxQuantity()));
    item.append(QStringLiteral("maxAmount"), text(Decimal::fromInt64(1000000)));
    // The smallest amount is one quantity step: 1 for a stock without quantity decimals, 0.0001
    // for BTCUSDT with four.
    item.append(QStringLiteral("minAmount"), text(quantityStep()));
    item.append(QStringLiteral("tickSize"), text(tickSize()));
    item.append(QStringLiteral("quantityPrecision"), quantityPrecision);
    item.append(QStringLiteral("canOrder"), true);
    // The rates hold the fee as a fraction and the two fields after them as a percentage; buying
    // and selling, opening and closing cost the same.
    item.append(QStringLiteral("buyRate"), text(feeFraction()));
    item.append(QStringLiteral("sellRate"), text(feeFraction()));
    item.append(QStringLiteral("openFee"), text(feePercent()));
    item.append(QStringLiteral("closeFee"), text(feePercent()));
    return item;
}

// The static is initialised once, on the first call, and is never changed afterwards, so
// references and pointers into it stay good while the program runs.
const QList<DemoInstrument> &DemoInstruments::all()
{
    // ticker, name, full name, market, quote currency, bid, ask, change,
    // percent, high, low, price and quantity decimals, volume, industry.
    static const QList<DemoInstrument> instruments = [] {
        QList<DemoInstrument> seeded{
        instrument("EURUSD", "EUR/USD", "Euro / US Dollar", 0, "USD", "1.08500", "1.08520", "0.00150", "0.14", "1.08710", "1.08290", 5, 0, 91520),
        instrument("GBPUSD", "GBP/USD", "British Pound / US Dollar", 0, "USD", "1.26400", "1.26420", "-0.00210", "-0.17", "1.26800", "1.26310", 5, 0, 64110),
        instrument("XAUUSD", "Gold", "Gold Spot / US Dollar", 1, "USD", "2030.50", "2031.00", "12.30", "0.61", "2034.80", "2015.20", 2, 2, 18340),
        instrument("XAGUSD", "Silver", "Silver Spot / US Dollar", 1, "USD", "23.100", "23.130", "-0.120", "-0.52", "23.350", "23.010", 3, 1, 9120),
        instrument("BTCUSDT", "BTC/USDT", "Bitcoin / Tether", 2, "USDT", "43000.5", "43001.5", "850.5", "2.02", "43500.0", "41950.0", 1, 4, 2840),
        instrument("ETHUSDT", "ETH/USDT", "Ether / Tether", 2, "USDT", "2250.10", "2250.60", "-15.40", "-0.68", "2290.00", "2231.50", 2, 3, 15230),
        instrument("AAPL", "Apple", "Apple Inc.", 3, "USD", "189.50", "189.55", "1.20", "0.64", "190.30", "187.90", 2, 0, 5230000, "ind-tech"),
        instrument("MSFT", "Microsoft", "Microsoft Corporation", 3, "USD", "370.10", "370.20", "-2.40", "-0.64", "373.50", "369.00", 2, 0, 2110000, "ind-tech"),
        instrument("JPM", "JPMorgan", "JPMorgan Chase & Co.", 3, "USD", "170.20", "170.30", "0.85", "0.50", "171.00", "168.90", 2, 0, 980000, "ind-fin"),
        instrument("SPY", "S&P 500 ETF", "SPDR S&P 500 ETF Trust", 4, "USD", "470.10", "470.15", "2.35", "0.50", "471.20", "467.30", 2, 0, 6400000),
        instrument("QQQ", "Nasdaq 100 ETF", "Invesco QQQ Trust", 4, "USD", "405.30", "405.40", "3.10", "0.77", "406.80", "401.90", 2, 0, 3900000),
        instrument("TVBAL", "Balanced Fund", "Tavrin Balanced Growth Fund", 5, "USD", "12.34", "12.36", "0.05", "0.41", "12.40", "12.28", 2, 0, 45000),
        instrument("TVBOND", "Bond Fund", "Tavrin Short Duration Bond Fund", 5, "USD", "9.87", "9.88", "-0.01", "-0.10", "9.90", "9.85", 2, 0, 21000),
        instrument("US500", "US 500", "US 500 Index", 6, "USD", "4780.5", "4781.0", "21.5", "0.45", "4790.0", "4755.0", 1, 1, 120000),
        instrument("NAS100", "US Tech 100", "US Tech 100 Index", 6, "USD", "16800.0", "16802.0", "110.0", "0.66", "16850.0", "16650.0", 1, 1, 98000),
        };
        // The long tail of stocks comes after the seeded instruments, so
        // the seeded ones keep their places in every list.
        seeded.append(DemoStockListing::instruments());
        // Then the rest of the recommended indices and the currency crosses.
        seeded.append(instrument("US30", "US 30", "US Wall Street 30 Index", 6, "USD", "37650.0", "37654.0", "-85.0", "-0.23", "37800.0", "37580.0", 1, 1, 64000));
        seeded.append(instrument("UK100", "UK 100", "UK 100 Index", 6, "GBP", "7712.5", "7713.5", "18.5", "0.24", "7730.0", "7690.0", 1, 1, 41000));
        seeded.append(instrument("GER40", "Germany 40", "Germany 40 Index", 6, "EUR", "16750.0", "16752.0", "-40.0", "-0.24", "16820.0", "16700.0", 1, 1, 52000));
        // With no price decimals one tick is a whole point, which is why these quotes have no
        // fraction.
        seeded.append(instrument("JPN225", "Japan 225", "Japan 225 Index", 6, "JPY", "33460", "33470", "210", "0.63", "33520", "33200", 0, 1, 38000));
        // The crosses come last, so a longer or shorter currency table moves no other instrument
        // in the list.
        seeded.append(DemoForexListing::instruments());
        return seeded;
    }();
    return instruments;
}

// Compares the whole ticker, case included, from the front of the list, so the first of two equal
// tickers would win. Callers must expect null for an unknown one, as the calendar does when it
// names a company.
const DemoInstrument *DemoInstruments::find(const QString &ticker)
{
    for (const DemoInstrument &instrument : all()) {
        if (instrument.ticker == ticker)
            return &instrument;
    }
    return nullptr;
}

// The choices rise within each market. In the list above, 0 holds currency pairs, 1 metals, 2
// crypto, 5 funds and 6 indices; an unknown market number gets the same choices as stocks and
// ETFs.
QList<qint64> DemoInstruments::leverages(qint64 market)
{
    switch (market) {
    case 0: return {50, 100, 200};
    case 1: return {10, 20, 50};
    case 2: return {5, 10, 20};
    case 5: return {1, 2};
    case 6: return {10, 20, 50};
    default: return {2, 5, 10}; // stock, etf
    }
}

// The file name is the ticker in lower case, so BTCUSDT leads to btcusdt.png. The address is made
// for any ticker, listed or not.
QString DemoInstruments::logo(const QString &ticker)
{
    return QStringLiteral("https://static.tavrin.test/logo/%1.png").arg(ticker.toLower());
}

} // namespace tavrin
