#include "app/dataSdk/models/wallet/wallet_detail_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

WalletDetailVO WalletDetailVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return WalletDetailVO{
        .walletNumber = r.text(u"walletNumber"),
        .amount = r.decimal(u"amount"),
        .freezeAmount = r.decimal(u"freezeAmount"),
        .marginAmount = r.decimal(u"marginAmount"),
        .availableBalance = r.decimal(u"availableBalance"),
        .floatingPnl = r.decimal(u"floatingPnl"),
        .usdAmount = r.decimal(u"usdAmount"),
        .usdFreezeAmount = r.decimal(u"usdFreezeAmount"),
        .usdMarginAmount = r.decimal(u"usdMarginAmount"),
        .usdAvailableBalance = r.decimal(u"usdAvailableBalance"),
        .usdFloatingPnl = r.decimal(u"usdFloatingPnl"),
    };
}

JsonObject WalletDetailVO::toJson() const
{
    ModelWriter w;
    w.text(u"walletNumber", walletNumber)
        .decimal(u"amount", amount)
        .decimal(u"freezeAmount", freezeAmount)
        .decimal(u"marginAmount", marginAmount)
        .decimal(u"availableBalance", availableBalance)
        .decimal(u"floatingPnl", floatingPnl)
        .decimal(u"usdAmount", usdAmount)
        .decimal(u"usdFreezeAmount", usdFreezeAmount)
        .decimal(u"usdMarginAmount", usdMarginAmount)
        .decimal(u"usdAvailableBalance", usdAvailableBalance)
        .decimal(u"usdFloatingPnl", usdFloatingPnl);
    return w.object();
}

} // namespace tavrin
