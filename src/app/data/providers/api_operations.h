#pragma once

// The operations of the application API client, one row each. Every
// operation goes through one call path (ApiProvider::call); a row names
// what differs:
//
//   X(Shape, name, Verb, path, Body, Data, Decoding, Retry)
//
// Shape     the arguments and how they become the request:
//             Nothing                 no body
//             Request                 the request object's toJson (a PageQuery
//                                     writes its query by its own toJson, a
//                                     text query unchanged)
//             Order                   as Request, plus the caller's silentError
//             OtpHeaders              as Request, plus the "otp-token" header
//                                     object of the preceding code check
//             PageNumber              {"page": the argument, "pageSize": 30}
//             Upload                  one file part "file" and a progress callback
//             UploadOptionalProgress  the same, the callback optional
//             UploadBatch             parts "files", a progress callback and the
//                                     URL query of PublicUploadBatchParams
// Data      the type of the envelope's data; its decoder follows from the
//           type (ApiDataDecoder)
// Decoding  Envelope (the envelope reader), LookupEnvelope or
//           LiveSupportEnvelope (operations that build the envelope
//           themselves, see api_answer_decoding.h)
// Retry     noRetry: the HTTP client never sends the request again after a
//           time-out. A receive time-out does not tell whether the server
//           acted: resending such a request would repeat what the user did
//           (a second order, a second bank card, post, comment, ticket,
//           upload, friend or group request, a second account or password
//           change), so every operation whose effect must not happen twice
//           is marked. The three order operations are marked always,
//           whatever the caller passes.

