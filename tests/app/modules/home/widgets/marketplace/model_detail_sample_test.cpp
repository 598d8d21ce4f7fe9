/*
 * Pins the sample figures, texts and size limits that ModelDetailSample supplies for a model's
 * detail page. Its functions are called statically with plain numbers and strings, so the tests
 * need no widget, clock or store and share no state. One rule links the figures: the end of the
 * strategy curve and the first key metric are ten times the return rate passed in, so 42.68 reads
 * as +426.80%. The narrow and side by side checks take the value on either side of a limit, to fix
 * which side the limit itself belongs to.
 */
#include "app/modules/home/widgets/marketplace/model_detail_sample.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

TEST(ModelDetailSampleTest, InstallsAndSignedPercentagesReadAsTheirTables)
{
    const struct {
        qint64 installs;
        const char *text;
    } installs[] = {{0, "0"}, {999, "999"}, {1268, "1,268"}, {1234567, "1,234,567"}};
    for (const auto &one : installs)
        EXPECT_EQ(ModelDetailSample::installsText(one.installs), QString::fromLatin1(one.text)) << one.installs;
    // Zero takes the plus sign, so a flat result reads the same way as a gain.
    EXPECT_EQ(ModelDetailSample::signedPercent(0, 1), QStringLiteral("+0.0%"));
    EXPECT_EQ(ModelDetailSample::signedPercent(426.8, 1), QStringLiteral("+426.8%"));
    // -3.125 has an exact binary value, so this is a true tie: it rounds away from zero to -3.13,
    // where rounding half to even would give -3.12.
    EXPECT_EQ(ModelDetailSample::signedPercent(-3.125, 2), QStringLiteral("-3.13%"));
}

