/*
 * Opens, replaces and closes the dataset store of the signed-in account. install() starts
 * installFor() or joins the one still running; installFor() closes a store that no longer fits,
 * opens the next and publishes the engine on its repository. Errors on the way become the failure
 * text, and listeners are told at the start and at the end.
 */
#include "app/quant/presentation/controllers/quant_dataset_host.h"

#include "app/quant/presentation/controllers/quant_dataset_store_service.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/services/account/account_local_scope.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

static void initQuantHostResources()
{
    // Needs a function outside the namespace, because the macro declares its initialiser in the
    // namespace around it.
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin {

QString QuantDatasetHost::schemaJson()
{
    initQuantHostResources();
    QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("量化主机的结构文档无法读取"));
    return QString::fromUtf8(file.readAll());
}

QuantDatasetHost::QuantDatasetHost(QString supportDirectory) : supportDirectory_(std::move(supportDirectory)) {}

QuantDatasetHost::~QuantDatasetHost() = default;

std::shared_ptr<QuantScreenBootstrap> QuantDatasetHost::registerIn(DependencyContainer &container,
                                                                   QString supportDirectory)
{
    auto host = std::make_shared<QuantDatasetHost>(std::move(supportDirectory));
    container.put<QuantApplicationBinding>(host, {.permanent = true});
    return container.put<QuantScreenBootstrap>(host, {.permanent = true});
}

QString QuantDatasetHost::datasetsPath(const QString &supportDirectory, const AccountLocalScope &scope)
{
    return hostPath(supportDirectory, scope) + QStringLiteral("/datasets");
}

// Gives none as soon as the account changes or the store shuts down, without waiting for install()
// to replace it.
std::shared_ptr<QuantScreenService> QuantDatasetHost::service() const
{
    if (!service_ || service_->isShutDown())
        return nullptr;
    // A service of another account than the one signed in now is not current.
    if (AccountLocalScope::current().accountNamespace() != service_->accountNamespace())
        return nullptr;
    return service_;
}

QCoro::Task<void> QuantDatasetHost::install()
{
    // installation_ keeps its operation after that has ended, so this flag is what tells whether
    // one still runs.
    if (!installing_) {
        installing_ = true;
        changes_.notify();
        // An installation that needs no wait has ended inside emplace.
        installation_.emplace(installFor(alive_.watch(), this));
    }
    // A copy, because a later install() may replace installation_ while this caller still waits.
    const SharedOperation<void> running = *installation_;
    co_await running.join();
}

QCoro::Task<void> QuantDatasetHost::installFor(AliveToken::Watch alive, QuantDatasetHost *host)
{
    const AccountLocalScope scope = AccountLocalScope::current();
    const QString accountNamespace = scope.accountNamespace();
    const bool signedIn = scope.userId().has_value();
    try {
        // A store is closed when nobody is signed in, when it belongs to another account, or when
        // it has already shut down and so cannot serve again.
        if (host->service_ && (!signedIn || host->service_->accountNamespace() != accountNamespace ||
                               host->service_->isShutDown())) {
            // The screens lose the engine service of the old account first.
            ZivApplicationBinding::suspend();
            co_await host->closeCurrent();
            co_await ZivApplicationBinding::reset();
            // One check after both waits is enough: closeCurrent() takes service_ out before it
            // waits, and the reset does not use the host.
            if (alive.expired())
                co_return;
        }
        // For an account whose store is still open, both branches are skipped, so the installation
        // only clears the failure and ends without a wait. Signed out, none is opened.
        if (signedIn && !host->service_) {
            // If this throws, service_ stays empty and the next install() tries again.
            host->service_ = std::make_shared<QuantDatasetStoreService>(
                datasetsPath(host->supportDirectory_, scope), accountNamespace);
            host->publishEngine(scope);
        }
        host->failure_.reset();
    } catch (const TavrinException &error) {
        // The exception may come from a wait during which the host was destroyed.
        if (alive.expired())
            co_return;
        host->failure_ = error.toString();
    } catch (const std::exception &error) {
        if (alive.expired())
            co_return;
        host->failure_ = QString::fromUtf8(error.what());
    }
    // Reached after a failure too, so the next install() starts afresh instead of joining this
    // one. Cleared before the notification, so that listeners see the installation as over.
    host->installing_ = false;
    host->changes_.notify();
}

QString QuantDatasetHost::hostPath(const QString &supportDirectory, const AccountLocalScope &scope)
{
    return scope.directory(supportDirectory) + QStringLiteral("/quant/host-v1");
}

// Needs service_ to be set. Its errors go to the engine's binding and not to failure_, so the
// datasets stay usable without the engine.
void QuantDatasetHost::publishEngine(const AccountLocalScope &scope)
{
    try {
        ZivBundleLayout layout =
            ZivBundleLayout::forExecutable(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        JsonObject manifest = ZivBundleManifest::read(layout.manifestPath);
        // The repository lives as long as the store service that owns it.
        std::shared_ptr<QuantDatasetRepository> datasets(service_, &service_->datasets());
        ZivApplicationBinding::publish(ZivApplicationService::create(
            std::move(layout), std::move(manifest), ZivRunStorage{hostPath(supportDirectory_, scope), datasets}));
    } catch (const TavrinException &error) {
        ZivApplicationBinding::setFailure(error.toString());
    } catch (const std::exception &error) {
        ZivApplicationBinding::setFailure(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> QuantDatasetHost::closeCurrent()
{
    // The old repository closes before the next one opens on its folder.
    const std::shared_ptr<QuantDatasetStoreService> old = std::exchange(service_, nullptr);
    // service_ is already empty here, so service() gives none during the shutdown, while the local
    // pointer keeps the old store alive until it ends.
    co_await old->shutDown();
}

} // namespace tavrin
