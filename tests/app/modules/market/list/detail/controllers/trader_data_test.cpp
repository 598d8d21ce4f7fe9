#include "app/modules/market/list/detail/controllers/trader_data.h"

#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

#include <QList>

#include <utility>

namespace tavrin {
namespace {

PilotTopRankByTickerItemDTO rowOf(const char *json)
{
    return PilotTopRankByTickerItemDTO::fromJson(Json::parse(QByteArrayView(json)).toObject());
}

TEST(TraderData, ARankingRowBecomesACardWithItsDefaultsFilledIn)
{
    TraderData full;
    full.userId = QStringLiteral("u1");
    full.avatarUrl = QStringLiteral("https://a.test/1.png");
    full.userName = QStringLiteral("Ann");
    full.rankingCategory = PilotRankingCategoryEnum::doubleMaster;
    full.totalPnl = QStringLiteral("1.5K+");
    full.isProfitPositive = true;
    full.accuracy = QStringLiteral("87%");
    full.weeklyPnl = QStringLiteral("12");
    full.userAssets = QStringLiteral("2.0M+");
    full.copyTradingAssets = QStringLiteral("0");
    full.rank = 3;
    full.followed = true;

    TraderData empty;
    empty.totalPnl = empty.weeklyPnl = empty.userAssets = empty.copyTradingAssets = QStringLiteral("0");
    empty.accuracy = QStringLiteral("-");

    TraderData unknownCategory = empty;
    unknownCategory.rankingCategory = PilotRankingCategoryEnum::profitStar;

    const QList<std::pair<const char *, TraderData>> cases{
        {R"({"rank":3,"userId":"u1","userName":"Ann","avatarUrl":"https://a.test/1.png","userTag":1,)"
         R"("totalPnl":"1500","isPnlPositive":true,"accuracy":"87%","weeklyPnl":"12","userAssets":"2000000",)"
         R"("copyTradingAssets":null,"hasFollowed":true})",
         full},
        {"{}", empty},
        // A category nobody has, and the flag under its other key only.
        {R"({"userTag":999,"pnlPositive":true,"hasFollowed":false})", unknownCategory},
    };
    for (const auto &[json, card] : cases)
        EXPECT_EQ(traderDataFromRankItem(rowOf(json)), card) << json;
}

} // namespace
} // namespace tavrin
