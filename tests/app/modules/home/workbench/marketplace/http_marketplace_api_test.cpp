#include "marketplace_fixture.h"

#include "app/dataSdk/utils/http_failure.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin::test {
namespace {

using ApiTest = MarketplaceFixture;

ScriptedReply envelope(int status, const JsonValue &body) { return ScriptedReply::json(status, body); }

JsonObject ok(const JsonValue &data) { return object({{"code", 0}, {"data", data}, {"msg", ""}}); }

// A success envelope whose whole text is exactly `size` bytes long.
QByteArray envelopeOfSize(qsizetype size)
{
    const QByteArray head = R"({"code":0,"data":")";
    const QByteArray tail = R"("})";
    return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

TEST_F(ApiTest, AcceptsOnlyHttpsOrLoopbackOriginsWithoutExtras)
{
    const struct {
        const char *origin;
        bool accepted;
    } cases[] = {
        {"https://market.example.com/tavrin-bff-app", true},
        {"http://localhost:8123", true},
        {"http://127.0.0.1:9/base", true},
        {"http://[::1]:9", true},
        {"http://market.example.com", false},
        {"http://127.0.0.2", false},
        {"https://market.example.com?x=1", false},
        {"https://market.example.com#top", false},
        {"https://user:secret@market.example.com", false},
        {"ftp://localhost", false},
    };
    for (const auto &entry : cases) {
        bool accepted = true;
        try {
            HttpMarketplaceApi api(QUrl(QString::fromLatin1(entry.origin)), [] { return MarketplaceSession{}; });
        } catch (const ArgumentError &error) {
            accepted = false;
            EXPECT_EQ(error.message(), QStringLiteral("Use HTTPS or a loopback marketplace origin"));
        }
        EXPECT_EQ(accepted, entry.accepted) << entry.origin;
    }
}

TEST_F(ApiTest, BuildsTargetsBelowTheBasePathAndRefusesBadPathsBeforeSending)
{
    const auto plain = api(QUrl(QStringLiteral("https://m.example.com/tavrin-bff-app")));
    const auto slashed = api(QUrl(QStringLiteral("https://m.example.com/tavrin-bff-app/")));
    const QString id = HttpMarketplaceApi::encodeId(QStringLiteral("a/b c~!*'()é%"));
    EXPECT_EQ(id, QStringLiteral("a%2Fb%20c~!*'()%C3%A9%25"));
    const QString path = QStringLiteral("/models/") + id + QStringLiteral("/comments");
    EXPECT_EQ(plain->target(path), slashed->target(path));
    EXPECT_EQ(plain->target(path).toString(QUrl::FullyEncoded),
              QStringLiteral("https://m.example.com/tavrin-bff-app/app-api/v1/marketplace/models/a%2Fb%20c~!*'()%C3%A9%25/comments"));

    const auto peerApi = api(peerBase());
    for (const char *bad : {"catalogue", "//evil.example.com/x", "/models/../me"}) {
        try {
            runTask(peerApi->request("GET", QString::fromLatin1(bad)));
            ADD_FAILURE() << bad;
        } catch (const ArgumentError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Invalid marketplace request path"));
        }
    }
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(ApiTest, SendsExactHeadersAndBodiesAndAuthorisesOnlySignedInSessions)
{
    peer.enqueue(envelope(200, ok(object({{"items", JsonArray()}}))));
    peer.enqueue(envelope(200, ok(JsonValue())));
    *session = MarketplaceSession{QStringLiteral("u1"), QStringLiteral("Bearer t-1")};
    const auto client = api(peerBase());
    EXPECT_EQ(client->identity(), QStringLiteral("u1"));
    runTask(client->request("POST", QStringLiteral("/catalogue"), object({{"query", "é"}, {"page", 0}})));
    *session = MarketplaceSession{QStringLiteral("u1"), QString()};
    EXPECT_EQ(client->identity(), QString());
    EXPECT_TRUE(runTask(client->request("GET", QStringLiteral("/me"))).isNull());

    ASSERT_EQ(peer.requests().size(), 2);
    const ScriptedRequest &post = peer.requests().at(0);
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.target, "/tavrin-bff-app/app-api/v1/marketplace/catalogue");
    EXPECT_EQ(post.header("Accept"), "application/json");
    EXPECT_EQ(post.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(post.header("Authorization"), "Bearer t-1");
    EXPECT_EQ(post.headerCount("Cookie"), 0);
    EXPECT_EQ(post.body, QByteArray(R"({"query":"é","page":0})"));
    const ScriptedRequest &get = peer.requests().at(1);
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.header("Content-Type"), "application/json");
    EXPECT_EQ(get.headerCount("Authorization"), 0);
    EXPECT_TRUE(get.body.isEmpty());
}

