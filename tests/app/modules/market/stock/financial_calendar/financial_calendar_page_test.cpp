/*
 * Shows the calendar page in a real window and checks scrolling, painting, selection and the way
 * back to today. `open` builds window, controller and page, then loads the first window, so events
 * must be set before it. Time moves only in steps of the test's clock: after a scroll, click or
 * pick, `frames` lets animations and posted events run before anything is read. Scroll offsets are
 * measured from the anchor day, whose header is at the top at offset 0, with earlier days at
 * negative offsets. Width decides the layout, 1600 for the desktop form and 393 for the narrow
 * one.
 */
#include "calendar_fixture.h"

#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_timeline.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_page.h"
#include "app/widgets/financial_text/financial_text.h"
#include "support/clock_steps.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using namespace Qt::StringLiterals;


class FinancialCalendarPageTest : public CalendarFixture {
protected:
    // The page in a window of the width, its first window loaded; on screen
    // (the platform's own, off screen) when what it shows is read back.
    FinancialCalendarPage *open(int width, int height = 900, bool onScreen = false)
    {
        // Assigning here destroys the window of an earlier call together with its page, so
        // pointers from that call must not be used again.
        window = std::make_unique<QWidget>();
        // With this attribute the widget counts as shown and is laid out, yet never appears on the
        // platform's screen. Tests that read pixels from the window turn it off.
        window->setAttribute(Qt::WA_DontShowOnScreen, !onScreen);
        window->resize(width, height);
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        logic = std::make_shared<FinancialCalendarLogic>(FinancialCalendarType::economic);
        // The first callback collects the days whose full list was asked for; the second is not
        // needed here and does nothing.
        auto *page = new FinancialCalendarPage(
            logic, {[this](QDate day, FinancialCalendarType) { opened.append(day); }, [] {}}, window.get());
        column->addWidget(page);
        window->show();
        runTask(logic->loadData());
        frames();
        return page;
    }
    // A few display frames of the test's clock, posted events between them.
    void frames(int count = 3)
    {
        test::settleDisplayFrames(calendarClock, [] { QCoreApplication::processEvents(); }, count);
        QCoreApplication::processEvents();
    }
    // Scrolls without an animation.
    void scrollTo(CalendarTimeline &timeline, int offset)
    {
        // The scroll bar's value and the timeline's offset are the same number, so an offset can
        // be set directly.
        timeline.verticalScrollBar()->setValue(offset);
        frames();
    }

    std::unique_ptr<QWidget> window;
    std::shared_ptr<FinancialCalendarLogic> logic;
    QList<QDate> opened;
};

TEST_F(FinancialCalendarPageTest, TheTimelineOpensWithTodaysHeaderAtTheTopAndKeepsItsPlaceWhenDaysComeAbove)
{
    setEvents(eventsOn(today, 2) + eventsOn(QDate(2025, 3, 8), 3, u"early"_s));
    FinancialCalendarPage *page = open(393, 851);
    CalendarTimeline *timeline = page->timeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->offset(), 0);
    EXPECT_EQ(timeline->viewportTopOf(today), 0);
    EXPECT_EQ(timeline->pinnedDay(), today);
    EXPECT_FALSE(page->showsBackToToday());

    // Up to the top: ten earlier days, and what shows stays where it was.
    scrollTo(*timeline, timeline->minimumOffset() + 40);
    // Taken before the earlier days arrive, so it keeps naming 15 March when that is no longer the
    // first day.
    const QDate first = logic->daysBefore()().first();
    const int before = timeline->viewportTopOf(first);
    scrollTo(*timeline, timeline->minimumOffset());
    const int atTop = timeline->viewportTopOf(first);
    ASSERT_TRUE(settle([&] { return logic->daysBefore()().size() == 20 && !logic->loadingBefore()(); }));
    frames();
    EXPECT_EQ(timeline->viewportTopOf(first), atTop) << "ten days prepended move the rows by 0 px";
    // Proves that the measured position follows the scrolling, so the equality above is not met by
    // a value that never changes.
    EXPECT_NE(before, atTop);
    // 8 March is outside the first window, so its events can only come from the days added above.
    EXPECT_EQ(timeline->sectionOf(QDate(2025, 3, 8))->count, 3);
}

