/*
 * Derives what the replay set-up panel shows from the workflow, the service and their JSON
 * records, and turns the import dialog's fields into a saved strategy. The functions are static
 * and keep no results, so a caller sees the workflow as it is at the moment of the call. Two local
 * helpers flatten null or mistyped members to empty texts and objects, which lets the status and
 * history code chain lookups without checks. importFields proposes values from the picked file,
 * the dialog edits them, and importStrategy hands them to the service as a draft.
 */
#include "app/quant/presentation/setup/controllers/quant_replay_setup_state.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/controllers/quant_strategy_parameter_values.h"
#include "app/quant/presentation/workbench/controllers/quant_backtest_funding.h"
#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

namespace tavrin {

namespace {

// Null reads as an empty text, where the compact JSON form would put the word null on screen.
// Numbers and booleans come out in their JSON form, so 500 reads as "500".
QString field(const JsonObject &object, QStringView key)
{
    const JsonValue value = object.value(key);
    return value.isNull() ? QString() : quantParameterText(value);
}

// Anything but an object becomes an empty object, so nested lookups such as history_binding and
// then dataset need no check at each level.
JsonObject objectAt(const JsonObject &object, QStringView key)
{
    const JsonValue value = object.value(key);
    return value.isObject() ? value.asObject() : JsonObject();
}

} // namespace

bool QuantReplaySetupState::editable(const QuantReplayWorkflow &workflow)
{
    return !workflow.running() && !workflow.loadingResult() && workflow.service().usable();
}

// Keeps the order in which the service lists its runs; nothing is sorted here.
QList<JsonObject> QuantReplaySetupState::historyRuns(const QuantApplicationService &service)
{
    QList<JsonObject> runs;
    for (const JsonValue &value : service.runs()) {
        if (!value.isObject())
            continue;
        const JsonObject &run = value.asObject();
        // The records are plain JSON, so the type is checked before each asBool. A
        // cleanup_confirmed that is absent or not a boolean drops the run, while an absent
        // slot_held counts as free.
        if (run.value(u"cash_configuration").isObject() && run.value(u"cleanup_confirmed").isBool() &&
            run.value(u"cleanup_confirmed").asBool() &&
            !(run.value(u"slot_held").isBool() && run.value(u"slot_held").asBool()))
            runs.append(run);
    }
    return runs;
}

// The first matching case wins: a load or run in progress hides an older error, and an error hides
// the failure recorded in the run.
QuantReplaySetupState::Status QuantReplaySetupState::status(const QuantReplayWorkflow &workflow)
{
    const std::optional<JsonObject> run = workflow.run();
    if (workflow.loadingResult())
        return {QStringLiteral("正在读取回测结果…")};
    if (workflow.running()) {
        // The workflow can be running before it has a run record or a bar count, hence the
        // stand-by state text and the count of 0.
        const QString state = run ? field(*run, u"state") : QStringLiteral("准备中");
        const QString sent = run && !run->value(u"history_bars_sent").isNull() ? field(*run, u"history_bars_sent")
                                                                             : QStringLiteral("0");
        return {QStringLiteral("回测运行中 · %1 · 已处理 %2 根").arg(state, sent)};
    }
    // Sets the error flag, unlike the run's recorded failure below, which is returned as an
    // ordinary status.
    if (workflow.errorText())
        return {*workflow.errorText(), true};
    if (run && !field(*run, u"failure").isEmpty())
        return {field(*run, u"failure")};
    if (const std::optional<QString> missing = workflow.missing())
        return {*missing};
    // Reached with nothing missing and no run yet: names the instrument and timeframe the next run
    // would use.
    if (!run) {
        const std::optional<JsonObject> dataset = workflow.service().datasets().selected();
        const JsonObject instrument = dataset ? objectAt(*dataset, u"instrument") : JsonObject();
        return {QStringLiteral("已就绪 · 本次运行 %1 / %2")
                    .arg(field(instrument, u"instrument_id"), dataset ? field(*dataset, u"timeframe") : QString())};
    }
    return {QStringLiteral("回测 %1 · 可在回放控制暂停、继续或重播").arg(field(*run, u"state"))};
}

QStringList QuantReplaySetupState::historyLines(const QuantReplayWorkflow &workflow)
{
    // Without a run the lines are still built, from an empty object.
    const JsonObject run = workflow.run().value_or(JsonObject());
    const JsonObject cash = objectAt(run, u"cash_configuration");
    const QString quote = field(objectAt(cash, u"instrument"), u"quote_currency");
    const JsonObject account = objectAt(run, u"backtest_account");
    QStringList lines;
    // Both places are filled in one pass, so a run name that itself contains %2 is not expanded
    // again.
    lines << QStringLiteral("策略：%1 · %2").arg(field(run, u"name"), field(run, u"run_id"));
    lines << QStringLiteral("回测账户：%1 · %2")
                 .arg(account.isEmpty() ? QStringLiteral("历史模拟账户")
                                        : QuantBacktestFunding::shownName(QuantBacktestAccount(
                                              field(account, u"id"), field(account, u"name"), field(account, u"currency"),
                                              field(account, u"available_cash"))),
                      quote);
    // Without a stored account the line above names the simulated one, and there is no balance
    // snapshot to show.
    if (!account.isEmpty())
        lines << QStringLiteral("账户可用资金快照：%1 %2").arg(field(account, u"available_cash"), field(account, u"currency"));
    lines << QStringLiteral("本次分配资金：%1 %2").arg(field(cash, u"initial_cash"), quote);
    const JsonObject dataset = objectAt(objectAt(run, u"history_binding"), u"dataset");
    if (!dataset.isEmpty())
        lines << QStringLiteral("冻结行情：%1 · %2 · %3 → %4")
                     .arg(field(objectAt(dataset, u"instrument"), u"instrument_id"), field(dataset, u"timeframe"),
                          field(dataset, u"first_open"),
                          field(dataset, u"last_close"));
    lines << QStringLiteral("买入费率 %1 · 卖出费率 %2 · 最低手续费 %3 · 滑点 %4 bps")
                 .arg(field(cash, u"buy_fee_rate"), field(cash, u"sell_fee_rate"), field(cash, u"minimum_fee"),
                      field(cash, u"slippage_bps"));
    // Loading comes before an error, and an error before the run's own state, in the same order as
    // status.
    const QString state = workflow.loadingResult() ? QStringLiteral("正在读取…")
                          : workflow.errorText()   ? *workflow.errorText()
                                                   : field(run, u"state");
    lines << QStringLiteral("状态：%1").arg(state);
    return lines;
}

QuantReplaySetupState::ImportFields QuantReplaySetupState::importFields(const QString &fileName, const QString &source,
                                                                        const std::optional<JsonObject> &dataset)
{
    // Linear: the class name and the base list are each one bounded run.
    static const QRegularExpression strategyClass(QStringLiteral(R"(class\s+(\w+)\s*\([^)]*Strategy[^)]*\))"));
    ImportFields fields;
    // "alpha.py" becomes "alpha"; the match is case-sensitive, so "alpha.PY" stays whole.
    fields.name = fileName.endsWith(QLatin1String(".py")) ? fileName.chopped(3) : fileName;
    // Takes the first class whose base list mentions Strategy: "class Alpha(BaseStrategy)" gives
    // Alpha. With no such class the name falls back to UserStrategy.
    const QRegularExpressionMatch match = strategyClass.match(source);
    fields.className = match.hasMatch() ? match.captured(1) : QStringLiteral("UserStrategy");
    const JsonObject instrument = dataset ? objectAt(*dataset, u"instrument") : JsonObject();
    // The fixed instrument and timeframe apply when no dataset is selected; parameters keep their
    // default of an empty JSON object.
    fields.instrument = dataset ? field(instrument, u"instrument_id") : QStringLiteral("TEST");
    fields.timeframe = dataset ? field(*dataset, u"timeframe") : QStringLiteral("1m");
    return fields;
}

QString QuantReplaySetupState::importStrategy(QuantApplicationService &service, const ImportFields &fields,
                                              const QString &source)
{
    // Decoded before the draft is built, so malformed parameters throw before the service is asked
    // to save.
    const JsonValue parameters = decodeQuantJson(fields.parameters);
    if (!parameters.isObject())
        throw FormatException(QStringLiteral("策略参数必须为 JSON 对象"));
    QuantStrategyDraft draft;
    // Class, instrument and timeframe lose surrounding spaces; the name and the source go through
    // exactly as given.
    draft.className = fields.className.trimmed();
    draft.instrumentId = fields.instrument.trimmed();
    draft.name = fields.name;
    draft.parameters = parameters.asObject();
    draft.source = source;
    draft.timeframe = fields.timeframe.trimmed();
    return service.saveStrategy(draft);
}

} // namespace tavrin
