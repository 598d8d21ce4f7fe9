/*
 * Checks that hiding the keyboard keeps or takes the field's focus as the flag asks, and does
 * nothing when no field is focused.
 */
#include "app/utils/function_util/keyboard/keyboard_control.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace tavrin {
namespace {

TEST(KeyboardControlTest, HidingKeepsOrTakesTheFocus)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    for (const bool keepFocus : {true, false}) {
        // Focused again on each pass, so neither depends on what the other left behind.
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(field->hasFocus());
        test::runTask(showKeyboard());
        test::runTask(hideKeyShow(keepFocus));
        EXPECT_EQ(field->hasFocus(), keepFocus) << keepFocus;
    }
    // Nothing focused: nothing to do.
    EXPECT_NO_THROW(test::runTask(hideKeyShow()));
}

} // namespace
} // namespace tavrin
