/*
 * Builds the pictures of the replay set-up in two kinds of page. One holds the sizing, fee and
 * funding editors over a composition of its own; the other runs the whole set-up panel on a real
 * service in a temporary folder. The functions given to the table rows then bring a built page
 * into the wanted state, by pressing its buttons by object name and pumping events, and return the
 * widget to picture: the page or the dialog above it. Most of them check the state first, so that
 * a second call doesn't start the same thing again.
 */
#include "screenshots/replay_setup_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/layout/composition_example.h"
#include "app/quant/presentation/workbench/quant_backtest_fee_editor.h"
#include "app/quant/presentation/workbench/quant_backtest_funding_editor.h"
#include "app/quant/presentation/workbench/quant_strategy_sizing_editor.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/theme/text_scale.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_bundled_environment.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/quant_file_picker.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/quant_replay_setup_panel.h"
#include "app/quant/presentation/setup/quant_replay_strategy_parameters.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/replay_setup_data.h"
#include "screenshots/screen_table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// A page in the panel colour holding the editors over one composition it
// owns, as the research settings show them.
class SetupPage final : public QWidget {
public:
    enum class Kind { sizingCash, sizingMargin, funding };

    // The composition is filled before any editor exists, since the sizing editor works on it
    // through a pointer.
    SetupPage(Kind kind, double textScale)
    {
        KeyTranslator::install();
        CompositionExample::loadExample(composition_);
        setAutoFillBackground(true);
        QuantWorkbenchScope::apply(*this);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        // The scaled subtree lies inside the window, as the home view does.
        auto *scroll = new QScrollArea(this);
        // The body follows the viewport's width, and scrolls only when its content needs more
        // room.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        outer->addWidget(scroll);
        auto *body = new QWidget(scroll->viewport());
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(24, 20, 24, 20);
        column->setSpacing(24);
        // Heights come from the subtree's factor while the editors build.
        if (textScale != 1)
            applyTextScale(*scroll, textScale);
        if (kind == Kind::funding) {
            auto *fee = new QuantBacktestFeeEditor(QStringLiteral("10"), {}, body);
            column->addWidget(fee);
            auto *refused = new QuantBacktestFeeEditor(QStringLiteral("10"), {}, body);
            // The text is set on the finished editor instead of being passed in, so it takes the
            // path of an edited value and the picture shows how the editor answers it.
            refused->input()->edit()->setText(QStringLiteral("100.5"));
            column->addWidget(refused);
            QuantBacktestFundingEditor::Inputs inputs{
                QuantBacktestAccount(QStringLiteral("simulation-custom:1704067200000000"), QStringLiteral("研究账户"),
                                     QStringLiteral("USDT"), QStringLiteral("50000")),
                QStringLiteral("80000"), QStringLiteral("USDT")};
            // A second account beside the current one, so the editor has another to offer.
            inputs.accounts = {QuantBacktestAccount(QStringLiteral("simulation-custom:1704067300000000"),
                                                    QStringLiteral("Swing desk"), QStringLiteral("USDT"),
                                                    QStringLiteral("250000"))};
            funding_ = new QuantBacktestFundingEditor(std::move(inputs), body);
            column->addWidget(funding_);
        } else {
            // Margin is switched on before the editor is built, so that it is built over a margin
            // composition.
            if (kind == Kind::sizingMargin) {
                CompositionContextConfiguration::configureMargin(composition_, true, QStringLiteral("5"),
                                                                 QStringLiteral("20"));
            }
            auto *editor = new QuantStrategySizingEditor({&composition_, QStringLiteral("100000"), QStringLiteral("USDT")}, body);
            column->addWidget(editor);
            // The leverage is then overwritten in the field itself, to show the editor's response
            // to 1001. If no field has that object name, nothing is changed.
            if (kind == Kind::sizingMargin)
                if (auto *leverage = editor->findChild<QLineEdit *>(QStringLiteral("strategy-leverage")))
                    leverage->setText(QStringLiteral("1001"));
        }
        column->addStretch(1);
        // Handed over only once its layout is in place, as QScrollArea requires; the scroll area
        // owns the body from here.
        scroll->setWidget(body);
        // Then every text the editors made takes the factor.
        if (textScale != 1)
            applyTextScale(*scroll, textScale);
    }

