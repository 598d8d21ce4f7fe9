/*
 * Holds the built-in example bars to a fixed identity and checks that the identity depends on
 * their content. The snapshot is fetched afresh, its canonical size and id are compared with
 * constants, and edited copies must give other ids.
 */
#include "app/quant/market/quant_example_bars.h"

#include "app/quant/persistence/quant_encoding.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(QuantExampleBarsTest, HasItsPublishedIdentity)
{
    // Size and id are pinned together, so a change in the data or in the canonical form shows up
    // here.
    const JsonObject snapshot = QuantExampleBars::snapshot();
    EXPECT_EQ(quantCanonical(snapshot).size(), 1828);
    EXPECT_EQ(QuantExampleBars::id(snapshot),
              QStringLiteral("p1:synthetic-bars:v1:073be4840ac292f340d65e97f1c767da0369260da0a7bf76c1b33b3e1b3b3828"));
    EXPECT_EQ(QuantExampleBars::snapshot(), snapshot);
}

TEST(QuantExampleBarsTest, SpansEightMinutesInTheNormalisedForm)
{
    const JsonArray bars = QuantExampleBars::snapshot().value(u"bars").asArray();
    // Stops before at(7) is reached on a shorter array.
    ASSERT_EQ(bars.size(), 8);
    EXPECT_EQ(bars.at(0).asObject().value(u"open_time").toString(), QStringLiteral("2026-01-01T00:00:00.000Z"));
    EXPECT_EQ(bars.at(7).asObject().value(u"close_time").toString(), QStringLiteral("2026-01-01T00:08:00.000Z"));
}

// Any change to a price or a time gives another identity.
TEST(QuantExampleBarsTest, AnyChangeChangesTheId)
{
    const JsonObject original = QuantExampleBars::snapshot();
    const QString id = QuantExampleBars::id(original);
    // The last edit names the same instant as the stored "00:00:00.000Z", so the id covers the
    // text as written and not only its value.
    const struct {
        qsizetype index;
        const char16_t *key;
        const char16_t *value;
    } edits[] = {
        {0, u"open", u"100.0"},
        {3, u"close", u"105"},
        {7, u"close_time", u"2026-01-01T00:09:00.000Z"},
        {0, u"open_time", u"2026-01-01T00:00:00Z"},
    };
    for (const auto &edit : edits) {
        // Each changed level is put back into the one above it, or the edit would stay in a local
        // variable and the id would not move.
        JsonObject snapshot = original;
        JsonArray bars = snapshot.value(u"bars").asArray();
        JsonObject bar = bars.at(edit.index).asObject();
        bar.insert(QString::fromUtf16(edit.key), QString::fromUtf16(edit.value));
        bars.replace(edit.index, bar);
        snapshot.insert(QStringLiteral("bars"), bars);
        EXPECT_NE(QuantExampleBars::id(snapshot), id) << QString::fromUtf16(edit.key).toStdString();
    }
    EXPECT_EQ(QuantExampleBars::snapshot(), original); // edits were on copies
}

} // namespace
} // namespace tavrin
