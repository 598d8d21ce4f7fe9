/*
 * Builds the widget once with a tip and once with an empty one, each time in its own shown window
 * at a fixed width, then reads the tip label and the button and clicks the button to count runs of
 * the action.
 */
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/alerts/open_account_info_widget.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace tavrin {
namespace {

TEST(OpenAccountInfoWidgetTest, ShowsTheTipWhenGivenAndTheFullWidthButtonRunsTheAction)
{
    struct Case {
        const char *name;
        QString tip;
        QString label;
        int width;
    };
    const Case cases[] = {
        {"wallet card", QStringLiteral("*<b>Bind</b> a bank card before you can continue."),
         QStringLiteral("Bind bank card"), 420},
        {"progress page", QString(), QStringLiteral("Go to verify"), 240},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int presses = 0;
        QWidget window;
        // The window owns the widget, so both go at the end of each pass.
        auto *info = new OpenAccountInfoWidget(c.tip, c.label, [&presses] { ++presses; }, &window);
        info->setFixedWidth(c.width);
        window.show();
        // A child reports itself visible only once its window is shown, so this must follow
        // show().
        EXPECT_EQ(info->tipLabel()->isVisible(), !c.tip.isEmpty());
        EXPECT_EQ(info->tipLabel()->text(), c.tip);
        EXPECT_EQ(info->tipLabel()->textFormat(), Qt::PlainText);
        OpenAccountBtn *button = info->button();
        EXPECT_EQ(button->text(), c.label);
        EXPECT_EQ(button->width(), c.width);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(presses, 1);
    }
}

} // namespace
} // namespace tavrin
