#include "app_api_session.h"
#include "backend/server/backend_codes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace tavrin {
namespace {

using test::AppApiSession;
using test::at;

// One operation, its body and a field of the answer's data that must hold
// the value (JSON text, or "*" for any value but null); no path: the data
// itself.
struct Operation {
    const char *action;
    const char *body;
    const char *path;
    const char *expected;
};

void PrintTo(const Operation &operation, std::ostream *out) { *out << operation.action; }

class AppApiOperationTest : public ::testing::TestWithParam<Operation> {
protected:
    static void SetUpTestSuite() { session = new AppApiSession; }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
    }
    static AppApiSession *session;
};

AppApiSession *AppApiOperationTest::session = nullptr;

TEST_P(AppApiOperationTest, AnswersTheEnvelopeWithTheSeededData)
{
    const Operation &operation = GetParam();
    const test::BackendAnswer answer = session->post(QString::fromLatin1(operation.action), operation.body);
    ASSERT_EQ(answer.status, 200);
    const JsonObject envelope = answer.body.toObject();
    ASSERT_EQ(envelope.keys(), (QStringList{QStringLiteral("code"), QStringLiteral("data"), QStringLiteral("msg")}));
    ASSERT_EQ(envelope.value(u"code"), JsonValue(0)) << qPrintable(envelope.value(u"msg").toString());
    const JsonValue value = at(envelope.value(u"data"), QString::fromLatin1(operation.path));
    if (QByteArrayView(operation.expected) == "*")
        EXPECT_FALSE(value.isNull());
    else
        EXPECT_EQ(value, Json::parse(QByteArrayView(operation.expected)));
}

