/*
 * Checks the two steps of QuestionOtpLogic: fetching an account's security question and verifying
 * the answer before the reset page opens. The question comes from the local back end through the
 * older API client, so its requests are real and recorded. The answer is decided in the process by
 * a scripted check, and navigation goes to a flow that only records it. The fixture registers the
 * older client under its tag before a logic is built, since logicFor looks it up there, and it
 * shares the flow and the check with the logic so that tests can script and read them.
 */
#include "app/modules/account/question_otp/controllers/question_otp_logic.h"

#include "app/data/providers/api_provider_old.h"
#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/account/question_otp/controllers/security_answer_check.h"
#include "app/services/global/account_backend_fixture.h"

#include "backend/server/backend_paths.h"

#include <stdexcept>

namespace tavrin {
namespace {

using test::runTask;

// Records where the flow goes.
class RecordingFlow final : public AccountFlowNavigation {
public:
    void back(bool) override { steps << QStringLiteral("back"); }
    QCoro::Task<bool> showOtpSheet(std::shared_ptr<OtpState>) override { co_return false; }
    void pushResetPassword(std::shared_ptr<OtpState> state) override
    {
        steps << QStringLiteral("reset");
        // The state is kept beside the step so that a test can read the token handed to the reset
        // page.
        resetState = std::move(state);
    }
    void pushQuestionOtp(QuestionState) override { steps << QStringLiteral("question"); }
    QCoro::Task<void> openWebPage(QString) override { co_return; }
    void showSuccessSnack(QString) override {}

    QStringList steps;
    std::shared_ptr<OtpState> resetState;
};

// Stands in for the server's answer check: a known answer gives a token,
// any other is refused; `token` may be set to an answer without one.
class ScriptedAnswerCheck final : public SecurityAnswerCheck {
public:
    QCoro::Task<QString> check(LoginType type, QString account, QString answer) override
    {
        // Noted before the decision, so refused answers are recorded too. The last arg call fills
        // account and answer together, so a percent sign in the account is not taken for the
        // answer's place.
        asked << QStringLiteral("%1 %2 %3").arg(loginTypeValue(type)).arg(account, answer);
        if (answer != QStringLiteral("Tokyo"))
            throw std::runtime_error("refused");
        co_return token;
    }
    QStringList asked;
    QString token = QStringLiteral("answer-token");
};

class QuestionOtpLogicTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        DependencyContainer::instance().put<ApiProviderOld>(std::make_shared<ApiProviderOld>(),
                                                            {.tag = ApiProviderOld::containerTag()});
        backend.recordRequests(true);
    }

    std::shared_ptr<QuestionOtpLogic> logicFor(QuestionState account)
    {
        // The flow and the check are shared pointers that the fixture keeps as well: a token
        // changed there is seen by the logic, and the steps can be read after it has run.
        return std::make_shared<QuestionOtpLogic>(
            std::move(account),
            QuestionOtpLogic::Services{
                DependencyContainer::instance().find<ApiProviderOld>(ApiProviderOld::containerTag()),
                registered<ApiProvider>(), flow, check});
    }

    static QString questionPrefix(const QString &action)
    {
        // The account follows as the last part of the path, so the prefix ends in a slash.
        return BackendPaths::app() + QStringLiteral("/api/mob/ucenter/user/") + action + QLatin1Char('/');
    }

    std::shared_ptr<RecordingFlow> flow = std::make_shared<RecordingFlow>();
    std::shared_ptr<ScriptedAnswerCheck> check = std::make_shared<ScriptedAnswerCheck>();
};

TEST_F(QuestionOtpLogicTest, APhoneAccountIsLookedUpInItsPlusFormOnThePhonePath)
{
    const DemoUser &user = backend.settings().demoUser;
    // Without the plus in the demo number the test could not show that the plus survives the trip.
    ASSERT_TRUE(user.mobile.startsWith(QLatin1Char('+')));
    // The e-mail address is a decoy: a lookup that took the wrong contact would put it in the
    // path.
    const auto logic = logicFor({LoginType::mobile, QStringLiteral("ignored@example.com"), user.mobile});
    runTask(logic->getQuestion());
    EXPECT_EQ(logic->question()(), user.securityQuestion);
    ASSERT_EQ(backend.receivedRequests().size(), 1);
    const BackendRequest &request = backend.receivedRequests().constFirst();
    // The encoded path is decoded first, so a plus sent as it is and one sent as "%2B" compare
    // alike.
    EXPECT_EQ(QUrl::fromPercentEncoding(request.encodedPath.toUtf8()),
              questionPrefix(QStringLiteral("getPasswordQuestionByPhoneNumber")) + user.mobile);
}

