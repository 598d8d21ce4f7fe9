#include "app/services/wallet/wallet_balance.h"

#include <optional>
#include <utility>

namespace tavrin {

namespace {

Decimal orZero(const std::optional<Decimal> &value)
{
    return value.value_or(Decimal());
}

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

Decimal WalletBalance::usdtFloat() const
{
    return float_ ? float_->usdtFloat : Decimal();
}

Decimal WalletBalance::usdFloat() const
{
    return float_ ? float_->usdFloat : Decimal();
}

Decimal WalletBalance::amount() const
{
    if (!detail_)
        return {};
    return orZero(ofCoin(detail_->usdAmount, detail_->amount));
}

Decimal WalletBalance::freezeAmount() const
{
    if (!detail_)
        return {};
    return orZero(ofCoin(detail_->usdFreezeAmount, detail_->freezeAmount));
}

Decimal WalletBalance::usedMarginAmount() const
{
    if (!detail_)
        return {};
    return orZero(ofCoin(detail_->usdMarginAmount, detail_->marginAmount));
}

Decimal WalletBalance::profitFloatAmount() const
{
    return coin_ == CoinType::usd ? usdFloat() : usdtFloat();
}

Decimal WalletBalance::netAmount() const
{
    return amount() + profitFloatAmount();
}

Decimal WalletBalance::usdtBalance() const
{
    if (!detail_)
        return {};
    return orZero(detail_->amount) - orZero(detail_->marginAmount) - orZero(detail_->freezeAmount) + usdtFloat();
}

Decimal WalletBalance::usdBalance() const
{
    if (!detail_)
        return {};
    return orZero(detail_->usdAmount) - orZero(detail_->usdMarginAmount) - orZero(detail_->usdFreezeAmount)
        + usdFloat();
}

Decimal WalletBalance::feeMarginAmount() const
{
    return coin_ == CoinType::usd ? usdBalance() : usdtBalance();
}

Decimal WalletBalance::profitFloatRate() const
{
    const Decimal base = amount();
    const Decimal profit = profitFloatAmount();
    if (base.sign() <= 0 || profit.isZero())
        return {};
    return (profit * Decimal::fromInt64(100)).divide(base, 2);
}

mpq_class WalletBalance::marginRate() const
{
    const Decimal margin = usedMarginAmount();
    if (margin.isZero())
        return mpq_class(100);
    mpq_class rate = fraction(netAmount()) / fraction(margin) * 100;
    rate.canonicalize();
    return rate;
}

int WalletBalance::netAmountWarring() const
{
    const mpq_class rate = marginRate();
    if (rate <= 50)
        return 2;
    if (rate <= 70)
        return 1;
    return 0;
}

} // namespace tavrin