TEST_F(ApiTest, ReadsABodyOfExactlyTheCapAndRefusesOneByteMore)
{
    peer.enqueue(ScriptedReply::answer(200, "application/json", envelopeOfSize(HttpMarketplaceApi::maxBodyBytes)));
    peer.enqueue(ScriptedReply::answer(200, "application/json", envelopeOfSize(HttpMarketplaceApi::maxBodyBytes + 1)));
    const auto client = api(peerBase());
    const JsonValue data = runTask(client->request("GET", QStringLiteral("/me")));
    EXPECT_EQ(data.toString().size(), HttpMarketplaceApi::maxBodyBytes - 20);
    EXPECT_EQ(codeOf(client->request("GET", QStringLiteral("/me"))), QStringLiteral("RESPONSE_TOO_LARGE"));
}

TEST_F(ApiTest, TimesOutOnASilentHeadAndASilentBodyOnTheClock)
{
    const ScriptedReply whole = envelope(200, ok(QStringLiteral("late")));
    peer.enqueue(whole.stallingBeforeAnswer());
    peer.enqueue(whole.stallingInBody(5));
    const auto client = api(peerBase());
    for (int round = 0; round < 2; ++round) {
        const auto call = start(client->request("GET", QStringLiteral("/me")));
        ASSERT_TRUE(waitUntil([&] { return peer.requests().size() == round + 1; }));
        clock.advanceBy(HttpMarketplaceApi::headTimeout - std::chrono::milliseconds(1));
        EXPECT_FALSE(call.done()) << round;
        // The head of the second answer may reach the client only now, which
        // starts its silence wait afresh: a whole wait more ends either.
        clock.advanceBy(round == 0 ? std::chrono::milliseconds(1) : HttpMarketplaceApi::silenceTimeout);
        ASSERT_TRUE(call.finish());
        try {
            std::rethrow_exception(call.error());
        } catch (const HttpFailure &failure) {
            EXPECT_EQ(failure.kind(), HttpFailureKind::receiveTimeout);
        } catch (...) {
            ADD_FAILURE() << "round " << round << " did not time out";
        }
    }
}

