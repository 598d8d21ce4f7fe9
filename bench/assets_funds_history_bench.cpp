// The funds history of a ledger of 10,000 records in the account's coin,
// served by the local back end over loopback HTTP (334 pages of 30), each
// read by the application's envelope reader on a worker as the product
// reads them, and scrolled to its end in steps of one viewport: every turn
// of the event loop is one UI frame, timed from its start to its end (the
// page's appending to the list, the layout and the list's repaint). The
// turn that appends a page is timed apart, also in the UI thread's processor
// time, and also to the list painted once (no forced second paint). The
// back end runs once in this process and once in a child process. Memory
// per row is the growth of the resident set over the rows loaded. Then the
// equity chart of 4,096 points is painted again and again into a
// panel-sized image, first as it stands,
// then after each new point, and last the whole equity panel after each
// pushed profit of a new second, as the product feeds it.

#include "app/data/providers/api_answer_decoding.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_funds_history.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_trend.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include "backend/demo/demo_market.h"
#include "backend/demo/demo_trading_account.h"
#include "backend/server/backend_server.h"

#include "bench_demo_terminal.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QScrollBar>

#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

using namespace tavrin;

constexpr qint64 kRecords = 10000;
constexpr qint64 kUsdt = 100;

double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096 : 0;
}

// The history length that gives the demo ledger exactly kRecords records
// in USDT (the generator splits its trades over both coins).
qint64 historyFor(qint64 wanted)
{
    const DemoMarket market(7);
    const auto usdtRecords = [&](qint64 history) {
        const DemoTradingAccount account = DemoTradingAccount::seeded(1715000000000, market, 0, history);
        return std::count_if(account.records().cbegin(), account.records().cend(),
                             [](const DemoWalletRecord &r) { return r.coinType == kUsdt; });
    };
    qint64 low = wanted - usdtRecords(0);
    qint64 high = low * 2;
    while (low < high) {
        const qint64 middle = (low + high) / 2;
        if (usdtRecords(middle) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The back end with the long ledger and the demo user's bearer token. In
// this process its answers are built on the view's own thread, between the
// frames timed; in a child process, as `make run` starts it, they are not.
struct LedgerServer {
    std::optional<BackendServer> local;
    std::optional<bench::BackendProcess> child;
    QNetworkAccessManager network;
    QByteArray bearer;
    QUrl origin;

    explicit LedgerServer(bool inChild)
    {
        if (inChild) {
            child.emplace(0, historyFor(kRecords));
            origin = child->origin();
        } else {
            local.emplace(settings());
            local->listenOnLoopback(0);
            origin = local->origin();
        }
        const BackendSettings &served = inChild ? child->settings() : local->settings();
        const QByteArray form = "grant_type=password&username="
                                + QUrl::toPercentEncoding(served.demoUser.username)
                                + "&password=" + QUrl::toPercentEncoding(served.demoUser.password);
        QNetworkRequest request(origin.resolved(QUrl(QStringLiteral("/tavrin-auth/oauth2/token"))));
        request.setRawHeader("Authorization", "Basic " + served.basicAuthToken().toLatin1());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = network.post(request, form);
        QCoro::waitFor(qCoro(reply).waitForFinished());
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        const JsonValue answer = Json::parse(bytes);
        if (answer.toObject().value(u"data").toObject().value(u"access_token").toString().isEmpty())
            std::fprintf(stderr, "the demo user cannot sign in: %s\n", bytes.left(300).constData());
        bearer = "Bearer " + answer.toObject().value(u"data").toObject().value(u"access_token").toString().toLatin1();
    }

    static BackendSettings settings()
    {
        BackendSettings settings = BackendSettings::inProcess();
        settings.demoLedgerHistory = historyFor(kRecords);
        return settings;
    }

    template <typename Data>
    QCoro::Task<ApiBaseResponseModel<Data>> post(QString action, JsonObject body)
    {
        QNetworkRequest request(origin.resolved(QUrl(QStringLiteral("/tavrin-bff-app/app-api/v1/") + action)));
        request.setRawHeader("Authorization", bearer);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = network.post(request, Json::compact(JsonValue(body)));
        co_await qCoro(reply).waitForFinished();
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        // Read on a worker, as the product reads the pages. The future and
        // the answer are named: GCC 12 frees a co_await's temporary in a
        // co_return twice.
        QFuture<ApiBaseResponseModel<Data>> reading =
            QtConcurrent::run([bytes] { return Envelope::decode<Data>(Json::parse(bytes)); });
        ApiBaseResponseModel<Data> answer = co_await reading;
        co_return answer;
    }

    FundsHistoryServices services()
    {
        FundsHistoryServices services;
        services.page = [this](PageQuery<TransferQueryDTO> query) {
            return post<PageResultTotal<TransferRecordItemVO>>(QStringLiteral("fund/get-wallet-record"), query.toJson());
        };
        services.summary = [this](TransferQueryDTO query) {
            return post<HistoryStatDTO>(QStringLiteral("fund/get-wallet-record-stat"), query.toJson());
        };
        return services;
    }
};

// Counts a view's paints.
struct ViewportPaints : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

void BM_FundsHistoryScrolledToTheEnd(benchmark::State &state)
{
    LedgerServer ledger(state.range(0) != 0);
    BenchFigures figures{state};
    for (auto _ : state) {
        const double before = residentBytes();
        AssetsFundsHistory view(ledger.services());
        view.resize(1280, 800);
        view.show();
        QElapsedTimer wall;
        wall.start();
        std::vector<double> frames;
        std::vector<double> appends;
        // The appending turns in the UI thread's processor time: under load
        // a turn's wall time also holds the time the thread waited for a core.
        std::vector<double> appendsOnProcessor;
        // The appending turns timed to the list painted once: the paint the
        // turn's own events bring, or one forced when they bring none. The
        // first form (above) forces a paint after every turn, so a turn
        // whose events had painted the list paid for a second paint the
        // product never makes; it is still given, from the same turns.
        std::vector<double> appendsPaintedOnce;
        std::vector<double> appendsPaintedOnceOnProcessor;
        ViewportPaints paints;
        view.list()->viewport()->installEventFilter(&paints);
        QScrollBar *bar = view.list()->verticalScrollBar();
        while ((!view.state().reachedEnd() || view.state().loadingMore()) && !view.state().errorText()
               && wall.elapsed() < 600000) {
            const qsizetype rows = view.state().records().size();
            const qint64 startCpuNs = threadCpuNs();
            QElapsedTimer frame;
            frame.start();
            const int paintedBefore = paints.count;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const bool painted = paints.count != paintedBefore;
            if (!painted)
                view.list()->viewport()->repaint();
            const double paintedOnceMs = double(frame.nsecsElapsed()) / 1e6;
            const double paintedOnceCpuMs = double(threadCpuNs() - startCpuNs) / 1e6;
            if (painted)
                view.list()->viewport()->repaint();
            const double ms = double(frame.nsecsElapsed()) / 1e6;
            if (view.state().records().size() != rows) {
                appends.push_back(ms);
                appendsOnProcessor.push_back(double(threadCpuNs() - startCpuNs) / 1e6);
                appendsPaintedOnce.push_back(paintedOnceMs);
                appendsPaintedOnceOnProcessor.push_back(paintedOnceCpuMs);
            } else {
                frames.push_back(ms);
            }
            // The user scrolls one viewport on.
            bar->setValue(std::min(bar->maximum(), bar->value() + view.list()->viewport()->height()));
        }
        const double rows = double(view.state().records().size());
        const double grown = residentBytes() - before;
        if (qint64(rows) != kRecords || view.state().page() != 335)
            state.SkipWithError("the history did not reach the ledger's end");
        std::sort(frames.begin(), frames.end());
        std::sort(appends.begin(), appends.end());
        std::sort(appendsOnProcessor.begin(), appendsOnProcessor.end());
        std::sort(appendsPaintedOnce.begin(), appendsPaintedOnce.end());
        std::sort(appendsPaintedOnceOnProcessor.begin(), appendsPaintedOnceOnProcessor.end());
        const auto mean = [](const std::vector<double> &v) {
            double sum = 0;
            for (double x : v)
                sum += x;
            return v.empty() ? 0 : sum / double(v.size());
        };
        const auto worstPercent = [](const std::vector<double> &v) {
            if (v.empty())
                return 0.0;
            const size_t from = v.size() - std::max<size_t>(1, v.size() / 100);
            double sum = 0;
            for (size_t i = from; i < v.size(); ++i)
                sum += v[i];
            return sum / double(v.size() - from);
        };
        figures.add("rows", rows);
        figures.add("pages", double(view.state().page() - 1));
        figures.add("frame_mean_ms", mean(frames));
        figures.add("frame_worst1pct_ms", worstPercent(frames));
        figures.worst("frame_max_ms", frames.empty() ? 0 : frames.back());
        figures.add("append_mean_ms", mean(appends));
        figures.add("append_worst1pct_ms", worstPercent(appends));
        figures.worst("append_max_ms", appends.empty() ? 0 : appends.back());
        figures.add("append_cpu_mean_ms", mean(appendsOnProcessor));
        figures.add("append_cpu_worst1pct_ms", worstPercent(appendsOnProcessor));
        figures.worst("append_cpu_max_ms", appendsOnProcessor.empty() ? 0 : appendsOnProcessor.back());
        figures.add("append_painted_once_mean_ms", mean(appendsPaintedOnce));
        figures.add("append_painted_once_worst1pct_ms", worstPercent(appendsPaintedOnce));
        figures.worst("append_painted_once_max_ms", appendsPaintedOnce.empty() ? 0 : appendsPaintedOnce.back());
        figures.worst("append_painted_once_cpu_max_ms",
                      appendsPaintedOnceOnProcessor.empty() ? 0 : appendsPaintedOnceOnProcessor.back());
        figures.add("bytes_per_row", grown / std::max(1.0, rows));
    }
    figures.finish();
}
// 0: the back end in this process; 1: in a child process.
BENCHMARK(BM_FundsHistoryScrolledToTheEnd)->ArgName("child_backend")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A random walk of 4,096 equities a second apart, from the given second on.
QList<AssetsTrendPoint> trendWalk(int from)
{
    QList<AssetsTrendPoint> points;
    qint64 walk = 0;
    quint32 seed = 3;
    for (int i = 0; i < 4096 + from; ++i) {
        seed = seed * 1103515245u + 12345u;
        walk += qint64((seed >> 16) % 2001) - 1000;
        if (i >= from)
            points.append({1715000000000 + i * 1000LL,
                           Money(Decimal::fromInt64(100000) + Decimal::fromScaled(mpz_class(static_cast<long>(walk)), 2),
                                 Coin(QStringLiteral("USDT")))});
    }
    return points;
}

void reportPaints(benchmark::State &state, std::vector<double> paints)
{
    std::sort(paints.begin(), paints.end());
    double sum = 0;
    for (double x : paints)
        sum += x;
    const size_t from = paints.size() - std::max<size_t>(1, paints.size() / 100);
    double worst = 0;
    for (size_t i = from; i < paints.size(); ++i)
        worst += paints[i];
    state.counters["paint_mean_ms"] = sum / double(paints.size());
    state.counters["paint_worst1pct_ms"] = worst / double(paints.size() - from);
}

void BM_TrendOf4096PointsRepaints(benchmark::State &state)
{
    // In the product the window has drawn text long before a chart paints:
    // a chart of other points is drawn first, so that the process's first
    // use of its fonts is not timed as this chart's first paint.
    {
        AssetsTrendChart other(trendWalk(5), QStringLiteral("USDT"));
        other.resize(300, 200);
        QImage otherImage(other.size(), QImage::Format_ARGB32_Premultiplied);
        other.render(&otherImage);
    }
    AssetsTrendChart chart(trendWalk(0), QStringLiteral("USDT"));
    chart.resize(560, 220);
    chart.pointAt(QPointF(300, 100));
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> paints;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QElapsedTimer timer;
        timer.start();
        chart.render(&image);
        paints.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The first paint lays the chart out and draws its layer.
    state.counters["first_paint_ms"] = paints.front();
    reportPaints(state, std::move(paints));
}
BENCHMARK(BM_TrendOf4096PointsRepaints)->Iterations(300)->Unit(benchmark::kMillisecond);

// The chart as the product repaints it once a second: a new point came
// (the oldest went), so the whole chart is laid out and drawn again.
void BM_TrendOf4096PointsAfterANewPoint(benchmark::State &state)
{
    std::vector<QList<AssetsTrendPoint>> series;
    for (int second = 0; second < 301; ++second)
        series.push_back(trendWalk(second));
    AssetsTrendChart chart(series.front(), QStringLiteral("USDT"));
    chart.resize(560, 220);
    chart.pointAt(QPointF(300, 100));
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    chart.render(&image);
    std::vector<double> paints;
    std::size_t next = 1;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QElapsedTimer timer;
        timer.start();
        chart.setPoints(series.at(next++ % series.size()), QStringLiteral("USDT"));
        chart.render(&image);
        paints.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    reportPaints(state, std::move(paints));
}
BENCHMARK(BM_TrendOf4096PointsAfterANewPoint)->Iterations(300)->Unit(benchmark::kMillisecond);

// The panel as the product feeds it once a second: a pushed floating
// profit of a new second goes to the equity controller, which tells the
// panel (its header, range menu and chart), and the chart is drawn.
void BM_TrendPanelAfterAPushedProfit(benchmark::State &state)
{
    VirtualClock clock;
    AssetsTrendController trend(&clock);
    auto wallet = std::make_shared<WalletDetailVO>();
    wallet->walletNumber = QStringLiteral("A1");
    wallet->amount = Money(Decimal::fromInt64(100000), Coin::usdt());
    wallet->floatingPnl = Money::zero(Coin::usdt());
    trend.acceptSnapshot(wallet, trend.beginRefresh());
    qint64 walk = 0;
    quint32 seed = 3;
    const auto push = [&] {
        seed = seed * 1103515245u + 12345u;
        walk += qint64((seed >> 16) % 2001) - 1000;
        auto floating = std::make_shared<WsProfitFloatResponse>();
        floating->usdtFloat = Money(Decimal::fromScaled(mpz_class(static_cast<long>(walk)), 2), Coin::usdt());
        clock.advanceBy(std::chrono::seconds(1));
        trend.acceptFloating(std::move(floating));
    };
    for (qsizetype i = 0; i < AssetsTrendController::maximumPoints; ++i)
        push();
    FullDesktopAssetsTrend panel(trend, {}, QStringLiteral("USDT"));
    panel.resize(600, 300);
    panel.show();
    QCoreApplication::processEvents();
    AssetsTrendChart *chart = panel.chart();
    if (!chart) {
        state.SkipWithError("the panel shows no chart");
        return;
    }
    QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
    chart->render(&image);
    std::vector<double> paints;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QElapsedTimer timer;
        timer.start();
        push();
        chart->render(&image);
        paints.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    reportPaints(state, std::move(paints));
}
BENCHMARK(BM_TrendPanelAfterAPushedProfit)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> served = tavrin::bench::BackendProcess::serveIfAsked(argc, argv))
        return *served;
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
