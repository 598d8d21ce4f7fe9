// The marketplace catalogue and a listing's detail at 1920 x 1080 against
// the local back end, which serves 1,000 listings (the demo MACD listing
// with its engine record, copied) from a child process, so that its work
// is not the UI thread's:
//  - append: the catalogue pages through 20 pages of 50; each page's
//    UI-thread time from the store's notification of the new page to the
//    new cards laid out and painted (append_ms), and the whole turn the
//    page arrived in, with the answer's decoding (page_turn_ms);
//  - scroll: the 1,000 cards scrolled end to end and back at 40 px a
//    frame; each frame's UI-thread time for the scroll and its paint
//    (frame_ms), a frame at 60 fps having 16.7 ms;
//  - detail: a listing with a 256 KiB backtest record and 200 comments
//    opened from the catalogue, from the call to the page laid out and
//    painted once its visit answered (open_ms); then its "回测结果" and
//    "讨论" tabs shown (tab_ms).
// Each figure: mean, worst 1 % (the 99th percentile) and worst, in ms of
// the UI thread's processor time. Fails (exit 1) when a goal is missed:
// a frame's worst 1 % at 4 ms, an append at 16 ms, an open at 50 ms.

#include "app/localization/key_translator.h"
#include "app/modules/home/widgets/marketplace/market_model_card.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_community.h"
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"
#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/json/json_writer.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "backend/endpoints/marketplace/marketplace_state.h"
#include "backend/server/backend_server.h"

#include "bench_demo_terminal.h"
#include "bench_time_windows.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace tavrin;

constexpr int listingCount = 1000;
constexpr int commentCount = 200;
constexpr int scrollStep = 40;
const QString heavyId = QStringLiteral("bench-heavy");

// A backtest record of about 256 KiB: the demo record, padded with notes.
JsonObject heavyRecord(JsonObject record)
{
    record.insert(QStringLiteral("notes"), QString());
    const qsizetype size = Json::compact(JsonValue(record)).size();
    record.insert(QStringLiteral("notes"), QString(262144 - size, QLatin1Char('n')));
    return record;
}

// The bench's listings and comments in the back end's marketplace.
void growMarketplace(MarketplaceState &market)
{
    const MarketListing model = *market.listing(QStringLiteral("sample-macd"));
    QList<MarketListing> grown;
    for (int i = 0; i < listingCount; ++i) {
        MarketListing copy = model;
        copy.id = i == 0 ? heavyId : QStringLiteral("bench-%1").arg(i, 4, 10, QLatin1Char('0'));
        copy.authorId = QStringLiteral("author-%1").arg(i % 37);
        copy.sourceId = QStringLiteral("bench.") + copy.id;
        copy.installs = listingCount - i;
        for (MarketRelease &release : copy.releases) {
            release.modelId = copy.id;
            release.fields.insert(QStringLiteral("title"), QStringLiteral("MACD 样本 %1").arg(i));
            if (i == 0)
                release.fields.insert(QStringLiteral("backtest"), heavyRecord(release.fields.value(u"backtest").toObject()));
        }
        grown.append(copy);
    }
    market.listings = grown;
    for (int i = 0; i < commentCount; ++i) {
        market.comments.append({QStringLiteral("bench-c%1").arg(i), heavyId, QStringLiteral("author-%1").arg(i % 11),
                                QStringLiteral("第 %1 条讨论：这个参数在 15 分钟线上是否稳定？").arg(i),
                                i % 4 ? std::optional<QString>(QStringLiteral("bench-c%1").arg(i - i % 4)) : std::nullopt,
                                QStringLiteral("2026-01-02T08:%1:00.000Z").arg(i % 60, 2, 10, QLatin1Char('0'))});
    }
}

constexpr char serveOption[] = "--serve-marketplace";

// In the child: the local back end with the bench's marketplace, its port
// on standard output.
int serve(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    BackendServer server;
    growMarketplace(*server.state().marketplace);
    const quint16 port = server.listenOnLoopback();
    std::printf("%u\n", unsigned(port));
    std::fflush(stdout);
    return port == 0 ? 1 : application.exec();
}

void printSpread(const char *name, const std::vector<double> &values)
{
    const Percentiles spread = Percentiles::of(values);
    std::printf("%-14s %5zu samples: mean %7.3f ms, worst 1 %% %7.3f ms, worst %7.3f ms\n", name, values.size(), spread.mean, spread.p99,
                spread.max);
}

