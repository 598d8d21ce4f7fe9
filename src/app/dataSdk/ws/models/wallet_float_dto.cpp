#include "app/dataSdk/ws/models/wallet_float_dto.h"

#include "app/dataSdk/models/money/coin_keys.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kWalletFloatDTOFields{
    field(u"userId", &WalletFloatDTO::userId),
    field(u"walletType", &WalletFloatDTO::walletType),
    moneyField(u"floatProfit", &WalletFloatDTO::floatProfit, KeyedCoin{CoinType::usdt}),
    moneyField(u"usdFloatProfit", &WalletFloatDTO::usdFloatProfit, KeyedCoin{CoinType::usd}),
};

} // namespace

WalletFloatDTO WalletFloatDTO::fromJson(const JsonObject &json)
{
    return readFields<WalletFloatDTO>(kWalletFloatDTOFields, json);
}

JsonObject WalletFloatDTO::toJson() const
{
    return writeFields(kWalletFloatDTOFields, *this);
}

} // namespace tavrin
