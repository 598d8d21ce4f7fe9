/*
 * Checks how stop-loss and take-profit rules become price levels and then levels that fit a
 * product's price step and limits, or a refusal with an exact message. Each table row builds its
 * settings as JSON, works out the raw levels where the row expects some, then aligns them and
 * compares levels as text. A second test covers ATR distances, the JSON records of rules and
 * levels, and matching a broker position against expected levels.
 */
#include "app/quant/presentation/live/quant_live_protection.h"
#include "app/quant/presentation/live/quant_live_protection_record.h"

#include "app/utils/errors/exceptions.h"
#include "live_fixtures.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct Rules {
    QString stopMode, stopValue, takeMode, takeValue;
};

// An empty mode leaves its key out of the JSON, which lets a row test an absent mode as well as an
// explicit "none". The value keys are written in both cases, even when empty.
JsonObject rules(const Rules &r)
{
    JsonObject settings;
    if (!r.stopMode.isEmpty())
        settings.append(QStringLiteral("stopLossMode"), r.stopMode);
    settings.append(QStringLiteral("stopLossValue"), r.stopValue);
    if (!r.takeMode.isEmpty())
        settings.append(QStringLiteral("takeProfitMode"), r.takeMode);
    settings.append(QStringLiteral("takeProfitValue"), r.takeValue);
    return settings;
}

std::optional<Decimal> levelOf(const char *text)
{
    // The null test comes before the view is built, so a null pointer gives no level and is not
    // parsed. Naming the optional type in one branch lets the other be nullopt.
    return text ? std::optional<Decimal>(Decimal::parse(QByteArrayView(text))) : std::nullopt;
}

// Expected and actual levels both pass through this, so an expected "98.5" matches a level entered
// as "98.50", and a missing level compares as "none".
QString shown(const std::optional<Decimal> &level) { return level ? level->toString() : QStringLiteral("none"); }

TEST(QuantLiveProtectionTest, LevelsAreAlignedAwayFromTheEntryOnTheSideOfThePosition)
{
    struct Case {
        Rules rules;
        const char *entry;
        // 1 is a long position, with its stop below the entry; 0 is a short one, with its stop
        // above.
        qint64 side;
        std::optional<qint64> precision;
        const char *tick, *minPrice, *maxPrice;
        // If both raw levels are null, prices() is not called and the row's result comes from
        // brokerPrices() alone. In rows with an error, the aligned levels are not compared.
        const char *rawStop, *rawTake, *stop, *take; // expected; nullptr: none
        QString error;
    };
    const Rules percent{QStringLiteral("percent"), QStringLiteral("1"), QStringLiteral("percent"), QStringLiteral("2")};
    // Percent levels are rounded up for a long and down for a short. With entry 100.003 and
    // precision 2, the long stop 99.00297 becomes 99.01 and the short stop 101.00303 becomes 101.
    // A tick of 0.05 is coarser than precision 2 and decides the step, giving 99.05; 0.015 is no
    // multiple of 0.01 and is refused. A typed price is not rounded: 98.505 on a 0.01 tick is an
    // error.
    const Case cases[] = {
        {percent, "100.003", 1, 2, nullptr, nullptr, nullptr, "99.00297", "102.00306", "99.01", "102.01", {}},
        {percent, "100.003", 0, 2, nullptr, nullptr, nullptr, "101.00303", "98.00294", "101", "98", {}},
        {{QStringLiteral("price"), QStringLiteral("98.505"), QStringLiteral("none"), {}}, "100", 1, std::nullopt, "0.01",
         nullptr, nullptr, "98.505", nullptr, nullptr, nullptr,
         QStringLiteral("输入的止损止盈价格不符合产品最小价格变动，未提交订单")},
        {{QStringLiteral("price"), QStringLiteral("98.50"), {}, {}}, "100", 1, std::nullopt, "0.01", nullptr, nullptr,
         "98.5", nullptr, "98.5", nullptr, {}},
        {percent, "100", 1, 2, "0.05", nullptr, nullptr, "99", "102", "99", "102", {}},
        {percent, "100.003", 1, 2, "0.05", nullptr, nullptr, "99.00297", "102.00306", "99.05", "102.05", {}},
        {percent, "100", 1, 2, "0.015", nullptr, nullptr, "99", "102", nullptr, nullptr,
         QStringLiteral("产品最小价格变动与价格精度不一致")},
        {{QStringLiteral("price"), QStringLiteral("100"), {}, {}}, "100", 1, 2, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr, QStringLiteral("止损价格须位于持仓亏损方向")},
        {{QStringLiteral("none"), {}, QStringLiteral("price"), QStringLiteral("99")}, "100", 1, 2, nullptr, nullptr,
         nullptr, nullptr, nullptr, nullptr, nullptr, QStringLiteral("止盈价格须位于持仓盈利方向")},
        {percent, "100.003", 0, 2, nullptr, "98.01", nullptr, "101.00303", "98.00294", nullptr, nullptr,
         QStringLiteral("止损止盈按产品最小价格变动对齐后无效，未提交订单")},
        {percent, "100", 1, 2, nullptr, nullptr, "101.5", "99", "102", nullptr, nullptr,
         QStringLiteral("止损止盈按产品最小价格变动对齐后无效，未提交订单")},
        {{QStringLiteral("percent"), QStringLiteral("0"), {}, {}}, "100", 1, 2, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr, nullptr, QStringLiteral("止损止盈值须大于零")},
        {{QStringLiteral("atr"), QStringLiteral("2"), {}, {}}, "100", 1, 2, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr, QStringLiteral("保护模式无效或 ATR 输入缺失")},
        {percent, "0", 1, 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         QStringLiteral("持仓均价或方向无效，无法计算保护价格")},
        {percent, "100", 1, -1, nullptr, nullptr, nullptr, "99", "102", nullptr, nullptr,
         QStringLiteral("产品价格精度无效，未提交止损止盈")},
        {percent, "100", 1, std::nullopt, "0", nullptr, nullptr, "99", "102", nullptr, nullptr,
         QStringLiteral("产品最小价格变动无效，未提交止损止盈")},
        {percent, "100", 1, std::nullopt, nullptr, nullptr, nullptr, "99", "102", nullptr, nullptr,
         QStringLiteral("产品价格精度及最小价格变动缺失，未提交止损止盈")},
        // Both modes "none": no product rules are needed.
        {{QStringLiteral("none"), {}, {}, {}}, "100", 1, std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " side " + std::to_string(c.side) + " " + c.error.toStdString());
        // Built outside the try block, so a row's expected error has to come from computing
        // levels, not from construction. The empty second argument means no ATR input, which the
        // "atr" row relies on.
        const QuantLiveProtection protection(rules(c.rules), {});
        const Decimal entry = *levelOf(c.entry);
        QString error;
        try {
            if (c.rawStop || c.rawTake) {
                const QuantLiveLevels raw = protection.prices(entry, c.side);
                EXPECT_EQ(shown(raw.stop), shown(levelOf(c.rawStop)));
                EXPECT_EQ(shown(raw.take), shown(levelOf(c.rawTake)));
            }
            // The maximum price is passed before the minimum, the reverse of their order in the
            // table rows. Swapping them would still compile, as both have the same type.
            const QuantLiveLevels aligned =
                protection.brokerPrices(entry, c.side, levelOf(c.maxPrice), levelOf(c.minPrice), c.precision, levelOf(c.tick));
            EXPECT_EQ(shown(aligned.stop), shown(levelOf(c.stop)));
            EXPECT_EQ(shown(aligned.take), shown(levelOf(c.take)));
        } catch (const StateError &failure) {
            // Stays empty when nothing is thrown, so the comparison below catches both a missing
            // refusal and an unexpected one.
            error = failure.message();
        }
        EXPECT_EQ(error, c.error);
    }
}

