#include "app/services/wallet/account_opening.h"

#include "app/dataSdk/enums/stage_code_enum.h"

namespace tavrin {

namespace {

constexpr qint64 kPassed = 1;
constexpr qint64 kFailed = 3;
constexpr qint64 kToFill = 4;

bool hasStatus(const std::shared_ptr<const UserStageInfoVO> &stage, qint64 status)
{
    return stage && stage->status == status;
}

bool hasCode(const std::shared_ptr<const UserStageInfoVO> &stage, QStringView code)
{
    return stage && stage->code == code;
}

} // namespace

GetWayOpenAccountStatus AccountOpening::openAccountStatus() const
{
    using Way = GetWayOpenAccountStatus;
    if (accountOpenStatus == OpenStatusEnum::opened && kycOpenStatus == OpenStatusEnum::opened)
        return bindBank ? Way::opened : Way::notBindBank;
    if (oldUser)
        return Way::opened;
    if (hasStatus(kycStage, kToFill) && hasStatus(accountStage, kToFill))
        return Way::unopen;
    if (hasStatus(accountStage, kToFill) && hasCode(accountStage, value(StageCodeEnum::firstReview)))
        return Way::unopen;
    if (hasStatus(kycStage, kFailed) || hasStatus(accountStage, kFailed))
        return Way::openFail;
    return Way::pending;
}

bool AccountOpening::kycCompleted() const
{
    return kycOpenStatus == OpenStatusEnum::opened && hasStatus(kycStage, kPassed);
}

bool AccountOpening::accountStageCompleted() const
{
    return accountOpenStatus == OpenStatusEnum::opened || hasStatus(accountStage, kPassed);
}

int AccountOpening::currentStageOrder() const
{
    if (!kycCompleted())
        return 0;
    if (hasStatus(accountStage, 0) && hasCode(accountStage, value(StageCodeEnum::firstReview)))
        return 1;
    if (hasCode(accountStage, value(StageCodeEnum::secondReview)))
        return 2;
    return 0;
}

QString AccountOpening::failReason() const
{
    if (hasStatus(kycStage, kFailed))
        return kycStage->remark.value_or(QString());
    if (hasStatus(accountStage, kFailed))
        return accountStage->remark.value_or(QString());
    return {};
}

} // namespace tavrin
