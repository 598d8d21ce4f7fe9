/*
 * Runs each engine call through the real server inside the test process and keeps its method,
 * parameters and answer. A call to the held method is recorded, then suspends until release
 * finishes the gate. Meanwhile the answers run behind the recorded calls.
 */
#include "helpers/live_backend_harness/bundled_engine.h"

#include "app/quant/ziv/ziv_protocol.h"
#include "app/utils/json/json_writer.h"
#include "quant_engine/protocol/quant_engine_server.h"

#include <QCoroFuture>
#include <QElapsedTimer>

namespace tavrin::test {

EngineCall BundledEngine::call()
{
    return [this](QString method, JsonObject params) -> QCoro::Task<JsonObject> {
        const QString id = QStringLiteral("live.") + QString::number(++next_);
        methods_.append(method);
        params_.append(params);
        if (method == held_ && gate_) {
            // The future is taken before suspending because release drops the gate; the coroutine
            // then waits on its own handle to the shared state.
            const QFuture<void> released = gate_->future();
            ++waiting_;
            co_await released;
            --waiting_;
        }
        const QuantEngineServer server;
        QElapsedTimer answering;
        answering.start();
        const QByteArray frame = server.respond(Json::compact(request(id, method, params)));
        answeringNs_ += answering.nsecsElapsed();
        JsonObject answer = decodeResponse(frame, id);
        answers_.append(answer);
        co_return answer;
    };
}

void BundledEngine::hold(const QString &method)
{
    held_ = method;
    gate_ = std::make_shared<QPromise<void>>();
    gate_->start();
}

void BundledEngine::release()
{
    if (gate_)
        gate_->finish();
    gate_.reset();
    held_.clear();
}

} // namespace tavrin::test
