/*
 * Builds the replay section's panels, the header shown above them for a project, and the
 * standalone setup dialog. Panels and header listen to the dashboard state and to the players, and
 * each change runs their follow(), which compares what is shown with what should be and rebuilds
 * only on a difference. A panel shows either the standalone replay over the workflow or the
 * content of the source project, and keeps one hidden project content for a quick return. Settings
 * buttons go up to the dashboard to open the setup. When the standalone setup closes, it tells the
 * source's player if its configuration moved.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_section.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_bootstrap_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_setup_dialog.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_players.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_setup_body.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_header_button.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_results.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_project_status.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/quant/ziv/playback_panels/ziv_playback_panel.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/theme/text_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The dashboard a section's panel is shown in.
FullDesktopQuantDashboard *dashboardOf(QWidget *panel)
{
    QWidget *host = panel;
    // The search starts with the panel itself and ends at null when no ancestor is a dashboard.
    while (host && !qobject_cast<FullDesktopQuantDashboard *>(host))
        host = host->parentWidget();
    return qobject_cast<FullDesktopQuantDashboard *>(host);
}

void openSetupOf(QWidget *panel)
{
    // Looked up at the press, not when the panel was built, so it goes by the panel's parents of
    // that moment. Without a dashboard the press does nothing.
    if (FullDesktopQuantDashboard *dashboard = dashboardOf(panel))
        startDetached(dashboard->showReplaySetup(), QStringLiteral("the replay setup"));
}

// The strategy project a section's source names, while the list holds it.
std::optional<QString> sourceOf(FullDesktopQuantDashboardState &state, const QuantReplayPlayers &players)
{
    const std::optional<QString> &source = players.source();
    // The players may still name a strategy that has left the list. Treating it as no source keeps
    // callers from asking the state for the document of a name it no longer lists.
    if (source && state.strategies().names().contains(*source))
        return source;
    return std::nullopt;
}

} // namespace

std::optional<BacktestReplayPanel> quantReplayPanelOf(const QString &typeId)
{
    // A type id is "quant." followed by a replay panel's own id; one that fits no panel gives
    // none.
    for (BacktestReplayPanel panel : kBacktestReplayPanels)
        if (typeId == QStringLiteral("quant.") + backtestReplayPanelInfo(panel).id)
            return panel;
    return std::nullopt;
}

QuantReplaySectionPanel::QuantReplaySectionPanel(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players,
                                                 BacktestReplayPanel panel, QWidget *parent)
    : QWidget(parent), state_(state), players_(players), panel_(panel)
{
    setObjectName(QStringLiteral("quant-replay-") + backtestReplayPanelInfo(panel).id);
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    // Both subscriptions are needed: the state tells of edits, of the strategy list and of the
    // workflow, the players of a new source. The layout must exist before the first follow(),
    // which adds the content to it.
    watch_ = state_.changes().subscribe([this] { follow(); });
    playersWatch_ = players_.changes().subscribe([this] { follow(); });
    follow();
}

void QuantReplaySectionPanel::follow()
{
    QuantReplayWorkflow *workflow = state_.replayWorkflow();
    const std::optional<QString> source = sourceOf(state_, players_);
    // What the content was made for: the workflow, or the source project
    // with the composition it executes and its configuration.
    QString shown = QString::number(quintptr(workflow));
    if (source) {
        VisualStrategyDocument &document = state_.documentFor(*source);
        // For a source "A" with revision "4:2" the key reads "project|A|", the composition's
        // address, then "|4:2". An edit that moves the revision changes the key and so rebuilds
        // the content, and so does another composition at the same revision. A standalone key is a
        // bare number, which is how the prefix test below tells the two apart.
        shown = u"project|"_s + *source + u'|'
                + QString::number(quintptr(QuantReplayPlayers::executedComposition(document))) + u'|'
                + QuantReplayPlayers::replayRevision(document).value_or(QString());
    }
    // A kept content goes with its strategy: it reads the project's document.
    if (keptProject_ && !state_.strategies().names().contains(keptSource_))
        delete keptProject_.data();
    // State changes come for many reasons; most work is saved here, and the content keeps its own
    // view state when nothing it was made for has moved.
    if (built_ && shown == shown_)
        return;
    built_ = true;
    // What a project's content was made for, with the workflow its run
    // action depends on.
    const auto madeFor = [](const QString &key, const QuantReplayWorkflow *under) {
        return key + u'|' + QString::number(quintptr(under));
    };
    if (content_) {
        // Hidden at once because deleteLater() only removes it on a later turn of the event loop.
        // The delay matters: the change may have begun in a handler of this very content, which
        // must be able to return.
        content_->hide();
        // Only the step from a project to the standalone replay keeps the content. From one
        // project or revision to another, the old content is dropped, as is standalone content.
        if (shown_.startsWith(u"project|") && !source) {
            // Kept while the standalone replay shows; its player was
            // paused with the change of source.
            if (keptProject_)
                keptProject_->deleteLater();
            // At most one content is kept, so an earlier one was let go just above. The three
            // fields go together: the widget, the key it must match to be shown again, and the
            // strategy whose removal ends it.
            keptProject_ = content_;
            keptFor_ = madeFor(shown_, shownWorkflow_);
            keptSource_ = shownSource_;
        } else {
            content_->deleteLater();
        }
        content_ = nullptr;
    }
    shown_ = shown;
    shownWorkflow_ = workflow;
    shownSource_ = source.value_or(QString());
    if (source && keptProject_) {
        // The workflow is part of this comparison since the Python run action is given to a
        // content only when there was a workflow at its making.
        const bool same = keptFor_ == madeFor(shown, workflow);
        // Taken out of its place whether it fits or not, so that a content is never both shown and
        // kept.
        QWidget *kept = std::exchange(keptProject_, nullptr);
        if (same) {
            // Showing it is enough: it was only hidden and never left the layout, so it is not
            // added again.
            content_ = kept;
            content_->show();
            return;
        }
        kept->deleteLater();
    }
    // Reached on the first build, and whenever no kept content matches the key.
    content_ = source ? project(*source) : standalone(workflow);
    layout()->addWidget(content_);
}

QWidget *QuantReplaySectionPanel::standalone(QuantReplayWorkflow *workflow)
{
    // Without a workflow only the controls panel offers the bootstrap; the other panels still get
    // the replay view, with a null workflow.
    if (panel_ == BacktestReplayPanel::controls && !workflow) {
        return new FullDesktopPanelContent(
            {.title = backtestReplayPanelInfo(panel_).title, .body = new QuantBootstrapPanel(state_.bootstrap(), {})}, this);
    }
    FullDesktopQuantDashboardState *state = &state_;
    QuantReplayPlayers *players = &players_;
    QPointer<QWidget> self(this);
    return new FullDesktopBacktestReplay({.panel = panel_,
                                          .controller = &state_.replayController(),
                                          .workflow = workflow,
                                          .onOpenSettings =
                                              [self, state, players] {
                                                  // The pointer guards a press that arrives after this
                                                  // panel has gone.
                                                  if (self)
                                                      openSetupOf(self);
                                              }},
                                         this);
}

QWidget *QuantReplaySectionPanel::project(const QString &name)
{
    VisualStrategyDocument *document = &state_.documentFor(name);
    FullDesktopQuantDashboardState *state = &state_;
    QuantReplayPlayers *players = &players_;
    QPointer<QWidget> self(this);
    const auto openSettings = [self, state, players] {
        if (self)
            openSetupOf(self);
    };
    // A Python document always ends in this branch, since its composition is its own backtest and
    // playerFor() then has one to work with. What follows is for documents without a graph to
    // execute.
    if (ZivProjectPlayback *player = players_.playerFor(*document)) {
        // The callbacks save under the id found now, not under whatever the name would lead to
        // later.
        const QString id = state_.strategyId(name);
        // A Python project replays on the quant host, while it and the
        // engine are both bound.
        std::function<void()> runPython;
        // Left empty when a condition fails. The callback finds the dashboard when it is pressed
        // and does nothing if the panel or the dashboard is gone.
        if (document->isPython() && state_.replayWorkflow() && ZivApplicationBinding::service()) {
            runPython = [self, name] {
                if (FullDesktopQuantDashboard *dashboard = self ? dashboardOf(self) : nullptr)
                    startDetached(dashboard->runPythonReplay(name), QStringLiteral("a Python replay"));
            };
        }
        // The revision handed over is the same string that follow() puts in its key, so a new
        // revision brings a new panel instead of changing this one.
        return new ZivPlaybackPanel({.playback = player,
                                     .panel = panel_,
                                     .onSettings = openSettings,
                                     .onSaved = [state, document, id] { return state->saveDocument(document, id); },
                                     .composition = QuantReplayPlayers::executedComposition(*document),
                                     .onRunPython = std::move(runPython),
                                     .revision = QuantReplayPlayers::replayRevision(*document),
                                     .name = name},
                                    this);
    }
    const QString id = state_.strategyId(name);
    if (panel_ != BacktestReplayPanel::controls) {
        // No player: the project's own results, the tab the kind shows.
        const QString view = panel_ == BacktestReplayPanel::trades   ? u"trades"_s
                             : panel_ == BacktestReplayPanel::events ? u"logs"_s
                                                                     : u"summary"_s;
        // A document can have a composition and still no graph to execute; its results then come
        // from the same per-project controller the players use. Without a composition there is no
        // project id to ask by, so the results are null.
        auto *status = new QuantStrategyProjectStatus(
            {.document = document,
             .view = view,
             .onSave = [state, document, id] { return state->saveDocument(document, id); },
             .results = document->composition() ? &players_.results().resultsFor(document->composition()->projectId())
                                              : nullptr},
            this);
        status->setObjectName(u"quant-replay-status-"_s + backtestReplayPanelInfo(panel_).id);
        return new FullDesktopPanelContent({.title = backtestReplayPanelInfo(panel_).title, .body = status}, this);
    }
    // No composition to execute yet: the way to compose one.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    QPushButton *settings = quantWorkbenchButton(u"回放设置"_s, u"outlined"_s, body);
    settings->setObjectName(QStringLiteral("replay-open-settings"));
    // Opens the same setup as the settings action of a panel with a player.
    connect(settings, &QPushButton::clicked, this, openSettings);
    column->addWidget(settings, 0, Qt::AlignLeft);
    auto *note = new QLabel(desktopTextForLanguage(QStringLiteral("请在回放设置中完成当前项目的策略编排。"),
                                                   TranslationLocale::languageCode()),
                            body);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("font-size: 11px;"));
    column->addWidget(note);
    column->addStretch(1);
    QuantWorkbenchScope::apply(*body);
    return new FullDesktopPanelContent({.title = backtestReplayPanelInfo(panel_).title, .body = body}, this);
}

QuantReplayProjectHeader::QuantReplayProjectHeader(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players,
                                                   QWidget *parent)
    : QWidget(parent), state_(state), players_(players)
{
    setObjectName(u"quant-replay-project-header"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    watch_ = state_.changes().subscribe([this] { follow(); });
    playersWatch_ = players_.changes().subscribe([this] { follow(); });
    // Builds the row straight away if a source is already set; otherwise it only gives the header
    // its zero height.
    follow();
}

void QuantReplayProjectHeader::follow()
{
    const std::optional<QString> source = sourceOf(state_, players_);
    // Only the source's name counts here, so edits to the project leave the row alone.
    if (built_ && source == shown_)
        return;
    built_ = true;
    shown_ = source;
    if (content_) {
        content_->hide();
        // Deferred because the row's own button can lead here: the standalone action sets the
        // source to none, the players notify, and this runs while that button's click is still
        // being handled.
        content_->deleteLater();
    }
    // The workspace shows its header itself: without a source it takes no room.
    setFixedHeight(source ? 36 : 0);
    if (!source)
        return;
    const QString language = TranslationLocale::languageCode();
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 0, 8, 0);
    line->setSpacing(10);
    auto *name = new QLabel(desktopTextForLanguage(u"来源策略："_s, language) + *source, row);
    name->setObjectName(u"quant-replay-source"_s);
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(u"font-size: 12px; font-weight: 600;"_s);
    line->addWidget(name);
    auto *note = new QLabel(desktopTextForLanguage(u"同一项目 · 原生回测 · 折线动画回放"_s, language), row);
    note->setTextFormat(Qt::PlainText);
    note->setStyleSheet(u"font-size: 10px;"_s);
    line->addWidget(note);
    line->addStretch(1);
    // Adds one button at the end of the row, so the order of the calls below is the order on
    // screen. The handlers use the header, which is therefore the connection's context object.
    const auto action = [&](const QString &label, Icon glyph, std::function<void()> pressed) {
        auto *button = new QuantHeaderButton(u"quant-project-"_s + label, label, glyph, 14, false, row);
        connect(button, &QAbstractButton::clicked, this, std::move(pressed));
        line->addWidget(button);
    };
    action(u"返回回测结果"_s, Icon::chart, [this] { returnToProject(u"回测结果"_s); });
    action(u"返回参数优化"_s, Icon::dashboardTune, [this] { returnToProject(u"参数优化"_s); });
    QuantReplayPlayers *players = &players_;
    // Clearing the source is all it takes: the panels and this header listen to the players and
    // change by themselves.
    action(u"独立 Python 回放"_s, Icon::dashboardHistory, [players] {
        players->pauseAll();
        players->setSource(std::nullopt);
    });
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(36);
    // The row fills a wide header through its stretch, and scrolls sideways when it is wider than
    // the room it has.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(row);
    content_ = scroll;
    layout()->addWidget(scroll);
}

// Leaves the replay for the source's stage; the source stays the replay's.
void QuantReplayProjectHeader::returnToProject(const QString &stage)
{
    // Read before the state is changed below. If the strategy has left the list, the selection
    // stays as it is and only the section and stage change.
    const std::optional<QString> source = sourceOf(state_, players_);
    state_.replayController().pause();
    players_.pauseAll();
    if (source)
        state_.selectStrategy(*source);
    state_.openSection(QuantDashboardSections::strategies);
    state_.selectStage(stage);
}

QCoro::Task<void> showQuantLegacyReplaySetup(QWidget *context, FullDesktopQuantDashboardState &state,
                                             QuantReplayPlayers &players, std::function<void()> importReplayModel)
{
    QPointer<QWidget> host(context);
    // The flag sits on the host, so a second request for the same host ends here while a setup is
    // open. A host that never had the property reads as false.
    if (!host || host->property(quantReplaySetupOpenProperty).toBool())
        co_return;
    // Set before the first wait, so that a second call cannot slip in between the test and the
    // dialog.
    host->setProperty(quantReplaySetupOpenProperty, true);
    FullDesktopQuantDashboardState *dashboard = &state;
    QPointer<QWidget> window = host->window();
    const auto dataManagement = [dashboard, window] {
        // The topmost dialog of the window is dismissed before the section changes, so that the
        // data management section does not open beneath it.
        if (window)
            if (FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window))
                route->frame()->pressDismiss();
        if (dashboard->isMounted())
            dashboard->openSection(QuantDashboardSections::dataManagement);
    };
    // The configuration the source's player was built for.
    const std::optional<QString> source = sourceOf(state, players);
    // Taken before the dialog opens, to be compared with the revision after it closes.
    const std::optional<QString> before =
        source ? QuantReplayPlayers::replayRevision(state.documentFor(*source)) : std::nullopt;
    QuantReplayPlayers *playersHeld = &players;
    auto *body = new QuantReplaySetupBody(state, players,
                                          {.onDataManagement = dataManagement,
                                           .importReplayModel = std::move(importReplayModel),
                                           .opener = host});
    // The body's editors scroll themselves, so that the set-up's actions
    // stay in sight below the form: the dialog only bounds the body, and
    // its title and buttons grow with the text.
    const int windowHeight = window ? window->height() : 800;
    // 240 pixels, grown with the text scale, are left for the dialog's own parts. A window 600
    // high gives a body of 360 at scale 1 and of 120 at scale 2; an 800 high one reaches the upper
    // bound of 560, and a very low one stays at 120.
    body->setFixedHeight(std::clamp(windowHeight - int(std::lround(240 * textScaleOf(host))), 120, 560));
    FullDesktopDialogOptions options;
    options.subtitle = QStringLiteral("选择模型、历史行情与模拟资金，配置下一次回测。");
    options.maxWidth = 860;
    // No cancel button: the dialog has just the one that closes it.
    options.cancelLabel = std::nullopt;
    options.confirmButtonKey = QStringLiteral("replay-settings-done");
    QCoro::Task<std::optional<bool>> shown = showFullDesktopDialog<bool>(
        host, QStringLiteral("回放设置"), body, QStringLiteral("完成"), [] { return true; }, options);
    // The answer is dropped, because finishing and dismissing the dialog lead to the same steps
    // below.
    co_await std::move(shown);
    // The players and the state end with the dashboard that hosts the dialog.
    if (!host)
        co_return;
    // Cleared before the remaining checks, so that a host that outlives the dashboard's mounted
    // state can open a setup again.
    host->setProperty(quantReplaySetupOpenProperty, false);
    if (!dashboard->isMounted())
        co_return;
    if (const std::optional<QString> now = sourceOf(*dashboard, *playersHeld)) {
        VisualStrategyDocument &document = dashboard->documentFor(*now);
        // Either a new source or a moved revision counts, for instance "4:2" before and "4:3" now.
        // With neither, the player is left alone and keeps its configuration.
        if (now != source || QuantReplayPlayers::replayRevision(document) != before) {
            if (ZivProjectPlayback *player = playersHeld->playerFor(document))
                player->configurationChanged();
        }
    }
    // Runs after the player has been told, and also when nothing was changed in the dialog.
    dashboard->rebuild();
}

} // namespace tavrin
