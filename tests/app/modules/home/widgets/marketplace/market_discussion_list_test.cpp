/*
 * Checks how a discussion and rows of text are measured, then how the discussion list answers
 * mouse and keyboard. The layout tests work on computed rectangles alone and derive their
 * expectations from font metrics, so no pixel height of a particular font is written down. The
 * widget tests put the list in a small scroll area and collect the ids passed to its reply
 * callback. An unexpected or missing reply therefore shows up as a difference in that list.
 */
#include "app/modules/home/widgets/marketplace/market_discussion_list.h"

#include "app/modules/home/widgets/marketplace/market_discussion_layout.h"
#include "app/modules/home/widgets/marketplace/market_text_rows.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A top-level comment, its reply, a reply to that reply, and a comment
// whose text has nowhere to break.
QList<MarketDiscussionRow> discussion()
{
    return {{QStringLiteral("c1"), QStringLiteral("Ann · t1"), QStringLiteral("hello"), false},
            {QStringLiteral("c2"), QStringLiteral("me · t2"), QStringLiteral("第一条回复，说明这个参数在十五分钟线上的表现"), true},
            {QStringLiteral("c3"), QStringLiteral("Ann · t3"), QStringLiteral("deeper"), true},
            {QStringLiteral("c4"), QStringLiteral("Bo · t4"), QString(120, QLatin1Char('x')), false}};
}

// Walks the rows from the top, adding up their heights, so an error in one row also shows in the
// position of the next. The rectangles are in the coordinates of the whole list, not relative to
// their row.
TEST(MarketDiscussionLayoutTest, RowsStackWithTheirGapsRepliesIndentOnceAndUnbrokenTextStaysInItsRow)
{
    const QFont heading, text;
    const QSize button(60, 34);
    const int width = 240;
    const MarketDiscussionLayout layout(discussion(), heading, text, button, width);
    const QList<MarketDiscussionLayout::Row> &rows = layout.rows();
    ASSERT_EQ(rows.size(), 4);
    int top = 0;
    const int line = QFontMetrics(text).height();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const MarketDiscussionLayout::Row &row = rows[i];
        const int indent = i == 1 || i == 2 ? MarketDiscussionLayout::replyIndent : 0;
        EXPECT_EQ(row.top, top);
        EXPECT_EQ(row.heading.left(), indent);
        EXPECT_EQ(row.text.left(), indent);
        // QRect::right() and bottom() name the last pixel inside, hence the width less 1 here and
        // the "+ 1" before each gap below.
        EXPECT_EQ(row.heading.right(), width - 1);
        EXPECT_EQ(row.text.top(), row.heading.bottom() + 1 + MarketDiscussionLayout::partGap);
        EXPECT_EQ(row.reply, QRect(QPoint(indent, row.text.bottom() + 1 + MarketDiscussionLayout::partGap), button));
        EXPECT_EQ(row.top + row.height, row.reply.bottom() + 1 + MarketDiscussionLayout::rowGap);
        top += row.height;
    }
    // The last row keeps its gap too, so the total height is the plain sum of the rows.
    EXPECT_EQ(layout.height(), top);
    // One line for "hello"; the reply's Chinese and the 120 x's wrap.
    EXPECT_LE(rows[0].text.height(), line + 1);
    EXPECT_GT(rows[1].text.height(), line + 1);
    // A lower bound on the number of lines: at 7 pixels per x the text is 840 wide, and 840 / 240
    // rounds down to 3 lines.
    EXPECT_GE(rows[3].text.height(), line * (QFontMetrics(text).horizontalAdvance(QString(120, QLatin1Char('x'))) / width));

    // Rows by height, buttons by point.
    EXPECT_EQ(layout.rowsBetween(0, 0), (std::pair<qsizetype, qsizetype>{0, 1}));
    // The result is a first index and one past the last. The bottom of the span counts as inside,
    // so touching only the top pixel of row 2 already includes it, giving 1 to 3.
    EXPECT_EQ(layout.rowsBetween(rows[1].top, rows[2].top), (std::pair<qsizetype, qsizetype>{1, 3}));
    // A span below the last row gives an empty range at the end, not an invalid index.
    EXPECT_EQ(layout.rowsBetween(top + 10, top + 20), (std::pair<qsizetype, qsizetype>{4, 4}));
    EXPECT_EQ(layout.replyAt(rows[2].reply.center()), 2);
    EXPECT_EQ(layout.replyAt(rows[2].text.center()), -1);
    // At the button's height but 4 pixels past its right edge: the hit test must look at both
    // coordinates.
    EXPECT_EQ(layout.replyAt(QPoint(rows[2].reply.right() + 4, rows[2].reply.center().y())), -1);
}

