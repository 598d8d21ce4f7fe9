#include "app/widgets/theme/application_theme_installer.h"

#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QRgb centrePixel(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

QApplication &application() { return *static_cast<QApplication *>(QCoreApplication::instance()); }

TEST(ApplicationThemeInstallerTest, SwitchingTheSchemeRestylesOpenWidgetsLive)
{
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("Buy"), &window);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    QDialog dialog(&window);
    dialog.resize(200, 120);

    for (Brightness b : {Brightness::light, Brightness::dark, Brightness::light}) {
        ApplicationThemeInstaller::apply(application(), b);
        const auto theme = buildAppTheme(b);
        const ColorScheme &scheme = theme->colorScheme;
        const QPalette colours = window.palette();
        EXPECT_EQ(colours.color(QPalette::Window).rgba(), scheme.color(ColorRole::background));
        EXPECT_EQ(colours.color(QPalette::Text).rgba(), scheme.color(ColorRole::onSurface));
        EXPECT_EQ(colours.color(QPalette::Highlight).rgba(), scheme.color(ColorRole::primary));
        EXPECT_EQ(colours.color(QPalette::ToolTipBase).rgba(), scheme.color(ColorRole::inverseSurface));
        EXPECT_EQ(colours.color(QPalette::Disabled, QPalette::ButtonText).rgba(),
                  theme->components.elevatedButton.disabledForeground);
        // The input keeps the theme's text and hint colours under its fill.
        EXPECT_EQ(edit->palette().color(QPalette::Text).rgba(), scheme.color(ColorRole::onSurface));
        EXPECT_EQ(edit->palette().color(QPalette::PlaceholderText).rgba(), theme->components.input.hint);
        // Colours the style sheet gives and paints.
        EXPECT_EQ(edit->palette().color(QPalette::Base).rgba(), theme->components.input.fill);
        EXPECT_EQ(centrePixel(dialog), theme->components.dialog.background);
        const QImage face = button->grab().toImage();
        EXPECT_EQ(face.pixel(4, face.height() / 2), theme->components.filledButton.colors.background);
        EXPECT_GE(button->height(), theme->components.filledButton.minimumHeight);
        // Views that read the theme through the accessors see the same theme.
        EXPECT_EQ(ThemeScope::of(edit), theme);
        EXPECT_EQ(QApplication::font().family(), QStringLiteral("Inter"));
    }
}

// A dialog laid into its window as an overlay keeps what lies under it
// visible through its translucent paint; a dialog window is opaque.
TEST(ApplicationThemeInstallerTest, OnlyDialogWindowsGetTheOpaqueSheet)
{
    for (Brightness b : {Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(int(b));
        ApplicationThemeInstaller::apply(application(), b);
        const auto theme = buildAppTheme(b);
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(240, 160);
        window.show();
        // Made as the overlays are: a dialog of the window turned into a
        // child of it once the sheet is in place.
        auto *overlay = new QDialog(&window);
        overlay->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
        overlay->setGeometry(window.rect());
        overlay->show();
        QDialog sheet(&window);
        sheet.resize(200, 120);
        EXPECT_EQ(centrePixel(sheet), theme->components.dialog.background);
        EXPECT_EQ(centrePixel(window), window.palette().color(QPalette::Window).rgba());
        EXPECT_NE(centrePixel(window), theme->components.dialog.background);
    }
}

} // namespace
} // namespace tavrin