// Read-only operations first: the seeded numbers hold for all of them.
INSTANTIATE_TEST_SUITE_P(
    Operations, AppApiOperationTest,
    ::testing::Values(
        Operation{"auth/send-captcha", R"({"account":"someone@tavrin.test","type":0})", "", "true"},
        Operation{"auth/send-register-code", R"({"account":"new@tavrin.test","type":0})", "", "true"},
        Operation{"auth/valid-captcha", R"({"account":"demo@tavrin.test","type":0,"code":"123456"})",
                  "info.account", R"("demo@tavrin.test")"},
        Operation{"auth/verify-register-code", R"({"account":"+8613900000002","type":1,"code":"123456"})",
                  "info.type", "1"},
        Operation{"setting/send-change-new-account-code", R"({"account":"other@tavrin.test","type":0})", "", "true"},
        Operation{"setting/set-social-config", R"({"publicEmail":true,"addFriend":null})", "", "true"},
        Operation{"public/login-info", "", "userInfo.id", R"("100001")"},
        Operation{"public/login-info", "", "personalInfo.email", R"("demo@tavrin.test")"},
        Operation{"public/get-user-status", "", "kyc.code", R"("KYC")"},
        Operation{"public/set-device-info", R"({"deviceId":"desk-1"})", "gmtStat", "*"},
        Operation{"public/get-support-coin", "", "usdt.nickname", R"("USDT")"},
        Operation{"public/market-status", "", "indices.status", "true"},
        Operation{"public/market-status", "", "crypto.gmtStart", "null"},
        Operation{"public/get-maker-info", "", "marginRateList.forex", "[50,100,200]"},
        // Stock logos are image addresses: not the style of glyph pairs.
        Operation{"public/get-maker-info", "", "marketStyle.stock.listStyle", R"("v1")"},
        Operation{"public/web-config", "", "inviterPage", R"("https://www.tavrin.test/invite")"},
        Operation{"public/search-all", R"({"keyword":"btc","page":1})", "tickerResult.0.ticker", R"("BTCUSDT")"},
        Operation{"public/search-all", R"({"keyword":"btc","page":1})", "newsResult.0.id", R"("news-2")"},
        Operation{"market/ticker-list", R"({"page":1,"pageSize":20,"query":{"marketType":2}})", "total", "2"},
        Operation{"market/ticker-list", R"({"page":2,"pageSize":10,"query":{"marketType":null}})", "items.4.ticker",
                  R"("NAS100")"},
        // More stocks than a page holds: the second page has the rest.
        Operation{"market/ticker-list", R"({"page":1,"pageSize":100,"query":{"marketType":3}})", "items.99.ticker",
                  R"("LS097")"},
        Operation{"market/ticker-list", R"({"page":2,"pageSize":100,"query":{"marketType":3}})", "total", "123"},
        Operation{"market/ticker-list", R"({"page":2,"pageSize":100,"query":{"marketType":3}})", "items.22.ticker",
                  R"("LS120")"},
        Operation{"market/ticker-detail", R"({"ticker":"EURUSD","market":0})", "hasFocus", "true"},
        Operation{"market/ticker-detail", R"({"ticker":"AAPL","market":3})", "open", R"("188.3")"},
        Operation{"market/search-ticker", R"({"keyword":"eth","page":1,"pageSize":10})", "0.ticker", R"("ETHUSDT")"},
        Operation{"market/kline-list", R"({"market":2,"ticker":"BTCUSDT","interval":"1h","limit":5})", "4.close",
                  R"("43000.5")"},
        Operation{"market/kline-list",
                  R"({"market":2,"ticker":"BTCUSDT","interval":"1m","startTime":"1765756800000","limit":2})",
                  "1.time", "1765756800000"},
        Operation{"market/recommended-index-list", "", "1.ticker", R"("NAS100")"},
        Operation{"market/favorite-list", R"({"marketType":null})", "2.ticker", R"("AAPL")"},
        Operation{"market/favorite-list", R"({"marketType":2})", "0.ticker", R"("BTCUSDT")"},
        Operation{"market/ticker-news-list", R"({"page":1,"pageSize":10,"query":{"ticker":"AAPL","market":3}})",
                  "items.0.id", R"("news-3")"},
        Operation{"market/get-economic-calendar", "", "financial.number", R"("2")"},
        Operation{"market/financial-calendar-list-by-between",
                  R"({"page":1,"pageSize":50,"query":{"type":null,"startDate":"1765756800000","endDate":"1766275200000"}})",
                  "total", "29"},
        Operation{"market/economic-calendar-list-by-between",
                  R"({"page":1,"pageSize":50,"query":{"type":null,"startDate":"1765756800000","endDate":"1766275200000"}})",
                  "total", "29"},
        Operation{"market/industry-list", "", "0.id", R"("ind-tech")"},
        Operation{"market/get-stock-list-by-industry", R"({"page":1,"pageSize":20,"query":"ind-tech"})", "total", "2"},
        Operation{"order/get-holding-orders", R"({"page":1,"pageSize":20,"query":{"coinType":100}})", "total", "3"},
        Operation{"order/get-holding-orders", R"({"page":1,"pageSize":20,"query":{"coinType":100,"orderType":1}})",
                  "items.0.ticker", R"("XAUUSD")"},
        Operation{"order/get-holding-orders", R"({"page":1,"pageSize":20,"query":{"coinType":0,"orderType":0}})",
                  "items.0.profit", R"("90")"},
        Operation{"order/trade-history", R"({"page":1,"pageSize":20,"query":{"coinType":100}})", "items.0.ticker",
                  R"("GBPUSD")"},
        Operation{"order/trade-history-stat", R"({"coinType":100})", "totalProfile", R"("125")"},
        Operation{"fund/get-spot-wallet", "", "amount", R"("10097.9275")"},
        Operation{"fund/get-spot-wallet", "", "availableBalance", R"("7793.9775")"},
        Operation{"fund/get-spot-wallet", "", "usdFloatingPnl", R"("90")"},
        Operation{"fund/get-asset-wallet", "", "usdt.amount", "3000.0"},
        Operation{"fund/get-wallet-record", R"({"page":1,"pageSize":50,"query":{"coinType":100}})", "total", "9"},
        Operation{"fund/get-wallet-record", R"({"page":1,"pageSize":50,"query":{"coinType":100,"type":9}})",
                  "items.1.amount", R"("100")"},
        Operation{"fund/get-wallet-record-stat", R"({"coinType":0})", "totalProfile", R"("5043.525")"},
        Operation{"fund/get-my-spot-order-list",
                  R"({"page":1,"pageSize":20,"query":{"coinType":100,"inPending":true,"type":null}})", "items.0.amount",
                  R"("200")"},
        Operation{"bank/get-list", R"({"swiftCode":"smpl","ibanCode":null,"name":null})", "0.bankName",
                  R"("Sample Bank plc")"},
        Operation{"bank/get-list", R"({"swiftCode":null,"ibanCode":"DE89 EXMP 0000 0000 00","name":null})",
                  "0.code", R"("EXMPDEFF")"}),
    [](const ::testing::TestParamInfo<Operation> &info) {
        std::string name;
        for (const char *c = info.param.action; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        }
        return name + std::to_string(info.index);
    });

// Every account-bound operation ends the session for a request that is
// not signed in; the auth area is open.
TEST(AppApiSessionTest, AccountBoundOperationsRefuseRequestsWithoutAValidToken)
{
    AppApiSession session;
    const char *const accountBound[] = {
        "setting/change-password", "setting/send-change-new-account-code", "setting/submit-change-account",
        "setting/update-profile", "setting/set-social-config", "public/login-info", "public/delete-user",
        "public/get-user-status", "public/set-device-info", "public/get-support-coin", "public/market-status",
        "public/get-maker-info", "public/search-all", "public/upload-image",
        "public/upload-audio", "public/upload-video", "public/upload-batch", "market/ticker-list",
        "market/ticker-detail", "market/search-ticker", "market/kline-list", "market/recommended-index-list",
        "market/favorite-list", "market/favorite-ticker", "market/unfavorite-ticker", "market/ticker-news-list",
        "market/get-economic-calendar", "market/financial-calendar-list-by-between",
        "market/economic-calendar-list-by-between", "market/industry-list", "market/get-stock-list-by-industry",
        "order/create-order", "order/close-order", "order/modify-stop-profit-loss", "order/cancel-order",
        "order/get-holding-orders", "order/trade-history", "order/trade-history-stat", "fund/get-spot-wallet",
        "fund/get-asset-wallet", "fund/get-wallet-record", "fund/get-wallet-record-stat",
        "fund/get-my-spot-order-list", "bank/get-list", "bank/bind"};
    struct Refusal {
        QByteArray authorization;
        int code;
    };
    const Refusal refusals[] = {{{}, BackendCode::notSignedIn},
                                {"Bearer not-issued", BackendCode::sessionExpired},
                                {"Basic " + session.accessToken(), BackendCode::notSignedIn}};
    for (const char *action : accountBound) {
        for (const Refusal &refusal : refusals) {
            const test::BackendAnswer answer =
                session.postWithAuthorization(QString::fromLatin1(action), refusal.authorization);
            EXPECT_EQ(answer.status, 401) << action;
            EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(refusal.code)) << action;
            EXPECT_TRUE(at(answer.body, QStringLiteral("data")).isNull()) << action;
        }
    }
    const test::BackendAnswer open = session.postWithAuthorization(
        QStringLiteral("auth/send-captcha"), {}, R"({"account":"demo@tavrin.test","type":0})");
    EXPECT_EQ(at(open.body, QStringLiteral("code")), JsonValue(0));
    // Asked at start-up, before anyone signs in.
    const test::BackendAnswer webConfig = session.postWithAuthorization(QStringLiteral("public/web-config"), {});
    EXPECT_EQ(at(webConfig.body, QStringLiteral("code")), JsonValue(0));
}

