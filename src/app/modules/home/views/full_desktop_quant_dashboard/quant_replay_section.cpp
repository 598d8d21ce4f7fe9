#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_section.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_bootstrap_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_players.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/quant_dataset_catalog_status.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/quant_replay_setup_panel.h"
#include "app/quant/presentation/setup/quant_utc_field.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_editor_sources.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/quant/ziv/playback_panels/ziv_playback_panel.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

const char *const kSetupOpen = "quantReplaySetupOpen";

void openSetupOf(QWidget *panel, FullDesktopQuantDashboardState &state, QuantReplayPlayers &players)
{
    // The dashboard is the nearest ancestor that carries the flag.
    QWidget *host = panel;
    while (host && host->objectName() != u"fullDesktopQuantDashboard")
        host = host->parentWidget();
    startDetached(showQuantReplaySetup(host ? host : panel->window(), state, players), QStringLiteral("the replay setup"));
}

// The strategy project a section's source names, while the list holds it.
std::optional<QString> sourceOf(FullDesktopQuantDashboardState &state, const QuantReplayPlayers &players)
{
    const std::optional<QString> &source = players.source();
    if (source && state.strategies().names().contains(*source))
        return source;
    return std::nullopt;
}

// The setup dialog's body: picker, catalogue status and, below, the
// project's composition editor or the workflow's setup panel; the picker
// is rebuilt when the workflow changes its selection or the service its
// strategies, the part below when the source changes.
class QuantReplaySetupBody final : public QWidget {
public:
    QuantReplaySetupBody(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players,
                         std::function<void()> onDataManagement)
        : state_(state), players_(players), onDataManagement_(std::move(onDataManagement))
    {
        setObjectName(QStringLiteral("replay-setup-body"));
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(8);
        pickerHolder_ = new QWidget(this);
        new QVBoxLayout(pickerHolder_);
        pickerHolder_->layout()->setContentsMargins(0, 0, 0, 0);
        column_->addWidget(pickerHolder_);
        column_->addWidget(new QuantDatasetCatalogStatus(state.bootstrap(), this));
        if (QuantReplayWorkflow *workflow = state.replayWorkflow())
            watch_ = workflow->subscribe([this] { rebuildPicker(); });
        sourceWatch_ = players_.changes().subscribe([this] {
            rebuildLower();
            rebuildPicker();
        });
        rebuildLower();
        rebuildPicker();
    }

private:
    void rebuildLower()
    {
        const std::optional<QString> source = sourceOf(state_, players_);
        if (lower_ && source == lowerFor_)
            return;
        lowerFor_ = source;
        delete lower_;
        setup_ = nullptr;
        if (source) {
            VisualStrategyDocument *document = &state_.documentFor(*source);
            FullDesktopQuantDashboardState *state = &state_;
            const QString id = state_.strategyId(*source);
            QuantEditorSources sources = QuantEditorSources::of(state_.boundService().get());
            lower_ = new QuantStrategyCompositionEditor({.document = document,
                                                         .stage = QStringLiteral("回测配置"),
                                                         .panelTitle = std::nullopt,
                                                         .compactResearch = true,
                                                         .onSave = [state, document, id] {
                                                             return state->saveDocument(document, id);
                                                         },
                                                         .onOpenBacktest = {},
                                                         .onDataManagement = onDataManagement_,
                                                         .datasets = std::move(sources.datasets),
                                                         .service = std::move(sources.service)},
                                                        this);
        } else if (QuantReplayWorkflow *workflow = state_.replayWorkflow()) {
            setup_ = new QuantReplaySetupPanel(*workflow, onDataManagement_, nullptr, this);
            // The dialog scrolls the whole body.
            setup_->setScrollsItself(false);
            lower_ = setup_;
        } else {
            lower_ = new QuantBootstrapPanel(state_.bootstrap(), onDataManagement_, this);
        }
        column_->addWidget(lower_, 1);
    }

