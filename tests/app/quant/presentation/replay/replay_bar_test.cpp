/*
 * Checks the conversion between nanosecond texts and microseconds, and the reading of bar maps
 * into ReplayBar and back. Both are held to exactness: a text is accepted if it is the very one
 * that would be written again, and a bar gives back its column values unchanged.
 */
#include "app/quant/presentation/replay/replay_bar.h"
#include "app/quant/presentation/replay/replay_instant.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

TEST(ReplayInstant, OnlyTheExactNanosecondTextOfAMicrosecondReadsBack)
{
    // The largest accepted value fits 64 bits as microseconds, but its nanosecond text is a
    // thousand times larger, so the text cannot be read as one 64-bit number and then divided. The
    // lower limit mirrors the upper one, which leaves out the lowest 64-bit value.
    const std::vector<std::pair<QString, std::optional<qint64>>> cases = {
        {u"0"_s, 0},
        {u"1704067260000000000"_s, 1704067260000000},
        {u"-5000"_s, -5},
        {u"1000"_s, 1},
        {u"1001"_s, std::nullopt},  // not a whole microsecond
        {u"01000"_s, std::nullopt}, // a leading zero is another text
        {u"-0"_s, std::nullopt},
        {u"000"_s, std::nullopt},
        {u"+1000"_s, std::nullopt},
        {u" 1000"_s, std::nullopt},
        {u"99999999999999999999000"_s, std::nullopt}, // beyond 64 bits
        {u"9223372036854775807000"_s, std::numeric_limits<qint64>::max()}, // the last that fits
        {u"9223372036854775808000"_s, std::nullopt},
        {u"-9223372036854775807000"_s, -std::numeric_limits<qint64>::max()},
        {u"-9223372036854775808000"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const auto &[text, micros] : cases) {
        EXPECT_EQ(replayMicrosOfNanosText(text), micros) << text.toStdString();
        // Writing back is checked for accepted texts, as a refused one has no microseconds to
        // write.
        if (micros) {
            EXPECT_EQ(replayNanosText(*micros), text);
        }
    }
}

TEST(ReplayBar, AMapReadsIntoItsColumnsAndTimesAndBackWithoutOtherMembers)
{
    const JsonObject map{{u"instrument_id"_s, u"BTCUSDT"_s}, {u"open_time"_s, u"2024-01-01T00:00:00"_s},
                         {u"close_time"_s, u"2024-01-01T00:01:00Z"_s}, {u"close"_s, 101},
                         {u"is_warmup"_s, true}};
    // The open time is turned into microseconds, but its text stays as given, without a zone, as
    // toMap shows below.
    const ReplayBar bar = ReplayBar::fromMap(map);
    EXPECT_EQ(bar.openMicros, 1704067200000000) << "a time without a zone is UTC";
    EXPECT_EQ(bar.closeMicros, 1704067260000000);
    EXPECT_EQ(bar.value(u"close"), JsonValue(101)) << "a value is kept as the map had it";
    EXPECT_EQ(bar.value(u"open"), JsonValue());
    EXPECT_EQ(bar.value(u"is_warmup"), JsonValue()) << "only the ten columns are kept";
    // A column the map lacked, such as open, stays out of the result instead of appearing as null.
    EXPECT_EQ(bar.toMap(), (JsonObject{{u"instrument_id"_s, u"BTCUSDT"_s}, {u"open_time"_s, u"2024-01-01T00:00:00"_s},
                                       {u"close_time"_s, u"2024-01-01T00:01:00Z"_s}, {u"close"_s, 101}}));
    // An unreadable time leaves closeMicros empty and does not throw.
    EXPECT_FALSE(ReplayBar::fromMap(JsonObject{{u"close_time"_s, u"yesterday"_s}}).closeMicros);
    // The members in any order read into the same columns.
    const JsonObject reversed{{u"is_warmup"_s, true}, {u"close"_s, 101}, {u"close_time"_s, u"2024-01-01T00:01:00Z"_s},
                              {u"open_time"_s, u"2024-01-01T00:00:00"_s}, {u"instrument_id"_s, u"BTCUSDT"_s}};
    EXPECT_EQ(ReplayBar::fromMap(reversed).toMap(), bar.toMap());
    EXPECT_EQ(ReplayBar::fromMap(reversed).closeMicros, bar.closeMicros);

    // A copy keeps the bars it was made with when the list grows.
    ReplayBarList bars(std::vector<JsonObject>{map});
    // The copy is taken before push_back, so its size of 1 shows that growing one list does not
    // reach the other.
    const ReplayBarList before = bars;
    bars.push_back(map);
    EXPECT_EQ(before.size(), 1u);
    EXPECT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars.toMaps().back(), bar.toMap());
}

} // namespace
} // namespace tavrin