// At an end the wheel scrolls nothing, yet a turn of it asks again for the
// days a failed load there did not bring.
TEST_F(FinancialCalendarPageTest, AWheelAtTheEndAsksAgainAfterAFailedLoad)
{
    FinancialCalendarPage *page = open(393, 851);
    CalendarTimeline *timeline = page->timeline();
    // Set after the page has opened, or the first window itself would fail.
    failing = true;
    scrollTo(*timeline, timeline->maximumOffset());
    ASSERT_TRUE(settle([&] { return !logic->loadingAfter()(); }));
    // Still fifteen days: the load was tried and brought nothing.
    ASSERT_EQ(logic->daysFromAnchor()().size(), 15);
    failing = false;
    const QPointF at = QRectF(timeline->viewport()->rect()).center();
    // A vertical angle of -120 is one notch downwards, towards the end where the scroll bar can
    // move no further.
    QWheelEvent wheel(at, timeline->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(timeline->viewport(), &wheel);
    ASSERT_TRUE(settle([&] { return logic->daysFromAnchor()().size() == 30 && !logic->loadingAfter()(); }))
        << "the wheel at the end did not ask for the later days again";
}

// A scroll moves what was painted and paints only what comes into view, from
// pictures of the cards painted before: what the window shows after each
// step is what painting the whole timeline afresh shows, pinned header,
// more cards and days loaded on the way included, in either direction.
TEST_F(FinancialCalendarPageTest, AScrolledTimelineShowsWhatAFreshPaintShows)
{
    // Days with 8, 7 and 6 events get a more card and the day with 3 does not, so both kinds of
    // section pass through the view.
    setEvents(eventsOn(today, 8) + eventsOn(today.addDays(1), 3) + eventsOn(today.addDays(3), 7)
              + eventsOn(today.addDays(-2), 6, u"early"_s));
    for (const int width : {1600, 393}) {
        SCOPED_TRACE(width);
        CalendarTimeline *timeline = open(width, 900, true)->timeline();
        ASSERT_NE(timeline, nullptr);
        QWidget *view = timeline->viewport();
        // The steps mix small moves, jumps and turns. They lead down to 1260, back to 360 and
        // finally towards -1640, far above the anchor, unless the range ends sooner.
        for (const int step : {120, 120, 120, 60, 120, 300, -120, -40, -120, 700, -900, -2000}) {
            SCOPED_TRACE(step);
            timeline->verticalScrollBar()->setValue(timeline->offset() + step);
            frames(1);
            // Carries out the window's pending repaint now, so that the picture read next already
            // holds this step.
            QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
            const QPoint at = view->mapTo(window.get(), QPoint());
            // Reads back what the window really shows, built up from moved and newly painted
            // parts.
            QImage shown = window->screen()
                               ->grabWindow(window->winId(), at.x(), at.y(), view->width(), view->height())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
            // Paints the whole viewport anew for comparison. Both images are put into one format
            // without transparency, so equality depends on the visible pixels.
            QImage fresh = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The narrow page's floating button stands over the timeline.
            if (const auto *button = window->findChild<QWidget *>(u"calendarBackToToday"_s); button && button->isVisible()) {
                // The button's place is turned into viewport coordinates and blacked out in both
                // pictures, because only the one taken from the window includes it.
                const QRect covered(button->mapTo(window.get(), QPoint()) - at, button->size());
                for (QImage *image : {&shown, &fresh})
                    QPainter(image).fillRect(covered, Qt::black);
            }
            ASSERT_EQ(shown.size(), fresh.size());
            EXPECT_TRUE(shown == fresh) << "offset " << timeline->offset();
        }
    }
}

// The cards a screen ahead are painted on a worker between frames, so a
// scroll that brings them on screen only blits them, in either direction;
// the pictures are those a paint would make (the fresh-paint test above).
TEST_F(FinancialCalendarPageTest, CardsComingIntoViewArePaintedAheadOfTheScroll)
{
    QList<Event> events;
    // Twelve days back is two more than the first window lists, so events are also waiting in the
    // days that a load above brings.
    for (int day = -12; day < 15; ++day)
        events += eventsOn(today.addDays(day), day % 3 == 0 ? 7 : 4, day < 0 ? u"early"_s : u"late"_s);
    setEvents(events);
    for (const int width : {1600, 393}) {
        SCOPED_TRACE(width);
        CalendarTimeline *timeline = open(width, 900, true)->timeline();
        const int screen = timeline->viewport()->height();
        // Frames until the worker has painted what is near the screen.
        const auto idle = [&] { return settle([&] { frames(1); return !timeline->paintingAhead(); }); };
        // Counts the cards that had to be painted during a paint event while one screen went by. A
        // viewport 900 px high takes eight steps of 120, which is 960 px in all.
        const auto paintedWhileScrolling = [&](int step) {
            const quint64 before = timeline->cardPaints().whilePainting;
            for (int moved = 0; moved < screen; moved += std::abs(step)) {
                timeline->verticalScrollBar()->setValue(timeline->offset() + step);
                // The repaint has to come before the wait: the other way round, the worker could
                // catch up first and hide a card that was missing.
                QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
                EXPECT_TRUE(idle());
            }
            return timeline->cardPaints().whilePainting - before;
        };
        // Lets the worker finish around the opening position, so the cards painted on opening are
        // not counted.
        ASSERT_TRUE(idle());
        // Without this, the zeros below could also come from a timeline that never painted ahead.
        EXPECT_GT(timeline->cardPaints().ahead, 0U);
        // The order matters: the second run returns over cards already seen, and the third goes on
        // to days above the anchor that have not been on screen.
        EXPECT_EQ(paintedWhileScrolling(120), 0U) << "down a screen";
        EXPECT_EQ(paintedWhileScrolling(-120), 0U) << "back up";
        EXPECT_EQ(paintedWhileScrolling(-120), 0U) << "up a screen above the anchor";
    }
}

TEST_F(FinancialCalendarPageTest, APinnedHeaderSelectsItsDayAndShowsTheWayBackToToday)
{
    FinancialCalendarPage *page = open(393, 851);
    CalendarTimeline *timeline = page->timeline();
    const QDate later = today.addDays(3);
    // 20 px beyond the section's top, its own header has scrolled past and the pinned one has to
    // stand in for it.
    scrollTo(*timeline, timeline->sectionOf(later)->top + 20);
    EXPECT_EQ(timeline->pinnedDay(), later);
    // Nothing was clicked; scrolling alone moved the controller's selection.
    EXPECT_EQ(logic->selectedDate()(), later);
    EXPECT_TRUE(page->showsBackToToday());
    // Pushed up by the next header near the section's end.
    scrollTo(*timeline, timeline->sectionOf(later)->bottom() - CalendarTimeline::headerHeight / 2);
    // Half a header's height is left of the section, so the next header pushes the pinned one
    // partly out of view.
    EXPECT_LT(timeline->pinnedHeaderTop(), 0);
    scrollTo(*timeline, 0);
    EXPECT_EQ(logic->selectedDate()(), today);
    EXPECT_FALSE(page->showsBackToToday());
}

TEST_F(FinancialCalendarPageTest, ADayShowsFiveEventsAndItsMoreCardBelowOrAboveTheAnchor)
{
    const QDate above = today.addDays(-2);
    const QDate below = today.addDays(2);
    const QDate few = today.addDays(1);
    setEvents(eventsOn(above, 8, u"a"_s) + eventsOn(below, 8, u"b"_s) + eventsOn(few, 3, u"f"_s));
    FinancialCalendarPage *page = open(393, 851);
    CalendarTimeline *timeline = page->timeline();
    const CalendarTimeline::Section *under = timeline->sectionOf(below);
    // The numbers are positions in the day's list: of eight events, 0 to 7, a day below the anchor
    // shows the first five.
    EXPECT_EQ(under->shown, (QList<int>{0, 1, 2, 3, 4})) << "the first five";
    EXPECT_TRUE(under->moreCard && under->moreButton);
    const CalendarTimeline::Section *over = timeline->sectionOf(above);
    // Above the anchor the hidden events are 0 to 2, so the five shown lie next to the anchor.
    EXPECT_EQ(over->shown, (QList<int>{3, 4, 5, 6, 7})) << "the last five, in event order";
    const CalendarTimeline::Section *three = timeline->sectionOf(few);
    EXPECT_EQ(three->count, 3);
    EXPECT_FALSE(three->moreCard || three->moreButton) << "a day's own count, not the window's total";
    // A day without events still has its section, with a count of zero and no more card.
    EXPECT_EQ(timeline->sectionOf(today)->count, 0);
    EXPECT_FALSE(timeline->sectionOf(today)->moreCard);

    // The more card stands under the rows below the anchor, above them above it.
    scrollTo(*timeline, under->top);
    // The rectangle is in viewport coordinates and holds only for the present offset, so it is
    // taken after the scroll.
    const QRect underCard = timeline->moreCardRect(below);
    // Five rows of at least 100 px each lie between the header and the card.
    EXPECT_GT(underCard.top(), timeline->viewportTopOf(below) + CalendarTimeline::headerHeight + 5 * 100);
    QTest::mouseClick(timeline->viewport(), Qt::LeftButton, {}, underCard.center());
    // The click is acted on one frame later, so the list must still be empty here.
    EXPECT_TRUE(opened.isEmpty()) << "after the gesture's frame";
    frames();
    EXPECT_EQ(opened, QList<QDate>{below});
    scrollTo(*timeline, over->top);
    const QRect overCard = timeline->moreCardRect(above);
    // The card begins less than one row's height below the header, so no event row fits above it.
    EXPECT_LT(overCard.top(), timeline->viewportTopOf(above) + CalendarTimeline::headerHeight + 100);
    // This time the button is clicked instead of the card; both lead to the same callback.
    QTest::mouseClick(timeline->viewport(), Qt::LeftButton, {}, timeline->moreButtonRect(above).center());
    frames();
    EXPECT_EQ(opened, (QList<QDate>{below, above}));
}

TEST_F(FinancialCalendarPageTest, TheDesktopSidePanelFollowsThePinnedDay)
{
    setEvents(eventsOn(today, 2) + eventsOn(today.addDays(4), 7, u"x"_s));
    FinancialCalendarPage *page = open(1600, 1000);
    ASSERT_TRUE(page->isDesktop());
    ASSERT_NE(page->countLine(), nullptr);
    // The source text is the English sentence before translation, so the check does not depend on
    // the language in use.
    EXPECT_EQ(page->countLine()->sourceText(), u"2 events loaded for this day."_s);
    CalendarTimeline *timeline = page->timeline();
    scrollTo(*timeline, timeline->sectionOf(today.addDays(4))->top + 10);
    // The side panel has to follow a plain scroll, with no pick or click.
    EXPECT_EQ(page->countLine()->sourceText(), u"7 events loaded for this day."_s);
    frames(12);
    EXPECT_TRUE(page->showsBackToToday()) << "the chip fades in";
    page->goToToday();
    // Enough frames for the scroll back and for the chip to fade out again.
    frames(20);
    EXPECT_EQ(logic->selectedDate()(), today);
    EXPECT_FALSE(page->showsBackToToday());
}

TEST_F(FinancialCalendarPageTest, APickedDateOutsideReanchorsAndBackToTodayRestores)
{
    // 1 July is far outside the first window, so picking it replaces the window instead of
    // scrolling.
    setEvents(eventsOn(QDate(2025, 7, 1), 4, u"july"_s));
    FinancialCalendarPage *page = open(393, 851);
    page->choose(QDate(2025, 7, 1));
    frames();
    ASSERT_TRUE(settle([&] { return logic->status()() == FinancialCalendarLogic::Status::success; }));
    frames();
    // The timeline is asked for anew after the load, and may be null, so no pointer from before
    // the pick is kept.
    ASSERT_NE(page->timeline(), nullptr);
    // The picked day is the new anchor, so it stands at offset 0 just as today did.
    EXPECT_EQ(page->timeline()->offset(), 0);
    EXPECT_EQ(page->timeline()->pinnedDay(), QDate(2025, 7, 1));
    EXPECT_EQ(page->timeline()->sectionOf(QDate(2025, 7, 1))->count, 4);
    EXPECT_TRUE(page->showsBackToToday());
    page->backToToday()->click();
    frames();
    EXPECT_EQ(logic->daysFromAnchor()().first(), today);
    EXPECT_EQ(page->timeline()->pinnedDay(), today);
    EXPECT_FALSE(page->showsBackToToday());
    // A listed day scrolls there over 300 ms.
    page->choose(today.addDays(5));
    // Two frames are long enough for the scroll to start and too short for it to end, so the
    // offset has to lie strictly between start and target.
    frames(2);
    EXPECT_GT(page->timeline()->offset(), 0);
    EXPECT_LT(page->timeline()->offset(), page->timeline()->sectionOf(today.addDays(5))->top);
    frames(20);
    // The scroll must end exactly at the section's top, not merely near it.
    EXPECT_EQ(page->timeline()->offset(), page->timeline()->sectionOf(today.addDays(5))->top);
}

} // namespace
} // namespace tavrin::test
