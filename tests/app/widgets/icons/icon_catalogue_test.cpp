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
        const QPainterPath &outline = iconOutline(static_cast<Icon>(i));
        EXPECT_GT(outline.elementCount(), 0) << "icon " << i;
        EXPECT_TRUE(grid.contains(outline.boundingRect())) << "icon " << i;
    }
}

} // namespace
} // namespace tavrin
