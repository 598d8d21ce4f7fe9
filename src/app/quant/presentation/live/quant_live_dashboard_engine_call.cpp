/*
 * Looks up the bound engine service anew on each call and forwards the method and parameters to
 * it.
 */
#include "app/quant/presentation/live/quant_live_engine_calls.h"

#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

EngineCall quantDashboardEngineCall()
{
    return [](QString method, JsonObject params) -> QCoro::Task<JsonObject> {
        // The pointer lives in the coroutine frame, which keeps the service alive until the answer
        // arrives.
        const std::shared_ptr<ZivApplicationService> service = ZivApplicationBinding::service();
        if (!service)
            throw StateError(QStringLiteral("原生规则引擎未就绪"));
        co_return co_await service->signalRpc(std::move(method), std::move(params));
    };
}

} // namespace tavrin
