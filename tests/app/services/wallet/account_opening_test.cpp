/*
 * Checks how the facts of an account opening (two open flags, the bank card, the old-user mark and
 * two optional stage records) turn into a status, a stage order, completion flags and a fail
 * reason. The tests build AccountOpening values straight from table rows, so no service or back
 * end takes part. A row writes a stage as a Stage literal, and opening() passes it through
 * record(), which yields a shared record or null. Many rows hold facts to which two rules could
 * apply, so the tables fix precedence as well as results.
 */
#include "app/services/wallet/account_opening.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tavrin {
namespace {

using Way = GetWayOpenAccountStatus;
constexpr auto opened = OpenStatusEnum::opened;
constexpr auto unopened = OpenStatusEnum::unopened;

// A stage record; no status of -1 stands for an absent record.
struct Stage {
    // Has to be negative, because 0 is a real status: {} in a row becomes a null record, while {0}
    // becomes a present one.
    qint64 status = -1;
    const char *code = nullptr;
    const char *remark = nullptr;
};

std::shared_ptr<const UserStageInfoVO> record(const Stage &stage)
{
    if (stage.status < 0)
        return nullptr;
    auto info = std::make_shared<UserStageInfoVO>();
    // The rows use bare numbers; their names show 1 as passed, 3 as failed and 4 as still to fill
    // in.
    info->status = WireEnum<StageStatusEnum>(stage.status);
    if (stage.code)
        info->code = QString::fromLatin1(stage.code);
    if (stage.remark)
        info->remark = QString::fromUtf8(stage.remark);
    return info;
}

// The flags come account first, the stages identity first. Both pairs share a type, so a swapped
// pair still compiles.
AccountOpening opening(OpenStatusEnum account, OpenStatusEnum kyc, bool bindBank, bool oldUser, Stage kycStage,
                       Stage accountStage)
{
    return AccountOpening{.accountOpenStatus = account,
                          .kycOpenStatus = kyc,
                          .bindBank = bindBank,
                          .oldUser = oldUser,
                          .kycStage = record(kycStage),
                          .accountStage = record(accountStage)};
}

// The rules in order: the first that applies decides.
TEST(AccountOpeningTest, OpenAccountStatusTakesTheFirstRuleThatApplies)
{
    // An old user without a card still counts as opened, while two open flags without a card give
    // notBindBank. A row that no rule matches ends as pending.
    const struct {
        const char *name;
        AccountOpening facts;
        Way way;
    } cases[] = {
        {"open with a card", opening(opened, opened, true, false, {}, {}), Way::opened},
        {"open without a card", opening(opened, opened, false, false, {}, {}), Way::notBindBank},
        {"open beats a failed stage", opening(opened, opened, true, false, {3}, {3}), Way::opened},
        {"only the account open", opening(opened, unopened, true, false, {}, {}), Way::pending},
        {"an old user not opened", opening(unopened, unopened, false, true, {3}, {}), Way::opened},
        {"an old user, identity open, no card", opening(unopened, opened, false, true, {}, {}), Way::opened},
        {"both stages to fill in", opening(unopened, unopened, false, false, {4}, {4}), Way::unopen},
        {"first review to fill in, no identity stage", opening(unopened, unopened, false, false, {}, {4, "FIRST_REVIEW"}),
         Way::unopen},
        {"second review to fill in", opening(unopened, unopened, false, false, {}, {4, "SECOND_REVIEW"}), Way::pending},
        {"identity to fill in alone", opening(unopened, unopened, false, false, {4}, {}), Way::pending},
        {"identity failed", opening(unopened, unopened, false, false, {3, nullptr, "blurred"}, {}), Way::openFail},
        {"account review failed", opening(unopened, unopened, false, false, {1}, {3, "SECOND_REVIEW"}), Way::openFail},
        {"to fill in beats failed", opening(unopened, unopened, false, false, {3}, {4, "FIRST_REVIEW"}), Way::unopen},
        {"no records at all", opening(unopened, unopened, false, false, {}, {}), Way::pending},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.facts.openAccountStatus(), c.way);
        // With both flags open but no card this must be false, and for an old user with neither
        // flag it must be true.
        EXPECT_EQ(c.facts.isOpenAccount(), c.way == Way::opened);
    }
}

// The review stage gives an order only once identity is complete: the first two rows hold the same
// FIRST_REVIEW record as the third, yet yield 0 instead of 1. Completion does not need that order,
// as an opened account without a stage record is complete at order 0.
TEST(AccountOpeningTest, StageOrderAndCompletion)
{
    const struct {
        const char *name;
        AccountOpening facts;
        bool kycCompleted;
        bool accountCompleted;
        int order;
    } cases[] = {
        {"identity opened but its stage not passed", opening(unopened, opened, false, false, {0}, {0, "FIRST_REVIEW"}),
         false, false, 0},
        {"identity stage passed but not opened", opening(unopened, unopened, false, false, {1}, {0, "FIRST_REVIEW"}),
         false, false, 0},
        {"in the first review", opening(unopened, opened, false, false, {1}, {0, "FIRST_REVIEW"}), true, false, 1},
        {"the first review at another status", opening(unopened, opened, false, false, {1}, {2, "FIRST_REVIEW"}), true,
         false, 0},
        {"in the second review", opening(unopened, opened, false, false, {1}, {2, "SECOND_REVIEW"}), true, false, 2},
        {"the second review passed", opening(unopened, opened, false, false, {1}, {1, "SECOND_REVIEW"}), true, true, 2},
        {"a stage without a code", opening(unopened, opened, false, false, {1}, {0}), true, false, 0},
        {"no account stage, account opened", opening(opened, opened, false, false, {1}, {}), true, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.facts.kycCompleted(), c.kycCompleted);
        EXPECT_EQ(c.facts.accountStageCompleted(), c.accountCompleted);
        // Derived from the two columns, so allCompleted() is held to be exactly their conjunction.
        EXPECT_EQ(c.facts.allCompleted(), c.kycCompleted && c.accountCompleted);
        EXPECT_EQ(c.facts.currentStageOrder(), c.order);
    }
}

// A remark counts only at status 3: "fine" at 1, "to do" at 4 and "waiting" at 0 are not returned.
// An empty reason therefore does not mean that nothing failed.
TEST(AccountOpeningTest, FailReasonIsTheFailedStagesRemarkIdentityFirst)
{
    const struct {
        Stage kyc;
        Stage account;
        const char *reason;
    } cases[] = {
        {{3, nullptr, "photo blurred"}, {3, nullptr, "address missing"}, "photo blurred"},
        {{3}, {3, nullptr, "address missing"}, ""}, // the identity stage failed without saying why
        {{1, nullptr, "fine"}, {3, nullptr, "address missing"}, "address missing"},
        {{4, nullptr, "to do"}, {0, nullptr, "waiting"}, ""},
        {{}, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(opening(unopened, unopened, false, false, c.kyc, c.account).failReason(), QString::fromUtf8(c.reason));
    }
}

} // namespace
} // namespace tavrin
