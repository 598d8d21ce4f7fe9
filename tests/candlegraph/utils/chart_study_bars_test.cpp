/*
 * These tests pin how candles become the JSON bar records of a study request, and how a cache
 * keeps those records current. The first group feeds single decimals and small candle lists to the
 * stateless functions and compares exact texts, key order and prefix lengths. The cache tests then
 * use a full rebuild by those same functions as the oracle: after each update the kept records
 * must equal it. Revisions tie the two together, since a caller holding an older revision asks how
 * many leading records still stand. The last test checks the filter that decides whether a text
 * can go out unaltered.
 */
#include "candlegraph/utils/chart_study_bars.h"

#include "study_test_candles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace tavrin {
namespace {

struct DecimalCase {
    const char *text;
    const char *sent;
};

// Plain decimals with at most 12 fraction digits pass through, trailing zeros included. Exponent
// forms up to 1e18 are written out in full, larger ones stay as they are, and a text that is no
// finite number comes back untouched.
TEST(ChartStudyBarsTest, StudyDecimalKeepsPlainTextsAndFixesTheRest)
{
    const DecimalCase cases[] = {
        {"0.1", "0.1"},
        {"1.0", "1.0"},                       // plain: not shortened
        {"1.50000", "1.50000"},
        {"-12", "-12"},
        {"1e-7", "0.0000001"},
        {"-1e-7", "-0.0000001"},
        {"2e+21", "2e+21"},                   // above 1e18: kept
        {"1.5e18", "1.5e18"},
        {"1e18", "1000000000000000000"},
        {"1e5", "100000"},
        {"0.1234567890123", "0.123456789012"}, // 13 fraction digits
        {"0.0001220703125", "0.000122070313"}, // 2^-13, an exact tie: away from zero
        {" 1.5", "1.5"},
        {"abc", "abc"},
        {"NaN", "NaN"},
        {"Infinity", "Infinity"},
        {"", ""},
    };
    // The input text is streamed into the failure message, because a mismatch alone would not tell
    // which row of the table broke.
    for (const auto &[text, sent] : cases)
        EXPECT_EQ(ChartStudyBars::studyDecimal(QString::fromUtf8(text)), QString::fromUtf8(sent)) << text;
}

TEST(ChartStudyBarsTest, BarRecordsCarryTheMarketFieldsAsShortestTexts)
{
    // The four fields set below replace generated figures; close stays at 5 and comes out as
    // "5.0", so whole doubles keep their ".0".
    const KLineListPtr candles = test::studyCandles({5});
    KLineEntity &candle = *candles->front();
    candle.open = 0.1;
    candle.high = 2e21;
    candle.low = 1e-7;
    candle.vol = std::numeric_limits<double>::quiet_NaN();

    // Two steps are at work here: the shortest text of 1e-7 has an exponent and gets expanded,
    // while that of 2e21 lies above the 1e18 bound and keeps its exponent.
    const JsonArray bars = ChartStudyBars::bars(*candles);

    ASSERT_EQ(bars.size(), 1);
    // Comparing the compact text also fixes the order of the keys and the fact that the time and
    // the figures are strings, which a comparison by value might let slip.
    EXPECT_EQ(Json::compact(bars.at(0)),
        R"({"time":"1704067200000","open":"0.1","high":"2e+21","low":"0.0000001","close":"5.0","volume":"NaN"})");
}

TEST(ChartStudyBarsTest, ExtrasReplaceBarKeysInPlaceAndFollowInTheirOrder)
{
    const KLineListPtr candles = test::studyCandles({5});
    // The extras are deliberately out of bar order. "close" and "time" overwrite values at their
    // existing places, while "turnover" and "session" are appended in the order given here.
    // Decimals are normalised on the way, so 5.1230000000001 rounds to 12 fraction digits and
    // loses its zeros to give 5.123, yet the time "1e3" is not expanded to 1000.
    candles->front()->extras = std::make_shared<const KLineEntity::BarColumns>(KLineEntity::BarColumns{
        {QStringLiteral("turnover"), QStringLiteral("1e-7")},
        {QStringLiteral("close"), QStringLiteral("5.1230000000001")},
        {QStringLiteral("time"), QStringLiteral("1e3")},
        {QStringLiteral("session"), QStringLiteral("day")},
    });

    EXPECT_EQ(Json::compact(ChartStudyBars::bars(*candles).at(0)),
        R"({"time":"1e3","open":"4.0","high":"7.0","low":"3.0","close":"5.123","volume":"100.0",)"
        R"("turnover":"0.0000001","session":"day"})");
}

TEST(ChartStudyBarsTest, UnchangedPrefixComparesOnlyTheMarketKeys)
{
    const KLineListPtr base = test::studyCandles({1, 2, 3});
    const JsonArray before = ChartStudyBars::bars(*base);

    struct Case {
        const char *name;
        std::function<void(KLineList &)> change;
        // Count of leading records expected to match, which is also the index of the first
        // differing one: a change to candle 1 gives 1. When one list is longer, the shorter length
        // is the limit.
        qsizetype prefix;
    };
    const Case cases[] = {
        {"nothing", [](KLineList &) {}, 3},
        {"newest close", [](KLineList &l) { l[2]->close = 9; }, 2},
        {"first volume", [](KLineList &l) { l[0]->vol = 1; }, 0},
        {"middle time", [](KLineList &l) { l[1]->time += 1; }, 1},
        {"an extra column", [](KLineList &l) {
             // The column "x" does appear in the new record, but it is no market key, so all three
             // records still count as unchanged.
             l[0]->extras = std::make_shared<const KLineEntity::BarColumns>(
                 KLineEntity::BarColumns{{QStringLiteral("x"), QStringLiteral("1")}});
         }, 3},
        {"one candle more", [](KLineList &l) { l.push_back(std::make_shared<KLineEntity>(*l[2])); }, 3},
        {"one candle less", [](KLineList &l) { l.pop_back(); }, 2},
    };
    for (const Case &item : cases) {
        // Each case edits deep copies. The list holds shared pointers, so copying only the list
        // would let one case alter the candles of the next.
        KLineList changed;
        for (const auto &candle : *base)
            changed.push_back(std::make_shared<KLineEntity>(*candle));
        item.change(changed);
        EXPECT_EQ(ChartStudyBars::unchangedPrefix(before, ChartStudyBars::bars(changed)), item.prefix) << item.name;
    }
}


// The kept records follow any change of the candles as a full rebuild
// would, also when told (truly) which leading candles stayed, and an
// earlier revision compares with the current one as the full comparisons
// of each step in between do at their least (a record changed and changed
// back counts as changed).
TEST(ChartStudyBarCacheTest, KeptRecordsAndTheirRevisionsMatchFullRebuilds)
{
    // A fixed seed repeats the same sequence of steps on each run, so a reported step number can
    // be reproduced.
    std::mt19937 random(20261218);
    const auto roll = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    KLineList candles = *test::studyCandles({10, 11, 12, 13, 14, 15});
    ChartStudyBarCache cache;
    std::map<quint64, JsonArray> seen; // revision -> the records then
    // revision -> the least prefixes (market keys, times) of the steps since
    std::map<quint64, std::pair<qsizetype, qsizetype>> steady;
    const auto sharedExtras = std::make_shared<const KLineEntity::BarColumns>(
        KLineEntity::BarColumns{{QStringLiteral("turnover"), QStringLiteral("7")}});
    int checks = 0;
    for (int step = 0; step < 600; ++step) {
        const quint64 before = cache.revision();
        // These references point at the candles themselves, not at the list's slots, so the
        // push_back below cannot invalidate them. After the pop_back one may dangle, and neither
        // is used past the switch.
        KLineEntity &newest = *candles.back();
        const qsizetype anyIndex = roll(int(candles.size()));
        KLineEntity &any = *candles[std::size_t(anyIndex)];
        // The leading candles this step leaves alone.
        qsizetype stayed = anyIndex;
        switch (roll(10)) {
        case 0: newest.close += 0.25; stayed = qsizetype(candles.size()) - 1; break;
        case 1: any.high += 1; break;
        case 2: any.time += 1; break;
        case 3: { // a new candle
            auto next = std::make_shared<KLineEntity>(newest);
            next->time += 60000;
            candles.push_back(std::move(next));
            // The size is read after the append, so this is the old length: all former candles
            // stayed.
            stayed = qsizetype(candles.size()) - 1;
            break;
        }
        case 4: if (candles.size() > 1) candles.pop_back(); stayed = qsizetype(candles.size()); break;
        // Attaches either the same object or an equal copy at another address. Swapping one for
        // the other leaves the records equal, so a cache that judged by pointer alone would
        // wrongly report a change.
        case 5: any.extras = roll(2) ? sharedExtras : std::make_shared<const KLineEntity::BarColumns>(*sharedExtras); break;
        case 6: any.extras = std::make_shared<const KLineEntity::BarColumns>(
                    KLineEntity::BarColumns{{QStringLiteral("close"), QString::number(roll(5))}}); break;
        // 0.0 and -0.0 compare equal as doubles but have different texts, so a change between them
        // must not be missed.
        case 7: any.vol = roll(2) ? 0.0 : -0.0; break;
        // NaN never equals itself. Setting it a second time leaves the record's text the same, so
        // a plain double comparison would report a change where there is none.
        case 8: any.open = std::numeric_limits<double>::quiet_NaN(); break;
        default: stayed = qsizetype(candles.size()); break; // nothing changed
        }
        const JsonArray expected = ChartStudyBars::bars(candles);
        // Half of the steps pass the true count of untouched candles, the others 0, which promises
        // nothing. The hint must be relative to the previous update, which holds because each step
        // updates exactly once.
        const bool changed = cache.update(candles, roll(2) ? stayed : 0);
        ASSERT_EQ(cache.records(), expected) << "step " << step;
        // Revision 0 is the state before the first update, so it has no entry in seen and the
        // first update must report a change.
        ASSERT_EQ(changed, before == 0 || expected != seen.at(before)) << "step " << step;
        ASSERT_EQ(changed, cache.revision() != before) << "step " << step;
        seen[cache.revision()] = expected;
        if (changed && before != 0) {
            const qsizetype market = ChartStudyBars::unchangedPrefix(seen.at(before), expected);
            const qsizetype times = ChartStudyBars::sameBarsPrefix(seen.at(before), expected);
            // Each older revision takes the minimum over all later steps. If one step leaves 4
            // leading records alone and the next only 2, the answer stays 2 even when a later step
            // restores the old figures.
            for (auto &[revision, least] : steady)
                least = {std::min(least.first, market), std::min(least.second, times)};
        }
        // A new revision starts with its whole length as prefix; for an unchanged step the entry
        // exists already and try_emplace leaves it alone.
        steady.try_emplace(cache.revision(), expected.size(), expected.size());
        for (const auto &[revision, records] : seen) {
            const std::optional<qsizetype> market = cache.unchangedSince(revision);
            const std::optional<qsizetype> times = cache.sameBarsSince(revision);
            ASSERT_EQ(market.has_value(), times.has_value());
            // An empty answer means the cache no longer knows that revision, so there is nothing
            // to compare.
            if (!market)
                continue;
            ASSERT_EQ(*market, steady.at(revision).first) << "step " << step;
            ASSERT_EQ(*times, steady.at(revision).second) << "step " << step;
            // Comparing the two ends directly may give a longer prefix, since it cannot see a
            // change that was undone, but never a shorter one.
            ASSERT_LE(*market, ChartStudyBars::unchangedPrefix(records, expected));
            ++checks;
        }
    }
    // Revisions more than the log's length ago can no longer be told.
    EXPECT_FALSE(cache.unchangedSince(seen.begin()->first));
    EXPECT_FALSE(cache.unchangedSince(0));
    // Guards against an empty pass: a cache that answered nothing would skip every comparison
    // above.
    EXPECT_GT(checks, 600 * int(ChartStudyBarCache::logLength) / 2);
}

// A long list's records are made in parts side by side: a new list and a
// long new tail give the records of a full rebuild, in order, with figures
// that take every path (shortest texts, fixed decimals, NaN, extras).
TEST(ChartStudyBarCacheTest, LongNewListsAndTailsHoldTheRecordsOfAFullRebuild)
{
    const double figures[] = {100.5, 1e-7, -0.0, 123456789.123456789, std::numeric_limits<double>::quiet_NaN(), 3e20};
    const auto extras = std::make_shared<const KLineEntity::BarColumns>(
        KLineEntity::BarColumns{{QStringLiteral("close"), QStringLiteral("1e2")}, {QStringLiteral("turnover"), QStringLiteral("7")}});
    KLineList candles;
    const auto grow = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const std::size_t at = candles.size();
            auto candle = std::make_shared<KLineEntity>();
            candle->time = qint64(at) * 60000;
            candle->open = figures[at % 6];
            // The divisors 3 and 7 let the columns step through the figures at different speeds,
            // so the same kinds of figure do not always meet in one candle.
            candle->high = figures[(at / 3) % 6];
            candle->low = double(at);
            candle->close = figures[(at / 7) % 6] + double(at % 5);
            candle->vol = at % 11 == 0 ? -0.0 : 0.25;
            if (at % 13 == 0)
                candle->extras = extras;
            candles.push_back(std::move(candle));
        }
    };
    ChartStudyBarCache cache;
    grow(9000);
    ASSERT_TRUE(cache.update(candles));
    ASSERT_EQ(cache.records(), ChartStudyBars::bars(candles));
    grow(7001);
    // The hint is true because grow only appends: the first 9000 candles are untouched and 7001
    // are new.
    ASSERT_TRUE(cache.update(candles, 9000));
    ASSERT_EQ(cache.records(), ChartStudyBars::bars(candles));
    EXPECT_EQ(cache.unchangedSince(cache.revision()), 16001);
    // The sources made beside the records tell unchanged candles apart.
    EXPECT_FALSE(cache.update(candles));
    // Index 12345 lies in the tail added by the second update. Its low is a small whole number, so
    // adding 1 surely changes the text; adding 1 to NaN or 3e20 would not.
    candles[12345]->low += 1;
    ASSERT_TRUE(cache.update(candles));
    EXPECT_EQ(cache.records(), ChartStudyBars::bars(candles));
}

