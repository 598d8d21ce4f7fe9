// The engine's readers of what a client sends for a run: the run request
// (its strategy, functions, policies and account settings) and the frozen
// CSV. For any input they must either accept it or refuse it with their
// own failure (a code and a path), never crash; an accepted request runs
// over a few bars. The first byte picks the reader.

#include "quant_engine/engine_failure.h"
#include "quant_engine/strategy/backtest_run.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/optimization_run.h"
#include "quant_engine/strategy/strategy_model.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <cstdint>

namespace {

using namespace Qt::StringLiterals;

const tavrin::FrozenBars &fewBars()
{
    static const tavrin::FrozenBars bars = tavrin::FrozenBars::read(
        u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"
        "X,1m,2024-01-01T00:00:00Z,2024-01-01T00:01:00Z,10,12,9,11,5,true\n"
        "X,1m,2024-01-01T00:01:00Z,2024-01-01T00:02:00Z,11,13,10,12,5,true\n"
        "X,1m,2024-01-01T00:02:00Z,2024-01-01T00:03:00Z,12,12,8,9,5,true\n"
        "X,1m,2024-01-01T00:03:00Z,2024-01-01T00:04:00Z,9,14,9,13,5,true\n"
        "X,1m,2024-01-01T00:04:00Z,2024-01-01T00:05:00Z,13,13,11,12,5,true\n"_s,
        u"csv"_s);
    return bars;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    if (size < 1)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    try {
        if (data[0] % 2 == 0) {
            (void)FrozenBars::read(QString::fromUtf8(input), u"csv"_s);
            return 0;
        }
        const JsonValue value = Json::parse(input);
        if (!value.isObject())
            return 0;
        const StrategyModel model = StrategyModel::read(value.asObject(), u"request"_s);
        BacktestRun::Progress progress;
        if (OptimizationRun::isOptimization(model)) {
            const OptimizationRun search(model, fewBars(), nullptr, u"request"_s);
            if (search.trialCount() <= 16)
                (void)search.report(progress, 1);
        } else {
            (void)BacktestRun(model, fewBars(), u"request"_s).report(progress);
        }
    } catch (const EngineFailure &) {
    } catch (const FormatException &) {
    }
    return 0;
}
