// The market destination's screener (100 rows) and sector heat map (100
// tiles) under a feed of 2,000 quotes a second over their 100 instruments,
// paced on the wall clock in reads of one millisecond and delivered the
// way the market-data handler delivers them: through the event bus.
//
// Each panel may bring its view up to date at most once per 150 ms window
// (the screener's refresh of its rows, the heat map's refresh of its
// tiles); the run fails when either does so twice within 150 ms. The heat
// map's paints, which also draw the frames of its tiles' colour blends,
// are counted beside them. A second
// benchmark times the heat map's treemap of 100 instruments, which must
// stay under 0.2 ms. Counters (and a line per run on stderr) print the
// figures.

#include "app/data/model/market/market_quote_item.h"
#include "app/events/market_events.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_heat_map_view.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_sectors_panel.h"
#include "app/utils/event_bus/event_bus.h"

#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace tavrin;
using namespace Qt::StringLiterals;

// Dealt round robin over the 100 instruments, this gives each of them 20 quotes a second, one
// every 50 ms: about three per instrument fall into one 150 ms window, so a panel has to merge
// them to keep to one refresh.
constexpr int quotesPerSecond = 2000;
constexpr int instruments = 100;
constexpr qint64 runMs = 2000;
constexpr qint64 windowMs = 150;
// The listed rows and the quotes fed to them carry this same code, and both panels are opened on
// MarketType::stock.
constexpr qint64 stockCode = 3;

// Zero-padded to three digits, so 7 gives BN007. The rows, the quotes and the tiles all take their
// tickers from here, which is how a quote finds its row.
QString tickerAt(int i) { return u"BN%1"_s.arg(i, 3, 10, QLatin1Char('0')); }

// One page of the 100 instruments, answered at once.
MarketWatchlistServices instantServices()
{
    MarketWatchlistServices services;
    // The page query is ignored: whatever page is asked for, the same 100 rows come back, with a
    // total equal to their number. The lambda captures nothing, so its coroutine does not depend
    // on the lifetime of the closure.
    services.tickerList = [](PageQuery<TickerListQueryDTO>) -> QCoro::Task<PageResultTotal<TickerListItemDTO>> {
        QList<TickerListItemDTO> items;
        for (int i = 0; i < instruments; ++i) {
            TickerListItemDTO item;
            item.ticker = tickerAt(i);
            item.name = u"Bench %1"_s.arg(i);
            item.market = WireEnum<MarketTypeEnum>(stockCode);
            item.ask = Decimal::fromInt64(100 + i);
            item.bid = Decimal::fromInt64(99 + i);
            // Runs from -5 to 5 and starts over every 11 rows, so rises, falls and zeros are all
            // on show before the first quote.
            item.percent = Decimal::fromInt64(i % 11 - 5);
            items.append(item);
        }
        co_return PageResultTotal<TickerListItemDTO>{instruments, items};
    };
    services.favoriteList = [](TickerFavoriteQueryDTO) -> QCoro::Task<QList<TickerListItemDTO>> { co_return {}; };
    services.syncSubscriptions = [] {};
    services.marketMenu = []() -> std::optional<QStringList> { return QStringList{u"stock"_s}; };
    return services;
}

// 10001 becomes 100.01. mpz_class has no constructor for long long, hence the cast; the largest
// value passed here is 10900, which fits a 32-bit long as well.
Decimal hundredths(qint64 value) { return Decimal::fromScaled(mpz_class(static_cast<long>(value)), 2); }

MarketQuoteItem quoteAt(qint64 n)
{
    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(stockCode);
    quote.ticker = tickerAt(int(n % instruments));
    // An instrument's next quote is 100 further on in n, which moves its bid by 3700 % 900 = 100
    // cents: BN000 goes 100.00, 101.00, up to 108.00, then back to 100.00. No quote repeats the
    // price before it, so each one is a real change.
    const qint64 cents = 10000 + (n * 37) % 900;
    quote.ask = hundredths(cents + 1);
    quote.bid = hundredths(cents);
    quote.change = hundredths((n * 13) % 400 - 200);
    // For one instrument this swings by 7 points at every quote: BN000 alternates between -7.00
    // and 0.00.
    quote.percent = hundredths((n * 7) % 1400 - 700);
    quote.volume = QString::number(1000 + (n * 7919) % 500000);
    quote.quoteVolume = QString::number(100000 + n);
    return quote;
}

