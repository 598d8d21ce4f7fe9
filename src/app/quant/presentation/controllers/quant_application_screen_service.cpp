/*
 * Passes the screens' queries on to the one service given at construction and keeps no data of its
 * own. That service must not be null, as the queries dereference it.
 */
#include "app/quant/presentation/controllers/quant_application_screen_service.h"

#include "app/quant/adapters/service/quant_application_service.h"

namespace tavrin {

QuantApplicationScreenService::QuantApplicationScreenService(std::shared_ptr<QuantApplicationService> service)
    : service_(std::move(service))
{
}

QuantApplicationScreenService::~QuantApplicationScreenService() = default;

// The service owns the repository, so the reference must not be kept beyond it.
QuantDatasetRepository &QuantApplicationScreenService::datasets() const { return service_->datasets(); }

JsonArray QuantApplicationScreenService::runs() const { return service_->runs(); }

const ListenerList<> &QuantApplicationScreenService::changes() const { return service_->changes(); }

std::optional<QString> QuantApplicationScreenService::failureText() const { return service_->failureText(); }

bool QuantApplicationScreenService::isShutDown() const { return service_->isShutDown(); }

} // namespace tavrin
