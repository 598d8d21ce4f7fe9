/*
 * Drives the chart view with a real controller, scripted candle pages and a virtual clock, and
 * checks what the view shows. A test queues its pages first, registers the controller, then builds
 * views that find it in the container; time passes only when the test moves the clock. Quotes go
 * through the event bus to the controller's candles and from there to the chart and the candle
 * strip. The later tests check when that last step may happen: not while the chart is hidden, and
 * only on a frame of the candle's fade.
 */
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/controllers/kline_chart_rules.h"
#include "app/modules/market/widgets/kline/controllers/scripted_pages.h"
#include "app/modules/market/widgets/kline/kline_candle_strip.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "candlegraph/utils/data_util.h"

#include <QCoreApplication>

#include <QStackedWidget>
#include <QTabBar>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::minutes;
using test::utc;
using K = KlineTypeEnum;

// Member order matters, since members are destroyed in reverse: the container goes first, while
// the pages and the registry its controller points to still exist, and the clock override ends
// before the clock it refers to.
class KlineChartWidgetsTest : public ::testing::Test {
protected:
    // Registers the instrument's controller on scripted pages, as the first
    // view of a page would.
    std::shared_ptr<KLineLogic> registerController(K period = K::oneMinute)
    {
        KLineLogic::Services services;
        services.requestPage = pages.function();
        // Studies and subscription syncing do nothing here, so only pages and quotes change the
        // candles.
        services.requestStudies = [](const KLineListPtr &, const std::vector<int> &) {};
        services.registry = &registry;
        services.syncSubscriptions = [] {};
        // The tag is built from the same instrument the views are given, which is how they come to
        // share this controller instead of having one each.
        return container.put(std::make_shared<KLineLogic>(InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")},
                                                          KLineLogic::Options{period}, services),
                             {.tag = KlineChartWidgets::controllerTag({MarketType::forex, QStringLiteral("EURUSD")})});
    }

    std::unique_ptr<KlineChartWidgets> view(QList<K> periods, KlineChartWidgetsOptions options = {})
    {
        return std::make_unique<KlineChartWidgets>(std::move(periods), InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")},
                                                   std::move(options), nullptr, &container);
    }

    // A quote of the instrument's last candle.
    static void fireQuote(const char *ask)
    {
        MarketQuoteItem quote;
        quote.ticker = QStringLiteral("EURUSD");
        // This time lies within the minute that opens at 09:02, the last of three candles from
        // 09:00, so a quote moves that candle and does not start a new one.
        quote.time = utc("2024-05-06T09:02:40Z");
        quote.ask = Decimal::parse(QString::fromLatin1(ask));
        eventBus().fire(MarketQuoteEvent(quote));
    }

    // Starts 20 seconds after the last of the three candles from 09:00 would have closed.
    VirtualClock clock{utc("2024-05-06T09:03:20Z")};
    Clock::Override useClock{clock};
    test::ScriptedPages pages;
    MarketSubscriptionRegistry registry;
    DependencyContainer container;
};

TEST_F(KlineChartWidgetsTest, ViewsOfOneInstrumentShareItsControllerAndShowLoadingChartOrNothing)
{
    // The delay keeps the first page outstanding, so the loading page can be seen before the clock
    // moves.
    pages.answer(minutes(utc("2024-05-06T09:00:00Z"), 3), std::chrono::milliseconds(50));
    const auto logic = registerController();
    const auto first = view({});
    // The second view offers only the hourly period, yet it must take the same controller, which
    // is on one minute.
    const auto second = view({K::oneHour});
    EXPECT_EQ(first->logic(), logic);
    EXPECT_EQ(second->logic(), logic);
    EXPECT_EQ(first->chartPage(), 0) << "loading";

    clock.advanceBy(std::chrono::milliseconds(50));
    EXPECT_EQ(first->chartPage(), 1);
    ASSERT_NE(first->priceChart()->chartView(), nullptr);
    EXPECT_EQ(first->priceChart()->fields().candles->size(), 3u);
    EXPECT_EQ(first->priceChart()->fields().fixedLength, 4);

    // An empty list is a successful answer, which is why the empty notice is expected and not a
    // failed request.
    pages.answer({});
    logic->klineTableChange(K::fiveMinute);
    clock.runPending();
    EXPECT_EQ(first->chartPage(), 2) << "no candles: the empty notice";
}

