#include "app/utils/screen/screen_adapter.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

struct ScaleCase {
    QSizeF window;
    double width;  // scaled width of 100 design pixels
    double height; // scaled height of 100
    double radius; // scaled radius of 100
    double font;   // scaled font of 10
};

class ScreenAdapterScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScreenAdapterScaleTest, ScalesFromTheDesignSize)
{
    const ScaleCase &c = GetParam();
    const ScreenAdapter adapter(c.window);
    EXPECT_DOUBLE_EQ(adapter.scaledWidth(100), c.width);
    EXPECT_DOUBLE_EQ(adapter.scaledHeight(100), c.height);
    EXPECT_DOUBLE_EQ(adapter.scaledRadius(100), c.radius);
    EXPECT_DOUBLE_EQ(adapter.scaledFont(10), c.font);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenAdapterScaleTest,
    ::testing::Values(
        ScaleCase{{393, 851}, 100, 100, 100, 10},              // the design size itself
        ScaleCase{{786, 851}, 200, 100, 100, 10},              // wider: fonts and radii keep the smaller scale
        ScaleCase{{393, 1702}, 100, 200, 100, 10},             // taller: the same
        ScaleCase{{1920, 1080}, 100 * (1920 / 393.0), 100 * (1080 / 851.0), 100 * (1080 / 851.0),
                  10 * (1080 / 851.0)}, // a desktop window: 14 px text is about 18 px, not 68
        ScaleCase{{1179, 425.5}, 300, 50, 50, 5}));            // wide and short

TEST(ScreenAdapterTest, FollowsTheWindowAndIgnoresEmptySizes)
{
    ScreenAdapter adapter;
    EXPECT_DOUBLE_EQ(adapter.scaleWidth(), 1.0);
    std::vector<QSizeF> heard;
    const Subscription subscription = adapter.size().subscribe([&](const QSizeF &size) { heard.push_back(size); });

    adapter.setSize(QSizeF(786, 1702));
    adapter.setSize(QSizeF(0, 500));      // a window not laid out yet
    adapter.setSize(QSizeF(786, -1));
    adapter.setSize(QSizeF(786, 1702));   // unchanged: no notice
    EXPECT_EQ(heard, std::vector<QSizeF>{QSizeF(786, 1702)});
    EXPECT_DOUBLE_EQ(adapter.scaledHeight(10), 20.0);
}

} // namespace
} // namespace tavrin
