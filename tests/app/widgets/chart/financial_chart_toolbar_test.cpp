/*
 * Checks how the toolbar divides candle periods between its row and an overflow menu, and what its
 * controls report. Each test fills an options value, builds a toolbar of a given width in a shared
 * window and compares the visible buttons with split(), the toolbar's own account of shown and
 * hidden periods. Callbacks write to optionals in the fixture, so an empty one means that nothing
 * was called. Other tests change the text scale, the selection, and the tools and trailing views
 * competing for the same width.
 */
#include "app/widgets/chart/financial_chart_toolbar.h"

#include "app/dataSdk/enums/kline_type_enum.h"
#include "app/widgets/chart/chart_menu_entry.h"
#include "app/widgets/chart/chart_period_button.h"
#include "app/widgets/theme/text_scale.h"

#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

using K = KlineTypeEnum;

QString keyOf(const K &period) { return enumEntry(period).value.toString(); }

class FinancialChartToolbarTest : public ::testing::Test {
protected:
    // The market pages' toolbar: every candle period labelled, nine pinned.
    FinancialChartToolbarOptions<K> options(K selected = K::oneMinute)
    {
        FinancialChartToolbarOptions<K> out;
        // Labels cover all members of the enum, twelve in number, while the pinned list below
        // names nine. The three left over, 2h, 1mo and 1y, are in the menu at any width.
        for (const auto &member : EnumTraits<K>::members)
            out.labels.emplace_back(member.member, member.member == K::realTime ? QStringLiteral("分时")
                                                                                : member.label.toString());
        out.periods = {K::realTime, K::oneMinute, K::fiveMinute, K::fifteenMinute, K::thirtyMinute,
                       K::oneHour,  K::fortHour,  K::oneDay,     K::oneWeek};
        out.selected = selected;
        out.periodKey = keyOf;
        out.onPeriodChanged = [this](const K &period) { picked_ = period; };
        out.onLineModeChanged = [this](bool line) { lineMode_ = line; };
        out.keyPrefix = QStringLiteral("financial-chart");
        return out;
    }

    FinancialChartToolbar &toolbar(FinancialChartToolbarOptions<K> fields, int width)
    {
        // Building a toolbar destroys the one before it, so references and pointers into the
        // earlier one end here. The new one is a child of the window but is owned by the
        // unique_ptr, which is declared after the window and so deletes it first; Qt then takes it
        // off the window's child list, and it is not deleted twice.
        toolbar_ = std::make_unique<FinancialChartToolbar>(std::move(fields), &window_);
        window_.resize(width, 40);
        toolbar_->resize(width, 34);
        toolbar_->show();
        window_.show();
        return *toolbar_;
    }

    QStringList shownButtons() const
    {
        QStringList out;
        // Visibility is asked relative to the toolbar, so the result depends on what the toolbar
        // hid and not on whether the window is on screen. The overflow button shares the name
        // prefix and would otherwise count as a period named "more".
        for (auto *button : toolbar_->findChildren<ChartPeriodButton *>())
            if (button->isVisibleTo(toolbar_.get()) && button->objectName() != QStringLiteral("financial-chart-period-more"))
                out << button->objectName().mid(QStringLiteral("financial-chart-period-").size());
        return out;
    }

    ChartPeriodButton *more() const
    {
        return toolbar_->findChild<ChartPeriodButton *>(QStringLiteral("financial-chart-period-more"));
    }

    QMenu *openMenu() const
    {
        // The menu is looked up after the click returns, so opening it must not block in a loop of
        // its own.
        more()->click();
        return more()->findChild<QMenu *>();
    }

    QWidget window_;
    std::unique_ptr<FinancialChartToolbar> toolbar_;
    std::optional<K> picked_;
    std::optional<bool> lineMode_;
};

