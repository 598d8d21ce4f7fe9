/*
 * Shows the panel that starts and stops a native backtest, and takes a start through its checks.
 * Each rebuild() replaces the content with one drawn from view(), a snapshot of the bound service,
 * the inputs and the panel's own preflighting_ and error_. run() freezes the request, connects,
 * checks capabilities and dataset, then launches the run and lets it go on apart from the panel.
 * The waits in run() and stop() may outlast the widget, so both check that it is still there
 * before touching its members again.
 */
#include "app/quant/ziv/results/ziv_composition_execution.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/quant/ziv/results/result_panel_views.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// The request the engine runs: the optimisation request of the draft, or
// its run request; both are checked by the compiler first.
JsonObject frozenRequest(StrategyComposition &composition, bool optimize)
{
    if (!optimize)
        return CompositionRunCompiler::freeze(composition);
    // prepareOptimization() leaves its result in the composition as JSON text, so it must run
    // before that text is read.
    CompositionRunCompiler::prepareOptimization(composition);
    return Json::parse(QStringView(composition.optimizationRequest().value_or(QString()))).toObject();
}

} // namespace

ZivCompositionExecution::ZivCompositionExecution(Inputs inputs, QWidget *parent) : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(u"composition-native-execution"_s);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    bindingChanged_ = connect(&ZivApplicationBinding::services(), &ZivServiceNotifier::changed, this, [this] {
        bind();
        rebuild();
    });
    bind();
    rebuild();
}

ZivCompositionExecution::~ZivCompositionExecution()
{
    // QObject would drop these connections itself, but only in its own destructor, after the
    // members here are gone; a signal in between would run a lambda on dead members.
    disconnect(bindingChanged_);
    disconnect(serviceChanged_);
}

void ZivCompositionExecution::bind()
{
    // run() and stop() keep the service they began with alive, so a replaced service can still
    // emit. Its connection goes first, so that it no longer redraws the panel.
    disconnect(serviceChanged_);
    service_ = ZivApplicationBinding::service();
    if (service_) {
        serviceChanged_ = connect(service_.get(), &ZivApplicationService::changed, this, [this] {
            // The service tells of every step; one rebuild a turn is enough.
            if (rebuildQueued_)
                return;
            // The flag stays set until rebuild() clears it, so ten signals in one turn queue one
            // redraw. The queued call is bound to this widget and is dropped if the widget dies
            // first.
            rebuildQueued_ = true;
            QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
        });
    }
}

ZivExecutionView ZivCompositionExecution::view() const
{
    ZivExecutionInputs inputs;
    inputs.hasService = bool(service_);
    if (service_) {
        inputs.connecting = service_->connecting();
        inputs.liveRun = service_->liveRun();
        inputs.lastFailure = service_->lastFailure();
    }
    inputs.bindingFailure = ZivApplicationBinding::failure();
    inputs.projectId = inputs_.composition ? inputs_.composition->projectId() : QString();
    inputs.optimize = inputs_.optimize;
    inputs.play = inputs_.play;
    inputs.preflighting = preflighting_;
    inputs.error = error_;
    return ZivExecutionView::of(inputs);
}

