/*
 * Tests the text size setting, which ties a scale from 0.8 to 1.6 to whole slider positions from 8
 * to 16, one per tenth. Static functions convert between them, and an instance tells its owner of
 * changes through a preview and a store callback.
 */
#include "app/modules/home/controllers/text_size_setting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tavrin {
namespace {

TEST(TextSizeSettingTest, PositionsScalesAndPercentages)
{
    struct Case {
        double scale;
        int position;
        const char *percent;
    };
    // 1.25 lies between two steps and rounds up to 13, while its text still says 125%. Scales out
    // of range are clamped in both results: 0.5 gives 8 and "80%".
    const Case cases[] = {
        {0.8, 8, "80%"}, {1.0, 10, "100%"}, {1.3, 13, "130%"}, {1.6, 16, "160%"},
        {1.25, 13, "125%"}, {0.5, 8, "50%"}, {2.0, 16, "200%"}, {1.004, 10, "100%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(TextSizeSetting::positionOf(c.scale), c.position);
        EXPECT_EQ(TextSizeSetting::percentText(c.scale), QString::fromLatin1(c.percent));
    }
    // NaN can't be clamped by comparison, so it gets the default position.
    EXPECT_EQ(TextSizeSetting::positionOf(std::numeric_limits<double>::quiet_NaN()), 10);
    EXPECT_DOUBLE_EQ(TextSizeSetting::scaleAt(13), 1.3);
    EXPECT_DOUBLE_EQ(TextSizeSetting::scaleAt(3), 0.8);
    EXPECT_DOUBLE_EQ(TextSizeSetting::scaleAt(40), 1.6);
}

TEST(TextSizeSettingTest, DragPreviewsReleaseAndDefaultStore)
{
    std::vector<double> previews;
    std::vector<double> stores;
    TextSizeSetting setting(1.0, {.preview = [&](double x) { previews.push_back(x); },
                                  .store = [&](double x) { stores.push_back(x); }});

    setting.drag(12);
    setting.drag(13);
    EXPECT_EQ(previews, (std::vector<double>{1.2, 1.3}));
    EXPECT_TRUE(stores.empty());
    EXPECT_EQ(TextSizeSetting::percentText(setting.scale()()), u"130%");

    // Releasing where the drag ended stores 1.3 without previewing it again.
    setting.release(13);
    EXPECT_EQ(stores, (std::vector<double>{1.3}));
    EXPECT_EQ(previews.size(), 2u);

    // Stores at once, with no release needed. The preview count further down is still two, so it
    // isn't previewed.
    setting.restoreDefault();
    EXPECT_EQ(stores, (std::vector<double>{1.3, 1.0}));
    EXPECT_EQ(setting.position(), 10);

    // A scale stored elsewhere is followed, not previewed or stored again.
    setting.follow(1.5);
    EXPECT_EQ(setting.position(), 15);
    EXPECT_EQ(previews.size(), 2u);
    EXPECT_EQ(stores.size(), 2u);
}

} // namespace
} // namespace tavrin
