/*
 * Checks the reader that turns a line of outline text into a QPainterPath. The first test builds
 * the same path twice, once from text and once with direct painter calls, and compares the two
 * element by element. The second feeds it broken text and expects an empty optional, so a bad row
 * gives no path at all and never half of one.
 */
#include "app/widgets/icons/outline_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

struct DrawnCase {
    const char *text;
    std::function<void(QPainterPath &)> draw;
};

TEST(OutlineTextTest, EachStepIsThePainterPathCallOfItsName)
{
    // Numbers left over after a step repeat it: "L3 4 5 6 7 8" is three lines. A draws on from the
    // current point, while B first moves to the start of its arc.
    const DrawnCase cases[] = {
        {"M1 2 L3 4", [](QPainterPath &p) { p.moveTo(1, 2); p.lineTo(3, 4); }},
        {"M1 2 L3 4 5 6 7 8", [](QPainterPath &p) { p.moveTo(1, 2); p.lineTo(3, 4); p.lineTo(5, 6); p.lineTo(7, 8); }},
        {"M0 0 Q1 2 3 4 5 6 7 8", [](QPainterPath &p) { p.moveTo(0, 0); p.quadTo(1, 2, 3, 4); p.quadTo(5, 6, 7, 8); }},
        {"M0 0 C1 2 3 4 5 6", [](QPainterPath &p) { p.moveTo(0, 0); p.cubicTo(1, 2, 3, 4, 5, 6); }},
        {"M1 1 L5 1 5 5 Z", [](QPainterPath &p) { p.moveTo(1, 1); p.lineTo(5, 1); p.lineTo(5, 5); p.closeSubpath(); }},
        {"E12 12 3.5 2", [](QPainterPath &p) { p.addEllipse(QPointF(12, 12), 3.5, 2); }},
        {"R6 8 4 8", [](QPainterPath &p) { p.addRect(QRectF(6, 8, 4, 8)); }},
        {"O3 7 18 13 2", [](QPainterPath &p) { p.addRoundedRect(QRectF(3, 7, 18, 13), 2, 2); }},
        {"M20 12 A4 4 16 16 0 300", [](QPainterPath &p) { p.moveTo(20, 12); p.arcTo(QRectF(4, 4, 16, 16), 0, 300); }},
        {"B4 4 16 16 200 -330",
         [](QPainterPath &p) { p.arcMoveTo(QRectF(4, 4, 16, 16), 200); p.arcTo(QRectF(4, 4, 16, 16), 200, -330); }},
        {"  M-1.5 .25   L2 -3 ", [](QPainterPath &p) { p.moveTo(-1.5, 0.25); p.lineTo(2, -3); }},
        {"", [](QPainterPath &) {}},
    };
    for (const DrawnCase &c : cases) {
        QPainterPath expected;
        c.draw(expected);
        // Empty text is valid: it gives an optional that holds a path without elements.
        const std::optional<QPainterPath> read = outlineFromText(c.text);
        ASSERT_TRUE(read.has_value()) << c.text;
        // The counts must match before the loop, since elementAt may not be asked past the end.
        ASSERT_EQ(read->elementCount(), expected.elementCount()) << c.text;
        for (int i = 0; i < expected.elementCount(); ++i) {
            const QPainterPath::Element a = read->elementAt(i), b = expected.elementAt(i);
            EXPECT_EQ(a.type, b.type) << c.text << " element " << i;
            // Read numbers are the literals' own doubles, so the points are equal, not near.
            EXPECT_EQ(a.x, b.x) << c.text << " element " << i;
            EXPECT_EQ(a.y, b.y) << c.text << " element " << i;
        }
    }
}

TEST(OutlineTextTest, MalformedTextReadsAsNothing)
{
    // Too few or too many numbers, a comma, an unknown or lower-case letter and a step without its
    // numbers are refused alike.
    for (const char *text : {"M1", "M1 2 3", "L1 2,3 4", "X1 2", "m1 2", "M1 2 Z3", "E1 2 3", "M1 x", "M1 2 L"})
        EXPECT_FALSE(outlineFromText(text).has_value()) << text;
}

} // namespace
} // namespace tavrin