void ZivCompositionExecution::rebuild()
{
    rebuildQueued_ = false;
    // The old content is hidden at once, which takes it out of the layout, but deleted later: a
    // click on its start button reaches this line through start() and run(), and the button must
    // outlive its own signal.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    const ZivExecutionView shown = view();
    const ResultPanelColors colours = ResultPanelColors::of(this);
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    if (!inputs_.play) {
        column->addWidget(resultTitle(u"ZIV 原生执行"_s, content));
        column->addWidget(resultMuted(u"使用数据管理已保存的行情。节点必须通过当前引擎编译；不支持的能力会明确阻止运行。"_s, content));
    }
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    if (!inputs_.builder) {
        auto *start = new QPushButton(resultTr(shown.startLabel), content);
        start->setObjectName(u"composition-native-start"_s);
        start->setProperty("quantRole", u"filled"_s);
        start->setIcon(quantDashboardIcon(Icon::play, colours.text, 14));
        start->setEnabled(shown.startEnabled);
        start->setDefault(true);
        // The local button hides the method of the same name, hence this->start().
        connect(start, &QPushButton::clicked, this, [this] { this->start(); });
        buttons->addWidget(start);
    }
    if (shown.stopShown) {
        auto *stopButton = new QPushButton(resultTr(u"停止本次回测"_s), content);
        stopButton->setObjectName(u"composition-native-stop"_s);
        stopButton->setProperty("quantRole", u"outlined"_s);
        connect(stopButton, &QPushButton::clicked, this, [this] { startDetached(stop(), u"stopping a run"_s); });
        buttons->addWidget(stopButton);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The panel shows in the workbench's screens and on its own (tests,
    // dialogs): its buttons take the workbench look either way.
    QuantWorkbenchScope::apply(*content);
    if (shown.serviceMissing) {
        QLabel *line = resultMuted(*shown.serviceMissing, content);
        line->setObjectName(u"composition-native-unready"_s);
        column->addWidget(line);
    }
    if (shown.phase) {
        QLabel *line = resultValue(resultTr(u"本次回测："_s) + resultTr(*shown.phase), 11, colours.text, content);
        line->setObjectName(u"composition-native-phase"_s);
        column->addWidget(line);
    }
    for (const QString &failure : shown.failures) {
        QLabel *line = resultValue(resultTr(failure), 11, colours.negative, content, true);
        line->setObjectName(u"composition-native-failure"_s);
        column->addWidget(line);
    }
    column->addStretch(1);
    QWidget *shownView = content;
    // With a builder there is no start button above, so the builder gets the action instead, empty
    // while starting is disabled. A null return keeps the plain content.
    if (inputs_.builder) {
        std::function<void()> action;
        if (shown.startEnabled)
            action = [this] { start(); };
        if (QWidget *wrapped = inputs_.builder(std::move(action), content))
            shownView = wrapped;
    }
    shownView->setParent(this);
    content_ = shownView;
    column_->addWidget(shownView);
    shownView->show();
}

void ZivCompositionExecution::start()
{
    // The state is asked for again because an action held by the builder's view may be older than
    // the last change. preflighting_ is set before run() first suspends, so a second click finds
    // it set.
    if (preflighting_ || !view().startEnabled)
        return;
    startDetached(run(), u"a native run"_s);
}

QCoro::Task<void> ZivCompositionExecution::run()
{
    const AliveToken::Watch watch = alive_.watch();
    const QPointer<ZivCompositionExecution> self(this);
    // A copy of the pointer, so that a rebinding during the wait can neither destroy the service
    // nor swap it halfway through the start.
    std::shared_ptr<ZivApplicationService> service = service_;
    StrategyComposition *composition = inputs_.composition;
    preflighting_ = true;
    error_.reset();
    rebuild();
    std::optional<QString> failure;
    bool started = false;
    QCoro::Task<JsonObject> running;
    try {
        if (!service || !composition)
            throw StateError(u"应用内 ZIV 服务尚未就绪"_s);
        // The request is made before connecting, so an error from the compiler shows without
        // waiting for the engine.
        JsonObject request = frozenRequest(*composition, inputs_.optimize);
        co_await service->connect();
        if (watch.expired() || !self)
            co_return;
        // If the request needs A, B and C and the engine offers A, the message names B and C
        // together. The list must be read before the request is moved into the launch below.
        QStringList missing;
        for (const JsonValue &token : request.value(u"requiredCapabilities").toArray()) {
            if (!service->capabilities().contains(token.toString()))
                missing.append(token.toString());
        }
        if (!missing.isEmpty())
            throw StateError(u"当前引擎不支持："_s + missing.join(u"、"_s));
        const std::shared_ptr<QuantDatasetRepository> datasets = service->storage().datasets;
        const std::optional<QString> dataset = datasets ? datasets->selectedDatasetId() : std::nullopt;
        if (!dataset)
            throw StateError(u"请先在数据管理中选择行情数据集"_s);
        const JsonObject run{{u"project"_s, JsonObject{{u"project_id"_s, composition->projectId()},
                                                       {u"name"_s, inputs_.strategyName}}},
                             {u"name"_s, inputs_.strategyName}};
        // The run goes on after the panel closes; its end is the service's.
        running = service->runDatasetBacktest(std::move(request), *dataset, std::nullopt, run, inputs_.play);
        started = true;
    } catch (const std::exception &error) {
        failure = exceptionText(error);
    }
    if (started) {
        // The task is handed on before the check for a closed panel, so that it is awaited either
        // way. It is passed as a parameter because the coroutine keeps its parameters, while a
        // capture would die with the temporary lambda.
        startDetached([](QCoro::Task<JsonObject> task) -> QCoro::Task<void> {
            try {
                co_await std::move(task);
            } catch (const std::exception &) {
                // The service keeps the failure as its lastFailure and the run's phase.
            }
        }(std::move(running)), u"a native run"_s);
    }
    if (watch.expired() || !self)
        co_return;
    // Cleared either way, so the button never stays on its preflight label.
    preflighting_ = false;
    error_ = failure;
    if (started && inputs_.onStarted)
        inputs_.onStarted();
    rebuild();
}

QCoro::Task<void> ZivCompositionExecution::stop()
{
    const AliveToken::Watch watch = alive_.watch();
    const QPointer<ZivCompositionExecution> self(this);
    std::shared_ptr<ZivApplicationService> service = service_;
    if (!service)
        co_return;
    try {
        co_await service->stop();
    } catch (const std::exception &error) {
        // The panel may have closed during the wait, so its members are touched only after this
        // check. The error then stays until a new run clears it or another error replaces it.
        if (watch.expired() || !self)
            co_return;
        error_ = exceptionText(error);
        rebuild();
    }
}

} // namespace tavrin