    // Null unless the page was made with Kind::funding.
    QuantBacktestFundingEditor *funding() const { return funding_; }

private:
    StrategyComposition composition_{QStringLiteral("project_gallery")};
    QuantBacktestFundingEditor *funding_ = nullptr;
};

// Kind and scale are copied into the builder, because it runs after this call has returned.
ScreenEntry row(const char *name, SetupPage::Kind kind, double scale = 1,
                std::function<QWidget *(QWidget &)> picture = {})
{
    return {QString::fromLatin1(name),
            [kind, scale](const ScreenContext &) -> std::unique_ptr<QWidget> {
                return std::make_unique<SetupPage>(kind, scale);
            },
            {},
            std::move(picture)};
}

// Only for rows of Kind::funding: the cast is unchecked and the funding editor is used directly.
// The edit task is started without waiting for its end, and the dialog is looked up right
// afterwards. A dialog that is already open is returned as it is.
QWidget *accountDialog(QWidget &shown)
{
    auto &page = static_cast<SetupPage &>(shown);
    if (!FullDesktopDialogRoute::topOf(page.window()))
        startDetached(page.funding()->editAccount(false), QStringLiteral("gallery account dialog"));
    return FullDesktopDialogRoute::topOf(page.window());
}

// Answers the panel's file dialog with the strategy file the page wrote.
class PagePicker final : public QuantFilePicker {
public:
    explicit PagePicker(QString path) : path_(std::move(path)) {}
    // The answer comes at once, without a window, so an import can run with nobody to choose a
    // file. The other two requests are answered like a cancelled dialog.
    QCoro::Task<std::optional<QString>> openFile(QWidget *, QString) override { co_return path_; }
    QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString, QString, QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseDirectory(QWidget *, QString) override { co_return std::nullopt; }

private:
    QString path_;
};

// Found relative to the executable, so it doesn't depend on the working directory.
QString bundleRuntime()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle/Resources/quant_runtime");
}

// Runs the event loop until the condition holds or the limit passes.
bool pumpUntil(const std::function<bool()> &condition, int limitMs = 30000)
{
    // A condition that already holds skips the loop. Events are handled in slices of at most 20
    // ms, so the limit is checked often. After a last pass the condition is tested once more, and
    // that result is returned: false means the time ran out.
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    return condition();
}