#include "app/dataSdk/model/coin_dto.h"
#include "app/dataSdk/model/market_dto.h"
#include "app/dataSdk/model/page_query.h"
#include "app/dataSdk/model/page_result_total.h"
#include "app/dataSdk/model/token_dto.h"
#include "app/dataSdk/models/account/change_account_verify_dto.h"
#include "app/dataSdk/models/account/id_dto.h"
#include "app/dataSdk/models/account/old_password_dto.h"
#include "app/dataSdk/models/account/otp_token_headers.h"
#include "app/dataSdk/models/account/password_forget_dto.h"
#include "app/dataSdk/models/account/user_account_dto.h"
#include "app/dataSdk/models/account/user_base_info_dto.h"
#include "app/dataSdk/models/account/user_close_account_dto.h"
#include "app/dataSdk/models/account/user_register_dto.h"
#include "app/dataSdk/models/account/user_social_dto.h"
#include "app/dataSdk/models/account/verify_code_dto.h"
#include "app/dataSdk/models/calendar/economic_calender_list_item_dto.h"
#include "app/dataSdk/models/calendar/financial_calendar_list_item_dto.h"
#include "app/dataSdk/models/calendar/financial_home_dto.h"
#include "app/dataSdk/models/calendar/industry_list_item_dto.h"
#include "app/dataSdk/models/chat/chat_record_dto.h"
#include "app/dataSdk/models/chat/chat_record_query_dto.h"
#include "app/dataSdk/models/chat/chat_room_create_dto.h"
#include "app/dataSdk/models/chat/chat_room_dto.h"
#include "app/dataSdk/models/chat/chat_room_info_dto.h"
#include "app/dataSdk/models/chat/chat_sync_room_state_dto.h"
#include "app/dataSdk/models/content/article_list_item_dto.h"
#include "app/dataSdk/models/content/article_publish_request_dto.h"
#include "app/dataSdk/models/content/article_query_dto.h"
#include "app/dataSdk/models/content/comment_dto.h"
#include "app/dataSdk/models/content/comment_reply_dto.h"
#include "app/dataSdk/models/content/comment_submit_request_dto.h"
#include "app/dataSdk/models/content/date_between_query_dto.h"
#include "app/dataSdk/models/content/news_detail_dto.h"
#include "app/dataSdk/models/content/news_list_item_dto.h"
#include "app/dataSdk/models/copy_trading/follow_order_add_dto.h"
#include "app/dataSdk/models/copy_trading/follow_order_list_item_vo.h"
#include "app/dataSdk/models/copy_trading/follow_order_list_query_dto.h"
#include "app/dataSdk/models/copy_trading/pilot_followed_vo.h"
#include "app/dataSdk/models/file/device_info_dto.h"
#include "app/dataSdk/models/file/device_stat_dto.h"
#include "app/dataSdk/models/file/file_info_dto.h"
#include "app/dataSdk/models/file/public_upload_batch_params.h"
#include "app/dataSdk/models/file/web_page_config_dto.h"
#include "app/dataSdk/models/kline/kline_request_dto.h"
#include "app/dataSdk/models/kline/kline_response_dto.h"
#include "app/dataSdk/models/market/maker_info_dto.h"
#include "app/dataSdk/models/market/market_status_vo.h"
#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/dataSdk/models/market/ticker_dto.h"
#include "app/dataSdk/models/market/ticker_list_item_dto.h"
#include "app/dataSdk/models/market/ticker_list_query_dto.h"
#include "app/dataSdk/models/notice/cms_announcement_app_query_dto.h"
#include "app/dataSdk/models/notice/cms_announcement_list_item_dto.h"
#include "app/dataSdk/models/notice/message_query_dto.h"
#include "app/dataSdk/models/notice/system_message_list_item_dto.h"
#include "app/dataSdk/models/order/create_order_dtoo.h"
#include "app/dataSdk/models/order/history_stat_dto.h"
#include "app/dataSdk/models/order/order_close_dto.h"
#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/dataSdk/models/order/order_limit_cancel_dto.h"
#include "app/dataSdk/models/order/order_query_dto.h"
#include "app/dataSdk/models/order/order_update_dto.h"
#include "app/dataSdk/models/pilot/pilot_apply_status_dto.h"
#include "app/dataSdk/models/pilot/pilot_detail_query_dto.h"
#include "app/dataSdk/models/pilot/pilot_detail_vo.h"
#include "app/dataSdk/models/pilot/pilot_home_item_dto.h"
#include "app/dataSdk/models/pilot/pilot_home_leader_list_item_vo.h"
#include "app/dataSdk/models/pilot/pilot_info_dto.h"
#include "app/dataSdk/models/pilot/pilot_info_vo.h"
#include "app/dataSdk/models/pilot/pilot_re_apply_dto.h"
#include "app/dataSdk/models/pilot/pilot_setting_dto.h"
#include "app/dataSdk/models/pilot/pilot_stat_query_dto.h"
#include "app/dataSdk/models/pilot/pilot_top_rank_by_ticker_item_dto.h"
#include "app/dataSdk/models/pilot/pilot_update_setting_dto.h"
#include "app/dataSdk/models/pilot/product_distribution_query_dto.h"
#include "app/dataSdk/models/pilot/product_distribution_vo.h"
#include "app/dataSdk/models/pilot/profit_loss_ratio_chart_vo.h"
#include "app/dataSdk/models/pilot/statistics_info_dto.h"
#include "app/dataSdk/models/search/friend_email_search_dto.h"
#include "app/dataSdk/models/search/friend_search_result_dto.h"
#include "app/dataSdk/models/search/pilot_search_result_vo.h"
#include "app/dataSdk/models/search/search_keyword_dto.h"
#include "app/dataSdk/models/search/search_query_dto.h"
#include "app/dataSdk/models/search/search_result_vo.h"
#include "app/dataSdk/models/search/user_search_dto.h"
#include "app/dataSdk/models/social/friend_apply_request_dto.h"
#include "app/dataSdk/models/social/friend_list_item_dto.h"
#include "app/dataSdk/models/social/friend_remark_update_dto.h"
#include "app/dataSdk/models/social/friend_request_item_dto.h"
#include "app/dataSdk/models/social/group_add_member_dto.h"
#include "app/dataSdk/models/social/group_dto.h"
#include "app/dataSdk/models/social/group_join_apply_dto.h"
#include "app/dataSdk/models/social/group_update_name_dto.h"
#include "app/dataSdk/models/social/user_fans_list_item_dto.h"
#include "app/dataSdk/models/social/user_rel_info_dto.h"
#include "app/dataSdk/models/support/agent_live_support_availability_dto.h"
#include "app/dataSdk/models/support/app_ticket_create_result_dto.h"
#include "app/dataSdk/models/support/app_ticket_detail_dto.h"
#include "app/dataSdk/models/support/app_ticket_dto.h"
#include "app/dataSdk/models/support/app_ticket_query_dto.h"
#include "app/dataSdk/models/support/app_ticket_reply_dto.h"
#include "app/dataSdk/models/support/app_ticket_submit_dto.h"
#include "app/dataSdk/models/support/cms_live_session_dto.h"
#include "app/dataSdk/models/user/user_auth_info_dto.h"
#include "app/dataSdk/models/user/user_info_root_dto.h"
#include "app/dataSdk/models/user/user_status_dto.h"
#include "app/dataSdk/models/wallet/bank_save_dto.h"
#include "app/dataSdk/models/wallet/support_coin_dto.h"
#include "app/dataSdk/models/wallet/transfer_query_dto.h"
#include "app/dataSdk/models/wallet/transfer_record_item_vo.h"
#include "app/dataSdk/models/wallet/user_trans_order_list_item_dto.h"
#include "app/dataSdk/models/wallet/user_trans_order_query_dto.h"
#include "app/dataSdk/models/wallet/wallet_asset_detail_dto.h"
#include "app/dataSdk/models/wallet/wallet_bank_detail_dto.h"
#include "app/dataSdk/models/wallet/wallet_bank_query_dto.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"
#include "app/dataSdk/utils/http_multipart_form.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