TEST_F(FinancialChartToolbarTest, FillsTheRowAndPutsTheRestInTheOverflowMenu)
{
    FinancialChartToolbar &wide = toolbar(options(), 1600);
    EXPECT_EQ(shownButtons().join(u' '), QStringLiteral("rt 1m 5m 15m 30m 1h 4h 1d 1w"));
    EXPECT_EQ(wide.split().hidden.join(u' '), QStringLiteral("2h 1mo 1y"));
    ASSERT_TRUE(more()->isVisibleTo(&wide));

    QMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (auto *entry : menu->findChildren<ChartMenuEntry *>())
        entries << entry->objectName();
    EXPECT_EQ(entries.join(u' '),
              QStringLiteral("financial-chart-period-2h financial-chart-period-1mo financial-chart-period-1y"));
    menu->findChild<ChartMenuEntry *>(QStringLiteral("financial-chart-period-1mo"))->click();
    // The pick is read after a turn of the event loop, so it may arrive later than the click
    // itself.
    QCoreApplication::processEvents();
    EXPECT_EQ(picked_, K::oneMonth);
}

TEST_F(FinancialChartToolbarTest, NarrowerToolbarsShowFewerPeriods)
{
    // Starts above the twelve periods there are, so the first width passes the comparison whatever
    // it shows.
    int previous = 100;
    for (const int width : {1600, 500, 360, 250, 120, 40}) {
        toolbar(options(), width);
        const QStringList shown = shownButtons();
        EXPECT_LE(shown.size(), previous) << width;
        EXPECT_EQ(toolbar_->split().shown, shown) << width;
        // No period may be lost or listed twice: shown and hidden add up to twelve at each width,
        // even when the row is empty.
        EXPECT_EQ(shown.size() + toolbar_->split().hidden.size(), 12) << width;
        previous = int(shown.size());
    }
    // Too narrow for any period: the menu holds every labelled period.
    EXPECT_TRUE(shownButtons().isEmpty());
    EXPECT_TRUE(more()->isVisibleTo(toolbar_.get()));
    EXPECT_EQ(openMenu()->findChildren<ChartMenuEntry *>().size(), 12);
}

TEST_F(FinancialChartToolbarTest, TheOverflowRoomIsKeptEvenWhenEveryPinnedPeriodWouldFit)
{
    auto fields = options();
    fields.labels.resize(4); // rt 1m 5m 15m: all pinned
    fields.hideModeSwitch = true;
    FinancialChartToolbar &probe = toolbar(fields, 1000);
    double needs = 0;
    // Adds up what the four buttons take, each its text and a fixed extra. It has to be measured
    // before the next toolbar() call, which destroys the probe.
    for (const auto &[period, label] : fields.labels)
        needs += probe.textWidth(label) + ChartPeriodOverflow::buttonExtra;
    EXPECT_FALSE(more()->isVisibleTo(&probe));

    // Rounded up, so the row is wide enough for all four buttons. The last one, 15m, still moves
    // to the menu, because room for the overflow button is set aside before the periods are
    // placed.
    toolbar(fields, int(std::ceil(needs)));
    const QStringList shown = shownButtons();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains(QStringLiteral("15m")));
    EXPECT_EQ(toolbar_->split().hidden.last(), QStringLiteral("15m"));
    EXPECT_TRUE(more()->isVisibleTo(toolbar_.get()));
}

TEST_F(FinancialChartToolbarTest, AHiddenSelectionShowsOnTheOverflowButton)
{
    toolbar(options(K::oneYear), 1600);
    EXPECT_EQ(more()->text(), QStringLiteral("1Y"));
    EXPECT_TRUE(more()->isSelected());
    QMenu *menu = openMenu();
    EXPECT_TRUE(menu->findChild<ChartMenuEntry *>(QStringLiteral("financial-chart-period-1y"))->isChecked());
    EXPECT_FALSE(menu->findChild<ChartMenuEntry *>(QStringLiteral("financial-chart-period-2h"))->isChecked());

    toolbar(options(K::oneMinute), 1600);
    EXPECT_FALSE(more()->isSelected());
    EXPECT_NE(more()->text(), QStringLiteral("1M"));
}

