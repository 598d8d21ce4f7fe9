/*
 * Checks the text form of a data error and the path of an instant from text to microseconds and
 * back to its normalised text.
 */
#include "app/quant/market/quant_data_error.h"

#include "app/quant/market/quant_market_time.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(QuantDataErrorTest, TextFormCarriesTheRowOnlyWhenPresent)
{
    // The row is optional: given as 5 it adds " (row 5)", and left out it adds nothing, not even a
    // placeholder.
    EXPECT_EQ(QuantDataError(QStringLiteral("DATA_CSV"), QStringLiteral("Incorrect column count"), 5).toString(),
              QStringLiteral("DATA_CSV: Incorrect column count (row 5)"));
    const QuantDataError limit(QStringLiteral("DATA_LIMIT"), QStringLiteral("CSV exceeds byte bounds"));
    EXPECT_EQ(limit.toString(), QStringLiteral("DATA_LIMIT: CSV exceeds byte bounds"));
    EXPECT_FALSE(limit.row().has_value());
    EXPECT_EQ(limit.code(), QStringLiteral("DATA_LIMIT"));
}

TEST(QuantMarketTimeTest, NormalisesInstants)
{
    // Whole milliseconds come back with three fraction digits, anything finer with six: .5 becomes
    // .500, while .000250 stays. The 1969 case lies one microsecond before the Unix epoch, and the
    // years 0001 and 9999 mark the ends tried here.
    const struct {
        const char16_t *input;
        const char16_t *normalised;
    } cases[] = {
        {u"2026-01-01T00:00:00Z", u"2026-01-01T00:00:00.000Z"},
        {u"2026-01-01T00:01:00.5Z", u"2026-01-01T00:01:00.500Z"},
        {u"2026-01-01T00:01:00.000250Z", u"2026-01-01T00:01:00.000250Z"},
        {u"2026-01-01T00:01:00.123456Z", u"2026-01-01T00:01:00.123456Z"},
        {u"1969-12-31T23:59:59.999999Z", u"1969-12-31T23:59:59.999999Z"},
        {u"0001-01-01T00:00:00Z", u"0001-01-01T00:00:00.000Z"},
        {u"2024-02-29T12:34:56.789+00:00", u"2024-02-29T12:34:56.789Z"},
        {u"1600-02-29T23:59:59.000001Z", u"1600-02-29T23:59:59.000001Z"},
        {u"9999-12-31T23:59:59.999Z", u"9999-12-31T23:59:59.999Z"},
    };
    for (const auto &c : cases) {
        const auto micros = QuantMarketTime::instant(QString::fromUtf16(c.input));
        // Stops here on a refused text, because the next line dereferences the optional.
        ASSERT_TRUE(micros.has_value()) << QString::fromUtf16(c.input).toStdString();
        EXPECT_EQ(QuantMarketTime::normalised(*micros), QString::fromUtf16(c.normalised));
    }
}

} // namespace
} // namespace tavrin
