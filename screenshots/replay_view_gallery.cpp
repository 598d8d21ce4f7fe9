/*
 * Builds the pictures of the replay workspace's panels, one table entry for each picture. An entry
 * holds a factory that starts the engine host and makes a page in a given state and layout, and a
 * picture function that later gets the shown page and returns the widget to picture. The page puts
 * its controller into the wanted state first and builds the panels over it afterwards. The picture
 * functions run the event loop until the chart's studies have landed or a time limit has passed,
 * since the studies arrive from another process.
 */
#include "screenshots/replay_view_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "screenshots/playback_gallery.h"
#include "screenshots/quant_gallery_host.h"
#include "screenshots/screen_table.h"
#include "screenshots/surface_pictures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSplitter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The seven panels laid out as the workspace's default places them, over
// one controller: a playback's of the pictures' finished engine run, or the
// page's own before a result is loaded.
class ReplayViewPage final : public QWidget {
public:
    // Only midway asks for a finished engine run; idle and executing use the page's own empty
    // controller.
    enum class State { idle, executing, midway };
    // Controls across the top, or beside the overview as the workspace's
    // default layout places them (narrow enough for the compact toolbar);
    // or the 3D panel large beside the overview under the controls.
    enum class Controls { wide, besideOverview, terrain };

    // The order matters: controller_ has to point at a controller before the first panel is made,
    // because each panel is handed that pointer as it is built.
    explicit ReplayViewPage(State state, Controls controls = Controls::wide)
    {
        KeyTranslator::install();
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, FullDesktopPalette::canvas(this));
        setPalette(colours);
        if (state == State::midway)
            finished_ = finishedRunPlayback();
        // Tests the playback and not the state, so a midway page that got no playback also falls
        // back to the empty controller.
        if (finished_.playback) {
            // The finished engine run half-way through its replay.
            controller_ = &finished_.playback->replayController();
            // The seek comes first so that the step starts from the middle of the run.
            controller_->seek(0.5);
            controller_->step();
        } else {
            // controller_ points into own_, so own_ must not be reset or filled again while panels
            // hold the pointer.
            own_.emplace(std::vector<ReplayOrderFill>{});
            controller_ = &*own_;
            controller_->clearResult();
        }
        if (state == State::executing) {
            // A run of the imported CSV under way, its history being sent.
            const JsonObject run{{QStringLiteral("run_id"), QStringLiteral("run-csv-hourly")},
                                 {QStringLiteral("name"), QStringLiteral("均线交叉")}};
            // The run is begun and given its bars before progress is reported on it; the progress
            // takes its run_id from the same object, so that both name one run.
            controller_->beginExecution();
            controller_->loadExecutionData(run, quantGalleryBars());
            controller_->updateExecutionProgress(JsonObject{{QStringLiteral("run_id"), run.value(u"run_id")},
                                                            {QStringLiteral("slot_held"), true},
                                                            {QStringLiteral("state"), "RUNNING"},
                                                            {QStringLiteral("history_bars_sent"), 64}});
        }
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(6, 6, 6, 6);
        auto *rows = new QSplitter(Qt::Vertical, this);
        // Reads controller_ at each call, so all panels of a page share one controller and follow
        // the same replay position.
        const auto panel = [this](BacktestReplayPanel which) {
            return new FullDesktopBacktestReplay(
                {.panel = which, .controller = controller_, .onOpenSettings = [] {}});
        };
        auto *top = new QSplitter(Qt::Horizontal);
        // This layout holds three of the panels and returns early, so the records tab chosen at
        // the end is not set for it.
        if (controls == Controls::terrain) {
            rows->addWidget(panel(BacktestReplayPanel::controls));
            top->addWidget(panel(BacktestReplayPanel::positions));
            top->addWidget(panel(BacktestReplayPanel::overview));
            top->setSizes({640, 360});
            rows->addWidget(top);
            rows->setSizes({110, 820});
            column->addWidget(rows);
            return;
        }
        // setSizes matches sizes to widgets by index, so the order of adding counts. Wide gives
        // four rows (controls, top, middle, bottom) and takes four sizes; with the controls moved
        // into the top row there are three rows and three sizes.
        if (controls == Controls::wide)
            rows->addWidget(panel(BacktestReplayPanel::controls));
        else
            top->addWidget(panel(BacktestReplayPanel::controls));
        top->addWidget(panel(BacktestReplayPanel::overview));
        top->addWidget(panel(BacktestReplayPanel::positions));
        rows->addWidget(top);
        if (controls == Controls::besideOverview)
            top->setSizes({310, 345, 345});
        auto *middle = new QSplitter(Qt::Horizontal);
        middle->addWidget(panel(BacktestReplayPanel::chart));
        middle->addWidget(panel(BacktestReplayPanel::parameters));
        middle->setSizes({780, 220});
        rows->addWidget(middle);
        auto *bottom = new QSplitter(Qt::Horizontal);
        bottom->addWidget(panel(BacktestReplayPanel::trades));
        bottom->addWidget(panel(BacktestReplayPanel::events));
        rows->addWidget(bottom);
        if (controls == Controls::wide)
            rows->setSizes({110, 230, 380, 210});
        else
            rows->setSizes({200, 470, 260});
        column->addWidget(rows);
        if (state == State::midway)
            controller_->selectRecordsTab(1);
    }

    // The panels go before the controller they watch.
    ~ReplayViewPage() override { qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly)); }

    // The chart's studies come from the engine's process, which may still
    // be starting when the panels first show: a picture taken before
    // they land shows an empty study pane.
    bool studiesLanded() const
    {
        // No candles or a failed study also count as landed, as there is nothing to wait for. The
        // empty test must stay ahead of back(), which needs at least one candle.
        const BacktestReplayController::CandleSpan candles = controller_->indicatorCandles();
        return candles.empty() || controller_->chartIndicatorFailure() || candles.back()->macdLine.has_value();
    }

