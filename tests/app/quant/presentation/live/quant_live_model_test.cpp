/*
 * Checks the rules that decide whether a model can run live and in which mode: its timeframe must
 * translate into milliseconds, its actions must be ones that can be carried out, and its sources
 * decide between plain and feed mode. The rules are called directly, without a back end or a
 * clock, and a refusal is read from the StateError text.
 */
#include "app/quant/presentation/live/quant_live_model.h"

#include "app/utils/errors/exceptions.h"
#include "live_fixtures.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Returns the refusal's text, or an empty string when the call goes through, so an accepted case
// is one with an empty expectation.
template <typename Call>
QString refusal(Call call)
{
    try {
        call();
    } catch (const StateError &error) {
        return error.message();
    }
    return {};
}

TEST(QuantLiveModelTest, TimeframesAreCountsOfMinutesHoursDaysOrWeeks)
{
    // A quote stream has no bar length and gives 0. The others are count times unit, such as 15 x
    // 60,000 = 900,000.
    EXPECT_EQ(QuantLiveModel::durationMs(QStringLiteral("rt")), 0);
    EXPECT_EQ(QuantLiveModel::durationMs(QStringLiteral("15m")), 900000);
    EXPECT_EQ(QuantLiveModel::durationMs(QStringLiteral("2h")), 7200000);
    EXPECT_EQ(QuantLiveModel::durationMs(QStringLiteral("1w")), 604800000);
    // The whole text has to match: 1mo and 1m with a line feed both begin like a valid 1m and are
    // still refused. The message repeats the timeframe unchanged, line feed included.
    for (const QString &timeframe : {QStringLiteral("90s"), QStringLiteral("1mo"), QString(), QStringLiteral("1m\n")})
        EXPECT_EQ(refusal([&] { QuantLiveModel::durationMs(timeframe); }),
                  QStringLiteral("模型周期不支持实时执行：") + timeframe);
}

TEST(QuantLiveModelTest, OnlyMarketGtcOpeningsWithBrokerHeldProtectionsAreCarriedOut)
{
    // Builds a one-node model whose default settings are accepted, so each case shows only the
    // effect of its own changes.
    const auto model = [](const QString &kind, JsonObject changes) {
        JsonObject settings{{QStringLiteral("symbol"), QStringLiteral("EURUSD")},
                            {QStringLiteral("orderType"), QStringLiteral("market")},
                            {QStringLiteral("timeInForce"), QStringLiteral("GTC")},
                            {QStringLiteral("entryMode"), QStringLiteral("open")},
                            {QStringLiteral("stopLossMode"), QStringLiteral("percent")},
                            {QStringLiteral("takeProfitMode"), QStringLiteral("price")},
                            {QStringLiteral("trailingMode"), QStringLiteral("none")}};
        for (const JsonMember &change : changes)
            settings.insert(change.key, change.value);
        return JsonObject{{QStringLiteral("nodes"), JsonArray{JsonObject{{QStringLiteral("id"), QStringLiteral("n1")},
                                                                         {QStringLiteral("kind"), kind},
                                                                         {QStringLiteral("settings"), settings}}}}};
    };
    const QString unsupported = QStringLiteral("当前实时适配支持市价开仓和平仓，模型动作 n1 尚不能原样执行");
    struct Case {
        QString kind;
        JsonObject changes;
        QString error;
    };
    // A blank symbol means the session's own product, and entryMode matters for entries only, so
    // an exit with add passes. A null protection mode is not the same as none and is refused.
    const Case cases[] = {
        {QStringLiteral("entry"), {}, {}},
        {QStringLiteral("entry"), {{QStringLiteral("symbol"), QStringLiteral(" ")}}, {}},
        {QStringLiteral("exit"), {{QStringLiteral("entryMode"), QStringLiteral("add")}}, {}},
        {QStringLiteral("entry"), {{QStringLiteral("symbol"), QStringLiteral("GBPUSD")}},
         QStringLiteral("模型动作 n1 交易其他产品，当前会话只执行所选产品 EURUSD")},
        {QStringLiteral("cancelOrders"), {}, unsupported},
        {QStringLiteral("exit"), {{QStringLiteral("orderType"), QStringLiteral("limit")}}, unsupported},
        {QStringLiteral("entry"), {{QStringLiteral("timeInForce"), QStringLiteral("IOC")}}, unsupported},
        {QStringLiteral("entry"), {{QStringLiteral("entryMode"), QStringLiteral("add")}}, unsupported},
        {QStringLiteral("entry"), {{QStringLiteral("trailingMode"), QStringLiteral("percent")}},
         QStringLiteral("模型动作 n1 的 trailing 模式尚未完成收盘保护适配")},
        {QStringLiteral("entry"), {{QStringLiteral("stopLossMode"), QStringLiteral("atr")}},
         QStringLiteral("模型动作 n1 的 stopLoss 模式尚未完成收盘保护适配")},
        {QStringLiteral("entry"), {{QStringLiteral("takeProfitMode"), nullptr}},
         QStringLiteral("模型动作 n1 的 takeProfit 模式尚未完成收盘保护适配")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        EXPECT_EQ(refusal([&] { QuantLiveModel::checkActions(model(c.kind, c.changes), QStringLiteral("EURUSD")); }),
                  c.error);
    }
}

TEST(QuantLiveModelTest, OneBarsSourceOfTheProductAtTheModelTimeframeRunsPlain)
{
    const QuantLiveSource bars{QStringLiteral("live.0"), QStringLiteral("EURUSD"), QStringLiteral("15m")};
    const QString ticker = QStringLiteral("EURUSD");
    // Plain mode, the false result, needs exactly one source, with the product's ticker and the
    // model's timeframe.
    EXPECT_FALSE(QuantLiveModel::feedMode({bars}, QStringLiteral("15m"), ticker));
    EXPECT_TRUE(QuantLiveModel::feedMode({bars, {QStringLiteral("live.1"), ticker, QStringLiteral("1h")}},
                                         QStringLiteral("15m"), ticker));
    EXPECT_TRUE(QuantLiveModel::feedMode({{QStringLiteral("live.0"), ticker, QStringLiteral("rt")}},
                                         QStringLiteral("15m"), ticker));
    // A lone source that matches product and timeframe still needs feed mode at 10m, since those
    // bars are assembled from one-minute ones.
    EXPECT_TRUE(QuantLiveModel::feedMode({{QStringLiteral("live.0"), ticker, QStringLiteral("10m")}},
                                         QStringLiteral("10m"), ticker));
    EXPECT_TRUE(QuantLiveModel::feedMode({{QStringLiteral("live.0"), QStringLiteral("GBPUSD"), QStringLiteral("15m")}},
                                         QStringLiteral("15m"), ticker));
    EXPECT_TRUE(QuantLiveModel::feedMode({bars}, QStringLiteral("5m"), ticker));
    EXPECT_TRUE(QuantLiveModel::feedMode({bars}, QStringLiteral("rt"), ticker));
}

} // namespace
} // namespace tavrin
