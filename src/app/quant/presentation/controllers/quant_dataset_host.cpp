#include "app/quant/presentation/controllers/quant_dataset_host.h"

#include "app/quant/presentation/controllers/quant_dataset_store_service.h"
#include "app/services/account/account_local_scope.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"

#include <QDir>
#include <QFile>

static void initQuantHostResources()
{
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
    return scope.directory(supportDirectory) + QStringLiteral("/quant/host-v1/datasets");
}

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
    if (!installing_) {
        installing_ = true;
        changes_.notify();
        // An installation that needs no wait has ended inside emplace.
        installation_.emplace(installFor(alive_.watch(), this));
    }
    const SharedOperation<void> running = *installation_;
    co_await running.join();
}

QCoro::Task<void> QuantDatasetHost::installFor(AliveToken::Watch alive, QuantDatasetHost *host)
{
    const AccountLocalScope scope = AccountLocalScope::current();
    const QString accountNamespace = scope.accountNamespace();
    const bool signedIn = scope.userId().has_value();
    try {
        if (host->service_ && (!signedIn || host->service_->accountNamespace() != accountNamespace ||
                               host->service_->isShutDown())) {
            co_await host->closeCurrent();
            if (alive.expired())
                co_return;
        }
        if (signedIn && !host->service_) {
            host->service_ = std::make_shared<QuantDatasetStoreService>(
                datasetsPath(host->supportDirectory_, scope), accountNamespace);
        }
        host->failure_.reset();
    } catch (const TavrinException &error) {
        if (alive.expired())
            co_return;
        host->failure_ = error.toString();
    } catch (const std::exception &error) {
        if (alive.expired())
            co_return;
        host->failure_ = QString::fromUtf8(error.what());
    }
    host->installing_ = false;
    host->changes_.notify();
}

QCoro::Task<void> QuantDatasetHost::closeCurrent()
{
    // The old repository closes before the next one opens on its folder.
    const std::shared_ptr<QuantDatasetStoreService> old = std::exchange(service_, nullptr);
    co_await old->shutDown();
}

} // namespace tavrin
