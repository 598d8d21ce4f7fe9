#pragma once

#include "app/dataSdk/models/support/agent_live_support_availability_dto.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>

#include <memory>

namespace tavrin {

// Whether the support centre may offer a live chat with an agent, asked of
// the server once after sign-in and kept for the account. The terminal
// always offers it: an answer that turns it off, a failed request and no
// answer yet all allow the chat, so support stays reachable even when the
// availability service is down.
class AgentSupportAvailabilityService : public Lifecycle {
public:
    using Availability = std::shared_ptr<const AgentLiveSupportAvailabilityDTO>;

    // The last answer taken, or none before the load. Answers are kept
    // by identity: each load gives a new one.
    const Observable<Availability> &availability() const noexcept { return availability_; }

    // The live-chat flag of the answer; true before the load.
    bool canUseLiveChat() const;

    // Asks the server; never fails (a failure shows the HTTP client's usual
    // notice and leaves the chat allowed).
    QCoro::Task<void> loadAvailability();
    // The first load after sign-in.
    QCoro::Task<void> bootstrapAfterLogin();

private:
    static Availability enabledFallback();

    Observable<Availability> availability_;
};

} // namespace tavrin
