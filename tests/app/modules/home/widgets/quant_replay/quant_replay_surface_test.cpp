/*
 * Exercises the replay terrain view as its host would use it: each test hands it Inputs for a bar,
 * then reads back the header's labels, the parameters given to the 3D surface and the morph state.
 * replayAt builds the inputs, the fixture's show puts them in a visible view, and later setInputs
 * calls stand for the replay moving on. A virtual clock decides how far a morph has come, so no
 * test waits for its frames. Language and reduced motion are shared by the whole process, so the
 * fixture puts them back after each test.
 */
#include "app/modules/home/widgets/quant_replay/quant_replay_surface.h"

#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/chart/view_models/motion_preference.h"
#include "app/widgets/desktop_kit/elided_text_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// A replay of an account that starts at 10,000 and gains 1 % a bar, shown
// up to a bar, with the performance figures of that bar.
QuantReplaySurface::Inputs replayAt(int bar, bool playing = true)
{
    QuantReplaySurface::Inputs inputs;
    double value = 10000;
    for (int i = 1; i <= bar; ++i) {
        // Gains compound: bar 1 is 10100, bar 2 is 10201. Samples begin at bar 1, since bar 0 is
        // the initial equity in the record below.
        value *= 1.01;
        inputs.samples.push_back({i, value});
    }
    // Figures are decimal strings holding ratios, not percentages: at bar 20 the return is
    // "0.220190". The drawdown is a fixed 0.0125 although this account never falls, so its figure
    // is recognisable in the header.
    inputs.performance = JsonObject{{u"initial_equity"_s, u"10000"_s},
                                    {u"total_return_ratio"_s, QString::number(value / 10000 - 1, 'f', 6)},
                                    {u"max_drawdown_ratio"_s, u"0.0125"_s}};
    inputs.currentBar = bar;
    inputs.totalBars = 40;
    inputs.playing = playing;
    return inputs;
}

class QuantReplaySurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts are Chinese, so the locale is set here rather than taken from the
        // machine.
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(u"zh"_s, u"CN"_s));
    }
    void TearDown() override
    {
        // The view goes first, so it does not react to the settings being put back. Doing this
        // here also covers a test that an ASSERT ended early.
        view.reset();
        MotionPreference::setReduceMotion(false);
        TranslationLocale::apply(previous);
    }

    // Replaces any earlier view; the reference returned lasts until the next call or TearDown.
    // Events are processed so that the layout has settled before a test reads widths or
    // visibility.
    QuantReplaySurface &show(QuantReplaySurface::Inputs inputs, int width = 520)
    {
        view = std::make_unique<QuantReplaySurface>(std::move(inputs));
        view->resize(width, 320);
        view->show();
        QApplication::processEvents();
        return *view;
    }

    VirtualClock clock;
    // Declared after the clock it refers to and before the view, so that members are destroyed in
    // the safe order: view, override, clock.
    Clock::Override useClock{clock};
    std::unique_ptr<QuantReplaySurface> view;
    AppLocale previous = TranslationLocale::fallback();
};

TEST_F(QuantReplaySurfaceTest, HandsTheTerrainToTheSurfaceWithItsScaleLabelsAndHeader)
{
    std::vector<OptimizationMetric> picked;
    QuantReplaySurface::Inputs inputs = replayAt(20, false);
    inputs.onMetricChanged = [&](OptimizationMetric metric) { picked.push_back(metric); };
    // Passed as a copy, because the same inputs go in again below with another metric.
    QuantReplaySurface &shown = show(inputs);
    OptimizationSurface3D *surface = shown.findChild<OptimizationSurface3D *>(u"replay-3d-surface"_s);
    ASSERT_EQ(surface, shown.surface());
    const OptimizationSurface3DParameters &given = surface->parameters();
    ASSERT_NE(given.results, nullptr);
    EXPECT_EQ(given.results->points().size(), shown.state().target()->points().size());
    EXPECT_TRUE(given.intervalMode);
    EXPECT_EQ(given.metrics, (QList<OptimizationMetric>{OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown}));
    EXPECT_EQ(surface->label(OptimizationMetric::totalReturn), u"区间收益率"_s);
    EXPECT_EQ(surface->label(OptimizationMetric::maxDrawdown), u"区间最大回撤"_s);
    // 20 bars of +1 %: the longest window (bars 0..20) returns about 22 %.
    const double largest = (std::pow(1.01, 20) - 1) * 100;
    // The scale is in percent and symmetric about zero, with 8 % of headroom: 22.02 becomes about
    // 23.78 on either side, even though no window here loses.
    EXPECT_NEAR(*given.maximumValue, 1.08 * largest, 1e-6);
    EXPECT_NEAR(*given.minimumValue, -1.08 * largest, 1e-6);
    EXPECT_TRUE(given.title) << "the header replaces the surface's caption";
    EXPECT_FALSE(surface->caption()->isVisible());
    EXPECT_EQ(shown.caption()->text(), u"时间 × 回看区间"_s);
    EXPECT_EQ(shown.progress()->text(), u"20 / 40 根"_s);
    EXPECT_TRUE(shown.progress()->isVisible());
    EXPECT_EQ(shown.value()->text(), u"+22.02%"_s);

    // The menu's pick goes to the host, which answers with the metric.
    surface->metricMenu()->actions().at(1)->trigger();
    ASSERT_EQ(picked, std::vector<OptimizationMetric>{OptimizationMetric::maxDrawdown});
    inputs.metric = OptimizationMetric::maxDrawdown;
    shown.setInputs(inputs);
    EXPECT_EQ(surface->parameters().metric, OptimizationMetric::maxDrawdown);
    // A drawdown is never negative, so its scale starts at zero instead of mirroring the maximum.
    EXPECT_EQ(*surface->parameters().minimumValue, 0);
    EXPECT_EQ(shown.value()->text(), u"1.25%"_s) << "a drawdown carries no sign";
}

