#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/theme_scope.h"
#include "support/paint_counts.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

// A panel's ground is opaque in both schemes: a view inside it that paints
// again (a rolling figure) paints neither the window nor anything else
// beneath the panel, and the ground is the scheme's own panel colour.
TEST(FullDesktopPanelContentTest, AViewThatPaintsAgainLeavesWhatLiesBeneathAlone)
{
    for (const Brightness scheme : {Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(scheme == Brightness::dark ? "dark" : "light");
        QWidget window;
        ThemeScope::setTheme(&window, buildAppTheme(scheme));
        auto *beneath = new QWidget(&window);
        auto *column = new QVBoxLayout(beneath);
        column->setContentsMargins(0, 0, 0, 0);
        auto *figure = new QLabel(QStringLiteral("1.00"));
        auto *content = new FullDesktopPanelContent({.title = QStringLiteral("回测概览"), .body = figure}, beneath);
        column->addWidget(content);
        beneath->setGeometry(0, 0, 400, 300);
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        const QImage ground = content->grab().toImage();
        EXPECT_EQ(ground.pixelColor(ground.width() - 3, ground.height() - 3), FullDesktopPalette::panel(content));

        test::PaintCounts paints;
        for (QWidget *watched : {&window, beneath, static_cast<QWidget *>(content), static_cast<QWidget *>(figure)})
            paints.watch(watched);
        figure->setText(QStringLiteral("2.00"));
        figure->repaint();
        QApplication::processEvents();
        EXPECT_GT(paints.of(figure), 0);
        EXPECT_EQ(paints.of(&window), 0);
        EXPECT_EQ(paints.of(beneath), 0);
    }
}

} // namespace
} // namespace tavrin
