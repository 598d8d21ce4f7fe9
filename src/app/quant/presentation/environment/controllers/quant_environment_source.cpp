#include "app/quant/presentation/environment/controllers/quant_environment_source.h"

#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_application_service_source.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"

namespace tavrin {

QuantEnvironmentSource::QuantEnvironmentSource(std::shared_ptr<QuantScreenBootstrap> bootstrap,
                                               std::shared_ptr<QuantApplicationService> fixed)
    : bootstrap_(bootstrap ? std::move(bootstrap) : QuantScreenBootstrap::registered()), fixed_(std::move(fixed))
{
    if (bootstrap_ && !fixed_) {
        bootstrapWatch_ = bootstrap_->changes().subscribe([this] {
            follow();
            changes_.notify();
        });
    }
    follow();
}

QuantEnvironmentSource::~QuantEnvironmentSource() = default;

std::shared_ptr<QuantApplicationService> QuantEnvironmentSource::service() const
{
    if (fixed_)
        return fixed_;
    if (!bootstrap_)
        return nullptr;
    const std::shared_ptr<QuantScreenService> screen = bootstrap_->service();
    const auto *source = dynamic_cast<const QuantApplicationServiceSource *>(screen.get());
    return source ? source->applicationService() : nullptr;
}

std::optional<QString> QuantEnvironmentSource::failureText() const
{
    return bootstrap_ ? bootstrap_->failureText() : std::nullopt;
}

void QuantEnvironmentSource::follow()
{
    std::shared_ptr<QuantApplicationService> current = service();
    if (current == followed_)
        return;
    followed_ = std::move(current);
    serviceWatch_ = followed_ ? followed_->changes().subscribe([this] { changes_.notify(); }) : Subscription();
}

} // namespace tavrin
