#pragma once

#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/money/money.h"

#include <gmpxx.h>

#include <memory>

namespace tavrin {

// The balances of the signed-in account in the currency the user views, as
// the trading, assets and personal pages show them: derived from the spot
// wallet summary and the latest floating profit, never stored. Each amount
// is in its account's coin; absent amounts count as zero in that coin, and
// nothing here fails but a float in another coin than its account's,
// which is refused rather than added.
class WalletBalance {
public:
    // Either input may be absent (no load yet, no float yet).
    WalletBalance(std::shared_ptr<const WalletDetailVO> detail, std::shared_ptr<const WsProfitFloatResponse> walletFloat,
                  CoinType coin);

    // The viewed currency's side of the wallet.
    Money amount() const;
    Money freezeAmount() const;
    Money usedMarginAmount() const;
    // The viewed currency's floating profit.
    Money profitFloatAmount() const;
    // amount + profitFloatAmount.
    Money netAmount() const;
    // amount - margin - frozen + float of each side; zero without a wallet.
    Money usdtBalance() const;
    Money usdBalance() const;
    // The balance of the viewed side; zero without a wallet.
    Money feeMarginAmount() const;
    // amount - margin - frozen + float of the account in coin; zero in its
    // coin without a wallet.
    Money balanceOf(CoinType coin) const;
    // Floating profit in percent of the amount: exact when the quotient
    // ends, else cut toward zero at 2 places; zero without an amount above
    // zero or without a float.
    Decimal profitFloatRate() const;
    // Net equity in percent of the margin in use, exactly. 100 only when no
    // margin is in use: margin held against a net of zero is 0, the margin
    // call it is, not a safe account.
    mpq_class marginRate() const;
    // 2 at a margin rate of 50 or below, 1 at 70 or below, else 0.
    int netAmountWarring() const;

private:
    // The wallet's account in coin; one without amounts before a load.
    WalletAccount account(CoinType coin) const;
    // The account's floating profit; zero in its coin before a float.
    Money floatOf(CoinType coin) const;

    std::shared_ptr<const WalletDetailVO> detail_;
    std::shared_ptr<const WsProfitFloatResponse> float_;
    CoinType coin_;
};

// The floats the wallet's own figures give (its floatingPnl of each side),
// for a page that has no pushed float yet.
WsProfitFloatResponse walletFloatOf(const WalletDetailVO &detail);

} // namespace tavrin
