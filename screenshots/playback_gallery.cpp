/*
 * Supplies screens of the playback panels and of the offline research dialog. The panel screens
 * share one lazily built world: an engine service, a finished run and a live play stepped to its
 * middle, each followed by long-lived playbacks. A page only arranges four panels around one of
 * those playbacks. The research screens each own a store in a temporary directory, and open and
 * drive the dialog when the picture is taken. Another gallery can also ask for a separate playback
 * of the finished run.
 */
#include "screenshots/playback_gallery.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/quant/controllers/composition_research_form.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/quant/ziv/playback/ziv_offline_research_draft.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_button.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_workspace.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/services/account/account_local_scope.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/storage/key_value_store.h"
#include "app/quant/ziv/playback_panels/ziv_playback_panel.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/gallery_parts.h"
#include "screenshots/quant_gallery_host.h"
#include "screenshots/result_panels_gallery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// Four hours of one-minute bars, used for both the finished run and the played one.
constexpr int kBars = 240;

// The waves as a played run's input: the stream's range and warm-up.
JsonObject playedInput()
{
    // The stream is taken out, changed and put back at the end; without that last insert the
    // changes would be lost. The new array holds just this stream.
    JsonObject input = resultGalleryWaves(kBars);
    JsonObject stream = input.value(u"streams"_s).toArray().at(0).toObject();
    stream.insert(u"start_ns"_s, u"1704067200000000000"_s);
    // 240 bars of 60 seconds end at 1704067200 + 14400 = 1704081600 seconds, and nine zeros turn
    // that into nanoseconds. The times go as text because numbers of this size are beyond what a
    // double holds exactly.
    stream.insert(u"end_ns"_s, QString::number(qint64(1704067200) + kBars * 60) + u"000000000"_s);
    stream.insert(u"warmup_bars"_s, u"0"_s);
    input.insert(u"streams"_s, JsonArray{stream});
    return input;
}

// The pictures' engine service with a finished run of one project and a
// paused live play of another, and the playbacks the pages show: each
// playback follows its run for the whole program.
struct PlaybackWorld {
    // Members are destroyed in reverse order, so the directory, declared first, outlasts the
    // world's hold on the service and the controllers.
    QTemporaryDir host;
    std::shared_ptr<ZivApplicationService> service;
    std::unique_ptr<StrategyComposition> finished;
    std::unique_ptr<StrategyComposition> played;
    std::unique_ptr<ZivProjectResultsController> finishedResults;
    // Built on a reference to the results above it, so each playback is declared after its results
    // and goes before them.
    std::unique_ptr<ZivProjectPlayback> finishedPlayback;
    std::unique_ptr<ZivProjectResultsController> noticeResults;
    std::unique_ptr<ZivProjectPlayback> noticePlayback;
    std::unique_ptr<ZivProjectResultsController> playedResults;
    std::unique_ptr<ZivProjectPlayback> playedPlayback;
    QString finishedRunId;
    // Set only at the very end of world(), so an early return leaves it false and the pages show a
    // message.
    bool ready = false;
};

// The run carries the project's id, the same id the results controllers are made with, which ties
// the run to them.
QCoro::Task<void> finishRun(PlaybackWorld *world)
{
    JsonObject run{{u"project"_s, JsonObject{{u"project_id"_s, world->finished->projectId()}}}, {u"name"_s, u"EMA 回测"_s}};
    JsonObject input = resultGalleryWaves(kBars);
    co_await world->service->runBacktest(resultGalleryRequest(*world->finished), std::move(input), std::move(run));
}

// The list is refreshed before the selection so that the new run is known by then. The id comes by
// value, to last across the first suspension.
QCoro::Task<void> selectFinished(ZivProjectResultsController *results, QString runId)
{
    co_await results->refresh(true);
    co_await results->selectRun(std::move(runId));
}

