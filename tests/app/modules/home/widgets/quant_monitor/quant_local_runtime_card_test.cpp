/*
 * Checks the local runtime card with a scripted metrics channel and a virtual clock, so no real
 * counters or waiting are involved. The card retains a shared monitor while it is visible and the
 * app is in the foreground; the monitor samples the channel, and the card turns the samples into
 * texts, bars and sparklines. Tests queue counter readings, show the card and then step the clock,
 * which delivers samples and display frames. Further tests cover the process pill, the paint rate
 * under a burst of samples, and the layout at several widths and languages.
 */
#include "app/modules/home/widgets/quant_monitor/quant_local_runtime_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant_monitor/controllers/quant_local_runtime_card_texts.h"
#include "app/modules/home/widgets/quant_monitor/quant_runtime_resource_bar.h"
#include "app/modules/home/workbench/runtime/local_system_monitor.h"
#include "app/utils/clock/display_frames.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/chart/view_models/motion_preference.h"
#include "support/clock_steps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <deque>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr qint64 GiB = qint64(1) << 30;

// The machine's counters from a script, answered at once.
class ScriptedChannel final : public SystemMetricsChannel {
public:
    std::deque<JsonObject> answers;

    // Readings are handed out in order, and each is used once. When the script has run out an
    // empty object is returned, so tests that do not look at figures need no script.
    QCoro::Task<JsonObject> sample() override
    {
        JsonObject next = answers.empty() ? JsonObject() : answers.front();
        if (!answers.empty())
            answers.pop_front();
        co_return next;
    }
};

// CPU ticks are running totals, so a load takes two readings: idle 0 of 100, then 50 of 200, is 50
// idle ticks out of 100 new ones, or 50%. Memory is absolute and one reading is enough.
JsonObject counters(qint64 idle, qint64 total, qint64 used, qint64 memory)
{
    return {{u"cpuIdleTicks"_s, idle}, {u"cpuTotalTicks"_s, total}, {u"memoryUsedBytes"_s, used},
            {u"memoryTotalBytes"_s, memory}};
}

class QuantLocalRuntimeCardTest : public ::testing::Test {
protected:
    // With the default of 0 ms the virtual time stays put and only pending work, such as the
    // answer to a sample, gets its turn.
    void settle(std::chrono::milliseconds by = 0ms)
    {
        test::stepClock(clock, by, 6);
    }

    // A sample that lands while the card is shown shows at the next
    // display frame.
    void settleAFrame() { test::stepClock(clock, DisplayFrames::interval, 6); }

    // The card gets the address of the fixture's monitor, so several cards made in one test share
    // it. The caller shows the card itself, as the state before that is tested too.
    std::unique_ptr<QuantLocalRuntimeCard> card(bool compact = false)
    {
        auto made = std::make_unique<QuantLocalRuntimeCard>(
            QuantLocalRuntimeCard::Options{.status = {}, .activeProcesses = processes, .compact = compact, .monitor = &monitor});
        made->resize(300, 220);
        return made;
    }

    // The views of one kind, in creation order (they have no meta-object of
    // their own to look up).
    template <typename View>
    static QList<View *> views(const QWidget &widget)
    {
        QList<View *> found;
        for (QWidget *child : widget.findChildren<QWidget *>())
            if (auto *view = dynamic_cast<View *>(child))
                found << view;
        return found;
    }

    static QStringList texts(const QWidget &widget)
    {
        QStringList shown;
        for (const QLabel *label : widget.findChildren<QLabel *>())
            shown << label->text();
        return shown;
    }

    // The lifecycle state is shared by the whole process, so a test that ends in the background
    // must not leave it there for the next one.
    void TearDown() override { AppLifecycle::notify(AppLifecycleState::resumed); }

    VirtualClock clock;
    // Declared after the clock and before the monitor: members are built in this order, so the
    // override is in place when the monitor is made, and it ends before the clock is destroyed.
    Clock::Override useClock{clock};
    std::shared_ptr<ScriptedChannel> channel = std::make_shared<ScriptedChannel>();
    LocalSystemMonitor monitor{channel};
    // The tests change this count after the card is built, and the card has to follow it.
    Observable<int> processes{0};
};