TEST(ChartStudyBarCacheTest, ANewerCandleRebuildsOnlyItsOwnRecord)
{
    KLineList candles = *test::studyCandles({1, 2, 3});
    ChartStudyBarCache cache;
    cache.update(candles);
    const JsonValue first = cache.records().at(0);
    // Taken before the update, this copy shows whether the cache alters records that a caller
    // still holds.
    const JsonArray earlier = cache.records();
    candles.back()->close = 9;
    ASSERT_TRUE(cache.update(candles));
    // The untouched records are the very values made before; the copy taken
    // earlier still shows the old newest bar.
    EXPECT_TRUE(cache.records().at(0).asObject().isSharedWith(first.asObject()));
    EXPECT_EQ(earlier.at(2).asObject().value(u"close"), JsonValue(QStringLiteral("3.0")));
    EXPECT_EQ(cache.records().at(2).asObject().value(u"close"), JsonValue(QStringLiteral("9.0")));
    EXPECT_EQ(cache.unchangedSince(cache.revision()), 3);
}

TEST(ChartStudyBarsTest, SendsAsWrittenOnlyTheShortestTextOfTheValue)
{
    // A refusal does not mean that the text is wrong, only that it is not vouched for. "10" is
    // refused because the double is written "10.0", and 0.0000001 because its shortest form has an
    // exponent. Up to 15 significant digits survive a trip through a double, so 1234567890.12345
    // is taken and the same with one digit more is not.
    const std::vector<std::pair<const char *, bool>> cases = {
        {"100.25", true},  {"100.20", false}, {"10", false},      {"10.0", true},    {"0.0", true},
        {"-0.0", true},    {"-3.5", true},    {"0.000001", true}, {"0.0000001", false}, {"1e-7", false},
        {"0.1", true},     {"0.10", false},   {"+2.0", false},    {"02.5", false},   {"2.", false},
        {".5", false},     {"", false},       {"NaN", false},     {"123456789012345.0", true},
        {"1234567890.12345", true},           {"1234567890.123456", false},         {"100000000000000000000.0", true},
        {"1000000000000000000000.0", false},  {"1.5 ", false},
    };
    for (const auto &[text, sent] : cases)
        EXPECT_EQ(ChartStudyBars::sendsAsWritten(QString::fromLatin1(text)), sent) << text;
    // Every text it takes is the one the value is written as.
    std::mt19937 random(7);
    int taken = 0;
    for (int n = 0; n < 20000; ++n) {
        const int digits = int(random() % 18) + 1;
        QString text = random() % 2 ? QStringLiteral("-") : QString();
        // The point may fall before, between or after the digits. With digits 407, point 0 gives
        // "0.407", point 1 gives "4.07" and point 3 gives "407.0". Superfluous leading zeros can
        // also arise.
        const int point = int(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += d == 0 ? QStringLiteral("0.") : QStringLiteral(".");
            text += QChar(u'0' + char16_t(random() % 10));
        }
        if (point == digits)
            text += QStringLiteral(".0");
        if (ChartStudyBars::sendsAsWritten(text)) {
            ++taken;
            EXPECT_EQ(JsonNumber::fromDouble(text.toDouble()).text(), text);
        }
    }
    // Without this floor the loop would pass even if nearly every text were refused.
    EXPECT_GT(taken, 5000);
}

} // namespace
} // namespace tavrin