// Business refusals: HTTP 200, the code and a message, no data.
TEST(AppApiRefusalTest, MalformedOrUnknownRequestsAnswerTheirCode)
{
    AppApiSession session;
    struct Case {
        const char *action;
        QByteArray body;
        int code;
    };
    const Case cases[] = {
        {"market/ticker-detail", "[1]", BackendCode::badRequest},
        {"market/ticker-detail", "{not json", BackendCode::badRequest},
        {"market/ticker-detail", R"({"ticker":"NOPE"})", BackendCode::unknownTicker},
        {"market/ticker-detail", R"({"ticker":5})", BackendCode::badRequest},
        {"market/kline-list", R"({"ticker":"AAPL","interval":"7m","limit":5})", BackendCode::badRequest},
        {"market/kline-list", R"({"ticker":"AAPL","interval":"1m","limit":0})", BackendCode::badRequest},
        {"market/ticker-list", R"({"page":0,"pageSize":20})", BackendCode::badRequest},
        {"market/get-stock-list-by-industry", R"({"page":1,"pageSize":20,"query":{"id":"ind-tech"}})",
         BackendCode::badRequest},
        {"auth/valid-captcha", R"({"account":"demo@tavrin.test","type":0,"code":"000000"})", BackendCode::wrongCode},
        {"auth/send-register-code", R"({"account":"demo@tavrin.test","type":0})", BackendCode::accountExists},
        {"auth/send-captcha", R"({"account":"demo@tavrin.test","type":3})", BackendCode::badRequest},
        {"setting/update-profile", R"({"gender":3})", BackendCode::badRequest},
        {"setting/set-social-config", R"({"publicEmail":"yes"})", BackendCode::badRequest},
        {"order/cancel-order", R"({"orderId":"nope"})", BackendCode::unknownOrder},
        {"bank/bind", R"({"bankName":"Demo Bank"})", BackendCode::badRequest},
    };
    for (const Case &c : cases) {
        const test::BackendAnswer answer = session.post(QString::fromLatin1(c.action), c.body);
        EXPECT_EQ(answer.status, 200) << c.action << " " << c.body.constData();
        EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(c.code)) << c.action << " " << c.body.constData();
        EXPECT_FALSE(at(answer.body, QStringLiteral("msg")).toString().isEmpty()) << c.action;
        EXPECT_TRUE(at(answer.body, QStringLiteral("data")).isNull()) << c.action;
    }
}

} // namespace
} // namespace tavrin
