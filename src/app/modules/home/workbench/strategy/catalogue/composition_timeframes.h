#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavrin {

// The timeframe keys a strategy can run on. "rt" stands for live quotes;
// the others are candle periods.
class CompositionTimeframes {
public:
    // "rt", "1m", "3m", "5m", "10m", "15m", "30m", "1h", "2h", "4h", "6h",
    // "12h", "1d", "1w": the main timeframes and the market bases of
    // indicators.
    static const QStringList &all();
    static bool isTimeframe(QStringView key) { return all().contains(key); }
    // The candle periods: every timeframe but "rt".
    static bool isBarTimeframe(QStringView key) { return key != u"rt" && isTimeframe(key); }
    // The label of a market basis: "实时" for "rt", else the key itself.
    static QString label(const QString &key);
};

} // namespace tavrin
