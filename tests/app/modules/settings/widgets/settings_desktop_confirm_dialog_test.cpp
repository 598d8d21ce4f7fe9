#include "app/modules/settings/widgets/settings_desktop_confirm_dialog.h"

#include "app/modules/settings/widgets/settings_dialog_button.h"
#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace tavrin {
namespace {

class SettingsDesktopConfirmDialogTest : public ::testing::Test {
protected:
    void openOver(int windowWidth)
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(windowWidth, 800);
        window.show();
        dialog = new SettingsDesktopConfirmDialog(
            {singleScaleBoxIcon(Icon::lineError), QStringLiteral("Delete this account?"),
             QStringLiteral("This cannot be undone."), QStringLiteral("Delete account"), [this] { ++confirms; },
             QStringLiteral("取消"), [this] { ++cancels; }},
            &window);
        dialog->setAttribute(Qt::WA_DontShowOnScreen);
        dialog->open();
        QApplication::sendPostedEvents();
    }

    QWidget window;
    SettingsDesktopConfirmDialog *dialog = nullptr;
    int confirms = 0;
    int cancels = 0;
};

TEST_F(SettingsDesktopConfirmDialogTest, ButtonsCallTheirActionsAndTheDialogStaysOpen)
{
    openOver(1280);
    ASSERT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 0);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTest::keyClick(dialog->confirmButton(), Qt::Key_Return);
    EXPECT_EQ(confirms, 2);
    EXPECT_EQ(cancels, 1);
    QApplication::sendPostedEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(SettingsDesktopConfirmDialogTest, LooksOfTheErrorActionAndTheOutlinedCancel)
{
    openOver(1280);
    const QColor error = ColorSchemeExtension::errorColor(dialog);
    EXPECT_EQ(dialog->iconBox()->iconColor(), error);
    EXPECT_EQ(dialog->confirmButton()->kind(), SettingsDialogButton::Kind::filledError);
    EXPECT_EQ(dialog->confirmButton()->fillColor(), error);
    EXPECT_EQ(dialog->cancelButton()->kind(), SettingsDialogButton::Kind::outlined);
    EXPECT_GE(dialog->cancelButton()->width(), 132);
    EXPECT_GE(dialog->cancelButton()->height(), 46);
    EXPECT_GE(dialog->confirmButton()->width(), 168);
    EXPECT_GE(dialog->confirmButton()->height(), 46);
    // The buttons stand at the end of their row, cancel before confirm.
    EXPECT_LT(dialog->cancelButton()->x(), dialog->confirmButton()->x());
    EXPECT_GE(dialog->confirmButton()->geometry().right(), dialog->width() - 40);
    // Labels go through the desktop catalogue.
    EXPECT_EQ(dialog->cancelButton()->labelText()->text(), QStringLiteral("Cancel"));
}

TEST_F(SettingsDesktopConfirmDialogTest, AtMost520WideAnd28FromTheWindowEdges)
{
    struct Case {
        int windowWidth, dialogWidth;
    };
    const Case cases[] = {{1280, 520}, {576, 520}, {575, 519}, {500, 444}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.windowWidth);
        EXPECT_EQ(SettingsDesktopConfirmDialog::widthFor(c.windowWidth), c.dialogWidth);
    }
    openOver(500);
    EXPECT_EQ(dialog->width(), 444);
    EXPECT_EQ(dialog->x() - window.mapToGlobal(QPoint()).x(), 28);
    // As high as its content, centred in the window.
    EXPECT_LT(dialog->height(), 800 - 56);
    EXPECT_LE(std::abs((dialog->y() - window.mapToGlobal(QPoint()).y()) * 2 + dialog->height() - 800), 1);
    // The card follows its window's size.
    window.resize(1280, 800);
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialog->width(), 520);
}

TEST_F(SettingsDesktopConfirmDialogTest, ThemeChangeRestylesTheErrorParts)
{
    openOver(1280);
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        const auto theme = buildAppTheme(brightness);
        ThemeScope::setTheme(dialog, theme);
        EXPECT_EQ(dialog->iconBox()->iconColor().rgba(), theme->colorScheme.color(ColorRole::error));
        EXPECT_EQ(dialog->confirmButton()->labelText()->palette().color(dialog->confirmButton()->labelText()->foregroundRole()).rgba(),
                  theme->colorScheme.color(ColorRole::onError));
    }
}

} // namespace
} // namespace tavrin
