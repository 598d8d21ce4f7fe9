/*
 * Tables of inputs and expected results drive three free functions: one inserts text at a
 * selection, one unifies line breaks, and one splits a text into plain and highlighted spans. The
 * tests share no state and can run in any order. The highlight tests compare whole span lists, so
 * the empty spans at the edges count as well.
 */
#include "app/utils/text_spans/light_text_spans.h"
#include "app/utils/text_spans/text_editing_value.h"
#include "app/utils/text_spans/text_render_util.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The two numbers are the selection's ends, in either order. Replacing 1 to 4 of "abcdef" leaves
// "a" and "ef" round "XY", with the caret at 1 + 2 = 3. If either end is -1, the whole text is
// replaced.
TEST(InsertTextToolTest, InsertsAtTheCaretOrReplacesTheSelection)
{
    const struct {
        const char *name;
        TextEditingValue before;
        TextEditingValue after;
    } cases[] = {
        {"caret", {QStringLiteral("abcd"), 2, 2}, {QStringLiteral("abXYcd"), 4, 4}},
        {"caret at end", {QStringLiteral("ab"), 2, 2}, {QStringLiteral("abXY"), 4, 4}},
        {"range", {QStringLiteral("abcdef"), 1, 4}, {QStringLiteral("aXYef"), 3, 3}},
        {"range right to left", {QStringLiteral("abcdef"), 4, 1}, {QStringLiteral("aXYef"), 3, 3}},
        {"no selection", {QStringLiteral("abc"), -1, -1}, {QStringLiteral("XY"), 2, 2}},
        {"half a selection", {QStringLiteral("abc"), 1, -1}, {QStringLiteral("XY"), 2, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(insertTextTool(QStringLiteral("XY"), c.before), c.after);
    }
}

TEST(TextRenderUtilTest, NormalisesEveryLineBreakSpelling)
{
    // The raw literals hold a backslash and a letter, not a control character. An escaped pair
    // must become one break, so it has to be matched before its halves.
    const struct {
        const char *input;
        const char *expected;
    } cases[] = {
        {R"(a\r\nb)", "a\nb"},       {R"(a\nb\rc)", "a\nb\nc"}, {"a\r\nb\rc", "a\nb\nc"},
        {"see /news/now", "see \news\now"}, {"plain", "plain"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(normalizeRenderedLineBreaks(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
}

TEST(LightTextSpansTest, HighlightsEveryOccurrenceInItsOwnCase)
{
    using Spans = QList<LightTextSpan>;
    // Plain and highlighted spans alternate, starting and ending with a plain one, so a match at
    // the edge leaves an empty span there.
    EXPECT_EQ(lightTextSpans(QStringLiteral("ab xAb"), QStringLiteral("AB")),
              (Spans{{QString(), false},
                     {QStringLiteral("ab"), true},
                     {QStringLiteral(" x"), false},
                     {QStringLiteral("Ab"), true},
                     {QString(), false}}));
    // The keyword is literal text: a lone parenthesis would be an invalid regular expression.
    EXPECT_EQ(lightTextSpans(QStringLiteral("f(x) (y"), QStringLiteral("(")),
              (Spans{{QStringLiteral("f"), false},
                     {QStringLiteral("("), true},
                     {QStringLiteral("x) "), false},
                     {QStringLiteral("("), true},
                     {QStringLiteral("y"), false}}));
    // An empty keyword gives one plain span, not a match at each position.
    EXPECT_EQ(lightTextSpans(QStringLiteral("abc"), QString()), (Spans{{QStringLiteral("abc"), false}}));
}

TEST(LightTextSpansTest, ACharacterThatLowerCasesToTwoShiftsNoHighlight)
{
    using Spans = QList<LightTextSpan>;
    // "İ" lower-cases to two code units; the highlight after it must still
    // cover exactly the keyword.
    EXPECT_EQ(lightTextSpans(QStringLiteral("İstanbul BTC"), QStringLiteral("btc")),
              (Spans{{QStringLiteral("İstanbul "), false}, {QStringLiteral("BTC"), true}, {QString(), false}}));
}

} // namespace
} // namespace tavrin
