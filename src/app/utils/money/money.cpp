/*
 * Adds, subtracts, orders and prints amounts; the two-amount operations go through sameCoin first,
 * so differing coins throw before any figure is computed.
 */
#include "app/utils/money/money.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

const Coin &sameCoin(const Money &a, const Money &b)
{
    // With both coins empty this returns the empty coin, so the result still names none.
    if (a.coin().isEmpty())
        return b.coin();
    if (b.coin().isEmpty())
        return a.coin();
    if (a.coin() != b.coin())
        throw ArgumentError(QStringLiteral("Cannot combine amounts in %1 and %2").arg(a.coin().code(), b.coin().code()));
    return a.coin();
}

} // namespace

Money operator+(const Money &a, const Money &b)
{
    const Coin &coin = sameCoin(a, b);
    return Money(a.amount_ + b.amount_, coin);
}

Money operator-(const Money &a, const Money &b)
{
    const Coin &coin = sameCoin(a, b);
    return Money(a.amount_ - b.amount_, coin);
}

std::strong_ordering operator<=>(const Money &a, const Money &b)
{
    // Called for its throw alone; 5 USD and a coinless 5 order as equal here, though == tells them
    // apart.
    sameCoin(a, b);
    return a.amount_ <=> b.amount_;
}

QString Money::toString() const
{
    return amount_.toString() + u' ' + coin_.code();
}

} // namespace tavrin