// The set-up panel over a real quant service in a folder of its own: an
// imported CSV of BTC-USDT minute bars and a saved strategy that reads a
// quantity, both chosen in the workflow. A runnable page has the built-in
// Python environment and a strategy that waits on its first bar until the
// page's release file exists, so that a picture can show its run running.
class SetupPanelPage final : public QWidget {
public:
    // Builds from the inside out: service, dataset, strategy, workflow with both selected, and the
    // panel last, so that the panel opens on a complete configuration. The imports and selections
    // are waited for, because each step uses the result of the one before.
    explicit SetupPanelPage(bool runnable = false, double textScale = 1)
    {
        KeyTranslator::install();
        setAutoFillBackground(true);
        // Stays null for a page that isn't runnable, so its service gets no environments.
        std::shared_ptr<QuantEnvironmentOperations> environments;
        if (runnable)
            environments = std::make_shared<QuantProbedEnvironments>(QuantBundledRuntime(bundleRuntime()));
        service_ = QuantApplicationService::create(
            folder_.filePath(QStringLiteral("host-v1")),
            {.assets = quantHostAssets(), .runtime = createQuantPythonRuntime(), .environments = environments});
        const QString csv = folder_.filePath(QStringLiteral("bars.csv"));
        writeReplaySetupBars(csv);
        // Waits up to 20 seconds, since the dataset is looked up by its place in the list further
        // down.
        waitAtMost(service_->datasets().importFile(csv, replaySetupBarsSettings()), std::chrono::seconds(20));
        QuantStrategyDraft draft;
        draft.className = QStringLiteral("Trend");
        draft.instrumentId = QStringLiteral("BTC-USDT");
        draft.name = QStringLiteral("趋势跟随");
        // The short script has neither an import nor a callback; it is enough for the draft
        // pictures and makes a start fail, which the error picture needs.
        draft.source = runnable ? waitingStrategy()
                                : QStringLiteral("class Trend(Strategy):\n    q = self.parameters.get('quantity', 2)\n"
                                                 "    fast = self.parameters.get('fast', 5)\n");
        draft.timeframe = QStringLiteral("1m");
        // The wait lasts while the pictures are taken.
        if (runnable)
            draft.callbackTimeoutMs = 60000;
        const QString strategyId = service_->saveStrategy(draft);
        // The replay the workflow loads its results into, as the dashboard's.
        QuantReplayWorkflow::Hooks hooks;
        // The hooks reach the replay through this page, so the replay has to outlive the workflow;
        // the order of the members sees to that.
        hooks.onClearResult = [this] { replay_.clearResult(); };
        hooks.onResultLoaded = [this](const JsonObject &run, const JsonObject &result) {
            replay_.loadCashResult(run, result);
        };
        hooks.playbackLabel = [this] { return replay_.paused() ? replay_.playLabel() : QStringLiteral("暂停"); };
        QuantReplayWorkflow::EnvironmentPreparation prepare;
        if (runnable) {
            // The workflow's callback holds the service weakly and so doesn't prolong its life.
            // Once locked, the shared pointer stays in the coroutine and keeps the service alive
            // until the preparation is done. If the service is already gone, the task ends without
            // doing anything.
            const std::weak_ptr<QuantApplicationService> weak = service_;
            prepare = [weak](QString id) -> QCoro::Task<void> {
                if (const std::shared_ptr<QuantApplicationService> held = weak.lock())
                    co_await held->prepareStrategyEnvironment(std::move(id));
            };
        }
        // Besides the hooks, the workflow gets a way to subscribe to the replay, so it can hear of
        // changes there.
        workflow_ = std::make_unique<QuantReplayWorkflow>(
            service_, [this](std::function<void()> listener) { return replay_.subscribe(std::move(listener)); },
            std::move(hooks), std::move(prepare));
        workflow_->selectStrategy(strategyId);
        // The folder is new, so the first item is the file imported above. After a failed import
        // the list is empty and the panel is shown without a dataset.
        if (!service_->datasets().items().isEmpty())
            waitAtMost(workflow_->selectDataset(
                           service_->datasets().items().at(0).asObject().value(u"dataset_id").toString()),
                       std::chrono::seconds(20));
        // Only written to disk, not saved in the service: it is the file that the picker hands to
        // the import dialog.
        const QString importable = folder_.filePath(QStringLiteral("mean_reversion.py"));
        QFile python(importable);
        if (python.open(QIODevice::WriteOnly)) {
            python.write("from tavrin_trader.hosted import Strategy\n\n\nclass MeanReversion(Strategy):\n"
                         "    def on_bar(self, ctx, bar):\n        pass\n");
            python.close();
        }
        // The scaled subtree lies inside the window, as the home view does,
        // so that dialogs over the window take its factor as they do there.
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *scaled = new QWidget(this);
        outer->addWidget(scaled);
        auto *column = new QVBoxLayout(scaled);
        column->setContentsMargins(24, 20, 24, 20);
        // Heights come from the subtree's factor while the panel builds;
        // then every text it made takes the factor.
        if (textScale != 1)
            applyTextScale(*scaled, textScale);
        // The picker is given the path written above, so opening a file leads straight to that
        // script.
        panel_ = new QuantReplaySetupPanel(*workflow_, [] {}, std::make_shared<PagePicker>(importable), scaled);
        column->addWidget(panel_);
        if (textScale != 1)
            applyTextScale(*scaled, textScale);
    }
    ~SetupPanelPage() override
    {
        // The order matters. A strategy still waiting on its first bar is let go first, so it
        // doesn't hold up the shutdown. The panel goes before the workflow it refers to, and the
        // service is shut down last, with at most 20 seconds to finish. The folder is removed
        // after that, when the members are destroyed.
        release();
        delete panel_;
        workflow_->dispose();
        waitAtMost(service_->shutdown(), std::chrono::seconds(20));
    }

    QuantReplayWorkflow &workflow() { return *workflow_; }

    // Lets a waiting run go on.
    void release()
    {
        // The file's existence is the signal, so it can stay empty and a second call changes
        // nothing. It is not removed again, so later runs of this page don't wait either.
        QFile file(releasePath());
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }

private:
    QString releasePath() const { return folder_.filePath(QStringLiteral("release")); }

