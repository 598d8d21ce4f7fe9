/*
 * Turns a running number into each instrument's ticker, names and quotes by fixed arithmetic on
 * whole ticks of 0.00001, with no clock or random source.
 */
#include "backend/demo/demo_seeded_listing.h"

#include <QStringLiteral>

namespace tavrin {

QList<DemoInstrument> DemoSeededListing::instruments(qint64 count, qint64 market)
{
    QList<DemoInstrument> seeded;
    seeded.reserve(qsizetype(std::max<qint64>(count, 0)));
    for (qint64 n = 0; n < count; ++n) {
        DemoInstrument instrument;
        // Padded to four digits, so the first ticker in market 3 is SEED0001M3; a place past 9999
        // takes more digits.
        const QString place = QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
        instrument.ticker = QStringLiteral("SEED%1M%2").arg(place).arg(market);
        instrument.symbol = instrument.ticker;
        instrument.name = QStringLiteral("Seeded %1").arg(place);
        instrument.fullName = QStringLiteral("Seeded instrument %1").arg(place);
        instrument.market = market;
        instrument.quoteCurrency = QStringLiteral("USD");
        // Five decimals about 1.0, each a little apart; a rise or a fall.
        const qint64 bidTicks = 100000 + (n * 37) % 90000;
        // At most 449 ticks either way against a bid of at least 100000, so openTicks below stays
        // positive and can divide.
        const qint64 changeTicks = (n % 2 == 0 ? 1 : -1) * (50 + n % 400);
        const auto scaled = [](qint64 ticks) { return Decimal::fromScaled(mpz_class(static_cast<long>(ticks)), 5); };
        instrument.bid = scaled(bidTicks);
        instrument.ask = scaled(bidTicks + 2 + n % 5);
        instrument.change = scaled(changeTicks);
        // For n = 1 the bid is 100037 and the change -51, so the open is 100088; -510000 / 100088
        // cuts to -5, a percent of -0.05.
        const qint64 openTicks = bidTicks - changeTicks;
        instrument.percent =
            Decimal::fromScaled(mpz_class(static_cast<long>(changeTicks * 10000 / openTicks)), 2);
        instrument.high = scaled(std::max(bidTicks, openTicks) + 40);
        instrument.low = scaled(std::min(bidTicks, openTicks) - 40);
        instrument.pricePrecision = 5;
        instrument.quantityPrecision = 0;
        instrument.volume = 10000 + (n * 7919) % 90000;
        seeded.append(std::move(instrument));
    }
    return seeded;
}

} // namespace tavrin
