/*
 * Takes one snapshot of the page and wallet services for the order ticket. Fields without a source
 * keep the struct's defaults, so without maker information the leverage stays at 1 and the name
 * and logo stay unset.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_account.h"

#include "app/dataSdk/enums/coin_type.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"

namespace tavrin {

OrderTicketAccount OrderTicketAccount::read(const PageService &page, const WalletService &wallet, MarketType marketType)
{
    OrderTicketAccount account;
    account.brokerAllows = page.brokerMarkets().allows(value(marketType).toString());
    account.balance = wallet.balance().feeMarginAmount();
    account.coinNickname = page.getCoinNickname(coinTypeEnum(wallet.coinType()()));
    account.accountNumber = wallet.accountNumber();
    if (const auto &maker = page.makerInfo()()) {
        const auto market = marketTypeEnum(marketType);
        if (maker->marginRateList && market) {
            // The entry is a pointer to the rate list's member for this market, picked by the
            // enum's number, so the table must follow the enum's order.
            const auto entry = MarketDTO<QList<qint64>>::entries.at(static_cast<std::size_t>(*market));
            // An empty list is passed over, which keeps leverageOptions from ever being empty.
            if (const QList<qint64> &rates = (*maker->marginRateList).*entry; !rates.isEmpty())
                account.leverageOptions = rates;
        }
        if (maker->makerInfo) {
            account.makerLogo = maker->makerInfo->logo;
            account.makerName = maker->makerInfo->shortName;
        }
    }
    return account;
}

} // namespace tavrin
