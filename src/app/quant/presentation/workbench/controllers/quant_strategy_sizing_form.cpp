/*
 * Holds an editable copy of a strategy's margin settings and of the stop-loss and take-profit
 * fields of its entry nodes, and writes it back. read() fills the fields, the setters change them
 * and notify, and write() passes them on trimmed. Two text snapshots go with the fields: source_
 * describes the composition and formBaseline_ the form. They are renewed together after a read or
 * a successful write, so that the form's own write is not taken for an outside change.
 */
#include "app/quant/presentation/workbench/controllers/quant_strategy_sizing_form.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/backtest/cash/rules/quant_margin_sizing.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <QMap>

namespace tavrin {

namespace {

const QString entryKind = QStringLiteral("entry");
// values() pairs these keys with the fields by index, so their order must stay mode, value, mode,
// value.
const QStringList protectionKeys{QStringLiteral("stopLossMode"), QStringLiteral("stopLossValue"),
                                 QStringLiteral("takeProfitMode"), QStringLiteral("takeProfitValue")};

// A missing setting becomes JSON null, which keeps it distinct from one present with an empty
// text.
JsonValue settingOrNull(const CompositionNode &node, const QString &key)
{
    const QString *value = node.settings.find(key);
    return value ? JsonValue(*value) : JsonValue(nullptr);
}

QString contextOrNull(const StrategyComposition &composition, const QString &key)
{
    const QString *value = composition.settings().find(key);
    return value ? *value : QStringLiteral("null");
}

} // namespace

// Values are trimmed here, so spaces around one change neither what is written nor
// formSignature().
CompositionTextMap QuantProtectionFields::values() const
{
    return {{protectionKeys[0], stopLossMode},
            {protectionKeys[1], stopLossValue.trimmed()},
            {protectionKeys[2], takeProfitMode},
            {protectionKeys[3], takeProfitValue.trimmed()}};
}

QuantStrategySizingForm::QuantStrategySizingForm(const StrategyComposition &composition)
{
    read(composition);
}

// Covers just what the form shows, so other changes to the composition do not cause a reread; an
// entry's label counts, so renaming one does. A project "p1" with none of the three settings and
// no entry nodes gives "p1:null:null:null:[]".
QString QuantStrategySizingForm::signature(const StrategyComposition &composition)
{
    JsonArray entries;
    for (const CompositionNode &node : composition.nodes()) {
        if (node.kind != entryKind)
            continue;
        JsonObject entry;
        entry.insert(QStringLiteral("id"), node.id);
        entry.insert(QStringLiteral("label"), node.label);
        for (const QString &key : protectionKeys)
            entry.insert(key, settingOrNull(node, key));
        entries.append(std::move(entry));
    }
    return QStringList{composition.projectId(), contextOrNull(composition, QStringLiteral("capitalModel")),
                       contextOrNull(composition, QStringLiteral("leverage")),
                       contextOrNull(composition, QStringLiteral("entryPercent")),
                       QString::fromUtf8(Json::compact(entries))}
        .join(QLatin1Char(':'));
}

// Leverage and percent enter as typed, untrimmed, so a space added to either changes this text.
// Protections are keyed by node id.
QString QuantStrategySizingForm::formSignature() const
{
    JsonObject protections;
    for (const Protection &protection : protections_) {
        JsonObject values;
        for (const auto &[key, value] : protection.fields.values())
            values.insert(key, value);
        protections.insert(protection.nodeId, std::move(values));
    }
    JsonObject form;
    form.insert(QStringLiteral("margin"), margin_);
    form.insert(QStringLiteral("leverage"), leverage_);
    form.insert(QStringLiteral("percent"), percent_);
    form.insert(QStringLiteral("protections"), std::move(protections));
    return QString::fromUtf8(Json::compact(form));
}

void QuantStrategySizingForm::read(const StrategyComposition &composition)
{
    const CompositionTextMap &context = composition.settings();
    leverage_ = context.value(QStringLiteral("leverage"), QStringLiteral("1"));
    percent_ = context.value(QStringLiteral("entryPercent"), QStringLiteral("10"));
    // Any other capital model, or none, reads as margin off.
    margin_ = context.value(QStringLiteral("capitalModel")) == QLatin1String("linear_margin");
    protections_.clear();
    for (const CompositionNode &node : composition.nodes()) {
        if (node.kind != entryKind)
            continue;
        QuantProtectionFields fields;
        for (const QString &kind : {QStringLiteral("stopLoss"), QStringLiteral("takeProfit")}) {
            fields.mode(kind) = node.settings.value(kind + QStringLiteral("Mode"), QStringLiteral("none"));
            // The mode must be read first, because "none" drops the stored value: a leftover
            // stopLossValue under mode "none" is read as empty, and the next write passes it on as
            // empty.
            fields.value(kind) = fields.mode(kind) == QLatin1String("none")
                                     ? QString()
                                     : node.settings.value(kind + QStringLiteral("Value"));
        }
        protections_.append({node.id, fields});
    }
    // The snapshots come last, since formSignature() is computed from the fields filled above.
    source_ = signature(composition);
    formBaseline_ = formSignature();
}

// Rereads when the composition differs from the last snapshot, and edits not yet written are then
// replaced. After the form's own write the signatures agree, so the answer is false and the fields
// stay.
bool QuantStrategySizingForm::synchronize(const StrategyComposition &composition)
{
    if (signature(composition) == source_)
        return false;
    read(composition);
    status_.reset();
    changes_.notify();
    return true;
}

// Clears the last save's message, which no longer describes the changed fields, before listeners
// are told.
void QuantStrategySizingForm::edited()
{
    status_.reset();
    changes_.notify();
}

void QuantStrategySizingForm::setMargin(bool margin)
{
    margin_ = margin;
    edited();
}

void QuantStrategySizingForm::setLeverage(const QString &text)
{
    leverage_ = text;
    edited();
}

void QuantStrategySizingForm::setPercent(const QString &text)
{
    percent_ = text;
    edited();
}

// The pointer leads into protections_ and holds only until the next read() rebuilds that list. For
// an unknown node id it is null, and the setters then change nothing and notify nobody.
QuantProtectionFields *QuantStrategySizingForm::fields(const QString &nodeId)
{
    for (Protection &protection : protections_)
        if (protection.nodeId == nodeId)
            return &protection.fields;
    return nullptr;
}

void QuantStrategySizingForm::setProtectionMode(const QString &nodeId, const QString &kind, const QString &mode)
{
    if (QuantProtectionFields *found = fields(nodeId)) {
        found->mode(kind) = mode;
        edited();
    }
}

void QuantStrategySizingForm::setProtectionValue(const QString &nodeId, const QString &kind, const QString &text)
{
    if (QuantProtectionFields *found = fields(nodeId)) {
        found->value(kind) = text;
        edited();
    }
}

// With margin off, leverage and percent are not checked here.
std::optional<QString> QuantStrategySizingForm::marginError() const
{
    if (!margin_)
        return std::nullopt;
    return QuantMarginSizing::error(leverage_, percent_);
}

// Gives no text while margin is off or its fields are refused.
std::optional<QString> QuantStrategySizingForm::estimate(const QString &initialCash, const QString &currency) const
{
    if (!margin_ || marginError())
        return std::nullopt;
    try {
        const QuantMarginSizing sizing(leverage_.trimmed(), percent_.trimmed());
        const QString budget = sizing.budget(initialCash).toString();
        const QString notional = sizing.maximumNotional(initialCash).toString();
        return fullDesktopText(QStringLiteral("按当前权益 %1 %2 估算：").arg(initialCash, currency)) + QLatin1Char('\n') +
               fullDesktopText(QStringLiteral("单次保证金及费用预算 ≤ %1 %2").arg(budget, currency)) +
               QLatin1Char('\n') +
               fullDesktopText(QStringLiteral("未扣费用的名义金额上限 %1 %2").arg(notional, currency));
    } catch (const std::exception &) {
        // The fields have already passed marginError() but the cash text has not been checked, so
        // a cash amount that cannot be used ends in this message instead of an exception.
        return fullDesktopText(QStringLiteral("权益尚未就绪；执行时由引擎计算资金预算。"));
    }
}

void QuantStrategySizingForm::write(StrategyComposition &composition) const
{
    // Without entry nodes the configuration receives no map at all, rather than an empty one.
    std::optional<QMap<QString, CompositionTextMap>> protections;
    if (!protections_.isEmpty()) {
        protections.emplace();
        for (const Protection &protection : protections_)
            protections->insert(protection.nodeId, protection.fields.values());
    }
    // Only the composition changes here; the callers renew the snapshots once this has returned
    // without throwing.
    CompositionContextConfiguration::configureMargin(composition, margin_, leverage_.trimmed(), percent_.trimmed(),
                                                     protections);
}

// Writes, runs the callbacks and reports the outcome in status_, so a standard exception becomes a
// message instead of reaching the caller. The composition is not touched after the wait.
QCoro::Task<void> QuantStrategySizingForm::apply(StrategyComposition &composition,
                                                 std::function<void()> onConfigurationChanged,
                                                 std::function<QCoro::Task<void>()> onApplied, bool live)
{
    // The form may be destroyed while onApplied() runs. The outcome is therefore kept in a local,
    // and no member is touched after the wait until the watch has been checked.
    const AliveToken::Watch watch = alive_.watch();
    saving_ = true;
    status_.reset();
    changes_.notify();
    std::optional<QString> outcome;
    try {
        write(composition);
        // Both snapshots are renewed before the callbacks, so a synchronize() called from one of
        // them finds nothing new and keeps the fields.
        source_ = signature(composition);
        formBaseline_ = formSignature();
        if (onConfigurationChanged)
            onConfigurationChanged();
        if (onApplied) {
            QCoro::Task<void> applied = onApplied();
            co_await std::move(applied);
        }
        outcome = live ? QStringLiteral("已保存；下次启动策略使用新参数，现有持仓不变。")
                       : QStringLiteral("已应用；点击播放按新参数回测。历史结果保留原值。");
    } catch (const std::exception &failure) {
        // If write() throws, the snapshots stay as they were. If a callback throws, the
        // composition has already been written and is not rolled back.
        outcome = exceptionText(failure);
    }
    if (watch.expired())
        co_return;
    // Reached after success and failure alike, so saving_ does not stay set on a living form.
    status_ = outcome;
    saving_ = false;
    changes_.notify();
}

// Unlike apply(), this sets no status, notifies nobody and lets a refusal throw to the caller.
void QuantStrategySizingForm::flush(StrategyComposition &composition)
{
    if (!pending()) {
        // An untouched form still has to be one the composition accepts.
        StrategyComposition copy = StrategyComposition::restore(composition.toJson());
        // The write goes to a copy rebuilt from JSON, so this check leaves the composition itself
        // unchanged.
        write(copy);
        return;
    }
    write(composition);
    // Skipped when write() throws, so the form goes on comparing with its earlier snapshots.
    source_ = signature(composition);
    formBaseline_ = formSignature();
}

} // namespace tavrin
