#pragma once

#include "app/data/model/trade/get_way_open_account_status.h"
#include "app/dataSdk/enums/open_status_enum.h"
#include "app/dataSdk/models/user/user_stage_info_vo.h"

#include <QString>

#include <memory>

namespace tavrin {

// Where the user stands in opening the trading account, decided from the
// wallet service's fields at one moment: what the screens ask before
// trading, transferring or opening an account-bound page. Review-stage
// statuses: 1 passed, 3 failed, 4 still to be filled in. An absent stage
// record matches no status.
struct AccountOpening {
    OpenStatusEnum accountOpenStatus = OpenStatusEnum::unopened;
    OpenStatusEnum kycOpenStatus = OpenStatusEnum::unopened;
    bool bindBank = false;
    bool oldUser = false;
    std::shared_ptr<const UserStageInfoVO> kycStage;
    std::shared_ptr<const UserStageInfoVO> accountStage;

    // Never def: opened, notBindBank, unopen, openFail or pending.
    GetWayOpenAccountStatus openAccountStatus() const;
    bool isOpenAccount() const { return openAccountStatus() == GetWayOpenAccountStatus::opened; }
    bool kycCompleted() const;
    bool accountStageCompleted() const;
    bool allCompleted() const { return kycCompleted() && accountStageCompleted(); }
    // The review step the progress view highlights: 0, 1 or 2.
    int currentStageOrder() const;
    // The reviewer's reason of a failed stage (identity first), or an
    // empty text.
    QString failReason() const;
};

} // namespace tavrin