// Runs the event loop turn by turn until the condition holds.
bool turnUntil(const std::function<bool()> &done, int limitMs = 60000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Lays out and paints what is pending in the window, now.
void paintNow(QWidget &window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], serveOption) == 0)
        return serve(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-trader-marketplace-pages-bench"));
    QApplication app(argc, argv);
    KeyTranslator::install();
    DirectDesktopHttpOverrides::install();
    QTemporaryDir dir;
    QCoro::waitFor(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("store.json"))));
    // The back end in a process of its own: its work is not the UI thread's.
    QProcess backend;
    backend.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    backend.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(serveOption)});
    if (backend.waitForStarted(30000)) {
        while (!backend.canReadLine() && backend.waitForReadyRead(30000)) {
        }
    }
    const uint port = QString::fromLatin1(backend.readLine()).trimmed().toUInt();
    if (port == 0) {
        std::fprintf(stderr, "marketplace_pages_bench: the back end did not start\n");
        return 1;
    }
    QUrl base(QStringLiteral("http://127.0.0.1:%1/tavrin-bff-app").arg(port));

    std::vector<double> appendMs, pageTurnMs, frameMs, openMs, tabMs;
    for (int round = 0; round < 3; ++round) {
        auto persist = [](JsonObject) -> QCoro::Task<void> { co_return; };
        auto store = std::make_shared<RemoteStrategyMarketplaceStore>(
            std::make_unique<HttpMarketplaceApi>(base, [] { return MarketplaceSession{}; }), persist, JsonValue());
        // Heard before the page hears it: the start of the page's own work
        // in the turn (its first notification there).
        qint64 notifiedNs = 0;
        const Subscription watch = store->subscribe([&] {
            if (notifiedNs == 0)
                notifiedNs = threadCpuNs();
        });
        QWidget window;
        window.resize(1920, 1080);
        QuantModelMarketplace::Options options;
        options.store = store;
        options.onAcquire = [](QString, qint64) -> QCoro::Task<void> { co_return; };
        auto *page = new QuantModelMarketplace(std::move(options), &window);
        page->resize(window.size());
        window.show();
        if (!turnUntil([&] { return page->cards().size() == 50 && !store->loading(); })) {
            std::fprintf(stderr, "marketplace_pages_bench: the first page did not load\n");
            return 1;
        }
        bench::runFor(200);
        auto *loadMore = page->findChild<QPushButton *>(QStringLiteral("marketplace-load-more"));
        while (page->cards().size() < listingCount) {
            const qsizetype before = page->cards().size();
            loadMore->click();
            bool landed = false;
            QElapsedTimer waited;
            waited.start();
            while (!landed && waited.elapsed() < 60000) {
                notifiedNs = 0;
                const qint64 turnStart = threadCpuNs();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                if (page->cards().size() == before)
                    continue;
                landed = true;
                paintNow(window);
                const qint64 end = threadCpuNs();
                appendMs.push_back(double(end - notifiedNs) / 1e6);
                pageTurnMs.push_back(double(end - turnStart) / 1e6);
            }
            if (!landed) {
                std::fprintf(stderr, "marketplace_pages_bench: a page did not come (%lld cards)\n", static_cast<long long>(before));
                return 1;
            }
            bench::runFor(16);
        }

        // End to end and back, a frame at a time.
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("quant-marketplace-scroll"));
        QScrollBar *bar = scroll->verticalScrollBar();
        paintNow(window);
        for (int direction : {1, -1}) {
            while (direction > 0 ? bar->value() < bar->maximum() : bar->value() > 0) {
                const qint64 start = threadCpuNs();
                bar->setValue(bar->value() + direction * scrollStep);
                QCoreApplication::processEvents();
                paintNow(window);
                frameMs.push_back(double(threadCpuNs() - start) / 1e6);
            }
        }

        // The heavy listing, opened and closed again.
        for (int open = 0; open < 20; ++open) {
            const qint64 start = threadCpuNs();
            page->openCommunity(QStringLiteral("detail:") + heavyId);
            // Its visit brings the comments; the page shows them a turn later.
            if (!turnUntil([&] {
                    return page->community() && page->community()->findChild<QWidget *>(QStringLiteral("community-detail-") + heavyId)
                           && !store->loading() && store->comments().size() == commentCount;
                })) {
                std::fprintf(stderr, "marketplace_pages_bench: the listing did not open\n");
                return 1;
            }
            QCoreApplication::processEvents();
            paintNow(window);
            openMs.push_back(double(threadCpuNs() - start) / 1e6);
            for (const char *tab : {"回测结果", "讨论"}) {
                auto *button = page->community()->findChild<QPushButton *>(QStringLiteral("community-tab-") + QString::fromUtf8(tab));
                const qint64 shown = threadCpuNs();
                button->click();
                QCoreApplication::processEvents();
                paintNow(window);
                tabMs.push_back(double(threadCpuNs() - shown) / 1e6);
            }
            auto *tabBack = page->community()->findChild<QPushButton *>(QStringLiteral("community-tab-作品介绍"));
            tabBack->click();
            // Back in the catalogue, which searches again: that search is
            // the catalogue's, not the next opening's.
            page->closeCommunity();
            bench::runFor(30);
            turnUntil([&] { return !store->loading(); });
            bench::runFor(30);
        }
    }
    printSpread("append_ms", appendMs);
    printSpread("page_turn_ms", pageTurnMs);
    printSpread("frame_ms", frameMs);
    printSpread("open_ms", openMs);
    printSpread("tab_ms", tabMs);
    backend.kill();
    backend.waitForFinished(30000);
    const bool met = Percentiles::of(frameMs).p99 < 4 && Percentiles::of(appendMs).max < 16 && Percentiles::of(openMs).max < 50;
    return met ? 0 : 1;
}
