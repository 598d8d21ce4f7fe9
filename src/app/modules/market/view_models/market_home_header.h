#pragma once

#include <QString>

namespace tavrin {

// The header of the market home: who supplies the quotes of the tab shown.
struct MarketHomeHeader {
    // The stock tab's fixed source, its logo and its quote supplier.
    static constexpr char stockSourceName[] = "Lanternfield Equities";
    static constexpr char stockQuoteSupplier[] = "Lanternfield Market Data";
    static constexpr char otherQuoteSupplier[] = "Market Makers & Brokers";

    enum class Logo { icon, stockSource, maker };

    bool branded = false;
    QString title;    // translated
    QString subtitle; // translated
    Logo logo = Logo::icon;
    QString makerLogo; // the maker's address when logo is maker

    // dataSourceName is the supplier named in the subtitle; "" names none.
    static MarketHomeHeader of(bool hasMarketMaker, bool stockTab, const QString &makerShortName,
                               const QString &makerLogoAddress, const QString &dataSourceName);
    // The supplier a tab names: the stock supplier on the stock tab.
    static QString dataSourceFor(bool stockTab);
};

} // namespace tavrin
