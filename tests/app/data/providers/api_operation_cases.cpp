#include "app/data/providers/api_operation_cases.h"
#include "app/data/providers/api_written_envelope.h"

#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

namespace tavrin::test {

namespace {

template <typename Data, typename... Params, typename... Args>
OperationCall calling(QCoro::Task<ApiBaseResponseModel<Data>> (ApiProvider::*operation)(Params...) const, Args... args)
{
    return [operation, args...](const ApiProvider &provider) { return envelopeOf<Data>((provider.*operation)(args...)); };
}

QByteArray compact(const JsonValue &value)
{
    return Json::compact(value);
}

// Builders of the call and what the server receives, one per argument
// shape.

template <typename Operation>
OperationCase nothing(Operation operation)
{
    OperationCase c{};
    c.call = calling(operation);
    return c;
}

// The request object as the body, with the operation's further arguments.
template <typename Operation, typename Request, typename... More>
OperationCase request(Operation operation, Request body, More... more)
{
    OperationCase c{};
    c.call = calling(operation, body, more...);
    c.body = compact(body.toJson());
    return c;
}

// Page 2 of 7 items, the query written inside it.
template <typename Operation, typename Query>
OperationCase paged(Operation operation, Query query)
{
    OperationCase c{};
    c.call = calling(operation, PageQuery<Query>{2, 7, query});
    JsonValue written;
    if constexpr (std::is_same_v<Query, QString>)
        written = query;
    else
        written = query.toJson();
    c.body = "{\"page\":2,\"pageSize\":7,\"query\":" + compact(written) + '}';
    return c;
}

template <typename Operation, typename Request>
OperationCase order(Operation operation, Request body)
{
    return request(operation, body, false);
}

template <typename Operation, typename Request, typename Headers>
OperationCase withOtp(Operation operation, Request body, Headers headers)
{
    headers.otpToken = QStringLiteral("otp-7f3a");
    OperationCase c = request(operation, body, headers);
    c.otpToken = "otp-7f3a";
    return c;
}

HttpMultipartFile file(const QString &name)
{
    HttpMultipartFile part;
    part.fileName = name;
    part.contentType = "image/png";
    part.bytes = "bytes of " + name.toUtf8();
    return part;
}

template <typename Operation>
OperationCase upload(Operation operation)
{
    OperationCase c{};
    c.call = calling(operation, file(QStringLiteral("photo.png")), UploadProgress{});
    c.parts = QStringList{QStringLiteral("file/photo.png")};
    return c;
}

IDDTO id(const char *value)
{
    return IDDTO{QString::fromLatin1(value)};
}

OperationCase row(const char *name, const char *path, OperationCase shape, const char *data, bool resendable = true)
{
    shape.name = name;
    shape.method = "POST";
    shape.path = QString::fromLatin1(path);
    shape.data = data;
    shape.resendable = resendable;
    return shape;
}

constexpr bool once = false; // never sent again after a time-out

std::vector<OperationCase> allCases()
{
    using P = ApiProvider;
    const char *const yes = "true";
    std::vector<OperationCase> cases = {
        // Sign-up, one-time codes and password reset.
        row("authSendCaptcha", "/app-api/v1/auth/send-captcha", request(&P::authSendCaptcha, UserAccountDTO{}), yes),
        row("authValidCaptcha", "/app-api/v1/auth/valid-captcha", request(&P::authValidCaptcha, VerifyCodeDTO{}),
            R"({"token":"tok-1","info":{"raw":[1,"two"]}})"),
        row("authSendRegisterCode", "/app-api/v1/auth/send-register-code",
            request(&P::authSendRegisterCode, UserAccountDTO{}), yes),
        row("authVerifyRegisterCode", "/app-api/v1/auth/verify-register-code",
            request(&P::authVerifyRegisterCode, VerifyCodeDTO{}), R"({"token":"tok-2","info":"kept as text"})"),
        row("authRegisterSubmit", "/app-api/v1/auth/register-submit",
            withOtp(&P::authRegisterSubmit, UserRegisterDTO{}, AuthRegisterSubmitHeaders{}), yes, once),
        row("authResetPassword", "/app-api/v1/auth/reset-password",
            withOtp(&P::authResetPassword, PasswordForgetDTO{}, AuthResetPasswordHeaders{}), yes, once),
        // Account settings.
        row("settingChangePassword", "/app-api/v1/setting/change-password",
            request(&P::settingChangePassword, OldPasswordDTO{}), yes, once),
        row("settingSendChangeNewAccountCode", "/app-api/v1/setting/send-change-new-account-code",
            request(&P::settingSendChangeNewAccountCode, UserAccountDTO{}), yes),
        row("settingSubmitChangeBind", "/app-api/v1/setting/submit-change-account",
            request(&P::settingSubmitChangeBind, ChangeAccountVerifyDTO{}), yes, once),
        row("settingUpdateProfile", "/app-api/v1/setting/update-profile",
            request(&P::settingUpdateProfile, UserBaseInfoDTO{}), yes),
        row("settingSetSocialConfig", "/app-api/v1/setting/set-social-config",
            request(&P::settingSetSocialConfig, UserSocialDTO{}), yes),
        // Account and reference data, search.
        row("publicGetLoginInfo", "/app-api/v1/public/login-info", nothing(&P::publicGetLoginInfo),
            R"({"userInfo":{"userNumber":"8800"}})"),
        row("publicDeleteUser", "/app-api/v1/public/delete-user", request(&P::publicDeleteUser, UserCloseAccountDTO{}),
            yes, once),
        row("publicGetUserStatus", "/app-api/v1/public/get-user-status", nothing(&P::publicGetUserStatus),
            R"({"totalOrder":3})"),
        row("publicSetDeviceInfo", "/app-api/v1/public/set-device-info", request(&P::publicSetDeviceInfo, DeviceInfoDTO{}),
            R"({})"),
        row("publicGetSupportCoin", "/app-api/v1/public/get-support-coin", nothing(&P::publicGetSupportCoin),
            R"({"usd":{"nickname":"US Dollar","status":true},"usdt":{"nickname":"Tether"}})"),
        row("publicGetMarketStatus", "/app-api/v1/public/market-status", nothing(&P::publicGetMarketStatus),
            R"({"forex":{"status":true},"spot":{"status":false},"crypto":{"status":true},"stock":{},"etf":{},"fund":{},"indices":{"status":true}})"),
        row("publicGetMakerInfo", "/app-api/v1/public/get-maker-info", nothing(&P::publicGetMakerInfo),
            R"({"market":["forex","spot"]})"),
        row("publicGetWebConfig", "/app-api/v1/public/web-config", nothing(&P::publicGetWebConfig),
            R"({"clauseService":"https://help.example/terms"})"),
        row("publicSearchAll", "/app-api/v1/public/search-all", request(&P::publicSearchAll, SearchQueryDTO{}),
            R"({"tickerResult":[],"newsResult":[]})"),
        // Uploads.
        row("publicUploadImage", "/app-api/v1/public/upload-image", upload(&P::publicUploadImage),
            R"({"url":"https://cdn.example/photo.png"})", once),
        row("publicUploadAudio", "/app-api/v1/public/upload-audio", upload(&P::publicUploadAudio),
            R"({"url":"https://cdn.example/voice.m4a"})", once),
        row("publicUploadVideo", "/app-api/v1/public/upload-video", upload(&P::publicUploadVideo),
            R"({"url":"https://cdn.example/clip.mp4"})", once),
        [] {
            OperationCase c{};
            c.call = calling(&P::publicUploadBatch, QList<HttpMultipartFile>{file(QStringLiteral("a.png")), file(QStringLiteral("b.png"))},
                             UploadProgress{}, PublicUploadBatchParams{FileTypeEnum::image});
            c.parts = QStringList{QStringLiteral("files/a.png"), QStringLiteral("files/b.png")};
            c.query = QStringLiteral("fileType=0");
            return row("publicUploadBatch", "/app-api/v1/public/upload-batch", c,
                       R"([{"url":"https://cdn.example/a.png"},{"url":"https://cdn.example/b.png"}])", once);
        }(),
        // Market data.
        row("marketGetTickerList", "/app-api/v1/market/ticker-list", paged(&P::marketGetTickerList, TickerListQueryDTO{MarketTypeEnum::crypto}),
            R"({"total":1,"items":[{"ticker":"EURUSD"}]})"),
        row("marketGetTickerDetail", "/app-api/v1/market/ticker-detail", request(&P::marketGetTickerDetail, TickerDTO{}),
            R"({"fullName":"Euro / US Dollar"})"),
        row("marketSearchTicker", "/app-api/v1/market/search-ticker", request(&P::marketSearchTicker, SearchKeywordDTO{}),
            R"([{"ticker":"XAUUSD"},{"ticker":"XAGUSD"}])"),
        row("marketGetKlineList", "/app-api/v1/market/kline-list", request(&P::marketGetKlineList, KlineRequestDTO{}),
            R"([{"ticker":"XAUUSD"}])"),
        row("marketGetRecommendedIndexList", "/app-api/v1/market/recommended-index-list",
            nothing(&P::marketGetRecommendedIndexList), R"([{"ticker":"SPX"}])"),
        row("marketGetFavoriteList", "/app-api/v1/market/favorite-list",
            request(&P::marketGetFavoriteList, TickerFavoriteQueryDTO{}), R"([{"ticker":"BTCUSDT"}])"),
        row("marketFavoriteTicker", "/app-api/v1/market/favorite-ticker", request(&P::marketFavoriteTicker, TickerDTO{}), yes),
        row("marketUnfavoriteTicker", "/app-api/v1/market/unfavorite-ticker",
            request(&P::marketUnfavoriteTicker, TickerDTO{}), yes),
        row("marketGetTickerNewsList", "/app-api/v1/market/ticker-news-list",
            paged(&P::marketGetTickerNewsList, TickerDTO{}), R"({"total":4,"items":[{"title":"Gold rallies"}]})"),
        row("marketGetCalendarHome", "/app-api/v1/market/get-economic-calendar", nothing(&P::marketGetCalendarHome),
            R"({})"),
        row("marketGetFinancialCalendarListByBetween", "/app-api/v1/market/financial-calendar-list-by-between",
            paged(&P::marketGetFinancialCalendarListByBetween, DateBetweenQueryDTO{}),
            R"({"total":1,"items":[{"name":"Earnings"}]})"),
        row("marketGetEconomicCalendarListByBetween", "/app-api/v1/market/economic-calendar-list-by-between",
            paged(&P::marketGetEconomicCalendarListByBetween, DateBetweenQueryDTO{}),
            R"({"total":1,"items":[{"country":"US"}]})"),
        row("marketGetIndustryList", "/app-api/v1/market/industry-list", nothing(&P::marketGetIndustryList),
            R"([{"name":"Technology"}])"),
        row("marketGetStockListByIndustryId", "/app-api/v1/market/get-stock-list-by-industry",
            paged(&P::marketGetStockListByIndustryId, QStringLiteral("ind-9")),
            R"({"total":1,"items":[{"ticker":"AAPL"}]})"),
        // Orders and positions.
        row("orderCreateOrder", "/app-api/v1/order/create-order", order(&P::orderCreateOrder, CreateOrderDTOO{}), yes, once),
        row("orderCloseOrder", "/app-api/v1/order/close-order", order(&P::orderCloseOrder, OrderCloseDTO{}), yes, once),
        row("orderModifyStopProfitLoss", "/app-api/v1/order/modify-stop-profit-loss",
            order(&P::orderModifyStopProfitLoss, OrderUpdateDTO{}), yes, once),
        row("orderCancelOrder", "/app-api/v1/order/cancel-order", request(&P::orderCancelOrder, OrderLimitCancelDTO{}), yes),
        row("orderGetHoldingOrders", "/app-api/v1/order/get-holding-orders",
            paged(&P::orderGetHoldingOrders, OrderQueryDTO{}), R"({"total":1,"items":[{"orderId":"o-1"}]})"),
        row("orderGetTradeHistory", "/app-api/v1/order/trade-history", paged(&P::orderGetTradeHistory, OrderQueryDTO{}),
            R"({"total":1,"items":[{"orderId":"o-2"}]})"),
        row("orderGetTradeHistoryStat", "/app-api/v1/order/trade-history-stat",
            request(&P::orderGetTradeHistoryStat, OrderQueryDTO{}), R"({"totalProfile":"12.5"})"),
        // Wallet and bank cards.
        row("fundGetSpotWallet", "/app-api/v1/fund/get-spot-wallet", nothing(&P::fundGetSpotWallet),
            R"({"walletNumber":"W-1"})"),
        row("fundGetAssetWallet", "/app-api/v1/fund/get-asset-wallet", nothing(&P::fundGetAssetWallet),
            R"({"usd":{"accountNumber":"A-1"},"usdt":{"accountNumber":"A-2"}})"),
        row("fundGetWalletRecordList", "/app-api/v1/fund/get-wallet-record",
            paged(&P::fundGetWalletRecordList, TransferQueryDTO{}), R"({"total":1,"items":[{"id":"tr-1"}]})"),
        row("fundGetWalletRecordStat", "/app-api/v1/fund/get-wallet-record-stat",
            request(&P::fundGetWalletRecordStat, TransferQueryDTO{}), R"({"totalProfile":"3"})"),
        row("fundGetMySpotOrderList", "/app-api/v1/fund/get-my-spot-order-list",
            paged(&P::fundGetMySpotOrderList, UserTransOrderQueryDTO{}), R"({"total":1,"items":[{"id":"st-1"}]})"),
        row("bankGetList", "/app-api/v1/bank/get-list", request(&P::bankGetList, WalletBankQueryDTO{}),
            R"([{"code":"BK-1"}])"),
        row("bankBind", "/app-api/v1/bank/bind", request(&P::bankBind, BankSaveDTO{}), R"({"userNumber":"100"})", once),
        // Rankings, discovery and pilot detail.
        row("pilotGetTotalRankList", "/app-api/v1/pilot/total-rank-list",
            paged(&P::pilotGetTotalRankList, PilotStatQueryDTO{}), R"({"total":1,"items":[{"userName":"Lee"}]})"),
        row("pilotGetMyRank", "/app-api/v1/pilot/my-rank", request(&P::pilotGetMyRank, PilotStatQueryDTO{}),
            R"({"userName":"Me"})"),
        row("pilotGetLeaderboardList", "/app-api/v1/pilot/leaderboard-list",
            request(&P::pilotGetLeaderboardList, PilotStatQueryDTO{}), R"([{"userName":"Kim"}])"),
        row("pilotGetProfitLossRatioChart", "/app-api/v1/pilot/profit-loss-ratio-chart",
            request(&P::pilotGetProfitLossRatioChart, PilotStatQueryDTO{}), R"({"profitRatio":60})"),
        row("pilotGetProductDistribution", "/app-api/v1/pilot/product-distribution",
            request(&P::pilotGetProductDistribution, ProductDistributionQueryDTO{}), R"({"marketDistribution":[]})"),
        row("pilotGetTopRankListByTicker", "/app-api/v1/pilot/total-rank-list-by-ticker",
            request(&P::pilotGetTopRankListByTicker, TickerDTO{}), R"([{"rank":1}])"),
        row("pilotSearchPilot", "/app-api/v1/pilot/search-pilot", request(&P::pilotSearchPilot, UserSearchDTO{}),
            R"([{"userName":"Max"}])"),
        row("pilotGetDetail", "/app-api/v1/pilot/detail", request(&P::pilotGetDetail, PilotDetailQueryDTO{}),
            R"({"userName":"Pat"})"),
        row("pilotGetPilotStat", "/app-api/v1/pilot/get-stat-data", request(&P::pilotGetPilotStat, PilotDetailQueryDTO{}),
            R"({"copiers":"12"})"),
        row("pilotGetInfo", "/app-api/v1/pilot/info", request(&P::pilotGetInfo, id("p-1")), R"({"pilotId":"p-1"})"),
        // Following and copy settings.
        row("pilotFollowPilot", "/app-api/v1/pilot/follow-pilot", request(&P::pilotFollowPilot, id("p-2")), yes),
        row("pilotUnfollowPilot", "/app-api/v1/pilot/unfollow-pilot", request(&P::pilotUnfollowPilot, id("p-3")), yes),
        row("pilotGetFollowedPilots", "/app-api/v1/pilot/followed-pilots",
            paged(&P::pilotGetFollowedPilots, id("u-1")), R"({"total":1,"items":[{"pilotId":"p-4"}]})"),
        row("pilotSubmitFollowSettings", "/app-api/v1/pilot/submit-follow-settings",
            request(&P::pilotSubmitFollowSettings, FollowOrderAddDTO{}), yes, once),
        row("pilotGetFollowSettings", "/app-api/v1/pilot/follow-settings",
            paged(&P::pilotGetFollowSettings, FollowOrderListQueryDTO{}), R"({"total":1,"items":[{"pilotId":"p-5"}]})"),
        row("pilotDelFollowSettings", "/app-api/v1/pilot/del-follow-settings",
            request(&P::pilotDelFollowSettings, id("fs-1")), yes),
        // The user as a pilot.
        row("pilotGetApplyStatus", "/app-api/v1/pilot/get-applye-status", nothing(&P::pilotGetApplyStatus),
            R"({"openPilotStatus":1})"),
        row("pilotApplyPilot", "/app-api/v1/pilot/apply-pilot", request(&P::pilotApplyPilot, PilotSettingDTO{}), yes, once),
        row("pilotReapplyPilot", "/app-api/v1/pilot/reapply-pilot", request(&P::pilotReapplyPilot, PilotReApplyDTO{}), yes,
            once),
        row("pilotGetMySetting", "/app-api/v1/pilot/get-my-settings", nothing(&P::pilotGetMySetting),
            R"({"pilotNickname":"Ace"})"),
        row("pilotUpdateSettings", "/app-api/v1/pilot/update-settings",
            request(&P::pilotUpdateSettings, PilotUpdateSettingDTO{}), yes),
        // Friends, requests, following and profiles.
        row("friendSyncFriends", "/app-api/v1/friend/sync-friends", nothing(&P::friendSyncFriends),
            R"([{"friendId":"f-1"}])"),
        row("friendGetFriendRequestCount", "/app-api/v1/friend/friend-request-count",
            nothing(&P::friendGetFriendRequestCount), "4"),
        [] {
            OperationCase c{};
            c.call = calling(&P::friendGetFriendRequestList, qint64(3));
            c.body = R"({"page":3,"pageSize":30})";
            return row("friendGetFriendRequestList", "/app-api/v1/friend/friend-request-list", c,
                       R"({"total":1,"items":[{"applicationId":"ap-1"}]})");
        }(),
        row("friendAgreeFriendRequest", "/app-api/v1/friend/agree-friend-request",
            request(&P::friendAgreeFriendRequest, id("ap-1")), yes),
        row("friendRejectFriendRequest", "/app-api/v1/friend/reject-friend-request",
            request(&P::friendRejectFriendRequest, id("ap-2")), yes),
        row("friendApplyFriend", "/app-api/v1/friend/apply-friend", request(&P::friendApplyFriend, FriendApplyRequestDTO{}),
            yes, once),
        row("friendSearchByEmail", "/app-api/v1/friend/search-by-email",
            request(&P::friendSearchByEmail, FriendEmailSearchDTO{}), R"({"userId":"u-2"})"),
        row("friendQueryUserInfo", "/app-api/v1/friend/query-user-info", request(&P::friendQueryUserInfo, UserSearchDTO{}),
            R"({"nickname":"Neo"})"),
        row("friendGetUserInfo", "/app-api/v1/friend/user-info", request(&P::friendGetUserInfo, id("u-3")),
            R"({"nickname":"Trinity"})"),
        row("friendModifyFriendNickname", "/app-api/v1/friend/modify-friend-nickname",
            request(&P::friendModifyFriendNickname, FriendRemarkUpdateDTO{}), yes),
        row("friendDeleteFriend", "/app-api/v1/friend/delete-friend", request(&P::friendDeleteFriend, id("u-4")), yes),
        row("friendFollowUser", "/app-api/v1/friend/follow-user", request(&P::friendFollowUser, id("u-5")), yes),
        row("friendUnfollowUser", "/app-api/v1/friend/unfollow-user", request(&P::friendUnfollowUser, id("u-6")), yes),
        row("friendGetFansList", "/app-api/v1/friend/fans-list", paged(&P::friendGetFansList, id("u-7")),
            R"({"total":1,"items":[{"name":"Fan"}]})"),
        row("friendGetUserArticleList", "/app-api/v1/friend/user-article-list",
            paged(&P::friendGetUserArticleList, id("u-8")), R"({"total":1,"items":[{"id":"a-1"}]})"),
        // Chat rooms, records and groups.
        row("chatSyncState", "/app-api/v1/chat/sync-state", nothing(&P::chatSyncState), R"([{"latestMsgId":"m-9"}])"),
        row("chatGetRooms", "/app-api/v1/chat/rooms", nothing(&P::chatGetRooms), R"([{"roomName":"Desk"}])"),
        row("chatGetRecords", "/app-api/v1/chat/records", paged(&P::chatGetRecords, ChatRecordQueryDTO{}),
            R"({"total":1,"items":[{"roomId":"r-1"}]})"),
        row("chatSyncChatData", "/app-api/v1/chat/sync-chat-data", nothing(&P::chatSyncChatData),
            R"([{"groupName":"Traders"}])"),
        row("chatCreateChat", "/app-api/v1/chat/create-chat", request(&P::chatCreateChat, ChatRoomCreateDTO{}),
            R"({"roomId":"r-2"})", once),
        row("chatApplyGroupJoin", "/app-api/v1/chat/apply-group-join", request(&P::chatApplyGroupJoin, GroupJoinApplyDTO{}),
            yes, once),
        row("chatAddFriendToGroup", "/app-api/v1/chat/add-friend-to-group",
            request(&P::chatAddFriendToGroup, GroupAddMemberDTO{}), yes),
        row("chatModifyGroupName", "/app-api/v1/chat/modify-group-name",
            request(&P::chatModifyGroupName, GroupUpdateNameDTO{}), yes),
        row("chatLeaveGroup", "/app-api/v1/chat/leave-group", request(&P::chatLeaveGroup, id("g-1")), yes),
        row("chatDeleteGroup", "/app-api/v1/chat/delete-group", request(&P::chatDeleteGroup, id("g-2")), yes),
        // Posts, comments and news.
        row("articleGetArticleList", "/app-api/v1/article/article-list", paged(&P::articleGetArticleList, ArticleQueryDTO{}),
            R"({"total":1,"items":[{"id":"a-2"}]})"),
        row("articlePublishArticle", "/app-api/v1/article/publish-article",
            request(&P::articlePublishArticle, ArticlePublishRequestDTO{}), yes, once),
        row("articleDelArticle", "/app-api/v1/article/del-article", request(&P::articleDelArticle, id("a-3")), yes),
        row("articleLikeArticle", "/app-api/v1/article/like-article", request(&P::articleLikeArticle, id("a-4")), yes),
        row("articleUnlikeArticle", "/app-api/v1/article/unlike-article", request(&P::articleUnlikeArticle, id("a-5")), yes),
        row("articleFavoriteArticle", "/app-api/v1/article/favorite-article",
            request(&P::articleFavoriteArticle, id("a-6")), yes),
        row("articleUnfavoriteArticle", "/app-api/v1/article/unfavorite-article",
            request(&P::articleUnfavoriteArticle, id("a-7")), yes),
        row("articleGetCommentList", "/app-api/v1/article/get-comment-list", paged(&P::articleGetCommentList, id("a-8")),
            R"({"total":1,"items":[{"articleId":"a-8"}]})"),
        row("articleGetCommentReplies", "/app-api/v1/article/get-comment-replies",
            paged(&P::articleGetCommentReplies, id("c-1")), R"({"total":1,"items":[{"parentId":"c-1"}]})"),
        row("articleSubmitArticleComment", "/app-api/v1/article/submit-article-comment",
            request(&P::articleSubmitArticleComment, CommentSubmitRequestDTO{}), R"("c-42")", once),
        row("articleDelArticleComment", "/app-api/v1/article/del-article-comment",
            request(&P::articleDelArticleComment, id("c-2")), yes),
        row("articleLikeArticleComment", "/app-api/v1/article/like-article-comment",
            request(&P::articleLikeArticleComment, id("c-3")), yes),
        row("articleUnlikeArticleComment", "/app-api/v1/article/unlike-article-comment",
            request(&P::articleUnlikeArticleComment, id("c-4")), yes),
        row("articleGetNewsList", "/app-api/v1/article/news-list", paged(&P::articleGetNewsList, TickerDTO{}),
            R"({"total":1,"items":[{"title":"Markets open"}]})"),
        row("articleGetNewsDetail", "/app-api/v1/article/news-detail", request(&P::articleGetNewsDetail, id("nw-1")),
            R"({"id":"nw-1"})"),
        // System messages and announcements.
        row("noticeGetMessageList", "/app-api/v1/notice/message-list", paged(&P::noticeGetMessageList, MessageQueryDTO{}),
            R"({"total":1,"items":[{"title":"Deposit received"}]})"),
        row("noticeMarkMessageRead", "/app-api/v1/notice/mark-message-read", request(&P::noticeMarkMessageRead, id("ms-1")),
            yes),
        row("noticeMarkMessageReadAll", "/app-api/v1/notice/mark-message-all-read", nothing(&P::noticeMarkMessageReadAll),
            yes),
        row("noticeGetUnreadSystemMsgCount", "/web-api/v1/notice/get-unread-sys-msg-count",
            nothing(&P::noticeGetUnreadSystemMsgCount), R"("5")"),
        row("cmsAnnouncementGetList", "/app-api/v1/cms/announcement/get-list",
            paged(&P::cmsAnnouncementGetList, CmsAnnouncementAppQueryDTO{}),
            R"({"total":1,"items":[{"id":"an-1","title":"Maintenance"}]})"),
        row("cmsAnnouncementMarkRead", "/app-api/v1/cms/announcement/mark-read",
            request(&P::cmsAnnouncementMarkRead, id("an-1")), yes),
        // Support tickets and live support.
        row("agentGetMyTickets", "/app-api/v1/cms/agent/my-tickets", paged(&P::agentGetMyTickets, AppTicketQueryDTO{}),
            R"({"total":1,"items":[{"ticketNo":"T-2"}]})"),
        row("agentGetTicketDetail", "/app-api/v1/cms/agent/ticket-detail", request(&P::agentGetTicketDetail, id("tk-1")),
            R"({"ticketNo":"T-3"})"),
        row("agentSubmitTicket", "/app-api/v1/cms/agent/submit-ticket", request(&P::agentSubmitTicket, AppTicketSubmitDTO{}),
            R"({"ticketNo":"T-1"})", once),
        row("agentReplyTicket", "/app-api/v1/cms/agent/reply-ticket", request(&P::agentReplyTicket, AppTicketReplyDTO{}),
            yes, once),
        row("agentConnectLiveChat", "/app-api/v1/agent/connect-live-chat", nothing(&P::agentConnectLiveChat),
            R"({"message":"hello"})"),
        [] {
            OperationCase c = row("agentGetLiveSupportAvailability", "/app-api/v1/agent/live-support-availability",
                                  nothing(&P::agentGetLiveSupportAvailability), R"({"liveChat":true})");
            c.method = "GET";
            return c;
        }(),
    };
    return cases;
}

} // namespace

const std::vector<OperationCase> &operationCases()
{
    static const std::vector<OperationCase> cases = allCases();
    return cases;
}

void expectHolds(const JsonValue &actual, const JsonValue &expected, const QString &where)
{
    if (expected.isObject()) {
        ASSERT_TRUE(actual.isObject()) << qPrintable(where) << ": " << Json::compact(actual).constData();
        for (const JsonMember &member : expected.asObject()) {
            const JsonValue *found = actual.asObject().find(member.key);
            ASSERT_NE(found, nullptr) << qPrintable(where) << ": no " << qPrintable(member.key);
            expectHolds(*found, member.value, where + QLatin1Char('.') + member.key);
        }
    } else if (expected.isArray()) {
        ASSERT_TRUE(actual.isArray()) << qPrintable(where) << ": " << Json::compact(actual).constData();
        ASSERT_EQ(actual.asArray().size(), expected.asArray().size()) << qPrintable(where);
        for (qsizetype i = 0; i < expected.asArray().size(); ++i)
            expectHolds(actual.asArray().at(i), expected.asArray().at(i), where + QStringLiteral("[%1]").arg(i));
    } else {
        EXPECT_EQ(Json::compact(actual), Json::compact(expected)) << qPrintable(where);
    }
}

} // namespace tavrin::test
