/*
 * Checks the width at which the section rail and the navigation panel change their look, and that
 * clicking a rail button moves the active section. Rail and panel are built on one dashboard
 * state, kept in a store in a temporary directory, so the clicks are judged by that state.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_section_rail.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

namespace tavrin {
namespace {

TEST(QuantSectionRail, IconsWithTooltipsBelow174AndLabelsFrom174)
{
    // Declared first and so destroyed last: the directory outlives the state and widgets that use
    // the store in it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto storage = test::runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
    FullDesktopQuantDashboardState state(FullDesktopQuantDashboardState::Options{
        .storage = AccountLocalStorage(*storage, AccountLocalScope(QStringLiteral("https://r"), QStringLiteral("1"))),
        .bootstrap = nullptr,
        .workspaceStore = nullptr});
    state.initialize();
    QuantSectionRail rail(state);
    rail.show();
    // Both sides of the limit, then 120 after the wide step, so the rail must also turn compact
    // again.
    for (const auto &[width, compact] : {std::pair{173, true}, std::pair{174, false}, std::pair{120, true}}) {
        rail.resize(width, 400);
        QCoreApplication::processEvents();
        for (QuantSectionButton *button : rail.buttons()) {
            EXPECT_EQ(button->compact(), compact) << width;
            // The tooltip stands in for the hidden label and must be empty once the label shows.
            EXPECT_EQ(button->toolTip(), compact ? fullDesktopText(button->label()) : QString()) << width;
            EXPECT_EQ(button->height(), 32);
        }
    }
    // The panel frames the rail under "量化交易" from 174 on.
    QuantNavigationPanel panel(state);
    panel.show();
    for (const auto &[width, wide] : {std::pair{173, false}, std::pair{174, true}}) {
        panel.resize(width, 400);
        QCoreApplication::processEvents();
        EXPECT_EQ(panel.wide(), wide) << width;
    }
    QList<QString> keys;
    for (QuantSectionButton *button : rail.buttons())
        keys << button->objectName();
    EXPECT_EQ(keys.first(), QStringLiteral("quant-section-模型市场"));
    EXPECT_EQ(keys.size(), 7);
    // A tap on the active section changes nothing; another one switches.
    rail.buttons().first()->click();
    EXPECT_EQ(state.activeSection(), QStringLiteral("模型市场"));
    // Picked by position, so a change in the rail's order has to be followed here.
    rail.buttons().at(5)->click();
    EXPECT_EQ(state.activeSection(), QStringLiteral("数据管理"));
}

} // namespace
} // namespace tavrin
