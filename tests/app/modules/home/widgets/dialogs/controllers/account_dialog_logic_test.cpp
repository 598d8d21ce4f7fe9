/*
 * Checks the account dialog's controller: the two-factor switch, contact changes and the texts it
 * derives. A switch change shows at once, goes to the server, and is put back in the controller,
 * the user store and the settings controller if the server refuses or fails. Most tests run one
 * task to its end, while the overlapping changes are launched together and awaited as a pair.
 */
#include "app/modules/home/widgets/dialogs/controllers/account_dialog_logic.h"

#include "app/modules/home/widgets/dialogs/controllers/account_dialog_backend_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using AccountDialogLogicTest = test::AccountDialogBackendFixture;

TEST_F(AccountDialogLogicTest, TurningTwoFactorOnSendsTheNineSwitchesAndStoresIt)
{
    auto logic = makeLogic();
    EXPECT_FALSE(logic->twoStep()());
    EXPECT_EQ(test::runTask(logic->setTwoFactorEnabled(true)), std::optional<bool>(true));
    ASSERT_EQ(securityBodies().size(), 1);
    // The body is compared as exact text, so key order matters too. addFriend, publicTrading and
    // verificationFriend are true from the fixture's stored values, twoStep is the new value, and
    // the five switches never stored go out as false.
    EXPECT_EQ(QString::fromUtf8(securityBodies().front()),
              QStringLiteral(R"({"addFriend":true,"friendSearch":false,"isQuestionCompleted":false,"publicEmail":false,)"
                             R"("publicInfo":false,"publicTrading":true,"publicTradingHistory":false,"twoStep":true,)"
                             R"("verificationFriend":true})"));
    EXPECT_TRUE(logic->twoStep()());
    EXPECT_TRUE(storedTwoStep());
    EXPECT_TRUE(settings->twoStep()()) << "the security page shows the new value";
}

TEST_F(AccountDialogLogicTest, ARefusalOrAFailurePutsTheSwitchAndTheStoredFlagBack)
{
    // The two ways to fail: a well-formed envelope that says no, and an HTTP error without a
    // usable body.
    const std::vector<std::function<BackendResponse(const BackendRequest &)>> answers = {
        [](const BackendRequest &) { return oldEnvelope(false); },
        [](const BackendRequest &) { return BackendResponse::json(JsonObject{}, 500); }};
    for (const auto &answer : answers) {
        answerOldApiWith(answer);
        auto logic = makeLogic();
        bool seenOn = false;
        // seenOn latches, because the switch is back to false by the time the task ends and the
        // brief true would otherwise be missed. The subscription is kept in a variable so that it
        // lasts through the change.
        const Subscription watching = logic->twoStep().subscribe([&](const bool &on) { seenOn = seenOn || on; });
        // A refusal yields a real false. An empty optional is reserved for a controller that has
        // gone away, as a later test shows.
        EXPECT_EQ(test::runTask(logic->setTwoFactorEnabled(true)), std::optional<bool>(false));
        EXPECT_TRUE(seenOn) << "the switch moves at once";
        EXPECT_FALSE(logic->twoStep()());
        EXPECT_FALSE(storedTwoStep());
        EXPECT_FALSE(settings->twoStep()()) << "the security page shows the restored value";
    }
}

struct QuickToggleCase {
    const char *name;
    // Which of the two requests the server refuses: the one turning it on
    // (sent first) or the one turning it off.
    bool refuseOn;
    bool finalValue;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes, so
// it must stay in the struct's namespace.
void PrintTo(const QuickToggleCase &c, std::ostream *out) { *out << c.name; }

class AccountDialogQuickToggleTest : public AccountDialogLogicTest,
                                     public ::testing::WithParamInterface<QuickToggleCase> {};

// On and off again before either answer: two requests, and the refused one
// puts back exactly the value it replaced.
TEST_P(AccountDialogQuickToggleTest, EachChangePutsBackItsOwnValue)
{
    const QuickToggleCase &c = GetParam();
    answerOldApiWith([refuseOn = c.refuseOn](const BackendRequest &request) {
        const bool turningOn = Json::parse(QByteArrayView(request.body)).asObject().value(QStringLiteral("twoStep")).asBool();
        // The request's own twoStep value picks the reply, so arrival order does not matter. With
        // refuseOn true, the on request gives true != true and is refused, while the off request
        // gives false != true and succeeds. With refuseOn false it is the other way round.
        return oldEnvelope(turningOn != refuseOn);
    });
    auto logic = makeLogic();
    // Both changes start before the test waits, so the second replaces the true set by the first.
    // If on is refused the end value is false; if off is refused, its replaced value true comes
    // back.
    const auto on = launch(logic->setTwoFactorEnabled(true));
    const auto off = launch(logic->setTwoFactorEnabled(false));
    ASSERT_TRUE(test::waitUntil([&] { return *on && *off; }));
    EXPECT_EQ(backend.receivedRequests().size(), 2);
    EXPECT_EQ(logic->twoStep()(), c.finalValue);
    EXPECT_EQ(storedTwoStep(), c.finalValue);
}

// The names become part of the test names, so they must be unique and contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Refusals, AccountDialogQuickToggleTest,
                         ::testing::Values(QuickToggleCase{"OnRefused", true, false},
                                           QuickToggleCase{"OffRefused", false, true}),
                         [](const ::testing::TestParamInfo<QuickToggleCase> &info) { return std::string(info.param.name); });

