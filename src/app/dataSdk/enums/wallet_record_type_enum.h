/*
 * Numbers the wallet ledger record types 0 to 9, each with a name and a Chinese label.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The type of a wallet ledger record.
enum class WalletRecordTypeEnum {
    withdrawalConfirm,
    // The label in the table is 存款, a deposit.
    balanceAdjustment,
    openFee,
    closeFee,
    fundingFee,
    // The commissions paid out of trading (分佣) are types of their own, apart from the handling
    // fees openFee and closeFee.
    commissionOpen,
    commissionClose,
    // The two profit-share types are opposite sides: this one is labelled as the copier's payment,
    // profitSharePilot as the pilot's reward.
    profitSharePartner,
    profitSharePilot,
    positionPnl,
};

template <>
struct EnumTraits<WalletRecordTypeEnum> {
    using E = WalletRecordTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"WalletRecordTypeEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        M{E::withdrawalConfirm, u"withdrawalConfirm", 0, u"提款"},
        M{E::balanceAdjustment, u"balanceAdjustment", 1, u"存款"},
        M{E::openFee, u"openFee", 2, u"开仓手续费"},
        M{E::closeFee, u"closeFee", 3, u"平仓手续费"},
        M{E::fundingFee, u"fundingFee", 4, u"仓息"},
        M{E::commissionOpen, u"commissionOpen", 5, u"开仓分佣"},
        M{E::commissionClose, u"commissionClose", 6, u"平仓分佣"},
        M{E::profitSharePartner, u"profitSharePartner", 7, u"共航者繳付"},
        M{E::profitSharePilot, u"profitSharePilot", 8, u"領航員獎勵"},
        M{E::positionPnl, u"positionPnl", 9, u"盈亏"},
    };
};
static_assert(inDeclarationOrder<WalletRecordTypeEnum>());

} // namespace tavrin
