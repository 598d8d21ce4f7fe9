/*
 * Holds the environment settings page's state and runs its actions one at a time. Methods such as
 * configure() and bind() wrap their work in act(), which marks the running key, turns a failure
 * into actionError_ and notifies at start and end; the catalogue load also runs by itself at
 * construction and when the engine service changes. The quant service is looked up anew for each
 * use, since it can come and go. Work that resumes after a wait checks the alive token before it
 * writes a member, because the object may be gone.
 */
#include "app/quant/presentation/environment/controllers/quant_environment_settings_state.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/runtime/python_sdk_release_checker.h"
#include "app/quant/adapters/quant_sdk_export.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/environment/controllers/quant_action_failure.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QFile>

// The export metadata lives in the quant core's static library: nothing else
// would pull its resource into the binary.
static void initQuantSdkProjectResource()
{
    // Q_INIT_RESOURCE does not work inside a namespace, so this function stands outside tavrin.
    Q_INIT_RESOURCE(quant_host_sdk_project);
}

namespace tavrin {

namespace {

// Throws inside the action, so act() shows the missing service as an ordinary error text.
std::shared_ptr<QuantApplicationService> connected(const std::shared_ptr<QuantApplicationService> &service)
{
    if (!service)
        throw StateError(QStringLiteral("量化服务未连接"));
    return service;
}

// Registers the resource first, since the file is not found under ":/" until then; a failure here
// ends the export and shows as its error.
JsonObject exportMetadata()
{
    initQuantSdkProjectResource();
    QFile file(QStringLiteral(":/assets/quant_host/sdk-project.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("SDK 导出元数据不完整"));
    const JsonValue value = Json::parse(QByteArrayView(file.readAll()));
    if (!value.isObject())
        throw FormatException(QStringLiteral("sdk-project.json must be a JSON object"));
    return value.asObject();
}

} // namespace

QuantEnvironmentSettingsState::QuantEnvironmentSettingsState(Config config)
    : config_(std::move(config)), source_(config_.bootstrap)
{
    watch_ = source_.changes().subscribe([this] { changed(); });
    // A new engine service: the page reads again and reloads its catalog.
    engineWatch_ = QObject::connect(&ZivApplicationBinding::services(), &ZivServiceNotifier::changed, [this] {
        changed();
        startDetached(loadCatalog(), QStringLiteral("the built-in environment catalog"));
    });
    startDetached(loadCatalog(), QStringLiteral("the built-in environment catalog"));
}

QuantEnvironmentSettingsState::~QuantEnvironmentSettingsState()
{
    // The connection was made without a context object, so Qt would go on calling the lambda with
    // a dead this.
    QObject::disconnect(engineWatch_);
    // Checks still waiting end through their unreachable answer; the page
    // is gone by then (the alive token ends first).
    alive_.end();
    if (releaseChecker_)
        releaseChecker_->close();
}

// Loads can overlap, and only the latest counts: if generation 1 is still reading when generation
// 2 starts, 1 finds the counter at 2 and drops its result. A std::exception ends in catalogError_
// and is not passed on.
QCoro::Task<void> QuantEnvironmentSettingsState::loadCatalog()
{
    const AliveToken::Watch alive = alive_.watch();
    const quint64 generation = ++catalogGeneration_;
    std::optional<QList<QuantEnvironmentCatalogEntry>> entries;
    std::optional<QString> failure;
    try {
        QCoro::Task<QList<QuantEnvironmentCatalogEntry>> reading = config_.readCatalog(config_.runtimeDirectory);
        entries = co_await std::move(reading);
    } catch (const std::exception &error) {
        failure = exceptionText(error);
    }
    if (alive.expired() || generation != catalogGeneration_)
        co_return;
    // A failed read empties the catalogue, so entries of an earlier load are not shown beside the
    // new error.
    catalog_ = entries.value_or(QList<QuantEnvironmentCatalogEntry>());
    catalogError_ = failure;
    catalogLoading_ = false;
    changed();
}

bool QuantEnvironmentSettingsState::ready() const
{
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    return service && service->environmentVerified() && service->environment().has_value();
}

// Also true while the service validates on its own account, with no action of this page running.
bool QuantEnvironmentSettingsState::busy() const
{
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    return runningAction_.has_value() || (service && service->environmentValidating());
}

// For callers to ask beforehand; act() itself refuses only while another action runs.
bool QuantEnvironmentSettingsState::canAct() const
{
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    return !busy() && service && service->usable();
}

// Drops the call, without queueing it, when another action runs. Otherwise it clears the last
// messages, waits for the action and keeps either its failure or, if given, the success text.
QCoro::Task<void> QuantEnvironmentSettingsState::act(QString key, std::function<QCoro::Task<void>()> action,
                                                     std::optional<QString> successText)
{
    if (runningAction_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    runningAction_ = key;
    actionError_.reset();
    actionSuccess_.reset();
    changed();
    // The callable moves into quantActionFailure's own frame, which lasts until the action ends.
    // That matters for the coroutine lambdas below, whose captures live in the callable and not in
    // their frames.
    QCoro::Task<std::optional<QString>> running = quantActionFailure(std::move(action));
    const std::optional<QString> failure = co_await std::move(running);
    if (alive.expired())
        co_return;
    actionError_ = failure;
    // Without a successText the member is left alone, so a text the action has set itself, as
    // exportSdk() does, survives.
    if (!failure && successText)
        actionSuccess_ = fullDesktopText(*successText);
    runningAction_.reset();
    changed();
}

QCoro::Task<void> QuantEnvironmentSettingsState::configure()
{
    return act(QStringLiteral("configure"), [this]() -> QCoro::Task<void> {
        const std::shared_ptr<QuantApplicationService> service = connected(source_.service());
        co_await service->selectBundledEnvironment(std::nullopt);
    });
}

// Asks for the folder before resolving the environment, so cancelling costs no work. A cancelled
// choice, like a missing picker, ends as a success without text.
QCoro::Task<void> QuantEnvironmentSettingsState::exportSdk()
{
    return act(QStringLiteral("export-sdk"), [this]() -> QCoro::Task<void> {
        const AliveToken::Watch alive = alive_.watch();
        const std::shared_ptr<QuantApplicationService> service = connected(source_.service());
        if (!config_.pickDirectory)
            co_return;
        QCoro::Task<std::optional<QString>> picking = config_.pickDirectory();
        const std::optional<QString> directory = co_await std::move(picking);
        if (!directory || alive.expired())
            co_return;
        QCoro::Task<JsonObject> resolving = service->resolveSdkExportEnvironment();
        const JsonObject environment = co_await std::move(resolving);
        QCoro::Task<QString> exporting = exportQuantSdk(*directory, environment, exportMetadata());
        const QString folder = co_await std::move(exporting);
        if (!alive.expired())
            actionSuccess_ = fullDesktopText(QStringLiteral("SDK 已导出：")) + folder;
    });
}

// A failed catalogue read shows in catalogError_, since loadCatalog() catches it before act()
// could see it.
QCoro::Task<void> QuantEnvironmentSettingsState::refresh()
{
    return act(QStringLiteral("refresh"), [this] { return loadCatalog(); });
}

QCoro::Task<void> QuantEnvironmentSettingsState::select(QString bindingId)
{
    return act(
        QStringLiteral("select"),
        [this, bindingId]() -> QCoro::Task<void> {
            const std::shared_ptr<QuantApplicationService> service = connected(source_.service());
            co_await service->selectBundledEnvironment(bindingId);
        },
        QStringLiteral("运行环境已校验并保存"));
}

QCoro::Task<void> QuantEnvironmentSettingsState::bind()
{
    return act(QStringLiteral("bind"), [this]() -> QCoro::Task<void> {
        const std::shared_ptr<QuantApplicationService> service = connected(source_.service());
        co_await service->prepareStrategyEnvironment(selectedStrategyId_);
    });
}

QCoro::Task<void> QuantEnvironmentSettingsState::checkReleases()
{
    return act(QStringLiteral("releases"), [this]() -> QCoro::Task<void> {
        const AliveToken::Watch alive = alive_.watch();
        const std::shared_ptr<QuantApplicationService> service = connected(source_.service());
        // Made on first use, as the host directory comes from the service, and kept for later
        // checks.
        if (!releaseChecker_)
            releaseChecker_ = std::make_unique<PythonSdkReleaseChecker>(service->hostDirectory(), config_.releaseHosts);
        QCoro::Task<PythonSdkReleaseCheck> checking = releaseChecker_->check(releaseChannel_);
        PythonSdkReleaseCheck check = co_await std::move(checking);
        if (alive.expired())
            co_return;
        // The time is set along with the result, so a check that throws leaves both as they were.
        releaseCheck_ = std::move(check);
        checkedAt_ = Clock::current().now();
    });
}

QCoro::Task<void> QuantEnvironmentSettingsState::checkEngine()
{
    return act(QStringLiteral("engine"), []() -> QCoro::Task<void> {
        std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();
        if (!engine) {
            // One turn for an engine whose publication is under way.
            co_await Clock::current().delay(std::chrono::milliseconds(0));
            engine = ZivApplicationBinding::service();
        }
        // The binding's own failure says more than the general text, which stands in only when
        // there is none.
        if (!engine)
            throw StateError(ZivApplicationBinding::failure().value_or(QStringLiteral("当前应用未提供 ZIV 引擎")));
        co_await engine->connect();
    });
}

// Goes through the bootstrap and not through connected(), so it also works when no service is
// installed.
QCoro::Task<void> QuantEnvironmentSettingsState::reconnect()
{
    return act(QStringLiteral("reconnect"), [this]() -> QCoro::Task<void> {
        const std::shared_ptr<QuantScreenBootstrap> bootstrap = source_.bootstrap();
        if (!bootstrap)
            throw StateError(QStringLiteral("量化服务未连接"));
        co_await bootstrap->install();
    });
}

void QuantEnvironmentSettingsState::chooseStrategy(const QString &strategyId)
{
    selectedStrategyId_ = strategyId;
    changed();
}

void QuantEnvironmentSettingsState::chooseReleaseChannel(PythonSdkReleaseChannel channel)
{
    // A running check was started for the old channel, and its result would otherwise appear under
    // the new one.
    if (busy())
        return;
    releaseChannel_ = channel;
    releaseCheck_.reset();
    checkedAt_.reset();
    changed();
}

QString QuantEnvironmentSettingsState::releaseText() const
{
    if (!releaseCheck_)
        return fullDesktopText(QStringLiteral("尚未检查 SDK 发行"));
    switch (releaseCheck_->state) {
    case PythonSdkReleaseState::available:
        return QStringLiteral("SDK ") + (releaseCheck_->release ? releaseCheck_->release->version : QString())
             + QStringLiteral(" · ") + fullDesktopText(QStringLiteral("内置版本随客户端更新"));
    case PythonSdkReleaseState::noRelease:
        return fullDesktopText(QStringLiteral("官方仓库尚未发布独立 SDK 版本"));
    case PythonSdkReleaseState::incompatibleRelease:
        return fullDesktopText(QStringLiteral("已发现 SDK 发行，但发行文件不完整或不兼容"));
    case PythonSdkReleaseState::checkFailed:
        break;
    }
    return fullDesktopText(QStringLiteral("SDK 发行检查失败"));
}

std::optional<QString> QuantEnvironmentSettingsState::engineMissingText() const
{
    if (ZivApplicationBinding::service())
        return std::nullopt;
    return fullDesktopText(QStringLiteral("引擎尚未连接"));
}

// An existing engine reports its own last failure, and the binding's failure counts only while
// there is no engine.
std::optional<QString> QuantEnvironmentSettingsState::engineErrorText() const
{
    if (const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service())
        return engine->lastFailure();
    return ZivApplicationBinding::failure();
}

} // namespace tavrin
