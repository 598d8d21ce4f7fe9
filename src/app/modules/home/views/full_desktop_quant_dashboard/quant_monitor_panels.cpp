/*
 * Builds the run monitor's panels by content type and keeps them in step with the dashboard state
 * and the run monitor, which they hold by reference or pointer and which must outlive them. A
 * change in either reaches a panel through a subscription, mostly paced by a FrameRefresh, and the
 * panel then reads a fresh set of inputs and applies it to the widgets it already has. What the
 * user does goes the other way, through callbacks in those inputs that call the monitor, its logs
 * or the state. Only the parameters panel replaces its content, when the strategy, its
 * composition, the language or the colour scheme changes.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_panels.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_header_bar.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_pending_dialog.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_signal_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_start.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_scroll_ground.h"
#include "app/modules/home/widgets/quant_monitor/quant_live_market_chart.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_panel.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_refresh_phases.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_positions_panel.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_console.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/quant/presentation/live/quant_live_execution.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/quant/presentation/live/quant_monitor_product.h"
#include "app/quant/presentation/workbench/quant_strategy_sizing_editor.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/chart/deferred_rebuild.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/containers/refresh_when_shown.h"
#include "app/widgets/desktop_kit/frame_refresh.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"
#include "theme/desktop_role_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <vector>

namespace tavrin {

namespace {

using Action = QuantMonitorHeaderModel::Action;

// Builds its body again whenever the dashboard or the run monitor asks (at
// once, or, as the figures move many times a second, once a display frame
// and not while hidden), and after a change of language or colour scheme.
class MonitorFollower final : public QWidget {
public:
    // With everyChange the refresh runs inside the notification itself; with frame the
    // notification only asks for one, so several changes within a frame cost a single refresh.
    enum class Pace { everyChange, frame };

    // The phase matters only at the frame pace; with everyChange it is ignored.
    MonitorFollower(FullDesktopQuantDashboardState &state, QuantRunMonitor &monitor, std::function<void()> refresh,
                    Pace pace = Pace::frame, std::optional<FadePhase> phase = std::nullopt)
        : refresh_(std::move(refresh)), restyle_(this, [this] { refresh_(); })
    {
        // Starts as the direct call and is replaced below for the frame pace, so both
        // subscriptions share one callback.
        std::function<void()> asked = refresh_;
        if (pace == Pace::frame) {
            auto *follow = new FrameRefresh(*this, refresh_);
            follow->setFadePhase(phase);
            asked = [follow] { follow->request(); };
        }
        watches_.push_back(state.changes().subscribe(asked));
        watches_.push_back(monitor.changes().subscribe(asked));
        // Left empty for the caller, which adds its content through layout(). The header adds none
        // and uses the follower only for its subscriptions.
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // Scheduled instead of called here, so the refresh does not run in the middle of Qt's own
        // change handling.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
            restyle_.schedule();
    }

private:
    std::function<void()> refresh_;
    DeferredRebuild restyle_;
    // Declared last, so the subscriptions are destroyed before the refresh function and the
    // rebuild they lead to.
    std::vector<Subscription> watches_;
};

QWidget *framed(const QString &title, QWidget *body) { return new FullDesktopPanelContent({.title = title, .body = body}); }

// Connects the header bar to the monitor: the bar reads its inputs and reports choices through
// hooks, and a hidden follower asks it to refresh. The host is the parent of both and the context
// of the dialogs the actions open.
QWidget *header(FullDesktopQuantDashboardState &state, QuantRunMonitor &monitor)
{
    auto *host = new QWidget;
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QuantMonitorHeaderBar(
        {.read = [&monitor] { return monitor.headerInputs(); },
         .chosen = [&monitor](const QString &kind, const QString &value) { monitor.choose(kind, value); },
         .accountMenuOpening = [&monitor] { monitor.accountMenuOpening(); },
         .action =
             [&monitor, &state, host](Action action) {
                 // The tasks are started detached because a button's handler cannot wait for them;
                 // the text names the task. The host can be captured as a plain pointer, since the
                 // bar that calls this is its child.
                 switch (action) {
                 case Action::start:
                     startDetached(runQuantMonitorStart(host, monitor.start()), QStringLiteral("a live run's start"));
                     break;
                 case Action::stop:
                     startDetached(monitor.execution().stop(), QStringLiteral("a live run's stop"));
                     break;
                 case Action::restart:
                     startDetached(runQuantMonitorStart(host, monitor.restart()), QStringLiteral("a live run's restart"));
                     break;
                 case Action::backtest:
                     // Both navigation actions open the strategies section and then select a stage
                     // in it. The stage name is passed as its source text, not translated, because
                     // it serves as a key here.
                     state.openSection(QuantDashboardSections::strategies);
                     state.selectStage(QStringLiteral("回测结果"));
                     break;
                 case Action::parameters:
                     state.openSection(QuantDashboardSections::strategies);
                     state.selectStage(QStringLiteral("参数优化"));
                     break;
                 case Action::resolvePending:
                     startDetached(showQuantMonitorPendingDialog(host, monitor), QStringLiteral("the pending order check"));
                     break;
                 }
             }},
        host);
    column->addWidget(bar);
    // The header shows every status a run goes through while it is in
    // sight, and the current one when it shows again.
    auto *whenShown = new RefreshWhenShown(*bar, [bar] { bar->refresh(); });
    // This follower stays hidden for good, so it has to use everyChange: at the frame pace nothing
    // is refreshed while hidden, and the header would never follow a change. Whether the bar
    // itself is in sight is left to whenShown.
    auto *refreshing = new MonitorFollower(state, monitor, [whenShown] { whenShown->request(); }, MonitorFollower::Pace::everyChange);
    // Ties the follower's life to the host, as it is in no layout that would adopt it.
    refreshing->setParent(host);
    // Without this it would appear along with the host, as an empty widget lying over the bar.
    refreshing->hide();
    return framed(QStringLiteral("运行策略信息"), host);
}

// One figure tile: icon, label, animated value and caption.
class KpiTile final : public QWidget {
public:
    explicit KpiTile(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("quant-monitor-kpi"));
        // A plain QWidget subclass does not paint the border of its style sheet without this
        // attribute.
        setAttribute(Qt::WA_StyledBackground, true);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 6, 10, 6);
        row->setSpacing(8);
        icon_ = new QLabel(this);
        row->addWidget(icon_, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        column->setSpacing(1);
        label_ = new QLabel(this);
        caption_ = new QLabel(this);
        // The caption can be shown as it came, so characters such as < must appear as text and not
        // be read as markup.
        caption_->setTextFormat(Qt::PlainText);
        TextStyle style;
        style.fontFamily = quantWorkbenchFont().family();
        style.fontSize = 13;
        style.fontWeight = 700;
        // Shows the dash until the first show() call brings a value. Its fade phase is the one the
        // follower around the tiles uses, so the figures refresh and fade in the same phase.
        value_ = new FinancialAnimatedNumber(
            QStringLiteral("—"), {.style = style, .translate = false, .fadePhase = QuantMonitorRefreshPhase::figures}, {},
            this);
        column->addWidget(label_);
        column->addWidget(value_);
        column->addWidget(caption_);
        row->addLayout(column, 1);
    }

    // Hides the inherited QWidget::show() for calls made through KpiTile. The ink and the value
    // are passed on at every call, while the icon, the texts and the style sheets are each held
    // back by a comparison with what was last shown.
    void show(const QuantMonitorKpis::Tile &tile, const QColor &ink)
    {
        const QColor accent = FullDesktopPalette::blue(this);
        const QColor muted = FullDesktopPalette::muted(this);
        // Drawn again only when its glyph or colour changes: the figures
        // change many times a second.
        const std::pair<int, QRgb> icon{int(tile.icon), accent.rgba()};
        if (icon != shownIcon_) {
            shownIcon_ = icon;
            icon_->setPixmap(quantDashboardIcon(tile.icon, accent, 16).pixmap(16, 16));
        }
        // The texts and styles around the figure are worded and formed
        // again only when they change: the figure changes many times a
        // second, they with the account, the language or the scheme.
        Words words{tile.label, tile.caption, TranslationLocale::languageCode(), muted.rgba(),
                    FullDesktopPalette::line(this).rgba()};
        // An empty optional differs from every value, so the first call always words and styles
        // the tile.
        const bool reworded = words != shownWords_;
        if (reworded) {
            label_->setText(fullDesktopText(tile.label));
            // Only the prompt to choose an account is one of the app's own texts; another caption
            // is shown unchanged.
            caption_->setText(tile.caption == u"选择账号" ? fullDesktopText(tile.caption) : tile.caption);
            changeStyleSheet(*label_, QStringLiteral("color: %1; font-size: 10px;").arg(cssColour(muted)));
            changeStyleSheet(*caption_, QStringLiteral("color: %1; font-size: 9px;").arg(cssColour(muted)));
        }
        value_->setInk(ink);
        value_->setValue(tile.value, tile.label);
        if (reworded) {
            // The name selector keeps the border on the tile. Without it the labels inside would
            // inherit the rule and each draw a border of their own.
            changeStyleSheet(*this, QStringLiteral("#quant-monitor-kpi { border: 1px solid %1; border-radius: 8px; }")
                                        .arg(cssColour(QColor::fromRgba(words.line))));
            // Stored last, because the style sheet above still reads words.line and the move
            // empties the strings.
            shownWords_ = std::move(words);
        }
    }

private:
    // What the texts and styles around the figure were formed from.
    struct Words {
        QString label;
        QString caption;
        QString language;
        QRgb muted = 0;
        QRgb line = 0;
        bool operator==(const Words &) const = default;
    };

    QLabel *icon_;
    // No opaque accent colour equals the 0 here, so the first call always draws the icon.
    std::pair<int, QRgb> shownIcon_{-1, 0};
    std::optional<Words> shownWords_;
    QLabel *label_;
    QLabel *caption_;
    FinancialAnimatedNumber *value_;
};

QWidget *kpis(FullDesktopQuantDashboardState &state, QuantRunMonitor &monitor)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("quant-monitor-account-overview"));
    auto *grid = new QHBoxLayout(row);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    // Shared because the refresh function is copied and outlives this call. The list only points
    // at the tiles; the row owns them.
    auto tiles = std::make_shared<QList<KpiTile *>>();
    for (int i = 0; i < 6; ++i) {
        auto *tile = new KpiTile(row);
        grid->addWidget(tile, 1);
        *tiles << tile;
    }
    // Reads the colours anew each time, so the refresh that follows a scheme change needs no extra
    // step. The captured references are to the caller's objects and stay valid after this function
    // returns.
    const auto refresh = [row, tiles, &monitor] {
        const DesktopRoleColors &roles = FullDesktopPalette::roles(row);
        const QList<QuantMonitorKpis::Tile> shown = QuantMonitorKpis::tiles(monitor.figures());
        // There must be no more figures than the six tiles made above, as the index is not checked
        // here. With fewer, the remaining tiles keep what they show.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Gain and loss take their role colours; any other tone takes the plain text colour.
            const QColor ink = shown[i].tone == QuantMonitorKpis::Tone::gain   ? QColor::fromRgba(roles.gain)
                               : shown[i].tone == QuantMonitorKpis::Tone::loss ? QColor::fromRgba(roles.loss)
                                                                              : FullDesktopPalette::text(row);
            (*tiles)[i]->show(shown[i], ink);
        }
    };
    auto *host = new MonitorFollower(state, monitor, refresh, MonitorFollower::Pace::frame, QuantMonitorRefreshPhase::figures);
    host->layout()->addWidget(row);
    // Fills the tiles at once; the follower calls this only after a change.
    refresh();
    return framed(QStringLiteral("运行概况"), host);
}

// The same save as the authoring workspace's editor: the document under its
// strategy id.
QCoro::Task<void> saveMonitorDocument(FullDesktopQuantDashboardState *state, QString name)
{
    VisualStrategyDocument *document = &state->documentFor(name);
    co_await state->saveDocument(document, state->strategyId(name));
}

// The run parameters: the sizing editor of the monitor model's executable
// composition in live-run mode, read-only while a run starts or runs.
class MonitorParameters final : public QWidget {
public:
    MonitorParameters(FullDesktopQuantDashboardState &state, QuantRunMonitor &monitor) : state_(state), monitor_(monitor)
    {
        setObjectName(QStringLiteral("quant-monitor-parameters"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 0, 8, 0);
        // Has to exist before the subscriptions below, whose callbacks use it.
        follow_ = new FrameRefresh(*this, [this] { refresh(); });
        watches_.push_back(state.changes().subscribe([this] { follow_->request(); }));
        watches_.push_back(monitor.changes().subscribe([this] { follow_->request(); }));
        refresh();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
            restyle_.schedule();
    }

private:
    // Words and colours the note anew at each call, so it serves both a new note and one whose
    // language or scheme changed.
    void showNote()
    {
        note_->setText(fullDesktopText(QStringLiteral("先选择模型，再设置运行参数。")));
        note_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(cssColour(FullDesktopPalette::muted(this))));
    }

    // Ends in one of three ways: the note when there is no composition to edit, new inputs for the
    // editor already shown, or a new editor. The middle way is what keeps the user's typing
    // through the frequent changes of the figures.
    void refresh()
    {
        // Stays null without a selected model or a strategy name, and then leads to the same note
        // as a document that gives no composition.
        StrategyComposition *composition = nullptr;
        const QString name = monitor_.strategy();
        if (monitor_.modelSelected() && !name.isEmpty())
            composition = state_.documentFor(name).graphForExecution();
        if (!composition) {
            // A note already on screen is left alone. Once an editor has replaced it, the QPointer
            // is null again and a new note is made.
            if (!note_) {
                clear();
                note_ = new QLabel(this);
                note_->setObjectName(QStringLiteral("quant-monitor-parameters-note"));
                note_->setAlignment(Qt::AlignCenter);
                note_->setWordWrap(true);
                layout()->addWidget(note_);
                showNote();
            }
            return;
        }
        // Doubles as the editor's object name and as the mark of its strategy: id 7 gives
        // "monitor-parameters-7", and an editor named for id 8 does not match.
        const QString key = QStringLiteral("monitor-parameters-") + state_.strategyId(name);
        QuantStrategySizingEditor::Inputs inputs = editorInputs(composition, name);
        // The address is compared as well as the name, since the same strategy can come back with
        // another composition object, and the editor must not go on working on the old one.
        if (editor_ && editor_->objectName() == key && shown_ == composition) {
            editor_->setInputs(std::move(inputs));
            return;
        }
        // Has to come before shown_ is set, because clear() resets it.
        clear();
        shown_ = composition;
        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        editor_ = new QuantStrategySizingEditor(std::move(inputs));
        editorLook_ = {TranslationLocale::languageCode(), FullDesktopPalette::isDark(this)};
        editor_->setObjectName(key);
        // The scroll area takes ownership of the editor, so deleting the scroll area later deletes
        // both.
        scroll->setWidget(editor_);
        showPanelGroundThrough(*scroll);
        scroll_ = scroll;
        layout()->addWidget(scroll);
    }

    // Gathers what the editor needs at this moment. The save callback holds its own copy of the
    // name, so it saves the strategy these inputs were made for even if another is selected by
    // then.
    QuantStrategySizingEditor::Inputs editorInputs(StrategyComposition *composition, const QString &name)
    {
        const QuantMonitorKpis::Figures figures = monitor_.figures();
        const QuantLiveExecution &execution = monitor_.execution();
        FullDesktopQuantDashboardState *state = &state_;
        return {.composition = composition,
                .initialCash = figures.equity ? figures.equity->toString() : QStringLiteral("—"),
                .currency = figures.account.value_or(QStringLiteral("—")),
                .onApplied = [state, name] { return saveMonitorDocument(state, name); },
                .enabled = !execution.running() && !execution.starting(),
                .compact = true,
                .live = true};
    }

    // Removes whichever of the note and the scroll area exists; deleting a null pointer does
    // nothing. The editor goes with its scroll area, so it is not deleted here.
    void clear()
    {
        delete note_;
        delete scroll_;
        editor_ = nullptr;
        shown_ = nullptr;
    }

    FullDesktopQuantDashboardState &state_;
    QuantRunMonitor &monitor_;
    QPointer<QLabel> note_;
    QPointer<QScrollArea> scroll_;
    QPointer<QuantStrategySizingEditor> editor_;
    // Only compared, never followed, so it does no harm if the composition it points to is gone.
    const StrategyComposition *shown_ = nullptr;
    std::pair<QString, bool> editorLook_;
    // The editor reads the language and the scheme once, when it is made:
    // it is made again when either changed (not for a style change of an
    // ancestor, which would drop what the user typed).
    DeferredRebuild restyle_{this, [this] {
        // The note holds no input, so it is reworded in place.
        if (note_) {
            showNote();
            return;
        }
        const std::pair<QString, bool> look{TranslationLocale::languageCode(), FullDesktopPalette::isDark(this)};
        // Same language and same scheme: the style change came from elsewhere and the editor
        // stays. Going from dark to light makes the second half of the pair differ and leads to a
        // rebuild.
        if (look == editorLook_)
            return;
        // Makes the reuse test in refresh() fail, so that the editor is built again although its
        // strategy and composition are the same.
        shown_ = nullptr;
        refresh();
    }};
    FrameRefresh *follow_ = nullptr;
    std::vector<Subscription> watches_;
};

// The chart panel's inputs from the run monitor, as at this build.
QuantLiveMarketChart::Inputs chartInputs(FullDesktopQuantDashboardState &state, QuantRunMonitor &monitor)
{
    const QuantMonitorHeaderInputs header = monitor.headerInputs();
    QuantMonitorProducts &products = monitor.products();
    // Found by trying each MarketType until one has the numeric code of the selected market.
    // Members without a code are skipped, and the value stays empty when no market is selected or
    // none matches.
    std::optional<MarketType> channel;
    if (products.market()) {
        for (const auto &entry : EnumTraits<MarketType>::members) {
            const std::optional<MarketTypeEnum> code = marketTypeEnum(entry.member);
            if (code && value(*code) == products.market()->marketType) {
                channel = entry.member;
                break;
            }
        }
    }
    const std::optional<QuantMonitorAccount> &selected = monitor.accounts().selected();
    QuantMonitorLogs *logs = &monitor.logs();
    QuantRunMonitor *owner = &monitor;
    const QuantLiveExecution &execution = monitor.execution();
    // The live chart data is handed over only while a run is going on; otherwise the pointer is
    // null.
    return {.chart = execution.running() ? &execution.chart() : nullptr,
            .strategyId = state.strategyId(monitor.strategy()),
            .symbol = header.symbol,
            .market = channel,
            .timeframe = monitor.chartTimeframe(),
            .onTimeframeChanged = [owner](const QString &code) { owner->setChartTimeframe(code); },
            .realtimeWindowSeconds = monitor.chartWindow(),
            .onRealtimeWindowChanged = [owner](int seconds) { owner->setChartWindow(seconds); },
            .settings = monitor.chartSettings(),
            .onSettingsChanged = [owner](FinancialChartSettings settings) { owner->setChartSettings(std::move(settings)); },
            .account = selected ? std::optional<CoinType>(selected->coin) : std::nullopt,
            .product = products.detail(),
            .active = monitor.chartActive(),
            .onLog = [logs](const QString &text, bool error) {
                logs->add(QuantReplayLogCategory::runtime, QStringLiteral("实时行情"), text, error);
            }};
}

// The chart widget is made once and given new inputs at each refresh, so it is not rebuilt as the
// data moves.
QWidget *liveChart(FullDesktopQuantDashboardState &state, QuantRunMonitor &monitor)
{
    auto *chart = new QuantLiveMarketChart(chartInputs(state, monitor));
    auto *host = new MonitorFollower(state, monitor, [chart, &state, &monitor] { chart->setInputs(chartInputs(state, monitor)); });
    host->layout()->addWidget(chart);
    return host;
}

// The callbacks act on the log and not on the view, which gets the result the next time it is
// given inputs.
QuantReplayConsole::Inputs consoleInputs(QuantMonitorLogs &logs)
{
    return {.logs = logs.logs().list(),
            .categories = logs.visibleCategories(),
            .onCategoryChanged = [&logs](QuantReplayLogCategory category, bool visible) { logs.setCategory(category, visible); },
            .onClear = [&logs] { logs.clear(); },
            .emptyText = QStringLiteral("暂无运行日志"),
            .translate = [](const QString &text) { return fullDesktopText(text); }};
}

// The log console, following the log once a display frame and not at all
// while hidden: a log that takes an entry a second for a week is read
// again once when the console shows.
class MonitorConsole final : public QWidget {
public:
    // The view starts with the current log, and later entries only request a refresh. The whole
    // list is handed over each time, which is why the pace is limited.
    explicit MonitorConsole(QuantMonitorLogs &logs)
    {
        auto *view = new QuantReplayConsole(consoleInputs(logs));
        view->setObjectName(QStringLiteral("quant-monitor-logs"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(view);
        follow_ = new FrameRefresh(*this, [view, &logs] { view->setInputs(consoleInputs(logs)); });
        follow_->setFadePhase(QuantMonitorRefreshPhase::log);
        watch_ = logs.subscribe([this] { follow_->request(); });
    }

private:
    FrameRefresh *follow_ = nullptr;
    Subscription watch_;
};

QWidget *console(QuantRunMonitor &monitor) { return new MonitorConsole(monitor.logs()); }

} // namespace

// The returned widget has no parent, so the caller must take ownership of it, and must expect null
// for a type not listed here.
QWidget *makeQuantMonitorContent(const QString &typeId, FullDesktopQuantDashboardState &state, QuantRunMonitor &monitor)
{
    // Tells the monitor, before the panel is built, that one of its views is in use. Positions,
    // risk and execution do not match this test and so do not report it.
    if (typeId.startsWith(u"quant.monitor") || typeId == u"quant.equity")
        monitor.shown();
    if (typeId == u"quant.monitorHeader")
        return header(state, monitor);
    if (typeId == u"quant.monitorKpis")
        return kpis(state, monitor);
    if (typeId == u"quant.equity") {
        // The label is read through a callback, so the panel gets the account selected at that
        // moment, or an empty string when there is none.
        return framed(QStringLiteral("收益曲线"),
                      new QuantMonitorEquityPanel(monitor.equity(), {.accountLabel = [&monitor] {
                                                      return monitor.accountLabel().value_or(QString());
                                                  }}));
    }
    if (typeId == u"quant.monitorLogs")
        return console(monitor);
    if (typeId == u"quant.monitorChart")
        return liveChart(state, monitor);
    if (typeId == u"quant.positions")
        return framed(QStringLiteral("持仓与订单"), new QuantMonitorPositionsPanel(monitor.positions()));
    if (typeId == u"quant.risk")
        return framed(QStringLiteral("参数与风控"), new MonitorParameters(state, monitor));
    if (typeId == u"quant.execution")
        return framed(QStringLiteral("信号与执行"), new QuantMonitorSignalPanel(monitor.execution(), monitor.positions()));
    return nullptr;
}

} // namespace tavrin
