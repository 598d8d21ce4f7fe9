#include "app/data/model/trade/get_way_open_account_status.h"
#include "app/dataSdk/enums/account_type_enum.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/kline_type_enum.h"
#include "app/dataSdk/enums/market_data_message_type_enum.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/msg_type.h"
#include "app/dataSdk/enums/notification_type_enum.h"
#include "app/dataSdk/enums/order_follow_type_enum.h"
#include "app/dataSdk/enums/order_side_enum.h"
#include "app/dataSdk/enums/order_type_enum.h"
#include "app/dataSdk/enums/pilot_ranking_category_enum.h"
#include "app/dataSdk/enums/pilot_ranking_tab_enum.h"
#include "app/dataSdk/enums/stage_code_enum.h"
#include "app/dataSdk/enums/stage_status_enum.h"
#include "app/dataSdk/enums/trade_order_type.h"
#include "app/dataSdk/enums/trade_type.h"
#include "app/dataSdk/enums/wallet_record_type_enum.h"
#include "app/dataSdk/enums/web_socket_action_type_enum.h"
#include "app/utils/container/dependency_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tavrin {
namespace {

template <typename E>
concept HasLookup = requires { getByValue<E>(0); };

// Seven of the API enums have no lookup by value: callers supply their own
// fallback.
static_assert(!HasLookup<AccountTypeEnum> && !HasLookup<MarketDataMessageTypeEnum> &&
              !HasLookup<NotificationTypeEnum> && !HasLookup<OrderFollowTypeEnum> && !HasLookup<OrderTypeEnum> &&
              !HasLookup<PilotRankingTabEnum> && !HasLookup<WebSocketActionTypeEnum>);
static_assert(HasLookup<MarketTypeEnum> && HasLookup<CoinTypeEnum> && HasLookup<WalletRecordTypeEnum>);

std::string text(QStringView view)
{
    return view.toString().toStdString();
}

template <typename E>
std::string textOf(std::optional<E> member)
{
    return member ? toString(*member).toStdString() : "none";
}

TEST(ApiEnumsTest, GetByValueFindsTheMemberOfAWireValueOrNothing)
{
    const struct {
        std::string found;
        const char *expected;
    } cases[] = {
        {textOf(getByValue<CoinTypeEnum>(100)), "CoinTypeEnum.usdt"},
        {textOf(getByValue<CoinTypeEnum>(1)), "none"},
        {textOf(getByValue<MarketTypeEnum>(1)), "MarketTypeEnum.spot"},
        {textOf(getByValue<MarketTypeEnum>(7)), "none"},
        {textOf(getByValue<MarketTypeEnum>(-1)), "none"},
        {textOf(getByValue<StageCodeEnum>(QStringView(u"KYC"))), "StageCodeEnum.kyc"},
        {textOf(getByValue<StageCodeEnum>(QStringView(u"kyc"))), "none"},
        {textOf(getByValue<StageCodeEnum>(QStringView(u"SECOND_REVIEW"))), "StageCodeEnum.secondReview"},
        {textOf(getByValue<StageStatusEnum>(4)), "StageStatusEnum.unsubmitted"},
        {textOf(getByValue<OrderSideEnum>(2)), "OrderSideEnum.all"},
        {textOf(getByValue<WalletRecordTypeEnum>(9)), "WalletRecordTypeEnum.positionPnl"},
        {textOf(getByValue<PilotRankingCategoryEnum>(10)), "PilotRankingCategoryEnum.lostPilot"},
        {textOf(getByValue<PilotRankingCategoryEnum>(11)), "none"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.found, c.expected);
}

TEST(ApiEnumsTest, MembersCarryTheirWireValuesAndLabels)
{
    EXPECT_EQ(text(label(MarketTypeEnum::spot)), "商品");
    EXPECT_EQ(value(CoinTypeEnum::usdt), 100);
    EXPECT_EQ(text(label(CoinTypeEnum::usdt)), "usdt");
    EXPECT_EQ(text(value(StageCodeEnum::tavrinContractReview)), "TAVRIN_CONTRACT_REVIEW");
    EXPECT_EQ(text(label(WalletRecordTypeEnum::profitSharePartner)), "共航者繳付");
    EXPECT_EQ(value(WebSocketActionTypeEnum::agent), 9);
    EXPECT_EQ(toString(OrderSideEnum::buy).toStdString(), "OrderSideEnum.buy");
    EXPECT_EQ(text(name(*getByValue<MarketTypeEnum>(5))), "fund");
    // the emoji sequences keep their joiner and variation selectors
    EXPECT_EQ(icon(PilotRankingCategoryEnum::diligentTrader), QStringView(u"\U0001F3C3\U0001F3FB\u200D\u2642\uFE0F"));
    EXPECT_EQ(icon(PilotRankingCategoryEnum::steadyPilot).size(), 3);
    EXPECT_EQ(text(titleKey(PilotRankingCategoryEnum::darkHorse)), "pilotRanking_heatMapDarkHorse");
}

TEST(ApiEnumsTest, PilotRankingTabsSkipTheValueOneAndNameTheirMarkets)
{
    const auto tabs = enumMembers<PilotRankingTabEnum>();
    EXPECT_TRUE(std::none_of(tabs.begin(), tabs.end(), [](PilotRankingTabEnum tab) { return value(tab) == 1; }));
    EXPECT_EQ(marketType(PilotRankingTabEnum::comprehensive), std::nullopt);
    EXPECT_EQ(marketType(PilotRankingTabEnum::commodityKing), MarketTypeEnum::spot);
}

TEST(ApiEnumsTest, MsgTypeFromStringMatchesExactlyAndFallsBackToUnknown)
{
    const struct {
        const char16_t *text;
        MsgType expected;
    } cases[] = {
        {u"mixMedia", MsgType::mixMedia},
        {u"text", MsgType::text},
        {u"Text", MsgType::unknown},
        {u"", MsgType::unknown},
        {u"unknown", MsgType::unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MsgTypeExtension::fromString(c.text), c.expected) << text(c.text);
}

TEST(ApiEnumsTest, ChartPeriodsAndMarketChannelsCarryTheirAttributes)
{
    EXPECT_EQ(text(value(KlineTypeEnum::oneMonth)), "1mo");
    EXPECT_EQ(unitCount(KlineTypeEnum::oneMonth), 30);
    EXPECT_EQ(text(label(KlineTypeEnum::oneMonth)), "1M");
    EXPECT_EQ(enumMembers<KlineTypeEnum>().size(), 12u);

    EXPECT_EQ(enumMembers<MarketType>().size(), 17u);
    EXPECT_EQ(text(value(MarketType::cryptoULine)), "CRYPTO_U");
    EXPECT_EQ(marketTypeEnum(MarketType::etf), MarketTypeEnum::etf);
    EXPECT_EQ(depthType(MarketType::fund), MarketType::fundDepth);
    // Only etf and fund belong to another family: stock.
    for (const MarketType channel : enumMembers<MarketType>()) {
        const bool stockLike = channel == MarketType::etf || channel == MarketType::fund;
        EXPECT_EQ(baseType(channel), stockLike ? std::optional(MarketType::stock) : std::nullopt)
            << name(channel).toString().toStdString();
    }
    EXPECT_EQ(marketTypeEnum(MarketType::stockTrade), std::nullopt);
    const auto channels = enumMembers<MarketType>();
    const auto plain = [](MarketType channel) { return marketTypeEnum(channel).has_value(); };
    EXPECT_EQ(std::count_if(channels.begin(), channels.end(), plain), 7);

    EXPECT_EQ(orderTypeEnum(TradeOrderType::limitPrice), OrderTypeEnum::limit);
    EXPECT_EQ(toString(TradeType::create).toStdString(), "TradeType.create");
    EXPECT_EQ(toString(GetWayOpenAccountStatus::notBindBank).toStdString(), "GetWayOpenAccountStatus.notBindBank");
    EXPECT_EQ(value(GetWayOpenAccountStatus::pending), 5);
}

// A market code routes to the one plain channel that carries it; a depth
// channel carries none, and a code this terminal does not know reaches no
// channel at all.
TEST(ApiEnumsTest, AMarketCodeReachesOnlyTheChannelThatCarriesIt)
{
    struct Case {
        qint64 code;
        std::optional<MarketType> channel;
    };
    const Case cases[] = {
        {0, MarketType::forex}, {1, MarketType::spot}, {2, MarketType::crypto}, {3, MarketType::stock},
        {4, MarketType::etf},   {5, MarketType::fund}, {6, MarketType::indices}, {7, std::nullopt},
        {42, std::nullopt},     {-1, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const WireEnum<MarketTypeEnum> code(c.code);
        EXPECT_EQ(channelOf(code), c.channel);
        for (const MarketType channel : enumMembers<MarketType>())
            EXPECT_EQ(carries(channel, code), channel == c.channel) << name(channel).toString().toStdString();
    }
    EXPECT_EQ(channelOf(std::nullopt), std::nullopt);
}

class FixedNicknames : public CoinNicknameSource {
public:
    QString getCoinNickname(CoinTypeEnum coin) const override
    {
        return coin == CoinTypeEnum::usd ? QStringLiteral("US Dollar") : QStringLiteral("Tether");
    }
};

TEST(ApiEnumsTest, CoinTypeListsUsdtFirstAndTakesItsNameFromTheRegisteredSource)
{
    EXPECT_EQ(enumMembers<CoinType>()[0], CoinType::usdt);
    EXPECT_EQ(enumMembers<CoinTypeEnum>()[0], CoinTypeEnum::usd);
    EXPECT_EQ(coinTypeEnum(CoinType::usdt), CoinTypeEnum::usdt);

    DependencyContainer container;
    EXPECT_EQ(name(CoinType::usd, container).toStdString(), "—");
    container.put<CoinNicknameSource>(std::make_shared<FixedNicknames>());
    EXPECT_EQ(name(CoinType::usd, container).toStdString(), "US Dollar");
    EXPECT_EQ(name(CoinType::usdt, container).toStdString(), "Tether");
}

} // namespace
} // namespace tavrin
