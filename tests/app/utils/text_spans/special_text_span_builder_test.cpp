#include "app/utils/text_spans/my_reg_exp_special_text_span_builder.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Kind = SpecialTextSpan::Kind;

// kind letter (p, l, m), raw text, start, and for mentions the shown text
// and the user id.
struct Expected {
    char kind;
    const char *text;
    qsizetype start;
    const char *shown = nullptr;
    const char *userId = nullptr;
};

void expectSpans(const SpecialTextSpans &spans, std::initializer_list<Expected> expected)
{
    ASSERT_EQ(spans.size(), qsizetype(expected.size()));
    qsizetype i = 0;
    for (const Expected &e : expected) {
        SCOPED_TRACE(i);
        const SpecialTextSpan &span = spans[i++];
        const Kind kind = e.kind == 'l' ? Kind::link : e.kind == 'm' ? Kind::mention : Kind::plain;
        EXPECT_EQ(span.kind, kind);
        EXPECT_EQ(span.text, QString::fromUtf8(e.text));
        EXPECT_EQ(span.start, e.start);
        if (e.shown) {
            EXPECT_EQ(span.shownText, QString::fromUtf8(e.shown));
            EXPECT_EQ(span.userId, QString::fromUtf8(e.userId));
        }
    }
}

TEST(SpecialTextSpanBuilderTest, LinksStopBeforeTrailingPunctuation)
{
    const MyRegExpSpecialTextSpanBuilder builder(false);
    expectSpans(builder.build(QStringLiteral("See https://example.com/a?b=1. Next")),
                {{'p', "See ", 0}, {'l', "https://example.com/a?b=1", 4}, {'p', ". Next", 29}});
    expectSpans(builder.build(QStringLiteral("ftp://hh, file:///x;")),
                {{'l', "ftp://hh", 0}, {'p', ", ", 8}, {'l', "file:///x", 10}, {'p', ";", 19}});
    // One allowed character after "://" is not yet a link.
    expectSpans(builder.build(QStringLiteral("http://a")), {{'p', "http://a", 0}});
    expectSpans(builder.build(QString()), {{'p', "", 0}});
}

// "[" cannot be part of a link, so a link ending in "@" takes the at sign
// and the mention behind it is no mention.
TEST(SpecialTextSpanBuilderTest, MentionsNeedTheFlagAndYieldToLinks)
{
    const QString text = QStringLiteral("hi @[a-b-12] and https://x.io/@[c-3] @[Zoë-7]!");
    expectSpans(MyRegExpSpecialTextSpanBuilder(true).build(text),
                {{'p', "hi ", 0},
                 {'m', "@[a-b-12]", 3, "@a-b", "12"},
                 {'p', " and ", 12},
                 {'l', "https://x.io/@", 17},
                 {'p', "[c-3] ", 31},
                 {'m', "@[Zoë-7]", 37, "@Zoë", "7"},
                 {'p', "!", 45}});
    expectSpans(MyRegExpSpecialTextSpanBuilder(false).build(QStringLiteral("hi @[a-12]")), {{'p', "hi @[a-12]", 0}});
}

TEST(SpecialTextSpanBuilderTest, MentionNeedsANumericIdBeforeTheBracket)
{
    const MyRegExpSpecialTextSpanBuilder builder(true);
    expectSpans(builder.build(QStringLiteral("@[bob-x] ok")), {{'p', "@[bob-x] ok", 0}});
    expectSpans(builder.build(QStringLiteral("@[bob-1]@[al-2]")),
                {{'m', "@[bob-1]", 0, "@bob", "1"}, {'m', "@[al-2]", 8, "@al", "2"}});
}

} // namespace
} // namespace tavrin
