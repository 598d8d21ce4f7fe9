/*
 * Holds the timeframe keys in one list, built on first use and ordered from live quotes to the
 * longest candle, and labels them. label() doesn't check its key: "4h" or an unknown key comes
 * back unchanged.
 */
#include "app/modules/home/workbench/strategy/catalogue/composition_timeframes.h"

namespace tavrin {

const QStringList &CompositionTimeframes::all()
{
    static const QStringList keys{QStringLiteral("rt"),  QStringLiteral("1m"),  QStringLiteral("3m"),
                                  QStringLiteral("5m"),  QStringLiteral("10m"), QStringLiteral("15m"),
                                  QStringLiteral("30m"), QStringLiteral("1h"),  QStringLiteral("2h"),
                                  QStringLiteral("4h"),  QStringLiteral("6h"),  QStringLiteral("12h"),
                                  QStringLiteral("1d"),  QStringLiteral("1w")};
    return keys;
}

QString CompositionTimeframes::label(const QString &key)
{
    return key == u"rt" ? QStringLiteral("实时") : key;
}

} // namespace tavrin
