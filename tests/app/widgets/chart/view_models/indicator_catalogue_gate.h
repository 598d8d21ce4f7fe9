/*
 * Supplies editor tests with an indicator catalogue, either at once or when the test decides. Each
 * run of a gate's loader appends a call to a list shared by the gate and its loaders, then
 * suspends until the test settles that call by its index. Settling stores a catalogue or an
 * exception, then resumes the loader on the test's own stack. Indices therefore follow the order
 * in which loads began.
 */
#pragma once

#include "app/utils/json/json_parser.h"
#include "app/widgets/chart/view_models/indicator_editor_rules.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin::test {

// The engine's chart catalogue as the editors' tests give it: one
// definition per kind with its default parameter texts.
inline JsonObject indicatorCatalogue()
{
    // Kinds are looked up by exact case, so macd and WILLR must keep their spelling. Values stay
    // texts even when numeric, because a bare number is refused as a parameter.
    return Json::parse(QByteArrayView(R"({"definitions": [
        {"kind": "macd", "parameters": {"fast": "12", "slow": "26", "signal": "9", "source": "close",
            "oscillator_ma_type": "ema", "signal_ma_type": "ema", "histogram_multiplier": "1.0"}},
        {"kind": "rsi", "parameters": {"period": "14"}},
        {"kind": "kdj", "parameters": {"length": "9", "k_smoothing": "3", "d_smoothing": "3",
            "smoothing_method": "smma", "initial_k": "50", "initial_d": "50"}},
        {"kind": "WILLR", "parameters": {"length": "14"}},
        {"kind": "cci", "parameters": {"length": "20", "source": "hlc3", "constant": "0.015"}},
        {"kind": "MA", "parameters": {"type": "ema", "length": "20", "source": "close"}},
        {"kind": "BOLL", "parameters": {"length": "20", "source": "close", "ma_type": "sma", "stddev_multiplier": "2.0"}},
        {"kind": "ATR", "parameters": {"length": "14", "smoothing": "rma"}},
        {"kind": "ADX", "parameters": {"di_length": "14", "adx_smoothing": "14"}},
        {"kind": "VWAP", "parameters": {"source": "hlc3", "anchor": "session", "calendar": "unknown",
            "timezone": "UTC", "volume_type": "unknown", "bar_interval_seconds": "60"}}]})"))
        .asObject();
}

// A catalogue loader that answers at once.
inline IndicatorCatalogueLoader answeringLoader(JsonObject catalogue = indicatorCatalogue())
{
    // There is no suspension point, so the captured catalogue is read while the closure still
    // exists.
    return [catalogue]() -> QCoro::Task<JsonObject> { co_return catalogue; };
}

// A catalogue loader whose callers wait until the test answers or fails
// them; each call waits on its own.
class IndicatorCatalogueGate {
public:
    IndicatorCatalogueLoader loader()
    {
        return [calls = calls_]() -> QCoro::Task<JsonObject> {
            auto call = std::make_shared<Call>();
            // The captured list is used only before the suspension. Afterwards the coroutine needs
            // just call and wait, which live in its own frame, so the loader object may be gone by
            // then.
            calls->push_back(call);
            // A named awaiter: GCC 12 destroys a temporary one twice.
            Wait wait{call};
            co_await wait;
            if (call->error)
                std::rethrow_exception(call->error);
            co_return *call->answer;
        };
    }

    std::size_t callCount() const { return calls_->size(); }

    void answer(std::size_t index, JsonObject catalogue = indicatorCatalogue())
    {
        calls_->at(index)->answer = std::move(catalogue);
        open(index);
    }
    void fail(std::size_t index, std::exception_ptr error)
    {
        calls_->at(index)->error = std::move(error);
        open(index);
    }

private:
    struct Call {
        std::coroutine_handle<> waiter;
        std::optional<JsonObject> answer;
        std::exception_ptr error;
        bool done = false;
    };
    struct Wait {
        std::shared_ptr<Call> call;
        bool await_ready() const noexcept { return call->done; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { call->waiter = waiter; }
        void await_resume() const noexcept {}
    };

    void open(std::size_t index)
    {
        // Resuming may start another load, which can reallocate the vector, so the pointer is
        // copied rather than referenced.
        const std::shared_ptr<Call> call = calls_->at(index);
        call->done = true;
        // The handle is cleared before resuming, so settling the same call again cannot resume a
        // finished coroutine.
        if (call->waiter)
            std::exchange(call->waiter, {}).resume();
    }

    std::shared_ptr<std::vector<std::shared_ptr<Call>>> calls_ = std::make_shared<std::vector<std::shared_ptr<Call>>>();
};

} // namespace tavrin::test
