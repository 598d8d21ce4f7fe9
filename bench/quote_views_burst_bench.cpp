// A burst of live market data into the workbench's quote views: 10,000
// quote frames and 1,000 order-book frames of one instrument (a depth frame
// after every tenth quote) go the way received WebSocket messages go -
// the action table, the market-data handler, the event bus - into a shown
// price ladder and a shown time-and-sales list. The event loop turns after
// every `deliverEvery` frames, as after one socket read. The run fails when
// a frame does not reach the views' state or when either view paints more
// often than once per 16 ms display frame of the burst's wall time.
// Counters: ui_us_per_frame is the UI thread's time per market-data frame
// (handling, state, painting); paints are counted per view.

#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/events/market_events.h"
#include "app/modules/home/widgets/ladder/quote_price_ladder.h"
#include "app/modules/home/widgets/tape/quote_time_sales.h"
#include "app/utils/event_bus/event_bus.h"

#include "bench_quote_feed.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace tavrin;

constexpr int quoteCount = 10000;
constexpr int depthEvery = 10;

class PaintCounter : public QObject {
public:
    qint64 paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QByteArray quoteFrame(int i)
{
    const QByteArray time = QByteArray::number(qint64(1704067200000) + i);
    const QByteArray ask = "1.0" + QByteArray::number(8000 + (i * 37) % 900);
    return R"({"action":3,"msgType":0,"msgId":")" + time + R"(","content":{"marketType":0,"ticker":"EURUSD","time":")"
           + time + R"(","ask":")" + ask + R"(","bid":")" + ask + R"(","close":")" + ask
           + R"(","change":"0.001","percent":"0.12","volume":"100","number":)" + QByteArray::number(i) + "}}";
}

QByteArray depthFrame(int i)
{
    QByteArray asks;
    QByteArray bids;
    for (int level = 0; level < 10; ++level) {
        const QByteArray step = QByteArray::number(10 + level + i % 7);
        asks += (level ? "," : "") + QByteArray(R"({"price":"1.0)") + QByteArray::number(8500 + level * 3)
                + R"(","volume":")" + step + R"(,000"})";
        bids += (level ? "," : "") + QByteArray(R"({"price":"1.0)") + QByteArray::number(8490 - level * 3)
                + R"(","volume":")" + step + R"(00"})";
    }
    return R"({"action":3,"msgType":2,"msgId":"d)" + QByteArray::number(i)
           + R"(","content":{"marketType":0,"ticker":"EURUSD","ask":[)" + asks + "],\"bid\":[" + bids + "]}}";
}

void BM_QuoteViewsBurst(benchmark::State &state)
{
    const int deliverEvery = int(state.range(0));
    QList<QString> frames;
    for (int i = 0; i < quoteCount; ++i) {
        frames.append(QString::fromUtf8(quoteFrame(i)));
        if ((i + 1) % depthEvery == 0)
            frames.append(QString::fromUtf8(depthFrame(i)));
    }
    const WsDispatchTable table({{3, &marketDataHandle}}, {{3, &takePlainMarketFrame}});

    qint64 uiNs = 0;
    qint64 frameCount = 0;
    qint64 wallMs = 0;
    qint64 ladderPaints = 0;
    qint64 tapePaints = 0;
    bool allReached = true;
    bool withinFrames = true;
    for (auto _ : state) {
        QuotePriceLadder ladder({MarketType::forex, QStringLiteral("EURUSD")}, nullptr, benchQuoteFeed());
        QuoteTimeSales tape({MarketType::forex, QStringLiteral("EURUSD")}, nullptr, benchQuoteFeed());
        ladder.resize(240, 420);
        tape.resize(240, 420);
        ladder.show();
        tape.show();
        QCoreApplication::processEvents();
        PaintCounter ladderCounter;
        PaintCounter tapeCounter;
        ladder.installEventFilter(&ladderCounter);
        tape.installEventFilter(&tapeCounter);
        qint64 depthsSeen = 0;
        const Subscription depths = eventBus().subscribe<MarketQuoteDepthEvent>([&](const MarketQuoteDepthEvent &) {
            ++depthsSeen;
        });

        QElapsedTimer wall;
        wall.start();
        for (qsizetype i = 0; i < frames.size(); ++i) {
            table.dispatch(frames[i]);
            if ((i + 1) % deliverEvery == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        const qint64 burstMs = wall.elapsed();
        // Let the last folded repaint of the burst happen.
        while (wall.elapsed() < burstMs + 40)
            QCoreApplication::processEvents();
        uiNs += wall.nsecsElapsed();

        frameCount += frames.size();
        wallMs += burstMs;
        ladderPaints += ladderCounter.paints;
        tapePaints += tapeCounter.paints;
        allReached = allReached && ladder.state().ladder().sequence() == quoteCount
                     && tape.state().tape().sequence() == quoteCount && depthsSeen == quoteCount / depthEvery
                     && ladder.state().depth().has_value();
        // One paint per started 16 ms display frame of the burst and the settle time.
        const qint64 allowed = (burstMs + 40) / 16 + 2;
        withinFrames = withinFrames && ladderCounter.paints <= allowed && tapeCounter.paints <= allowed;
    }
    if (!allReached)
        state.SkipWithError("a frame did not reach the views' state");
    else if (!withinFrames)
        state.SkipWithError("a view painted more than once per display frame");
    const double iterations = double(state.iterations());
    state.counters["ui_us_per_frame"] = double(uiNs) / 1000.0 / double(frameCount);
    state.counters["burst_ms"] = double(wallMs) / iterations;
    state.counters["ladder_paints"] = double(ladderPaints) / iterations;
    state.counters["tape_paints"] = double(tapePaints) / iterations;
    state.SetItemsProcessed(frameCount);
}

BENCHMARK(BM_QuoteViewsBurst)
    ->ArgName("deliverEvery")
    ->Arg(1)
    ->Arg(64)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
