/*
 * Checks how a sideways scroll can keep the pixels of the last paint. The first half feeds a
 * tracker a painted frame and the lines changed since, then asks whether a new frame can be
 * reached by a shift, and which lines and columns still need painting. The second half runs the
 * pixel move itself on small images. Both must refuse when a move would be wrong, in which case
 * the view is painted whole.
 */
#include "app/modules/home/widgets/quant/source_workspace/controllers/sideways_scroll_reuse.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace tavrin {
namespace {

using Frame = SidewaysScrollReuse::Frame;

Frame painted()
{
    return {.xOffset = 100,
            .firstLine = 40,
            .displayLines = 900,
            .caretLine = 52,
            .selectionEmpty = true,
            .text = QRect(60, 0, 800, 600),
            .document = 7,
            .look = 11};
}

Frame scrolled(int by)
{
    Frame frame = painted();
    frame.xOffset += by;
    return frame;
}

TEST(SidewaysScrollReuse, AScrollAfterAPaintMovesTheRowsAndPaintsTheChangedAndCaretLinesAndTheUncoveredColumns)
{
    SidewaysScrollReuse reuse;
    EXPECT_FALSE(reuse.shift(scrolled(50))) << "nothing painted yet to keep";
    reuse.painted(painted());
    reuse.lineChanged(52);
    reuse.lineChanged(60);
    Frame now = scrolled(50);
    now.caretLine = 53;
    const std::optional<SidewaysScrollReuse::Shift> right = reuse.shift(now);
    ASSERT_TRUE(right);
    // The shift is the old offset minus the new one: 100 - 150 = -50, so the pixels go left.
    EXPECT_EQ(right->dx, -50);
    EXPECT_EQ(right->lines, (QList<int>{52, 53, 60}));
    // The last 50 columns have no old pixels to take: 60 + 800 - 50 = 810.
    EXPECT_EQ(right->uncovered, QRect(810, 0, 50, 600));

    // Back to the left: the columns at the text's left edge uncover.
    reuse.painted(now);
    const std::optional<SidewaysScrollReuse::Shift> left = reuse.shift([] {
        Frame back = painted();
        back.caretLine = 53;
        return back;
    }());
    ASSERT_TRUE(left);
    EXPECT_EQ(left->dx, 50);
    EXPECT_EQ(left->lines, QList<int>{53}) << "a paint forgets the lines it painted";
    EXPECT_EQ(left->uncovered, QRect(60, 0, 50, 600));
}

TEST(SidewaysScrollReuse, AnythingButASidewaysMovePaintsTheWholeView)
{
    struct Case {
        const char *name;
        std::function<void(SidewaysScrollReuse &, Frame &)> change;
    };
    const Case cases[] = {
        {"no sideways move", [](SidewaysScrollReuse &, Frame &now) { now.xOffset = painted().xOffset; }},
        {"spoiled", [](SidewaysScrollReuse &reuse, Frame &) { reuse.spoil(); }},
        {"scrolled down too", [](SidewaysScrollReuse &, Frame &now) { ++now.firstLine; }},
        {"lines folded", [](SidewaysScrollReuse &, Frame &now) { now.displayLines -= 3; }},
        {"view resized", [](SidewaysScrollReuse &, Frame &now) { now.text.setWidth(700); }},
        {"gutter widened", [](SidewaysScrollReuse &, Frame &now) { now.text.setLeft(70); }},
        {"another document", [](SidewaysScrollReuse &, Frame &now) { now.document = 8; }},
        {"restyled", [](SidewaysScrollReuse &, Frame &now) { now.look = 12; }},
        {"text selected", [](SidewaysScrollReuse &, Frame &now) { now.selectionEmpty = false; }},
        {"moved past half the text", [](SidewaysScrollReuse &, Frame &now) { now.xOffset = painted().xOffset + 401; }},
        {"nine lines changed",
         [](SidewaysScrollReuse &reuse, Frame &) {
             for (int line = 0; line < 8; ++line)
                 reuse.lineChanged(line);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SidewaysScrollReuse reuse;
        reuse.painted(painted());
        Frame now = scrolled(-50);
        c.change(reuse, now);
        EXPECT_FALSE(reuse.shift(now));
    }

    // Text selected when the last paint was made.
    SidewaysScrollReuse reuse;
    Frame selected = painted();
    selected.selectionEmpty = false;
    reuse.painted(selected);
    EXPECT_FALSE(reuse.shift(scrolled(-50)));
    // Eight lines, the caret's among them, and exactly half the text still move.
    reuse.painted(painted());
    for (int line = 50; line < 58; ++line)
        reuse.lineChanged(line);
    EXPECT_TRUE(reuse.shift(scrolled(400)));
}

// Each pixel stores its own column in red and its row in green, so after a move its colour tells
// where it came from.
QImage columns(int width, int height, qreal ratio = 1)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

TEST(MovePixelsSideways, MovesTheAreasColumnsInsideItAndLeavesEverythingElse)
{
    QImage image = columns(10, 4);
    ASSERT_TRUE(movePixelsSideways(image, QRect(2, 1, 6, 2), -2));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 10; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // The area spans columns 2 to 7 and rows 1 to 2. Moving by -2 fills columns 2 to 5
            // from 4 to 7, while 6 and 7 keep their old pixels for the caller to paint.
            const bool inside = y >= 1 && y <= 2 && x >= 2 && x <= 5;
            EXPECT_EQ(qRed(image.pixel(x, y)), inside ? x + 2 : x);
            EXPECT_EQ(qGreen(image.pixel(x, y)), y);
        }
    }

    // Right, at twice the pixels: the area and the move scale.
    QImage doubled = columns(20, 8, 2);
    // At ratio 2 the area is device columns 2 to 13 and rows 2 to 5, and the move is 2 pixels.
    // Columns 4 to 13 therefore hold x - 2.
    ASSERT_TRUE(movePixelsSideways(doubled, QRect(1, 1, 6, 2), 1));
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(qRed(doubled.pixel(x, 3)), x >= 4 && x <= 13 ? x - 2 : x) << x;
    EXPECT_EQ(qRed(doubled.pixel(5, 1)), 5) << "the row above the area";
}

TEST(MovePixelsSideways, RefusesWhatItCannotMoveInPlace)
{
    QImage image = columns(10, 4);
    // A QImage copy shares its pixels until one side is written to, so this line alone makes the
    // first move impossible in place.
    const QImage before = image;
    EXPECT_FALSE(movePixelsSideways(image, QRect(2, 1, 6, 2), -2)) << "shared with another image";
    image = QImage();
    // copy() makes a deep copy, so the refusals below cannot be put down to sharing.
    QImage own = before.copy();
    EXPECT_FALSE(movePixelsSideways(own, QRect(2, 1, 6, 2), 6)) << "a move as wide as the area";
    EXPECT_FALSE(movePixelsSideways(own, QRect(6, 1, 6, 2), 1)) << "an area past the image";
    QImage fractional = columns(15, 6, 1.5);
    // At ratio 1.5 the area's left edge and the move both come to 1.5 device pixels, which no
    // whole column matches.
    EXPECT_FALSE(movePixelsSideways(fractional, QRect(1, 1, 4, 2), 1));
    QImage indexed = before.convertToFormat(QImage::Format_Indexed8);
    EXPECT_FALSE(movePixelsSideways(indexed, QRect(1, 1, 4, 2), 1));
    // A refusal must come before any write: both failed moves left the pixels as they were.
    EXPECT_EQ(own, before);
}

} // namespace
} // namespace tavrin