PlaybackWorld &world()
{
    static PlaybackWorld made;
    // Once the service exists nothing is built again, even if the run failed. Only when creating
    // the service threw does a later call start over.
    if (made.service || made.ready)
        return made;
    made.finished = resultGalleryDraft();
    // The copy stands for a project of its own, so the finished run and the live play do not mix
    // in the results.
    made.played = std::make_unique<StrategyComposition>(made.finished->copyForImport());
    try {
        const ZivBundleLayout layout = ZivBundleLayout::forRoot(QCoreApplication::applicationDirPath() + u"/../bundle"_s);
        made.service = ZivApplicationService::create(layout, ZivBundleManifest::read(layout.manifestPath),
                                                     ZivRunStorage{made.host.path(), {}});
    } catch (const std::exception &) {
        return made;
    }
    // The run has to end before its id is read and the controllers below select it.
    if (!waitAtMost(finishRun(&made), std::chrono::seconds(60)))
        return made;
    const QString runId = made.service->liveRun()->value(u"id").toString();
    made.finishedRunId = runId;
    const QString project = made.finished->projectId();
    made.finishedResults = std::make_unique<ZivProjectResultsController>(project, made.service);
    made.finishedPlayback = std::make_unique<ZivProjectPlayback>(*made.finishedResults);
    // A second pair over the same run: the configuration change told to this one must not show on
    // the page of the first.
    made.noticeResults = std::make_unique<ZivProjectResultsController>(project, made.service);
    made.noticePlayback = std::make_unique<ZivProjectPlayback>(*made.noticeResults);
    waitAtMost(selectFinished(made.finishedResults.get(), runId), std::chrono::seconds(30));
    waitAtMost(selectFinished(made.noticeResults.get(), runId), std::chrono::seconds(30));
    // The finished run half-way through its replay; the other after a
    // change of the strategy's configuration.
    made.finishedPlayback->replayController().seek(0.6);
    made.noticePlayback->configurationChanged();

    // The live play, stepped to its middle and left paused there.
    made.playedResults = std::make_unique<ZivProjectResultsController>(made.played->projectId(), made.service);
    // The playback exists before the play starts, so it is there to follow it from the first bar.
    made.playedPlayback = std::make_unique<ZivProjectPlayback>(*made.playedResults);
    JsonObject run{{u"project"_s, JsonObject{{u"project_id"_s, made.played->projectId()}}}, {u"name"_s, u"EMA 实时回放"_s}};
    // The wrapper turns a task with a result into one without, as the detached start takes it. The
    // task is a parameter and not a capture, because the coroutine keeps its parameters while the
    // lambda object itself is gone after this statement. Nothing waits for the play, which is to
    // stay unfinished.
    startDetached(
        [](QCoro::Task<JsonObject> play) -> QCoro::Task<void> { co_await std::move(play); }(
            made.service->playBacktest(resultGalleryRequest(*made.played), playedInput(), std::move(run))),
        u"the pictures' played run"_s);
    made.playedPlayback->replayController().setSpeed(u"5x"_s);
    // 240 / 2 = 120 steps, after which nothing moves the play on.
    for (int bar = 0; bar < kBars / 2; ++bar)
        made.playedPlayback->replayController().step();
    made.ready = true;
    return made;
}

} // namespace

FinishedRunPlayback finishedRunPlayback()
{
    PlaybackWorld &made = world();
    // Without a finished run the caller gets an empty result and has to check for it.
    if (!made.ready)
        return {};
    FinishedRunPlayback shown;
    // A results controller and a playback of the caller's own, so seeking there does not move the
    // gallery's pictures. Only the service and the run are shared.
    shown.results = std::make_unique<ZivProjectResultsController>(made.finished->projectId(), made.service);
    shown.playback = std::make_unique<ZivProjectPlayback>(*shown.results);
    waitAtMost(selectFinished(shown.results.get(), made.finishedRunId), std::chrono::seconds(30));
    return shown;
}

namespace {

// Four panels of one playback: the chart beside the controls, the
// overview and the log.
std::unique_ptr<QWidget> panelsPage(ZivProjectPlayback *playback, StrategyComposition *composition)
{
    auto page = std::make_unique<GalleryPage>();
    auto *grid = new QGridLayout(page.get());
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(10);
    // A null playback means the world is not ready; the composition is not touched on this path.
    if (!playback) {
        grid->addWidget(new QLabel(u"The engine did not finish the runs"_s, page.get()), 0, 0);
        return page;
    }
    // Places one panel in its own card; the last argument is the number of rows it spans.
    const auto add = [&](BacktestReplayPanel panel, int row, int column, int rows) {
        auto *card = new GalleryCard(page.get());
        card->add(new ZivPlaybackPanel({.playback = playback,
                                        .panel = panel,
                                        .onSettings = [] {},
                                        .onSaved = {},
                                        .composition = composition,
                                        .onRunPython = {},
                                        .revision = QString::number(composition->revision()),
                                        .name = u"EMA"_s},
                                       card));
        // The controls keep their progress row in sight.
        if (panel == BacktestReplayPanel::controls)
            card->setMinimumHeight(200);
        grid->addWidget(card, row, column, rows, 1);
    };
    // The chart fills the left column over all three rows, and the other panels take one row each
    // on the right.
    add(BacktestReplayPanel::chart, 0, 0, 3);
    add(BacktestReplayPanel::controls, 0, 1, 1);
    add(BacktestReplayPanel::overview, 1, 1, 1);
    add(BacktestReplayPanel::events, 2, 1, 1);
    // Stretches of 3 and 2 give the chart about three fifths of the spare width.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(0, 2);
    grid->setRowStretch(1, 2);
    grid->setRowStretch(2, 2);
    return page;
}

// The picture after the panels' queued first redraws.
QWidget *redrawn(QWidget &shown)
{
    // There is no state to ask here, so the events run for a fixed 300 milliseconds.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return &shown;
}

// The research dialog over the demo account's quant service, on a stage.
class ResearchScreen : public GalleryPage {
public:
    explicit ResearchScreen(const ScreenContext &context, QString stage) : stage_(std::move(stage))
    {
        // The dataset is made before the dialog opens, so that the backtest stage has one to
        // choose.
        quantGalleryCsvDataset(context);
        waitAtMost(openStore(), std::chrono::seconds(10));
    }