TEST_F(QuantReplaySurfaceTest, AnEmptyOrOneSampleRunWaitsOnAUnitScale)
{
    QuantReplaySurface::Inputs none;
    QuantReplaySurface &shown = show(none);
    EXPECT_EQ(shown.caption()->text(), u"等待已确认的回测数据"_s);
    EXPECT_EQ(shown.value()->text(), u"--"_s);
    EXPECT_EQ(shown.progress()->text(), u"0 / 0 根"_s);
    EXPECT_EQ(shown.surface()->parameters().results->xAxis().values(), std::vector<double>{0});
    // With no return to measure, 1.08 times the largest would be 0 and the scale would have no
    // height; it spans -1 to 1 instead.
    EXPECT_EQ(*shown.surface()->parameters().minimumValue, -1);
    EXPECT_EQ(*shown.surface()->parameters().maximumValue, 1);

    // One sample over the initial equity: columns 0 and 1, playing forward
    // from nothing shows at once.
    QuantReplaySurface::Inputs one = replayAt(1);
    shown.setInputs(one);
    EXPECT_FALSE(shown.state().morphing());
    EXPECT_EQ(shown.caption()->text(), u"时间 × 回看区间"_s);
    EXPECT_EQ(shown.surface()->parameters().results->xAxis().values(), (std::vector<double>{0, 1}));
    // A record's figure that is no decimal shows as missing.
    one.performance->insert(u"total_return_ratio"_s, u"n/a"_s);
    shown.setInputs(one);
    EXPECT_EQ(shown.value()->text(), u"--"_s);
}

TEST_F(QuantReplaySurfaceTest, PlayingForwardMorphsAndEveryStopOfMotionJumps)
{
    QuantReplaySurface &shown = show(replayAt(10));
    shown.setInputs(replayAt(11));
    ASSERT_TRUE(shown.state().morphing());
    EXPECT_NE(shown.surface()->parameters().results, shown.state().target()) << "a frame of the morph is drawn";
    // The two advances bracket the morph's length: still moving at 140 ms, finished by 300 ms. The
    // state is read with no event processing between, so the clock's advance itself drives the
    // frames.
    clock.advanceBy(140ms);
    EXPECT_TRUE(shown.state().morphing());
    clock.advanceBy(160ms);
    EXPECT_FALSE(shown.state().morphing());
    EXPECT_EQ(shown.surface()->parameters().results, shown.state().target());

    // Reduced motion, a hidden view and motion turned off show each state
    // at once; turning reduced motion on ends a morph under way.
    shown.setInputs(replayAt(12));
    // Without a morph under way the next check would pass for nothing.
    ASSERT_TRUE(shown.state().morphing());
    MotionPreference::setReduceMotion(true);
    EXPECT_FALSE(shown.state().morphing());
    EXPECT_EQ(shown.surface()->parameters().results, shown.state().target());
    shown.setInputs(replayAt(13));
    EXPECT_FALSE(shown.state().morphing());
    // Turned off again so that the step to bar 14 can morph.
    MotionPreference::setReduceMotion(false);

    shown.setInputs(replayAt(14));
    ASSERT_TRUE(shown.state().morphing());
    shown.hide();
    EXPECT_FALSE(shown.state().morphing()) << "a hidden terrain does not move";
    shown.setInputs(replayAt(15));
    EXPECT_FALSE(shown.state().morphing());
    // Visible again, so that only the animate flag can account for the jump to bar 16.
    shown.show();

    QuantReplaySurface::Inputs still = replayAt(16);
    still.animate = false;
    shown.setInputs(still);
    EXPECT_FALSE(shown.state().morphing());
}

