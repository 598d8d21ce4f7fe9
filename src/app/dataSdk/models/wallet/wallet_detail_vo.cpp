#include "app/dataSdk/models/wallet/wallet_detail_vo.h"

#include "app/dataSdk/models/money/coin_keys.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr KeyedCoin kUsdt{CoinType::usdt};
constexpr KeyedCoin kUsd{CoinType::usd};

constexpr FieldTable kWalletDetailVOFields{
    field(u"walletNumber", &WalletDetailVO::walletNumber),
    moneyField(u"amount", &WalletDetailVO::amount, kUsdt),
    moneyField(u"freezeAmount", &WalletDetailVO::freezeAmount, kUsdt),
    moneyField(u"marginAmount", &WalletDetailVO::marginAmount, kUsdt),
    moneyField(u"availableBalance", &WalletDetailVO::availableBalance, kUsdt),
    moneyField(u"floatingPnl", &WalletDetailVO::floatingPnl, kUsdt),
    moneyField(u"usdAmount", &WalletDetailVO::usdAmount, kUsd),
    moneyField(u"usdFreezeAmount", &WalletDetailVO::usdFreezeAmount, kUsd),
    moneyField(u"usdMarginAmount", &WalletDetailVO::usdMarginAmount, kUsd),
    moneyField(u"usdAvailableBalance", &WalletDetailVO::usdAvailableBalance, kUsd),
    moneyField(u"usdFloatingPnl", &WalletDetailVO::usdFloatingPnl, kUsd),
};

} // namespace

WalletAccount WalletDetailVO::account(CoinType coin) const
{
    if (coin == CoinType::usd)
        return {coinOf(coin), usdAmount, usdFreezeAmount, usdMarginAmount, usdAvailableBalance, usdFloatingPnl};
    return {coinOf(coin), amount, freezeAmount, marginAmount, availableBalance, floatingPnl};
}

WalletDetailVO WalletDetailVO::fromJson(const JsonObject &json)
{
    return readFields<WalletDetailVO>(kWalletDetailVOFields, json);
}

JsonObject WalletDetailVO::toJson() const
{
    return writeFields(kWalletDetailVOFields, *this);
}

} // namespace tavrin
