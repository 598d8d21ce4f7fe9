#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/http_util.h"
#include "backend/server/api_envelope.h"

namespace tavrin {
namespace {

using test::runTask;

// The API address of these tests: a prefix of their own on the local
// back end, so its own endpoints never answer in place of the test route.
const QString prefix = QStringLiteral("/http-util-headers-test");
const QString path = QStringLiteral("/app-api/v1/order/get-holding-orders");

// The application API's client against the local back end, whose test
// route keeps what arrives.
class HttpUtilHeadersTest : public test::HttpFixture {
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        switchApiTo(backend.origin().toString() + prefix);
        backend.routes().add("POST", prefix + path, [this](const BackendRequest &request) {
            received.append(request);
            return ApiEnvelope::success(true);
        });
        http = std::make_unique<HttpUtil>(environment);
    }

    BackendRequest sendWithCallerHeaders(const HttpHeaders &headers)
    {
        HttpRequestOptions options;
        options.method = "POST";
        options.path = path;
        options.body = JsonObject{{QStringLiteral("page"), 1}, {QStringLiteral("query"), QStringLiteral("a/ü")}};
        options.headers = headers;
        runTask(http->client().send(options));
        return received.isEmpty() ? BackendRequest{} : received.last();
    }

    QList<BackendRequest> received;
    std::unique_ptr<HttpUtil> http;
};

TEST_F(HttpUtilHeadersTest, SignedInRequestsCarryLanguageBrowserAndOneAuthorization)
{
    signIn(QStringLiteral("tok-9"), QStringLiteral("Bearer"));
    const BackendRequest request = sendWithCallerHeaders({{"authorization", "Basic caller"}, {"X-Caller", "1"}});

    EXPECT_EQ(request.header("Accept-Language"), "zh-CN");
    EXPECT_EQ(request.header("User-Agent"),
              "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/537.36 (KHTML, like Gecko) "
              "Chrome/122.0.0.0 Safari/537.36");
    qsizetype authorizations = 0;
    for (const auto &[name, value] : request.headers)
        authorizations += name.compare("authorization", Qt::CaseInsensitive) == 0 ? 1 : 0;
    EXPECT_EQ(authorizations, 1);
    EXPECT_EQ(request.header("Authorization"), "Bearer tok-9");
    EXPECT_EQ(request.header("X-Caller"), "1");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.body, R"({"page":1,"query":"a/ü"})");
}

TEST_F(HttpUtilHeadersTest, WithoutAStoredTokenNoAuthorizationIsSentEvenTheCallers)
{
    for (const QString &token : {QString(), QStringLiteral("")}) {
        if (!token.isNull())
            users->setToken(token, QStringLiteral("Bearer"), QStringLiteral("r"), 1);
        const BackendRequest request = sendWithCallerHeaders({{"Authorization", "Bearer caller"}});
        EXPECT_TRUE(request.header("Authorization").isEmpty()) << "token " << token.isNull();
        EXPECT_EQ(request.header("Accept-Language"), "zh-CN");
    }
}

TEST_F(HttpUtilHeadersTest, WithoutAGlobalStateTheLanguageIsEnglish)
{
    container.remove<HttpAppState>(QString(), true);
    EXPECT_EQ(sendWithCallerHeaders({}).header("Accept-Language"), "en-US");
}

TEST_F(HttpUtilHeadersTest, UpdateBaseUrlFollowsTheApiSetting)
{
    switchApiTo(peerBase());
    sendWithCallerHeaders({});
    EXPECT_EQ(received.size(), 1);
    EXPECT_TRUE(peer.requests().isEmpty());

    http->updateBaseUrl();
    sendWithCallerHeaders({});
    EXPECT_EQ(received.size(), 1);
    ASSERT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(peer.requests().first().target, "/tavrin-bff-app/app-api/v1/order/get-holding-orders");
}

TEST_F(HttpUtilHeadersTest, QueryParametersArePercentEncoded)
{
    HttpRequestOptions options;
    options.baseUrl = peerBase();
    options.path = QStringLiteral("/app-api/v1/public/upload-batch");
    options.queryParameters = {{QStringLiteral("fileType"), QStringLiteral("0")},
                               {QStringLiteral("q"), QStringLiteral("a b&c=d+e")}};
    runTask(http->client().send(options));
    ASSERT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(peer.requests().first().method, "GET");
    EXPECT_EQ(peer.requests().first().target, "/tavrin-bff-app/app-api/v1/public/upload-batch?fileType=0&q=a%20b%26c%3Dd%2Be");
}

TEST_F(HttpUtilHeadersTest, MultipartFormsCarryEveryFileAndReportProgress)
{
    HttpRequestOptions options;
    options.method = "POST";
    options.baseUrl = peerBase();
    options.path = QStringLiteral("/app-api/v1/public/upload-batch");
    options.queryParameters = {{QStringLiteral("fileType"), QStringLiteral("0")}};
    options.headers.set("Content-Type", "multipart/form-data");
    options.body = HttpMultipartForm{{}, {{QStringLiteral("files"), QStringLiteral("a.png"), "image/png", "AAAA"},
                                          {QStringLiteral("files"), QStringLiteral("b.png"), "image/png", "BBBB"}}};
    QList<std::pair<qint64, qint64>> progress;
    options.onSendProgress = [&progress](qint64 sent, qint64 total) { progress.append({sent, total}); };
    runTask(http->client().send(options));

    ASSERT_EQ(peer.requests().size(), 1);
    const ScriptedRequest &request = peer.requests().first();
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(request.body.count(R"(name="files")"), 2);
    EXPECT_TRUE(request.body.contains(R"(filename="a.png")"));
    EXPECT_LT(request.body.indexOf("AAAA"), request.body.indexOf("BBBB"));
    const qint64 size = request.body.size();
    EXPECT_TRUE(progress.contains(std::pair<qint64, qint64>(size, size)));
}

} // namespace
} // namespace tavrin
