/*
 * Exercises the candle controller on a virtual clock with scripted pages: loading and paging,
 * period switches, live quotes and their easing, hiding and showing, and closing. A test queues
 * the answers to come, starts the controller through the container, fires quotes on the event bus
 * and moves the clock by hand, then reads the candle list. An answer has to be queued before the
 * step that requests it, and an eased figure settles only once the clock has been moved far
 * enough.
 */
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"

#include "app/modules/home/views/full_desktop_market_dashboard/controllers/latest_market_quotes.h"
#include "app/modules/market/widgets/kline/controllers/scripted_pages.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/display_frames.h"
#include "app/utils/clock/motion_frames.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <deque>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::item;
using test::minutes;
using test::ScriptedPages;
using test::utc;

class KLineLogicTest : public ::testing::Test {
protected:
    // The controller is made but not started. Tests that call klineTableChange themselves use it
    // directly, so that no page is requested on start; the others go through started().
    std::shared_ptr<KLineLogic> make(KlineTypeEnum period, MarketType market = MarketType::forex)
    {
        KLineLogic::Services services;
        services.requestPage = pages.function();
        services.requestStudies = [this](const KLineListPtr &, const std::vector<int> &) { ++studyRequests; };
        services.registry = &registry;
        services.syncSubscriptions = [this] { ++syncs; };
        return std::make_shared<KLineLogic>(InstrumentKey{market, QStringLiteral("EURUSD")}, KLineLogic::Options{period}, services);
    }

    // Put into the container (which starts it) and let the first page in.
    std::shared_ptr<KLineLogic> started(KlineTypeEnum period)
    {
        auto logic = container.put(make(period));
        clock.runPending();
        return logic;
    }

    // Runs the work to its end on the virtual clock.
    void run(QCoro::Task<void> work)
    {
        startDetached(std::move(work), QStringLiteral("candle test step"));
        clock.runPending();
    }

    // Each candle's time and figures, its exact texts too.
    static QStringList figures(const KLineLogic &logic)
    {
        QStringList result;
        for (const auto &candle : *logic.candles().value()) {
            QStringList fields{QString::number(candle->time)};
            // Seventeen significant digits tell any two different doubles apart, so equal texts
            // mean equal figures and not merely close ones.
            for (const double value : {candle->open, candle->high, candle->low, candle->close, candle->vol})
                fields << QString::number(value, 'g', 17);
            if (candle->extras)
                for (const auto &[key, text] : *candle->extras)
                    fields << key + u'=' + text;
            result << fields.join(u' ');
        }
        return result;
    }

    QList<qint64> times(const KLineLogic &logic) const
    {
        QList<qint64> result;
        for (const auto &candle : *logic.candles().value())
            result.append(candle->time);
        return result;
    }

    // The time given is the quote's own and does not move the clock. Right after this call an
    // eased candle still shows its old figures; a test advances the clock to see it move.
    void quote(const char *time, const char *ask, qint64 marketType = 0)
    {
        MarketQuoteItem data;
        data.marketType = WireEnum<MarketTypeEnum>(marketType);
        data.ticker = QStringLiteral("EURUSD");
        data.time = utc(time);
        data.ask = Decimal::parse(QString::fromLatin1(ask));
        eventBus().fire(MarketQuoteEvent(data));
        clock.runPending();
    }

    // Twenty seconds into a minute, so the candle of 10:00 is still open when a test loads it.
    VirtualClock clock{utc("2024-05-06T10:00:20Z")};
    Clock::Override clockOverride{clock};
    ScriptedPages pages;
    MarketSubscriptionRegistry registry;
    int syncs = 0;
    int studyRequests = 0;
    // Declared last and so destroyed first: controllers still in it are let go while the registry,
    // pages and clock they use are alive.
    DependencyContainer container;
};