    void rebuildPicker()
    {
        QuantReplayWorkflow *workflow = state_.replayWorkflow();
        const QString language = TranslationLocale::languageCode();
        QList<std::pair<QString, QString>> choices;
        for (const QString &name : state_.strategies().names())
            choices.append({QStringLiteral("project:") + state_.strategyId(name),
                            desktopTextForLanguage(QStringLiteral("模型 · "), language) + name});
        choices.append({QStringLiteral("python:"),
                        desktopTextForLanguage(QStringLiteral("Python 策略（选择或导入）"), language)});
        if (workflow) {
            for (const JsonValue &record : workflow->service().strategies()) {
                const JsonObject strategy = record.toObject();
                choices.append({QStringLiteral("python:") + strategy.value(u"id").toString(),
                                QStringLiteral("Python · ") + strategy.value(u"name").toString()});
            }
        }
        const std::optional<QString> source = sourceOf(state_, players_);
        const QString value = source ? QStringLiteral("project:") + state_.strategyId(*source)
                                     : QStringLiteral("python:") + (workflow ? workflow->strategyId().value_or(QString()) : QString());
        QStringList signature{value};
        for (const auto &[key, label] : choices)
            signature << key << label;
        const bool locked = workflow && (workflow->running() || workflow->loadingResult());
        signature << QString::number(locked);
        if (signature == signature_)
            return;
        signature_ = signature;
        delete picker_;
        FullDesktopQuantDashboardState *state = &state_;
        QuantReplayPlayers *players = &players_;
        std::function<void(const QString &)> choose;
        std::function<void()> import;
        if (!locked) {
            choose = [state, players](const QString &chosen) {
                // A choice rebuilds the picker, and with it this action and
                // the text it was given: nothing of either is read after
                // the first change.
                const QString choice = chosen;
                FullDesktopQuantDashboardState *dashboard = state;
                QuantReplayPlayers *sources = players;
                QuantReplayWorkflow *flow = dashboard->replayWorkflow();
                if (flow && (flow->running() || flow->loadingResult()))
                    return;
                dashboard->replayController().pause();
                if (choice.startsWith(u"project:")) {
                    for (const QString &name : dashboard->strategies().names()) {
                        if (QStringLiteral("project:") + dashboard->strategyId(name) == choice) {
                            sources->setSource(name);
                            return;
                        }
                    }
                    return;
                }
                sources->setSource(std::nullopt);
                if (flow) {
                    flow->returnToDraft();
                    const QString id = choice.mid(7);
                    flow->selectStrategy(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
                }
            };
            if (setup_ && !state_.busy()) {
                QPointer<QuantReplaySetupPanel> setup(setup_);
                import = [setup] {
                    if (setup)
                        startDetached(setup->importStrategy(), QStringLiteral("a strategy's import"));
                };
            }
        }
        picker_ = new QuantReplayModelPicker(value, locked ? QList<std::pair<QString, QString>>{} : choices,
                                             std::move(choose), std::move(import), pickerHolder_);
        picker_->setObjectName(QStringLiteral("replay-model-picker"));
        pickerHolder_->layout()->addWidget(picker_);
    }

    FullDesktopQuantDashboardState &state_;
    QuantReplayPlayers &players_;
    std::function<void()> onDataManagement_;
    QVBoxLayout *column_ = nullptr;
    QWidget *pickerHolder_ = nullptr;
    QPointer<QWidget> picker_;
    QPointer<QWidget> lower_;
    std::optional<QString> lowerFor_;
    QPointer<QuantReplaySetupPanel> setup_;
    QStringList signature_;
    Subscription watch_;
    Subscription sourceWatch_;
};

} // namespace

std::optional<BacktestReplayPanel> quantReplayPanelOf(const QString &typeId)
{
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
        shown = u"project|"_s + *source + u'|'
                + QString::number(quintptr(QuantReplayPlayers::executedComposition(document))) + u'|'
                + QuantReplayPlayers::replayRevision(document).value_or(QString());
    }
    if (built_ && shown == shown_)
        return;
    built_ = true;
    shown_ = shown;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = source ? project(*source) : standalone(workflow);
    layout()->addWidget(content_);
}

QWidget *QuantReplaySectionPanel::standalone(QuantReplayWorkflow *workflow)
{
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
                                                  if (self)
                                                      openSetupOf(self, *state, *players);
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
            openSetupOf(self, *state, *players);
    };
    if (ZivProjectPlayback *player = players_.playerFor(*document)) {
        const QString id = state_.strategyId(name);
        return new ZivPlaybackPanel({.playback = player,
                                     .panel = panel_,
                                     .onSettings = openSettings,
                                     .onSaved = [state, document, id] { return state->saveDocument(document, id); },
                                     .composition = QuantReplayPlayers::executedComposition(*document),
                                     .onRunPython = {},
                                     .revision = QuantReplayPlayers::replayRevision(*document),
                                     .name = name},
                                    this);
    }
    // No composition to execute yet: the way to compose one.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    if (panel_ == BacktestReplayPanel::controls) {
        auto *settings = new QPushButton(desktopTextForLanguage(QStringLiteral("回放设置"), TranslationLocale::languageCode()), body);
        settings->setObjectName(QStringLiteral("replay-open-settings"));
        connect(settings, &QPushButton::clicked, this, openSettings);
        column->addWidget(settings, 0, Qt::AlignLeft);
    }
    auto *note = new QLabel(desktopTextForLanguage(QStringLiteral("请在回放设置中完成当前项目的策略编排。"),
                                                   TranslationLocale::languageCode()),
                            body);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("font-size: 11px;"));
    column->addWidget(note);
    column->addStretch(1);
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
    follow();
}

