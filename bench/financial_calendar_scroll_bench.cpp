// The economic calendar's timeline over a year of 40 events a day (the back
// end's calendarEventsPerDay setting), signed in against the local back end
// in a child process, at 1920 x 1080 and in the narrow page (393 x 851).
// The timeline is scrolled from today to a year on, a wheel's worth (120
// px) a display frame, its edge loads arriving as they come; each frame's
// UI-thread time (the scroll, the paint of what it brought on screen, at
// once, and whatever the answers cost) is taken apart. Then ten days are prepended at the top: the time from the
// answer's arrival to the repainted timeline.
//
// Prints per layout: frames, mean, worst 1 % and worst frame (ms of UI
// thread), frames over 4 ms, days loaded, and the prepend's cost. Fails
// (exit 1) when the worst 1 % reaches 4 ms or the prepend 8 ms.

#include "app/localization/key_translator.h"
#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_timeline.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_page.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/network/direct_desktop_http_overrides.h"

#include "bench_demo_terminal.h"
#include "bench_time_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using namespace tavrin;

constexpr qint64 eventsPerDay = 40;
constexpr int stepPx = 120;
constexpr int frameMs = 16;

struct Run {
    FrameSpread spread;
    std::size_t frames = 0;
    qint64 days = 0;
    double prependMs = 0;
};

// Events to the UI thread for the rest of one display frame.
void restOfFrame(const QElapsedTimer &frame)
{
    while (frame.elapsed() < frameMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(frameMs - frame.elapsed()));
}

std::optional<Run> scrollAYear(QSize size, const char *tag)
{
    DependencyContainer &container = DependencyContainer::instance();
    auto logic = container.put(std::make_shared<FinancialCalendarLogic>(FinancialCalendarType::economic),
                               {.tag = QString::fromLatin1(tag)});
    FinancialCalendarPage page(logic, {});
    page.resize(size);
    page.show();
    if (!bench::runFor(30000, [&] { return logic->status()() == FinancialCalendarLogic::Status::success; })) {
        std::fprintf(stderr, "financial_calendar_scroll_bench: the first window did not load\n");
        return std::nullopt;
    }
    bench::runFor(300);
    CalendarTimeline *timeline = page.timeline();
    const QDate end = logic->today().addDays(365);
    std::vector<qint64> ns;
    QElapsedTimer wall;
    wall.start();
    // To a year on: the last loaded day reaches the end of the year.
    while (wall.elapsed() < 240000) {
        const QList<QDate> after = logic->daysFromAnchor()();
        if (!after.isEmpty() && after.last() >= end && timeline->offset() >= timeline->maximumOffset())
            break;
        QElapsedTimer frame;
        frame.start();
        const qint64 before = threadCpuNs();
        // As a wheel notch moves it: at once, without the picked date's animation.
        QScrollBar *bar = timeline->verticalScrollBar();
        bar->setValue(std::min(bar->value() + stepPx, bar->maximum()));
        // The frame's paint now, as the window system's frame would run it.
        QCoreApplication::sendPostedEvents(timeline->window(), QEvent::UpdateRequest);
        QCoreApplication::processEvents();
        ns.push_back(threadCpuNs() - before);
        restOfFrame(frame);
    }
    Run run;
    run.frames = ns.size();
    run.spread = FrameSpread::of(ns, ns.size());
    run.days = logic->daysBefore()().size() + logic->daysFromAnchor()().size();

    // Ten days at the top: back to the first day, then the answer's merge
    // and the repaint, timed on the UI thread.
    timeline->verticalScrollBar()->setValue(timeline->minimumOffset());
    bench::runFor(2000, [&] { return !logic->loadingBefore()(); });
    const qsizetype daysBefore = logic->daysBefore()().size();
    double prepend = 0;
    QElapsedTimer wait;
    wait.start();
    logic->loadBefore();
    while (logic->loadingBefore()() && wait.elapsed() < 30000) {
        const qint64 before = threadCpuNs();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const bool landed = logic->daysBefore()().size() != daysBefore;
        if (landed)
            timeline->viewport()->repaint();
        const double spent = double(threadCpuNs() - before) / 1e6;
        if (landed)
            prepend = spent;
    }
    if (logic->daysBefore()().size() == daysBefore)
        std::fprintf(stderr, "financial_calendar_scroll_bench: no days were prepended\n");
    run.prependMs = prepend;
    container.remove<FinancialCalendarLogic>(QString::fromLatin1(tag), true);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> served = bench::BackendProcess::serveIfAsked(argc, argv))
        return *served;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-trader-calendar-bench"));
    QApplication app(argc, argv);
    KeyTranslator::install();
    DirectDesktopHttpOverrides::install();
    const bench::BackendProcess backend(0, 0, eventsPerDay);
    if (!backend.listening()) {
        std::fprintf(stderr, "financial_calendar_scroll_bench: the back end did not start\n");
        return 1;
    }
    QTemporaryDir dir;
    const auto terminal = bench::openSignedInTerminal(backend.origin(), backend.settings(), dir,
                                                      "financial_calendar_scroll_bench");
    if (!terminal)
        return 1;
    // Signed in, its window put away: the frames are the calendar's.
    terminal->hide();
    bench::runFor(500);
    bool pass = true;
    for (const auto &[size, tag] : {std::pair{QSize(1920, 1080), "benchDesktop"}, std::pair{QSize(393, 851), "benchNarrow"}}) {
        const std::optional<Run> run = scrollAYear(size, tag);
        if (!run)
            return 1;
        std::printf("calendar %dx%d: %zu frames over %lld days, %.2f ms mean, %.2f ms worst 1%%, %.2f ms worst, "
                    "%lld frames at 4 ms or more; ten days prepended in %.2f ms\n",
                    size.width(), size.height(), run->frames, static_cast<long long>(run->days), run->spread.meanMs,
                    run->spread.p99Ms, run->spread.maxMs, static_cast<long long>(run->spread.over4Ms), run->prependMs);
        pass = pass && run->spread.p99Ms < 4 && run->prependMs < 8;
    }
    return pass ? 0 : 1;
}