TEST_F(KLineLogicTest, ShuffledPageEndsAscendingAndPagingWalksBackUntilAnEmptyPage)
{
    const qint64 t0 = utc("2024-05-06T09:58:00Z");
    // The candles arrive as 10:00, 09:58, 09:59 and must be sorted, since the oldest one sets
    // where the next page starts.
    pages.answer({item(t0 + 120'000), item(t0), item(t0 + 60'000)});
    const auto logic = started(KlineTypeEnum::oneMinute);
    EXPECT_FALSE(logic->loading().value());
    EXPECT_EQ(times(*logic), (QList<qint64>{t0, t0 + 60'000, t0 + 120'000}));
    ASSERT_EQ(pages.requests.size(), 1u);
    EXPECT_EQ(pages.requests[0].startTime, QString::number(clock.nowMs()));
    EXPECT_EQ(pages.requests[0].limit, 200);

    // An older page that repeats a loaded candle with other values.
    pages.answer({item(t0 - 60'000), item(t0, "9", "9", "9", "9")});
    logic->loadMoreKline(false);
    clock.runPending();
    EXPECT_EQ(pages.requests.back().startTime, QString::number(t0 - 1));
    EXPECT_EQ(times(*logic), (QList<qint64>{t0 - 60'000, t0, t0 + 60'000, t0 + 120'000}));
    // The candle at t0 came twice, and the one already loaded wins: its close stays 1.15 and does
    // not become 9.
    EXPECT_DOUBLE_EQ((*logic->candles().value())[1]->close, 1.15);

    // An empty page marks the end of the history. The two calls after it send nothing, which
    // leaves three requests in all: the first page, the older one and the empty one.
    pages.answer({});
    logic->loadMoreKline(false);
    clock.runPending();
    EXPECT_TRUE(logic->noMoreHistory());
    logic->loadMoreKline(false);
    logic->loadMoreKline(true);
    clock.runPending();
    EXPECT_EQ(pages.requests.size(), 3u);
    EXPECT_EQ(logic->candles().value()->size(), 4u);
}

TEST_F(KLineLogicTest, AFailedOrUndecodablePageChangesNothingAndTheNextCallTriesAgain)
{
    pages.answer(minutes(utc("2024-05-06T09:00:00Z"), 3));
    const auto logic = started(KlineTypeEnum::oneMinute);
    pages.fail();
    logic->loadMoreKline(false);
    clock.runPending();
    // The flag must fall after a failure as well, or the next call would be taken for a second one
    // during a load and history would stop there.
    EXPECT_FALSE(logic->isLoadingMore());
    EXPECT_EQ(logic->candles().value()->size(), 3u);
    pages.answer(minutes(utc("2024-05-06T08:00:00Z"), 2));
    logic->loadMoreKline(false);
    clock.runPending();
    EXPECT_EQ(logic->candles().value()->size(), 5u);
}

TEST_F(KLineLogicTest, MaximumRowsCapsThePageLimit)
{
    // The limit is the smaller of a full page of 200 and the room left below 500 rows. With 450
    // loaded 50 remain, so 50 are asked for; with 100 loaded 400 remain, so the full page is.
    const std::pair<int, qint64> cases[] = {{450, 50}, {100, 200}};
    for (const auto &[loaded, expected] : cases) {
        pages.answer(minutes(utc("2024-05-01T00:00:00Z"), loaded));
        const auto logic = make(KlineTypeEnum::oneMinute);
        run(logic->klineTableChange(KlineTypeEnum::oneMinute));
        pages.answer({});
        run(logic->loadMore(true, 500));
        EXPECT_EQ(pages.requests.back().limit, expected) << loaded;
    }
}

TEST_F(KLineLogicTest, DepthChannelsSendNoMarketNumber)
{
    pages.answer({});
    const auto logic = make(KlineTypeEnum::oneHour, MarketType::forexDepth);
    run(logic->klineTableChange(KlineTypeEnum::oneHour));
    ASSERT_EQ(pages.requests.size(), 1u);
    const JsonObject body = pages.requests[0].toJson();
    // The key has to be present with a null value, which is not the same as being left out, so
    // both are checked.
    ASSERT_TRUE(body.contains(u"market"));
    EXPECT_TRUE(body.value(u"market").isNull());
    EXPECT_EQ(body.value(u"interval").toString(), QStringLiteral("1h"));
}

TEST_F(KLineLogicTest, APeriodSwitchDropsThePageInFlight)
{
    pages.answer(minutes(utc("2024-05-06T09:00:00Z"), 3));
    const auto logic = started(KlineTypeEnum::oneMinute);
    // Answers go out in the order of the requests: the slower 5m page belongs to the first switch
    // and the even slower 1h page to the second.
    pages.answer(minutes(utc("2024-05-06T05:00:00Z"), 4), 100ms); // 5m, slow
    pages.answer({item(utc("2024-05-06T08:00:00Z"))}, 300ms);    // 1h
    // Both switches are started without waiting, so the second one comes while the first page is
    // still under way.
    startDetached(logic->klineTableChange(KlineTypeEnum::fiveMinute), QStringLiteral("5m"));
    startDetached(logic->klineTableChange(KlineTypeEnum::oneHour), QStringLiteral("1h"));
    // At 150 ms the 5m page has come in and been dropped. The list is empty, without the old
    // minute candles either, and the chart still counts as loading.
    clock.advanceBy(150ms);
    EXPECT_TRUE(logic->loading().value());
    EXPECT_TRUE(logic->candles().value()->empty());
    // At 350 ms the 1h page, due at 300 ms, has arrived and is the only one shown.
    clock.advanceBy(200ms);
    EXPECT_FALSE(logic->loading().value());
    EXPECT_EQ(logic->period().value(), KlineTypeEnum::oneHour);
    EXPECT_EQ(times(*logic), (QList<qint64>{utc("2024-05-06T08:00:00Z")}));
}

TEST_F(KLineLogicTest, DrawingsOutliveAPeriodSwitchWhichOnlyClearsTheHover)
{
    pages.answer(minutes(utc("2024-05-06T09:00:00Z"), 3));
    const auto logic = started(KlineTypeEnum::oneMinute);
    // The anchor is a time and a price, not a candle index, so it still means the same place once
    // the candles are those of another period.
    const ChartDrawAnchor anchor{utc("2024-05-06T09:01:00Z"), 1.12};
    logic->toggleDrawTool(ChartDrawTool::horizontalLine);
    logic->drawController->handleTap(anchor);
    logic->drawController->updateHover(anchor);
    ASSERT_TRUE(logic->drawController->hoverAnchor().has_value());

    pages.answer({item(utc("2024-05-06T08:00:00Z"))});
    run(logic->klineTableChange(KlineTypeEnum::oneHour));
    EXPECT_FALSE(logic->drawController->hoverAnchor().has_value());
    EXPECT_EQ(logic->drawController->tool(), ChartDrawTool::horizontalLine);
    ASSERT_EQ(logic->drawController->drawings().size(), 1u);
    EXPECT_EQ(logic->drawController->drawings().front().start, anchor) << "kept by its candle time";

    logic->undoDrawing();
    EXPECT_FALSE(logic->drawController->canUndo());
    // The tool was still selected after the switch and the undo, so toggling it once more puts it
    // away.
    logic->toggleDrawTool(ChartDrawTool::horizontalLine);
    EXPECT_EQ(logic->drawController->tool(), ChartDrawTool::none);
}

TEST_F(KLineLogicTest, QuotesMoveTheLastCandleAndOpenTheNextOne)
{
    pages.answer({item(utc("2024-05-06T10:00:00Z"), "1.10", "1.20", "1.00", "1.15", "10")});
    const auto logic = started(KlineTypeEnum::oneMinute);
    const auto last = [&] { return logic->candles().value()->back(); };

    quote("2024-05-06T10:00:30Z", "1.25");
    // Long enough for the easing to end, so the exact quote can be expected.
    clock.advanceBy(200ms);
    EXPECT_DOUBLE_EQ(last()->close, 1.25);
    EXPECT_DOUBLE_EQ(last()->high, 1.25);
    EXPECT_DOUBLE_EQ(last()->low, 1.00);

    quote("2024-05-06T10:00:40Z", "0.95");
    clock.advanceBy(200ms);
    EXPECT_DOUBLE_EQ(last()->close, 0.95);
    EXPECT_DOUBLE_EQ(last()->low, 0.95);
    EXPECT_DOUBLE_EQ(last()->high, 1.25);

    // Ignored: another market, no price, older than the last candle.
    quote("2024-05-06T10:00:45Z", "1.05", 2);
    // A price of zero counts as no price; taken as a real one, it would drag the low down to 0.
    quote("2024-05-06T10:00:45Z", "0");
    quote("2024-05-06T09:59:00Z", "1.05");
    clock.advanceBy(200ms);
    EXPECT_DOUBLE_EQ(last()->close, 0.95);

    // Opening the next minute makes the controller ask for the closed candle once more, from 10:00
    // with a limit of 1. This answer corrects its volume from 10 to 42, which quotes could not do,
    // as they carry none into the candle.
    pages.answer({item(utc("2024-05-06T10:00:00Z"), "1.10", "1.25", "0.95", "0.95", "42")});
    quote("2024-05-06T10:01:00Z", "1.30");
    ASSERT_EQ(logic->candles().value()->size(), 2u);
    EXPECT_EQ(last()->time, utc("2024-05-06T10:01:00Z"));
    // The new candle opens with all four prices at the quote. No time is let pass here, so it does
    // not ease in.
    for (const double value : {last()->open, last()->high, last()->low, last()->close})
        EXPECT_DOUBLE_EQ(value, 1.30);
    EXPECT_DOUBLE_EQ(last()->vol, 0);
    EXPECT_EQ(pages.requests.back().startTime, QString::number(utc("2024-05-06T10:00:00Z")));
    EXPECT_EQ(pages.requests.back().limit, 1);
    EXPECT_DOUBLE_EQ((*logic->candles().value())[0]->vol, 42);
}

// The chart reads a moved candle's fields from its exact texts; texts put
// there by others are read back, not taken from what the controller wrote.
TEST_F(KLineLogicTest, AMovedCandleCarriesTheExactTextsOfItsFields)
{
    pages.answer({item(utc("2024-05-06T10:00:00Z"), "1.10", "1.20", "1.00", "1.15", "10")});
    const auto logic = started(KlineTypeEnum::oneMinute);
    // The fields come in the order they are stored, so the comparison also fixes the order open,
    // high, low, close, volume.
    const auto texts = [&] {
        QStringList out;
        if (const auto &extras = logic->candles().value()->back()->extras)
            for (const auto &[key, text] : *extras)
                out << key + u'=' + text;
        return out.join(u' ');
    };
    struct Step {
        const char *time;
        const char *price;
        const char *texts;
    };
    // The texts are the doubles at 17 digits: 1.25 is exact in binary and stays short, while 0.1
    // becomes 0.10000000000000001. They hold the quote's figures at once, as no time passes
    // between the steps, and the low of the third step stays in the fourth.
    const Step steps[] = {
        {"2024-05-06T10:00:10Z", "1.25", "open=1.1000000000000001 high=1.25 low=1 close=1.25 volume=10"},
        {"2024-05-06T10:00:20Z", "1.3", "open=1.1000000000000001 high=1.3 low=1 close=1.3 volume=10"},
        {"2024-05-06T10:00:30Z", "0.1", "open=1.1000000000000001 high=1.3 low=0.10000000000000001 close=0.10000000000000001 volume=10"},
        {"2024-05-06T10:00:40Z", "0.5", "open=1.1000000000000001 high=1.3 low=0.10000000000000001 close=0.5 volume=10"},
    };
    for (const Step &step : steps) {
        quote(step.time, step.price);
        EXPECT_EQ(texts(), QString::fromLatin1(step.texts)) << step.price;
    }

    auto &last = *logic->candles().value()->back();
    // These texts differ from the candle's own numbers and leave out open and close. The next
    // quote of 0.6 lies between 0.01 and 2, so both extremes and the volume of 7 are kept, open is
    // filled in from the candle, and close comes from the quote.
    last.extras = std::make_shared<const KLineEntity::BarColumns>(KLineEntity::BarColumns{
        {QStringLiteral("high"), QStringLiteral("2")}, {QStringLiteral("low"), QStringLiteral("0.01")},
        {QStringLiteral("volume"), QStringLiteral("7")}});
    quote("2024-05-06T10:00:50Z", "0.6");
    EXPECT_EQ(texts(), QStringLiteral("open=1.1000000000000001 high=2 low=0.01 close=0.59999999999999998 volume=7"));
}

TEST_F(KLineLogicTest, ARetargetedMoveStartsFromTheValueReachedAndTheClosedCandleEndsExactly)
{
    pages.answer({item(utc("2024-05-06T10:00:00Z"), "1.10", "1.20", "1.00", "1.15")});
    const auto logic = started(KlineTypeEnum::oneMinute);
    const auto last = [&] { return logic->candles().value()->back(); };
    int refreshes = 0;
    const auto counting = logic->candles().subscribe([&refreshes](const auto &) { ++refreshes; });

    quote("2024-05-06T10:00:30Z", "1.19");
    // Time for some steps but not for the whole move, so the close is caught between 1.15 and
    // 1.19.
    clock.advanceBy(128ms);
    const double reached = last()->close;
    EXPECT_GT(reached, 1.15);
    EXPECT_LT(reached, 1.19);
    EXPECT_GE(refreshes, 2);
    // The new target lies below the value reached, so the move turns round. It must go on from
    // that value: starting again from 1.15 would put the close under 1.17.
    quote("2024-05-06T10:00:31Z", "1.17");
    clock.advanceBy(16ms);
    EXPECT_GT(last()->close, 1.17);
    EXPECT_LE(last()->close, reached + 1e-12); // heads down from where it was, no jump
    EXPECT_TRUE(logic->isAnimating());

    // The request for the closed candle gets nothing back, so what is checked next is how the
    // controller itself ended the move and not a page's figures.
    pages.answer({});
    quote("2024-05-06T10:01:00Z", "1.18");
    // The move was cut short by the new minute, yet the closed candle holds the last quote exactly
    // and not an eased value on the way to it.
    EXPECT_DOUBLE_EQ((*logic->candles().value())[0]->close, 1.17);
    EXPECT_FALSE(logic->isAnimating());
}

// While the live candle moves it carries the high and low it moves to, for
// the chart's price range: from its first step on (until then it is drawn
// as it was), through a retarget (the high it reached before stays), and
// none once it rests or closes.
TEST_F(KLineLogicTest, AMovingCandleCarriesTheSpanItMovesToAndNoneAtRest)
{
    pages.answer({item(utc("2024-05-06T10:00:00Z"), "1.10", "1.20", "1.00", "1.15")});
    const auto logic = started(KlineTypeEnum::oneMinute);
    // Read afresh on each call, because the list and its last candle may be replaced between
    // steps.
    const auto span = [&] { return logic->candles().value()->back()->easingTo; };
    using Span = KLineEntity::PriceSpan;
    EXPECT_FALSE(span().has_value());

    quote("2024-05-06T10:00:30Z", "1.25");
    ASSERT_TRUE(logic->isAnimating());
    EXPECT_FALSE(span().has_value()) << "the candle is drawn as it was until its first step";
    clock.advanceBy(64ms);
    // The drawn high is still on its way, while the span already names 1.25. A price range taken
    // from the span therefore need not change again at every step.
    EXPECT_LT(logic->candles().value()->back()->high, 1.25);
    EXPECT_EQ(span(), (Span{1.25, 1.00}));
    quote("2024-05-06T10:00:31Z", "0.95");
    clock.advanceBy(64ms);
    ASSERT_TRUE(logic->isAnimating());
    EXPECT_EQ(span(), (Span{1.25, 0.95}));
    // One display frame beyond the length of the move, so that its last step falls within the time
    // advanced.
    clock.advanceBy(KLineLogic::animationLength + DisplayFrames::interval);
    EXPECT_FALSE(logic->isAnimating());
    EXPECT_FALSE(span().has_value());
    EXPECT_DOUBLE_EQ(logic->candles().value()->back()->high, 1.25);

    // A new minute while the move runs: the closed candle ends at rest.
    quote("2024-05-06T10:00:40Z", "1.30");
    ASSERT_TRUE(logic->isAnimating());
    EXPECT_FALSE(logic->lastCandleAtRest()->easingTo.has_value()) << "the candle at rest moves nowhere";
    pages.answer({});
    quote("2024-05-06T10:01:00Z", "1.18");
    const KLineList &candles = *logic->candles().value();
    ASSERT_EQ(candles.size(), 2u);
    EXPECT_FALSE(candles[0]->easingTo.has_value());
    // The quote of 1.30 was still being eased to when the minute ended; the closed candle has its
    // full high all the same.
    EXPECT_DOUBLE_EQ(candles[0]->high, 1.30);
    EXPECT_FALSE(candles[1]->easingTo.has_value());
}

TEST_F(KLineLogicTest, TheLiveCandleEasesOnFramesOfAFadeWhileItsFiguresAtRestAreTheQuotes)
{
    pages.answer({item(utc("2024-05-06T10:00:00Z"), "1.10", "1.20", "1.00", "1.15")});
    const auto logic = started(KlineTypeEnum::oneMinute);
    int refreshes = 0;
    int offFrames = 0;
    // The candle's end too: a frame of its own would repaint the window.
    const auto counting = logic->candles().subscribe([&](const auto &) {
        ++refreshes;
        // Counts the refreshes that fall on a display frame outside the stride of a fade.
        offFrames += clock.displayFrame() % DisplayFrames::strideOf(FramePace::fade) == 0 ? 0 : 1;
    });
    // Counting starts anew here, so only refreshes caused by the quote are judged.
    refreshes = 0;
    offFrames = 0;

    quote("2024-05-06T10:00:30Z", "1.25");
    ASSERT_TRUE(logic->isAnimating());
    // The chart's candle has not moved yet; the figures are the quote's.
    EXPECT_DOUBLE_EQ(logic->candles().value()->back()->close, 1.15);
    // While the chart's candle is still at 1.15 this gives another candle with the quote's
    // figures: high and close 1.25, low and open unchanged. Text that shows prices can use it
    // without lagging behind.
    const auto resting = logic->lastCandleAtRest();
    EXPECT_DOUBLE_EQ(resting->close, 1.25);
    EXPECT_DOUBLE_EQ(resting->high, 1.25);
    EXPECT_DOUBLE_EQ(resting->low, 1.00);
    EXPECT_DOUBLE_EQ(resting->open, 1.10);

    clock.advanceBy(KLineLogic::animationLength + DisplayFrames::interval);
    EXPECT_FALSE(logic->isAnimating());
    EXPECT_DOUBLE_EQ(logic->candles().value()->back()->close, 1.25);
    // The pointers are compared: once the move is over there is no separate candle at rest, but
    // the one in the list.
    EXPECT_EQ(logic->lastCandleAtRest(), logic->candles().value()->back());
    // About eleven display frames of easing, every fourth one a step, and
    // the end on the last of them within its time.
    EXPECT_EQ(offFrames, 0);
    EXPECT_GE(refreshes, 2);
    EXPECT_LE(refreshes, 4);
}

TEST_F(KLineLogicTest, CandleFramesOpenTheFirstCandleAndReportHighLow)
{
    // No candles at all, so the frame has nothing to update and must open the first candle itself.
    pages.answer({});
    const auto logic = started(KlineTypeEnum::oneHour);
    int highLows = 0;
    const auto listening = eventBus().subscribe<KlineHighLowEvent>([&highLows](const KlineHighLowEvent &) { ++highLows; });
    KLineFrame frame;
    frame.market = QStringLiteral("forex");
    frame.ticker = QStringLiteral("EURUSD");
    frame.time = QDateTime::fromMSecsSinceEpoch(utc("2024-05-06T10:20:00Z"), QTimeZone::utc());
    frame.close = Decimal::parse(u"1.0875");
    eventBus().fire(KLineFrameEvent(frame));
    // The same frame for another market is ignored, so the event for high and low is counted once,
    // not twice.
    frame.market = QStringLiteral("spot");
    eventBus().fire(KLineFrameEvent(frame));
    clock.runPending();
    ASSERT_EQ(logic->candles().value()->size(), 1u);
    // The frame's time of 10:20 is taken down to the start of its hour.
    EXPECT_EQ(logic->candles().value()->back()->time, utc("2024-05-06T10:00:00Z"));
    EXPECT_DOUBLE_EQ(logic->candles().value()->back()->close, 1.0875);
    EXPECT_EQ(highLows, 1);
}

// A chart nobody sees takes no quote; shown again, it takes each quote of
// its instrument it missed (a new high, a new low, the next minutes) and
// has the candles and the last price of a chart never hidden, at rest.
TEST_F(KLineLogicTest, AHiddenChartTakesNoQuoteAndShownAgainHasTheCandlesOfOneNeverHidden)
{
    for (const KlineTypeEnum period : {KlineTypeEnum::oneMinute, KlineTypeEnum::realTime}) {
        SCOPED_TRACE(testing::Message() << "period " << int(period));
        // A container for each pass, so both charts are closed before the next period starts. The
        // tags keep two controllers of the same type apart.
        DependencyContainer charts;
        // One answer for each chart; both must start from the same candle for the comparison to
        // mean anything.
        for (int i = 0; i < 2; ++i)
            pages.answer({item(utc("2024-05-06T10:00:00Z"), "1.10", "1.20", "1.00", "1.15", "10")});
        const auto watched = charts.put(make(period), {.tag = QStringLiteral("watched")});
        const auto hidden = charts.put(make(period), {.tag = QStringLiteral("hidden")});
        clock.runPending();
        hidden->setViewShown(true);
        // Taken by both charts before one is hidden, so they part from equal figures.
        quote("2024-05-06T10:00:25Z", "1.16");
        clock.advanceBy(200ms);
        ASSERT_EQ(figures(*hidden), figures(*watched));
        hidden->setViewShown(false);
        const int taken = hidden->quotesTaken();
        const QStringList before = figures(*hidden);

        // The first three quotes stay within 10:00 and set a high of 1.31 and a low of 0.93 that
        // the later ones do not show. A chart that caught up from the newest quote alone would
        // miss them, as it would the whole minute of 10:01.
        for (const auto &[time, ask] : {std::pair{"2024-05-06T10:00:30Z", "1.31"}, {"2024-05-06T10:00:40Z", "0.93"},
                                        {"2024-05-06T10:00:50Z", "1.12"}, {"2024-05-06T10:01:05Z", "1.18"},
                                        {"2024-05-06T10:01:30Z", "1.09"}, {"2024-05-06T10:02:10Z", "1.14"},
                                        {"2024-05-06T10:02:20Z", "1.17"}}) {
            quote(time, ask);
            quote(time, "1.50", 2); // another market's
            clock.advanceBy(100ms);
        }
        clock.advanceBy(200ms);
        EXPECT_EQ(hidden->quotesTaken(), taken) << "the hidden chart took quotes";
        EXPECT_EQ(figures(*hidden), before);
        ASSERT_NE(figures(*watched), before) << "the quotes moved a chart never hidden";

        int refreshes = 0;
        const Subscription refreshed = hidden->candles().subscribe([&refreshes](const KLineListPtr &) { ++refreshes; });
        hidden->setViewShown(true);
        // All missed quotes are worked in before the listeners hear of it, so the chart is not
        // repainted once for each.
        EXPECT_EQ(refreshes, 1) << "shown again, the candles are refreshed once";
        EXPECT_FALSE(hidden->isAnimating());
        EXPECT_EQ(figures(*hidden), figures(*watched));
        EXPECT_DOUBLE_EQ(hidden->lastCandleAtRest()->close, 1.17);
        // Seven rounds fired two quotes each for EURUSD. Those of the other market are counted as
        // taken too, as they share the ticker, but their price of 1.50 does not reach the candles.
        EXPECT_EQ(hidden->quotesTaken(), taken + 14) << "each quote of its ticker, once";

        // Shown, it follows the quotes again.
        quote("2024-05-06T10:02:30Z", "1.21");
        clock.advanceBy(200ms);
        EXPECT_EQ(figures(*hidden), figures(*watched));
    }
}

// A chart hidden for longer than the quotes kept for it loads its candles
// anew when shown, instead of rebuilding them from the newest quotes only
// (which would leave the let-go stretch out of them); the kept quotes stay
// bounded meanwhile.
TEST_F(KLineLogicTest, AChartHiddenPastTheKeptQuotesLoadsItsCandlesAnewWhenShown)
{
    pages.answer({item(utc("2024-05-06T10:00:00Z"), "1.10", "1.20", "1.00", "1.15", "10")});
    const auto logic = started(KlineTypeEnum::oneMinute);
    logic->setViewShown(true);
    logic->setViewShown(false);
    const qsizetype requests = pages.requests.size();
    const int taken = logic->quotesTaken();
    // Ten more than are kept, so the earliest ones are gone by the time the chart is shown again.
    for (qsizetype n = 0; n < LatestMarketQuotes::keptPerTicker + 10; ++n)
        quote("2024-05-06T10:00:30Z", n % 2 ? "1.16" : "1.14");
    // A high of 1.40 and a low of 0.90 lie outside anything the first page or the quotes could
    // give, so finding the high later proves that this page was used.
    pages.answer({item(utc("2024-05-06T10:00:00Z"), "1.10", "1.40", "0.90", "1.16", "99")});
    logic->setViewShown(true);
    clock.runPending();
    EXPECT_EQ(pages.requests.size(), requests + 1) << "shown again, the candles are loaded anew";
    EXPECT_EQ(logic->quotesTaken(), taken) << "no kept quote is replayed over the fresh candles";
    EXPECT_DOUBLE_EQ(logic->candles().value()->back()->high, 1.40);

    // Hidden within the kept quotes, it takes them and loads nothing.
    logic->setViewShown(false);
    // A single quote is well within what is kept. Its 1.45 goes over the 1.40 of the loaded candle
    // without a new request.
    quote("2024-05-06T10:00:40Z", "1.45");
    logic->setViewShown(true);
    clock.runPending();
    EXPECT_EQ(pages.requests.size(), requests + 1);
    EXPECT_DOUBLE_EQ(logic->lastCandleAtRest()->high, 1.45);
}

TEST_F(KLineLogicTest, CloseReleasesTheSubscriptionAndStopsListening)
{
    // A second owner with its own ticker shows that closing the chart takes back the chart's
    // ticker alone.
    registry.registerTickers(QStringLiteral("other"), MarketType::forex, {QStringLiteral("GBPUSD")});
    pages.answer({item(utc("2024-05-06T10:00:00Z"))});
    const auto logic = started(KlineTypeEnum::oneMinute);
    EXPECT_EQ(logic->marketOwnerId(), QStringLiteral("kline-forex-EURUSD"));
    EXPECT_EQ(registry.getCombinedSubscriptions(false), (QStringList{QStringLiteral("EURUSD"), QStringLiteral("GBPUSD")}));
    const int syncsBefore = syncs;
    container.remove<KLineLogic>();
    EXPECT_EQ(registry.getCombinedSubscriptions(false), QStringList{QStringLiteral("GBPUSD")});
    // Dropping the ticker from the registry is followed by one sync, which passes the shorter list
    // on.
    EXPECT_EQ(syncs, syncsBefore + 1);
    // The local pointer keeps the closed controller alive, so its candles can still be read. The
    // close stays at 1.15 because it no longer listens to the bus.
    quote("2024-05-06T10:00:30Z", "1.25");
    clock.advanceBy(200ms);
    EXPECT_DOUBLE_EQ(logic->candles().value()->back()->close, 1.15);
}

} // namespace
} // namespace tavrin
