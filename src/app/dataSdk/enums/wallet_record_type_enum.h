#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The type of a wallet ledger record.
enum class WalletRecordTypeEnum { withdrawalConfirm, balanceAdjustment, openFee, closeFee, fundingFee, commissionOpen, commissionClose, profitSharePartner, profitSharePilot, positionPnl };

template <>
struct EnumTraits<WalletRecordTypeEnum> {
    static constexpr QStringView typeName = u"WalletRecordTypeEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        LabelledMember<WalletRecordTypeEnum>{WalletRecordTypeEnum::withdrawalConfirm, u"withdrawalConfirm", 0, u"提款"},
        LabelledMember<WalletRecordTypeEnum>{WalletRecordTypeEnum::balanceAdjustment, u"balanceAdjustment", 1, u"存款"},
        LabelledMember<WalletRecordTypeEnum>{WalletRecordTypeEnum::openFee, u"openFee", 2, u"开仓手续费"},
        LabelledMember<WalletRecordTypeEnum>{WalletRecordTypeEnum::closeFee, u"closeFee", 3, u"平仓手续费"},
        LabelledMember<WalletRecordTypeEnum>{WalletRecordTypeEnum::fundingFee, u"fundingFee", 4, u"仓息"},
        LabelledMember<WalletRecordTypeEnum>{WalletRecordTypeEnum::commissionOpen, u"commissionOpen", 5, u"开仓分佣"},
        LabelledMember<WalletRecordTypeEnum>{WalletRecordTypeEnum::commissionClose, u"commissionClose", 6, u"平仓分佣"},
        LabelledMember<WalletRecordTypeEnum>{WalletRecordTypeEnum::profitSharePartner, u"profitSharePartner", 7, u"共航者繳付"},
        LabelledMember<WalletRecordTypeEnum>{WalletRecordTypeEnum::profitSharePilot, u"profitSharePilot", 8, u"領航員獎勵"},
        LabelledMember<WalletRecordTypeEnum>{WalletRecordTypeEnum::positionPnl, u"positionPnl", 9, u"盈亏"},
    };
};
static_assert(inDeclarationOrder<WalletRecordTypeEnum>());

} // namespace tavrin
