#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/utils/money/money.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

class PageService;
class WalletService;

// What the order ticket reads of the account, the maker and the broker at
// one moment.
struct OrderTicketAccount {
    // The broker offers the ticket's market.
    bool brokerAllows = false;
    // The available margin balance, in the coin the account is in: its
    // coin is the one the order is placed in.
    Money balance{Money::zero(Coin::usd())};
    // The selected coin's display name.
    QString coinNickname = QStringLiteral("—");
    // The leverage multiples the maker offers for the market; never empty.
    QList<qint64> leverageOptions{1};
    std::optional<QString> makerLogo;
    std::optional<QString> makerName;
    // The masked account number, "-" without one.
    QString accountNumber = QStringLiteral("-");

    // Read from the services.
    static OrderTicketAccount read(const PageService &page, const WalletService &wallet, MarketType marketType);
};

} // namespace tavrin