TEST(MarketTextRowsTest, TextsWrapBesideTheirLeadColumnAndRowsStackWithTheirGap)
{
    const QFont font;
    const QString label = QStringLiteral("所属分类");
    const QString longText = QStringLiteral("说明这个参数在十五分钟线上的表现，以及它在不同市场里的回撤与收益");
    // Measures one text without a lead at a width it cannot fill, which gives its height on a
    // single line.
    const auto single = [&](const QString &text) { return MarketTextRows({{{}, {}, {}, text, font, Qt::black}}, {}).heightForWidth(4000); };
    // Each row on one line, the second below the first and its gap.
    const int unwrapped = single(longText) + 8 + single(QStringLiteral("v2"));
    // The third case leaves 200 - 80 - 10 = 110 pixels for the text, which is too narrow for the
    // long one. In the fourth the label takes its own width out of 120.
    const struct {
        std::optional<int> leadWidth;
        int width;
        bool wraps;
    } cases[] = {{std::nullopt, 4000, false}, {80, 4000, false}, {80, 200, true}, {std::nullopt, 120, true}};
    // Exact equality in the unwrapped cases also shows that the gap of 8 stands between the rows
    // only, not after the last.
    for (const auto &each : cases) {
        SCOPED_TRACE(each.width);
        const MarketTextRows rows({{label, font, Qt::gray, longText, font, Qt::black}, {{}, {}, {}, QStringLiteral("v2"), font, Qt::black}},
                                  {.leadWidth = each.leadWidth, .leadGap = 10, .rowGap = 8});
        if (each.wraps)
            EXPECT_GT(rows.heightForWidth(each.width), unwrapped);
        else
            EXPECT_EQ(rows.heightForWidth(each.width), unwrapped);
        EXPECT_EQ(rows.texts(), (QStringList{label, longText, QStringLiteral("v2")}));
    }
    // The text starts after the lead column, however wide its label reads.
    const MarketTextRows narrow({{label, font, Qt::gray, QStringLiteral("x"), font, Qt::black}}, {.leadWidth = 20, .leadGap = 10});
    // The column is 20 wide although the label needs more, so the label does not push the text
    // aside. The hint has one pixel beyond the text's advance.
    EXPECT_EQ(narrow.sizeHint().width(), 20 + 10 + QFontMetrics(font).horizontalAdvance(QStringLiteral("x")) + 1);
}

TEST(MarketTextRowsTest, ALeadWithoutAColumnWidthStaysOnOneLine)
{
    // Words at sizes whose advances have fractions: a lead as wide as the
    // rounded-down advance would put its last letter on a line of its own.
    const QStringList leads = {QStringLiteral("Disclaimer"), QStringLiteral("Haftungsausschluss"), QStringLiteral("免责声明"),
                               QStringLiteral("Avertissement"), QStringLiteral("Exención de responsabilidad")};
    for (const int pixels : {10, 11, 13}) {
        for (const int weight : {QFont::Normal, QFont::Bold}) {
            QFont font;
            font.setPixelSize(pixels);
            font.setWeight(QFont::Weight(weight));
            for (const QString &lead : leads) {
                SCOPED_TRACE(lead.toStdString() + " at " + std::to_string(pixels) + " px, weight " + std::to_string(weight));
                const MarketTextRow row{lead, font, Qt::gray, QStringLiteral("x"), font, Qt::black};
                // Both heights are taken with ample room, one with the lead at its own width and
                // one in a column of 1000. They differ only if the lead wrapped at its own width.
                const int ownWidth = MarketTextRows({row}, {}).heightForWidth(4000);
                const int wideColumn = MarketTextRows({row}, {.leadWidth = 1000}).heightForWidth(4000);
                EXPECT_EQ(ownWidth, wideColumn);
            }
        }
    }
}

// The list in a scroll area that shows about two rows; each reply is
// written down by its comment's id.
class MarketDiscussionListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list = new MarketDiscussionList([this](const QString &id) { replied << id; });
        list->setRows(discussion());
        // The scroll area takes ownership of the list, so the fixture keeps a plain pointer and
        // never deletes it.
        area.setWidget(list);
        area.setWidgetResizable(true);
        area.resize(320, 160);
        area.show();
        // Delivers the pending layout requests now, so that the list has its final size before a
        // test asks for button positions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    QScrollArea area;
    MarketDiscussionList *list = nullptr;
    QStringList replied;
};

TEST_F(MarketDiscussionListTest, AReplyAnswersAClickOnItsButtonOnlyAndAReleaseElsewhereCancels)
{
    EXPECT_EQ(list->height(), list->heightForWidth(list->width()));
    QTest::mouseClick(list, Qt::LeftButton, {}, list->replyRect(1).center());
    // Eight pixels above the button, still within the list: this click must not reply.
    QTest::mouseClick(list, Qt::LeftButton, {}, list->replyRect(1).topLeft() - QPoint(0, 8));
    EXPECT_EQ(replied, QStringList{QStringLiteral("c2")});
    // Pressed on one button and released on another, neither may reply, so the list still holds
    // the single earlier id.
    QTest::mousePress(list, Qt::LeftButton, {}, list->replyRect(0).center());
    QTest::mouseRelease(list, Qt::LeftButton, {}, list->replyRect(1).center());
    EXPECT_EQ(replied, QStringList{QStringLiteral("c2")});
    // A click takes no focus from the comment input.
    EXPECT_FALSE(list->hasFocus());
}

TEST_F(MarketDiscussionListTest, TabMovesThroughTheRepliesScrollingThemIntoSightAndSpaceReplies)
{
    area.activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the platform does not grant
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list->focusedRow(), 0);
    // Three steps from row 0 lead to row 3, which lies below the visible 160 pixels, so the area
    // must have scrolled.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(list->focusedRow(), 3);
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Backtab);
    QTest::keyClick(list, Qt::Key_Return);
    // Space answers row 3, Backtab goes back to row 2 and Return answers that one, hence "c4"
    // before "c3".
    EXPECT_EQ(replied, (QStringList{QStringLiteral("c4"), QStringLiteral("c3")}));
    // Fewer rows: the focus stays within them.
    list->setRows(discussion().mid(0, 2));
    EXPECT_LT(list->focusedRow(), 2);
}

} // namespace
} // namespace tavrin
