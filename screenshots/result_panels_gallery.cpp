/*
 * Runs a small example strategy through the bundled engine and pictures the panels that show its
 * results and its execution. The draft in kDraft is restored, wrapped into requests and sent with
 * generated minute bars to a service; the ids of the finished runs are kept in a static ResultRuns
 * which the pages share. The first page that needs them pays for the runs, and later pages reuse
 * them. Result pages show a finished run through a controller of their own, while execution pages
 * publish a service in the application binding before they build their panels. The running page
 * uses a separate service, so its live run stays out of the result pages' history.
 */
#include "screenshots/result_panels_gallery.h"

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/ziv/results/ziv_composition_execution.h"
#include "app/quant/ziv/results/ziv_composition_results.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/quant/ziv/ziv_frozen_input.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/json/json_parser.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/gallery_parts.h"
#include "screenshots/surface_pictures.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// The example EMA cross draft at periods a short run warms up.
constexpr char kDraft[] = R"json({"format":"desk.strategy-composition","version":3,"projectId":"project_example","context":{"accountMode":"cash","capitalModel":"cash","leverage":"1","entryPercent":"10","positionMode":"net","symbol":"BTCUSDT","productScope":"any","timeframe":"1m","trigger":"bar_close","initialCash":"100000.00","feeBps":"10","slippageBps":"10","dataset":"","start":"","end":"","warmupBars":"0","stopLoss":"","takeProfit":"","trainingDataset":"","validationDataset":"","maxTrials":"100","objective":"total_return","direction":"maximize","searchMethod":"grid"},"parameters":[{"id":"fast_period","label":"快线周期","type":"integer","value":"3","minimum":"1","maximum":"100","step":"1","optimize":true},{"id":"slow_period","label":"慢线周期","type":"integer","value":"7","minimum":"1","maximum":"250","step":"1","optimize":true}],"functions":[],"nodes":[{"id":"bars","kind":"bars","label":"K线数据","settings":{"symbol":"","timeframe":"","dataset":"","trainingDataset":"","validationDataset":"","alignment":"latest_closed","maxAgeSeconds":"86400"},"literals":{}},{"id":"fast","kind":"ema","label":"EMA 快线","settings":{"period":"$fast_period","label":"EMA 快线"},"literals":{}},{"id":"slow","kind":"ema","label":"EMA 慢线","settings":{"period":"$slow_period","label":"EMA 慢线"},"literals":{}},{"id":"up","kind":"crossUp","label":"上穿","settings":{"type":"price"},"literals":{}},{"id":"down","kind":"crossDown","label":"下穿","settings":{"type":"price"},"literals":{}},{"id":"entry","kind":"entry","label":"开仓 / 加仓","settings":{"symbol":"","side":"long","orderType":"market","limitPrice":"1","stopPrice":"1","timeInForce":"GTC","validBars":"1","orderTag":"","triggerMode":"rising_edge","entryMode":"open","maxAdds":"3","quantity":"1.000","cashCap":"1000.00","stopLossMode":"none","stopLossValue":"2","takeProfitMode":"none","takeProfitValue":"4","trailingMode":"none","trailingValue":"2"},"literals":{}},{"id":"exit","kind":"exit","label":"平仓 / 减仓","settings":{"symbol":"","side":"long","orderType":"market","limitPrice":"1","stopPrice":"1","timeInForce":"GTC","validBars":"1","orderTag":"","triggerMode":"rising_edge","closeMode":"all","quantity":"1","closePercent":"50"},"literals":{}}],"wires":[{"from":"bars","output":"close","to":"fast","input":"price"},{"from":"bars","output":"close","to":"slow","input":"price"},{"from":"fast","output":"value","to":"up","input":"a"},{"from":"slow","output":"value","to":"up","input":"b"},{"from":"fast","output":"value","to":"down","input":"a"},{"from":"slow","output":"value","to":"down","input":"b"},{"from":"up","output":"result","to":"entry","input":"condition"},{"from":"down","output":"result","to":"exit","input":"condition"}],"revision":1,"savedRevision":0,"selected":"fast","positions":{"bars":{"x":40.0,"y":140.0},"fast":{"x":340.0,"y":50.0},"slow":{"x":340.0,"y":290.0},"up":{"x":650.0,"y":50.0},"down":{"x":650.0,"y":290.0},"entry":{"x":960.0,"y":50.0},"exit":{"x":960.0,"y":290.0}},"sourceBuffer":"","sourceEdited":false,"sourceError":""})json";

