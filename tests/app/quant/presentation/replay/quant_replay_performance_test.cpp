/*
 * Feeds account samples of known equity to QuantReplayPerformance::native and checks the return
 * and drawdown figures, the look-ups by bar and the refusal of samples out of order. A second test
 * covers the time text of log entries and how an entry's parts are joined into one line.
 */
#include "app/quant/presentation/replay/quant_replay_log.h"
#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

JsonObject point(int bar, const char *equity)
{
    return JsonObject{{u"bar_index"_s, bar}, {u"equity"_s, QString::fromLatin1(equity)}, {u"fees"_s, u"0"_s}};
}

TEST(QuantReplayPerformance, FiguresPerBarAndTheirLookUps)
{
    const std::vector<JsonObject> points{point(1, "100"), point(2, "120"), point(2, "90"), point(4, "150")};
    const QuantReplayPerformance performance = QuantReplayPerformance::native(u"USDT"_s, {}, u"100"_s, points);
    // The third sample has equity 90 against an initial 100, a return of -0.1. The peak so far is
    // 120, so the drawdown is 30 and its ratio 30 / 120 = 0.25.
    const JsonObject third = performance.snapshots()[2].result.performance();
    EXPECT_EQ(third.value(u"total_return_ratio"), JsonValue(u"-0.1"_s));
    EXPECT_EQ(third.value(u"max_drawdown_amount"), JsonValue(u"30"_s));
    EXPECT_EQ(third.value(u"max_drawdown_ratio"), JsonValue(u"0.25"_s));
    EXPECT_EQ(third.value(u"win_ratio"), JsonValue()) << "no closed trade";
    EXPECT_EQ(performance.snapshots()[2].result.currency(), u"USDT"_s);
    // A look-up gives the latest snapshot at or before the bar: nothing before bar 1, and for bar
    // 3, which has no sample, the equity of 90 from bar 2.
    EXPECT_EQ(performance.at(0), std::nullopt);
    EXPECT_EQ(performance.at(2)->values, performance.snapshots()[2].values) << "the later of two snapshots of one bar";
    EXPECT_EQ(performance.at(3)->values.value(u"equity"), JsonValue(u"90"_s));
    // Both ends of a window are included, so 2 to 2 holds the two samples of bar 2; a window whose
    // end lies before its start is empty.
    EXPECT_EQ(performance.window(2, 2).size(), 2u);
    EXPECT_EQ(performance.window(1, 1).size(), 1u);
    EXPECT_TRUE(performance.window(10, 5).empty());

    // No initial equity to divide by: no ratios while the peak is not above 0.
    const QuantReplayPerformance empty =
        QuantReplayPerformance::native(QString(), {}, u"0"_s, std::vector<JsonObject>{point(1, "0"), point(2, "-5")});
    for (const QuantReplaySnapshot &snapshot : empty.snapshots()) {
        EXPECT_EQ(snapshot.result.performance().value(u"total_return_ratio"), JsonValue());
        EXPECT_EQ(snapshot.result.performance().value(u"max_drawdown_ratio"), JsonValue());
    }
    try {
        // Bar 1 after bar 2 is refused, whereas the repeated bar 2 above is accepted: bar indexes
        // may stay equal but not fall.
        QuantReplayPerformance::native(QString(), {}, u"1"_s, std::vector<JsonObject>{point(2, "1"), point(1, "1")});
        ADD_FAILURE() << "points out of bar order";
    } catch (const StateError &failure) {
        EXPECT_EQ(failure.message(), u"回放账户采样顺序错误"_s);
    }
}

TEST(QuantReplayLogTime, WritesUtcSecondsAndRefusesOtherTexts)
{
    // A missing time gives a placeholder, a fraction of a second is dropped, an offset is
    // converted (08:30 at +08:00 is 00:30) and a time without a zone is read as UTC.
    const std::vector<std::pair<JsonValue, QString>> cases = {
        {JsonValue(), u"--:--:--"_s},
        {u"2026-11-08T00:00:00.123Z"_s, u"2026-11-08 00:00:00"_s},
        {u"2026-11-08T08:30:00+08:00"_s, u"2026-11-08 00:30:00"_s},
        {u"2026-11-08T00:00:00"_s, u"2026-11-08 00:00:00"_s},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(quantReplayLogTime(value), text);
    EXPECT_THROW(quantReplayLogTime(u"yesterday"_s), FormatException);
    const QuantReplayLog entry{u"x"_s, u"t"_s, u"开始"_s, u"m"_s, 1, 0, QuantReplayLogCategory::order, false};
    EXPECT_EQ(entry.text(), u"t [订单事件] 开始 m"_s);
}

} // namespace
} // namespace tavrin
