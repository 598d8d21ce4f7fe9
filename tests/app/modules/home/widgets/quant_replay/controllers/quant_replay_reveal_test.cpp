/*
 * Checks how a replay brings in new candles and new fills. A pure function builds the candle list
 * for a given share of the growth. One state object compares each update with the last and says
 * whether the newest candle jumps, animates or carries on. Another keeps the progress of fills
 * that have just appeared. Durations are handed in through tick, so no test waits for real time.
 */
#include "app/modules/home/widgets/quant_replay/controllers/quant_replay_reveal.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Change = QuantReplayCandleRevealState::Change;

// Every candle gets an amount of 100 and the averages 0, 10 and 4 unless a test replaces them; in
// the averages, 0 stands for a value that is missing.
std::shared_ptr<KLineEntity> candle(double open, double high, double low, double close, double volume)
{
    auto made = std::make_shared<KLineEntity>(KLineEntity::fromCustom(0, open, high, low, close, volume, 100.0));
    made->maValues = std::vector<double>{0, 10, 4};
    return made;
}

TEST(QuantReplayCandleFrameTest, TheNewestCandleGrowsOutOfThePreviousClose)
{
    KLineList list{candle(1, 2, 0.5, 10, 50), candle(10, 30, 5, 20, 80)};
    list[0]->maValues = std::vector<double>{3, 0, 2};
    list[0]->rsi = 40;
    list[1]->rsi = 60;
    list[1]->cci = 7;
    // Halfway, each price lies between the previous close of 10 and its final value: the high is
    // 10 + (30 - 10) / 2 = 20, the low 10 - (10 - 5) / 2 = 7.5. Volume and amount grow from 0.
    const KLineList half = quantReplayCandleFrame(list, 0.5);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0], list[0]) << "older candles are shared";
    EXPECT_NE(half[1], list[1]);
    const KLineEntity &grown = *half[1];
    EXPECT_DOUBLE_EQ(grown.open, 10);
    EXPECT_DOUBLE_EQ(grown.high, 20);
    EXPECT_DOUBLE_EQ(grown.low, 7.5);
    EXPECT_DOUBLE_EQ(grown.close, 15);
    EXPECT_DOUBLE_EQ(grown.vol, 40);
    EXPECT_DOUBLE_EQ(*grown.amount, 50);
    // The previous averages are 3, 0, 2 and the newest 0, 10, 4. Only the third pair has both
    // values, so only it is blended, to 3.
    EXPECT_EQ(*grown.maValues, (std::vector<double>{0, 10, 3})) << "0 stays, a missing previous value is taken";
    EXPECT_DOUBLE_EQ(*grown.rsi, 50);
    EXPECT_DOUBLE_EQ(*grown.cci, 7) << "no previous value: the newest one";
    // The candle is copied out by value, because the list returned here is a temporary that ends
    // with this statement. At 0 it is a flat line at the previous close.
    const KLineEntity flat = *quantReplayCandleFrame(list, 0)[1];
    EXPECT_DOUBLE_EQ(flat.open, 10);
    EXPECT_DOUBLE_EQ(flat.high, 10);
    EXPECT_DOUBLE_EQ(flat.vol, 0);
    EXPECT_EQ(quantReplayCandleFrame(list, 1)[1], list[1]);
    const KLineList one{list[0]};
    EXPECT_EQ(quantReplayCandleFrame(one, 0.2)[0], list[0]) << "a single candle is the list itself";
}

