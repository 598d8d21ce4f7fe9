/*
 * Redraws one replay panel when what it shows has really changed. Notifications from the playback,
 * its results and the composition end in one queued refresh, which asks for the current choice,
 * folds the values a view was built from into a signature and builds a new view only if that
 * signature differs. A value that a builder reads once therefore belongs in the signature, or the
 * view would go stale. The callbacks given to child views mostly hold the playback, which outlives
 * the panel.
 */
#include "app/quant/ziv/playback_panels/ziv_playback_panel.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/presentation/workbench/quant_strategy_sizing_editor.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/quant/ziv/results/result_panel_views.h"
#include "app/quant/ziv/results/ziv_composition_execution.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/widgets/chart/financial_chart_settings_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

using namespace Qt::StringLiterals;

// The playback must be given, as it is used at once; the composition may be null. The first
// refresh runs directly, not queued, so the panel has its content when the constructor returns.
ZivPlaybackPanel::ZivPlaybackPanel(Inputs inputs, QWidget *parent) : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(u"playback-panel-"_s + backtestReplayPanelInfo(inputs_.panel).id);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    playbackWatch_ = inputs_.playback->subscribe([this] { schedule(); });
    resultsWatch_ = inputs_.playback->results().changes().subscribe([this] { schedule(); });
    if (inputs_.composition)
        compositionWatch_ = inputs_.composition->subscribe([this] { schedule(); });
    refresh();
}

ZivPlaybackPanel::~ZivPlaybackPanel() = default;

ZivPlaybackPanelChoice ZivPlaybackPanel::choice() const
{
    return zivPlaybackPanelChoice({.playback = inputs_.playback,
                                   .panel = inputs_.panel,
                                   .composition = inputs_.composition,
                                   .revision = inputs_.revision,
                                   .pythonRun = bool(inputs_.onRunPython)});
}

// The sources tell of every step, sometimes inside one another's
// notification: one redraw a turn, after they settled.
void ZivPlaybackPanel::schedule()
{
    if (queued_)
        return;
    queued_ = true;
    // With the panel as context, a call still queued when the panel is destroyed is dropped.
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
}

void ZivPlaybackPanel::refresh()
{
    // Cleared before any work, so that a notification raised while the new view is being built
    // queues another refresh instead of being lost.
    queued_ = false;
    const ZivPlaybackPanelChoice shown = choice();
    QString signature = QString::number(int(shown.shows)) + u'|' + shown.notice;
    // The run control follows the service itself: remade, it would drop
    // the start it is waiting on.
    if (shown.shows == ZivPlaybackPanelShows::sizing || shown.shows == ZivPlaybackPanelShows::pythonRun)
        signature += u'|' + QString::number(zivPlaybackServiceBusy(*inputs_.playback));
    if (shown.shows == ZivPlaybackPanelShows::runControl)
        signature += u'|' + inputs_.playback->inputSummary().value_or(QString());
    // Both values fill the editor once. The sizing choice needs a composition, since it is
    // dereferenced here. The signature then reads: kind, notice, busy, cash, currency, parted by
    // bars.
    if (shown.shows == ZivPlaybackPanelShows::sizing)
        signature += u'|' + zivPlaybackInitialCash(*inputs_.playback, *inputs_.composition) + u'|'
                     + zivPlaybackCurrency(*inputs_.playback, *inputs_.composition);
    // content_ is a QPointer, so a view that was deleted elsewhere is built again even under an
    // unchanged signature.
    if (content_ && signature == signature_)
        return;
    signature_ = signature;
    if (content_) {
        // Hidden now and deleted from the event loop, so code still running in the old view can
        // finish.
        content_->hide();
        content_->deleteLater();
    }
    content_ = build(shown);
    layout()->addWidget(content_);
}

QWidget *ZivPlaybackPanel::build(const ZivPlaybackPanelChoice &choice)
{
    switch (choice.shows) {
    case ZivPlaybackPanelShows::sizing:
        // Sizing has no view of its own: replayView attaches the editor when this is the
        // parameters panel.
        return replayView(false, {}, {});
    case ZivPlaybackPanelShows::runControl:
        return runControl();
    case ZivPlaybackPanelShows::pythonRun: {
        std::function<void()> run;
        // While the service is busy the function stays empty, so the view waits for a run but has
        // nothing to start.
        if (!zivPlaybackServiceBusy(*inputs_.playback))
            run = inputs_.onRunPython;
        return replayView(true, std::move(run), {});
    }
    case ZivPlaybackPanelShows::replay:
        return replayView(false, {}, {});
    case ZivPlaybackPanelShows::notice:
        break;
    }
    return notice(choice);
}

