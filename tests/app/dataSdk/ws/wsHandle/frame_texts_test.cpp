#include "app/dataSdk/ws/wsHandle/frame_texts.h"

#include "app/utils/decimal/decimal.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A price's text kept from the frame is the one Decimal::toString writes
// for it, whatever way the frame wrote the price; where no part of the
// frame's text spells it, nothing is kept.
TEST(FrameTextsTest, APriceKeepsOnlyTheTextItsValueIsWrittenAs)
{
    struct Case {
        const char *text;
        bool kept;
    };
    const Case cases[] = {
        {"1.0851", true},   {"1.085000", true}, {"0", true},       {"0.5", true},    {"-0.5", true},
        {"100", true},      {"1.", true},       {"+1.50", true},   {"0012.30", true}, {"00", true},
        {"-0", true},       {"-0.000", true},   {"+0", true},      {"-12.5", true},  {"10.0", true},
        {"123456789012345678901234.5678", true},                   {"-123456789012345678901.1", true},
        {".5", false},      {"-.5", false},     {"1e2", false},    {"1.5E-3", false}, {"-007.5", false},
        {"-01", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString kept = plainDecimalFrameText(QByteArrayView(c.text));
        EXPECT_EQ(!kept.isNull(), c.kept);
        if (!kept.isNull()) {
            EXPECT_EQ(kept, Decimal::parse(QByteArrayView(c.text)).toString());
        }
    }
}

TEST(FrameTextsTest, RecurringAndChangingTextsReadAsTheirBytes)
{
    for (const char *text : {"", "EURUSD", "BTCUSDT", "EURUSD", "A-TICKER-LONGER-THAN-ANY-SLOT-OF-THE-CACHE"}) {
        EXPECT_EQ(recurringFrameText(QByteArrayView(text)), QLatin1StringView(text));
        EXPECT_EQ(frameText(QByteArrayView(text)), QLatin1StringView(text));
    }
}

} // namespace
} // namespace tavrin
