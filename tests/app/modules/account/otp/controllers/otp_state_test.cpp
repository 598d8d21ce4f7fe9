/*
 * Drives OtpState against the local back end and checks both its observable values and the
 * requests that reach the server. The fixture builds the state after the base set-up, because it
 * needs the registered ApiProvider, and then turns request recording on; operations() reduces the
 * record to operation names that the tests compare in order. Where a call must send nothing, a
 * known request follows it and has to be the next one recorded. Time is moved by hand through the
 * fixture's clock, so countdown values are exact.
 */
#include "app/modules/account/otp/controllers/otp_state.h"

#include "app/services/global/account_backend_fixture.h"
#include "app/utils/json/json_parser.h"

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;

// One flow's code state against the local back end, on virtual time.
class OtpStateTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        state = std::make_shared<OtpState>(registered<ApiProvider>());
        backend.recordRequests(true);
    }

    // The operations received (the part after "/app-api/v1/"), in order.
    QStringList operations() const
    {
        QStringList paths;
        for (const BackendRequest &request : backend.receivedRequests()) {
            // The search drops anything in front of the marker and skips paths without it, for
            // which indexOf gives -1. The marker is 12 characters long, so
            // "/app-api/v1/auth/send-captcha" becomes "auth/send-captcha".
            const qsizetype at = request.path.indexOf(QStringLiteral("/app-api/v1/"));
            if (at >= 0)
                paths << request.path.mid(at + 12);
        }
        return paths;
    }

    std::shared_ptr<OtpState> state;
};

TEST_F(OtpStateTest, TheCountdownReadsSixtyAfterASendOneInItsLastSecondAndFreesResendAtSixty)
{
    state->email = QStringLiteral("new-user@example.com");
    runTask(state->resend());
    EXPECT_EQ(state->countdown()(), 60);
    EXPECT_TRUE(state->isCounting()());
    clock.advanceBy(59s);
    // 59 of the 60 seconds have passed, so 60 - 59 = 1 is left and a resend is still held back.
    EXPECT_EQ(state->countdown()(), 1);
    EXPECT_TRUE(state->isCounting()());
    // A resend while it counts sends nothing; the next send is the barrier.
    runTask(state->resend());
    clock.advanceBy(1s);
    // The countdown returns to 60 instead of resting at 0, so 60 is read both when idle and right
    // after a send. isCounting is what tells the two apart.
    EXPECT_EQ(state->countdown()(), 60);
    EXPECT_FALSE(state->isCounting()());
    runTask(state->resend());
    EXPECT_TRUE(state->isCounting()());
    // Three resends but two requests: the one made with a second left would have shown up as a
    // third entry.
    EXPECT_EQ(operations(), QStringList(2, QStringLiteral("auth/send-register-code")));
}

TEST_F(OtpStateTest, AFailedSendLeavesTheCountdownAtSixtyAndResendUsable)
{
    // The demo account is registered already: the sign-up code is refused.
    state->email = backend.settings().demoUser.username;
    // The refusal reaches the caller as an exception, and the countdown must not have started by
    // then, or the user would wait a minute for a code that was never sent.
    EXPECT_ANY_THROW(runTask(state->resend()));
    EXPECT_EQ(state->countdown()(), 60);
    EXPECT_FALSE(state->isCounting()());
    clock.advanceBy(5s);
    // A countdown started by the failed send would read 55 here.
    EXPECT_EQ(state->countdown()(), 60);
}

TEST_F(OtpStateTest, DeferredVerifyKeepsTheTypedCodeWithoutAskingTheServer)
{
    state->purpose = OtpPurpose::accountChange;
    state->deferVerify = true;
    int verifyingChanges = 0;
    // Counting the changes shows that isVerifying was not even switched on and off again, which
    // reading it after the call could not show.
    const Subscription watch = state->isVerifying().subscribe([&](bool) { ++verifyingChanges; });
    EXPECT_TRUE(runTask(state->verifyCode(QStringLiteral("abc 12"))));
    EXPECT_EQ(state->token, QStringLiteral("abc 12"));
    EXPECT_EQ(verifyingChanges, 0);
    // A request sent afterwards is the first the back end sees.
    state->purpose = OtpPurpose::passwordReset;
    state->email = backend.settings().demoUser.username;
    runTask(state->sendCode());
    EXPECT_EQ(operations(), QStringList{QStringLiteral("auth/send-captcha")});
}

