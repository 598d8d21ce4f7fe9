/*
 * Works out what the wallet shows for one viewed coin from two sources, the wallet detail and the
 * floating profit, either of which may be absent. account and floatOf put neutral values in place
 * of a missing source, and the other figures build on them. Amounts stay in Money, while the
 * margin rate is an exact fraction so that the warning limits are compared without rounding.
 */
#include "app/services/wallet/wallet_balance.h"

#include "app/dataSdk/models/money/coin_keys.h"

#include <utility>

namespace tavrin {

namespace {

// Gives the exact value: 12.50 is 1250 with scale 2, so 1250/100, reduced to 25/2. The scale must
// not be negative, as it is cast to an unsigned power of ten. GMP expects reduced fractions in its
// arithmetic and comparisons.
mpq_class fraction(const Decimal &value)
{
    mpz_class denominator;
    mpz_ui_pow_ui(denominator.get_mpz_t(), 10, static_cast<unsigned long>(value.scale()));
    mpq_class result(value.unscaled(), denominator);
    result.canonicalize();
    return result;
}

} // namespace

WalletBalance::WalletBalance(std::shared_ptr<const WalletDetailVO> detail,
                             std::shared_ptr<const WsProfitFloatResponse> walletFloat, CoinType coin)
    : detail_(std::move(detail)), float_(std::move(walletFloat)), coin_(coin)
{
}

WalletAccount WalletBalance::account(CoinType coin) const
{
    return detail_ ? detail_->account(coin) : WalletAccount{coinOf(coin)};
}

Money WalletBalance::floatOf(CoinType coin) const
{
    return float_ ? float_->accountFloat(coin) : Money::zero(coinOf(coin));
}

Money WalletBalance::amount() const
{
    const WalletAccount viewed = account(coin_);
    return viewed.orZero(viewed.amount);
}

Money WalletBalance::freezeAmount() const
{
    const WalletAccount viewed = account(coin_);
    return viewed.orZero(viewed.freezeAmount);
}

Money WalletBalance::usedMarginAmount() const
{
    const WalletAccount viewed = account(coin_);
    return viewed.orZero(viewed.marginAmount);
}

Money WalletBalance::profitFloatAmount() const
{
    return floatOf(coin_);
}

Money WalletBalance::netAmount() const
{
    return amount() + profitFloatAmount();
}

// Example: amount 100, margin 30, frozen 10 and float 5 give 65. Without a detail the result is
// zero even if a float has arrived, so profit alone never shows as balance.
Money WalletBalance::balanceOf(CoinType coin) const
{
    const WalletAccount side = account(coin);
    if (!detail_)
        return Money::zero(side.coin);
    return side.orZero(side.amount) - side.orZero(side.marginAmount) - side.orZero(side.freezeAmount) + floatOf(coin);
}

Money WalletBalance::usdtBalance() const
{
    return balanceOf(CoinType::usdt);
}

Money WalletBalance::usdBalance() const
{
    return balanceOf(CoinType::usd);
}

Money WalletBalance::feeMarginAmount() const
{
    return balanceOf(coin_);
}

Decimal WalletBalance::profitFloatRate() const
{
    const Money base = amount();
    const Money profit = profitFloatAmount();
    // Keeps a zero or negative amount out of the division.
    if (base.sign() <= 0 || profit.isZero())
        return {};
    // Multiplied by 100 before dividing, so the two decimals kept belong to the percentage: 5 on
    // 200 is 500 / 200 = 2.50.
    return (profit.amount() * Decimal::fromInt64(100)).divide(base.amount(), 2);
}

mpq_class WalletBalance::marginRate() const
{
    const Money margin = usedMarginAmount();
    // No margin in use would divide by zero; 100 lies above both warning limits, so it gives level
    // 0.
    if (margin.isZero())
        return mpq_class(100);
    mpq_class rate = fraction(netAmount().amount()) / fraction(margin.amount()) * 100;
    rate.canonicalize();
    return rate;
}

// Both limits belong to the stronger level: 50 gives 2 and 70 gives 1. Example: amount 100, float
// -40 and margin 100 make a rate of 60, so level 1. A negative net amount gives 2 when the margin
// is positive.
int WalletBalance::netAmountWarring() const
{
    const mpq_class rate = marginRate();
    if (rate <= 50)
        return 2;
    if (rate <= 70)
        return 1;
    return 0;
}

// Puts the detail's own floating profit into the form WalletBalance takes as its float.
WsProfitFloatResponse walletFloatOf(const WalletDetailVO &detail)
{
    const WalletAccount usdt = detail.account(CoinType::usdt);
    const WalletAccount usd = detail.account(CoinType::usd);
    WsProfitFloatResponse floats;
    floats.usdtFloat = usdt.orZero(usdt.floatingPnl);
    floats.usdFloat = usd.orZero(usd.floatingPnl);
    return floats;
}

} // namespace tavrin
