/*
 * Translates between coins and the ways a record names them: a numeric code, a USD flag or the
 * amount's own key. Each key type's read gives the coin for an amount, and its settle checks or
 * writes that coin when the record is written.
 */
#include "app/dataSdk/models/money/coin_keys.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

Coin coinOf(WireEnum<CoinTypeEnum> code)
{
    if (code.is(CoinTypeEnum::usd))
        return Coin::usd();
    if (code.is(CoinTypeEnum::usdt))
        return Coin::usdt();
    return Coin(QString::number(code.wire()));
}

Coin coinOf(CoinType coin)
{
    return coinOf(WireEnum<CoinTypeEnum>(coinTypeEnum(coin)));
}

WireEnum<CoinTypeEnum> coinCodeOf(const Coin &coin)
{
    if (coin == Coin::usd())
        return CoinTypeEnum::usd;
    if (coin == Coin::usdt())
        return CoinTypeEnum::usdt;
    bool isNumber = false;
    const qint64 wire = coin.code().toLongLong(&isNumber);
    // The number must lead back to the same coin: "0101" parses to 101, but coinOf names that coin
    // "101", so it is refused.
    if (!isNumber || coin != coinOf(WireEnum<CoinTypeEnum>(wire)))
        throw ArgumentError(QStringLiteral("No coin code names the coin \"%1\"").arg(coin.code()));
    return WireEnum<CoinTypeEnum>(wire);
}

Coin CoinCodeKey::read(const ModelReader &r) const
{
    const std::optional<qint64> code = r.integer(key);
    return code ? coinOf(WireEnum<CoinTypeEnum>(*code)) : Coin();
}

void CoinCodeKey::settle(ModelWriter &w, const Coin &coin) const
{
    if (!coin.isEmpty())
        w.agree(key, JsonValue(coinCodeOf(coin).wire()));
}

Coin UsdFlagKey::read(const ModelReader &r) const
{
    const std::optional<bool> usd = r.boolean(key);
    // Three outcomes: true is USD, false is USDT, and no flag is the empty coin.
    return usd ? (*usd ? Coin::usd() : Coin::usdt()) : Coin();
}

void UsdFlagKey::settle(ModelWriter &w, const Coin &coin) const
{
    if (coin.isEmpty())
        return;
    if (coin != Coin::usd() && coin != Coin::usdt())
        throw ArgumentError(QStringLiteral("A USD flag cannot name the coin \"%1\"").arg(coin.code()));
    w.agree(key, JsonValue(coin == Coin::usd()));
}

Coin KeyedCoin::read(const ModelReader &) const
{
    return coinOf(coin);
}

void KeyedCoin::settle(ModelWriter &, const Coin &held) const
{
    // The empty coin is refused here too, unlike in the other two settle methods, which let it
    // pass.
    if (held != coinOf(coin))
        throw ArgumentError(QStringLiteral("An amount in %1 under a key of %2").arg(held.code(), coinOf(coin).code()));
}

} // namespace tavrin
