/*
 * Lists the stages of the account-opening review with text codes in place of numbers, each next to
 * a name and a Chinese label.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// A stage of the account-opening review; its wire value is text.
enum class StageCodeEnum {
    kyc,
    firstReview,
    secondReview,
    riskReview,
    complianceReview,
    tavrinContractReview,
    clearerContractReview,
};

// The value type is QStringView here. WireEnum needs a value that converts to qint64, so it cannot
// wrap this enum.
template <>
struct EnumTraits<StageCodeEnum> {
    using E = StageCodeEnum;
    using M = LabelledMember<E, QStringView>;
    static constexpr QStringView typeName = u"StageCodeEnum";
    static constexpr bool hasLookup = true;
    // Name and code are spelt differently: the member firstReview has the value FIRST_REVIEW.
    static constexpr std::array members{
        M{E::kyc, u"kyc", u"KYC", u"KYC审核"},
        M{E::firstReview, u"firstReview", u"FIRST_REVIEW", u"一审"},
        M{E::secondReview, u"secondReview", u"SECOND_REVIEW", u"二审"},
        M{E::riskReview, u"riskReview", u"RISK_REVIEW", u"风险审核"},
        M{E::complianceReview, u"complianceReview", u"COMPLIANCE_REVIEW", u"合规审核"},
        M{E::tavrinContractReview, u"tavrinContractReview", u"TAVRIN_CONTRACT_REVIEW", u"tavrin合约审核"},
        M{E::clearerContractReview, u"clearerContractReview", u"CLEARER_CONTRACT_REVIEW", u"结算结构合约审核"},
    };
};
static_assert(inDeclarationOrder<StageCodeEnum>());

} // namespace tavrin