TEST_F(AccountDialogLogicTest, AnAnswerAfterTheViewWentAwayStillRestoresTheStoredFlag)
{
    answerOldApiWith([](const BackendRequest &) { return oldEnvelope(false); });
    auto logic = makeLogic();
    // A QCoro task starts running when it is called, so the change is already under way when the
    // controller is released below. The stored flag must still be restored, although the result is
    // empty.
    auto pending = logic->setTwoFactorEnabled(true);
    logic.reset();
    EXPECT_EQ(test::runTask(std::move(pending)), std::nullopt);
    EXPECT_FALSE(storedTwoStep());
}

TEST_F(AccountDialogLogicTest, OnlyAChangedContactStartsTheCodeSheet)
{
    auto logic = makeLogic();
    const struct {
        std::optional<QString> entered;
        LoginType type;
        // A running total, as the counter is not reset between cases: the last two cases open one
        // sheet each, giving 1 and then 2.
        int sheets;
    } cases[] = {{std::nullopt, LoginType::email, 0},
                 {QStringLiteral("   "), LoginType::email, 0},
                 {QStringLiteral(" demo@example.com "), LoginType::email, 0},
                 {QStringLiteral("+8613800000000"), LoginType::mobile, 0},
                 {QStringLiteral("new@example.com"), LoginType::email, 1},
                 {QStringLiteral("demo@example.com"), LoginType::mobile, 2}};
    for (const auto &c : cases) {
        // Input is compared trimmed and against the contact of the same type. The padded email
        // therefore counts as unchanged, while the stored email entered as a mobile counts as new.
        test::runTask(logic->changeContact(c.entered, c.type));
        EXPECT_EQ(sheets->sheets, c.sheets) << qPrintable(c.entered.value_or(QStringLiteral("(none)")));
    }
}

TEST(AccountDialogLogicTexts, RegionDeviceAndContact)
{
    EXPECT_EQ(AccountDialogLogic::region(QStringLiteral("中国"), QStringLiteral("上海")), QStringLiteral("中国 · 上海"));
    // A blank part is dropped together with the separator, so no stray dot is left.
    EXPECT_EQ(AccountDialogLogic::region(QStringLiteral("  "), QStringLiteral("上海")), QStringLiteral("上海"));
    EXPECT_EQ(AccountDialogLogic::region(QString(), QString()), QString());
    EXPECT_EQ(AccountDialogLogic::deviceName(QStringLiteral("desk-7")), QStringLiteral("Linux · desk-7"));
    EXPECT_EQ(AccountDialogLogic::deviceName(QStringLiteral(" ")), QString());
    EXPECT_EQ(AccountDialogLogic::contactChange(QStringLiteral(" a@b.c "), QStringLiteral("x@y.z")),
              std::optional<QString>(QStringLiteral("a@b.c")));
}

TEST_F(AccountDialogLogicTest, TheUserIdIsTheShortIdElseTheUserId)
{
    auto logic = makeLogic();
    EXPECT_EQ(logic->userId(), QStringLiteral("10001"));
    users->updateOne(UserStoreKey::shortId, QStringLiteral("D-88"));
    EXPECT_EQ(logic->userId(), QStringLiteral("D-88"));
    // An empty short id counts as missing, and with the user id cleared as well the result is an
    // empty string.
    users->updateOne(UserStoreKey::shortId, QString());
    users->updateOne(UserStoreKey::id, JsonValue());
    EXPECT_EQ(logic->userId(), QString());
}

} // namespace
} // namespace tavrin