// The part that run and optimisation requests have in common; `format` tells them apart. The
// decision clock names the same symbol and timeframe as the rows of wavesInput, and the two must
// change together. Callers add keys to the result or replace them, as runBoth does with projectId.
JsonObject envelope(const StrategyComposition &draft, const char *format)
{
    return JsonObject{{u"format"_s, QString::fromLatin1(format)}, {u"version"_s, 2}, {u"projectId"_s, draft.projectId()},
                      {u"revision"_s, draft.revision()}, {u"strategy"_s, draft.semantic()},
                      {u"decisionClock"_s, JsonObject{{u"symbol"_s, u"BTCUSDT"_s}, {u"timeframe"_s, u"1m"_s},
                                                      {u"dataset"_s, u""_s}, {u"trigger"_s, u"bar_close"_s}}},
                      {u"dataBindings"_s, JsonArray()}, {u"compiledFunctions"_s, JsonObject()},
                      {u"policies"_s, JsonArray{u"entry"_s, u"exit"_s}}, {u"backendStatus"_s, u"awaiting_adapter"_s},
                      {u"requiredCapabilities"_s, JsonArray{u"desk.order-trigger/1"_s}}};
}

// Numbers travel as strings, as in the draft's own parameters, and the starting value is the lower
// bound. The label is read as UTF-8 because it holds Chinese text; the other arguments must be
// plain Latin-1.
JsonObject dimension(const char *id, const char *label, const char *low, const char *high, const char *step)
{
    return JsonObject{{u"id"_s, QString::fromLatin1(id)}, {u"label"_s, QString::fromUtf8(label)}, {u"type"_s, u"integer"_s},
                      {u"value"_s, QString::fromLatin1(low)}, {u"minimum"_s, QString::fromLatin1(low)},
                      {u"maximum"_s, QString::fromLatin1(high)}, {u"step"_s, QString::fromLatin1(step)},
                      {u"optimize"_s, true}};
}

// Minute bars of two overlapping waves.
JsonObject wavesInput(int bars)
{
    QString csv = u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"_s;
    // A fixed UTC start makes the bars the same on every run and lets stamp write a literal Z. Bar
    // 0 opens at 2024-01-01T00:00:00Z and closes at 00:01:00Z, where bar 1 opens.
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    const auto stamp = [&](int minute) { return start.addSecs(qint64(minute) * 60).toString(u"yyyy-MM-ddTHH:mm:ss'Z'"_s); };
    for (int i = 0; i < bars; ++i) {
        // The waves repeat about every 57 and 195 bars, so 480 bars hold some eight short swings
        // for the averages to cross on, over a slow rise of 0.02 a bar. Bar 0 costs 100.00; bar 9
        // costs 100 + 6.73 + 1.43 + 0.18, which rounds to 108.34. The divisors must stay floating
        // point, or the price would move in stairs.
        const double price = 100 + 8 * std::sin(i / 9.0) + 5 * std::sin(i / 31.0) + 0.02 * i;
        const QString text = QString::number(std::round(price * 100) / 100, 'f', 2);
        csv += u"BTCUSDT,1m,"_s + stamp(i) + u',' + stamp(i + 1);
        // Open, high, low and close are all the same price, so a bar has no range of its own.
        for (int n = 0; n < 4; ++n)
            csv += u',' + text;
        csv += u",10,true\n"_s;
    }
    return zivRunInput(JsonObject{{u"id"_s, u"main"_s}, {u"csv"_s, csv}});
}

