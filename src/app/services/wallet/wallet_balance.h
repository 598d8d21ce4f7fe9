#pragma once

#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"
#include "app/utils/decimal/decimal.h"

#include <gmpxx.h>

#include <memory>

namespace tavrin {

// The balances of the signed-in account in the currency the user views, as
// the trading, assets and personal pages show them: derived from the spot
// wallet summary and the latest floating profit, never stored. Absent
// amounts count as zero; nothing here fails.
class WalletBalance {
public:
    // Either input may be absent (no load yet, no float yet).
    WalletBalance(std::shared_ptr<const WalletDetailVO> detail, std::shared_ptr<const WsProfitFloatResponse> walletFloat,
                  CoinType coin);

    // The viewed currency's side of the wallet.
    Decimal amount() const;
    Decimal freezeAmount() const;
    Decimal usedMarginAmount() const;
    // The viewed currency's floating profit.
    Decimal profitFloatAmount() const;
    // amount + profitFloatAmount.
    Decimal netAmount() const;
    // amount - margin - frozen + float of each side; zero without a wallet.
    Decimal usdtBalance() const;
    Decimal usdBalance() const;
    // The balance of the viewed side; zero without a wallet.
    Decimal feeMarginAmount() const;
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
    // The field of the viewed coin's side of the wallet.
    const std::optional<Decimal> &ofCoin(const std::optional<Decimal> &usd, const std::optional<Decimal> &usdt) const
    {
        return coin_ == CoinType::usd ? usd : usdt;
    }
    Decimal usdtFloat() const;
    Decimal usdFloat() const;

    std::shared_ptr<const WalletDetailVO> detail_;
    std::shared_ptr<const WsProfitFloatResponse> float_;
    CoinType coin_;
};

} // namespace tavrin
