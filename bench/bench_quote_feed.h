#pragma once

// The quote views' feed in the benchmarks: the feed services (the
// process's registry, no sender to resynchronise, an order book on every
// market), the market-data frames the socket sends, and a feed of such
// frames paced on the wall clock through the real handlers.

#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"

#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QThread>

#include <algorithm>
#include <functional>

namespace tavrin {

inline QuoteFeedServices benchQuoteFeed()
{
    QuoteFeedServices services = QuoteFeedServices::app();
    services.syncSubscriptions = [] {};
    services.marketHasDepth = [](MarketType) { return true; };
    return services;
}

// The wire codes of the markets the feeds use.
inline constexpr int benchForexCode = 0;
inline constexpr int benchCryptoCode = 2;

// The n-th quote frame of an instrument: prices move in steps of the
// instrument's scale (forex around 1.08, others around 48,000).
inline QByteArray benchQuoteFrame(int i, const QString &ticker, int marketCode)
{
    const QByteArray time = QByteArray::number(qint64(1704067200000) + i);
    const QByteArray ask = (marketCode == benchForexCode ? "1.0" : "4") + QByteArray::number(8000 + (i * 37) % 900);
    return R"({"action":3,"msgType":0,"msgId":"q)" + QByteArray::number(i) + R"(","content":{"marketType":)"
           + QByteArray::number(marketCode) + R"(,"ticker":")" + ticker.toUtf8() + R"(","time":")" + time
           + R"(","ask":")" + ask + R"(","bid":")" + ask + R"(","close":")" + ask
           + R"(","change":"0.001","percent":"0.12","volume":"100","number":)" + QByteArray::number(i) + "}}";
}

// The n-th order book frame of an instrument: ten levels a side.
inline QByteArray benchDepthFrame(int i, const QString &ticker, int marketCode)
{
    QByteArray asks;
    QByteArray bids;
    const QByteArray lead = marketCode == benchForexCode ? "1.0" : "4";
    for (int level = 0; level < 10; ++level) {
        const QByteArray step = QByteArray::number(10 + level + i % 7);
        asks += QByteArray(level ? "," : "") + R"({"price":")" + lead + QByteArray::number(8500 + level * 3 + i % 5)
                + R"(","volume":")" + step + R"(,000"})";
        bids += QByteArray(level ? "," : "") + R"({"price":")" + lead + QByteArray::number(8490 - level * 3 - i % 5)
                + R"(","volume":")" + step + R"(00"})";
    }
    return R"({"action":3,"msgType":2,"msgId":"d)" + QByteArray::number(i) + R"(","content":{"marketType":)"
           + QByteArray::number(marketCode) + R"(,"ticker":")" + ticker.toUtf8() + R"(","ask":[)" + asks
           + "],\"bid\":[" + bids + "]}}";
}

// Frames at a rate, read in turns of one millisecond of the wall clock the
// way received messages are read: each turn dispatches the frames due by
// its end through the table and lets the event loop deliver and paint;
// then turns without frames let the folded repaints of the last frames
// happen. The UI thread's time of each turn counts in the display frame
// of the wall clock that the turn started in.
struct PacedFeed {
    int framesPerSecond = 0;
    qint64 readEveryUs = 1000;
    qint64 settleMs = 400;
    // Before each turn's event loop (a paint counter's next turn).
    std::function<void()> beforeLoop = [] {};
    // After each turn, with the milliseconds since the feed started.
    std::function<void(qint64 elapsedMs)> afterTurn = [](qint64) {};
    // The time the bench's own checks took so far, left out of the UI time.
    std::function<qint64()> ownNs = [] { return qint64(0); };

    struct Result {
        // Above the feed's length when the UI thread fell behind the feed.
        qint64 feedMs = 0;
        // Reading the frames and queueing their events, summed.
        qint64 dispatchNs = 0;
        // When the turn that read the last frame started.
        qint64 lastFrameMs = 0;
        DisplayFrameTimes times;
        // The display frames the feed itself lasted (the settling not).
        std::size_t feedFrames() const
        {
            return std::min(std::size_t(feedMs / DisplayFrameTimes::frameMs), times.wallNs.size());
        }
    };

    Result run(const QList<QString> &frames, const WsDispatchTable &table) const
    {
        Result result;
        QElapsedTimer wall;
        const auto turn = [&](qsizetype &next, qint64 due) {
            const qint64 startNs = wall.nsecsElapsed();
            const qint64 startCpuNs = threadCpuNs();
            const qint64 ownBefore = ownNs();
            if (next < due && due == frames.size())
                result.lastFrameMs = startNs / 1000000;
            for (; next < due; ++next)
                table.dispatch(frames[next]);
            result.dispatchNs += wall.nsecsElapsed() - startNs;
            beforeLoop();
            QCoreApplication::processEvents();
            const qint64 own = ownNs() - ownBefore;
            result.times.add(startNs, wall.nsecsElapsed() - startNs - own, threadCpuNs() - startCpuNs - own);
            afterTurn(wall.elapsed());
        };
        wall.start();
        qsizetype next = 0;
        qint64 read = 0;
        while (next < frames.size()) {
            const qint64 readUs = read * readEveryUs;
            while (wall.nsecsElapsed() / 1000 < readUs)
                QThread::usleep(std::max<qint64>(1, readUs - wall.nsecsElapsed() / 1000));
            const qint64 due = std::min<qint64>(frames.size(), (readUs + readEveryUs) * framesPerSecond / 1000000);
            turn(next, due);
            ++read;
        }
        result.feedMs = wall.elapsed();
        while (wall.elapsed() < result.feedMs + settleMs) {
            qsizetype none = next;
            turn(none, next);
            QThread::usleep(500);
        }
        return result;
    }
};

// The UI thread's time per display frame of a paced feed, on the wall
// clock and on the processor, added to the figures.
struct UiFrameTimes {
    FrameSpread onWall;
    FrameSpread onCpu;
};

inline UiFrameTimes addUiFrameFigures(BenchFigures &figures, const PacedFeed::Result &fed)
{
    const UiFrameTimes times{FrameSpread::of(fed.times.wallNs, fed.feedFrames()),
                             FrameSpread::of(fed.times.cpuNs, fed.feedFrames())};
    if (fed.feedFrames() > 0) {
        figures.add("ui_ms_per_frame_mean", times.onWall.meanMs);
        figures.worst("ui_ms_per_frame_p99", times.onWall.p99Ms);
        figures.worst("ui_ms_per_frame_max", times.onWall.maxMs);
        figures.add("ui_cpu_ms_per_frame_mean", times.onCpu.meanMs);
        figures.worst("ui_cpu_ms_per_frame_p99", times.onCpu.p99Ms);
        figures.worst("ui_cpu_ms_per_frame_max", times.onCpu.maxMs);
    }
    figures.add("frames_over_4ms", double(times.onWall.over4Ms));
    return times;
}

} // namespace tavrin