TEST_F(KlineChartWidgetsTest, TabsFollowTheDeclaredOrderAndAPickSwitchesThePeriod)
{
    pages.answer(minutes(utc("2024-05-06T09:00:00Z"), 3));
    const auto logic = registerController(K::oneMinute);
    clock.runPending();
    // The periods are given out of order, and the controller's one-minute period is not among
    // them. The first tab is then current without having been picked, and it must not change the
    // controller's period.
    const auto chart = view({K::oneWeek, K::realTime, K::oneHour});
    ASSERT_EQ(chart->periods(), (QList<K>{K::realTime, K::oneHour, K::oneWeek}));
    EXPECT_EQ(chart->periodTabs()->tabText(0), fullDesktopText(QStringLiteral("分时")));
    EXPECT_EQ(chart->periodTabs()->currentIndex(), 0);
    EXPECT_EQ(logic->period().value(), K::oneMinute) << "the period stays until a tab is picked";

    // No page is queued for this pick, because it should lead to no request.
    chart->selectDesktopPeriod(K::oneDay);
    clock.runPending();
    EXPECT_EQ(logic->period().value(), K::oneMinute) << "a period the view does not offer";

    pages.answer(minutes(utc("2024-05-06T00:00:00Z"), 2));
    chart->selectDesktopPeriod(K::oneHour);
    clock.runPending();
    EXPECT_EQ(logic->period().value(), K::oneHour);
    EXPECT_EQ(chart->periodTabs()->currentIndex(), 1);
    // The period would read the same whether or not the second pick loaded again, so the number of
    // requests is compared.
    const int requests = int(pages.requests.size());
    chart->selectDesktopPeriod(K::oneHour);
    clock.runPending();
    EXPECT_EQ(int(pages.requests.size()), requests) << "the current period again asks for nothing";
}

TEST_F(KlineChartWidgetsTest, TheDesktopPanelShowsTheSelectedOrElseTheLastCandle)
{
    pages.answer(minutes(utc("2024-05-06T09:00:00Z"), 3));
    registerController();
    clock.runPending();
    // Desktop mode alone does not decide the form; the width does as well. At 1200 the view is a
    // desktop panel, at 900 it falls back to the page form.
    const auto chart = view({}, {.desktopMode = true});
    chart->resize(1200, 700);
    chart->show();
    ASSERT_EQ(chart->form(), KlineChartWidgets::Form::desktopPanel);
    // The strip shows the candle's figures in this form, so the chart's own info dialog is off;
    // the page form below has it the other way round.
    EXPECT_FALSE(chart->priceChart()->fields().showInfoDialog);
    ASSERT_FALSE(chart->candleStrip()->sourceTexts().isEmpty());
    // Nothing is selected, so the strip shows the last candle: the third from 09:00, which opens
    // at 09:02.
    EXPECT_EQ(chart->candleStrip()->sourceTexts().front(),
              QStringLiteral("时间 ") + formatKlineCandleTime(utc("2024-05-06T09:02:00Z")));
    EXPECT_FALSE(chart->periodTabs()->isVisible());

    chart->resize(900, 700);
    EXPECT_EQ(chart->form(), KlineChartWidgets::Form::page) << "a narrow window takes the page form";
    EXPECT_TRUE(chart->priceChart()->fields().showInfoDialog);
    EXPECT_FALSE(chart->candleStrip()->isVisible());
}