void BM_MarketPanelsUnderFeed(benchmark::State &run)
{
    QWidget window;
    // The layout is installed on the window, so the panels added to it become the window's
    // children and are deleted with it.
    auto *row = new QHBoxLayout(&window);
    auto *screener = new MarketScreenerPanel({.symbol = tickerAt(0), .marketType = MarketType::stock},
                                             instantServices());
    auto *sectors = new MarketSectorsPanel({.marketType = MarketType::stock}, instantServices());
    row->addWidget(screener, 3);
    row->addWidget(sectors, 1);
    window.resize(1920, 600);
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Quotes for rows that never loaded would cause no refreshes and the limit would hold for
    // nothing, so the run stops here, before its timed loop.
    if (screener->rows().size() != instruments || sectors->heatMap()->shownTiles().size() != instruments) {
        run.SkipWithError("the panels did not load their 100 instruments");
        return;
    }
    qint64 quotes = 0;
    qint64 worstScreener = 0;
    qint64 worstHeatMap = 0;
    qint64 refreshes = 0;
    qint64 heatRefreshes = 0;
    qint64 paints = 0;
    for (auto _ : run) {
        // The times are relative to this iteration's clock, so they start empty each time; only
        // the worst counts and the totals carry over.
        std::vector<qint64> refreshAt;
        std::vector<qint64> heatRefreshAt;
        int lastRefresh = screener->refreshCount();
        int lastHeatRefresh = sectors->heatMap()->refreshCount();
        const int firstPaint = sectors->heatMap()->paintCount();
        QElapsedTimer clock;
        clock.start();
        qint64 sent = 0;
        while (clock.elapsed() < runMs) {
            // Worked out from the time elapsed, not from the number of turns: at 7 ms 14 quotes
            // are due, and a turn that took 5 ms is followed by a burst of 10. A slow turn
            // therefore does not lower the rate.
            const qint64 due = clock.elapsed() * quotesPerSecond / 1000;
            for (; sent < due; ++sent)
                eventBus().fire(MarketQuoteEvent(quoteAt(quotes + sent)));
            // Runs the panels' timers and paints on this thread; the counts are read right after
            // it.
            QCoreApplication::processEvents();
            if (screener->refreshCount() != lastRefresh) {
                lastRefresh = screener->refreshCount();
                refreshAt.push_back(clock.elapsed());
            }
            if (sectors->heatMap()->refreshCount() != lastHeatRefresh) {
                lastHeatRefresh = sectors->heatMap()->refreshCount();
                heatRefreshAt.push_back(clock.elapsed());
            }
            QThread::usleep(1000);
        }
        // The next iteration carries on from this number, so the sequence of prices does not
        // restart.
        quotes += sent;
        refreshes += qint64(refreshAt.size());
        heatRefreshes += qint64(heatRefreshAt.size());
        // A difference, as the view's count already includes the paints made while the window
        // settled.
        paints += sectors->heatMap()->paintCount() - firstPaint;
        worstScreener = std::max(worstScreener, mostWithin(refreshAt, windowMs));
        worstHeatMap = std::max(worstHeatMap, mostWithin(heatRefreshAt, windowMs));
    }
    run.counters["quotes_per_s"] = benchmark::Counter(double(quotes), benchmark::Counter::kIsRate);
    run.counters["screener_refreshes"] = benchmark::Counter(double(refreshes), benchmark::Counter::kAvgIterations);
    run.counters["heatmap_refreshes"] = benchmark::Counter(double(heatRefreshes), benchmark::Counter::kAvgIterations);
    run.counters["heatmap_paints"] = benchmark::Counter(double(paints), benchmark::Counter::kAvgIterations);
    run.counters["screener_most_per_150ms"] = double(worstScreener);
    run.counters["heatmap_most_per_150ms"] = double(worstHeatMap);
    std::fprintf(stderr,
                 "market panels: %lld quotes, screener %lld refreshes (most %lld per 150 ms), heat map %lld "
                 "refreshes (most %lld per 150 ms) and %lld paints with its colour blends\n",
                 static_cast<long long>(quotes), static_cast<long long>(refreshes),
                 static_cast<long long>(worstScreener), static_cast<long long>(heatRefreshes),
                 static_cast<long long>(worstHeatMap), static_cast<long long>(paints));
    // Checked after the figures are printed, so a failing run still shows them.
    if (worstScreener > 1 || worstHeatMap > 1)
        run.SkipWithError("a panel repainted twice within 150 ms");
}
// The iteration count is fixed because each one lasts 2 s of wall time. The loop mostly sleeps, so
// the quote rate has to be taken over real time, not processor time.
BENCHMARK(BM_MarketPanelsUnderFeed)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_HeatTileLayout100(benchmark::State &run)
{
    QList<MarketHeatItem> items;
    for (int i = 0; i < instruments; ++i) {
        MarketHeatItem item;
        item.ticker = tickerAt(i);
        // Uneven and unsorted volumes: 1000 for the first item, 8919 for the second, 499897 for
        // item 63, then 7816.
        item.volume = double(1000 + (i * 7919) % 500000);
        items.append(item);
    }
    qint64 tiles = 0;
    for (auto _ : run) {
        const QList<HeatTile> laid = heatTileLayout(items, heatMetric::volume, QSizeF(418, 590));
        tiles += laid.size();
        // Keeps the compiler from dropping a layout whose tiles are otherwise only counted.
        benchmark::DoNotOptimize(laid.constData());
    }
    run.counters["tiles"] = benchmark::Counter(double(tiles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeatTileLayout100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return tavrin::runQtBenchmarks<QApplication>(argc, argv); }
