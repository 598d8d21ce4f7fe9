/*
 * Runs the sub-chart dialog on its own and through the chart view, which carries the outcome over
 * to the controller's secondary state. The dialog is a task that waits for a row or a dismissal: a
 * test starts it, finds the open route from the widget, acts on the route and only then runs the
 * task to its end.
 */
#include "app/modules/market/widgets/kline/kline_sub_chart_picker.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_view_fixture.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

class KlineSubChartPickerTest : public test::KlineViewFixture {};

TEST_F(KlineSubChartPickerTest, RowsFollowTheOrderWithTheCurrentSubChartTicked)
{
    QWidget window;
    window.resize(900, 700);
    window.show();
    auto task = KlineSubChartPicker::ask(&window, SecondaryState::RSI);
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(&window);
    ASSERT_NE(route, nullptr);
    QStringList rows;
    // The star records the tick, so one joined text checks the order of the rows and that RSI
    // alone is ticked.
    for (const QCheckBox *row : route->findChildren<QCheckBox *>())
        rows << row->text() + (row->isChecked() ? QStringLiteral("*") : QString());
    EXPECT_EQ(rows.join(u' '), QStringLiteral("MACD KDJ RSI* WR CCI NONE ATR ADX PRO1 PRO2"));
    route->findChild<QCheckBox *>(QStringLiteral("kline-sub-chart-PRO1"))->click();
    EXPECT_EQ(test::runTask(std::move(task)), std::optional(SecondaryState::PRO1));
    EXPECT_EQ(FullDesktopDialogRoute::topOf(&window), nullptr);
}

TEST_F(KlineSubChartPickerTest, ThePageSettingsButtonSetsThePickOrNone)
{
    registerController();
    const auto view = shownView({}, {}, 600);
    struct Case {
        const char *name;
        SecondaryState before;
        std::function<void(FullDesktopDialogRoute &)> act;
        SecondaryState after;
    };
    // The returned function keeps just the pointer to the row's name, which stays valid because
    // the callers pass string literals.
    const auto click = [](const char *row) {
        return [row](FullDesktopDialogRoute &route) {
            route.findChild<QCheckBox *>(QString::fromLatin1(row))->click();
        };
    };
    // Dismissing does not keep the earlier choice: WR becomes NONE, the same result as unticking
    // the current row.
    const Case cases[] = {
        {"tick another", SecondaryState::MACD, click("kline-sub-chart-KDJ"), SecondaryState::KDJ},
        {"untick the current", SecondaryState::KDJ, click("kline-sub-chart-KDJ"), SecondaryState::NONE},
        {"dismissed", SecondaryState::WR, [](FullDesktopDialogRoute &route) { route.frame()->pressDismiss(); },
         SecondaryState::NONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so that no case depends on the outcome of the one before.
        logic->setSecondaryState(c.before);
        auto task = view->pickSubChart();
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(view.get());
        ASSERT_NE(route, nullptr);
        c.act(*route);
        test::runTask(std::move(task));
        EXPECT_EQ(logic->secondaryState().value(), c.after);
    }
}

} // namespace
} // namespace tavrin
