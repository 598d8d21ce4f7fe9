/*
 * Picks the header's title, subtitle and logo from the tab kind and the maker's data.
 */
#include "app/modules/market/view_models/market_home_header.h"

#include "app/utils/format/key_text.h"

namespace tavrin {

MarketHomeHeader MarketHomeHeader::of(bool hasMarketMaker, bool stockTab, const QString &makerShortName,
                                      const QString &makerLogoAddress, const QString &dataSourceName)
{
    MarketHomeHeader header;
    // The stock tab counts as branded even without a market maker, so the plain "Market" title is
    // left to the other tabs of a broker that has none.
    header.branded = hasMarketMaker || stockTab;
    if (!header.branded)
        header.title = keyText(QStringLiteral("Market"));
    else if (stockTab)
        header.title = QString::fromUtf8(stockSourceName);
    else
        header.title = makerShortName;
    header.subtitle = dataSourceName.isEmpty()
                          ? keyText(QStringLiteral("marketPage_marketDataNoneTip"))
                          : keyText(QStringLiteral("marketPage_marketDataTip"), {{QStringLiteral("name"), dataSourceName}});
    // The stock tab's logo wins over a maker's; a maker without a logo address keeps Logo::icon.
    if (header.branded && stockTab) {
        header.logo = Logo::stockSource;
    } else if (header.branded && !makerLogoAddress.isEmpty()) {
        header.logo = Logo::maker;
        header.makerLogo = makerLogoAddress;
    }
    return header;
}

QString MarketHomeHeader::dataSourceFor(bool stockTab)
{
    return QString::fromUtf8(stockTab ? stockQuoteSupplier : otherQuoteSupplier);
}

} // namespace tavrin
