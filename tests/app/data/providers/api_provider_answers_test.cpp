#include "app/data/providers/api_operation_cases.h"
#include "app/data/providers/api_provider_fixture.h"
#include "app/dataSdk/utils/http_failure.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <typeinfo>

namespace tavrin {
namespace {

using test::OperationCase;
using test::runTask;

const OperationCase &operation(const char *name)
{
    for (const OperationCase &c : test::operationCases()) {
        if (qstrcmp(c.name, name) == 0)
            return c;
    }
    throw std::logic_error(name);
}

// One answer of the server to one operation and what the caller gets: the
// envelope {"code", "msg", "data"} as JSON, or a FormatException (none).
struct AnswerCase {
    const char *name;
    const char *operation;
    QByteArray body;
    std::optional<QByteArray> envelope;
    QByteArray contentType = "application/json";
};

void PrintTo(const AnswerCase &c, std::ostream *out)
{
    *out << c.name;
}

class ApiProviderAnswerTest : public test::ApiProviderFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ApiProviderAnswerTest, DecodesTheAnswerAsItsOperationDoes)
{
    const AnswerCase &c = GetParam();
    const OperationCase &op = operation(c.operation);
    serve(op.method, op.path, BackendResponse{200, c.contentType, c.body});

    if (!c.envelope) {
        EXPECT_THROW(runTask(op.call(provider)), FormatException);
        return;
    }
    const JsonObject envelope = runTask(op.call(provider));
    const JsonObject expected = parsed(*c.envelope).asObject();
    EXPECT_EQ(envelope.value(u"code"), expected.value(u"code"));
    EXPECT_EQ(envelope.value(u"msg"), expected.value(u"msg"));
    test::expectHolds(envelope.value(u"data"), expected.value(u"data"));
    EXPECT_TRUE(notices->texts.isEmpty());
}

// What a call ended with, as text: its envelope, or its failure's type
// and text.
std::string endOf(QCoro::Task<JsonObject> call)
{
    try {
        return "envelope " + Json::compact(runTask(std::move(call))).toStdString();
    } catch (const std::exception &error) {
        return std::string(typeid(error).name()) + ": " + exceptionText(error).toStdString();
    }
}

// Read on a worker, an answer gives the same envelope, or fails with the
// same failure and text, as read on the caller's thread.
TEST_P(ApiProviderAnswerTest, ReadOnAWorkerTheAnswerEndsTheSame)
{
    const AnswerCase &c = GetParam();
    const OperationCase &op = operation(c.operation);
    serve(op.method, op.path, BackendResponse{200, c.contentType, c.body});

    const std::string direct = endOf(op.call(provider));
    EXPECT_EQ(endOf(op.call(provider.readingOnWorkers())), direct);
    EXPECT_EQ(direct.starts_with("envelope "), c.envelope.has_value()) << direct;
}

const std::nullopt_t fails = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, ApiProviderAnswerTest,
    ::testing::Values(
        // The envelope reader: data of the operation's type, never null.
        AnswerCase{"WithoutCodeReads100000", "marketFavoriteTicker", R"({"data":true})",
                   R"({"code":100000,"msg":"","data":true})"},
        AnswerCase{"NullBooleanFails", "marketFavoriteTicker", R"({"code":0,"data":null})", fails},
        AnswerCase{"MissingModelFails", "friendGetUserInfo", R"({"code":0})", fails},
        AnswerCase{"NullModelFails", "friendGetUserInfo", R"({"code":0,"data":null})", fails},
        AnswerCase{"NumberForTextFails", "noticeGetUnreadSystemMsgCount", R"({"code":0,"data":5})", fails},
        AnswerCase{"ListElementNotAnObjectFails", "marketSearchTicker", R"({"code":0,"data":[{"ticker":"A"},7]})",
                   fails},
        AnswerCase{"ListForAModelFails", "pilotGetMyRank", R"({"code":0,"data":[]})", fails},
        AnswerCase{"PageTotalIsReadLeniently", "orderGetHoldingOrders",
                   R"({"code":0,"data":{"total":"12","items":[]}})", R"({"code":0,"msg":"","data":{"total":12,"items":[]}})"},
        AnswerCase{"TextMsgOfAnotherTypeFails", "marketFavoriteTicker", R"({"code":0,"msg":5,"data":true})", fails},
        // Answers that are no JSON object.
        AnswerCase{"ListBodyFails", "marketFavoriteTicker", R"([true])", fails},
        AnswerCase{"TextBodyFails", "marketFavoriteTicker", R"("true")", fails},
        AnswerCase{"EmptyBodyFails", "marketFavoriteTicker", "", fails},
        AnswerCase{"PlainTextBodyFails", "fundGetSpotWallet", "busy", fails, "text/plain"},
        // Holders: required parts, raw token info.
        AnswerCase{"AssetWalletWithoutUsdtFails", "fundGetAssetWallet", R"({"code":0,"data":{"usd":{"id":"w"}}})",
                   fails},
        AnswerCase{"AssetWalletNullPartFails", "fundGetAssetWallet",
                   R"({"code":0,"data":{"usd":{"id":"w"},"usdt":null}})", fails},
        AnswerCase{"MarketStatusWithoutIndicesFails", "publicGetMarketStatus",
                   R"({"code":0,"data":{"forex":{},"spot":{},"crypto":{},"stock":{},"etf":{},"fund":{}}})", fails},
        AnswerCase{"TokenWithoutInfo", "authValidCaptcha", R"({"code":0,"data":{"token":"t-1"}})",
                   R"({"code":0,"msg":"","data":{"token":"t-1","info":null}})"},
        // The friend-request count: lenient, code 0 when absent.
        AnswerCase{"CountInteger", "friendGetFriendRequestCount", R"({"code":0,"data":7})",
                   R"({"code":0,"msg":"","data":7})"},
        AnswerCase{"CountText", "friendGetFriendRequestCount", R"({"code":0,"data":"12"})",
                   R"({"code":0,"msg":"","data":12})"},
        AnswerCase{"CountFraction", "friendGetFriendRequestCount", R"({"code":0,"data":7.9})",
                   R"({"code":0,"msg":"","data":7})"},
        AnswerCase{"CountUnparsable", "friendGetFriendRequestCount", R"({"code":0,"data":"x"})",
                   R"({"code":0,"msg":"","data":0})"},
        AnswerCase{"CountNull", "friendGetFriendRequestCount", R"({"code":0,"data":null})",
                   R"({"code":0,"msg":"","data":0})"},
        AnswerCase{"CountMissingWithoutCode", "friendGetFriendRequestCount", R"({})",
                   R"({"code":0,"msg":"","data":0})"},
        AnswerCase{"CountListBodyFails", "friendGetFriendRequestCount", R"([7])", fails},
        AnswerCase{"CountTextCodeFails", "friendGetFriendRequestCount", R"({"code":"0","data":7})", fails},
        // The user look-ups: no data instead of a failure.
        AnswerCase{"SearchByEmailNull", "friendSearchByEmail", R"({"code":0,"msg":"no user","data":null})",
                   R"({"code":0,"msg":"no user","data":null})"},
        AnswerCase{"SearchByEmailList", "friendSearchByEmail", R"({"code":0,"msg":"","data":[{"userId":"u"}]})",
                   R"({"code":0,"msg":"","data":null})"},
        AnswerCase{"QueryUserInfoNull", "friendQueryUserInfo", R"({"code":0,"data":null})",
                   R"({"code":0,"msg":"","data":null})"},
        AnswerCase{"QueryUserInfoNumberMsgFails", "friendQueryUserInfo", R"({"code":0,"msg":5,"data":null})", fails},
        // Live support: never a failure on an answer that is no JSON object.
        AnswerCase{"LiveChatTextBody", "agentConnectLiveChat", R"("closed")", R"({"code":100000,"msg":"","data":null})"},
        AnswerCase{"LiveChatPlainTextBody", "agentConnectLiveChat", "closed", R"({"code":100000,"msg":"","data":null})",
                   "text/plain"},
        AnswerCase{"LiveChatNumberMsg", "agentConnectLiveChat", R"({"code":0,"msg":5})",
                   R"({"code":0,"msg":"5","data":null})"},
        AnswerCase{"LiveChatWithoutCode", "agentConnectLiveChat", R"({"data":{"message":"hi"}})",
                   R"({"code":100000,"msg":"","data":{"message":"hi"}})"},
        AnswerCase{"LiveChatTextCodeFails", "agentConnectLiveChat", R"({"code":"0"})", fails},
        AnswerCase{"AvailabilityListBody", "agentGetLiveSupportAvailability", R"(["liveChat"])",
                   R"({"code":100000,"msg":"","data":{"liveChat":false}})"},
        AnswerCase{"AvailabilityEmptyBody", "agentGetLiveSupportAvailability", "",
                   R"({"code":100000,"msg":"","data":{"liveChat":false}})"},
        AnswerCase{"AvailabilityAsFlag", "agentGetLiveSupportAvailability", R"({"code":0,"data":true})",
                   R"({"code":0,"msg":"","data":{"liveChat":true}})"}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

using ApiProviderSupportCoinTest = test::ApiProviderFixture;

// The supported currencies learn the key they came under: a missing entry
// reads as an empty one without it, an entry that is no object as an
// empty one with it.
TEST_F(ApiProviderSupportCoinTest, EntriesAreReadByKey)
{
    serve("POST", QStringLiteral("/app-api/v1/public/get-support-coin"),
          jsonAnswer(R"({"code":0,"data":{"usd":{"nickname":"Dollar","status":true},"other":{}}})"));
    const CoinDTO<SupportCoinDTO> coins = runTask(provider.publicGetSupportCoin()).data;
    EXPECT_EQ(coins.usd.sourceType, QStringLiteral("usd"));
    EXPECT_EQ(coins.usd.nickname, QStringLiteral("Dollar"));
    EXPECT_EQ(coins.usd.status, true);
    EXPECT_EQ(coins.usdt.sourceType, std::nullopt);
    EXPECT_EQ(coins.usdt.nickname, std::nullopt);
    EXPECT_EQ(coins.usdt.status, std::nullopt);
}

TEST_F(ApiProviderSupportCoinTest, AnEntryThatIsNoObjectReadsEmptyUnderItsKey)
{
    serve("POST", QStringLiteral("/app-api/v1/public/get-support-coin"),
          jsonAnswer(R"({"code":0,"data":{"usd":"USD","usdt":[{"nickname":"Tether"}]}})"));
    const CoinDTO<SupportCoinDTO> coins = runTask(provider.publicGetSupportCoin()).data;
    EXPECT_EQ(coins.usd.sourceType, QStringLiteral("usd"));
    EXPECT_EQ(coins.usd.nickname, std::nullopt);
    EXPECT_EQ(coins.usdt.sourceType, QStringLiteral("usdt"));
    EXPECT_EQ(coins.usdt.nickname, std::nullopt);
}

// The bound calls run inside a silent section show no error notice; the
// same refusal outside one does.
TEST_F(ApiProviderSupportCoinTest, BoundCallsRunSilentlyInASilentSection)
{
    serve("POST", QStringLiteral("/app-api/v1/public/get-support-coin"),
          jsonAnswer(R"({"code":500,"msg":"Coins unavailable","data":null})"));
    serve("POST", QStringLiteral("/app-api/v1/fund/get-spot-wallet"),
          jsonAnswer(R"({"code":500,"msg":"Wallet unavailable","data":null})"));

    EXPECT_THROW(runTask(HttpUtil::runWithSilentErrors(provider.boundPublicGetSupportCoin())), HttpFailure);
    EXPECT_THROW(runTask(HttpUtil::runWithSilentErrors(provider.boundFundGetSpotWallet())), HttpFailure);
    EXPECT_EQ(received->size(), 2);
    EXPECT_TRUE(notices->texts.isEmpty()) << qPrintable(notices->texts.join(u'|'));

    EXPECT_THROW(runTask(provider.boundFundGetSpotWallet()()), HttpFailure);
    EXPECT_EQ(notices->texts, QStringList{QStringLiteral("Wallet unavailable")});
}

using ApiProviderUploadTest = test::ApiProviderFixture;

// The progress callback is the HTTP client's: it hears the form being
// sent, up to its whole length.
TEST_F(ApiProviderUploadTest, ReportsTheProgressOfTheForm)
{
    serve("POST", QStringLiteral("/app-api/v1/public/upload-image"),
          jsonAnswer(R"({"code":0,"data":{"url":"https://cdn.example/p.png"}})"));
    HttpMultipartFile file;
    file.fileName = QStringLiteral("p.png");
    file.bytes = QByteArray(64 * 1024, 'x');
    QList<std::pair<qint64, qint64>> progress;
    const auto envelope =
        runTask(provider.publicUploadImage(file, [&progress](qint64 sent, qint64 total) { progress.append({sent, total}); }));

    EXPECT_EQ(envelope.data.url, QStringLiteral("https://cdn.example/p.png"));
    // The whole form (parts and boundaries) was reported sent.
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [&](const auto &step) {
        return step.first == step.second && step.second > file.bytes.size();
    })) << progress.size() << " reports";
    ASSERT_EQ(received->size(), 1);
    EXPECT_TRUE(received->first().body.contains(file.bytes));
}

} // namespace
} // namespace tavrin