TEST_F(ApiTest, MapsStatusesAndEnvelopesToFailures)
{
    const struct {
        int status;
        QByteArray contentType;
        QByteArray body;
        const char *code; // nullptr: success
        const char *message;
    } cases[] = {
        {200, "application/json", R"({"code":0})", nullptr, nullptr},
        // Long enough for the worker's parse: the same readings.
        {200, "application/json", R"({"code":0,"pad":")" + QByteArray(70000, 'p') + R"("})", nullptr, nullptr},
        {200, "application/json", R"({"code":7,"msg":"QUOTA:)" + QByteArray(70000, 'q') + R"("})", "QUOTA", "模型市场操作未完成，请刷新后重试"},
        {200, "application/json", R"({"code":"0"})", "", "模型市场操作未完成，请刷新后重试"},
        {200, "application/json", R"({"code":7,"msg":"QUOTA:used up"})", "QUOTA", "模型市场操作未完成，请刷新后重试"},
        {401, "application/json", R"({"code":1,"msg":"UNAUTHORIZED:x"})", "UNAUTHORIZED", "请登录 Tavrin 账户后重试"},
        {403, "application/json", R"({"code":1,"msg":"NOT_OWNER"})", "NOT_OWNER", "你没有执行此操作的权限"},
        {409, "application/json", R"({"code":1,"msg":"REVISION_CONFLICT:a:b"})", "REVISION_CONFLICT", "作品状态已改变，请刷新后重试"},
        {503, "application/json", R"({"code":1,"msg":"WARMING:up"})", "WARMING", "模型市场服务尚未就绪，请稍后重试"},
        {503, "text/html", "<html><body>down</body></html>", "INVALID_RESPONSE", "模型市场响应无效，请稍后重试"},
        {200, "text/html", "<html>" + QByteArray(70000, 'x') + "</html>", "INVALID_RESPONSE", "模型市场响应无效，请稍后重试"},
        {200, "application/json", "[1,2]", "INVALID_RESPONSE", "模型市场响应无效，请稍后重试"},
        {200, "application/json", "{\"code\":0,\"data\":\"\xff\"}", "INVALID_RESPONSE", "模型市场响应无效，请稍后重试"},
        {302, "application/json", R"({"code":0,"msg":"MOVED:elsewhere"})", "MOVED", "模型市场操作未完成，请刷新后重试"},
    };
    for (const auto &entry : cases) {
        ScriptedReply::HeaderList headers;
        if (entry.status == 302)
            headers.append({"Location", peer.origin().toString().toLatin1() + "/elsewhere"});
        peer.enqueue(ScriptedReply::answer(entry.status, entry.contentType, entry.body, headers));
    }
    const auto client = api(peerBase());
    for (const auto &entry : cases) {
        try {
            const JsonValue data = runTask(client->request("GET", QStringLiteral("/me")));
            EXPECT_EQ(entry.code, nullptr) << entry.body.constData();
            EXPECT_TRUE(data.isNull());
        } catch (const MarketplaceRequestFailure &failure) {
            ASSERT_NE(entry.code, nullptr) << entry.body.left(60).constData();
            EXPECT_EQ(failure.code(), QString::fromUtf8(entry.code)) << entry.body.left(60).constData();
            EXPECT_EQ(failure.message(), QString::fromUtf8(entry.message)) << entry.body.left(60).constData();
        }
    }
    // The redirect was not followed: one request per case, none to its target.
    EXPECT_EQ(peer.requests().size(), qsizetype(std::size(cases)));
}

TEST_F(ApiTest, ASignOutWhileTheAnswerArrivesDropsIt)
{
    // A short answer, and one long enough for the worker's parse.
    const QString secrets[] = {QStringLiteral("secret of the old account"),
                               QString(HttpMarketplaceApi::workerParseBytes, QLatin1Char('s'))};
    for (const QString &secret : secrets)
        peer.enqueue(envelope(200, ok(secret)));
    QObject::connect(&peer, &ScriptedTcpPeer::requestReceived, &peer, [this] { *session = MarketplaceSession{}; });
    const auto client = api(peerBase());
    for (const QString &secret : secrets) {
        *session = MarketplaceSession{QStringLiteral("u1"), QStringLiteral("Bearer t-1")};
        EXPECT_EQ(codeOf(client->request("GET", QStringLiteral("/me"))), QStringLiteral("ACCOUNT_CHANGED")) << secret.size();
    }
}

TEST_F(ApiTest, ClosingTheClientEndsARunningRequest)
{
    peer.enqueue(envelope(200, ok(1)).stallingBeforeAnswer());
    const auto client = api(peerBase());
    const auto call = start(client->request("GET", QStringLiteral("/me")));
    ASSERT_TRUE(waitUntil([&] { return peer.requests().size() == 1; }));
    client->close();
    ASSERT_TRUE(call.finish());
    EXPECT_TRUE(call.failed());
    EXPECT_THROW(runTask(client->request("GET", QStringLiteral("/me"))), HttpFailure);
}

} // namespace
} // namespace tavrin::test