TEST_F(OtpStateTest, ASecondCheckWhileOneRunsIsRefusedAndTheFirstKeepsItsToken)
{
    state->purpose = OtpPurpose::passwordReset;
    state->email = backend.settings().demoUser.username;
    // A QCoro task starts running when it is called, so this check is already waiting for the
    // server, with isVerifying set, before the second one begins.
    QCoro::Task<bool> first = state->verifyCode(backend.settings().oneTimeCode);
    EXPECT_TRUE(state->isVerifying()());
    EXPECT_FALSE(runTask(state->verifyCode(backend.settings().oneTimeCode)));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_FALSE(state->isVerifying()());
    EXPECT_FALSE(state->token.isEmpty());
    // One entry, though verifyCode was called twice: the refused call returned false without a
    // request.
    EXPECT_EQ(operations(), QStringList{QStringLiteral("auth/valid-captcha")});
}

TEST_F(OtpStateTest, AWrongCodeFailsAndEndsTheCheck)
{
    state->purpose = OtpPurpose::passwordReset;
    state->email = backend.settings().demoUser.username;
    EXPECT_ANY_THROW(runTask(state->verifyCode(QStringLiteral("000000"))));
    // The flag has to be cleared on the failing path too, since a check made while it is set is
    // refused.
    EXPECT_FALSE(state->isVerifying()());
    EXPECT_TRUE(state->token.isEmpty());
}

TEST_F(OtpStateTest, AnAnswerWithoutDataIsAFailedCheck)
{
    AppConfig::Endpoints scripted = endpoints;
    // Requests now go below "/scripted", where both check operations answer code 0 with no data.
    // The code alone would pass for success, so the missing data is what has to fail the check.
    scripted.api = backend.origin().toString() + QStringLiteral("/scripted");
    applyEndpoints(scripted);
    for (const QString &operation : {QStringLiteral("valid-captcha"), QStringLiteral("verify-register-code")}) {
        backend.routes().add("POST", QStringLiteral("/scripted/app-api/v1/auth/") + operation, [](const BackendRequest &) {
            return BackendResponse::json(JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QString()}});
        });
    }
    for (OtpPurpose purpose : {OtpPurpose::passwordReset, OtpPurpose::registration}) {
        SCOPED_TRACE(otpPurposeText(purpose).toStdString());
        state->purpose = purpose;
        EXPECT_ANY_THROW(runTask(state->verifyCode(QStringLiteral("123456"))));
        EXPECT_FALSE(state->isVerifying()());
        EXPECT_TRUE(state->token.isEmpty());
    }
    applyEndpoints(endpoints);
}

TEST_F(OtpStateTest, EachPurposeSendsAndChecksThroughItsOwnOperations)
{
    const struct {
        OtpPurpose purpose;
        QString send;
        QString check;
    } rows[] = {
        {OtpPurpose::registration, QStringLiteral("auth/send-register-code"), QStringLiteral("auth/verify-register-code")},
        {OtpPurpose::passwordReset, QStringLiteral("auth/send-captcha"), QStringLiteral("auth/valid-captcha")},
        {OtpPurpose::accountChange, QStringLiteral("setting/send-change-new-account-code"),
         QStringLiteral("auth/verify-register-code")},
        {OtpPurpose::deleteAccount, QStringLiteral("auth/send-captcha"), QStringLiteral("auth/valid-captcha")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(otpPurposeText(row.purpose).toStdString());
        backend.clearReceivedRequests();
        // A fresh state for each row, so that a countdown started by one row cannot hold back the
        // send of the next.
        OtpState flow(registered<ApiProvider>());
        flow.purpose = row.purpose;
        // The type picks which contact is sent as the account: with mobile it is the number, sent
        // with type 1, and the e-mail address stays unused.
        flow.type = LoginType::mobile;
        flow.email = QStringLiteral("unused@example.com");
        flow.mobile = QStringLiteral("+819012345678");
        // Whether the server accepts does not matter here, only where it goes.
        try {
            runTask(flow.sendCode());
        } catch (const std::exception &) {
        }
        try {
            runTask(flow.verifyCode(QStringLiteral("123456")));
        } catch (const std::exception &) {
        }
        // This has to end the test on a mismatch, because the bodies at index 0 and 1 are read
        // next.
        ASSERT_EQ(operations(), (QStringList{row.send, row.check}));
        const QList<BackendRequest> &sent = backend.receivedRequests();
        const JsonObject send = Json::parse(QByteArrayView(sent.at(0).body)).asObject();
        EXPECT_EQ(send.value(u"account").asString(), QStringLiteral("+819012345678"));
        EXPECT_EQ(send.value(u"type").asNumber().toInt64().value_or(-1), 1);
        const JsonObject check = Json::parse(QByteArrayView(sent.at(1).body)).asObject();
        EXPECT_EQ(check.value(u"code").asString(), QStringLiteral("123456"));
        EXPECT_EQ(check.value(u"account").asString(), QStringLiteral("+819012345678"));
    }
}

} // namespace
} // namespace tavrin