TEST(QuantReplayCandleRevealTest, OnlyAOneCandleAdvanceAnimates)
{
    struct Step {
        const char *name;
        int advance;
        int revision;
        int count;
        bool animate;
        Change expected;
    };
    // The state is shared by all steps, so their order matters: each row is judged against the one
    // before it.
    QuantReplayCandleRevealState state;
    for (const Step &s : {Step{"first build", 0, 0, 5, true, Change::jump},
                          Step{"a tick adds a candle", 1, 0, 6, true, Change::animate},
                          Step{"a repaint", 1, 0, 6, true, Change::carryOn},
                          Step{"a step adds one and counts both", 2, 1, 7, true, Change::animate},
                          Step{"a seek one later", 2, 2, 8, true, Change::jump},
                          Step{"an aggregated advance keeps the count", 3, 2, 8, true, Change::carryOn},
                          Step{"motion reduced", 4, 2, 9, false, Change::jump}}) {
        SCOPED_TRACE(s.name);
        // A count one higher is not enough to animate. The seek goes from 7 to 8 candles but
        // leaves the advance at 2 while the revision moves, so it jumps; the last step would
        // animate if motion were allowed.
        EXPECT_EQ(state.update(s.advance, s.revision, s.count, s.animate), s.expected);
    }
}

// Both ends are included: ids(1, 3) gives f1, f2 and f3.
QStringList ids(int from, int to)
{
    QStringList made;
    for (int i = from; i <= to; ++i)
        made << u"f%1"_s.arg(i);
    return made;
}

TEST(QuantReplayFillRevealTest, NewFillsGrowInForEightHundredMilliseconds)
{
    QuantReplayFillRevealState reveal;
    EXPECT_FALSE(reveal.update({.fillIds = ids(1, 2), .visibleCount = 5, .advanceCount = 0, .revision = 0}, true));
    EXPECT_FALSE(reveal.animating()) << "what shows at first shows in full";
    EXPECT_TRUE(reveal.update({.fillIds = ids(1, 3), .visibleCount = 6, .advanceCount = 1, .revision = 0}, true));
    EXPECT_TRUE(reveal.animating());
    EXPECT_DOUBLE_EQ(reveal.progressOf(u"f3"_s), 0);
    EXPECT_DOUBLE_EQ(reveal.progressOf(u"f1"_s), 1) << "older fills are not revealed";
    // tick tells whether a reveal is still running. Progress is linear, as 400 of 800 ms gives
    // exactly 0.5.
    EXPECT_TRUE(reveal.tick(400ms));
    EXPECT_DOUBLE_EQ(reveal.progressOf(u"f3"_s), 0.5);
    EXPECT_FALSE(reveal.tick(800ms));
    EXPECT_FALSE(reveal.animating());

    // Thirteen at one advance: the oldest shows in full at once.
    EXPECT_TRUE(reveal.update({.fillIds = ids(1, 16), .visibleCount = 7, .advanceCount = 2, .revision = 0}, true));
    // f4 to f16 are new, which is 13. At most 12 grow at once, so f4 is left out and f5 is the
    // oldest that starts from 0.
    EXPECT_EQ(reveal.progress().size(), 12u);
    EXPECT_DOUBLE_EQ(reveal.progressOf(u"f4"_s), 1);
    EXPECT_DOUBLE_EQ(reveal.progressOf(u"f5"_s), 0);

    // A backward jump ends the reveal; a fill gone during a repaint is dropped.
    EXPECT_TRUE(reveal.tick(100ms));
    // Counts and revision are unchanged, so this is a repaint: f16 is dropped and 11 go on. update
    // answers false although fills are still growing, since it reports a new reveal, not a running
    // one.
    EXPECT_FALSE(reveal.update({.fillIds = ids(1, 15), .visibleCount = 7, .advanceCount = 2, .revision = 0}, true));
    EXPECT_EQ(reveal.progress().size(), 11u) << "the same frame keeps the rest going";
    EXPECT_FALSE(reveal.update({.fillIds = ids(1, 3), .visibleCount = 3, .advanceCount = 2, .revision = 1}, true));
    EXPECT_FALSE(reveal.animating());

    // Disabled animations show everything at once.
    EXPECT_FALSE(reveal.update({.fillIds = ids(1, 4), .visibleCount = 4, .advanceCount = 3, .revision = 1}, false));
    // f4 was new and the advance had moved on by one, so only the false flag keeps it from growing
    // in.
    EXPECT_FALSE(reveal.animating());
}

} // namespace
} // namespace tavrin
