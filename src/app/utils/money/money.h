#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/money/coin.h"

#include <QString>

#include <compare>
#include <optional>

namespace tavrin {

// An exact amount in one coin. Sums, differences and orderings take two
// amounts of the same coin: mixing coins throws ArgumentError, because a
// dollar and a tether added together are no amount of either. An amount
// that names no coin (the empty coin: a record that did not say it, or a
// sum not started) takes the other amount's coin.
class Money {
public:
    // Zero in no coin named (the empty coin): a row's amount not filled yet.
    Money() = default;
    Money(Decimal amount, Coin coin) : amount_(std::move(amount)), coin_(std::move(coin)) {}
    static Money zero(Coin coin) { return Money(Decimal(), std::move(coin)); }

    const Decimal &amount() const noexcept { return amount_; }
    const Coin &coin() const noexcept { return coin_; }
    bool isZero() const noexcept { return amount_.isZero(); }
    int sign() const noexcept { return amount_.sign(); }

    Money operator-() const { return Money(-amount_, coin_); }
    friend Money operator+(const Money &a, const Money &b);
    friend Money operator-(const Money &a, const Money &b);
    // A share or a multiple of the amount, in the same coin.
    friend Money operator*(const Money &money, const Decimal &factor) { return Money(money.amount_ * factor, money.coin_); }
    friend Money operator*(const Decimal &factor, const Money &money) { return money * factor; }

    // Equal when both the amount and the coin are.
    friend bool operator==(const Money &a, const Money &b) = default;
    // Throws ArgumentError for two coins.
    friend std::strong_ordering operator<=>(const Money &a, const Money &b);

    // The amount's shortest exact text, a space and the coin: "12.5 USDT".
    QString toString() const;

private:
    Decimal amount_;
    Coin coin_;
};

// The figure of an optional amount, for the views that format or compare
// it as a number: none without an amount.
inline std::optional<Decimal> amountOf(const std::optional<Money> &money)
{
    return money ? std::optional<Decimal>(money->amount()) : std::nullopt;
}

// An optional figure as an amount in coin: none without a figure.
inline std::optional<Money> moneyOf(const std::optional<Decimal> &amount, const Coin &coin)
{
    return amount ? std::optional<Money>(Money(*amount, coin)) : std::nullopt;
}

} // namespace tavrin
