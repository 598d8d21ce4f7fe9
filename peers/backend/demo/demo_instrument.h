#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

namespace tavrin {

// One tradable instrument of the demo venue with its current quote. Prices
// are exact decimals; the day's open is the bid less the change.
struct DemoInstrument {
    QString ticker;
    QString symbol;
    QString name;
    QString fullName;
    qint64 market = 0; // MarketTypeEnum code: forex 0 ... indices 6
    QString quoteCurrency;
    Decimal bid;
    Decimal ask;
    Decimal change;  // against the day's open
    Decimal percent; // the change in percent
    Decimal high;
    Decimal low;
    qint64 pricePrecision = 2;
    qint64 quantityPrecision = 2;
    qint64 volume = 0;
    QString industryId; // stocks only

    Decimal open() const { return bid - change; }
    // The smallest price step, 10^-pricePrecision.
    Decimal tickSize() const;
    // The smallest quantity step, 10^-quantityPrecision (also the smallest
    // order quantity).
    Decimal quantityStep() const;
    // The largest order quantity and the largest price an order, a stop or
    // a take-profit may name; the detail advertises these and orders are
    // checked against them.
    static Decimal maxQuantity() { return Decimal::fromInt64(1000000); }
    Decimal maxPrice() const { return high * Decimal::fromInt64(10); }
    // A price on the instrument's tick grid counted in whole ticks (the
    // fraction beyond the precision is dropped), and back.
    qint64 ticksOf(const Decimal &price) const;
    Decimal priceAt(qint64 ticks) const;
    // Fee rate of opening and of closing, in percent of the order value.
    static Decimal feePercent() { return Decimal::parse(QStringView(u"0.05")); }
    // The same rate as a fraction of the order value.
    static Decimal feeFraction() { return Decimal::parse(QStringView(u"0.0005")); }

    // TickerListItemDTO.
    JsonObject listItemJson() const;
    // TickerDetailDTO; hasFocus tells whether the user marked it favourite.
    JsonObject detailJson(bool hasFocus) const;
};

// The instruments of the demo venue: a few per market, and more than a
// page of stocks.
class DemoInstruments {
public:
    static const QList<DemoInstrument> &all();
    // The instrument, or nullptr for a ticker the venue does not list.
    static const DemoInstrument *find(const QString &ticker);
    // The leverage multiples offered in a market, smallest first; each has
    // only 2 and 5 as prime factors, so a margin is an exact decimal.
    static QList<qint64> leverages(qint64 market);
    // Image address of an instrument's logo.
    static QString logo(const QString &ticker);
};

} // namespace tavrin
