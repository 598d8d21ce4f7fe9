/*
 * Tests the token endpoint of a back end that runs inside the test process on a loopback port. The
 * plain fixture posts a form and checks the token set in the answer; the parameterised one
 * inherits it and runs one refusal per row, checking the HTTP status, the code and the shape of
 * the envelope. The server has to listen before the client is made, which SetUp() takes care of.
 */
#include "backend/server/backend_codes.h"
#include "backend/server/backend_server.h"
#include "backend_client.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include <memory>
#include <ostream>

namespace tavrin {
namespace {

using test::BackendAnswer;
using test::HeaderList;

// A password with the characters that form encoding must carry: "+",
// space, "&" and "=".
BackendSettings settingsForTest()
{
    BackendSettings settings = BackendSettings::inProcess();
    settings.demoUser.password = QStringLiteral("p+ss w&rd=1");
    return settings;
}

// Decoding gives back the password set above: %2B is "+", a bare "+" is a space, %26 is "&" and
// %3D is "=", so p%2Bss+w%26rd%3D1 reads p+ss w&rd=1.
const QByteArray goodForm =
    "grant_type=password&username=demo%40tavrin.test&password=p%2Bss+w%26rd%3D1"
    "&captchaId=&captchaCode=&type=1";

const QByteArray formType = "application/x-www-form-urlencoded";

class OAuthTokenEndpointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 means that listening failed; an assertion that fails in SetUp() keeps the test
        // body from running.
        ASSERT_NE(server.listenOnLoopback(), 0);
        client = std::make_unique<test::BackendClient>(server.origin());
    }

    // Blocks until the answer has come. The headers are the caller's alone, so a test can leave
    // Authorization out.
    BackendAnswer postToken(const QByteArray &body, HeaderList headers)
    {
        return QCoro::waitFor(client->send("POST", QStringLiteral("/tavrin-auth/oauth2/token"),
                                          body, std::move(headers)));
    }

    HeaderList clientHeaders(const QByteArray &contentType = formType) const
    {
        return {{"Authorization", "Basic " + server.settings().basicAuthToken().toLatin1()},
                {"Content-Type", contentType}};
    }

    // Declared before client, so the client is destroyed while the server still exists.
    BackendServer server{settingsForTest()};
    std::unique_ptr<test::BackendClient> client;
};

TEST_F(OAuthTokenEndpointTest, PasswordGrantAnswersTheTokenSetInTheEnvelope)
{
    const BackendAnswer first = postToken(goodForm, clientHeaders());
    ASSERT_EQ(first.status, 200);
    const JsonObject body = first.body.toObject();
    // Whole key lists are compared, so an extra field or a different order fails as well.
    EXPECT_EQ(body.keys(), (QStringList{QStringLiteral("code"), QStringLiteral("data"),
                                        QStringLiteral("msg")}));
    EXPECT_EQ(body.value(u"code"), JsonValue(0));
    EXPECT_EQ(body.value(u"msg"), JsonValue(QString()));

    const JsonObject data = body.value(u"data").toObject();
    EXPECT_EQ(data.keys(),
              (QStringList{QStringLiteral("access_token"), QStringLiteral("refresh_token"),
                           QStringLiteral("token_type"), QStringLiteral("expires_in")}));
    EXPECT_FALSE(data.value(u"access_token").toString().isEmpty());
    EXPECT_NE(data.value(u"access_token"), data.value(u"refresh_token"));
    EXPECT_EQ(data.value(u"expires_in"), JsonValue(server.settings().accessTokenLifetimeSeconds));

    // The same form posted again must issue a new access token, not hand out the first one.
    const BackendAnswer second = postToken(goodForm, clientHeaders());
    EXPECT_NE(second.body.toObject().value(u"data").toObject().value(u"access_token"),
              data.value(u"access_token"));
}

struct Refusal {
    const char *name;
    QByteArray authorization; // empty: no header
    QByteArray contentType;
    QByteArray body;
    int status;
    int code;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the struct's bytes.
void PrintTo(const Refusal &refusal, std::ostream *out) { *out << refusal.name; }

// GoogleTest builds a new fixture for each row, so no refusal can depend on what an earlier one
// left in the server.
class OAuthTokenRefusalTest : public OAuthTokenEndpointTest,
                              public ::testing::WithParamInterface<Refusal> {};

TEST_P(OAuthTokenRefusalTest, AnswersAnEnvelopeWithTheCode)
{
    const Refusal &refusal = GetParam();
    HeaderList headers{{"Content-Type", refusal.contentType}};
    if (!refusal.authorization.isEmpty())
        headers.append({"Authorization", refusal.authorization});
    const BackendAnswer answer = postToken(refusal.body, headers);

    EXPECT_EQ(answer.status, refusal.status);
    const JsonObject body = answer.body.toObject();
    EXPECT_EQ(body.value(u"code"), JsonValue(refusal.code));
    EXPECT_TRUE(body.value(u"data").isNull());
    EXPECT_FALSE(body.value(u"msg").toString().isEmpty());
}

// Taken from demo() while the server runs on inProcess(), so the rows rely on both settings giving
// the same client credentials; otherwise WrongPassword would stop at the client check with 401.
const QByteArray rightBasic = "Basic " + BackendSettings::demo().basicAuthToken().toLatin1();

// Client failures expect 401, a wrong user or password expects 200 with the error in the envelope,
// and unserved grants or unissued tokens expect 400. WrongPassword sends the right password cut
// before "=1". The community and refresh rows name the client in the form instead of the header.
// The closing lambda makes each row's name part of the test's name, so names must be unique and
// hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OAuthTokenRefusalTest,
    ::testing::Values(
        Refusal{"WrongClientSecret", "Basic " + QByteArray("tavrin-app:wrong").toBase64(), formType,
                goodForm, 401, BackendCode::invalidClient},
        Refusal{"NoClientCredentials", {}, formType, goodForm, 401, BackendCode::invalidClient},
        Refusal{"BearerInsteadOfBasic", "Bearer " + BackendSettings::demo().basicAuthToken().toLatin1(),
                formType, goodForm, 401, BackendCode::invalidClient},
        Refusal{"WrongPassword", rightBasic, formType,
                "grant_type=password&username=demo%40tavrin.test&password=p%2Bss+w%26rd", 200,
                BackendCode::badCredentials},
        Refusal{"UnknownUser", rightBasic, formType,
                "grant_type=password&username=other%40tavrin.test&password=p%2Bss+w%26rd%3D1", 200,
                BackendCode::badCredentials},
        Refusal{"NoPassword", rightBasic, formType,
                "grant_type=password&username=demo%40tavrin.test", 200, BackendCode::badCredentials},
        Refusal{"UnservedGrant", rightBasic, formType, "grant_type=client_credentials", 400,
                BackendCode::unsupportedGrant},
        Refusal{"UnknownCommunityClient", {}, formType,
                "grant_type=community_token&client_id=other&trader_token=t", 401, BackendCode::invalidClient},
        Refusal{"UnissuedTraderToken", {}, formType,
                "grant_type=community_token&client_id=shdjdf-eflrxgeej-pqqezd&trader_token=t", 400,
                BackendCode::invalidGrant},
        Refusal{"UnissuedRefreshToken", {}, formType,
                "grant_type=refresh_token&client_id=shdjdf-eflrxgeej-pqqezd&refresh_token=r", 400,
                BackendCode::invalidGrant},
        Refusal{"JsonBody", rightBasic, "application/json",
                R"({"grant_type":"password","username":"demo@tavrin.test"})", 400,
                BackendCode::badRequest}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
