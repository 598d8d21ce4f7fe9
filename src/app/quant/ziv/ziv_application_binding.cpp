/*
 * Holds one process-wide engine service pointer and announces changes of it through a single
 * notifier. A takedown goes in two steps: suspend hides the service from readers but keeps it, and
 * reset later shuts that same service down. All state sits in one function-local static without
 * locks.
 */
#include "app/quant/ziv/ziv_application_binding.h"

#include "app/quant/ziv/ziv_application_service.h"

namespace tavrin {

namespace {

struct BindingState {
    std::shared_ptr<ZivApplicationService> current;
    // Engaged with a null pointer when suspend found nothing published, so a second call does not
    // overwrite it.
    std::optional<std::shared_ptr<ZivApplicationService>> suspended;
    std::optional<QString> failure;
};

BindingState &state()
{
    static BindingState binding;
    return binding;
}

void setCurrent(std::shared_ptr<ZivApplicationService> service)
{
    if (state().current == service)
        return;
    state().current = std::move(service);
    emit ZivApplicationBinding::services().changed();
}

} // namespace

ZivServiceNotifier &ZivApplicationBinding::services()
{
    static ZivServiceNotifier notifier;
    return notifier;
}

std::shared_ptr<ZivApplicationService> ZivApplicationBinding::service()
{
    return state().current;
}

void ZivApplicationBinding::publish(std::shared_ptr<ZivApplicationService> service)
{
    setCurrent(std::move(service));
}

void ZivApplicationBinding::suspend()
{
    if (!state().suspended)
        state().suspended = state().current;
    setCurrent(nullptr);
}

QCoro::Task<void> ZivApplicationBinding::reset()
{
    std::shared_ptr<ZivApplicationService> taken =
        state().suspended ? std::move(*state().suspended) : state().current;
    // Cleared before the await, so a service published during the shutdown stays in place.
    state().suspended.reset();
    setCurrent(nullptr);
    state().failure.reset();
    if (taken)
        co_await taken->shutdown();
}

const std::optional<QString> &ZivApplicationBinding::failure()
{
    return state().failure;
}

void ZivApplicationBinding::setFailure(std::optional<QString> failure)
{
    state().failure = std::move(failure);
}

} // namespace tavrin
