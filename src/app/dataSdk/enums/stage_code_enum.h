#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// A stage of the account-opening review; its wire value is text.
enum class StageCodeEnum { kyc, firstReview, secondReview, riskReview, complianceReview, tavrinContractReview, clearerContractReview };

template <>
struct EnumTraits<StageCodeEnum> {
    static constexpr QStringView typeName = u"StageCodeEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        LabelledMember<StageCodeEnum, QStringView>{StageCodeEnum::kyc, u"kyc", u"KYC", u"KYC审核"},
        LabelledMember<StageCodeEnum, QStringView>{StageCodeEnum::firstReview, u"firstReview", u"FIRST_REVIEW", u"一审"},
        LabelledMember<StageCodeEnum, QStringView>{StageCodeEnum::secondReview, u"secondReview", u"SECOND_REVIEW", u"二审"},
        LabelledMember<StageCodeEnum, QStringView>{StageCodeEnum::riskReview, u"riskReview", u"RISK_REVIEW", u"风险审核"},
        LabelledMember<StageCodeEnum, QStringView>{StageCodeEnum::complianceReview, u"complianceReview", u"COMPLIANCE_REVIEW", u"合规审核"},
        LabelledMember<StageCodeEnum, QStringView>{StageCodeEnum::tavrinContractReview, u"tavrinContractReview", u"TAVRIN_CONTRACT_REVIEW", u"tavrin合约审核"},
        LabelledMember<StageCodeEnum, QStringView>{StageCodeEnum::clearerContractReview, u"clearerContractReview", u"CLEARER_CONTRACT_REVIEW", u"结算结构合约审核"},
    };
};
static_assert(inDeclarationOrder<StageCodeEnum>());

} // namespace tavrin
