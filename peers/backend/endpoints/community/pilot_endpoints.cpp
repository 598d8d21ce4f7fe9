#include "backend/endpoints/community/pilot_endpoints.h"

#include "backend/demo/demo_account.h"
#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_lookup.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_page.h"

#include <functional>

namespace tavrin {

namespace {

using J = CommunityJson;
constexpr qint64 day = 24 * 60 * 60 * 1000;
constexpr qint64 seedTime = 1796083200000; // 2026-12-01 00:00 UTC

// The pilots of a market (all for none), in rank order.
QList<const SocialPilot *> pilotsOf(const CommunityState &state, std::optional<qint64> marketType)
{
    QList<const SocialPilot *> found;
    for (const SocialPilot &pilot : state.pilots.pilots) {
        if (!marketType || pilot.marketType == *marketType)
            found.append(&pilot);
    }
    return found;
}

JsonObject homeItem(const CommunityState &state, const SocialPilot &pilot, qint64 rank)
{
    return J::object({
        {"rank", rank},
        {"userId", pilot.userId},
        {"userName", CommunityLookup::nickname(state, pilot.userId)},
        {"avatarUrl", CommunityLookup::avatar(state, pilot.userId)},
        {"totalProfit", J::money(pilot.totalProfitCents)},
        {"sharingRate", J::decimal(pilot.sharingRate)},
        {"winRate", J::decimal(pilot.winRate)},
        {"value", J::decimal(pilot.roi)},
        {"valueIsRate", true},
        {"tradeProfitLoss", J::money(pilot.maxProfitCents)},
        {"userAssetScale", J::money(pilot.userAssetCents)},
        {"followAssetScale", J::money(pilot.followAssetCents)},
    });
}

// The demo user is no pilot of the board: an unranked row with nothing earned.
JsonObject myRank()
{
    return J::object({
        {"rank", nullptr},
        {"userId", DemoAccount::userId()},
        {"userName", DemoAccount::nickname()},
        {"avatarUrl", DemoAccount::avatar()},
        {"totalProfit", J::money(0)},
        {"sharingRate", J::money(0)},
        {"winRate", J::money(0)},
        {"value", J::money(0)},
        {"valueIsRate", true},
        {"tradeProfitLoss", J::money(0)},
        {"userAssetScale", J::money(0)},
        {"followAssetScale", J::money(0)},
    });
}

JsonObject distributionItem(const QString &name, const QString &share)
{
    return J::object({{"name", name},
                      {"logo", QStringLiteral("https://static.tavrin.test/ticker/%1.png").arg(name)},
                      {"value", J::decimal(share)}});
}

// The market as one slice, and the instruments in shares that fall with
// their place in the pilot's list.
JsonObject productDistribution(const SocialPilot &pilot)
{
    static const QStringList markets = {QStringLiteral("Forex"), QStringLiteral("Commodities"),
                                        QStringLiteral("Crypto")};
    const QStringList shares = pilot.tickers.size() >= 3
                                   ? QStringList{QStringLiteral("50"), QStringLiteral("30"), QStringLiteral("20")}
                               : pilot.tickers.size() == 2 ? QStringList{QStringLiteral("70"), QStringLiteral("30")}
                                                           : QStringList{QStringLiteral("100")};
    JsonArray tickers;
    for (qsizetype i = 0; i < pilot.tickers.size() && i < shares.size(); ++i)
        tickers.append(distributionItem(pilot.tickers.at(i), shares.at(i)));
    return J::object(
        {{"marketDistribution",
          JsonArray{distributionItem(markets.value(pilot.marketType, QStringLiteral("Other")), QStringLiteral("100"))}},
         {"tickerDistribution", tickers}});
}

// The figures over the last days (7, 15 or 30; others count as 30): the
// profit scales with the period, the ratios stay.
JsonObject statistics(const SocialPilot &pilot, std::optional<qint64> days)
{
    const qint64 period = (days == 7 || days == 15) ? *days : 30;
    return J::object({
        {"totalProfit", J::money(pilot.totalProfitCents * period / 30)},
        {"roi", J::decimal(pilot.roi)},
        {"copiers", QString::number(pilot.copiers)},
        {"followAssetScale", J::money(pilot.followAssetCents)},
        {"winRatio", J::decimal(pilot.winRate)},
        {"lossRatio", J::decimal(pilot.lossRate)},
    });
}

// A week of daily points ending on the seeded day 14.
JsonArray dailyPoints(const std::function<JsonObject(qint64 time, int index)> &point)
{
    JsonArray points;
    for (int i = 0; i < 7; ++i)
        points.append(point(seedTime + (8 + i) * day, i));
    return points;
}

JsonObject trendChart(const SocialPilot &pilot)
{
    return J::object({
        {"copiersHistory", dailyPoints([&](qint64 time, int i) {
             return J::object({{"date", time}, {"value", pilot.copiers - 6 + i}});
         })},
        {"profitLossHistory", dailyPoints([&](qint64 time, int i) {
             return J::object({{"date", time}, {"value", J::money(pilot.totalProfitCents * (i + 1) / 7)}});
         })},
    });
}

JsonObject detail(const CommunityState &state, const SocialPilot &pilot)
{
    return J::object({
        {"id", pilot.userId},
        {"userName", CommunityLookup::nickname(state, pilot.userId)},
        {"avatarUrl", CommunityLookup::avatar(state, pilot.userId)},
        {"sharingRate", J::decimal(pilot.sharingRate)},
        {"rank", pilot.rank},
        {"hasFollowed", state.pilots.isFollowed(pilot)},
        {"description", CommunityLookup::user(state, pilot.userId).description},
        {"userStats", J::object({{"daysJoined", QString::number(pilot.daysJoined)},
                                 {"followers", QString::number(pilot.followers)},
                                 {"totalCopiers", QString::number(pilot.copiers)}})},
        {"profitLossData", J::object({{"totalProfit", J::money(pilot.totalProfitCents)},
                                      {"assetScale", J::money(pilot.userAssetCents)},
                                      {"maxProfit", J::money(pilot.maxProfitCents)},
                                      {"profitShareRate", J::decimal(pilot.sharingRate)}})},
        {"statisticsInfo", statistics(pilot, std::nullopt)},
        {"productDistribution", productDistribution(pilot)},
        {"trendChart", trendChart(pilot)},
        {"orderHoldingList", JsonArray()},
        {"orderHistoryList", JsonArray()},
    });
}

JsonObject searchResult(const CommunityState &state, const SocialPilot &pilot)
{
    return J::object({
        {"id", pilot.userId},
        {"userName", CommunityLookup::nickname(state, pilot.userId)},
        {"avatar", CommunityLookup::avatar(state, pilot.userId)},
        {"profitShareRate", J::decimal(pilot.sharingRate)},
        {"totalProfit", J::money(pilot.totalProfitCents)},
        {"tradingProfit", J::money(pilot.maxProfitCents)},
        {"hasFollowed", state.pilots.isFollowed(pilot)},
    });
}

JsonObject info(const CommunityState &state, const SocialPilot &pilot)
{
    const bool followed = state.pilots.isFollowed(pilot);
    return J::object({
        {"userId", pilot.userId},
        {"pilotId", pilot.pilotId},
        {"userName", CommunityLookup::nickname(state, pilot.userId)},
        {"avatar", CommunityLookup::avatar(state, pilot.userId)},
        {"description", CommunityLookup::user(state, pilot.userId).description},
        {"sharingRate", J::decimal(pilot.sharingRate)},
        {"followers", pilot.followers},
        {"totalCopiers", pilot.copiers},
        {"isFollowed", followed},
        {"followed", followed},
    });
}

JsonObject topRankByTicker(const CommunityState &state, const SocialPilot &pilot, qint64 rank)
{
    const bool positive = pilot.totalProfitCents >= 0;
    return J::object({
        {"rank", rank},
        {"userId", pilot.userId},
        {"userName", CommunityLookup::nickname(state, pilot.userId)},
        {"avatarUrl", CommunityLookup::avatar(state, pilot.userId)},
        {"userTag", pilot.rankingCategory},
        {"totalPnl", J::money(pilot.totalProfitCents)},
        {"isPnlPositive", positive},
        {"accuracy", pilot.winRate + QLatin1Char('%')},
        {"weeklyPnl", J::money(pilot.totalProfitCents * 7 / 30)},
        {"userAssets", J::money(pilot.userAssetCents)},
        {"copyTradingAssets", J::money(pilot.followAssetCents)},
        {"hasFollowed", state.pilots.isFollowed(pilot)},
        {"pnlPositive", positive},
    });
}

} // namespace

void PilotEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("pilot/total-rank-list"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        JsonArray items;
        for (const SocialPilot *pilot : pilotsOf(*state, page.queryFields().integer(u"marketType")))
            items.append(homeItem(*state, *pilot, items.size() + 1));
        return page.of(items);
    });
    routes.post(QStringLiteral("pilot/my-rank"), [](const AppCall &) -> JsonValue { return myRank(); });
    routes.post(QStringLiteral("pilot/leaderboard-list"), [state](const AppCall &call) -> JsonValue {
        JsonArray items;
        for (const SocialPilot *pilot : pilotsOf(*state, call.body().integer(u"marketType")))
            items.append(J::object({{"rankingType", pilot->rankingCategory},
                                    {"userId", pilot->userId},
                                    {"userName", CommunityLookup::nickname(*state, pilot->userId)},
                                    {"avatarUrl", CommunityLookup::avatar(*state, pilot->userId)}}));
        return items;
    });
    routes.post(QStringLiteral("pilot/profit-loss-ratio-chart"), [](const AppCall &) -> JsonValue {
        static const qint64 profits[] = {14, 9, 17, 12, 20, 11, 15};
        static const qint64 losses[] = {6, 8, 5, 9, 7, 10, 6};
        return J::object(
            {{"data", dailyPoints([](qint64 time, int i) {
                  return J::object({{"date", time}, {"profitCount", profits[i]}, {"lossCount", losses[i]}});
              })},
             {"profitRatio", 67},
             {"lossRatio", 33}});
    });
    routes.post(QStringLiteral("pilot/product-distribution"), [state](const AppCall &call) -> JsonValue {
        return productDistribution(CommunityLookup::pilot(*state, call.body().requiredText(u"pilotId")));
    });
    routes.post(QStringLiteral("pilot/total-rank-list-by-ticker"), [state](const AppCall &call) -> JsonValue {
        const QString ticker = call.body().requiredText(u"ticker");
        JsonArray items;
        for (const SocialPilot &pilot : state->pilots.pilots) {
            if (pilot.tickers.contains(ticker, Qt::CaseInsensitive))
                items.append(topRankByTicker(*state, pilot, items.size() + 1));
        }
        return items;
    });
    routes.post(QStringLiteral("pilot/search-pilot"), [state](const AppCall &call) -> JsonValue {
        const QString nickname = call.body().text(u"nickname").value_or(QString()).trimmed();
        const QString number = call.body().text(u"userNumber").value_or(QString()).trimmed();
        JsonArray items;
        for (const SocialPilot &pilot : state->pilots.pilots) {
            const SocialUser &user = CommunityLookup::user(*state, pilot.userId);
            const bool byName = !nickname.isEmpty() && user.nickname.contains(nickname, Qt::CaseInsensitive);
            const bool byNumber = !number.isEmpty() && user.userNumber == number;
            if (byName || byNumber)
                items.append(searchResult(*state, pilot));
        }
        return items;
    });
    routes.post(QStringLiteral("pilot/detail"), [state](const AppCall &call) -> JsonValue {
        return detail(*state, CommunityLookup::pilot(*state, call.body().requiredText(u"id")));
    });
    routes.post(QStringLiteral("pilot/get-stat-data"), [state](const AppCall &call) -> JsonValue {
        return statistics(CommunityLookup::pilot(*state, call.body().requiredText(u"id")),
                          call.body().integer(u"days"));
    });
    routes.post(QStringLiteral("pilot/info"), [state](const AppCall &call) -> JsonValue {
        return info(*state, CommunityLookup::pilot(*state, call.body().requiredText(u"id")));
    });
}

} // namespace tavrin