private:
    // Keeps the playback alive whose replay controller the panels use.
    FinishedRunPlayback finished_;
    std::optional<BacktestReplayController> own_;
    // Not owned: points into finished_ or at own_, and is set once in the constructor.
    BacktestReplayController *controller_ = nullptr;
};

QWidget *studiesSettled(QWidget &shown)
{
    // Any other widget skips this wait and is only settled. After 20 seconds the picture is taken
    // with whatever the chart then shows.
    if (const auto *page = dynamic_cast<const ReplayViewPage *>(&shown)) {
        QElapsedTimer waited;
        waited.start();
        while (!page->studiesLanded() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return surfacesSettled(shown);
}

ScreenEntry row(const char *name, ReplayViewPage::State state, std::function<QWidget *(QWidget &)> picture = {},
                ReplayViewPage::Controls controls = ReplayViewPage::Controls::wide)
{
    // The page is made when the entry's factory is called, not when the table is built, so listing
    // the screens starts no engine.
    return {QString::fromLatin1(name),
            [state, controls](const ScreenContext &context) -> std::unique_ptr<QWidget> {
                // The chart's studies come from the bundle's engine, as in
                // the terminal.
                quantGalleryHost(context);
                return std::make_unique<ReplayViewPage>(state, controls);
            },
            {},
            std::move(picture)};
}

QWidget *stopDialog(QWidget &shown)
{
    // Presses stop only when no dialog is open yet, so a second call does not stack another. The
    // click is invoked by name, which spares this code the button's class.
    if (!FullDesktopDialogRoute::topOf(shown.window()))
        for (QWidget *stop : shown.findChildren<QWidget *>(QStringLiteral("replay-stop")))
            if (stop->isVisible()) {
                QMetaObject::invokeMethod(stop, "click");
                break;
            }
    return FullDesktopDialogRoute::topOf(shown.window());
}

QWidget *stopDialogOverStudies(QWidget &shown)
{
    // The studies settle before the dialog opens, so the chart behind it is complete; the page
    // returned here is dropped because the dialog is the picture.
    studiesSettled(shown);
    return stopDialog(shown);
}

} // namespace

QList<ScreenEntry> replayViewScreens()
{
    return {
        row("replay_view_idle", ReplayViewPage::State::idle, &studiesSettled),
        row("replay_view_executing", ReplayViewPage::State::executing, &studiesSettled),
        row("replay_view_midway", ReplayViewPage::State::midway, &studiesSettled),
        row("replay_view_stop_dialog", ReplayViewPage::State::midway, &stopDialogOverStudies),
        row("replay_view_compact_toolbar", ReplayViewPage::State::midway, &studiesSettled,
            ReplayViewPage::Controls::besideOverview),
        row("replay_view_terrain", ReplayViewPage::State::midway, &studiesSettled, ReplayViewPage::Controls::terrain),
    };
}

} // namespace tavrin
