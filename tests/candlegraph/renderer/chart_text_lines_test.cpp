/*
 * Runs a table of styled spans and limits through one layout call and compares the spans expected
 * on each line, text and style alike. Widths are counted in characters, so no font affects the
 * results.
 */
#include "candlegraph/renderer/chart_text_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Two colours let a comparison show which span a piece, or the ellipsis, took its style from.
const ChartTextStyle kRed = chartTextStyle(0xffff0000);
const ChartTextStyle kBlue = chartTextStyle(0xff0000ff);

// Every character one pixel wide.
double charCount(const QString &text) { return double(text.size()); }

struct Case {
    const char *name;
    ChartTextSpans spans;
    // In order: the width, if bounded; the line count, where 0 drops no lines; and whether a cut
    // line ends in an ellipsis.
    ChartTextLimits limits;
    std::vector<ChartTextSpans> lines;
};

TEST(ChartTextLinesTest, WrapsAndCutsWithinTheLimits)
{
    // At width 8 the first two words share a line, since 3 + 2 + 3 = 8 without the trailing
    // spaces, and ccc wraps.
    const ChartTextSpans three{{u"aaa  "_s, kRed}, {u"bbb  "_s, kBlue}, {u"ccc"_s, kRed}};
    // The ellipsis takes up width too: at 5 only abcd stays before it, at 7 all of abcdef does.
    const Case cases[] = {
        {"no width: one line, never cut", three, {std::nullopt, 1, true}, {three}},
        {"no width ignores the line count", three, {std::nullopt, 3, false}, {three}},
        {"breaks after spaces; trailing spaces do not count",
         three,
         {8.0, 0, false},
         {{{u"aaa  "_s, kRed}, {u"bbb  "_s, kBlue}}, {{u"ccc"_s, kRed}}}},
        {"a span broken over two lines keeps its style",
         {{u"xx yy"_s, kBlue}},
         {3.0, 0, false},
         {{{u"xx "_s, kBlue}}, {{u"yy"_s, kBlue}}}},
        {"a word wider than the line breaks between characters",
         {{u"abcdefgh"_s, kRed}},
         {3.0, 0, false},
         {{{u"abc"_s, kRed}}, {{u"def"_s, kRed}}, {{u"gh"_s, kRed}}}},
        {"lines past the count are dropped",
         three,
         {4.0, 2, false},
         {{{u"aaa  "_s, kRed}}, {{u"bbb  "_s, kBlue}}}},
        {"a fitting line is not elided, however many spaces it ends in",
         {{u"abcde    "_s, kRed}},
         {5.0, 1, true},
         {{{u"abcde    "_s, kRed}}}},
        {"elided inside a span: the ellipsis takes its style",
         {{u"abcdef"_s, kRed}, {u"ghij"_s, kBlue}},
         {5.0, 1, true},
         {{{u"abcd"_s, kRed}, {u"…"_s, kRed}}}},
        {"elided at a span boundary: the ellipsis takes the cut span's style",
         {{u"abcdef"_s, kRed}, {u"ghij"_s, kBlue}},
         {7.0, 1, true},
         {{{u"abcdef"_s, kRed}, {u"…"_s, kBlue}}}},
        {"nothing to lay out", {{QString(), kRed}}, {10.0, 2, false}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layoutChartTextLines(c.spans, c.limits, charCount), c.lines);
    }
}

} // namespace
} // namespace tavrin