// A chart behind another view of a shown window (a destination left for
// another) draws none of the quotes that move its candles, and shows where
// they led at once, and once, when it is shown again.
TEST_F(KlineChartWidgetsTest, AChartBehindAnotherViewDrawsNoQuoteAndCatchesUpWhenShown)
{
    pages.answer(minutes(utc("2024-05-06T09:00:00Z"), 3));
    const std::shared_ptr<KLineLogic> logic = registerController();
    clock.runPending();
    QStackedWidget stack;
    // The window counts as shown, with visibility and layout working, but does not appear on the
    // screen.
    stack.setAttribute(Qt::WA_DontShowOnScreen);
    // Built directly instead of through view(), because the stack becomes its parent and deletes
    // it.
    auto *chart = new KlineChartWidgets({}, {MarketType::forex, QStringLiteral("EURUSD")}, {.desktopMode = true},
                                        nullptr, &container);
    auto *other = new QWidget;
    stack.addWidget(chart);
    stack.addWidget(other);
    stack.resize(1200, 700);
    stack.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(chart->form(), KlineChartWidgets::Form::desktopPanel);
    const QStringList atRest = chart->candleStrip()->sourceTexts();
    ASSERT_FALSE(atRest.isEmpty());

    stack.setCurrentWidget(other);
    const double closeBefore = logic->candles().value()->back()->close;
    for (const char *ask : {"1.07512", "1.07634", "1.07421"}) {
        fireQuote(ask);
        // Half a second after each quote gives a delayed update time to run, so an unchanged strip
        // is not merely a late one.
        clock.advanceBy(std::chrono::milliseconds(500));
    }
    EXPECT_EQ(logic->candles().value()->back()->close, closeBefore) << "the candles of a hidden chart took a quote";
    EXPECT_EQ(chart->candleStrip()->sourceTexts(), atRest) << "the hidden strip showed a quote";

    stack.setCurrentWidget(chart);
    // Read at rest, which is the value the candle eases towards and not a step on the way. Only
    // the last of the three quotes counts.
    EXPECT_EQ(logic->lastCandleAtRest()->close, 1.07421) << "shown again, the candles take the quotes they missed";
    // A second strip fed with the same candle gives the expected texts, so the test does not
    // repeat the formatting.
    KlineCandleStrip latest;
    latest.setCandle(logic->lastCandleAtRest());
    EXPECT_NE(chart->candleStrip()->sourceTexts(), atRest);
    EXPECT_EQ(chart->candleStrip()->sourceTexts(), latest.sourceTexts()) << "the strip shows the last quote's figures";
}

// A quote sets the chart's live candle easing on the frames of a fade, and
// its studies (and further quotes) change the candles between those frames:
// the strip's figures, which change only with the quotes, follow on the
// fade's next frame, once for the whole burst, in the window frame the
// chart paints anyway rather than in frames of their own.
TEST_F(KlineChartWidgetsTest, TheStripShowsABurstOfQuotesOnceOnTheNextFrameOfTheCandlesFade)
{
    pages.answer(minutes(utc("2024-05-06T09:00:00Z"), 3));
    const std::shared_ptr<KLineLogic> logic = registerController();
    clock.runPending();
    const auto chart = view({}, {.desktopMode = true});
    chart->setAttribute(Qt::WA_DontShowOnScreen);
    chart->resize(1200, 700);
    chart->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(chart->form(), KlineChartWidgets::Form::desktopPanel);
    const QStringList before = chart->candleStrip()->sourceTexts();
    ASSERT_FALSE(before.isEmpty());

    // Off the frames' grid, within one fade interval: each quote and then
    // its studies, published as the study service does.
    clock.advanceBy(std::chrono::milliseconds(7));
    // The quotes come at 7, 10 and 13 ms, and the loop ends at 16 ms. Each pass checks that the
    // clock still stands between two frames, since on a frame the strip would be free to change.
    for (const char *ask : {"1.07512", "1.07634", "1.07421"}) {
        fireQuote(ask);
        QCoreApplication::processEvents();
        DataUtil::changes().publish(logic->candles().value());
        QCoreApplication::processEvents();
        ASSERT_TRUE(clock.isBetweenMotionFrames()) << "the live candle eases";
        EXPECT_EQ(chart->candleStrip()->sourceTexts(), before) << "a figure shown between the fade's frames";
        clock.advanceBy(std::chrono::milliseconds(3));
    }
    KlineCandleStrip latest;
    latest.setCandle(logic->lastCandleAtRest());

    // Steps of one millisecond stop the clock on the very frame where the text changes. The limit
    // of eight frames ends the loop if the strip never follows, and the last check then fails.
    const quint64 burstFrame = clock.displayFrame();
    while (chart->candleStrip()->sourceTexts() == before && clock.displayFrame() < burstFrame + 8)
        clock.advanceBy(std::chrono::milliseconds(1));
    // Fade frames are those whose number is a multiple of the fade's stride, so a remainder of
    // zero means the strip kept to the chart's frames.
    EXPECT_EQ(clock.displayFrame() % DisplayFrames::strideOf(FramePace::fade), 0U) << "frame " << clock.displayFrame();
    EXPECT_EQ(chart->candleStrip()->sourceTexts(), latest.sourceTexts()) << "the last quote's figures, at once";
}

} // namespace
} // namespace tavrin
