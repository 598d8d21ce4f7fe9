/*
 * Starts and awaits the action inside one try block, so a std::exception from either step becomes
 * text; other exception types pass through.
 */
#include "app/quant/presentation/environment/controllers/quant_action_failure.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

QCoro::Task<std::optional<QString>> quantActionFailure(std::function<QCoro::Task<void>()> action)
{
    try {
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (const std::exception &error) {
        co_return exceptionText(error);
    }
    co_return std::nullopt;
}

} // namespace tavrin
