/*
 * Builds the engine requests in two stages: `freeze` refuses a composition with issues and
 * assembles the common request, then `prepare` or `prepareOptimization` runs the checks of its own
 * purpose and stores the compact text on the document. Both store it through `changeUnrecorded` as
 * their last step, so a check that throws leaves the earlier text untouched. The optimisation
 * request is the run request with another format name and the search fields added, so a field
 * added in `freeze` reaches both.
 */
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"

#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/compile/composition_capabilities.h"
#include "app/modules/home/workbench/strategy/compile/utc_instant.h"
#include "app/modules/home/workbench/strategy/document/composition_json_reader.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/graph/composition_number.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/utils/errors/exceptions.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"

namespace tavrin {
namespace {

// Inclusive upper limit of the trial budget. The error text in `prepareOptimization` spells out
// the same number, so the two have to change together.
constexpr qint64 kMaxTrials = 100000;

// The first three fields are read from the context's JSON form through the document reader; the
// trigger is fixed, not a setting.
JsonObject decisionClock(const CompositionTextMap &context)
{
    const JsonObject stored = context.toJson();
    JsonObject clock;
    clock.append(QStringLiteral("symbol"), CompositionJsonReader::text(stored, u"symbol"));
    clock.append(QStringLiteral("timeframe"), CompositionJsonReader::text(stored, u"timeframe"));
    clock.append(QStringLiteral("dataset"), CompositionJsonReader::text(stored, u"dataset"));
    clock.append(QStringLiteral("trigger"), QStringLiteral("bar_close"));
    return clock;
}

JsonArray textArray(const QStringList &texts)
{
    JsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

// The optional bounds of the range, "start" and then "end".
void checkRange(const CompositionTextMap &context)
{
    // A bound stays unset when its text is blank, which leaves that side of the range open and
    // skips the order check below.
    std::optional<qint64> bounds[2];
    const QString keys[2] = {QStringLiteral("start"), QStringLiteral("end")};
    for (int i = 0; i < 2; ++i) {
        const QString text = context.value(keys[i]).trimmed();
        if (text.isEmpty())
            continue;
        bounds[i] = UtcInstant::parse(text);
        if (!bounds[i])
            throw StateError(QStringLiteral("开始和结束时间须为 UTC ISO 时间，例如 2024-01-01T00:00:00Z；留空使用完整数据集"));
    }
    // Equal bounds are refused too: the range includes its start and excludes its end, so from
    // 2024-01-01T00:00:00Z to the same instant it would hold nothing.
    if (bounds[0] && bounds[1] && *bounds[0] >= *bounds[1])
        throw StateError(QStringLiteral("结束时间须晚于开始时间，范围包含开始、不包含结束"));
}

QString compactText(const JsonObject &json)
{
    return QString::fromUtf8(Json::compact(json));
}

} // namespace

JsonObject CompositionRunCompiler::freeze(const StrategyComposition &document)
{
    // Checked before anything is built, so the steps below work on a composition without reported
    // issues.
    const QStringList issues = CompositionIssues::issues(document);
    if (!issues.isEmpty())
        throw StateError(issues.join(QLatin1Char('\n')));
    const CompositionContent &content = document.content();
    JsonArray bindings;
    for (const CompositionTextMap &binding : CompositionDataBindings::dataBindings(content))
        bindings.append(binding.toJson());
    JsonObject compiled;
    for (const CompositionFunction &function : content.functions)
        compiled.insert(function.id, function.compile());
    QStringList policies;
    // The policies are the ids of the action nodes, in node order.
    for (const CompositionNode &node : content.nodes) {
        if (node.isAction())
            policies.append(node.id);
    }
    JsonObject request;
    request.append(QStringLiteral("format"), kRunFormat);
    request.append(QStringLiteral("version"), kVersion);
    request.append(QStringLiteral("projectId"), document.projectId());
    request.append(QStringLiteral("revision"), document.revision());
    request.append(QStringLiteral("strategy"), document.semantic());
    request.append(QStringLiteral("decisionClock"), decisionClock(content.context));
    request.append(QStringLiteral("dataBindings"), std::move(bindings));
    request.append(QStringLiteral("compiledFunctions"), std::move(compiled));
    request.append(QStringLiteral("policies"), textArray(policies));
    request.append(QStringLiteral("backendStatus"), QStringLiteral("awaiting_adapter"));
    request.append(QStringLiteral("requiredCapabilities"), textArray(CompositionCapabilities::requiredCapabilities(content)));
    // Writing the request out and parsing it again rebuilds every value from text, which is what
    // cuts the result loose from the document.
    return Json::parse(QByteArrayView(Json::compact(request))).asObject();
}

void CompositionRunCompiler::prepare(StrategyComposition &document)
{
    // The request is taken first, and its text is made before the document is changed, so it
    // describes the state that was checked.
    const JsonObject request = freeze(document);
    CompositionDataBindings::requireDataBindings(document.content(), false);
    checkRange(document.settings());
    const QString prepared = compactText(request);
    document.changeUnrecorded([&prepared](CompositionUnrecordedState &state) { state.preparedInput = prepared; });
}

void CompositionRunCompiler::prepareOptimization(StrategyComposition &document)
{
    JsonObject request = freeze(document);
    const CompositionContent &content = document.content();
    CompositionDataBindings::requireDataBindings(content, true);
    const CompositionTextMap &context = content.context;
    const QString objective = context.value(u"objective");
    const QString direction = context.value(u"direction");
    if ((objective != u"total_return" && objective != u"max_drawdown_ratio")
        || (direction != u"maximize" && direction != u"minimize") || context.value(u"searchMethod") != u"grid")
        throw StateError(QStringLiteral("优化目标、方向或搜索方法无效"));
    // Unreadable text gives no number and is refused like one out of range: 0 and 100001 fail, 1
    // and 100000 pass.
    const std::optional<qint64> trials = CompositionNumber::readInteger(context.value(u"maxTrials"));
    if (!trials || *trials < 1 || *trials > kMaxTrials)
        throw StateError(QStringLiteral("试验预算须为 1–100000 的整数，实际执行上限由引擎确认"));
    JsonArray dimensions;
    // Becomes true once one parameter marked for optimisation is used in the composition. With two
    // marked and one used, both become dimensions and the check passes; with none marked it stays
    // false and the request is refused.
    bool bound = false;
    for (const CompositionParameter &parameter : content.parameters) {
        if (!parameter.optimize)
            continue;
        dimensions.append(parameter.toJson());
        bound = bound || CompositionReferences::parameterUsed(content, parameter.id);
    }
    if (!bound)
        throw StateError(QStringLiteral("请选择已绑定的优化参数"));
    // `freeze` has already written the run format under this key, hence `insert` here and `append`
    // for the new keys below.
    request.insert(QStringLiteral("format"), kOptimizationFormat);
    request.append(QStringLiteral("dimensions"), std::move(dimensions));
    // Written as decimal text from the checked number, not copied from the raw setting.
    request.append(QStringLiteral("maxTrials"), QString::number(*trials));
    JsonObject goal;
    goal.append(QStringLiteral("metric"), objective);
    goal.append(QStringLiteral("direction"), direction);
    request.append(QStringLiteral("objective"), std::move(goal));
    request.append(QStringLiteral("searchMethod"), context.value(u"searchMethod"));
    const QString prepared = compactText(request);
    document.changeUnrecorded([&prepared](CompositionUnrecordedState &state) { state.optimizationRequest = prepared; });
}

} // namespace tavrin