enum class ApiRetry { resendable, noRetry };

// The header object that each one-time-code submission takes.
template <typename Request>
struct OtpHeadersFor;
template <>
struct OtpHeadersFor<UserRegisterDTO> {
    using type = AuthRegisterSubmitHeaders;
};
template <>
struct OtpHeadersFor<PasswordForgetDTO> {
    using type = AuthResetPasswordHeaders;
};

} // namespace tavrin

// clang-format off
#define TAVRIN_API_OPERATIONS(X) \
    /* Sign-up, one-time codes and password reset */                                                                                                                                                                                                         \
    X(Request,                authSendCaptcha,                         POST, "/app-api/v1/auth/send-captcha",                         UserAccountDTO,                        bool,                                          Envelope,            resendable) \
    X(Request,                authValidCaptcha,                        POST, "/app-api/v1/auth/valid-captcha",                        VerifyCodeDTO,                         TokenDTO<JsonValue>,                           Envelope,            resendable) \
    X(Request,                authSendRegisterCode,                    POST, "/app-api/v1/auth/send-register-code",                   UserAccountDTO,                        bool,                                          Envelope,            resendable) \
    X(Request,                authVerifyRegisterCode,                  POST, "/app-api/v1/auth/verify-register-code",                 VerifyCodeDTO,                         TokenDTO<JsonValue>,                           Envelope,            resendable) \
    X(OtpHeaders,             authRegisterSubmit,                      POST, "/app-api/v1/auth/register-submit",                      UserRegisterDTO,                       bool,                                          Envelope,            noRetry)    \
    X(OtpHeaders,             authResetPassword,                       POST, "/app-api/v1/auth/reset-password",                       PasswordForgetDTO,                     bool,                                          Envelope,            noRetry)    \
    /* Account settings of the signed-in user */                                                                                                                                                                                                             \
    X(Request,                settingChangePassword,                   POST, "/app-api/v1/setting/change-password",                   OldPasswordDTO,                        bool,                                          Envelope,            noRetry)    \
    X(Request,                settingSendChangeNewAccountCode,         POST, "/app-api/v1/setting/send-change-new-account-code",      UserAccountDTO,                        bool,                                          Envelope,            resendable) \
    X(Request,                settingSubmitChangeBind,                 POST, "/app-api/v1/setting/submit-change-account",             ChangeAccountVerifyDTO,                bool,                                          Envelope,            noRetry)    \
    X(Request,                settingUpdateProfile,                    POST, "/app-api/v1/setting/update-profile",                    UserBaseInfoDTO,                       bool,                                          Envelope,            resendable) \
    X(Request,                settingSetSocialConfig,                  POST, "/app-api/v1/setting/set-social-config",                 UserSocialDTO,                         bool,                                          Envelope,            resendable) \
    /* Account and reference data, global search */                                                                                                                                                                                                          \
    X(Nothing,                publicGetLoginInfo,                      POST, "/app-api/v1/public/login-info",                         NoBody,                                UserInfoRootDTO,                               Envelope,            resendable) \
    X(Request,                publicDeleteUser,                        POST, "/app-api/v1/public/delete-user",                        UserCloseAccountDTO,                   bool,                                          Envelope,            noRetry)    \
    X(Nothing,                publicGetUserStatus,                     POST, "/app-api/v1/public/get-user-status",                    NoBody,                                UserStatusDTO,                                 Envelope,            resendable) \
    X(Request,                publicSetDeviceInfo,                     POST, "/app-api/v1/public/set-device-info",                    DeviceInfoDTO,                         DeviceStatDTO,                                 Envelope,            resendable) \
    X(Nothing,                publicGetSupportCoin,                    POST, "/app-api/v1/public/get-support-coin",                   NoBody,                                CoinDTO<SupportCoinDTO>,                       Envelope,            resendable) \
    X(Nothing,                publicGetMarketStatus,                   POST, "/app-api/v1/public/market-status",                      NoBody,                                MarketDTO<MarketStatusVO>,                     Envelope,            resendable) \
    X(Nothing,                publicGetMakerInfo,                      POST, "/app-api/v1/public/get-maker-info",                     NoBody,                                MakerInfoDTO,                                  Envelope,            resendable) \
    X(Nothing,                publicGetWebConfig,                      POST, "/app-api/v1/public/web-config",                         NoBody,                                WebPageConfigDTO,                              Envelope,            resendable) \
    X(Request,                publicSearchAll,                         POST, "/app-api/v1/public/search-all",                         SearchQueryDTO,                        SearchResultVO,                                Envelope,            resendable) \
    /* File uploads */                                                                                                                                                                                                                                       \
    X(UploadOptionalProgress, publicUploadImage,                       POST, "/app-api/v1/public/upload-image",                       HttpMultipartFile,                     FileInfoDTO,                                   Envelope,            noRetry)    \
    X(Upload,                 publicUploadAudio,                       POST, "/app-api/v1/public/upload-audio",                       HttpMultipartFile,                     FileInfoDTO,                                   Envelope,            noRetry)    \
    X(Upload,                 publicUploadVideo,                       POST, "/app-api/v1/public/upload-video",                       HttpMultipartFile,                     FileInfoDTO,                                   Envelope,            noRetry)    \
    X(UploadBatch,            publicUploadBatch,                       POST, "/app-api/v1/public/upload-batch",                       PublicUploadBatchParams,               QList<FileInfoDTO>,                            Envelope,            noRetry)    \
    /* Market data */                                                                                                                                                                                                                                        \
    X(Request,                marketGetTickerList,                     POST, "/app-api/v1/market/ticker-list",                        PageQuery<TickerListQueryDTO>,         PageResultTotal<TickerListItemDTO>,            Envelope,            resendable) \
    X(Request,                marketGetTickerDetail,                   POST, "/app-api/v1/market/ticker-detail",                      TickerDTO,                             TickerDetailDTO,                               Envelope,            resendable) \
    X(Request,                marketSearchTicker,                      POST, "/app-api/v1/market/search-ticker",                      SearchKeywordDTO,                      QList<TickerListItemDTO>,                      Envelope,            resendable) \
    X(Request,                marketGetKlineList,                      POST, "/app-api/v1/market/kline-list",                         KlineRequestDTO,                       QList<KlineResponseDTO>,                       Envelope,            resendable) \
    X(Nothing,                marketGetRecommendedIndexList,           POST, "/app-api/v1/market/recommended-index-list",             NoBody,                                QList<TickerListItemDTO>,                      Envelope,            resendable) \
    X(Request,                marketGetFavoriteList,                   POST, "/app-api/v1/market/favorite-list",                      TickerFavoriteQueryDTO,                QList<TickerListItemDTO>,                      Envelope,            resendable) \
    X(Request,                marketFavoriteTicker,                    POST, "/app-api/v1/market/favorite-ticker",                    TickerDTO,                             bool,                                          Envelope,            resendable) \
    X(Request,                marketUnfavoriteTicker,                  POST, "/app-api/v1/market/unfavorite-ticker",                  TickerDTO,                             bool,                                          Envelope,            resendable) \
    X(Request,                marketGetTickerNewsList,                 POST, "/app-api/v1/market/ticker-news-list",                   PageQuery<TickerDTO>,                  PageResultTotal<NewsListItemDTO>,              Envelope,            resendable) \
    X(Nothing,                marketGetCalendarHome,                   POST, "/app-api/v1/market/get-economic-calendar",              NoBody,                                FinancialHomeDTO,                              Envelope,            resendable) \
    X(Request,                marketGetFinancialCalendarListByBetween, POST, "/app-api/v1/market/financial-calendar-list-by-between", PageQuery<DateBetweenQueryDTO>,        PageResultTotal<FinancialCalendarListItemDTO>, Envelope,            resendable) \
    X(Request,                marketGetEconomicCalendarListByBetween,  POST, "/app-api/v1/market/economic-calendar-list-by-between",  PageQuery<DateBetweenQueryDTO>,        PageResultTotal<EconomicCalenderListItemDTO>,  Envelope,            resendable) \
    X(Nothing,                marketGetIndustryList,                   POST, "/app-api/v1/market/industry-list",                      NoBody,                                QList<IndustryListItemDTO>,                    Envelope,            resendable) \
    X(Request,                marketGetStockListByIndustryId,          POST, "/app-api/v1/market/get-stock-list-by-industry",         PageQuery<QString>,                    PageResultTotal<TickerListItemDTO>,            Envelope,            resendable) \
    /* Orders and positions */                                                                                                                                                                                                                               \
    X(Order,                  orderCreateOrder,                        POST, "/app-api/v1/order/create-order",                        CreateOrderDTOO,                       bool,                                          Envelope,            noRetry)    \
    X(Order,                  orderCloseOrder,                         POST, "/app-api/v1/order/close-order",                         OrderCloseDTO,                         bool,                                          Envelope,            noRetry)    \
    X(Order,                  orderModifyStopProfitLoss,               POST, "/app-api/v1/order/modify-stop-profit-loss",             OrderUpdateDTO,                        bool,                                          Envelope,            noRetry)    \
    X(Request,                orderCancelOrder,                        POST, "/app-api/v1/order/cancel-order",                        OrderLimitCancelDTO,                   bool,                                          Envelope,            resendable) \
    X(Request,                orderGetHoldingOrders,                   POST, "/app-api/v1/order/get-holding-orders",                  PageQuery<OrderQueryDTO>,              PageResultTotal<OrderItemDTO>,                 Envelope,            resendable) \
    X(Request,                orderGetTradeHistory,                    POST, "/app-api/v1/order/trade-history",                       PageQuery<OrderQueryDTO>,              PageResultTotal<OrderItemDTO>,                 Envelope,            resendable) \
    X(Request,                orderGetTradeHistoryStat,                POST, "/app-api/v1/order/trade-history-stat",                  OrderQueryDTO,                         HistoryStatDTO,                                Envelope,            resendable) \
    /* Wallet and bank cards */                                                                                                                                                                                                                              \
    X(Nothing,                fundGetSpotWallet,                       POST, "/app-api/v1/fund/get-spot-wallet",                      NoBody,                                WalletDetailVO,                                Envelope,            resendable) \
    X(Nothing,                fundGetAssetWallet,                      POST, "/app-api/v1/fund/get-asset-wallet",                     NoBody,                                CoinDTO<WalletAssetDetailDTO>,                 Envelope,            resendable) \
    X(Request,                fundGetWalletRecordList,                 POST, "/app-api/v1/fund/get-wallet-record",                    PageQuery<TransferQueryDTO>,           PageResultTotal<TransferRecordItemVO>,         Envelope,            resendable) \
    X(Request,                fundGetWalletRecordStat,                 POST, "/app-api/v1/fund/get-wallet-record-stat",               TransferQueryDTO,                      HistoryStatDTO,                                Envelope,            resendable) \
    X(Request,                fundGetMySpotOrderList,                  POST, "/app-api/v1/fund/get-my-spot-order-list",               PageQuery<UserTransOrderQueryDTO>,     PageResultTotal<UserTransOrderListItemDTO>,    Envelope,            resendable) \
    X(Request,                bankGetList,                             POST, "/app-api/v1/bank/get-list",                             WalletBankQueryDTO,                    QList<WalletBankDetailDTO>,                    Envelope,            resendable) \
    X(Request,                bankBind,                                POST, "/app-api/v1/bank/bind",                                 BankSaveDTO,                           UserAuthInfoDTO,                               Envelope,            noRetry)    \
    /* Pilot rankings, discovery and detail */                                                                                                                                                                                                               \
    X(Request,                pilotGetTotalRankList,                   POST, "/app-api/v1/pilot/total-rank-list",                     PageQuery<PilotStatQueryDTO>,          PageResultTotal<PilotHomeItemDTO>,             Envelope,            resendable) \
    X(Request,                pilotGetMyRank,                          POST, "/app-api/v1/pilot/my-rank",                             PilotStatQueryDTO,                     PilotHomeItemDTO,                              Envelope,            resendable) \
    X(Request,                pilotGetLeaderboardList,                 POST, "/app-api/v1/pilot/leaderboard-list",                    PilotStatQueryDTO,                     QList<PilotHomeLeaderListItemVO>,              Envelope,            resendable) \
    X(Request,                pilotGetProfitLossRatioChart,            POST, "/app-api/v1/pilot/profit-loss-ratio-chart",             PilotStatQueryDTO,                     ProfitLossRatioChartVO,                        Envelope,            resendable) \
    X(Request,                pilotGetProductDistribution,             POST, "/app-api/v1/pilot/product-distribution",                ProductDistributionQueryDTO,           ProductDistributionVO,                         Envelope,            resendable) \
    X(Request,                pilotGetTopRankListByTicker,             POST, "/app-api/v1/pilot/total-rank-list-by-ticker",           TickerDTO,                             QList<PilotTopRankByTickerItemDTO>,            Envelope,            resendable) \
    X(Request,                pilotSearchPilot,                        POST, "/app-api/v1/pilot/search-pilot",                        UserSearchDTO,                         QList<PilotSearchResultVO>,                    Envelope,            resendable) \
    X(Request,                pilotGetDetail,                          POST, "/app-api/v1/pilot/detail",                              PilotDetailQueryDTO,                   PilotDetailVO,                                 Envelope,            resendable) \
    X(Request,                pilotGetPilotStat,                       POST, "/app-api/v1/pilot/get-stat-data",                       PilotDetailQueryDTO,                   StatisticsInfoDTO,                             Envelope,            resendable) \
    X(Request,                pilotGetInfo,                            POST, "/app-api/v1/pilot/info",                                IDDTO,                                 PilotInfoVO,                                   Envelope,            resendable) \
    /* Following and copy settings */                                                                                                                                                                                                                        \
    X(Request,                pilotFollowPilot,                        POST, "/app-api/v1/pilot/follow-pilot",                        IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                pilotUnfollowPilot,                      POST, "/app-api/v1/pilot/unfollow-pilot",                      IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                pilotGetFollowedPilots,                  POST, "/app-api/v1/pilot/followed-pilots",                     PageQuery<IDDTO>,                      PageResultTotal<PilotFollowedVO>,              Envelope,            resendable) \
    X(Request,                pilotSubmitFollowSettings,               POST, "/app-api/v1/pilot/submit-follow-settings",              FollowOrderAddDTO,                     bool,                                          Envelope,            noRetry)    \
    X(Request,                pilotGetFollowSettings,                  POST, "/app-api/v1/pilot/follow-settings",                     PageQuery<FollowOrderListQueryDTO>,    PageResultTotal<FollowOrderListItemVO>,        Envelope,            resendable) \
    X(Request,                pilotDelFollowSettings,                  POST, "/app-api/v1/pilot/del-follow-settings",                 IDDTO,                                 bool,                                          Envelope,            resendable) \
    /* The user as a pilot */                                                                                                                                                                                                                                \
    X(Nothing,                pilotGetApplyStatus,                     POST, "/app-api/v1/pilot/get-applye-status",                   NoBody,                                PilotApplyStatusDTO,                           Envelope,            resendable) \
    X(Request,                pilotApplyPilot,                         POST, "/app-api/v1/pilot/apply-pilot",                         PilotSettingDTO,                       bool,                                          Envelope,            noRetry)    \
    X(Request,                pilotReapplyPilot,                       POST, "/app-api/v1/pilot/reapply-pilot",                       PilotReApplyDTO,                       bool,                                          Envelope,            noRetry)    \
    X(Nothing,                pilotGetMySetting,                       POST, "/app-api/v1/pilot/get-my-settings",                     NoBody,                                PilotInfoDTO,                                  Envelope,            resendable) \
    X(Request,                pilotUpdateSettings,                     POST, "/app-api/v1/pilot/update-settings",                     PilotUpdateSettingDTO,                 bool,                                          Envelope,            resendable) \
    /* Friends, requests, following and profiles */                                                                                                                                                                                                          \
    X(Nothing,                friendSyncFriends,                       POST, "/app-api/v1/friend/sync-friends",                       NoBody,                                QList<FriendListItemDTO>,                      Envelope,            resendable) \
    X(Nothing,                friendGetFriendRequestCount,             POST, "/app-api/v1/friend/friend-request-count",               NoBody,                                qint64,                                        LookupEnvelope,      resendable) \
    X(PageNumber,             friendGetFriendRequestList,              POST, "/app-api/v1/friend/friend-request-list",                NoBody,                                PageResultTotal<FriendRequestItemDTO>,         Envelope,            resendable) \
    X(Request,                friendAgreeFriendRequest,                POST, "/app-api/v1/friend/agree-friend-request",               IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                friendRejectFriendRequest,               POST, "/app-api/v1/friend/reject-friend-request",              IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                friendApplyFriend,                       POST, "/app-api/v1/friend/apply-friend",                       FriendApplyRequestDTO,                 bool,                                          Envelope,            noRetry)    \
    X(Request,                friendSearchByEmail,                     POST, "/app-api/v1/friend/search-by-email",                    FriendEmailSearchDTO,                  std::optional<FriendSearchResultDTO>,          LookupEnvelope,      resendable) \
    X(Request,                friendQueryUserInfo,                     POST, "/app-api/v1/friend/query-user-info",                    UserSearchDTO,                         std::optional<UserRelInfoDTO>,                 LookupEnvelope,      resendable) \
    X(Request,                friendGetUserInfo,                       POST, "/app-api/v1/friend/user-info",                          IDDTO,                                 UserRelInfoDTO,                                Envelope,            resendable) \
    X(Request,                friendModifyFriendNickname,              POST, "/app-api/v1/friend/modify-friend-nickname",             FriendRemarkUpdateDTO,                 bool,                                          Envelope,            resendable) \
    X(Request,                friendDeleteFriend,                      POST, "/app-api/v1/friend/delete-friend",                      IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                friendFollowUser,                        POST, "/app-api/v1/friend/follow-user",                        IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                friendUnfollowUser,                      POST, "/app-api/v1/friend/unfollow-user",                      IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                friendGetFansList,                       POST, "/app-api/v1/friend/fans-list",                          PageQuery<IDDTO>,                      PageResultTotal<UserFansListItemDTO>,          Envelope,            resendable) \
    X(Request,                friendGetUserArticleList,                POST, "/app-api/v1/friend/user-article-list",                  PageQuery<IDDTO>,                      PageResultTotal<ArticleListItemDTO>,           Envelope,            resendable) \
    /* Chat rooms, records and groups */                                                                                                                                                                                                                     \
    X(Nothing,                chatSyncState,                           POST, "/app-api/v1/chat/sync-state",                           NoBody,                                QList<ChatSyncRoomStateDTO>,                   Envelope,            resendable) \
    X(Nothing,                chatGetRooms,                            POST, "/app-api/v1/chat/rooms",                                NoBody,                                QList<ChatRoomInfoDTO>,                        Envelope,            resendable) \
    X(Request,                chatGetRecords,                          POST, "/app-api/v1/chat/records",                              PageQuery<ChatRecordQueryDTO>,         PageResultTotal<ChatRecordDTO>,                Envelope,            resendable) \
    X(Nothing,                chatSyncChatData,                        POST, "/app-api/v1/chat/sync-chat-data",                       NoBody,                                QList<GroupDTO>,                               Envelope,            resendable) \
    X(Request,                chatCreateChat,                          POST, "/app-api/v1/chat/create-chat",                          ChatRoomCreateDTO,                     ChatRoomDTO,                                   Envelope,            noRetry)    \
    X(Request,                chatApplyGroupJoin,                      POST, "/app-api/v1/chat/apply-group-join",                     GroupJoinApplyDTO,                     bool,                                          Envelope,            noRetry)    \
    X(Request,                chatAddFriendToGroup,                    POST, "/app-api/v1/chat/add-friend-to-group",                  GroupAddMemberDTO,                     bool,                                          Envelope,            resendable) \
    X(Request,                chatModifyGroupName,                     POST, "/app-api/v1/chat/modify-group-name",                    GroupUpdateNameDTO,                    bool,                                          Envelope,            resendable) \
    X(Request,                chatLeaveGroup,                          POST, "/app-api/v1/chat/leave-group",                          IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                chatDeleteGroup,                         POST, "/app-api/v1/chat/delete-group",                         IDDTO,                                 bool,                                          Envelope,            resendable) \
    /* Posts, comments and news */                                                                                                                                                                                                                           \
    X(Request,                articleGetArticleList,                   POST, "/app-api/v1/article/article-list",                      PageQuery<ArticleQueryDTO>,            PageResultTotal<ArticleListItemDTO>,           Envelope,            resendable) \
    X(Request,                articlePublishArticle,                   POST, "/app-api/v1/article/publish-article",                   ArticlePublishRequestDTO,              bool,                                          Envelope,            noRetry)    \
    X(Request,                articleDelArticle,                       POST, "/app-api/v1/article/del-article",                       IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                articleLikeArticle,                      POST, "/app-api/v1/article/like-article",                      IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                articleUnlikeArticle,                    POST, "/app-api/v1/article/unlike-article",                    IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                articleFavoriteArticle,                  POST, "/app-api/v1/article/favorite-article",                  IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                articleUnfavoriteArticle,                POST, "/app-api/v1/article/unfavorite-article",                IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                articleGetCommentList,                   POST, "/app-api/v1/article/get-comment-list",                  PageQuery<IDDTO>,                      PageResultTotal<CommentDTO>,                   Envelope,            resendable) \
    X(Request,                articleGetCommentReplies,                POST, "/app-api/v1/article/get-comment-replies",               PageQuery<IDDTO>,                      PageResultTotal<CommentReplyDTO>,              Envelope,            resendable) \
    X(Request,                articleSubmitArticleComment,             POST, "/app-api/v1/article/submit-article-comment",            CommentSubmitRequestDTO,               QString,                                       Envelope,            noRetry)    \
    X(Request,                articleDelArticleComment,                POST, "/app-api/v1/article/del-article-comment",               IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                articleLikeArticleComment,               POST, "/app-api/v1/article/like-article-comment",              IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                articleUnlikeArticleComment,             POST, "/app-api/v1/article/unlike-article-comment",            IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Request,                articleGetNewsList,                      POST, "/app-api/v1/article/news-list",                         PageQuery<TickerDTO>,                  PageResultTotal<NewsListItemDTO>,              Envelope,            resendable) \
    X(Request,                articleGetNewsDetail,                    POST, "/app-api/v1/article/news-detail",                       IDDTO,                                 NewsDetailDTO,                                 Envelope,            resendable) \
    /* System messages and announcements */                                                                                                                                                                                                                  \
    X(Request,                noticeGetMessageList,                    POST, "/app-api/v1/notice/message-list",                       PageQuery<MessageQueryDTO>,            PageResultTotal<SystemMessageListItemDTO>,     Envelope,            resendable) \
    X(Request,                noticeMarkMessageRead,                   POST, "/app-api/v1/notice/mark-message-read",                  IDDTO,                                 bool,                                          Envelope,            resendable) \
    X(Nothing,                noticeMarkMessageReadAll,                POST, "/app-api/v1/notice/mark-message-all-read",              NoBody,                                bool,                                          Envelope,            resendable) \
    X(Nothing,                noticeGetUnreadSystemMsgCount,           POST, "/web-api/v1/notice/get-unread-sys-msg-count",           NoBody,                                QString,                                       Envelope,            resendable) \
    X(Request,                cmsAnnouncementGetList,                  POST, "/app-api/v1/cms/announcement/get-list",                 PageQuery<CmsAnnouncementAppQueryDTO>, PageResultTotal<CmsAnnouncementListItemDTO>,   Envelope,            resendable) \
    X(Request,                cmsAnnouncementMarkRead,                 POST, "/app-api/v1/cms/announcement/mark-read",                IDDTO,                                 bool,                                          Envelope,            resendable) \
    /* Support tickets and live support */                                                                                                                                                                                                                   \
    X(Request,                agentGetMyTickets,                       POST, "/app-api/v1/cms/agent/my-tickets",                      PageQuery<AppTicketQueryDTO>,          PageResultTotal<AppTicketDTO>,                 Envelope,            resendable) \
    X(Request,                agentGetTicketDetail,                    POST, "/app-api/v1/cms/agent/ticket-detail",                   IDDTO,                                 AppTicketDetailDTO,                            Envelope,            resendable) \
    X(Request,                agentSubmitTicket,                       POST, "/app-api/v1/cms/agent/submit-ticket",                   AppTicketSubmitDTO,                    AppTicketCreateResultDTO,                      Envelope,            noRetry)    \
    X(Request,                agentReplyTicket,                        POST, "/app-api/v1/cms/agent/reply-ticket",                    AppTicketReplyDTO,                     bool,                                          Envelope,            noRetry)    \
    X(Nothing,                agentConnectLiveChat,                    POST, "/app-api/v1/agent/connect-live-chat",                   NoBody,                                std::optional<CmsLiveSessionDTO>,              LiveSupportEnvelope, resendable) \
    X(Nothing,                agentGetLiveSupportAvailability,         GET,  "/app-api/v1/agent/live-support-availability",           NoBody,                                AgentLiveSupportAvailabilityDTO,               LiveSupportEnvelope, resendable)
// clang-format on
