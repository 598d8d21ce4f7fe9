#include "app/modules/home/widgets/ladder/quote_price_ladder.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/modules/home/widgets/ladder/full_desktop_depth_row.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"

#include <QCoreApplication>
#include <QStackedWidget>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class QuotePriceLadderTest : public ::testing::Test {
protected:
    QuoteFeedServices services()
    {
        QuoteFeedServices s;
        s.registry = &registry;
        s.syncSubscriptions = [] {};
        s.marketHasDepth = [](MarketType) { return true; };
        return s;
    }

    void fireQuote(const char *ask, int second)
    {
        MarketQuoteItem item;
        item.ticker = QStringLiteral("EURUSD");
        item.ask = Decimal::parse(QString::fromLatin1(ask));
        item.time = 1'700'000'000'000 + second * 1000LL;
        eventBus().fire(MarketQuoteEvent(item));
    }

    VirtualClock clock{1'700'000'000'000};
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
};

TEST_F(QuotePriceLadderTest, RowHeightFollowsThePanelHeight)
{
    QuotePriceLadder ladder({MarketType::forex, QStringLiteral("EURUSD")}, nullptr, services());
    ladder.resize(220, 400);
    EXPECT_DOUBLE_EQ(ladder.currentLayout().rowHeight, 21.4375);
    ladder.resize(220, 200);
    EXPECT_DOUBLE_EQ(ladder.currentLayout().rowHeight, 16);
}

TEST_F(QuotePriceLadderTest, EveryQuoteReachesTheStateAndABurstPaintsOncePerFrame)
{
    QuotePriceLadder ladder({MarketType::forex, QStringLiteral("EURUSD")}, nullptr, services());
    ladder.resize(220, 400);
    ladder.show();
    clock.runPending();
    QCoreApplication::processEvents();
    PaintCounter counter;
    ladder.installEventFilter(&counter);

    for (int i = 0; i < 200; ++i)
        fireQuote(i % 2 ? "1.11" : "1.10", i);
    clock.runPending();
    QCoreApplication::processEvents();
    EXPECT_EQ(ladder.state().ladder().sequence(), 200);
    const int inFirstFrame = counter.paints;
    EXPECT_LE(inFirstFrame, 1);

    // The frame's end paints what came after the first paint.
    clock.advanceBy(16ms);
    QCoreApplication::processEvents();
    EXPECT_LE(counter.paints, inFirstFrame + 1);
    ladder.syncRows();
    // The last quote (1.11, entry 200) is current; 1.10 (entry 199) lies below, 1.11 (entry 198) above.
    EXPECT_NE(ladder.row(QStringLiteral("quote-ladder-history-below-199")), nullptr);
    EXPECT_NE(ladder.row(QStringLiteral("quote-ladder-history-above-198")), nullptr);
    EXPECT_EQ(ladder.row(QStringLiteral("quote-ladder-history-above-182")), nullptr); // the ninth above: dropped
}

// Behind another view the ladder takes no quote; shown again it has every
// price it missed, in order, as a ladder never hidden has them.
TEST_F(QuotePriceLadderTest, AHiddenLadderTakesNoQuoteAndShownAgainListsEveryPriceItMissed)
{
    QuotePriceLadder watched({MarketType::forex, QStringLiteral("EURUSD")}, nullptr, services());
    QStackedWidget stack;
    stack.setAttribute(Qt::WA_DontShowOnScreen);
    auto *hidden = new QuotePriceLadder({MarketType::forex, QStringLiteral("EURUSD")}, nullptr, services());
    stack.addWidget(hidden);
    stack.addWidget(new QWidget);
    stack.show();
    fireQuote("1.10", 0);
    clock.runPending();
    stack.setCurrentIndex(1);
    const int taken = hidden->state().quotesTaken();

    int second = 1;
    for (const char *ask : {"1.12", "1.09", "1.13", "1.11", "1.08", "1.14"})
        fireQuote(ask, second++);
    clock.runPending();
    EXPECT_EQ(hidden->state().quotesTaken(), taken) << "the hidden ladder took quotes";
    EXPECT_EQ(hidden->state().ladder().sequence(), 1);

    stack.setCurrentIndex(0);
    const RecentQuoteLadder &caughtUp = hidden->state().ladder();
    const RecentQuoteLadder &never = watched.state().ladder();
    EXPECT_EQ(caughtUp.sequence(), never.sequence());
    EXPECT_EQ(caughtUp.last(), never.last());
    EXPECT_EQ(caughtUp.above(), never.above());
    EXPECT_EQ(caughtUp.below(), never.below());
}

TEST_F(QuotePriceLadderTest, RowsAreKeyedByPriceAndLeaveWithTheirLevel)
{
    QuotePriceLadder ladder({MarketType::forex, QStringLiteral("EURUSD")}, nullptr, services());
    ladder.resize(220, 400);
    MarketQuoteDepth depth;
    depth.ticker = QStringLiteral("EURUSD");
    depth.asks = {MarketQuoteDepthItem{Decimal::parse(u"1.2"), DepthVolume(QStringLiteral("5"))}};
    depth.bids = {MarketQuoteDepthItem{Decimal::parse(u"1.1"), DepthVolume(QStringLiteral("10"))}};
    eventBus().fire(MarketQuoteDepthEvent(depth));
    clock.runPending();
    ladder.syncRows();
    FullDesktopDepthRow *ask = ladder.row(QStringLiteral("quote-ladder-above-1.2"));
    ASSERT_NE(ask, nullptr);
    EXPECT_DOUBLE_EQ(ask->targetRatio(), 0.5);
    EXPECT_TRUE(ask->showVolume());
    EXPECT_DOUBLE_EQ(ask->height(), 21.4375);

    depth.asks = {MarketQuoteDepthItem{Decimal::parse(u"1.3"), DepthVolume(QStringLiteral("5"))}};
    eventBus().fire(MarketQuoteDepthEvent(depth));
    clock.runPending();
    ladder.syncRows();
    EXPECT_EQ(ladder.row(QStringLiteral("quote-ladder-above-1.2")), nullptr);
    EXPECT_NE(ladder.row(QStringLiteral("quote-ladder-above-1.3")), nullptr);
}

// The ladder repaints whole at every change of the book: its header labels
// and its price are drawn from kept lines, shaped once, not again at each
// paint.
TEST_F(QuotePriceLadderTest, ARepaintShapesNoTextAgain)
{
    QuotePriceLadder ladder({MarketType::forex, QStringLiteral("EURUSD")}, nullptr, services());
    // A width of its own: lines kept by other views are kept by width.
    ladder.resize(237, 400);
    fireQuote("1.1000", 0);
    clock.runPending();
    const qsizetype beforeFirstPaint = shapedLinesShaped();
    ladder.grab();
    EXPECT_GE(shapedLinesShaped() - beforeFirstPaint, 2) << "the header and the price";
    const qsizetype afterFirstPaint = shapedLinesShaped();
    ladder.grab();
    EXPECT_EQ(shapedLinesShaped(), afterFirstPaint);
}

} // namespace
} // namespace tavrin