    QWidget *picture()
    {
        // If the store did not open there is no dialog and the bare page is pictured. The flag
        // keeps a second call from opening another dialog.
        if (store_ && !opened_) {
            opened_ = true;
            startDetached(showOfflineResearch(this, *store_, AccountLocalScope(u"http://127.0.0.1"_s, std::nullopt)),
                          u"the pictures' research dialog"_s);
        }
        QElapsedTimer waited;
        waited.start();
        ZivOfflineResearchWorkspace *workspace = nullptr;
        // The dialog is started detached, so its workspace is polled for up to ten seconds and may
        // still be null afterwards.
        while (!(workspace = findChild<ZivOfflineResearchWorkspace *>()) && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The draft as the template button makes it.
        if (workspace) {
            // A composition is made only if the draft has none, so a repeated call keeps the one
            // already there.
            if (auto *editor = workspace->findChild<QuantStrategyCompositionEditor *>()) {
                VisualStrategyDocument &document = editor->controller().document();
                if (!document.composition())
                    document.createComposition(true);
            }
            if (workspace->stage() != stage_)
                workspace->select(stage_);
            // The backtest setup with the imported bars chosen, as a user
            // would choose them in "历史数据集".
            // The editor has the datasets once the repository has loaded.
            for (waited.restart(); stage_ == ZivOfflineResearchDraft::backtestStage && waited.elapsed() < 10000;) {
                QuantStrategyCompositionEditor *shown = nullptr;
                // The workspace can hold several editors; hidden ones and those without datasets
                // are passed over, and the last that fits is taken.
                for (QuantStrategyCompositionEditor *editor : workspace->findChildren<QuantStrategyCompositionEditor *>()) {
                    if (!editor->isHidden() && !editor->controller().options().datasets.isEmpty())
                        shown = editor;
                }
                if (shown) {
                    // The form is a temporary over the editor's controller, used just to choose
                    // the first dataset by its id.
                    CompositionResearchForm(shown->controller())
                        .selectDataset(shown->controller().options().datasets.first().value(u"dataset_id"_s).toString());
                    break;
                }
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
        }
        return redrawn(*this);
    }

private:
    QCoro::Task<void> openStore() { store_ = co_await KeyValueStore::open(dir_.filePath(u"research.json"_s)); }

    QString stage_;
    // Declared before the store, so the store is destroyed while its directory still exists.
    QTemporaryDir dir_;
    std::unique_ptr<KeyValueStore> store_;
    bool opened_ = false;
};

} // namespace

// The first panel screen to be built sets up the runs and the other two reuse them. The casts to
// ResearchScreen hold because the builder in the same entry makes one. The stage names have to be
// ones the workspace knows.
QList<ScreenEntry> playbackScreens()
{
    return {
        {u"playback_panels_live"_s,
         [](const ScreenContext &) {
             PlaybackWorld &made = world();
             return panelsPage(made.ready ? made.playedPlayback.get() : nullptr, made.played.get());
         }, {}, &redrawn},
        {u"playback_panels_report"_s,
         [](const ScreenContext &) {
             PlaybackWorld &made = world();
             return panelsPage(made.ready ? made.finishedPlayback.get() : nullptr, made.finished.get());
         }, {}, &redrawn},
        {u"playback_panels_notices"_s,
         [](const ScreenContext &) {
             PlaybackWorld &made = world();
             return panelsPage(made.ready ? made.noticePlayback.get() : nullptr, made.finished.get());
         }, {}, &redrawn},
        {u"offline_research_visual"_s,
         [](const ScreenContext &context) { return std::make_unique<ResearchScreen>(context, u"可视化"_s); }, {},
         [](QWidget &shown) { return static_cast<ResearchScreen &>(shown).picture(); }},
        {u"offline_research_data"_s,
         [](const ScreenContext &context) { return std::make_unique<ResearchScreen>(context, u"数据管理"_s); }, {},
         [](QWidget &shown) { return static_cast<ResearchScreen &>(shown).picture(); }},
        {u"offline_research_backtest"_s,
         [](const ScreenContext &context) { return std::make_unique<ResearchScreen>(context, u"回测配置"_s); }, {},
         [](QWidget &shown) { return static_cast<ResearchScreen &>(shown).picture(); }},
    };
}

} // namespace tavrin
