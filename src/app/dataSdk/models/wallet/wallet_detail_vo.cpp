#include "app/dataSdk/models/wallet/wallet_detail_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kWalletDetailVOFields{
    field(u"walletNumber", &WalletDetailVO::walletNumber),
    field(u"amount", &WalletDetailVO::amount),
    field(u"freezeAmount", &WalletDetailVO::freezeAmount),
    field(u"marginAmount", &WalletDetailVO::marginAmount),
    field(u"availableBalance", &WalletDetailVO::availableBalance),
    field(u"floatingPnl", &WalletDetailVO::floatingPnl),
    field(u"usdAmount", &WalletDetailVO::usdAmount),
    field(u"usdFreezeAmount", &WalletDetailVO::usdFreezeAmount),
    field(u"usdMarginAmount", &WalletDetailVO::usdMarginAmount),
    field(u"usdAvailableBalance", &WalletDetailVO::usdAvailableBalance),
    field(u"usdFloatingPnl", &WalletDetailVO::usdFloatingPnl),
};

} // namespace

WalletDetailVO WalletDetailVO::fromJson(const JsonObject &json)
{
    return readFields<WalletDetailVO>(kWalletDetailVOFields, json);
}

JsonObject WalletDetailVO::toJson() const
{
    return writeFields(kWalletDetailVOFields, *this);
}

} // namespace tavrin
