// The forex quote list page paging through 500 more instruments of the
// local back end (its seededInstruments setting), signed in against it in
// a child process, at 1920 x 1080. Page by page to 480 rows: each page's
// answer is timed on the UI thread from its arrival to the repainted list
// (the merge, the layout of the new rows and the paint); and a wheel notch
// posted while each page is on its way is timed from its posting to the
// list having moved, in wall time, so a load never delays the user.
//
// Prints the pages, the append's mean and worst (ms of UI thread), the one
// that reached 480 rows, and the wheel's worst and mean latency. Fails
// (exit 1) when an append reaches 2 ms or a wheel is not handled within
// the display frame it came in (16 ms).

#include "app/localization/key_translator.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/views/market_list_page.h"
#include "app/modules/market/list/views/market_list_without_page_widget.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/network/direct_desktop_http_overrides.h"

#include "bench_demo_terminal.h"
#include "bench_time_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using namespace tavrin;

constexpr qint64 seeded = 500;
constexpr qint64 forexCode = 0;
constexpr int targetRows = 480;
constexpr int frameMs = 16;

void postWheel(QWidget *viewport, int notches)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QCoreApplication::postEvent(viewport, new QWheelEvent(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                                                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
}

// The rows listed, read without a copy.
qsizetype rowsOf(const MarketListLogic &logic) { return qsizetype(logic.rows().rows().size()); }

// What paging one list to the target took.
struct Paging {
    std::vector<double> landingMs;
    std::vector<double> wheelMs;
    std::size_t movablePages = 0;
    double at480 = 0;
    qsizetype rows = 0;
};

// A forex list page of its own in a window at 1920 x 1080, paged from its
// first page to the target rows; with a wheel notch posted while each page
// is on its way, or with no other input. Nothing when a page does not come.
std::optional<Paging> pageThrough(bool wheelDuringLoad)
{
    QWidget window;
    window.resize(1920, 1080);
    auto *page = new MarketListPage(MarketType::forex, {}, &window);
    page->resize(window.size());
    window.show();
    MarketListLogic &logic = page->list()->logic();
    QuoteListView *view = page->list()->listView();
    // The market's list is shared by its pages: a page paged before left
    // its rows there.
    if (rowsOf(logic) > MarketListLogic::pageSize)
        logic.refreshData();
    if (!bench::runFor(30000, [&] { return rowsOf(logic) >= MarketListLogic::pageSize && !logic.loading()(); })) {
        std::fprintf(stderr, "market_list_append_bench: the first page did not load\n");
        return std::nullopt;
    }
    bench::runFor(300);

    Paging paging;
    QScrollBar *bar = view->verticalScrollBar();
    while (rowsOf(logic) < targetRows) {
        const qsizetype before = rowsOf(logic);
        // To the end, where the page asks for the next one.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        if (!logic.loading()())
            startDetached(logic.getList(), QStringLiteral("the bench's next page"));
        // A wheel notch back up while the page is on its way. While the
        // rows still fit the view there is nothing to scroll: the notch is
        // posted all the same, but no move is waited for or timed.
        const int scrolledFrom = bar->value();
        const bool canMove = wheelDuringLoad && scrolledFrom > bar->minimum();
        if (canMove)
            ++paging.movablePages;
        QElapsedTimer wheel;
        wheel.start();
        if (wheelDuringLoad)
            postWheel(view->viewport(), -1);
        bool moved = !canMove;
        QElapsedTimer wait;
        wait.start();
        double landedMs = 0;
        while (wait.elapsed() < 30000 && (rowsOf(logic) == before || !moved)) {
            const qint64 cpu = threadCpuNs();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const bool landed = rowsOf(logic) != before && landedMs == 0;
            // What the new rows dirtied, painted in the same turn.
            if (landed)
                QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
            if (landed)
                landedMs = std::max(double(threadCpuNs() - cpu) / 1e6, 1e-6);
            if (!moved && bar->value() != scrolledFrom) {
                moved = true;
                paging.wheelMs.push_back(double(wheel.nsecsElapsed()) / 1e6);
            }
        }
        if (rowsOf(logic) == before) {
            std::fprintf(stderr, "market_list_append_bench: a page did not come (%lld rows)\n",
                         static_cast<long long>(before));
            return std::nullopt;
        }
        paging.landingMs.push_back(landedMs);
        if (rowsOf(logic) >= targetRows && paging.at480 == 0)
            paging.at480 = landedMs;
        bench::runFor(frameMs);
    }
    paging.rows = rowsOf(logic);
    return paging;
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> served = bench::BackendProcess::serveIfAsked(argc, argv))
        return *served;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-trader-list-append-bench"));
    QApplication app(argc, argv);
    KeyTranslator::install();
    DirectDesktopHttpOverrides::install();
    const bench::BackendProcess backend(0, 0, 0, seeded, forexCode);
    if (!backend.listening()) {
        std::fprintf(stderr, "market_list_append_bench: the back end did not start\n");
        return 1;
    }
    QTemporaryDir dir;
    const auto terminal =
        bench::openSignedInTerminal(backend.origin(), backend.settings(), dir, "market_list_append_bench");
    if (!terminal)
        return 1;
    terminal->hide();
    bench::runFor(500);

    const std::optional<Paging> beside = pageThrough(true);
    if (!beside)
        return 1;
    const std::optional<Paging> alone = pageThrough(false);
    if (!alone)
        return 1;
    const Percentiles append = Percentiles::of(alone->landingMs);
    const Percentiles landing = Percentiles::of(beside->landingMs);
    const Percentiles wheel = Percentiles::of(beside->wheelMs);
    const double worstAppend = append.max;
    const double worstWheel = wheel.max;
    std::printf("list append 1920x1080: %zu pages to %lld rows, append %.2f ms mean, %.2f ms worst, %.2f ms at %d rows "
                "(UI thread, no other input in its turn); beside a wheel, the landing turn %.2f ms mean, %.2f ms worst; "
                "a wheel during a load (%zu pages that could scroll) handled in %.2f ms mean, %.2f ms worst (wall)\n",
                alone->landingMs.size(), static_cast<long long>(alone->rows), append.mean, worstAppend, alone->at480,
                targetRows, landing.mean, landing.max, beside->wheelMs.size(), wheel.mean, worstWheel);
    return worstAppend < 2 && worstWheel < frameMs && beside->wheelMs.size() == beside->movablePages ? 0 : 1;
}