TEST_F(QuantLocalRuntimeCardTest, HoldsTheMonitorOnlyWhileShownAndInTheForeground)
{
    auto shown = card();
    // Building a card is not enough to start sampling; it has to be shown.
    EXPECT_FALSE(shown->subscribed());
    EXPECT_FALSE(monitor.sampling());
    shown->show();
    EXPECT_TRUE(shown->subscribed());
    EXPECT_TRUE(monitor.sampling());

    // A second card (the compact one's dialog) shares the one timer.
    auto other = card(true);
    other->show();
    // The second card still holds the monitor, so hiding the first ends its own subscription but
    // not the sampling.
    shown->hide();
    EXPECT_FALSE(shown->subscribed());
    EXPECT_TRUE(monitor.sampling());
    // Destroying a card that is still visible has to release its hold as well.
    other.reset();
    EXPECT_FALSE(monitor.sampling());

    shown->show();
    AppLifecycle::notify(AppLifecycleState::hidden);
    EXPECT_FALSE(shown->subscribed());
    EXPECT_FALSE(monitor.sampling());
    // Inactive counts as foreground here, while hidden and paused do not.
    AppLifecycle::notify(AppLifecycleState::inactive);
    EXPECT_TRUE(shown->subscribed());
    AppLifecycle::notify(AppLifecycleState::paused);
    EXPECT_FALSE(monitor.sampling());
    AppLifecycle::notify(AppLifecycleState::resumed);
    EXPECT_TRUE(monitor.sampling());

    // Disposal releases exactly once.
    shown.reset();
    EXPECT_FALSE(monitor.sampling());
    // One retain has to start sampling again after the disposal, which checks that the number of
    // holds is back at zero.
    monitor.retain();
    EXPECT_TRUE(monitor.sampling());
    monitor.release();
}

TEST_F(QuantLocalRuntimeCardTest, ShowsDashesBeforeTheFirstSampleThenFiguresAndRestartsHistoriesAfterTheBackground)
{
    auto shown = card();
    // One for CPU and one for memory.
    EXPECT_EQ(texts(*shown).count(u"--"_s), 2);
    // The first two readings give 50% CPU. The third is read only after the return from the
    // background: memory is then 4 of 16 GiB, or 25%, and CPU has no earlier reading to compare
    // with.
    channel->answers = {counters(0, 100, 8 * GiB, 16 * GiB), counters(50, 200, 8 * GiB, 16 * GiB),
                        counters(70, 300, 4 * GiB, 16 * GiB)};
    shown->show();
    settle();
    // The first reading has no CPU figure yet.
    EXPECT_TRUE(texts(*shown).contains(u"--"_s));
    EXPECT_TRUE(texts(*shown).contains(u"8.0 / 16 GB (50.0%)"_s));
    settle(2000ms);
    settleAFrame();
    EXPECT_TRUE(texts(*shown).contains(u"50.0%"_s));
    const auto sparklines = views<QuantRuntimeSparkline>(*shown);
    ASSERT_EQ(sparklines.size(), 2);
    // Two samples have landed but the history has one entry, because the first had no CPU figure
    // to add.
    EXPECT_EQ(sparklines[0]->history(), QList<double>{50.0});

    // In the background nothing samples, the last figures stay.
    AppLifecycle::notify(AppLifecycleState::hidden);
    // Six seconds would be time for several samples; the third reading must stay queued through
    // them.
    settle(6000ms);
    EXPECT_TRUE(texts(*shown).contains(u"50.0%"_s));
    AppLifecycle::notify(AppLifecycleState::resumed);
    settle();
    // The CPU history starts over without a value, since a difference across the pause would mix
    // in the time spent in the background. The memory history restarts with the new 25%.
    EXPECT_TRUE(sparklines[0]->history().isEmpty());
    EXPECT_EQ(sparklines[1]->history(), QList<double>{25.0});
}

