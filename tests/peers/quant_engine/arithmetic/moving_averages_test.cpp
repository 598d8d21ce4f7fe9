/*
 * Checks the moving averages and the sliding window extremes on short series of whole numbers
 * whose results can be worked out by hand. Inputs are built with gaps where a value is absent, and
 * results are compared as one line of JSON texts, with null where a window is not yet full.
 */
#include "quant_engine/arithmetic/moving_averages.h"
#include "quant_engine/arithmetic/window_extremes.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavrin {
namespace {

// Whole numbers, nothing for an absent value.
Series seriesOf(const std::vector<std::optional<long>> &values)
{
    // The series has its full size from the start, so an index that is never set stays absent and
    // is written as null.
    Series out(qsizetype(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i])
            out.set(qsizetype(i), mpz_class(*values[i]) * FixedDecimal::one());
    }
    return out;
}

QByteArray textsOf(const Series &series)
{
    QByteArray out;
    for (qsizetype i = 0; i < series.size(); ++i) {
        char buffer[80];
        out.append(buffer, series.writeJson(buffer, i) - buffer);
        out.append(' ');
    }
    return out.trimmed();
}

TEST(MovingAverages, WarmUpAndRestartAfterAnAbsentValue)
{
    const std::optional<long> gap;
    // Two runs: 2 4 6 8, a gap, then 10 20 30.
    const Series values = seriesOf({2, 4, 6, 8, gap, 10, 20, 30});
    // For length 3 the first run is seeded by (2 + 4 + 6) / 3 = 4. The ema then gives 4 + (8 - 4)
    // / 2 = 6, the rma (4 * 2 + 8) / 3 = 5.33, and the wma starts at (1*2 + 2*4 + 3*6) / 6 = 4.66,
    // cut and not rounded. Length 9 exceeds the eight values, so nothing comes out.
    const struct {
        const char *name;
        int length;
        const char *expected;
    } cases[] = {
        {"sma", 2, R"(null "3" "5" "7" null null "15" "25")"},
        // Seeded by the first simple average of each run.
        {"ema", 2, R"(null "3" "5" "7" null null "15" "25")"},
        {"ema", 3, R"(null null "4" "6" null null null "20")"},
        {"rma", 3, R"(null null "4" "5.333333333333333333" null null null "20")"},
        {"wma", 3, R"(null null "4.666666666666666666" "6.666666666666666666" null null null "23.333333333333333333")"},
        // Length 1 repeats the values.
        {"ema", 1, R"("2" "4" "6" "8" null "10" "20" "30")"},
        {"wma", 1, R"("2" "4" "6" "8" null "10" "20" "30")"},
        {"sma", 9, R"(null null null null null null null null)"},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(textsOf(MovingAverages::byName(QString::fromUtf8(row.name), values, row.length)), QByteArray(row.expected))
            << row.name << " " << row.length;
    }
}

TEST(WindowExtremes, SlideOverRisingAndFallingRuns)
{
    // The equal nines check that a maximum survives while its twin is still in the window: the
    // last three values 9, 9, 0 give 9 and 0.
    const Series values = seriesOf({5, 3, 4, 1, 2, 9, 9, 0});
    EXPECT_EQ(textsOf(WindowExtremes::highest(values, 3)), QByteArray(R"(null null "5" "4" "4" "9" "9" "9")"));
    EXPECT_EQ(textsOf(WindowExtremes::lowest(values, 3)), QByteArray(R"(null null "3" "1" "1" "1" "2" "0")"));
    EXPECT_EQ(textsOf(WindowExtremes::highest(values, 1)), QByteArray(R"("5" "3" "4" "1" "2" "9" "9" "0")"));
}

} // namespace
} // namespace tavrin