// The pictures' engine service, its draft and its two finished runs.
struct ResultRuns {
    // Declared before the service so that it is destroyed after it: the service stores its runs in
    // this directory.
    QTemporaryDir host;
    std::shared_ptr<ZivApplicationService> service;
    // The result and execution panels hold a bare pointer to this draft, so it has to outlive
    // every page.
    std::unique_ptr<StrategyComposition> draft;
    // Ids of the runs as the service gave them; each is empty until its run has ended.
    QString backtest;
    QString sweep;
    // Set after the last of the runs, so pages that test it never see a half-filled set.
    bool ready = false;
};

// The grid over both periods, as the editor's optimisation asks for it.
JsonObject sweepRequest(const StrategyComposition &draft)
{
    // The grid has 7 fast periods (3 to 9) and 6 slow ones (12, 16, 20, 24, 28, 32), so 42 trials,
    // which fits under the limit of 100. The ranges do not meet, so the fast period is below the
    // slow one in each trial.
    JsonObject sweep = envelope(draft, "desk.strategy-optimization-request");
    sweep.insert(u"dimensions"_s, JsonArray{dimension("fast_period", "快线周期", "3", "9", "1"),
                                            dimension("slow_period", "慢线周期", "12", "32", "4")});
    sweep.insert(u"maxTrials"_s, u"100"_s);
    sweep.insert(u"objective"_s, JsonObject{{u"metric"_s, u"total_return"_s}, {u"direction"_s, u"maximize"_s}});
    sweep.insert(u"searchMethod"_s, u"grid"_s);
    return sweep;
}

// The runs go one after another on one service. `runs` is a bare pointer used after each
// suspension, so it must outlive the task; the static in resultRuns does.
QCoro::Task<void> runBoth(ResultRuns *runs)
{
    JsonObject plain = envelope(*runs->draft, "desk.strategy-run-request");
    JsonObject plainInput = wavesInput(480);
    JsonObject plainRun{{u"name"_s, u"EMA 回测"_s}};
    co_await runs->service->runBacktest(std::move(plain), std::move(plainInput), std::move(plainRun));
    // Read before the next run starts, because the live run is then a different one.
    runs->backtest = runs->service->liveRun()->value(u"id").toString();
    JsonObject sweep = sweepRequest(*runs->draft);
    // An optimisation takes its bars under a "training" key, whereas a plain run takes them
    // directly.
    JsonObject sweepInput{{u"training"_s, wavesInput(480)}};
    JsonObject sweepRun{{u"name"_s, u"EMA 参数优化"_s}};
    co_await runs->service->runBacktest(std::move(sweep), std::move(sweepInput), std::move(sweepRun));
    runs->sweep = runs->service->liveRun()->value(u"id").toString();
    // A last run of another project: the service's live run then belongs to
    // no page, so no history load moves a page off the run it shows.
    JsonObject other = envelope(*runs->draft, "desk.strategy-run-request");
    // insert replaces the projectId that envelope took from the draft.
    other.insert(u"projectId"_s, u"project_gallery_other"_s);
    JsonObject otherInput = wavesInput(60);
    co_await runs->service->runBacktest(std::move(other), std::move(otherInput), JsonObject());
    runs->ready = true;
}

// A service of the bundled engine storing its runs under `host`; none
// when the bundle is missing.
std::shared_ptr<ZivApplicationService> bundledService(const QString &host)
{
    try {
        // The bundle is looked for beside the directory of the executable. An exception from
        // reading its manifest or from creating the service ends as a null service, which callers
        // have to test for.
        const ZivBundleLayout layout = ZivBundleLayout::forRoot(QCoreApplication::applicationDirPath() + u"/../bundle"_s);
        return ZivApplicationService::create(layout, ZivBundleManifest::read(layout.manifestPath), ZivRunStorage{host, {}});
    } catch (const std::exception &) {
        return nullptr;
    }
}

