// A quote list of 500 forex rows under a feed of 1,000 quotes a second over
// its instruments, paced on the wall clock in reads of one millisecond and
// delivered the way the market-data handler delivers them: through the
// event bus. The list (MarketListLogic's rows shown by one QuoteListView of
// compact rows, 430 x 800) may announce its in-place changes at most once
// per 200 ms window; the run fails when it announces twice within 200 ms.
// The view's paints (its flash frames included) and the time the feed's
// handling took are counted beside them, and per 16 ms display frame: the
// UI thread's processor time (mean and worst 1 %) and the most paints, by
// 16 ms of the wall clock and by the clock's display frames (the beats the
// views step on, which a loaded machine delivers a few ms late or early).

#include "app/data/model/market/market_quote_item.h"
#include "app/events/market_events.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/storage/key_value_store.h"

#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace tavrin;
using namespace Qt::StringLiterals;

constexpr int quotesPerSecond = 1000;
constexpr int rows = 500;
constexpr qint64 runMs = 2000;
constexpr qint64 windowMs = 200;
constexpr qint64 forexCode = 0;
constexpr qint64 frameMs = 16;

QString tickerAt(int i) { return u"FX%1"_s.arg(i, 3, 10, QLatin1Char('0')); }

Decimal scaled(qint64 value, int scale) { return Decimal::fromScaled(mpz_class(static_cast<long>(value)), scale); }

MarketQuoteItem quoteAt(qint64 n)
{
    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(forexCode);
    quote.ticker = tickerAt(int(n % rows));
    const qint64 pips = 108000 + (n * 37) % 900;
    quote.ask = scaled(pips + 2, 5);
    quote.bid = scaled(pips, 5);
    quote.change = scaled((n * 13) % 400 - 200, 5);
    quote.percent = scaled((n * 7) % 140 - 70, 2);
    return quote;
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    // When each paint began, in ms of `clock` (when set), and in which of
    // the clock's display frames.
    const QElapsedTimer *clock = nullptr;
    std::vector<qint64> at;
    std::vector<qint64> inFrame;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (clock) {
                at.push_back(clock->elapsed());
                inFrame.push_back(qint64(Clock::current().displayFrame()));
            }
        }
        return false;
    }
};

void BM_QuoteListUnderFeed(benchmark::State &run)
{
    // The views read their text scale from the process's store.
    if (!KeyValueStore::hasDefaultContainer())
        QCoro::waitFor(KeyValueStore::openDefaultContainer(QDir::temp().filePath(u"market-list-bench-store.json"_s)));
    auto logic = DependencyContainer::instance().put(std::make_shared<MarketListLogic>(
        MarketType::forex, false, MarketListLogic::Options{.sync = [] {}}));
    for (int i = 0; i < rows; ++i) {
        MarketListItem row;
        row.ticker = tickerAt(i);
        row.name = u"Cross %1"_s.arg(i);
        row.ask = scaled(108002, 5);
        row.bid = scaled(108000, 5);
        row.pricePrecision = 5;
        logic->rows().upsert(row);
    }
    QuoteListView view(*logic, QuoteRowStyle::v1, [](const MarketListItem &) {});
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    view.resize(430, 800);
    view.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    int announcements = 0;
    QObject::connect(&logic->rows(), &QAbstractItemModel::dataChanged, &view, [&] { ++announcements; });
    qint64 quotes = 0;
    qint64 worst = 0;
    qint64 total = 0;
    qint64 paints = 0;
    qint64 handlingNs = 0;
    qint64 mostPaintsPerFrame = 0;
    qint64 mostPaintsPerDisplayFrame = 0;
    // UI-thread processor time per display frame, over all iterations.
    std::vector<qint64> frameNs;
    for (auto _ : run) {
        std::vector<qint64> announcedAt;
        int last = announcements;
        const int firstPaint = counter.paints;
        QElapsedTimer clock;
        clock.start();
        counter.clock = &clock;
        counter.at.clear();
        counter.inFrame.clear();
        const std::size_t firstFrame = frameNs.size();
        frameNs.resize(firstFrame + std::size_t(runMs / frameMs));
        qint64 sent = 0;
        while (clock.elapsed() < runMs) {
            const qint64 due = clock.elapsed() * quotesPerSecond / 1000;
            const std::size_t frame = firstFrame + std::size_t(std::min(clock.elapsed() / frameMs, runMs / frameMs - 1));
            const qint64 cpuBefore = threadCpuNs();
            QElapsedTimer handling;
            handling.start();
            for (; sent < due; ++sent)
                eventBus().fire(MarketQuoteEvent(quoteAt(quotes + sent)));
            QCoreApplication::processEvents();
            handlingNs += handling.nsecsElapsed();
            frameNs[frame] += threadCpuNs() - cpuBefore;
            if (announcements != last) {
                last = announcements;
                announcedAt.push_back(clock.elapsed());
            }
            QThread::usleep(1000);
        }
        quotes += sent;
        counter.clock = nullptr;
        mostPaintsPerFrame = std::max(mostPaintsPerFrame, mostPerSlot(counter.at, frameMs));
        mostPaintsPerDisplayFrame = std::max(mostPaintsPerDisplayFrame, mostPerSlot(counter.inFrame, 1));
        total += qint64(announcedAt.size());
        paints += counter.paints - firstPaint;
        worst = std::max(worst, mostWithin(announcedAt, windowMs));
    }
    run.counters["quotes_per_s"] = benchmark::Counter(double(quotes), benchmark::Counter::kIsRate);
    run.counters["announcements"] = benchmark::Counter(double(total), benchmark::Counter::kAvgIterations);
    run.counters["paints"] = benchmark::Counter(double(paints), benchmark::Counter::kAvgIterations);
    run.counters["busy_ms"] = benchmark::Counter(double(handlingNs) / 1e6, benchmark::Counter::kAvgIterations);
    run.counters["most_per_200ms"] = double(worst);
    const FrameSpread spread = FrameSpread::of(frameNs, frameNs.size());
    run.counters["frame_mean_ms"] = spread.meanMs;
    run.counters["frame_p99_ms"] = spread.p99Ms;
    run.counters["most_paints_per_frame"] = double(mostPaintsPerFrame);
    run.counters["most_paints_per_display_frame"] = double(mostPaintsPerDisplayFrame);
    std::fprintf(stderr,
                 "quote list: %lld quotes over %d rows, %lld announcements (most %lld per 200 ms), %lld paints, "
                 "%.1f ms handling and painting; per 16 ms frame %.2f ms mean, %.2f ms worst 1%%, %.2f ms worst of UI "
                 "thread, at most %lld paints (%lld in one display frame)\n",
                 static_cast<long long>(quotes), rows, static_cast<long long>(total), static_cast<long long>(worst),
                 static_cast<long long>(paints), double(handlingNs) / 1e6, spread.meanMs, spread.p99Ms, spread.maxMs,
                 static_cast<long long>(mostPaintsPerFrame), static_cast<long long>(mostPaintsPerDisplayFrame));
    DependencyContainer::instance().remove<MarketListLogic>();
    if (worst > 1)
        run.SkipWithError("the list announced twice within 200 ms");
}
BENCHMARK(BM_QuoteListUnderFeed)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return tavrin::runQtBenchmarks<QApplication>(argc, argv); }