void QuantReplayProjectHeader::follow()
{
    const std::optional<QString> source = sourceOf(state_, players_);
    if (built_ && source == shown_)
        return;
    built_ = true;
    shown_ = source;
    if (content_) {
        content_->hide();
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
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(u"font-size: 12px; font-weight: 600;"_s);
    line->addWidget(name);
    auto *note = new QLabel(desktopTextForLanguage(u"同一项目 · 原生回测 · 折线动画回放"_s, language), row);
    note->setTextFormat(Qt::PlainText);
    note->setStyleSheet(u"font-size: 10px;"_s);
    line->addWidget(note);
    line->addStretch(1);
    const auto action = [&](const QString &label, std::function<void()> pressed) {
        auto *button = new QPushButton(desktopTextForLanguage(label, language), row);
        button->setObjectName(u"quant-project-"_s + label);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, std::move(pressed));
        line->addWidget(button);
    };
    action(u"返回回测结果"_s, [this] { returnToProject(u"回测结果"_s); });
    action(u"返回参数优化"_s, [this] { returnToProject(u"参数优化"_s); });
    QuantReplayPlayers *players = &players_;
    action(u"独立 Python 回放"_s, [players] {
        players->pauseAll();
        players->setSource(std::nullopt);
    });
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(36);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(row);
    content_ = scroll;
    layout()->addWidget(scroll);
}

// Leaves the replay for the source's stage; the source stays the replay's.
void QuantReplayProjectHeader::returnToProject(const QString &stage)
{
    const std::optional<QString> source = sourceOf(state_, players_);
    state_.replayController().pause();
    players_.pauseAll();
    if (source)
        state_.selectStrategy(*source);
    state_.openSection(QuantDashboardSections::strategies);
    state_.selectStage(stage);
}

QCoro::Task<void> showQuantReplaySetup(QWidget *context, FullDesktopQuantDashboardState &state,
                                       QuantReplayPlayers &players)
{
    QPointer<QWidget> host(context);
    if (!host || host->property(kSetupOpen).toBool())
        co_return;
    host->setProperty(kSetupOpen, true);
    FullDesktopQuantDashboardState *dashboard = &state;
    QPointer<QWidget> window = host->window();
    const auto dataManagement = [dashboard, window] {
        if (window)
            if (FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window))
                route->frame()->pressDismiss();
        if (dashboard->isMounted())
            dashboard->openSection(QuantDashboardSections::dataManagement);
    };
    // The configuration the source's player was built for.
    const std::optional<QString> source = sourceOf(state, players);
    const std::optional<QString> before =
        source ? QuantReplayPlayers::replayRevision(state.documentFor(*source)) : std::nullopt;
    QuantReplayPlayers *playersHeld = &players;
    auto *body = new QuantReplaySetupBody(state, players, dataManagement);
    const int screenHeight = host->screen() ? host->screen()->availableGeometry().height() : 800;
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    scroll->setFixedHeight(std::clamp(screenHeight - 240, 120, 560));
    FullDesktopDialogOptions options;
    options.subtitle = QStringLiteral("选择模型、历史行情与模拟资金，配置下一次回测。");
    options.maxWidth = 860;
    options.cancelLabel = std::nullopt;
    options.confirmButtonKey = QStringLiteral("replay-settings-done");
    QCoro::Task<std::optional<bool>> shown = showFullDesktopDialog<bool>(
        host, QStringLiteral("回放设置"), scroll, QStringLiteral("完成"), [] { return true; }, options);
    co_await std::move(shown);
    // The players and the state end with the dashboard that hosts the dialog.
    if (!host)
        co_return;
    host->setProperty(kSetupOpen, false);
    if (!dashboard->isMounted())
        co_return;
    if (const std::optional<QString> now = sourceOf(*dashboard, *playersHeld)) {
        VisualStrategyDocument &document = dashboard->documentFor(*now);
        if (now != source || QuantReplayPlayers::replayRevision(document) != before) {
            if (ZivProjectPlayback *player = playersHeld->playerFor(document))
                player->configurationChanged();
        }
    }
    dashboard->rebuild();
}

} // namespace tavrin
