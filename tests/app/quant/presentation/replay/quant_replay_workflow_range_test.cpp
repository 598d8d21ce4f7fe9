/*
 * Runs QuantReplayWorkflow::rangeError over a table of start, end and warm-up texts against one
 * dataset of 90 days, and compares the message, or its absence, with the expected one. The inputs
 * stay text up to the call, so unreadable values are covered along with ranges that do not fit.
 */
#include "app/quant/presentation/replay/quant_replay_workflow.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The timeframe varies between cases while the span stays fixed, so the dates in the table can be
// read against one first open and one last close.
JsonObject dataset(const char *timeframe)
{
    return JsonObject{{u"dataset_id"_s, "d"},
                      {u"timeframe"_s, timeframe},
                      {u"first_open"_s, "2024-01-01T00:00:00Z"},
                      {u"last_close"_s, "2024-03-31T00:00:00Z"}};
}

TEST(QuantReplayWorkflowRangeTest, RangeWarmupAndAlignmentAreCheckedInOrder)
{
    const QString invalid = u"请选择有效的 UTC 回测开始和结束时间"_s;
    const QString outside = u"回测范围超出本地行情"_s;
    const QString warmup = u"预热根数须为 0–10000 的整数"_s;
    const QString aligned = u"开始和结束时间须对齐所选 K 线周期"_s;
    const QString tooEarly = u"开始时间前没有足够的预热行情，请调整范围或预热根数"_s;
    struct Case {
        const char *timeframe;
        const char *start;
        const char *end;
        const char *warmup;
        // No value means that the range is accepted.
        std::optional<QString> error;
    };
    // Warm-up bars must fit between the first open and the start. With 24 hourly bars, a start at
    // January 2 00:00 just fits, and one an hour earlier does not. 10000 hourly bars need over 416
    // days, but 10000 minutes need less than 7. A start equal to the end is invalid, as is a time
    // without a zone. The start on December 31 would also lack room for warm-up, yet it is
    // reported as outside the data, so that check comes first. Both ends have to be aligned: 00:05
    // fits 5m and 00:06 does not.
    const Case cases[] = {
        // The whole dataset, with no warm-up.
        {"1h", "2024-01-01T00:00:00Z", "2024-03-31T00:00:00Z", "0", std::nullopt},
        {"1h", "2024-01-02T00:00:00Z", "2024-03-31T00:00:00Z", "24", std::nullopt},
        {"1h", "2024-01-01T23:00:00Z", "2024-03-31T00:00:00Z", "24", tooEarly},
        {"1h", "2024-01-02T00:00:00+08:00", "2024-03-31T00:00:00Z", "0", std::nullopt},
        {"1h", "2024-01-02T00:00:00Z", "2024-01-02T00:00:00Z", "0", invalid},
        {"1h", "2024-01-03T00:00:00Z", "2024-01-02T00:00:00Z", "0", invalid},
        {"1h", "2024-01-02T00:00:00", "2024-01-03T00:00:00", "0", invalid},
        {"1h", "", "2024-01-03T00:00:00Z", "0", invalid},
        {"1h", "yesterday", "2024-01-03T00:00:00Z", "0", invalid},
        {"1h", "2023-12-31T23:00:00Z", "2024-01-03T00:00:00Z", "0", outside},
        {"1h", "2024-01-02T00:00:00Z", "2024-03-31T01:00:00Z", "0", outside},
        {"1h", "2024-01-20T00:00:00Z", "2024-03-31T00:00:00Z", "10000", tooEarly},
        {"1m", "2024-03-01T00:00:00Z", "2024-03-31T00:00:00Z", "10000", std::nullopt},
        {"1h", "2024-03-01T00:00:00Z", "2024-03-31T00:00:00Z", "10001", warmup},
        {"1h", "2024-03-01T00:00:00Z", "2024-03-31T00:00:00Z", "-1", warmup},
        {"1h", "2024-03-01T00:00:00Z", "2024-03-31T00:00:00Z", "1.5", warmup},
        {"1h", "2024-03-01T00:00:00Z", "2024-03-31T00:00:00Z", "", warmup},
        {"1h", "2024-03-01T00:00:00Z", "2024-03-31T00:00:00Z", "99999999999999999999999", warmup},
        {"1d", "2024-03-01T08:00:00Z", "2024-03-31T00:00:00Z", "0", aligned},
        {"1d", "2024-03-01T00:00:00Z", "2024-03-30T12:00:00Z", "0", aligned},
        {"5m", "2024-03-01T00:05:00Z", "2024-03-01T00:10:00Z", "0", std::nullopt},
        {"5m", "2024-03-01T00:06:00Z", "2024-03-01T00:10:00Z", "0", aligned},
        // A timeframe the store never writes cannot be aligned to.
        {"2h", "2024-03-01T00:00:00Z", "2024-03-31T00:00:00Z", "0", aligned},
        // A year beyond four digits is no timestamp at all.
        {"1h", "2024-03-01T00:00:00Z", "99999999-03-31T00:00:00Z", "0", invalid},
    };
    for (const Case &c : cases) {
        // The cases have no names, so the inputs are printed to identify the one that failed.
        EXPECT_EQ(QuantReplayWorkflow::rangeError(dataset(c.timeframe), QString::fromUtf8(c.start),
                                                  QString::fromUtf8(c.end), QString::fromUtf8(c.warmup)),
                  c.error)
            << c.timeframe << " " << c.start << " " << c.end << " " << c.warmup;
    }
}

} // namespace
} // namespace tavrin