    // The script counts its bars. On the first it prints "waiting", flushed so that the text gets
    // out before the loop blocks, and then sleeps in 10 ms steps until the release file appears.
    // It buys on bar 10 and sells on bar 40, both within the 60 bars of the sample file. The path
    // is put in as a quoted Python string.
    QString waitingStrategy() const
    {
        return QStringLiteral("import os\nimport time\n\nfrom tavrin_trader.hosted import Strategy\n\n\n"
                              "class Trend(Strategy):\n"
                              "    def on_start(self, ctx):\n        self.bars = 0\n\n"
                              "    def on_bar(self, ctx, bar):\n        self.bars += 1\n"
                              "        if self.bars == 1:\n            print(\"waiting\", flush=True)\n"
                              "            while not os.path.exists(%1):\n                time.sleep(0.01)\n"
                              "        if self.bars == 10:\n            ctx.buy(\"b1\", \"1\")\n"
                              "        elif self.bars == 40:\n            ctx.sell(\"s1\", \"1\")\n")
            .arg(QLatin1Char('"') + releasePath() + QLatin1Char('"'));
    }

    // Members are destroyed from the bottom up, so the folder, declared first, outlives the
    // service that keeps its files there, and the replay outlives the workflow that calls it.
    QTemporaryDir folder_;
    std::shared_ptr<QuantApplicationService> service_;
    BacktestReplayController replay_;
    std::unique_ptr<QuantReplayWorkflow> workflow_;
    QuantReplaySetupPanel *panel_ = nullptr;
};

// Each picture gets a page of its own, with its own folder and service, so runs and imports of one
// row don't show in another.
ScreenEntry panelRow(const char *name, std::function<QWidget *(QWidget &)> picture = {}, bool runnable = false,
                     double textScale = 1)
{
    return {QString::fromLatin1(name),
            [runnable, textScale](const ScreenContext &) -> std::unique_ptr<QWidget> {
                return std::make_unique<SetupPanelPage>(runnable, textScale);
            },
            {},
            std::move(picture)};
}

// Buttons are found by object name at any depth and clicked through the meta-object system, so
// their class needn't be known here. Nothing happens if the name isn't found.
void press(QWidget &shown, const QString &key)
{
    if (auto *button = shown.findChild<QWidget *>(key))
        QMetaObject::invokeMethod(button, "click");
}

// Gives an empty string while there is no run or no output yet, so callers can search it without a
// check.
QString runOutput(QuantReplayWorkflow &workflow)
{
    return workflow.run().value_or(JsonObject()).value(u"output").toString();
}

// The panel while its run waits in the strategy's first bar.
QWidget *running(QWidget &shown)
{
    auto *page = dynamic_cast<SetupPanelPage *>(&shown);
    if (!page)
        return &shown;
    QuantReplayWorkflow &workflow = page->workflow();
    // A run that is already going is reused; otherwise one is started.
    if (!workflow.running())
        press(shown, QStringLiteral("replay-start-backtest"));
    // Being started isn't enough: the printed word proves that the script has reached its first
    // bar, where it stays until released. The page must therefore be a runnable one.
    pumpUntil([&] { return workflow.running() && !workflow.starting() && runOutput(workflow).contains(u"waiting"_s); });
    return &shown;
}

// The panel showing the frozen configuration of a finished run it loaded
// through "加载历史回放".
QWidget *history(QWidget &shown)
{
    auto *page = dynamic_cast<SetupPanelPage *>(&shown);
    if (!page)
        return &shown;
    QuantReplayWorkflow &workflow = page->workflow();
    // The work is done only once; a page already showing history is returned unchanged.
    if (workflow.showingHistory())
        return &shown;
    // Released before the start, so the strategy finds the file on its first bar and runs through
    // without stopping.
    page->release();
    press(shown, QStringLiteral("replay-start-backtest"));
    // A completed state alone doesn't do: the workflow must also have stopped running and have
    // loaded the result before the history is opened.
    pumpUntil([&] {
        return workflow.run() && workflow.run()->value(u"state").toString() == u"COMPLETED"_s && !workflow.running() &&
               !workflow.loadingResult();
    });
    // The dialog may need some events before it is there, so it is waited for and its load button
    // is then searched inside the dialog, not in the page. The last wait ends when the loaded run
    // is on show.
    press(shown, QStringLiteral("replay-load-history"));
    pumpUntil([&] { return FullDesktopDialogRoute::topOf(shown.window()) != nullptr; });
    if (FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(shown.window()))
        press(*route, QStringLiteral("replay-history-load"));
    pumpUntil([&] { return workflow.showingHistory() && !workflow.loadingResult(); });
    return &shown;
}