TEST_F(QuantReplaySurfaceTest, ANewKeyStartsAFreshTerrainAndNamesTheView)
{
    QuantReplaySurface::Inputs first = replayAt(10);
    first.key = u"native-backtest-terrain-run:1:1"_s;
    QuantReplaySurface &shown = show(first);
    EXPECT_EQ(shown.objectName(), first.key);
    QuantReplaySurface::Inputs second = replayAt(30);
    second.key = u"native-backtest-terrain-run:2:2"_s;
    shown.setInputs(second);
    EXPECT_EQ(shown.objectName(), second.key);
    EXPECT_EQ(shown.state().previous(), nullptr) << "nothing of the other run's terrain remains";
    EXPECT_FALSE(shown.state().morphing());
    // The same key again: a step forward morphs.
    QuantReplaySurface::Inputs next = replayAt(31);
    // Left at replayAt's own key, this would count as yet another run and jump.
    next.key = second.key;
    shown.setInputs(next);
    EXPECT_TRUE(shown.state().morphing());
}

TEST_F(QuantReplaySurfaceTest, ANarrowHeaderLeavesOutTheProgress)
{
    QuantReplaySurface &shown = show(replayAt(5, false), 200);
    QWidget *header = shown.findChild<QWidget *>(u"replay-surface-header"_s);
    ASSERT_NE(header, nullptr);
    ASSERT_LT(header->width(), 180);
    EXPECT_FALSE(shown.progress()->isVisible());
    shown.resize(700, 320);
    QApplication::processEvents();
    ASSERT_GE(header->width(), 180);
    EXPECT_TRUE(shown.progress()->isVisible());
}

TEST_F(QuantReplaySurfaceTest, ALanguageChangeRewordsTheHeader)
{
    QuantReplaySurface &shown = show(replayAt(20, false));
    // No inputs follow before the checks: the view must reword what it already shows.
    TranslationLocale::apply(AppLocale(u"en"_s, u"US"_s));
    QApplication::processEvents();
    EXPECT_EQ(shown.caption()->text(), u"Time × Look-back"_s);
    EXPECT_EQ(shown.progress()->text(), u"20 / 40 bars"_s);
    EXPECT_TRUE(shown.surface()->metricButton()->text().startsWith(u"Interval Return"_s))
        << shown.surface()->metricButton()->text().toStdString();
    shown.setInputs(QuantReplaySurface::Inputs{});
    EXPECT_EQ(shown.caption()->text(), u"Waiting for confirmed backtest data"_s);
}

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject {
public:
    explicit LayoutRequests(QWidget &watched) { watched.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::LayoutRequest;
        // Returning false passes the event on, so counting does not stop the layout it observes.
        return false;
    }
};

TEST_F(QuantReplaySurfaceTest, ABarsWiderProgressLaysOutTheHeaderAloneWithItsPartsInPlace)
{
    QuantReplaySurface &shown = show(replayAt(9, false), 520);
    QWidget *header = shown.findChild<QWidget *>(u"replay-surface-header"_s);
    ASSERT_NE(header, nullptr);
    // Installed after show has processed its events, so the first layout is not counted.
    LayoutRequests surface(*shown.surface());
    LayoutRequests whole(shown);
    const int progressWidth = shown.progress()->width();
    QuantReplaySurface::Inputs next = replayAt(10, false);
    // Widens the figure as well as the progress: "+9.37%" at bar 9 becomes "+12.35%".
    next.performance = JsonObject{{u"initial_equity"_s, u"10000"_s},
                                  {u"total_return_ratio"_s, u"0.123456"_s},
                                  {u"max_drawdown_ratio"_s, u"0.0125"_s}};
    shown.setInputs(std::move(next));
    // Layout requests are posted, not sent at once; the zero counts below mean something only
    // after this.
    QApplication::processEvents();
    ASSERT_EQ(shown.progress()->text(), u"10 / 40 根"_s);
    EXPECT_EQ(surface.count, 0);
    EXPECT_EQ(whole.count, 0);
    // The header's own row still places its parts by their new widths: the
    // progress as wide as its text, then the gap and the figure, the
    // figure's end at the header's margin.
    EXPECT_GT(shown.progress()->width(), progressWidth);
    EXPECT_EQ(shown.progress()->width(), shown.progress()->sizeHint().width());
    const QRect progress(shown.progress()->mapTo(header, QPoint()), shown.progress()->size());
    const QRect value(shown.value()->mapTo(header, QPoint()), shown.value()->size());
    // QRect::right() is the last pixel inside, hence the 1 before the gap of 6. Likewise below: in
    // a header 500 wide the figure ends at pixel 491, leaving 492 to 499 as margin.
    EXPECT_EQ(value.left(), progress.right() + 1 + 6);
    EXPECT_EQ(value.right(), header->width() - 1 - 8);
    EXPECT_EQ(value.width(), shown.value()->sizeHint().width());
}

} // namespace
} // namespace tavrin
