/*
 * Checks how a BarTable takes bars as one JSON text and hands them out as columns. Building the
 * table checks the shape of the text: a list of objects whose members are texts, with the six bar
 * keys present. The numbers inside those texts are read only when a column, a source or the times
 * are asked for, so a bad number is refused by that call and not by the constructor. Refusals are
 * compared as code and path, values through the JSON text that a series writes.
 */
#include "quant_engine/arithmetic/bar_table.h"

#include "peers/quant_engine/engine_test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

constexpr const char *kBar = R"({"time":"1","open":"1","high":"2","low":"0.5","close":"1.5","volume":"10"})";


TEST(BarTable, RefusesEverythingButAListOfObjectsOfTextsWithThePath)
{
    const QString bar = QString::fromUtf8(kBar);
    // Malformed JSON is refused as a whole, with the path "bars"; well-formed text of the wrong
    // shape gets the path of the offending part, counted from 0. In [bar,7] the 7 is bars.1, and
    // an object with only time and open lacks bars.0.high. The raw tab inside a string makes that
    // case malformed, so it is not reported as a wrong type at bars.0.
    const struct {
        QString text;
        QStringList refusal;
    } cases[] = {
        {QStringLiteral(""), test::refusal("invalid_bars", "bars")},
        {QStringLiteral("{}"), test::refusal("invalid_bars", "bars")},
        {QStringLiteral("[") + bar, test::refusal("invalid_bars", "bars")},
        {QStringLiteral("[") + bar + QStringLiteral(",]"), test::refusal("invalid_bars", "bars")},
        {QStringLiteral("[") + bar + QStringLiteral("] x"), test::refusal("invalid_bars", "bars")},
        {QStringLiteral("[\"a\tb\"]"), test::refusal("invalid_bars", "bars")},
        {QStringLiteral("[") + bar + QStringLiteral(",7]"), test::refusal("invalid_type", "bars.1")},
        {QStringLiteral("[") + bar + QStringLiteral(",[1,{\"a\":[]}]]"), test::refusal("invalid_type", "bars.1")},
        {QStringLiteral("[{\"time\":1}]"), test::refusal("invalid_type", "bars.0.time")},
        {QStringLiteral("[{\"time\":\"1\",\"extra\":{\"deep\":[true,null,-1.5e3]}}]"), test::refusal("invalid_type", "bars.0.extra")},
        {QStringLiteral("[{\"time\":\"1\",\"open\":\"1\"}]"), test::refusal("missing_key", "bars.0.high")},
        {QStringLiteral("[{\"time\":\"1\",\"open\":\"1\",\"high\":\"1\",\"low\":\"1\",\"close\":\"1\"}]"),
         test::refusal("missing_key", "bars.0.volume")},
        {QStringLiteral("[{\"time\":\"1\",\"open\":\"\\x\"}]"), test::refusal("invalid_bars", "bars")},
        {QStringLiteral("[{\"time\":\"\\u12\"}]"), test::refusal("invalid_bars", "bars")},
        // Nesting that would exhaust a recursive reader.
        {QStringLiteral("[") + QString(100000, u'['), test::refusal("invalid_bars", "bars")},
        {QStringLiteral("[{\"time\":") + QString(100000, u'['), test::refusal("invalid_bars", "bars")},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(test::refusalOf([&] { BarTable table(row.text); }), row.refusal) << row.text.toStdString();
    }
}

TEST(BarTable, ReadsEscapedTextsIgnoresOtherKeysAndKeepsTheLastOfATwiceGivenKey)
{
    // The escapes spell 12 and 5, the second close replaces the first, and the escaped quote in
    // the note must not end that text early.
    const QString text = QStringLiteral(
        R"( [ {"time":"\u0031\u0032","open":"1","high":"2","low":"1","close":"1","close":"1.25","volume":"\u0035","note":"x\"y"} ] )");
    BarTable table(text);
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table.text(0, BarTable::Time), QStringLiteral("12"));
    char buffer[80];
    const Series &close = table.column(BarTable::Close);
    // writeJson returns the end of what it wrote, so the difference is the length and no closing
    // zero is needed.
    EXPECT_EQ(QByteArray(buffer, close.writeJson(buffer, 0) - buffer), QByteArray(R"("1.25")"));
    const Series &volume = table.column(BarTable::Volume);
    EXPECT_EQ(QByteArray(buffer, volume.writeJson(buffer, 0) - buffer), QByteArray(R"("5")"));
    EXPECT_EQ(table.times(), std::vector<qint64>{12});
}

TEST(BarTable, ReadsAValueOnlyWhenAStudyNeedsItAndNamesTheBadOne)
{
    // Bar 0 has a bad time and a bad open, bar 1 a bad close. Building the table and reading the
    // highs still work; ohlc4 needs both bad prices and names the open of bar 0.
    const QString text = QStringLiteral(R"([{"time":"t","open":"x","high":"2","low":"1","close":"1","volume":"1"},)"
                                        R"({"time":"2","open":"1","high":"2","low":"1","close":"1.5.0","volume":"1"}])");
    BarTable table(text);
    EXPECT_EQ(table.column(BarTable::High).size(), 2);
    EXPECT_EQ(test::refusalOf([&] { table.column(BarTable::Close); }), test::refusal("invalid_value", "bars.1.close"));
    EXPECT_EQ(test::refusalOf([&] { table.source(QStringLiteral("ohlc4")); }), test::refusal("invalid_value", "bars.0.open"));
    EXPECT_EQ(test::refusalOf([&] { table.times(); }), test::refusal("invalid_value", "bars.0.time"));
}

TEST(BarTable, AveragesThePriceSourcesAtTheWorkingScale)
{
    // hl2 is (2 + 0.5) / 2 = 1.25, hlc3 is (2 + 0.5 + 1.5) / 3 = 4 / 3 cut after 18 fraction
    // digits, and ohlc4 is (1 + 2 + 0.5 + 1.5) / 4 = 1.25.
    const QString text = QStringLiteral(R"([{"time":"1","open":"1","high":"2","low":"0.5","close":"1.5","volume":"1"}])");
    BarTable table(text);
    const struct {
        const char *source;
        const char *value;
    } cases[] = {{"open", R"("1")"}, {"hl2", R"("1.25")"}, {"hlc3", R"("1.333333333333333333")"}, {"ohlc4", R"("1.25")"}};
    for (const auto &row : cases) {
        char buffer[80];
        const Series &series = table.source(QString::fromUtf8(row.source));
        EXPECT_EQ(QByteArray(buffer, series.writeJson(buffer, 0) - buffer), QByteArray(row.value)) << row.source;
    }
}

} // namespace
} // namespace tavrin