QWidget *ZivPlaybackPanel::replayView(bool ready, std::function<void()> run, std::function<QWidget *(QWidget *)> details,
                                      QWidget *parent)
{
    FullDesktopBacktestReplay::Inputs replay{.panel = inputs_.panel,
                                             .controller = &inputs_.playback->replayController(),
                                             .onOpenSettings = inputs_.onSettings,
                                             .awaitingExecution = ready,
                                             .onExecute = std::move(run),
                                             .executionDetails = std::move(details)};
    // The editor is passed as a factory that the replay view calls with its own parent, so it is
    // made only if the view asks for it.
    if (inputs_.panel == BacktestReplayPanel::parameters && inputs_.composition)
        replay.sizingEditor = [this](QWidget *parent) { return sizingEditor(parent); };
    return new FullDesktopBacktestReplay(std::move(replay), parent ? parent : this);
}

// Needs a composition. Cash, currency and the busy state are read once here, which is why refresh
// puts them in the signature of the sizing view.
QWidget *ZivPlaybackPanel::sizingEditor(QWidget *parent)
{
    StrategyComposition &composition = *inputs_.composition;
    ZivProjectPlayback *playback = inputs_.playback;
    QuantStrategySizingEditor::Inputs editor;
    editor.composition = &composition;
    editor.initialCash = zivPlaybackInitialCash(*playback, composition);
    editor.currency = zivPlaybackCurrency(*playback, composition);
    editor.onConfigurationChanged = [playback] { playback->configurationChanged(); };
    editor.onApplied = inputs_.onSaved;
    editor.enabled = !zivPlaybackServiceBusy(*playback);
    editor.compact = false;
    auto *sizing = new QuantStrategySizingEditor(std::move(editor), parent);
    sizing->setObjectName(u"sizing-"_s + composition.projectId());
    return sizing;
}

// Needs a composition. ZivCompositionExecution supplies the start function and its own content;
// the builder wraps both in a replay view, with the content moved into the details area.
QWidget *ZivPlaybackPanel::runControl()
{
    ZivProjectPlayback *playback = inputs_.playback;
    const QPointer<ZivPlaybackPanel> self(this);
    ZivCompositionExecution::Inputs execution;
    execution.composition = inputs_.composition;
    execution.strategyName = inputs_.name;
    execution.optimize = false;
    execution.play = true;
    // Turns the playback to the run that was just started.
    execution.onStarted = [playback] { playback->followCurrentRun(); };
    execution.builder = [self, playback](std::function<void()> start, QWidget *content) -> QWidget * {
        // The builder is kept by the execution widget and may be called when the panel has gone.
        if (!self)
            return nullptr;
        const QPointer<QWidget> held(content);
        const std::optional<QString> summary = playback->inputSummary();
        // Captured by value, because the replay view can ask for the details after the builder has
        // returned. The content is held weakly: once deleted with an earlier column it is left
        // out.
        const auto details = [held, summary](QWidget *parent) -> QWidget * {
            auto *column = new QWidget(parent);
            auto *layout = new QVBoxLayout(column);
            layout->setContentsMargins(0, 4, 0, 0);
            layout->setSpacing(4);
            if (summary) {
                QLabel *input = resultValue(resultTr(u"本次输入："_s) + *summary, 11,
                                            ResultPanelColors::of(parent).muted, column);
                input->setObjectName(u"replay-input-summary"_s);
                layout->addWidget(input);
            }
            if (held) {
                held->setParent(column);
                layout->addWidget(held);
                // setParent hides a widget, so the content must be shown again.
                held->show();
            }
            return column;
        };
        // The lambda borrows start and details by reference and moves start out, so the scope has
        // to call it once, while it is being constructed.
        return new QuantWorkbenchScope([&](QWidget *scope) { return self->replayView(true, std::move(start), details, scope); });
    };
    auto *panel = new ZivCompositionExecution(std::move(execution), this);
    panel->setObjectName(u"replay-execute-"_s + inputs_.composition->projectId());
    return panel;
}

QWidget *ZivPlaybackPanel::notice(const ZivPlaybackPanelChoice &choice)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    QLabel *text = resultValue(resultTr(choice.notice), 11, ResultPanelColors::of(this).muted, body);
    text->setObjectName(u"playback-notice"_s);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    // Equal stretches above and below keep the notice in the middle of the height.
    column->addStretch(1);
    column->addWidget(text);
    column->addStretch(1);
    QWidget *trailing = nullptr;
    if (choice.chartSettings) {
        // The change callback holds the replay controller rather than the panel, so it does not
        // depend on this view or its panel.
        BacktestReplayController *replay = &inputs_.playback->replayController();
        trailing = new FinancialChartSettingsButton(
            {.settings = replay->chartSettings(),
             .onChanged = [replay](FinancialChartSettings settings) { replay->setChartSettings(std::move(settings)); }});
        trailing->setObjectName(u"playback-chart-settings"_s);
    }
    return new FullDesktopPanelContent(
        {.title = backtestReplayPanelInfo(inputs_.panel).title, .body = body, .trailing = trailing}, this);
}

} // namespace tavrin
