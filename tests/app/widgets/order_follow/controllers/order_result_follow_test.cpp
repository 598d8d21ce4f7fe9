/*
 * Plays scripted steps against one OrderResultFollow and compares what it shows with an expected
 * list. Order results arrive over the event bus, the server's answer as direct calls and time
 * through a virtual clock. The dialog callbacks and the success callback all append to the same
 * list, so it records the order of things as well as their content. One follow serves all the
 * cases, so each begins by cancelling what the last one left.
 */
#include "app/widgets/order_follow/controllers/order_result_follow.h"

#include "app/events/trade_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// A follow with a 10 s watchdog on a virtual clock that writes down what
// its dialog shows. Steps: "start" (and whether it took the order),
// "accept", "created", "failed" or "failed:<reason>", "abandon" and
// "+<ms>" to move the clock.
class OrderResultFollowTest : public ::testing::Test {
protected:
    void run(const std::vector<const char *> &texts)
    {
        for (const char *text : texts) {
            // Read as UTF-8 because one step carries a Chinese reason; the mid(7) below drops the
            // seven characters of "failed:".
            const QString step = QString::fromUtf8(text);
            // start() has returned before its result is appended, so the "loading" it causes
            // stands ahead of "took" in the list.
            if (step == u"start")
                shown << (follow.start() ? u"took"_s : u"refused"_s);
            else if (step == u"accept")
                follow.accepted();
            else if (step == u"abandon")
                follow.abandon();
            else if (step == u"created")
                eventBus().fire(OrderCreateSuccessEventNew());
            else if (step == u"failed")
                eventBus().fire(OrderCreateTimeoutEvent());
            else if (step.startsWith(u"failed:"))
                eventBus().fire(OrderCreateTimeoutEvent(step.mid(7)));
            else if (step.startsWith(u'+'))
                clock.advanceBy(std::chrono::milliseconds(step.mid(1).toLongLong()));
            else
                ADD_FAILURE() << "unknown step " << step.toStdString();
            // Whatever is already due on the clock runs before the next step, so its effects land
            // in the right place in the list.
            clock.runPending();
        }
    }

    // The order of these members matters: the follow uses the clock and its callbacks write to
    // `shown`, so it is built last and destroyed first.
    VirtualClock clock;
    Clock::Override useClock{clock};
    QStringList shown;
    OrderResultFollow follow{10s, OrderResultDialog{[this] { shown << u"loading"_s; },
                                                    [this](const QString &text) { shown << u"failure:"_s + text; },
                                                    [this] { shown << u"close"_s; }}};
};

// Whatever order the server's answer, the order events and the watchdog
// come in, an order ends in exactly one outcome, and a second order waits
// for it.
TEST_F(OrderResultFollowTest, AnOrderEndsInOneOutcomeAndTheNextWaitsForIt)
{
    // "timeout" stands for the failure with the time-out notice.
    const char *timeout = "timeout";
    struct Case {
        const char *name;
        std::vector<const char *> steps;
        std::vector<const char *> shown;
        bool waiting;
    };
    // The watchdog's 10 s count from "accept": after +9999 the order still waits, and one more
    // millisecond fails it. When "created" comes first, the order is already over at "accept", so
    // +10000 adds nothing. A refused start adds no second "loading".
    const Case cases[] = {
        {"created after the answer", {"start", "accept", "created", "+10000"}, {"loading", "took", "success"}, false},
        {"created before the answer arms no watchdog",
         {"start", "created", "accept", "+10000"},
         {"loading", "took", "success"},
         false},
        {"the watchdog waits its full time", {"start", "accept", "+9999"}, {"loading", "took"}, true},
        {"then fails the order", {"start", "accept", "+9999", "+1"}, {"loading", "took", timeout}, false},
        {"no watchdog before the server took it", {"start", "+20000"}, {"loading", "took"}, true},
        {"a failed event with its reason", {"start", "accept", "failed:保证金不足", "+10000"},
         {"loading", "took", "failure:保证金不足"}, false},
        {"a failed event without one", {"start", "accept", "failed"}, {"loading", "took", timeout}, false},
        {"nothing after the watchdog counts", {"start", "accept", "+10000", "created", "failed:late"},
         {"loading", "took", timeout}, false},
        {"a refusal closes the dialog and later events show nothing", {"start", "abandon", "created", "failed"},
         {"loading", "took", "close"}, false},
        {"one order at a time", {"start", "start", "accept", "start"}, {"loading", "took", "refused", "refused"}, true},
        {"the next order once the first ended", {"start", "accept", "created", "start", "accept", "+10000"},
         {"loading", "took", "success", "loading", "took", timeout}, false},
        {"events without an order show nothing", {"created", "failed", "+10000"}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cancel comes before the clear, so anything it makes the dialog show is dropped with
        // the last case's entries.
        follow.cancel();
        shown.clear();
        // The old subscription ends before a new one is made, so a created event adds a single
        // "success".
        follow.stopListening();
        follow.listenToOrderEvents([this] { shown << u"success"_s; });
        run(c.steps);
        QStringList expected;
        // The placeholder is swapped for the real notice, which keeps its wording out of the
        // table. QByteArrayView compares the characters; == on the bare pointers would compare
        // addresses.
        for (const char *text : c.shown)
            expected << (QByteArrayView(text) == timeout ? u"failure:"_s + OrderResultFollow::timeoutText()
                                                         : QString::fromUtf8(text));
        // Joined into one string, a mismatch prints both sequences whole.
        EXPECT_EQ(shown.join(u" | "_s).toStdString(), expected.join(u" | "_s).toStdString());
        // waiting() returns something callable, hence the second pair of parentheses.
        EXPECT_EQ(follow.waiting()(), c.waiting);
        const bool accepted = std::find_if(c.steps.begin(), c.steps.end(), [](const char *step) {
                                  return QByteArrayView(step) == "accept";
                              }) != c.steps.end();
        // Both conditions are needed: "start", "+20000" leaves an order waiting with no watchdog,
        // and "start", "accept", "created" has an accepted order that is over.
        EXPECT_EQ(follow.watchdogRunning(), c.waiting && accepted);
    }
}

} // namespace
} // namespace tavrin
