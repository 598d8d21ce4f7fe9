#include "app/data/providers/api_provider.h"
#include "app/data/providers/api_written_envelope.h"
#include "app/dataSdk/utils/demo_user_http_fixture.h"
#include "app/dataSdk/utils/http_interceptor.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <QSet>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tavrin {
namespace {

using test::at;
using test::envelopeOf;
using test::written;

// Every operation of the client against the demo back end as it really
// answers: a fresh back end per row, the demo user signed in through the
// token client, the call decoded by the client's own models and written
// back as JSON, a few fields that the seeded data fixes, and no member the
// server sent with a value decoded as null. Rows that act
// on state the seed does not hold (an order to close, a code token) make
// it first with the operations the other rows check.

using P = ApiProvider;

struct DemoCall {
    const ApiProvider &api;
    QString oneTimeCode; // the code every one-time-code check accepts
    QString password;    // the demo user's
};

using Call = std::function<QCoro::Task<JsonObject>(const DemoCall &)>;

// A field of the decoded data at a dotted path ("items.0.ticker"; empty:
// the data itself) and its value, or any value but null.
struct Expect {
    const char *path;
    JsonValue value;
    bool anyValue = false;
};

Expect present(const char *path)
{
    return Expect{path, JsonValue(), true};
}

struct DemoRow {
    const char *name;
    Call call;
    std::vector<Expect> expected;
};

void PrintTo(const DemoRow &row, std::ostream *out)
{
    *out << row.name;
}

// The operation with fixed arguments.
template <typename Data, typename... Params, typename... Args>
Call calling(QCoro::Task<ApiBaseResponseModel<Data>> (ApiProvider::*operation)(Params...) const, Args... args)
{
    return [operation, args...](const DemoCall &demo) { return envelopeOf<Data>((demo.api.*operation)(args...)); };
}

QString t(const char *text)
{
    return QString::fromUtf8(text);
}

Decimal d(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

JsonValue number(const char *text)
{
    return *JsonNumber::fromText(QByteArrayView(text));
}

IDDTO id(const char *value)
{
    return IDDTO{t(value)};
}

template <typename Query>
PageQuery<Query> page(Query query, qint64 size = 20)
{
    return PageQuery<Query>{1, size, std::move(query)};
}

HttpMultipartFile file(const char *name, const QByteArray &bytes)
{
    HttpMultipartFile part;
    part.fileName = t(name);
    part.contentType = "image/png";
    part.bytes = bytes;
    return part;
}

// Fails the call when an operation a row builds on is refused.
template <typename Data>
QCoro::Task<Data> dataOf(QCoro::Task<ApiBaseResponseModel<Data>> call)
{
    const ApiBaseResponseModel<Data> envelope = co_await std::move(call);
    if (envelope.code != 0)
        throw StateError(QStringLiteral("a preparing call was refused: ") + envelope.msg);
    co_return envelope.data;
}

// The token of a one-time-code check of account.
QCoro::Task<QString> codeToken(const DemoCall &demo, const char *account, qint64 type, bool signUp)
{
    const VerifyCodeDTO check{t(account), WireEnum<AccountTypeEnum>(type), demo.oneTimeCode};
    QCoro::Task<TokenDTO<JsonValue>> pending =
        dataOf(signUp ? demo.api.authVerifyRegisterCode(check) : demo.api.authValidCaptcha(check));
    const TokenDTO<JsonValue> token = co_await std::move(pending);
    co_return token.token;
}

// The order id of the demo user's USDT holding in ticker (open positions
// or pending limit orders).
QCoro::Task<QString> holdingId(const DemoCall &demo, const char *ticker, OrderTypeEnum orderType)
{
    const OrderQueryDTO query{.orderType = orderType, .coinType = CoinTypeEnum::usdt};
    QCoro::Task<PageResultTotal<OrderItemDTO>> pending = dataOf(demo.api.orderGetHoldingOrders(page(query, 50)));
    const PageResultTotal<OrderItemDTO> holdings = co_await std::move(pending);
    const JsonValue items = written(holdings).toObject().value(u"items");
    for (const JsonValue &item : items.asArray()) {
        if (item.toObject().value(u"ticker") == JsonValue(t(ticker)))
            co_return item.toObject().value(u"orderId").toString();
    }
    throw StateError(QStringLiteral("no holding in ") + t(ticker));
}

CreateOrderDTOO ethMarketBuy()
{
    return CreateOrderDTOO{.ticker = t("ETHUSDT"), .orderType = OrderTypeEnum::marketing, .orderSide = OrderSideEnum::buy,
                           .qty = d("2.5"), .coinType = CoinTypeEnum::usdt, .walletType = WalletTypeEnum::spot,
                           .price = d("2250.60"), .marginRate = 10, .marketType = MarketTypeEnum::crypto};
}

// The "data" of the last answer the client received, as the server wrote it.
class AnswerRecorder : public HttpInterceptor {
public:
    QCoro::Task<HttpInterceptorResult> onResponse(HttpResponse &response, HttpClient &) override
    {
        lastData = response.data.isObject() ? response.data.asObject().value(u"data") : JsonValue();
        co_return HttpInterceptorResult::next();
    }
    JsonValue lastData;
};

// Fails for every member that the server sent with a value and that the
// decoded data carries under the same key without one: a key the model
// knows but could not read. Scalars are not compared (the models write
// decimals and ids in their own form); members the model does not carry
// are left alone.
void expectNothingDropped(const JsonValue &decoded, const JsonValue &wire, const QString &where)
{
    if (!wire.isNull() && decoded.isNull()) {
        ADD_FAILURE() << qPrintable(where) << " was sent as " << Json::compact(wire).left(300).constData()
                      << " and decoded as null";
        return;
    }
    if (wire.isObject() && decoded.isObject()) {
        for (const JsonMember &member : wire.asObject()) {
            if (const JsonValue *found = decoded.asObject().find(member.key))
                expectNothingDropped(*found, member.value, where + QLatin1Char('.') + member.key);
        }
    } else if (wire.isArray() && decoded.isArray()) {
        const qsizetype size = std::min(wire.asArray().size(), decoded.asArray().size());
        EXPECT_EQ(decoded.asArray().size(), wire.asArray().size()) << qPrintable(where);
        for (qsizetype i = 0; i < size; ++i)
            expectNothingDropped(decoded.asArray().at(i), wire.asArray().at(i), where + QStringLiteral(".%1").arg(i));
    }
}

const JsonValue yes(true);

std::vector<DemoRow> demoRows()
{
    const QByteArray sixteen = "sixteen bytes..!";
    std::vector<DemoRow> rows = {
        // Sign-up, one-time codes and password reset.
        {"authSendCaptcha", calling(&P::authSendCaptcha, UserAccountDTO{t("demo@tavrin.test"), AccountTypeEnum::email}), {{"", yes}}},
        {"authValidCaptcha",
         [](const DemoCall &demo) {
             return envelopeOf(demo.api.authValidCaptcha(VerifyCodeDTO{t("demo@tavrin.test"), AccountTypeEnum::email, demo.oneTimeCode}));
         },
         {{"info.account", "demo@tavrin.test"}, present("token")}},
        {"authSendRegisterCode", calling(&P::authSendRegisterCode, UserAccountDTO{t("new@tavrin.test"), AccountTypeEnum::email}),
         {{"", yes}}},
        {"authVerifyRegisterCode",
         [](const DemoCall &demo) {
             return envelopeOf(demo.api.authVerifyRegisterCode(VerifyCodeDTO{t("+8613900000002"), AccountTypeEnum::mobile, demo.oneTimeCode}));
         },
         {{"info.type", 1}, present("token")}},
        {"authRegisterSubmit",
         [](const DemoCall &demo) -> QCoro::Task<JsonObject> {
             AuthRegisterSubmitHeaders headers;
             QCoro::Task<QString> token = codeToken(demo, "new@tavrin.test", 0, true);
             headers.otpToken = co_await std::move(token);
             const UserRegisterDTO form{.email = t("new@tavrin.test"), .type = AccountTypeEnum::email, .password = t("Pw-1 x"),
                                        .confirmPassword = t("Pw-1 x")};
             QCoro::Task<JsonObject> pending = envelopeOf(demo.api.authRegisterSubmit(form, headers));
             co_return co_await std::move(pending);
         },
         {{"", yes}}},
        {"authResetPassword",
         [](const DemoCall &demo) -> QCoro::Task<JsonObject> {
             AuthResetPasswordHeaders headers;
             QCoro::Task<QString> token = codeToken(demo, "demo@tavrin.test", 0, false);
             headers.otpToken = co_await std::move(token);
             const PasswordForgetDTO form{t("Reset-2"), t("Reset-2")};
             QCoro::Task<JsonObject> pending = envelopeOf(demo.api.authResetPassword(form, headers));
             co_return co_await std::move(pending);
         },
         {{"", yes}}},
        // Account settings.
        {"settingChangePassword",
         [](const DemoCall &demo) {
             return envelopeOf(demo.api.settingChangePassword(OldPasswordDTO{demo.password, t("N-3"), t("N-3")}));
         },
         {{"", yes}}},
        {"settingSendChangeNewAccountCode",
         calling(&P::settingSendChangeNewAccountCode, UserAccountDTO{t("other@tavrin.test"), AccountTypeEnum::email}), {{"", yes}}},
        {"settingSubmitChangeBind",
         [](const DemoCall &demo) -> QCoro::Task<JsonObject> {
             QCoro::Task<QString> token = codeToken(demo, "+8613900000009", 1, true);
             ChangeAccountVerifyDTO change;
             change.token = co_await std::move(token);
             QCoro::Task<JsonObject> pending = envelopeOf(demo.api.settingSubmitChangeBind(change));
             co_return co_await std::move(pending);
         },
         {{"", yes}}},
        {"settingUpdateProfile",
         calling(&P::settingUpdateProfile,
                 UserBaseInfoDTO{.gender = 2, .nickname = t(" Neo "), .avatar = t("https://a.test/1.png"),
                                 .description = t("Hi"), .language = t("zh-CN")}),
         {{"", yes}}},
        {"settingSetSocialConfig", calling(&P::settingSetSocialConfig, UserSocialDTO{.publicEmail = true, .loginNotice = false}),
         {{"", yes}}},
        // Account and reference data, search.
        {"publicGetLoginInfo", calling(&P::publicGetLoginInfo),
         {{"userInfo.id", "100001"}, {"personalInfo.email", "demo@tavrin.test"}}},
        {"publicDeleteUser", calling(&P::publicDeleteUser, UserCloseAccountDTO{{}, t("moving")}), {{"", yes}}},
        {"publicGetUserStatus", calling(&P::publicGetUserStatus), {{"kyc.code", "KYC"}}},
        {"publicSetDeviceInfo", calling(&P::publicSetDeviceInfo, DeviceInfoDTO{DeviceId(t("desk-1"))}), {present("gmtStat")}},
        {"publicGetSupportCoin", calling(&P::publicGetSupportCoin), {{"usdt.nickname", "USDT"}}},
        {"publicGetMarketStatus", calling(&P::publicGetMarketStatus), {{"indices.status", true}}},
        {"publicGetMakerInfo", calling(&P::publicGetMakerInfo), {{"marginRateList.forex", JsonArray{50, 100, 200}}}},
        {"publicGetWebConfig", calling(&P::publicGetWebConfig), {{"inviterPage", "https://www.tavrin.test/invite"}}},
        {"publicSearchAll", calling(&P::publicSearchAll, SearchQueryDTO{t("btc"), 1}),
         {{"tickerResult.0.ticker", "BTCUSDT"}, {"newsResult.0.id", "news-2"}}},
        // Uploads.
        {"publicUploadImage", calling(&P::publicUploadImage, file("shot.png", sixteen), UploadProgress{}),
         {{"fileSize", 16}, {"type", "image"}, {"mimeType", "image/png"}}},
        {"publicUploadAudio", calling(&P::publicUploadAudio, file("voice.png", sixteen), UploadProgress{}),
         {{"fileSize", 16}, {"type", "audio"}}},
        {"publicUploadVideo", calling(&P::publicUploadVideo, file("clip.png", sixteen), UploadProgress{}),
         {{"fileSize", 16}, {"type", "video"}}},
        {"publicUploadBatch",
         calling(&P::publicUploadBatch, QList<HttpMultipartFile>{file("a.png", "abc"), file("b.png", "bcdef")},
                 UploadProgress{}, PublicUploadBatchParams{FileTypeEnum::image}),
         {{"0.fileSize", 3}, {"1.fileSize", 5}, {"1.type", "image"}}},
        // Market data.
        {"marketGetTickerList", calling(&P::marketGetTickerList, page(TickerListQueryDTO{MarketTypeEnum::crypto})), {{"total", 2}}},
        {"marketGetTickerDetail", calling(&P::marketGetTickerDetail, TickerDTO{t("AAPL"), MarketTypeEnum::stock}), {{"open", "188.3"}}},
        {"marketSearchTicker", calling(&P::marketSearchTicker, SearchKeywordDTO{t("eth"), 1, 10}),
         {{"0.ticker", "ETHUSDT"}}},
        {"marketGetKlineList",
         calling(&P::marketGetKlineList, KlineRequestDTO{MarketTypeEnum::crypto, t("BTCUSDT"), t("1h"), std::nullopt, 5}),
         {{"4.close", "43000.5"}}},
        {"marketGetRecommendedIndexList", calling(&P::marketGetRecommendedIndexList), {{"1.ticker", "NAS100"}}},
        {"marketGetFavoriteList", calling(&P::marketGetFavoriteList, TickerFavoriteQueryDTO{{MarketTypeEnum::crypto}}),
         {{"0.ticker", "BTCUSDT"}}},
        {"marketFavoriteTicker", calling(&P::marketFavoriteTicker, TickerDTO{t("ETHUSDT"), MarketTypeEnum::crypto}), {{"", yes}}},
        {"marketUnfavoriteTicker", calling(&P::marketUnfavoriteTicker, TickerDTO{t("BTCUSDT"), MarketTypeEnum::crypto}), {{"", yes}}},
        {"marketGetTickerNewsList", calling(&P::marketGetTickerNewsList, page(TickerDTO{t("AAPL"), MarketTypeEnum::stock}, 10)),
         {{"items.0.id", "news-3"}}},
        {"marketGetCalendarHome", calling(&P::marketGetCalendarHome), {{"financial.number", "2"}}},
        {"marketGetFinancialCalendarListByBetween",
         calling(&P::marketGetFinancialCalendarListByBetween,
                 page(DateBetweenQueryDTO{std::nullopt, t("1765756800000"), t("1766275200000")}, 50)),
         {{"total", 29}}},
        {"marketGetEconomicCalendarListByBetween",
         calling(&P::marketGetEconomicCalendarListByBetween,
                 page(DateBetweenQueryDTO{std::nullopt, t("1765756800000"), t("1766275200000")}, 50)),
         {{"total", 29}}},
        {"marketGetIndustryList", calling(&P::marketGetIndustryList), {{"0.id", "ind-tech"}}},
        {"marketGetStockListByIndustryId", calling(&P::marketGetStockListByIndustryId, page(t("ind-tech"))),
         {{"total", 2}}},
        // Orders and positions: a market order opened and closed, a
        // position's stops changed, the seeded limit order withdrawn.
        {"orderCreateOrder", calling(&P::orderCreateOrder, ethMarketBuy(), false), {{"", yes}}},
        {"orderCloseOrder",
         [](const DemoCall &demo) -> QCoro::Task<JsonObject> {
             QCoro::Task<bool> opened = dataOf(demo.api.orderCreateOrder(ethMarketBuy()));
             co_await std::move(opened);
             QCoro::Task<QString> position = holdingId(demo, "ETHUSDT", OrderTypeEnum::marketing);
             OrderCloseDTO close;
             const QString positionId = co_await std::move(position);
             close.orderId = OrderId(positionId);
             QCoro::Task<JsonObject> pending = envelopeOf(demo.api.orderCloseOrder(close));
             co_return co_await std::move(pending);
         },
         {{"", yes}}},
        {"orderModifyStopProfitLoss",
         [](const DemoCall &demo) -> QCoro::Task<JsonObject> {
             QCoro::Task<QString> position = holdingId(demo, "EURUSD", OrderTypeEnum::marketing);
             OrderUpdateDTO change{.stopLose = Price(d("1.07")), .clearTakeProfit = true};
             const QString positionId = co_await std::move(position);
             change.orderId = OrderId(positionId);
             QCoro::Task<JsonObject> pending = envelopeOf(demo.api.orderModifyStopProfitLoss(change));
             co_return co_await std::move(pending);
         },
         {{"", yes}}},
        {"orderCancelOrder",
         [](const DemoCall &demo) -> QCoro::Task<JsonObject> {
             QCoro::Task<QString> order = holdingId(demo, "XAUUSD", OrderTypeEnum::limit);
             OrderLimitCancelDTO cancel;
             cancel.orderId = OrderId(co_await std::move(order));
             QCoro::Task<JsonObject> pending = envelopeOf(demo.api.orderCancelOrder(cancel));
             co_return co_await std::move(pending);
         },
         {{"", yes}}},
        {"orderGetHoldingOrders", calling(&P::orderGetHoldingOrders, page(OrderQueryDTO{.orderType = OrderTypeEnum::limit, .coinType = CoinTypeEnum::usdt})),
         {{"items.0.ticker", "XAUUSD"}}},
        {"orderGetTradeHistory", calling(&P::orderGetTradeHistory, page(OrderQueryDTO{.coinType = CoinTypeEnum::usdt})),
         {{"items.0.ticker", "GBPUSD"}}},
        {"orderGetTradeHistoryStat", calling(&P::orderGetTradeHistoryStat, OrderQueryDTO{.coinType = CoinTypeEnum::usdt}),
         {{"totalProfile", "125"}}},
        // Wallet and bank cards.
        {"fundGetSpotWallet", calling(&P::fundGetSpotWallet),
         {{"amount", "10097.9275"}, {"availableBalance", "7793.9775"}}},
        {"fundGetAssetWallet", calling(&P::fundGetAssetWallet), {{"usdt.amount", number("3000.0")}}},
        {"fundGetWalletRecordList", calling(&P::fundGetWalletRecordList, page(TransferQueryDTO{.coinType = CoinTypeEnum::usdt}, 50)),
         {{"total", 9}}},
        {"fundGetWalletRecordStat", calling(&P::fundGetWalletRecordStat, TransferQueryDTO{.coinType = CoinTypeEnum::usd}),
         {{"totalProfile", "5043.525"}}},
        {"fundGetMySpotOrderList",
         calling(&P::fundGetMySpotOrderList, page(UserTransOrderQueryDTO{.coinType = CoinTypeEnum::usdt, .inPending = true})),
         {{"items.0.amount", "200"}}},
        {"bankGetList", calling(&P::bankGetList, WalletBankQueryDTO{t("smpl"), {}, {}}),
         {{"0.bankName", "Sample Bank plc"}}},
        {"bankBind",
         calling(&P::bankBind,
                 BankSaveDTO{.countryText = t("United Kingdom"), .countryCode = t("GB"), .cityText = t("London"),
                             .bankName = t("Sample Bank plc"), .address = t("10 Sample Lane"),
                             .swiftCode = t("SMPLGB2L"), .account = t("GB00123"), .holderName = t("Demo User"),
                             .holderAddress = t("2 Demo Road")}),
         {{"userId", "100001"}, {"hasBindBank", true}}},
        // Rankings, discovery and pilot detail.
        {"pilotGetTotalRankList", calling(&P::pilotGetTotalRankList, page(PilotStatQueryDTO{.rankingType = PilotRankingCategoryEnum::profitStar})),
         {{"items.0.userId", "100011"}}},
        {"pilotGetMyRank", calling(&P::pilotGetMyRank, PilotStatQueryDTO{.rankingType = PilotRankingCategoryEnum::profitStar}), {{"userId", "100001"}}},
        {"pilotGetLeaderboardList", calling(&P::pilotGetLeaderboardList, PilotStatQueryDTO{.marketType = MarketTypeEnum::crypto}),
         {{"0.userName", "Satoshi Lane"}}},
        {"pilotGetProfitLossRatioChart", calling(&P::pilotGetProfitLossRatioChart, PilotStatQueryDTO{.rankingType = PilotRankingCategoryEnum::profitStar}),
         {{"data.6.profitCount", 15}}},
        {"pilotGetProductDistribution",
         calling(&P::pilotGetProductDistribution, ProductDistributionQueryDTO{30, PilotId(t("300002"))}),
         {{"tickerDistribution.0.name", "XAUUSD"}}},
        {"pilotGetTopRankListByTicker", calling(&P::pilotGetTopRankListByTicker, TickerDTO{t("BTCUSDT"), MarketTypeEnum::crypto}),
         {{"0.userId", "100013"}}},
        {"pilotSearchPilot", calling(&P::pilotSearchPilot, UserSearchDTO{.nickname = t("atlas")}), {{"0.id", "100011"}}},
        {"pilotGetDetail", calling(&P::pilotGetDetail, PilotDetailQueryDTO{UserId(t("100012")), {}}),
         {{"userStats.followers", "86"}}},
        {"pilotGetPilotStat", calling(&P::pilotGetPilotStat, PilotDetailQueryDTO{UserId(t("100011")), 15}),
         {{"totalProfit", "9125.2"}}},
        {"pilotGetInfo", calling(&P::pilotGetInfo, id("300001")), {{"isFollowed", true}}},
        // Following and copy settings.
        {"pilotFollowPilot", calling(&P::pilotFollowPilot, id("100012")), {{"", yes}}},
        {"pilotUnfollowPilot", calling(&P::pilotUnfollowPilot, id("100011")), {{"", yes}}},
        {"pilotGetFollowedPilots", calling(&P::pilotGetFollowedPilots, page(id("100001"))),
         {{"items.0.pilotId", "300001"}}},
        {"pilotSubmitFollowSettings",
         calling(&P::pilotSubmitFollowSettings,
                 FollowOrderAddDTO{.targetId = UserId(t("100012")), .marketType = MarketTypeEnum::spot,
                                   .coinType = CoinTypeEnum::usdt, .orderSide = OrderFollowSideTypeEnum::linear,
                                   .type = OrderFollowTypeEnum::per, .walletType = WalletTypeEnum::spot, .sharingRate = d("8"), .qtyRate = 50}),
         {{"", yes}}},
        {"pilotGetFollowSettings", calling(&P::pilotGetFollowSettings, page(FollowOrderListQueryDTO{})),
         {{"items.0.amount", "500"}}},
        {"pilotDelFollowSettings", calling(&P::pilotDelFollowSettings, id("310001")), {{"", yes}}},
        // The user as a pilot.
        {"pilotGetApplyStatus", calling(&P::pilotGetApplyStatus), {{"openPilotStatus", 0}}},
        {"pilotApplyPilot",
         calling(&P::pilotApplyPilot, PilotSettingDTO{{}, d("5"), t("Swing trades"), t("Demo Pilot")}), {{"", yes}}},
        {"pilotReapplyPilot",
         calling(&P::pilotReapplyPilot, PilotReApplyDTO{{}, d("0.1"), t("Again"), t("Demo Pilot")}), {{"", yes}}},
        {"pilotGetMySetting", calling(&P::pilotGetMySetting), {{"userId", "100001"}}},
        {"pilotUpdateSettings",
         calling(&P::pilotUpdateSettings, PilotUpdateSettingDTO{{}, t("DP"), t("d"), d("2"), false}), {{"", yes}}},
        // Friends, requests, following and profiles.
        {"friendSyncFriends", calling(&P::friendSyncFriends), {{"0.remark", "Mia"}}},
        {"friendGetFriendRequestCount", calling(&P::friendGetFriendRequestCount), {{"", 1}}},
        {"friendGetFriendRequestList", calling(&P::friendGetFriendRequestList, qint64(1)),
         {{"items.0.fromName", "Noah Berg"}}},
        {"friendAgreeFriendRequest", calling(&P::friendAgreeFriendRequest, id("400002")), {{"", yes}}},
        {"friendRejectFriendRequest", calling(&P::friendRejectFriendRequest, id("400002")), {{"", yes}}},
        {"friendApplyFriend", calling(&P::friendApplyFriend, FriendApplyRequestDTO{UserId(t("100006")), t("Hi Zoe")}),
         {{"", yes}}},
        {"friendSearchByEmail", calling(&P::friendSearchByEmail, FriendEmailSearchDTO{t("zoe@tavrin.test")}),
         {{"canApply", true}}},
        {"friendQueryUserInfo", calling(&P::friendQueryUserInfo, UserSearchDTO{.userNumber = t("800003")}),
         {{"userId", "100003"}}},
        {"friendGetUserInfo", calling(&P::friendGetUserInfo, id("100003")), {{"isFocus", true}}},
        {"friendModifyFriendNickname",
         calling(&P::friendModifyFriendNickname, FriendRemarkUpdateDTO{{UserId(t("100003")), t("Leo P")}}), {{"", yes}}},
        {"friendDeleteFriend", calling(&P::friendDeleteFriend, id("100004")), {{"", yes}}},
        {"friendFollowUser", calling(&P::friendFollowUser, id("100006")), {{"", yes}}},
        {"friendUnfollowUser", calling(&P::friendUnfollowUser, id("100003")), {{"", yes}}},
        {"friendGetFansList", calling(&P::friendGetFansList, page(id("100001"))), {{"total", 2}}},
        {"friendGetUserArticleList", calling(&P::friendGetUserArticleList, page(id("100011"))),
         {{"items.0.id", "800001"}}},
        // Chat rooms, records and groups.
        {"chatSyncState", calling(&P::chatSyncState), {{"0.latestRecord.id", "700003"}}},
        {"chatGetRooms", calling(&P::chatGetRooms), {{"1.roomName", "Gold Watchers"}}},
        {"chatGetRecords",
         calling(&P::chatGetRecords, page(ChatRecordQueryDTO{.roomId = RoomId(t("600002")), .afterId = ChatMessageId(t("700004"))}, 50)),
         {{"items.0.id", "700005"}}},
        {"chatSyncChatData", calling(&P::chatSyncChatData), {{"0.roomId", "600002"}}},
        {"chatCreateChat", calling(&P::chatCreateChat, ChatRoomCreateDTO{UserId(t("100003"))}), {{"targetUserId", "100003"}}},
        {"chatApplyGroupJoin", calling(&P::chatApplyGroupJoin, GroupJoinApplyDTO{GroupId(t("500002")), QString()}), {{"", yes}}},
        {"chatAddFriendToGroup",
         calling(&P::chatAddFriendToGroup, GroupAddMemberDTO{GroupId(t("500001")), QList<UserId>{UserId(t("100004"))}}), {{"", yes}}},
        {"chatModifyGroupName", calling(&P::chatModifyGroupName, GroupUpdateNameDTO{GroupId(t("500001")), t("Gold & Silver")}),
         {{"", yes}}},
        {"chatLeaveGroup", calling(&P::chatLeaveGroup, id("500001")), {{"", yes}}},
        {"chatDeleteGroup", calling(&P::chatDeleteGroup, id("500001")), {{"", yes}}},
        // Posts, comments and news.
        {"articleGetArticleList", calling(&P::articleGetArticleList, page(ArticleQueryDTO{})),
         {{"items.0.commentCount", 3}}},
        {"articlePublishArticle",
         calling(&P::articlePublishArticle, ArticlePublishRequestDTO{t("Hello"), std::nullopt, std::nullopt, 0}),
         {{"", yes}}},
        {"articleDelArticle", calling(&P::articleDelArticle, id("800002")), {{"", yes}}},
        {"articleLikeArticle", calling(&P::articleLikeArticle, id("800002")), {{"", yes}}},
        {"articleUnlikeArticle", calling(&P::articleUnlikeArticle, id("800003")), {{"", yes}}},
        {"articleFavoriteArticle", calling(&P::articleFavoriteArticle, id("800003")), {{"", yes}}},
        {"articleUnfavoriteArticle", calling(&P::articleUnfavoriteArticle, id("800001")), {{"", yes}}},
        {"articleGetCommentList", calling(&P::articleGetCommentList, page(id("800003"))),
         {{"items.0.replies.0.replyToUserNickname", "Mia Chen"}}},
        {"articleGetCommentReplies", calling(&P::articleGetCommentReplies, page(id("810001"))),
         {{"items.0.id", "820001"}}},
        {"articleSubmitArticleComment",
         calling(&P::articleSubmitArticleComment,
                 CommentSubmitRequestDTO{ArticleId(t("800003")), UserId(t("100001")), t("Nice"), std::nullopt, std::nullopt}),
         {{"", "980001"}}},
        {"articleDelArticleComment", calling(&P::articleDelArticleComment, id("810002")), {{"", yes}}},
        {"articleLikeArticleComment", calling(&P::articleLikeArticleComment, id("810001")), {{"", yes}}},
        {"articleUnlikeArticleComment", calling(&P::articleUnlikeArticleComment, id("810001")), {{"", yes}}},
        {"articleGetNewsList", calling(&P::articleGetNewsList, page(TickerDTO{t("EURUSD"), MarketTypeEnum::forex})),
         {{"items.0.id", "900002"}}},
        {"articleGetNewsDetail", calling(&P::articleGetNewsDetail, id("900003")), {{"content.1.type", "paragraph"}}},
        // System messages and announcements.
        {"noticeGetMessageList", calling(&P::noticeGetMessageList, page(MessageQueryDTO{.type = NotificationTypeEnum::trade}, 30)),
         {{"items.0.tplType", 5}}},
        {"noticeMarkMessageRead", calling(&P::noticeMarkMessageRead, id("1000003")), {{"", yes}}},
        {"noticeMarkMessageReadAll", calling(&P::noticeMarkMessageReadAll), {{"", yes}}},
        {"noticeGetUnreadSystemMsgCount", calling(&P::noticeGetUnreadSystemMsgCount), {{"", "2"}}},
        {"cmsAnnouncementGetList",
         calling(&P::cmsAnnouncementGetList, page(CmsAnnouncementAppQueryDTO{.locale = t("en"), .appVersion = t("1.0.0"), .limit = 20})),
         {{"items.0.channels.0", "banner"}}},
        {"cmsAnnouncementMarkRead", calling(&P::cmsAnnouncementMarkRead, id("1100001")), {{"", yes}}},
        // Support tickets and live support.
        {"agentGetMyTickets", calling(&P::agentGetMyTickets, page(AppTicketQueryDTO{t("processing"), std::nullopt})),
         {{"items.0.ticketNo", "TK1200001"}}},
        {"agentGetTicketDetail", calling(&P::agentGetTicketDetail, id("1200001")),
         {{"messages.1.senderType", "AGENT"}}},
        {"agentSubmitTicket",
         calling(&P::agentSubmitTicket,
                 AppTicketSubmitDTO{t("withdrawal"), t("urgent"), std::nullopt, t("Late withdrawal"),
                                    t("Not received yet"), ClientMessageId(t("app_1")), {}}),
         {{"ticketNo", "TK990001"}}},
        {"agentReplyTicket",
         calling(&P::agentReplyTicket, AppTicketReplyDTO{TicketId(t("1200001")), t("Receipt attached"), ClientMessageId(t("app_reply_1")), {}}),
         {{"", yes}}},
        {"agentConnectLiveChat", calling(&P::agentConnectLiveChat), {{"agentUserId", 100090}}},
        {"agentGetLiveSupportAvailability", calling(&P::agentGetLiveSupportAvailability), {{"liveChat", true}}},
    };
    return rows;
}

const std::vector<DemoRow> &rows()
{
    static const std::vector<DemoRow> all = demoRows();
    return all;
}

class ApiProviderDemoBackendTest : public test::DemoUserHttpFixture, public ::testing::WithParamInterface<DemoRow> {
protected:
    void SetUp() override
    {
        DemoUserHttpFixture::SetUp();
        if (HasFatalFailure())
            return;
        http->client().addInterceptor(answers);
    }

    std::shared_ptr<AnswerRecorder> answers = std::make_shared<AnswerRecorder>();
};

TEST_P(ApiProviderDemoBackendTest, DecodesTheDemoAnswer)
{
    const DemoRow &row = GetParam();
    const ApiProvider api(http.get());
    const JsonObject envelope = test::runTask(row.call(DemoCall{api, backend.settings().oneTimeCode, backend.settings().demoUser.password}));
    ASSERT_EQ(envelope.value(u"code"), JsonValue(0)) << qPrintable(envelope.value(u"msg").toString());
    const JsonValue data = envelope.value(u"data");
    for (const Expect &expect : row.expected) {
        const JsonValue actual = at(data, QString::fromLatin1(expect.path));
        if (expect.anyValue)
            EXPECT_FALSE(actual.isNull()) << expect.path;
        else
            EXPECT_EQ(Json::compact(actual), Json::compact(expect.value))
                << expect.path << " in " << Json::compact(data).left(600).constData();
    }
    ASSERT_FALSE(answers->lastData.isNull());
    expectNothingDropped(data, answers->lastData, QStringLiteral("data"));
}

INSTANTIATE_TEST_SUITE_P(Demo, ApiProviderDemoBackendTest, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<DemoRow> &info) { return std::string(info.param.name); });

TEST(ApiProviderDemoBackendCatalogue, TheRowsNameEveryOperationOnce)
{
    QSet<QString> provided;
    for (const ApiOperationInfo &row : apiOperationTable)
        provided << QString::fromLatin1(row.name);
    QStringList tested;
    for (const DemoRow &row : rows())
        tested << QString::fromLatin1(row.name);
    EXPECT_EQ(tested.size(), qsizetype(apiOperationTable.size()));
    EXPECT_EQ(QSet<QString>(tested.begin(), tested.end()), provided);
}

} // namespace
} // namespace tavrin
