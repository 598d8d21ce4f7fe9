/*
 * Builds a dataset repository from a root path and the quant host schema, and announces a shutdown
 * before waiting for that repository to close.
 */
#include "app/quant/presentation/controllers/quant_dataset_store_service.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_host_assets.h"

namespace tavrin {

QuantDatasetStoreService::QuantDatasetStoreService(QString rootPath, QString accountNamespace)
    : namespace_(std::move(accountNamespace)),
      repository_(std::make_unique<QuantDatasetRepository>(std::move(rootPath), quantHostSchemaJson()))
{
}

QuantDatasetStoreService::~QuantDatasetStoreService() = default;

QCoro::Task<void> QuantDatasetStoreService::shutDown()
{
    // Set before the notice, so a listener that asks isShutDown() already gets true.
    shutDown_ = true;
    changes_.notify();
    co_await repository_->close();
}

} // namespace tavrin
