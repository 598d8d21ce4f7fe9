#include "app/widgets/icons/icon_catalogue.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A mistyped number in the table shows as an outline that is empty or leaves
// the grid (its stroke, half of 1.8 units wide each side, must stay inside).
TEST(IconCatalogueTest, EveryOutlineIsDrawnInsideTheGrid)
{
    const QRectF grid(0.9, 0.9, 22.2, 22.2);
    for (std::size_t i = 0; i < iconCount(); ++i) {
        for (const QPainterPath &stroke : iconStrokes(static_cast<Icon>(i))) {
            EXPECT_GT(stroke.elementCount(), 0) << "icon " << i;
            // (A straight line's bounds have no height, so its corners are checked.)
            const QRectF bounds = stroke.boundingRect();
            EXPECT_TRUE(grid.contains(bounds.topLeft()) && grid.contains(bounds.bottomRight())) << "icon " << i;
        }
    }
}

} // namespace
} // namespace tavrin