TEST_F(QuestionOtpLogicTest, AnUnknownAccountOrAnAnswerOfAnotherShapeKeepsTheQuestion)
{
    const QString prefix = questionPrefix(QStringLiteral("getPasswordQuestionByEmail"));
    // The first five rows each spoil one thing a usable answer has: data that is an object, a
    // single entry in it, text in that entry, data at all, and an object around it.
    const struct {
        const char *name;
        QString body;
    } shapes[] = {
        {"data is a list", QStringLiteral(R"({"code":0,"message":"","success":true,"data":["q"]})")},
        {"data has two entries", QStringLiteral(R"({"code":0,"message":"","success":true,"data":{"a":"q","b":"r"}})")},
        {"the entry is no text", QStringLiteral(R"({"code":0,"message":"","success":true,"data":{"a":7}})")},
        {"data is missing", QStringLiteral(R"({"code":0,"message":"","success":true})")},
        {"not an object", QStringLiteral(R"("question")")},
        {"refused", QStringLiteral(R"({"code":404,"message":"No such account","success":false,"data":{"question":""}})")},
    };
    QString body;
    // The route reads body by reference, so one route gives a different answer in each pass of the
    // loop. The string has to live as long as requests are made to it.
    backend.routes().addFallback(prefix + QStringLiteral("shape"), [&body](const BackendRequest &) {
        return BackendResponse{200, "application/json", body.toUtf8()};
    });
    // The demo account's question first, so that "kept" is visible.
    const auto logic = logicFor({LoginType::email, backend.settings().demoUser.username, QString()});
    runTask(logic->getQuestion());
    ASSERT_FALSE(logic->question()().isEmpty());
    const QString shown = logic->question()();
    for (const auto &shape : shapes) {
        SCOPED_TRACE(shape.name);
        body = shape.body;
        // A new logic starts with no question, so an empty one afterwards shows that nothing was
        // taken from the body. The first logic then asks again for its own account and must end
        // with the same text.
        const auto other = logicFor({LoginType::email, QStringLiteral("shape@example.com"), QString()});
        runTask(other->getQuestion());
        EXPECT_TRUE(other->question()().isEmpty());
        runTask(logic->getQuestion());
        EXPECT_EQ(logic->question()(), shown);
    }
}

TEST_F(QuestionOtpLogicTest, OnlyAConfirmedAnswerWithATokenOpensTheResetPage)
{
    const QuestionState account{LoginType::mobile, QString(), QStringLiteral("+819000000000")};
    const struct {
        const char *name;
        QString answer;
        QString token;
        QStringList steps;
    } rows[] = {
        {"refused", QStringLiteral("Osaka"), QStringLiteral("answer-token"), {}},
        {"no token", QStringLiteral("Tokyo"), QString(), {}},
        {"confirmed", QStringLiteral("Tokyo"), QStringLiteral("answer-token"), {QStringLiteral("back"), QStringLiteral("reset")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The flow is shared by the rows, so its steps are cleared for each one.
        flow->steps.clear();
        check->token = row.token;
        const auto logic = logicFor(account);
        // The scripted check throws for "Osaka". The logic has to catch that itself, because an
        // exception out of runTask would fail the test.
        runTask(logic->verify(row.answer));
        // The order counts: the flow goes back first and opens the reset page second.
        EXPECT_EQ(flow->steps, row.steps);
        EXPECT_EQ(check->asked.constLast(), QStringLiteral("1 +819000000000 ") + row.answer);
    }
    // The step lists above show that only the last row reached the reset page, so this state comes
    // from the confirmed answer.
    ASSERT_NE(flow->resetState, nullptr);
    EXPECT_EQ(flow->resetState->token, QStringLiteral("answer-token"));
    EXPECT_EQ(flow->resetState->purpose, OtpPurpose::registration); // a fresh state: defaults but the token
}

} // namespace
} // namespace tavrin