ResultRuns &resultRuns()
{
    static ResultRuns runs;
    // The guard is the draft and not `ready`, so the runs are tried once per process. After a
    // missing bundle or a wait that ran out, later calls return at once instead of waiting another
    // 90 seconds.
    if (!runs.draft) {
        // The size less one leaves out the literal's closing zero byte, which is not part of the
        // JSON.
        runs.draft = std::make_unique<StrategyComposition>(StrategyComposition::restore(
            Json::parse(QByteArrayView(kDraft, qsizetype(sizeof(kDraft) - 1))).asObject()));
        runs.service = bundledService(runs.host.path());
        if (runs.service)
            waitAtMost(runBoth(&runs), std::chrono::seconds(90));
    }
    return runs;
}

// One controller per page, showing the run it names.
std::shared_ptr<ZivProjectResultsController> controllerFor(ResultRuns &runs, const QString &run)
{
    // Each page gets a controller of its own, so picking a run for one page does not change what
    // another shows.
    auto controller = std::make_shared<ZivProjectResultsController>(runs.draft->projectId(), runs.service);
    // Its first listing ends before the pick, so that the pick is what shows.
    waitAtMost(controller->refresh(true), std::chrono::seconds(30));
    waitAtMost(controller->selectRun(run), std::chrono::seconds(30));
    return controller;
}

// A page of result panels, two by two, over one run.
std::unique_ptr<QWidget> resultsPage(bool optimisation, const QStringList &sections)
{
    ResultRuns &runs = resultRuns();
    auto page = std::make_unique<GalleryPage>();
    auto *grid = new QGridLayout(page.get());
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(10);
    // Without finished runs the page says so in a label, and no controller or panel is made.
    if (!runs.ready) {
        grid->addWidget(new QLabel(u"The engine did not finish the runs"_s, page.get()), 0, 0);
        return page;
    }
    const std::shared_ptr<ZivProjectResultsController> controller =
        controllerFor(runs, optimisation ? runs.sweep : runs.backtest);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        auto *card = new GalleryCard(page.get());
        // The panel gets bare pointers: the draft lives in the static runs, and the controller is
        // held by the keeper below.
        auto *panel = new ZivCompositionResults({runs.draft.get(), controller.get(), sections.at(i)}, card);
        card->add(panel);
        // Fills row by row: section 0 goes to row 0, column 0, and section 3 to row 1, column 1.
        grid->addWidget(card, int(i / 2), int(i % 2));
    }
    // The page keeps its controller; made after the panels, it goes after them.
    auto *keeper = new QObject(page.get());
    // The empty lambda matters for its capture alone: the connection holds a share of the
    // controller and drops it when the keeper is destroyed.
    QObject::connect(keeper, &QObject::destroyed, keeper, [controller] {});
    return page;
}

// The execution panel for a backtest, an optimisation and a playback over
// the given service (none: not ready), which stays published while the
// page is shown.
std::unique_ptr<QWidget> executionPage(std::shared_ptr<ZivApplicationService> service)
{
    ResultRuns &runs = resultRuns();
    // Published before the panels are made, so that they find this service in the binding from the
    // start. A null service leaves the binding empty, which gives the unready picture.
    ZivApplicationBinding::publish(service);
    auto page = std::make_unique<GalleryPage>();
    auto *grid = new QGridLayout(page.get());
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(10);
    // The two flags choose what a panel runs: neither for the backtest, optimize for the
    // optimisation, play for the playback.
    const auto add = [&](int column, bool optimize, bool play) {
        auto *card = new GalleryCard(page.get());
        card->add(new ZivCompositionExecution({runs.draft.get(), u"EMA"_s, optimize, play, {}, {}}, card));
        grid->addWidget(card, 0, column);
    };
    add(0, false, false);
    add(1, true, false);
    add(2, false, true);
    // The empty second row takes the spare height, which keeps the cards at the top.
    grid->setRowStretch(1, 1);
    auto *keeper = new QObject(page.get());
    // A page gone late (a deferred delete while the next screen is being
    // made) must not take away the service that screen published.
    QObject::connect(keeper, &QObject::destroyed, [published = std::weak_ptr(service)] {
        // Withdraws the service only if it is still the published one. The weak pointer lets the
        // connection compare without keeping the service alive.
        if (ZivApplicationBinding::service() == published.lock())
            ZivApplicationBinding::publish(nullptr);
    });
    return page;
}

