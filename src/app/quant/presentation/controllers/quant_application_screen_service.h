#pragma once

#include "app/quant/presentation/controllers/quant_application_service_source.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"

#include <memory>

namespace tavrin {

// The account's quant application service as the quant screens read it:
// its datasets, runs, changes and failure, and the service itself for the
// replay workflow. One per service, so that screens know it again.
class QuantApplicationScreenService final : public QuantScreenService, public QuantApplicationServiceSource {
public:
    explicit QuantApplicationScreenService(std::shared_ptr<QuantApplicationService> service);
    ~QuantApplicationScreenService() override;

    QuantDatasetRepository &datasets() const override;
    JsonArray runs() const override;
    const ListenerList<> &changes() const override;
    std::optional<QString> failureText() const override;
    bool isShutDown() const override;
    std::shared_ptr<QuantApplicationService> applicationService() const override { return service_; }

private:
    std::shared_ptr<QuantApplicationService> service_;
};

} // namespace tavrin
