#include "app/services/support/agent_support_availability_service.h"

#include "app/data/providers/api_provider.h"
#include "app/utils/container/dependency_container.h"

#include <exception>

namespace tavrin {

bool AgentSupportAvailabilityService::canUseLiveChat() const
{
    const Availability &current = availability_();
    return !current || current->liveChat;
}

AgentSupportAvailabilityService::Availability AgentSupportAvailabilityService::enabledFallback()
{
    auto enabled = std::make_shared<AgentLiveSupportAvailabilityDTO>();
    enabled->liveChat = true;
    return enabled;
}

QCoro::Task<void> AgentSupportAvailabilityService::loadAvailability()
{
    Availability taken = enabledFallback();
    try {
        const auto api = DependencyContainer::instance().find<ApiProvider>();
        const auto answer = co_await api->agentGetLiveSupportAvailability();
        if (answer.data.liveChat)
            taken = std::make_shared<AgentLiveSupportAvailabilityDTO>(answer.data);
    } catch (const std::exception &) {
        // The HTTP client has shown its notice; the chat stays allowed.
    }
    availability_ = std::move(taken);
}

QCoro::Task<void> AgentSupportAvailabilityService::bootstrapAfterLogin()
{
    co_await loadAvailability();
}

} // namespace tavrin
