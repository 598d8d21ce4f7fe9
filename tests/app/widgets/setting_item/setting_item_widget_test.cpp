/*
 * Checks that a settings row adopts its trailing widget and resizes itself when the shared screen
 * adapter gets a new window size.
 */
#include "app/widgets/setting_item/setting_item_widget.h"

#include "app/utils/screen/screen_adapter.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>

namespace tavrin {
namespace {

TEST(SettingItemWidgetTest, HeightIsEightyScaledAboveSixHundredWideElseFifty)
{
    // Created without a parent; the row becomes its parent and deletes it, so the test must not.
    auto *trailing = new QLabel(QStringLiteral("on"));
    SettingItemWidget row(QStringLiteral("Title"), trailing);
    EXPECT_EQ(trailing->parentWidget(), &row);
    EXPECT_EQ(row.titleLabel()->textFormat(), Qt::PlainText);

    struct Case {
        QSizeF window;
        int height;
    };
    // A width of exactly 600 still gives 50. Above it, 80 scales with the height against 851: 800
    // gives 75.2, rounded to 75, and 1702 doubles it to 160.
    const Case cases[] = {
        {QSizeF(600, 851), 50},
        {QSizeF(601, 851), 80},
        {QSizeF(1280, 800), static_cast<int>(std::lround(80 * 800 / 851.0))},
        {QSizeF(1920, 1702), 160},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window.width());
        ScreenAdapter::instance().setSize(c.window);
        // The row follows the window's size as it changes.
        EXPECT_EQ(row.height(), c.height);
        EXPECT_EQ(SettingItemWidget::rowHeight(c.window.width()), c.height);
    }
    // The adapter is shared by the whole process, so the design size is put back for the tests
    // that follow.
    ScreenAdapter::instance().setSize(QSizeF(ScreenAdapter::designWidth, ScreenAdapter::designHeight));
}

} // namespace
} // namespace tavrin
