/*
 * Derives the execution panel's labels, switches and failure lines from one set of inputs, without
 * keeping state between calls. The live run counts only if its project matches the panel's, and
 * the stop button, the phase and the run's failures all depend on that match.
 */
#include "app/quant/ziv/results/controllers/ziv_execution_state.h"

#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_run_failure_text.h"

namespace tavrin {

using namespace Qt::StringLiterals;

QString zivExecutionPhase(const QString &phase)
{
    if (phase == u"failed")
        return u"失败，未生成本次结果"_s;
    if (phase == u"completed")
        return u"已完成"_s;
    if (phase == u"cancelled")
        return u"已停止"_s;
    if (phase == u"preparing")
        return u"准备中"_s;
    // Any phase not named above, an empty one included, reads as running.
    return u"运行中"_s;
}

ZivExecutionView ZivExecutionView::of(const ZivExecutionInputs &inputs)
{
    ZivExecutionView view;
    // The first true flag wins: preflighting hides the mode, and optimising comes before playing.
    view.startLabel = inputs.preflighting ? u"正在原生预检…"_s
                      : inputs.optimize   ? u"预检并开始优化"_s
                      : inputs.play       ? u"播放"_s
                                          : u"预检并开始回测"_s;
    view.startEnabled = inputs.hasService && !inputs.connecting && !inputs.preflighting;
    const JsonObject run = inputs.liveRun.value_or(JsonObject());
    const bool ours = inputs.hasService && inputs.liveRun
                      && resultMap(run.value(u"project")).value(u"project_id") == JsonValue(inputs.projectId);
    view.stopShown = ours;
    if (!inputs.hasService)
        view.serviceMissing = inputs.bindingFailure.value_or(u"应用内 ZIV 服务尚未就绪"_s);
    const QString phase = run.value(u"phase").toString();
    if (ours)
        view.phase = zivExecutionPhase(phase);
    // The panel's own error is shown regardless of which project is running.
    if (inputs.error)
        view.failures.append(*inputs.error);
    if (ours && inputs.lastFailure)
        view.failures.append(*inputs.lastFailure);
    // The run's own error is a fallback for when the service reports no last failure, so a failed
    // run gets one line from these two sources.
    if (ours && phase == u"failed" && !inputs.lastFailure)
        view.failures.append(zivRunFailureText(run.value(u"error")));
    return view;
}

} // namespace tavrin
