/*
 * Drives the indicator tools row as a user would, with the services and window of the editor
 * dialog fixture. Each test builds a row from a settings value, finds its buttons by object name,
 * clicks them and reads what reached the change callback. The callback appends to a list in the
 * fixture, so a test can check both the answered settings and that one click gave exactly one
 * answer. The row gets new settings through setSettings, which the last test calls with the
 * answer.
 */
#include "app/widgets/chart/financial_chart_indicator_tools.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/chart/chart_icon_button.h"
#include "app/widgets/chart/financial_indicator_chip.h"
#include "editor_dialog_fixture.h"
#include "view_models/indicator_catalogue_gate.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

using Sub = FinancialSubIndicator;
using Panes = QList<Sub>;
using Tone = ChartIconButton::Tone;

// The defaults, an overlay and a shown grid, give the tests values to find unchanged in the
// answer: a toggle that rebuilt the settings and lost the overlay would fail the check for BOLL.
FinancialChartSettings settingsWith(Panes panes, bool grid = true, MainState main = MainState::BOLL)
{
    FinancialChartSettings::Options options;
    options.indicators = std::move(panes);
    options.gridEnabled = grid;
    options.parameters = FinancialIndicatorParameters::create();
    return FinancialChartSettings(main, std::move(options));
}

class FinancialChartIndicatorToolsTest : public test::EditorDialogFixture {
protected:
    FinancialChartIndicatorToolsTest() : EditorDialogFixture(Brightness::dark) {}

    FinancialChartIndicatorTools *tools(FinancialChartSettings settings, QWidget *trailing = nullptr)
    {
        // The window is the parent and owns the row. Tests that build one row per case delete it
        // themselves, so rows from earlier cases do not pile up in the window.
        auto *view = new FinancialChartIndicatorTools(
            {.chart = {.settings = std::move(settings),
                       .onChanged = [this](FinancialChartSettings next) { changes.append(next); },
                       .timeframe = u"1m"_s,
                       .describe = test::answeringLoader()},
             .trailing = trailing},
            &window);
        view->resize(800, 40);
        view->show();
        return view;
    }
    static ChartIconButton *toggle(FinancialChartIndicatorTools *view, const QString &key)
    {
        return view->findChild<ChartIconButton *>(key);
    }

    QList<FinancialChartSettings> changes;
};

TEST_F(FinancialChartIndicatorToolsTest, TheVolumeToggleMovesTheVolumePaneAndKeepsTheRest)
{
    // Volume goes in front and the result holds at most two panes: MACD and RSI become volume and
    // MACD, so the last pane gives way. Switching volume off removes just that pane, and an empty
    // list gains volume alone. The tone tells whether volume was on before the click.
    const struct {
        Panes start;
        Tone tone;
        Panes expected;
    } cases[] = {
        {{Sub::macd, Sub::rsi}, Tone::muted, {Sub::volume, Sub::macd}},
        {{Sub::volume, Sub::rsi}, Tone::text, {Sub::rsi}},
        {{}, Tone::muted, {Sub::volume}},
    };
    for (const auto &c : cases) {
        changes.clear();
        auto *view = tools(settingsWith(c.start));
        ChartIconButton *volume = toggle(view, u"financial-chart-volume-toggle"_s);
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->tone(), c.tone);
        EXPECT_EQ(volume->toolTip(), fullDesktopText(QStringLiteral("成交量")));
        QTest::mouseClick(volume, Qt::LeftButton);
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes[0].indicators(), c.expected);
        EXPECT_EQ(changes[0].main(), MainState::BOLL);
        EXPECT_TRUE(changes[0].gridEnabled());
        delete view;
    }
}

TEST_F(FinancialChartIndicatorToolsTest, TheGridToggleChangesOnlyTheGrid)
{
    for (const bool grid : {true, false}) {
        changes.clear();
        auto *view = tools(settingsWith({Sub::volume, Sub::kdj}, grid));
        ChartIconButton *button = toggle(view, u"financial-chart-grid-toggle"_s);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->tone(), grid ? Tone::text : Tone::muted);
        EXPECT_EQ(button->toolTip(), fullDesktopText(QStringLiteral("显示网格线")));
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes[0].gridEnabled(), !grid);
        // Both panes must come back in their order, since list equality compares positions too.
        EXPECT_EQ(changes[0].indicators(), (Panes{Sub::volume, Sub::kdj}));
        EXPECT_EQ(changes[0].main(), MainState::BOLL);
        delete view;
    }
}

TEST_F(FinancialChartIndicatorToolsTest, TheRowHoldsTheChipsTheTogglesAndTheOwnersView)
{
    auto *trailing = new QLabel(QStringLiteral("trailing"));
    auto *view = tools(settingsWith({Sub::volume, Sub::kdj}), trailing);
    test::settleEditor();
    auto *boll = view->findChild<FinancialIndicatorChipButton *>(QStringLiteral("chart-indicator-shortcut-legacy-boll"));
    ASSERT_NE(boll, nullptr);
    EXPECT_NE(view->findChild<FinancialIndicatorChipButton *>(QStringLiteral("chart-indicator-shortcut-secondary-KDJ")),
              nullptr);
    EXPECT_TRUE(view->isAncestorOf(trailing));
    // Positions are mapped into the row's own coordinates, because x() is relative to a widget's
    // direct parent and the compared widgets may sit in different containers.
    const auto x = [view](QWidget *widget) { return widget->mapTo(view, QPoint()).x(); };
    ChartIconButton *grid = toggle(view, u"financial-chart-grid-toggle"_s);
    ChartIconButton *volume = toggle(view, u"financial-chart-volume-toggle"_s);
    EXPECT_LT(x(boll), x(grid));
    EXPECT_LT(x(grid), x(volume));
    EXPECT_LT(x(volume), x(trailing));

    // A click on the chip of the active overlay switches it off, so BOLL is answered as NONE.
    // Handing that answer back through setSettings, as an owner would, must remove the chip.
    QTest::mouseClick(boll, Qt::LeftButton);
    test::settleEditor();
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].main(), MainState::NONE);
    view->setSettings(changes[0], QStringLiteral("1m"));
    test::settleEditor();
    EXPECT_EQ(view->findChild<FinancialIndicatorChipButton *>(QStringLiteral("chart-indicator-shortcut-legacy-boll")),
              nullptr);
}

} // namespace
} // namespace tavrin