TEST_F(FinancialChartToolbarTest, PickingTheSelectedPeriodCallsNothing)
{
    toolbar(options(K::oneYear), 1600);
    // First shows that a pick does reach the callback; without this the empty result at the end
    // would prove little.
    toolbar_->findChild<ChartPeriodButton *>(QStringLiteral("financial-chart-period-5m"))->click();
    EXPECT_EQ(picked_, K::fiveMinute);
    picked_.reset();

    toolbar(options(K::fiveMinute), 1600);
    toolbar_->findChild<ChartPeriodButton *>(QStringLiteral("financial-chart-period-5m"))->click();
    toolbar(options(K::oneYear), 1600);
    openMenu()->findChild<ChartMenuEntry *>(QStringLiteral("financial-chart-period-1y"))->click();
    // Lets a late call from the menu arrive before the check that there was none. Both ways of
    // picking, the row and the menu, are covered by the one assertion.
    QCoreApplication::processEvents();
    EXPECT_FALSE(picked_);
}

TEST_F(FinancialChartToolbarTest, TheModeSwitchOffersTheOtherMode)
{
    for (const bool line : {false, true}) {
        auto fields = options();
        fields.lineMode = line;
        toolbar(fields, 1600);
        auto *mode = toolbar_->findChild<QAbstractButton *>(QStringLiteral("financial-chart-mode"));
        ASSERT_NE(mode, nullptr);
        mode->click();
        // The callback gets the mode to switch to, not the current one: a toolbar in candle mode,
        // false, reports true.
        EXPECT_EQ(lineMode_, !line);
    }
    auto fields = options(K::realTime);
    fields.hideModeSwitch = true;
    toolbar(fields, 1600);
    // The switch is hidden and not left out: the lookup must still find it for its visibility to
    // be asked.
    EXPECT_FALSE(toolbar_->findChild<QAbstractButton *>(QStringLiteral("financial-chart-mode"))->isVisibleTo(toolbar_.get()));
}

TEST_F(FinancialChartToolbarTest, LargerTextKeepsFewerPeriodsInTheRow)
{
    toolbar(options(), 420);
    const qsizetype normal = shownButtons().size();
    const double normalMore = toolbar_->moreWidth();
    // The scale is set on the window and has to reach the toolbar through its parent. Nothing is
    // resized, so the lost periods come from wider text alone, and going back to 1.0 must restore
    // the same count.
    applyTextScale(window_, 1.5);
    EXPECT_GT(toolbar_->moreWidth(), normalMore);
    EXPECT_LT(shownButtons().size(), normal);
    applyTextScale(window_, 1.0);
    EXPECT_EQ(shownButtons().size(), normal);
}

// A view that would like a size but can be made smaller.
class Flexible : public QWidget {
public:
    explicit Flexible(QSize preferred) : preferred_(preferred) {}
    // Just the preferred size is given. The minimum hint stays QWidget's own, which sets no lower
    // limit for a widget without a layout, so the toolbar is free to squeeze it.
    QSize sizeHint() const override { return preferred_; }

private:
    QSize preferred_;
};

TEST_F(FinancialChartToolbarTest, ToolsAndTrailingViewsKeepTheirPlace)
{
    auto fields = options();
    fields.tools = new Flexible(QSize(200, 30));
    auto *trailing = new Flexible(QSize(80, 30));
    fields.trailing = {trailing};
    QPointer<QWidget> tools = fields.tools;
    toolbar(fields, 1000);
    // QRect::right() is left plus width minus one, so 999 is the last pixel column of a toolbar
    // 1000 wide.
    EXPECT_EQ(trailing->geometry().right(), 999);
    EXPECT_LE(tools->geometry().right(), trailing->geometry().left());
    EXPECT_LE(more()->geometry().right(), tools->geometry().left());
    // A narrow toolbar gives the tools at most the width beside the reserve.
    toolbar_->resize(300, 34);
    // The width left after the reserve and the overflow button is a ceiling for the tools, below
    // their preferred 200 if need be. The max with 0 keeps the bound from going negative when
    // those two take more than 300.
    EXPECT_LE(tools->width(), std::max(0, int(300 - FinancialChartToolbar::toolsReserve - toolbar_->moreWidth())));
}

} // namespace
} // namespace tavrin
