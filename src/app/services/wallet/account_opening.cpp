/*
 * Turns the opening flags and the two review-stage records into one status, a step number and a
 * fail reason. Nothing is stored, so each answer follows the fields as they are at the call. The
 * checks run in order and the first match wins, so moving one changes the result.
 */
#include "app/services/wallet/account_opening.h"

#include "app/dataSdk/enums/stage_code_enum.h"

namespace tavrin {

namespace {

bool hasStatus(const std::shared_ptr<const UserStageInfoVO> &stage, StageStatusEnum status)
{
    return stage && holds(stage->status, status);
}

bool hasCode(const std::shared_ptr<const UserStageInfoVO> &stage, QStringView code)
{
    return stage && stage->code == code;
}

} // namespace

GetWayOpenAccountStatus AccountOpening::openAccountStatus() const
{
    using Way = GetWayOpenAccountStatus;
    // Comes before the old-user check, so an old user with both flags opened but no bank card
    // still gets notBindBank.
    if (accountOpenStatus == OpenStatusEnum::opened && kycOpenStatus == OpenStatusEnum::opened)
        return bindBank ? Way::opened : Way::notBindBank;
    if (oldUser)
        return Way::opened;
    if (hasStatus(kycStage, StageStatusEnum::unsubmitted) && hasStatus(accountStage, StageStatusEnum::unsubmitted))
        return Way::unopen;
    // Wins over a failure: a returned identity stage with the account stage unsubmitted at first
    // review gives unopen, not openFail.
    if (hasStatus(accountStage, StageStatusEnum::unsubmitted) && hasCode(accountStage, value(StageCodeEnum::firstReview)))
        return Way::unopen;
    if (hasStatus(kycStage, StageStatusEnum::returned) || hasStatus(accountStage, StageStatusEnum::returned))
        return Way::openFail;
    // Also the answer when both stage records are absent and no earlier check matched.
    return Way::pending;
}

bool AccountOpening::kycCompleted() const
{
    return kycOpenStatus == OpenStatusEnum::opened && hasStatus(kycStage, StageStatusEnum::approved);
}

bool AccountOpening::accountStageCompleted() const
{
    return accountOpenStatus == OpenStatusEnum::opened || hasStatus(accountStage, StageStatusEnum::approved);
}

int AccountOpening::currentStageOrder() const
{
    if (!kycCompleted())
        return 0;
    if (hasStatus(accountStage, StageStatusEnum::pending) && hasCode(accountStage, value(StageCodeEnum::firstReview)))
        return 1;
    // The status does not count here, unlike in the first review, which has to be pending to give
    // 1.
    if (hasCode(accountStage, value(StageCodeEnum::secondReview)))
        return 2;
    return 0;
}

QString AccountOpening::failReason() const
{
    // A match proves the record is there, so it can be read without another check.
    if (hasStatus(kycStage, StageStatusEnum::returned))
        return kycStage->remark.value_or(QString());
    if (hasStatus(accountStage, StageStatusEnum::returned))
        return accountStage->remark.value_or(QString());
    return {};
}

} // namespace tavrin