TEST(QuantLiveProtectionTest, AtrDistancesNeedAnAtrInputAndRecordsKeepTheRulesAsGiven)
{
    // The take-profit has a value but no mode, so the 7 must not produce a level.
    const JsonObject settings = rules({QStringLiteral("atr"), QStringLiteral("1.5"), {}, QStringLiteral("7")});
    // The stop distance is the multiple times the ATR, 1.5 × 0.4 = 0.6, so a long from 10 stops at
    // 9.4.
    const QuantLiveLevels levels =
        QuantLiveProtection(settings, JsonObject{{QStringLiteral("atr"), QStringLiteral("0.4")}}).prices(*levelOf("10"), 1);
    EXPECT_EQ(shown(levels.stop), QStringLiteral("9.4"));
    EXPECT_FALSE(levels.take);

    // The record spells out the absent mode as "none" and keeps its unused value 7.
    EXPECT_EQ(QuantLiveProtection::rulesRecord(settings),
              (JsonObject{{QStringLiteral("stopLossMode"), QStringLiteral("atr")},
                          {QStringLiteral("stopLossValue"), QStringLiteral("1.5")},
                          {QStringLiteral("takeProfitMode"), QStringLiteral("none")},
                          {QStringLiteral("takeProfitValue"), QStringLiteral("7")}}));
    EXPECT_TRUE(QuantLiveProtection::unprotected(JsonObject{}));
    EXPECT_FALSE(QuantLiveProtection::unprotected(settings));
    // A missing level is recorded as an explicit null rather than by leaving out its key.
    EXPECT_EQ(QuantLiveProtectionRecord({levelOf("9.4"), std::nullopt}, QuantLiveProtectionState::quoted).toJson(),
              (JsonObject{{QStringLiteral("stop"), QStringLiteral("9.4")},
                          {QStringLiteral("take"), nullptr},
                          {QStringLiteral("state"), QStringLiteral("quoted")}}));

    // A broker level compares by value; a missing level is not compared.
    JsonObject held = test::livePosition(QStringLiteral("o1"));
    // Set before the position is parsed, with a trailing zero so that a plain text comparison with
    // 9.4 would fail.
    held.insert(QStringLiteral("stopLose"), QStringLiteral("9.40"));
    const OrderItemDTO position = OrderItemDTO::fromJson(held);
    EXPECT_TRUE(quantLiveProtectionMatches(position, {levelOf("9.4"), std::nullopt}));
    // The stop still agrees here; the expected take of 12 alone makes the match fail.
    EXPECT_FALSE(quantLiveProtectionMatches(position, {levelOf("9.4"), levelOf("12")}));
}

} // namespace
} // namespace tavrin