// Every execution panel of the page pressed in turn: the first preflights
// while the fresh service connects to the engine, and the others, pressed
// during that connection, stay disabled.
QWidget *executionPreflighting(QWidget &shown)
{
    // The page is handed back without turning the event loop here, so the picture catches the
    // panels before the preflight can move on.
    for (ZivCompositionExecution *panel : shown.findChildren<ZivCompositionExecution *>())
        panel->start();
    return &shown;
}

// A service of its own, so that no picture's run enters the result pages'
// history, playing a run of the draft's project bar by bar: the run stays
// live for minutes, so every panel of that project shows it running. The
// page stops it when it closes.
struct PlayedRun {
    // Comes before the service for the same reason as in ResultRuns: the directory must go last.
    QTemporaryDir host;
    std::shared_ptr<ZivApplicationService> service;
};

PlayedRun &playedRun()
{
    static PlayedRun played;
    // Here the service itself is the guard, so a failed creation is tried again on the next call.
    if (!played.service)
        played.service = bundledService(played.host.path());
    return played;
}

bool playing(const ZivApplicationService &service)
{
    // A live run in another phase, such as one still being prepared, does not count as playing.
    return service.liveRun() && service.liveRun()->value(u"phase").toString() == u"playing";
}

std::unique_ptr<QWidget> runningExecutionPage()
{
    // Fetched first because the draft and `ready` come from here; on the first call this waits for
    // the result runs to end.
    const ResultRuns &runs = resultRuns();
    const std::shared_ptr<ZivApplicationService> service = playedRun().service;
    // Starts nothing when the service is missing, the result runs are not ready, or a run is
    // already playing; the page is still built in each case.
    if (service && runs.ready && !playing(*service)) {
        JsonObject request = envelope(*runs.draft, "desk.strategy-run-request");
        JsonObject run{{u"project"_s, JsonObject{{u"project_id"_s, runs.draft->projectId()}, {u"name"_s, u"EMA"_s}}},
                       {u"name"_s, u"EMA 回放"_s}};
        // The coroutine takes its values as parameters, which are kept in its frame. Captures
        // would live in the lambda object, which is gone while the detached task still runs.
        startDetached([](std::shared_ptr<ZivApplicationService> on, JsonObject request, JsonObject run) -> QCoro::Task<void> {
            try {
                co_await on->playBacktest(std::move(request), wavesInput(480), std::move(run));
            } catch (const std::exception &) {
                // A stopped or failed run is the service's to tell.
            }
        }(service, std::move(request), std::move(run)), u"a pictured run"_s);
        QElapsedTimer waited;
        waited.start();
        // Waits for the run to reach its playing phase, so that the panels are built over a live
        // run. After 30 seconds the page is made regardless.
        while (!playing(*service) && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    std::unique_ptr<QWidget> page = executionPage(service);
    auto *stopper = new QObject(page.get());
    // Made after the keeper in executionPage and so destroyed after it: the binding is withdrawn
    // first, then the run is stopped. The capture keeps the service alive until the stop has ended
    // or 30 seconds have passed.
    QObject::connect(stopper, &QObject::destroyed, [service] {
        if (service && service->liveRun())
            waitAtMost(service->stop(), std::chrono::seconds(30));
    });
    return page;
}

// The running page once every panel has rebuilt for the live run.
QWidget *executionRunning(QWidget &shown)
{
    QElapsedTimer waited;
    waited.start();
    // Looks the panels and their phase widgets up afresh on each turn, because a rebuild replaces
    // a panel's children and kept pointers would dangle. With no panels at all the test is true at
    // once.
    const auto shownRunning = [&] {
        const QList<ZivCompositionExecution *> panels = shown.findChildren<ZivCompositionExecution *>();
        return std::all_of(panels.begin(), panels.end(), [](const ZivCompositionExecution *panel) {
            return panel->findChild<QWidget *>(u"composition-native-phase"_s) != nullptr;
        });
    };
    // After 20 seconds the page is pictured as it stands, even if a panel has not rebuilt.
    while (!shownRunning() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return &shown;
}

} // namespace

// Restores a new draft at each call, owned by the caller. It is independent of the shared one in
// resultRuns, so changing it touches no result page and asking for it starts no engine run.
std::unique_ptr<StrategyComposition> resultGalleryDraft()
{
    return std::make_unique<StrategyComposition>(
        StrategyComposition::restore(Json::parse(QByteArrayView(kDraft, qsizetype(sizeof(kDraft) - 1))).asObject()));
}

// Gives the plain run request, not the optimisation one, from the same envelope the pictures' runs
// use.
JsonObject resultGalleryRequest(const StrategyComposition &draft)
{
    return envelope(draft, "desk.strategy-run-request");
}

// The same bars as the pictures' runs for the same count: each bar depends on its index alone, so
// a shorter series is the beginning of a longer one.
JsonObject resultGalleryWaves(int bars)
{
    return wavesInput(bars);
}

// The pages are made inside the lambdas, so building this table runs nothing. For the result pages
// the flag picks the run, true for the optimisation and false for the backtest, and the names
// choose the panels in grid order.
QList<ScreenEntry> resultPanelsScreens()
{
    return {
        {u"result_panels_backtest"_s,
         [](const ScreenContext &) { return resultsPage(false, {u"summary"_s, u"trades"_s, u"logs"_s, u"version"_s}); }, {}, &surfacesSettled},
        {u"result_panels_optimization"_s,
         [](const ScreenContext &) { return resultsPage(true, {u"rank"_s, u"surface"_s, u"compare"_s, u"summary"_s}); }, {}, &surfacesSettled},
        {u"result_panels_parameters"_s,
         [](const ScreenContext &) { return resultsPage(true, {u"parameters"_s, u"trades"_s}); }, {}, &surfacesSettled},
        {u"result_panels_backtest_history"_s,
         [](const ScreenContext &) { return resultsPage(false, {u"compare"_s, u"rank"_s}); }, {}, &surfacesSettled},
        {u"result_panels_optimization_records"_s,
         [](const ScreenContext &) { return resultsPage(true, {u"optimization"_s, u"logs"_s, u"version"_s, u"compare"_s}); }, {}, &surfacesSettled},
        {u"result_panels_terrain"_s,
         [](const ScreenContext &) { return resultsPage(false, {u"surface"_s, u"parameters"_s}); }, {}, &surfacesSettled},
        {u"result_panels_backtest_terrain"_s,
         [](const ScreenContext &) { return resultsPage(false, {u"surface"_s}); }, {}, &surfacesSettled},
        {u"result_execution_unready"_s, [](const ScreenContext &) { return executionPage(nullptr); }},
        {u"result_execution"_s, [](const ScreenContext &) { return executionPage(resultRuns().service); }},
        // A fresh service per picture, not yet connected when the panels are pressed.
        {u"result_execution_preflighting"_s,
         [](const ScreenContext &) { return executionPage(bundledService(QString())); }, {}, &executionPreflighting},
        {u"result_execution_running"_s, [](const ScreenContext &) { return runningExecutionPage(); }, {}, &executionRunning},
    };
}

} // namespace tavrin
