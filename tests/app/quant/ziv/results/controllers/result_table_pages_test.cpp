#include "app/quant/ziv/results/controllers/result_section_rows.h"
#include "app/quant/ziv/results/controllers/result_table_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

TEST(ResultTablePagesTest, PagesClampAndPagerFollowTheRows)
{
    struct Case {
        qsizetype rows, page;
        qsizetype pages, shown, first, end;
        bool pager, back, forward;
        const char16_t *label;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0, 0, false, false, false, u"1/1 · 0 条"},
        {12, 0, 1, 0, 0, 12, false, false, false, u"1/1 · 12 条"},
        {13, 0, 2, 0, 0, 12, true, false, true, u"1/2 · 13 条"},
        {13, 1, 2, 1, 12, 13, true, true, false, u"2/2 · 13 条"},
        // A table on page 3 of 30 rows rebuilt with 10 rows shows its only page.
        {10, 2, 1, 0, 0, 10, false, false, false, u"1/1 · 10 条"},
        {30, 2, 3, 2, 24, 30, true, true, false, u"3/3 · 30 条"},
        {30, -4, 3, 0, 0, 12, true, false, true, u"1/3 · 30 条"},
    };
    for (const Case &c : cases) {
        const ResultTablePages pages(c.rows, c.page);
        SCOPED_TRACE(c.rows * 100 + c.page);
        EXPECT_EQ(pages.pageCount(), c.pages);
        EXPECT_EQ(pages.page(), c.shown);
        EXPECT_EQ(pages.first(), c.first);
        EXPECT_EQ(pages.end(), c.end);
        EXPECT_EQ(pages.hasPager(), c.pager);
        EXPECT_EQ(pages.canGoBack(), c.back);
        EXPECT_EQ(pages.canGoForward(), c.forward);
        EXPECT_EQ(pages.pagerLabel(u"条"_s), QString::fromUtf16(c.label));
    }
}

TEST(ResultTablePagesTest, StripesKeysAndSelectionFollowTheWholeList)
{
    const QStringList ids{u"a"_s, u"b"_s, u"c"_s};
    EXPECT_EQ(ResultTablePages::tint(ids, u"b"_s, 1), ResultRowTint::selected);
    EXPECT_EQ(ResultTablePages::tint(ids, u"b"_s, 0), ResultRowTint::none);
    EXPECT_EQ(ResultTablePages::tint(ids, u"b"_s, 2), ResultRowTint::none);
    // Row 12 opens the second page and is even: no stripe; row 13 is striped.
    EXPECT_EQ(ResultTablePages::tint({}, std::nullopt, 12), ResultRowTint::none);
    EXPECT_EQ(ResultTablePages::tint({}, std::nullopt, 13), ResultRowTint::stripe);
    // Without ids nothing is selected, even when a selected id is given.
    EXPECT_EQ(ResultTablePages::tint({}, u"1"_s, 1), ResultRowTint::stripe);
    EXPECT_EQ(ResultTablePages::rowKey(ids, 2), u"result-table-row-c"_s);
    EXPECT_EQ(ResultTablePages::rowKey({}, 7), u"result-table-row-7"_s);
    EXPECT_EQ(ResultTablePages::gridWidth(200, 3), 348);
    EXPECT_EQ(ResultTablePages::gridWidth(600, 3), 600);
}

TEST(ResultPanelTextsTest, PhaseLabels)
{
    EXPECT_EQ(resultPhaseLabel(u"completed"_s), u"已完成"_s);
    EXPECT_EQ(resultPhaseLabel(u"cancelled"_s), u"已取消"_s);
    EXPECT_EQ(resultPhaseLabel(u"stopped"_s), u"已停止"_s);
    EXPECT_EQ(resultPhaseLabel(u"running"_s), u"running"_s);
}

// The creation time in the machine's zone, pinned to UTC+8 for the test.
TEST(ResultPanelTextsTest, CreatedTimeIsLocal)
{
    const QByteArray previous = qgetenv("TZ");
    const bool had = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    struct Case {
        const char16_t *text, *expected;
    };
    const Case cases[] = {
        {u"2026-03-04T05:06:07Z", u"2026-03-04 13:06:07"},
        {u"2026-03-04T05:06:07.123456Z", u"2026-03-04 13:06:07"},
        {u"2026-03-04T05:06:07+01:00", u"2026-03-04 12:06:07"},
        {u"2026-03-04T05:06:07", u"2026-03-04 05:06:07"},
        {u"2026-03-04", u"2026-03-04 00:00:00"},
        {u"", u""},
        {u"yesterday", u"yesterday"},
        {u"2026-13-04", u"2026-13-04"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resultCreatedTime(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected)) << QString::fromUtf16(c.text).toStdString();
    if (had)
        qputenv("TZ", previous);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace
} // namespace tavrin