// "导入策略" over a file the picker answers.
QWidget *importDialog(QWidget &shown)
{
    // An open dialog is reused. Otherwise up to 10 seconds are allowed for it to appear; the
    // result is null if it doesn't.
    if (!FullDesktopDialogRoute::topOf(shown.window())) {
        press(shown, QStringLiteral("replay-import-strategy"));
        pumpUntil([&] { return FullDesktopDialogRoute::topOf(shown.window()) != nullptr; }, 10000);
    }
    return FullDesktopDialogRoute::topOf(shown.window());
}

// Needs a SetupPanelPage, as the cast is unchecked. The dialog is looked up directly after the
// click, without pumping events, and is null if it hasn't opened by then.
QWidget *parametersDialog(QWidget &shown)
{
    auto &page = static_cast<SetupPanelPage &>(shown);
    if (!FullDesktopDialogRoute::topOf(page.window()))
        if (auto *edit = page.findChild<QWidget *>(QStringLiteral("replay-edit-strategy-parameters")))
            QMetaObject::invokeMethod(edit, "click");
    return FullDesktopDialogRoute::topOf(page.window());
}

// Works like the parameters dialog, through the button beside the start of the range.
QWidget *utcDialog(QWidget &shown)
{
    auto &page = static_cast<SetupPanelPage &>(shown);
    if (!FullDesktopDialogRoute::topOf(page.window()))
        if (auto *pick = page.findChild<QWidget *>(QStringLiteral("replay-range-start-pick")))
            QMetaObject::invokeMethod(pick, "click");
    return FullDesktopDialogRoute::topOf(page.window());
}

// The panel after a start the strategy fails: the script is no runnable
// strategy, so the run ends with the workflow's error.
QWidget *startFailed(QWidget &shown)
{
    // An error that is already there means the failed start has been made, so no second run is
    // begun.
    auto *page = dynamic_cast<SetupPanelPage *>(&shown);
    if (!page || page->workflow().errorText())
        return &shown;
    press(shown, QStringLiteral("replay-start-backtest"));
    // Ends when the workflow reports an error, or after the default 30 seconds; the page is
    // pictured either way.
    pumpUntil([&] { return page->workflow().errorText().has_value(); });
    return &shown;
}

// Returns the page itself, because the advanced settings open inside the panel and not in a
// dialog.
QWidget *advancedOpen(QWidget &shown)
{
    if (auto *toggle = shown.findChild<QWidget *>(QStringLiteral("replay-advanced")))
        QMetaObject::invokeMethod(toggle, "click");
    return &shown;
}

} // namespace

QList<ScreenEntry> replaySetupScreens()
{
    // The dialog function for accounts goes only with funding rows, and running and history only
    // with runnable pages, because they rely on what those pages set up. The scaled rows repeat a
    // picture at a text factor of 1.5.
    return {
        row("replay_setup_sizing_cash", SetupPage::Kind::sizingCash),
        row("replay_setup_sizing_margin_error", SetupPage::Kind::sizingMargin),
        row("replay_setup_sizing_margin_scaled", SetupPage::Kind::sizingMargin, 1.5),
        row("replay_setup_funding", SetupPage::Kind::funding),
        row("replay_setup_funding_scaled", SetupPage::Kind::funding, 1.5),
        row("replay_setup_account_dialog", SetupPage::Kind::funding, 1, &accountDialog),
        row("replay_setup_account_dialog_scaled", SetupPage::Kind::funding, 1.5, &accountDialog),
        panelRow("replay_setup_panel_draft"),
        panelRow("replay_setup_panel_advanced", &advancedOpen),
        panelRow("replay_setup_panel_advanced_scaled", &advancedOpen, false, 1.5),
        panelRow("replay_setup_panel_error", &startFailed),
        panelRow("replay_setup_parameters_dialog", &parametersDialog),
        panelRow("replay_setup_parameters_dialog_scaled", &parametersDialog, false, 1.5),
        panelRow("replay_setup_utc_dialog", &utcDialog),
        panelRow("replay_setup_utc_dialog_scaled", &utcDialog, false, 1.5),
        panelRow("replay_setup_panel_running", &running, true),
        panelRow("replay_setup_panel_history", &history, true),
        panelRow("replay_setup_import_dialog", &importDialog),
        panelRow("replay_setup_import_dialog_scaled", &importDialog, false, 1.5),
    };
}

} // namespace tavrin