TEST_F(QuantLocalRuntimeCardTest, BarsEaseOverSixHundredFiftyMillisecondsUnlessMotionIsReduced)
{
    auto shown = card();
    channel->answers = {counters(0, 100, 8 * GiB, 16 * GiB)};
    shown->show();
    settle();
    const auto bars = views<QuantRuntimeResourceBar>(*shown);
    ASSERT_EQ(bars.size(), 2);
    QuantRuntimeResourceBar &memory = *bars[1];
    // The sample is in, but virtual time has not moved since, so the bar is still at the start of
    // its way to 8 / 16 = 0.5.
    EXPECT_DOUBLE_EQ(memory.shownFraction(), 0.0);
    clock.advanceBy(325ms);
    EXPECT_GT(memory.shownFraction(), 0.25); // ease-out: past half the way at half the time
    EXPECT_LT(memory.shownFraction(), 0.5);
    // The two steps of 325 ms add up to the full 650 ms, when the bar has to stand exactly on its
    // target.
    clock.advanceBy(325ms);
    EXPECT_DOUBLE_EQ(memory.shownFraction(), 0.5);
    // The CPU bar has no figure: it stays empty.
    EXPECT_DOUBLE_EQ(bars[0]->shownFraction(), 0.0);

    MotionPreference::setReduceMotion(true);
    memory.setFraction(0.8, true);
    // No clock step is needed in between: with reduced motion the new fraction shows at once.
    EXPECT_DOUBLE_EQ(memory.shownFraction(), 0.8);
    // The preference is shared by the process, so it is set back for the tests that follow.
    MotionPreference::setReduceMotion(false);
}

TEST_F(QuantLocalRuntimeCardTest, PillFollowsRunningProcessesAndCompactShowsTwoFigures)
{
    auto shown = card();
    auto *pill = shown->findChild<QLabel *>(u"quant-runtime-pill"_s);
    ASSERT_NE(pill, nullptr);
    EXPECT_TRUE(pill->text().endsWith(fullDesktopText(u"未就绪"_s)));
    // The status stays not ready; the process count alone turns the pill to running.
    processes.set(2);
    EXPECT_TRUE(pill->text().endsWith(fullDesktopText(u"运行中"_s)));
    EXPECT_EQ(pill->toolTip(), fullDesktopText(u"2 个本地 Python 子进程正在执行"_s));
    EXPECT_NE(pill->toolTip(), u"2 个本地 Python 子进程正在执行"_s); // the template translated it

    int taps = 0;
    auto compact = std::make_unique<QuantLocalRuntimeCard>(QuantLocalRuntimeCard::Options{
        .status = {}, .activeProcesses = processes, .compact = true, .monitor = &monitor, .onTap = [&taps] { ++taps; }});
    compact->resize(120, 90);
    // 1 of 4 GiB gives 25.0%, while the single reading leaves the CPU figure as dashes.
    channel->answers = {counters(0, 100, GiB, 4 * GiB)};
    compact->show();
    settle();
    EXPECT_TRUE(texts(*compact).contains(u"25.0%"_s));
    EXPECT_TRUE(texts(*compact).contains(u"--"_s));
    EXPECT_EQ(compact->objectName(), u"quant-compact-runtime"_s);
}

// The card's widgets painted, by the clock's time of each turn that painted any.
class CardPaints final : public QObject {
public:
    // Installed on the application, the filter sees the events of every widget, so children of the
    // card need no filters of their own.
    CardPaints(const QWidget &card, const VirtualClock &clock) : card_(card), clock_(clock) { qApp->installEventFilter(this); }
    ~CardPaints() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // Paints at the same clock time are kept as one entry, so the card and its children
            // painted in one turn count once.
            if ((widget == &card_ || card_.isAncestorOf(widget)) && (atMs.isEmpty() || atMs.last() != clock_.nowMs()))
                atMs << clock_.nowMs();
        }
        return false;
    }

    QList<qint64> atMs;

private:
    // Held by reference, so card and clock must outlive this object. In the test it is declared
    // after the card and is therefore destroyed first.
    const QWidget &card_;
    const VirtualClock &clock_;
};

