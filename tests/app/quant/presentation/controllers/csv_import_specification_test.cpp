/*
 * Checks that a preview and the simple form's fields become one exact JSON specification, and that
 * the CSV template has fixed line ends, header and last row.
 */
#include "app/quant/presentation/controllers/csv_import_specification.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(CsvImportSpecificationTest, TheSimpleSettingsAreExactBytesAcquiredOnTheClock)
{
    VirtualClock clock(1767225600123); // 2026-01-01T00:00:00.123Z
    // Clock::current() gives the virtual clock while this object lives. It is declared after the
    // clock, so it is destroyed before it.
    const Clock::Override current(clock);
    // first_open becomes both performance_start and the session's open, and last_close the
    // session's close; row_count does not appear in the result.
    const JsonObject preview{{QStringLiteral("instrument_id"), "BTCUSDT"},
                             {QStringLiteral("timeframe"), "1m"},
                             {QStringLiteral("first_open"), "2026-01-01T00:00:00Z"},
                             {QStringLiteral("last_close"), "2026-01-01T00:02:00Z"},
                             {QStringLiteral("row_count"), 2}};
    // The three texts carry outer spaces that must be trimmed, and the currency is also
    // upper-cased. Fields left unset come out with their defaults, such as a quantity_step of
    // 0.00000001.
    CsvImportFields fields;
    fields.quoteCurrency = QStringLiteral(" usdt ");
    fields.priceStep = QStringLiteral(" 0.01 ");
    fields.source = QStringLiteral("  bars.csv ");
    // Compared as text, so the order of the keys counts, and the milliseconds must survive in
    // acquired_at.
    EXPECT_EQ(CsvImportSpecification::simple(preview, fields, Clock::current().now()).toStdString(),
              R"({"instrument":{"instrument_id":"BTCUSDT","quote_currency":"USDT","price_step":"0.01",)"
              R"("quantity_step":"0.00000001","money_step":"0.00000001","minimum_quantity":"0.00000001",)"
              R"("minimum_notional":"0","timezone":"UTC","calendar_id":"csv-utc-sessions-v1"},"timeframe":"1m",)"
              R"("source":"bars.csv","adjustment":"raw-no-actions","volume_unit":"base_quantity",)"
              R"("acquired_at":"2026-01-01T00:00:00.123Z","performance_start":"2026-01-01T00:00:00Z",)"
              R"("calendar_version":1,"sessions":[{"open":"2026-01-01T00:00:00Z","close":"2026-01-01T00:02:00Z"}]})");
}

TEST(CsvImportSpecificationTest, TheTemplateIsThreeLinesEndedByLineFeeds)
{
    const QByteArray bytes = CsvImportSpecification::templateBytes();
    // With the last byte also a line feed, three of them mean a header and two rows.
    EXPECT_EQ(bytes.count('\n'), 3);
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.startsWith("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"));
    EXPECT_TRUE(bytes.endsWith(
        "SYMBOL,1m,2026-01-01T00:01:00Z,2026-01-01T00:02:00Z,90005.00,90015.00,90000.00,90010.00,2.00000,true\n"));
}

} // namespace
} // namespace tavrin
