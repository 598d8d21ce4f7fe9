#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_section.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_bootstrap_panel.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/quant_dataset_catalog_status.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/quant_replay_setup_panel.h"
#include "app/quant/presentation/setup/quant_utc_field.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

const char *const kSetupOpen = "quantReplaySetupOpen";

void openSetupOf(QWidget *panel, FullDesktopQuantDashboardState &state)
{
    // The dashboard is the nearest ancestor that carries the flag.
    QWidget *host = panel;
    while (host && host->objectName() != u"fullDesktopQuantDashboard")
        host = host->parentWidget();
    startDetached(showQuantReplaySetup(host ? host : panel->window(), state), QStringLiteral("the replay setup"));
}

// The setup dialog's body: picker, catalogue status and setup panel,
// rebuilt when the workflow changes its selection or the service its
// strategies.
class QuantReplaySetupBody final : public QWidget {
public:
    QuantReplaySetupBody(FullDesktopQuantDashboardState &state, std::function<void()> onDataManagement)
        : state_(state), onDataManagement_(std::move(onDataManagement))
    {
        setObjectName(QStringLiteral("replay-setup-body"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        pickerHolder_ = new QWidget(this);
        new QVBoxLayout(pickerHolder_);
        pickerHolder_->layout()->setContentsMargins(0, 0, 0, 0);
        column->addWidget(pickerHolder_);
        column->addWidget(new QuantDatasetCatalogStatus(state.bootstrap(), this));
        if (QuantReplayWorkflow *workflow = state.replayWorkflow()) {
            setup_ = new QuantReplaySetupPanel(*workflow, onDataManagement_, nullptr, this);
            // The dialog scrolls the whole body.
            setup_->setScrollsItself(false);
            column->addWidget(setup_, 1);
            watch_ = workflow->subscribe([this] { rebuildPicker(); });
        } else {
            column->addWidget(new QuantBootstrapPanel(state.bootstrap(), onDataManagement_, this), 1);
        }
        rebuildPicker();
    }

private:
    void rebuildPicker()
    {
        QuantReplayWorkflow *workflow = state_.replayWorkflow();
        QList<std::pair<QString, QString>> choices{
            {QStringLiteral("python:"), desktopTextForLanguage(QStringLiteral("Python 策略（选择或导入）"),
                                                               TranslationLocale::languageCode())}};
        if (workflow) {
            for (const JsonValue &record : workflow->service().strategies()) {
                const JsonObject strategy = record.toObject();
                choices.append({QStringLiteral("python:") + strategy.value(u"id").toString(),
                                QStringLiteral("Python · ") + strategy.value(u"name").toString()});
            }
        }
        const QString value = QStringLiteral("python:") + (workflow ? workflow->strategyId().value_or(QString()) : QString());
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
        std::function<void(const QString &)> choose;
        std::function<void()> import;
        if (!locked) {
            choose = [state](const QString &choice) {
                QuantReplayWorkflow *flow = state->replayWorkflow();
                if (!flow || flow->running() || flow->loadingResult())
                    return;
                state->replayController().pause();
                flow->returnToDraft();
                const QString id = choice.mid(7);
                flow->selectStrategy(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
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
    std::function<void()> onDataManagement_;
    QWidget *pickerHolder_ = nullptr;
    QPointer<QWidget> picker_;
    QPointer<QuantReplaySetupPanel> setup_;
    QStringList signature_;
    Subscription watch_;
};

} // namespace

std::optional<BacktestReplayPanel> quantReplayPanelOf(const QString &typeId)
{
    for (BacktestReplayPanel panel : kBacktestReplayPanels)
        if (typeId == QStringLiteral("quant.") + backtestReplayPanelInfo(panel).id)
            return panel;
    return std::nullopt;
}

QuantReplaySectionPanel::QuantReplaySectionPanel(FullDesktopQuantDashboardState &state, BacktestReplayPanel panel,
                                                 QWidget *parent)
    : QWidget(parent), state_(state), panel_(panel)
{
    setObjectName(QStringLiteral("quant-replay-") + backtestReplayPanelInfo(panel).id);
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    watch_ = state_.changes().subscribe([this] { follow(); });
    follow();
}

void QuantReplaySectionPanel::follow()
{
    QuantReplayWorkflow *workflow = state_.replayWorkflow();
    if (built_ && workflow == workflow_)
        return;
    built_ = true;
    workflow_ = workflow;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    if (panel_ == BacktestReplayPanel::controls && !workflow) {
        content_ = new FullDesktopPanelContent(
            {.title = backtestReplayPanelInfo(panel_).title, .body = new QuantBootstrapPanel(state_.bootstrap(), {})}, this);
    } else {
        FullDesktopQuantDashboardState *state = &state_;
        QPointer<QWidget> self(this);
        content_ = new FullDesktopBacktestReplay({.panel = panel_,
                                                  .controller = &state_.replayController(),
                                                  .workflow = workflow,
                                                  .onOpenSettings =
                                                      [self, state] {
                                                          if (self)
                                                              openSetupOf(self, *state);
                                                      }},
                                                 this);
    }
    layout()->addWidget(content_);
}

QCoro::Task<void> showQuantReplaySetup(QWidget *context, FullDesktopQuantDashboardState &state)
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
    auto *body = new QuantReplaySetupBody(state, dataManagement);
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
    if (host)
        host->setProperty(kSetupOpen, false);
}

} // namespace tavrin