TEST(ModelDetailSampleTest, CurvesStartAtZeroEndAtTheirFiguresAndSetThePlotTop)
{
    for (const double returnRate : {0.0, 25.0, 42.68, -7.5}) {
        const QList<QPointF> strategy = ModelDetailSample::strategyCurve(returnRate);
        // Fatal, because first() and last() below need a filled list.
        ASSERT_EQ(strategy.size(), 105);
        EXPECT_DOUBLE_EQ(strategy.first().y(), 0);
        EXPECT_NEAR(strategy.last().y(), 10 * returnRate, 1e-9) << returnRate;
        EXPECT_DOUBLE_EQ(strategy.last().x(), 104);
    }
    // A zero return ends at zero but is no straight line: the curve swings between about -17.3 and
    // 17.6 on the way.
    const QList<QPointF> flat = ModelDetailSample::strategyCurve(0);
    const auto [low, high] = std::minmax_element(flat.cbegin(), flat.cend(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    EXPECT_NEAR(low->y(), -17.3, 0.1);
    EXPECT_NEAR(high->y(), 17.6, 0.1);
    EXPECT_NEAR(ModelDetailSample::benchmarkCurve().last().y(), 92.4, 1e-9);
    // Ten times the return has to fit under the top: 25 ends at 250 and gets 300, 30 ends at 300
    // and still gets 300, 42.68 ends at 426.8 and gets 500. Zero and a loss both get 150.
    const struct {
        double returnRate;
        double top;
    } tops[] = {{0, 150}, {25, 300}, {30, 300}, {42.68, 500}, {-5, 150}};
    for (const auto &one : tops)
        EXPECT_DOUBLE_EQ(ModelDetailSample::plotTop(one.returnRate), one.top) << one.returnRate;
}

TEST(ModelDetailSampleTest, MonthsAndYearsOfTheAxis)
{
    EXPECT_EQ(ModelDetailSample::monthAt(0), QStringLiteral("2018-01"));
    // 52 / 104 x 105 = 52.5 rounds up to month 53.
    EXPECT_EQ(ModelDetailSample::monthAt(52), QStringLiteral("2022-06"));
    // 104 / 104 x 105 = 105 months after 2018-01, which is 8 years and 9 months.
    EXPECT_EQ(ModelDetailSample::monthAt(104), QStringLiteral("2026-10"));
    EXPECT_EQ(ModelDetailSample::yearAt(0), 2018);
    EXPECT_EQ(ModelDetailSample::yearAt(104), 2026);
}

TEST(ModelDetailSampleTest, MetricsAndYearsScaleWithTheReturn)
{
    const QList<ModelDetailSample::Row> flat = ModelDetailSample::keyMetrics(0, 0, 0);
    ASSERT_EQ(flat.size(), 8);
    // Without a return the first two rows keep a plus sign; rows 2 and 3 are written without one.
    EXPECT_EQ(flat[0].value, QStringLiteral("+0.00%"));
    EXPECT_EQ(flat[1].value, QStringLiteral("+0.00%"));
    EXPECT_EQ(flat[2].value, QStringLiteral("0.00"));
    EXPECT_EQ(flat[3].value, QStringLiteral("0.00%"));
    const QList<ModelDetailSample::Row> sample = ModelDetailSample::keyMetrics(42.68, 8.31, 2.4);
    EXPECT_EQ(sample[0].value, QStringLiteral("+426.80%"));
    EXPECT_EQ(sample[1].value, QStringLiteral("+24.68%"));
    EXPECT_EQ(sample[7].value, QStringLiteral("6,214"));
    const QList<QStringList> base = ModelDetailSample::annualRows(42.68);
    ASSERT_EQ(base.size(), 5);
    // The running year comes first. Column 1 is the year's return, the one the checks below follow
    // as the rate changes.
    EXPECT_EQ(base[0], (QStringList{QStringLiteral("2026 (YTD)"), QStringLiteral("+32.14%"), QStringLiteral("-4.21%"),
                                    QStringLiteral("2.38"), QStringLiteral("60.11%"), QStringLiteral("742")}));
    EXPECT_EQ(base[4][1], QStringLiteral("+19.08%"));
    for (const QStringList &row : ModelDetailSample::annualRows(0))
        EXPECT_EQ(row[1], QStringLiteral("+0.00%"));
    EXPECT_TRUE(ModelDetailSample::annualRows(-10)[0][1].startsWith(QLatin1Char('-')));
}

TEST(ModelDetailSampleTest, ExampleCodeHasFifteenLinesColouredByTheirStart)
{
    const QStringList lines = ModelDetailSample::exampleCode(QStringLiteral("Momentum")).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], QStringLiteral("# Demo preview: Momentum"));
    // The text ends with a line break, so split() yields an empty fifteenth entry, which has to
    // read as plain below.
    EXPECT_TRUE(lines[14].isEmpty());
    using Tone = ModelDetailSample::CodeTone;
    for (int n = 0; n < lines.size(); ++n) {
        const int line = n + 1;
        const Tone expected = line == 1 || line == 10              ? Tone::comment
                              : line == 2 || line == 4 || line == 5 || line == 9 ? Tone::keyword
                                                                                 : Tone::plain;
        EXPECT_EQ(ModelDetailSample::codeTone(lines[n]), expected) << line;
    }
    // A title with a line break splits the first line; its second part is
    // coloured by the same rules.
    const QStringList split = ModelDetailSample::exampleCode(QStringLiteral("A\nclass B")).split(QLatin1Char('\n'));
    // The extra break turns 15 entries into 16 and leaves "class B" alone in split[1].
    EXPECT_EQ(split.size(), 16);
    EXPECT_EQ(ModelDetailSample::codeTone(split[1]), Tone::keyword);
}

TEST(ModelDetailSampleTest, GeometryAndGalleryEdges)
{
    EXPECT_TRUE(ModelDetailSample::headerNarrow(949));
    EXPECT_FALSE(ModelDetailSample::headerNarrow(950));
    EXPECT_FALSE(ModelDetailSample::sideBeside(1149));
    EXPECT_TRUE(ModelDetailSample::sideBeside(1150));
    EXPECT_FALSE(ModelDetailSample::pairBeside(819));
    EXPECT_TRUE(ModelDetailSample::pairBeside(820));
    EXPECT_EQ(ModelDetailSample::workflowStepWidth(500), 126);
    EXPECT_EQ(ModelDetailSample::workflowStepWidth(1000), 223);
    // The gallery is a ring of three, indexed 0 to 2.
    EXPECT_EQ(ModelDetailSample::nextScreenshot(2), 0);
    EXPECT_EQ(ModelDetailSample::previousScreenshot(0), 2);
    // The detail page's test expects this same text on the clipboard, so a changed parameter has
    // to change in both places.
    EXPECT_EQ(ModelDetailSample::parametersCopied(), QStringLiteral(R"({"lookback":60,"vol_window":20,"max_weight":0.2,"stop_loss":0.05})"));
}

} // namespace
} // namespace tavrin
