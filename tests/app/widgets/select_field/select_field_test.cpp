/*
 * Tests the select field as a widget, with its button, its popup menu and the callback that tells
 * the owner of a choice. Each test gets a new field that is already shown, opens the menu through
 * the button and picks entries by mouse or keyboard. Reports collect in the fixture's list, where
 * an absent value means "all". Values set by the owner change the label but must not appear in
 * that list.
 */
#include "app/widgets/select_field/select_field.h"

#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/select_field/select_menu.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <cmath>

namespace tavrin {
namespace {

class SelectFieldTest : public ::testing::Test {
protected:
    SelectFieldTest()
    {
        field = std::make_unique<SelectField<bool>>(SelectField<bool>::Settings{
            QStringLiteral("Direction"),
            {{true, QStringLiteral("Buy")}, {false, QStringLiteral("Sell")}},
            [this](const std::optional<bool> &value) { reported.append(value); },
            std::nullopt});
        field->resize(360, 48);
        field->show();
    }

    SelectMenu *openMenu()
    {
        QTest::mouseClick(field->button(), Qt::LeftButton);
        return field->menu();
    }

    void choose(SelectMenu *menu, int index)
    {
        // The index counts menu entries, so 0 is "all", 1 is Buy and 2 is Sell.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(index).center());
    }

    QList<std::optional<bool>> reported;
    // Declared after the list so that it is destroyed first; its callback appends to that list.
    std::unique_ptr<SelectField<bool>> field;
};

TEST_F(SelectFieldTest, OpensTheMenuWithAllFirstAndReportsANewChoice)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(field.get()));
    EXPECT_EQ(field->buttonLabel(), keyText(QStringLiteral("all")));
    EXPECT_FALSE(field->arrowUp());

    SelectMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(field->arrowUp());
    EXPECT_EQ(menu->labels(), (QStringList{keyText(QStringLiteral("all")), QStringLiteral("Buy"), QStringLiteral("Sell")}));
    EXPECT_EQ(menu->itemRect(1).height(), SelectMenu::itemHeight);
    // Compares the top edges of menu and button in screen coordinates, as the two need not share a
    // parent. The expected distance is scaled with the height and rounded to whole pixels.
    EXPECT_EQ(menu->mapToGlobal(QPoint()).y() - field->button()->mapToGlobal(QPoint()).y(),
              int(std::lround(ScreenAdapter::instance().scaledHeight(SelectFieldView::menuOffset))));

    choose(menu, 1);
    EXPECT_EQ(reported, (QList<std::optional<bool>>{true}));
    EXPECT_EQ(field->buttonLabel(), QStringLiteral("Buy"));
    EXPECT_FALSE(field->arrowUp());

    // The shown choice again: nothing; then "all": absent.
    choose(openMenu(), 1);
    // Still one report, but the menu has closed and the arrow is down again.
    EXPECT_EQ(reported.size(), 1);
    EXPECT_FALSE(field->arrowUp());
    choose(openMenu(), 0);
    EXPECT_EQ(reported, (QList<std::optional<bool>>{true, std::nullopt}));
    EXPECT_EQ(field->buttonLabel(), keyText(QStringLiteral("all")));
}

TEST_F(SelectFieldTest, DismissingTheMenuTurnsTheArrowDownAndReportsNothing)
{
    SelectMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Escape goes to the menu itself, and the field has to notice the closing to turn its arrow
    // back.
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(field->arrowUp());
    EXPECT_TRUE(reported.isEmpty());
    // The keyboard chooses as well as the pointer.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Three steps down have to end on the third entry, Sell, which Return then chooses; its value
    // is a present false, not an absent one.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        QTest::keyClick(menu, key);
    EXPECT_EQ(reported, (QList<std::optional<bool>>{false}));
}

TEST_F(SelectFieldTest, OwnerValueIsShownWithoutAReport)
{
    field->setValue(false);
    EXPECT_EQ(field->buttonLabel(), QStringLiteral("Sell"));
    field->setValue(std::nullopt);
    EXPECT_EQ(field->buttonLabel(), QStringLiteral("Sell")) << "an absent value keeps the shown choice";
    // Neither call may reach the callback, or an owner that sets the value in response to a report
    // would be told of its own change.
    EXPECT_TRUE(reported.isEmpty());
}

} // namespace
} // namespace tavrin