// Samples landing faster than the display frames (a busy machine's late
// timer catching up) show at the next frame with the bars' step: the card
// paints at most once a frame, and shows the newest sample.
TEST_F(QuantLocalRuntimeCardTest, ABurstOfSamplesPaintsTheCardOnceAFrameWithTheNewestFigures)
{
    auto fast = std::make_shared<ScriptedChannel>();
    // A separate monitor with a 4 ms period in place of the fixture's, to make samples arrive
    // faster than frames.
    LocalSystemMonitor quick{fast, 4ms};
    // Every reading differs from the last, with one GiB more in use each time, so an outdated
    // figure can be told from the newest. Forty readings are more than the twenty steps below use
    // up.
    for (qint64 i = 0; i < 40; ++i)
        fast->answers.push_back(counters(10 * i, 100 * (i + 1), (i + 1) * GiB, 64 * GiB));
    auto shown = std::make_unique<QuantLocalRuntimeCard>(
        QuantLocalRuntimeCard::Options{.status = {}, .activeProcesses = processes, .compact = false, .monitor = &quick});
    shown->resize(300, 220);
    shown->show();
    settle();
    CardPaints paints(*shown, clock);
    for (int step = 0; step < 20; ++step) {
        clock.advanceBy(4ms);
        // Pending paints are handled after each step, so a repaint made for a single sample would
        // be recorded at its own time.
        test::settlePaints(3);
    }
    // Twenty samples over five frames; the newest stays.
    quick.dispose();
    // With the monitor stopped no newer sample can land, and one more frame lets the card catch up
    // with the last.
    settleAFrame();
    test::settlePaints(3);
    // With fewer than two recorded paints the loop below would have no gap to compare.
    ASSERT_GE(paints.atMs.size(), 2);
    for (qsizetype i = 1; i < paints.atMs.size(); ++i)
        EXPECT_GE(paints.atMs[i] - paints.atMs[i - 1], DisplayFrames::interval.count()) << "paints at " << paints.atMs[i - 1] << " and " << paints.atMs[i];
    const LocalSystemSample &latest = *quick.latestSample();
    EXPECT_TRUE(texts(*shown).contains(QuantLocalRuntimeCardTexts::memory(latest).value));
}

// In a narrow panel (the run monitor's at 1280 px) the status pill moves
// under the title instead of shrinking the title's font to make room; in a
// wide one it stays beside it. Neither is clipped by the card.
TEST_F(QuantLocalRuntimeCardTest, TheTitleKeepsItsSizeAndThePillWrapsUnderItWhenBothDoNotFit)
{
    struct Case {
        const char *language;
        int width;
        bool beside;
    };
    for (const Case &row : {Case{"en", 166, false}, Case{"en", 320, true}, Case{"zh", 120, false}, Case{"zh", 320, true},
                            Case{"ja", 166, false}, Case{"ja", 320, true}}) {
        SCOPED_TRACE(std::string(row.language) + " at " + std::to_string(row.width));
        // Set before the card is built, so its texts and their widths are those of the row's
        // language.
        TranslationLocale::apply(AppLocale::fromName(QString::fromLatin1(row.language)));
        auto shown = card();
        shown->resize(row.width, 240);
        shown->show();
        settle();
        auto *title = shown->findChild<QLabel *>(u"quant-runtime-title"_s);
        ASSERT_NE(title, nullptr);
        auto *pill = shown->findChild<QLabel *>(u"quant-runtime-pill"_s);
        ASSERT_NE(pill, nullptr);
        ASSERT_EQ(title->text(), fullDesktopText(u"本地运行"_s));
        EXPECT_EQ(title->font().pixelSize(), 12);
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
        // Both boxes are mapped to the card's coordinates, as the labels may sit in different
        // parents.
        const QRect pillBox(pill->mapTo(shown.get(), QPoint()), pill->size());
        const QRect titleBox(title->mapTo(shown.get(), QPoint()), title->size());
        EXPECT_TRUE(shown->rect().contains(pillBox));
        // Together with the containment check this means that the pill has its full preferred
        // width and is not squeezed to fit.
        EXPECT_GE(pill->width(), pill->sizeHint().width());
        EXPECT_FALSE(pillBox.intersects(titleBox));
        // The boxes do not overlap, so a pill whose top lies above the title's bottom edge stands
        // beside it, and one further down has wrapped.
        EXPECT_EQ(pillBox.top() < titleBox.bottom(), row.beside);
    }
    // The locale applies to the whole process, so the fallback is restored after the last row.
    TranslationLocale::apply(TranslationLocale::fallback());
}

} // namespace
} // namespace tavrin
