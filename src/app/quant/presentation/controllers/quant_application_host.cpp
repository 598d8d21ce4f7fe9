/*
 * Moves the account's quant service from creation to shutdown as a chain of coroutines. install()
 * records the requested namespace in requested_ and starts switchTo(), which waits for the earlier
 * switch, retires the old service and lets the bootstrap call createService(). A switch compares
 * requested_ with its own namespace after its waits, so one overtaken by another account creates
 * no service. createService() also registers the new service, sets up the exit guard and publishes
 * the engine, and retire() takes the registrations back.
 */
#include "app/quant/presentation/controllers/quant_application_host.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_bundled_environment.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/host/quant_failure_text.h"
#include "app/quant/host/quant_host_service.h"
#include "app/quant/presentation/controllers/quant_application_screen_service.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

static void initQuantHostPeer()
{
    // Q_INIT_RESOURCE declares a function in the enclosing namespace, so the call must sit in a
    // function outside tavrin or the link fails.
    Q_INIT_RESOURCE(quant_host_peer);
}

namespace tavrin {

namespace {

// The build's SDK revision, as the compiled "peer.json" names it.
QString peerCommit()
{
    initQuantHostPeer();
    QFile file(QStringLiteral(":/assets/quant_host/peer.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("量化主机的合约文件无法读取"));
    const JsonValue peer = decodeQuantJson(QString::fromUtf8(file.readAll()));
    if (!peer.isObject() || !peer.asObject().value(u"commit").isString())
        throw StateError(QStringLiteral("量化主机的合约文件无法读取"));
    return peer.asObject().value(u"commit").asString();
}

// Removes the registration only when it is the very object given. One that has since been put in
// its place stays, and a null pointer does nothing.
template <typename T>
void removeIfHeld(const std::shared_ptr<T> &held)
{
    DependencyContainer &container = DependencyContainer::instance();
    if (held && container.tryFind<T>() == held)
        container.remove<T>({}, /*force=*/true);
}

} // namespace

// Both callbacks read members declared after bootstrap_, which are not constructed yet at this
// point. The bootstrap may therefore only store them in its constructor, not call them.
QuantApplicationHost::QuantApplicationHost(Options options)
    : options_(std::move(options)), bootstrap_([this] { return active(); }, [this] { return createService(); })
{
}

QuantApplicationHost::~QuantApplicationHost() = default;

std::shared_ptr<QuantApplicationHost> QuantApplicationHost::registerIn(DependencyContainer &container,
                                                                       Options options)
{
    auto host = std::make_shared<QuantApplicationHost>(std::move(options));
    container.put<QuantApplicationBinding>(host, {.permanent = true});
    const std::shared_ptr<QuantScreenBootstrap> registered = container.put<QuantScreenBootstrap>(host, {.permanent = true});
    const auto found = std::dynamic_pointer_cast<QuantApplicationHost>(registered);
    return found ? found : host;
}

QString QuantApplicationHost::hostPath(const QString &supportDirectory, const AccountLocalScope &scope)
{
    return scope.directory(supportDirectory) + QStringLiteral("/quant/host-v1");
}

std::shared_ptr<QuantScreenService> QuantApplicationHost::service() const { return bootstrap_.service(); }

std::shared_ptr<QuantApplicationService> QuantApplicationHost::applicationService() const
{
    const std::shared_ptr<QuantApplicationScreenService> held = bootstrap_.service();
    return held ? held->applicationService() : nullptr;
}

// pending_ covers a switch from its first wait, including the time it spends retiring the old
// service. The bootstrap's own flag also covers a repeated install() for an installed account,
// which sets no pending_.
bool QuantApplicationHost::installationPending() const { return pending_.has_value() || bootstrap_.installing(); }

// The held service counts only when it was made for the account signed in now and no other account
// is requested. With creationScope_ at A and B signed in, this is false even before install() has
// run for B.
bool QuantApplicationHost::active() const
{
    const QString current = AccountLocalScope::current().accountNamespace();
    return creationScope_ && creationScope_->accountNamespace() == current && (!requested_ || requested_ == current);
}

QCoro::Task<void> QuantApplicationHost::install()
{
    const AccountLocalScope scope = AccountLocalScope::current();
    const QString accountNamespace = scope.accountNamespace();
    if (requested_ == accountNamespace && pending_) {
        // Joined through a copy, because pending_ may be reset or replaced during the wait.
        const SharedOperation<void> pending = *pending_;
        co_await pending.join();
        co_return;
    }
    if (installed_ == accountNamespace && !scope.userId())
        co_return;
    if (installed_ == accountNamespace && bootstrap_.service()) {
        QCoro::Task<void> installing = bootstrap_.install();
        co_await std::move(installing);
        co_return;
    }
    // Both are set before switchTo() starts, as it runs at once and compares requested_. With
    // installed_ cleared, a switch that fails is not taken for an installed account by the next
    // call.
    requested_ = accountNamespace;
    installed_.reset();
    if (options_.publishEngine)
        ZivApplicationBinding::suspend();
    // Listeners hear at once that the old account's service is gone.
    bootstrap_.attach(bootstrap_.held());
    // Numbers the switch so that it clears only its own pending_. If A runs as 1 and B is
    // requested, B becomes 2 and takes A's operation as previous; when A ends, 2 differs from 1
    // and B's pending_ stays.
    const quint64 generation = ++pendingGeneration_;
    std::optional<SharedOperation<void>> previous = std::exchange(pending_, std::nullopt);
    SharedOperation<void> chained(
        switchTo(alive_.watch(), this, std::move(previous), accountNamespace, scope, generation));
    // A switch that needed no wait has already ended here, and storing it would leave it pending
    // for good. A listener may also have called install() meanwhile, and then pending_ belongs to
    // the newer generation.
    if (!chained.isFinished() && pendingGeneration_ == generation)
        pending_.emplace(chained);
    co_await chained.join();
}

// Static and with arguments by value, because the host may be destroyed while this waits. After
// each wait, alive must be checked before self is touched.
QCoro::Task<void> QuantApplicationHost::switchTo(AliveToken::Watch alive, QuantApplicationHost *self,
                                                 std::optional<SharedOperation<void>> previous,
                                                 QString accountNamespace, AccountLocalScope scope,
                                                 quint64 generation)
{
    std::exception_ptr failure;
    try {
        if (previous) {
            try {
                co_await previous->join();
            } catch (...) {
                // The earlier installation told its own caller.
            }
            if (alive.expired())
                co_return;
        }
        // The request may have changed during the wait. With A running, then B and C requested, B
        // wakes to find C and skips its work; C, chained after B, retires A's service.
        if (self->requested_ == accountNamespace) {
            // createService() sets lastCreated_ before its later steps, so a service whose
            // creation failed halfway is found here and shut down although the bootstrap never
            // held it.
            std::shared_ptr<QuantApplicationService> old = self->lastCreated_;
            if (!old && self->bootstrap_.held())
                old = self->bootstrap_.held()->applicationService();
            self->bootstrap_.attach(nullptr);
            self->exitGuard_.reset();
            if (old) {
                QCoro::Task<void> retiring = self->retire(old);
                co_await std::move(retiring);
                if (alive.expired())
                    co_return;
            }
            // Cleared only once retire() has succeeded. If the shutdown throws, the pointer stays
            // and the next switch tries the same service again.
            self->lastCreated_.reset();
            if (self->options_.publishEngine) {
                QCoro::Task<void> resetting = ZivApplicationBinding::reset();
                co_await std::move(resetting);
                if (alive.expired())
                    co_return;
            }
            if (self->requested_ == accountNamespace) {
                // Must precede the bootstrap's install(): createService() builds the path from
                // this scope and throws without it, and active() compares against it.
                self->creationScope_ = scope;
                // The signed-out scope has a service of its own too, so that
                // local research and imports work before a sign-in.
                QCoro::Task<void> installing = self->bootstrap_.install();
                co_await std::move(installing);
                if (alive.expired())
                    co_return;
                if (self->requested_ == accountNamespace) {
                    // The bootstrap turns its failures into text instead of throwing, so this
                    // means that the switch ran to its end, not that a service is held.
                    self->installed_ = accountNamespace;
                    self->bootstrap_.attach(self->bootstrap_.held());
                }
            }
        }
    } catch (...) {
        // Kept until pending_ is cleared below, so that a new attempt does not join the failed
        // switch.
        failure = std::current_exception();
    }
    if (!alive.expired() && self->pendingGeneration_ == generation)
        self->pending_.reset();
    if (failure)
        std::rethrow_exception(failure);
}

// The shutdown comes first, so if it throws, the registrations stay. The parameter is a copy that
// keeps the service alive through the wait, and nothing after the wait uses the host.
QCoro::Task<void> QuantApplicationHost::retire(std::shared_ptr<QuantApplicationService> old)
{
    QCoro::Task<void> shutdown = old->shutdown();
    co_await std::move(shutdown);
    DependencyContainer &container = DependencyContainer::instance();
    if (const std::shared_ptr<QuantHostService> registered = container.tryFind<QuantHostService>();
        registered && registered.get() == &old->host())
        container.remove<QuantHostService>({}, /*force=*/true);
    removeIfHeld(old);
}

QCoro::Task<void> QuantApplicationHost::switchAfterSignOut()
{
    // Taken before the wait, since the catch block may run after the host is gone.
    const AliveToken::Watch alive = alive_.watch();
    try {
        QCoro::Task<void> installing = install();
        co_await std::move(installing);
    } catch (...) {
        if (!alive.expired())
            setFailure(QStringLiteral("账户本地存储切换失败：") + quantFailureText(std::current_exception()));
    }
}

QCoro::Task<bool> QuantApplicationHost::requestExit()
{
    if (!exitGuard_)
        co_return true;
    QCoro::Task<bool> asking = exitGuard_->requestExit();
    co_return co_await std::move(asking);
}

std::shared_ptr<QuantApplicationService> QuantApplicationHost::createService()
{
    if (!creationScope_)
        throw StateError(QStringLiteral("量化本地存储尚未选定账户"));
    QuantApplicationService::Parts parts;
    if (options_.parts) {
        parts = options_.parts();
    } else {
        parts.assets = quantHostAssets();
        parts.runtime = createQuantPythonRuntime();
        // An explicit folder wins. Otherwise the canonical path resolves symbolic links, so the
        // lookup starts from the real executable and not from a link to it.
        const std::optional<QString> runtime =
            options_.runtimeDirectory ? options_.runtimeDirectory
                                      : QuantBundledRuntime::directoryForExecutable(
                                            QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        parts.environments = std::make_shared<QuantProbedEnvironments>(QuantBundledRuntime(runtime));
    }
    // Called for its check alone: an unreadable contract file throws here, before a service
    // exists.
    peerCommit();
    std::shared_ptr<QuantApplicationService> service =
        QuantApplicationService::create(hostPath(options_.supportDirectory, *creationScope_), std::move(parts));
    lastCreated_ = service;
    DependencyContainer &container = DependencyContainer::instance();
    container.put<QuantApplicationService>(service, {.permanent = true});
    // This pointer refers to the run host but shares ownership of the service, so whoever holds it
    // keeps both alive.
    container.put<QuantHostService>(std::shared_ptr<QuantHostService>(service, &service->host()), {.permanent = true});
    // Held weakly, so that the exit guard does not keep a retired service alive. Once the service
    // is gone the callback has nothing to do.
    const std::weak_ptr<QuantApplicationService> weak = service;
    const AliveToken::Watch alive = alive_.watch();
    exitGuard_ = createQuantExitListener(
        [weak]() -> QCoro::Task<void> {
            if (const std::shared_ptr<QuantApplicationService> held = weak.lock())
                co_await held->shutdown();
        },
        [this, alive](std::exception_ptr error) {
            if (!alive.expired())
                setFailure(QStringLiteral("退出前资源未确认清理：") + quantFailureText(error));
        });
    if (options_.publishEngine)
        publishEngine(service);
    return service;
}

// An engine failure does not fail the quant service: it is kept in the engine's binding, and
// createService() still returns the service.
void QuantApplicationHost::publishEngine(const std::shared_ptr<QuantApplicationService> &service)
{
    try {
        ZivBundleLayout layout =
            ZivBundleLayout::forExecutable(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        JsonObject manifest = ZivBundleManifest::read(layout.manifestPath);
        // The repository lives as long as the service that owns it.
        std::shared_ptr<QuantDatasetRepository> datasets(service, &service->datasets());
        ZivApplicationBinding::publish(ZivApplicationService::create(
            std::move(layout), std::move(manifest), ZivRunStorage{service->hostDirectory(), datasets}));
    } catch (...) {
        ZivApplicationBinding::setFailure(quantFailureText(std::current_exception()));
    }
}

} // namespace tavrin
