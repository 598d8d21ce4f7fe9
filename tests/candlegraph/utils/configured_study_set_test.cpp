/*
 * Checks how the chart's configured studies are merged into one JSON array: which are sent, in
 * what order, under which ids and with which parameters. Moving averages, boll and the two volume
 * studies lead, and the configured instances follow.
 */
#include "candlegraph/utils/configured_study_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

// Joins the ids in array order, so that one comparison checks order, count and presence together.
QString studyIds(const JsonArray &studies)
{
    QStringList ids;
    for (const JsonValue &study : studies)
        ids << study.asObject().value(u"id").toString();
    return ids.join(u',');
}

TEST(ConfiguredStudySetTest, TheDefaultDesktopSetHasElevenStudiesInTableOrder)
{
    const std::vector<MacdConfiguration> macds{
        MacdConfiguration(QStringLiteral("macd"), {.parameters = {{QStringLiteral("fast"), QStringLiteral("10")}}})};
    const std::vector<OscillatorConfiguration> oscillators{
        OscillatorConfiguration(QStringLiteral("kdj"), QStringLiteral("kdj"), {}),
        OscillatorConfiguration(QStringLiteral("wr"), QStringLiteral("WILLR"), {{QStringLiteral("length"), QStringLiteral("21")}}),
        OscillatorConfiguration(QStringLiteral("cci"), QStringLiteral("cci"), {})};

    // The RSI period 14 is the second argument, yet its record comes last: the order of the
    // records is not that of the arguments. Three averages, boll, two volumes, macd, three
    // oscillators and rsi14 make eleven.
    const JsonArray studies = ConfiguredStudySet::studies({QStringLiteral("7"), QStringLiteral("25"), QStringLiteral("99")},
                                                          {14}, macds, oscillators, {});

    EXPECT_EQ(studyIds(studies), QStringLiteral("ma0,ma1,ma2,boll,vol5,vol10,macd,kdj,wr,cci,rsi14"));
    EXPECT_EQ(Json::compact(studies.at(2)),
              R"({"id":"ma2","kind":"MA","parameters":{"type":"sma","length":"99","source":"close"}})");
    // Here boll goes out with empty parameters, unlike in the legacy set, which spells out its
    // length and multiplier.
    EXPECT_EQ(Json::compact(studies.at(3)), R"({"id":"boll","kind":"BOLL","parameters":{}})");
    // Instances send their whole parameter map: the defaults with the given
    // texts in place.
    EXPECT_EQ(Json::compact(studies.at(6)),
              R"({"id":"macd","kind":"macd","parameters":{"fast":"10","slow":"26","signal":"9","source":"close",)"
              R"("oscillator_ma_type":"ema","signal_ma_type":"ema","histogram_multiplier":"1.0"}})");
    EXPECT_EQ(Json::compact(studies.at(8)), R"({"id":"wr","kind":"WILLR","parameters":{"length":"21"}})");
    EXPECT_EQ(Json::compact(studies.at(10)), R"({"id":"rsi14","kind":"rsi","parameters":{"period":"14"}})");
}

TEST(ConfiguredStudySetTest, OnlyVisibleOverlaysAreSentAndEqualPeriodsStayTwoLines)
{
    // The atr is hidden and must be missing below. The vwap is given no options at all and is
    // still sent, so an overlay counts as visible unless told otherwise.
    const std::vector<ProfessionalConfiguration> professionals{
        ProfessionalConfiguration(QStringLiteral("ema"), QStringLiteral("MA"),
                                  {.parameters = {{QStringLiteral("length"), QStringLiteral("9")}}}),
        ProfessionalConfiguration(QStringLiteral("atr"), QStringLiteral("ATR"), {.visible = false}),
        ProfessionalConfiguration(QStringLiteral("vwap"), QStringLiteral("VWAP"))};

    // Empty RSI, MACD and oscillator lists add no records, while boll and both volume studies are
    // still there.
    const JsonArray studies =
        ConfiguredStudySet::studies({QStringLiteral("20"), QStringLiteral("20")}, {}, {}, {}, professionals);

    EXPECT_EQ(studyIds(studies), QStringLiteral("ma0,ma1,boll,vol5,vol10,ema,vwap"));
    // Both lines have length 20, so only the ids ma0 and ma1 tell them apart; merging studies by
    // their parameters would lose a line.
    EXPECT_EQ(studies.at(0).asObject().value(u"parameters"), studies.at(1).asObject().value(u"parameters"));
    // Only the length was given; type and source are filled in, and the type is ema although the
    // kind is MA.
    EXPECT_EQ(Json::compact(studies.at(5)),
              R"({"id":"ema","kind":"MA","parameters":{"type":"ema","length":"9","source":"close"}})");
}

} // namespace
} // namespace tavrin
