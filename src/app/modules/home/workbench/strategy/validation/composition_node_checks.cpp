/*
 * Checks one node against its content and appends a sentence for each rule it breaks. The checks
 * cover the input ports first, then the parameter chosen by a parameter node, then the settings
 * and their references, and last the rules of the node's kind. They read raw settings where a
 * fixed word is expected and resolved ones where a parameter reference may stand in for the value.
 * No group stops the next, so one bad value can give several sentences.
 */
#include "app/modules/home/workbench/strategy/validation/composition_node_checks.h"

#include "app/modules/home/workbench/strategy/bindings/composition_indicator_sources.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_choices.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_value_types.h"
#include "app/modules/home/workbench/strategy/catalogue/condition_group_inputs.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_number.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/modules/home/workbench/strategy/graph/composition_values.h"
#include "app/modules/home/workbench/strategy/validation/composition_issue_text.h"
#include "app/modules/home/workbench/strategy/validation/composition_setting_types.h"
#include "app/modules/home/workbench/strategy/validation/contract_quantity_rule.h"
#include "app/modules/home/workbench/strategy/validation/indicator_configuration_rules.h"

namespace tavrin {
namespace {

using Text = CompositionIssueText;

// Binds the content, the node and the caller's list for a single run, so that the checks need not
// pass them along. It holds references and must not outlive them; check() uses it as a temporary.
class NodeCheck {
public:
    NodeCheck(const CompositionContent &content, const CompositionNode &node, QStringList &issues)
        : content_(content), node_(node), issues_(issues)
    {
    }

    void run()
    {
        inputs();
        // The setting is read unresolved, because here it is itself the id of the parameter to
        // look up.
        if (node_.kind == u"parameter" && !content_.parameter(setting(u"parameter")))
            report(QStringLiteral("请选择策略参数"));
        settings();
        kindRules();
    }

private:
    QString setting(QStringView key) const { return node_.settings.value(key); }
    // The value with a parameter reference followed, as opposed to setting(), which returns the
    // text as stored.
    QString resolved(QStringView key) const { return CompositionReferences::resolved(content_, node_, key); }
    bool wired(QStringView input) const { return CompositionGraph::incoming(content_, node_.id, input) != nullptr; }
    void report(const QString &sentence) { issues_.append(Text::node(node_, sentence)); }
    void reportField(const QString &name, const QString &sentence) { issues_.append(Text::field(node_, name, sentence)); }
    void reportChart(const QString &message) { issues_.append(Text::chart(node_, message)); }

    void inputs()
    {
        // The ports come from the node's own spec, and the type of each is worked out through the
        // content, which both the literal check and the wire check compare against.
        for (const CompositionPort &port : node_.spec().inputs) {
            const QString type = content_.type(node_, port);
            const CompositionWire *wire = CompositionGraph::incoming(content_, node_.id, port.name);
            if (!wire) {
                const QString *literal = node_.literals.find(port.name);
                // A literal that is present must be valid even on an optional port. A port with
                // neither wire nor literal is reported unless it is optional.
                if ((literal && !isValidCompositionValue(type, *literal)) || (!literal && !port.optional))
                    reportField(port.name, QStringLiteral("请选择输入或填写有效固定值"));
                continue;
            }
            const CompositionNode *source = content_.node(wire->from);
            // Kept in a local so that the output pointer taken from it stays valid. A missing
            // source node gives an empty spec, in which no output is found.
            const CompositionSpec sourceSpec = source ? source->spec() : CompositionSpec();
            const CompositionPort *output = sourceSpec.output(wire->output);
            // The test of output comes first: without a source there is no output, so source is
            // not dereferenced. Types must match exactly, with no conversion between them.
            if (!output || content_.type(*source, *output) != type)
                reportField(port.name, QStringLiteral("连线来源或类型已失效"));
        }
    }

    void settings()
    {
        for (const auto &[name, value] : node_.settings) {
            const bool period = CompositionSettingTypes::isPeriodSetting(name);
            // A leading $ marks a reference, so "$len" looks up the parameter "len". For exempt
            // settings the $ is ordinary text.
            if (value.startsWith(QLatin1Char('$')) && !CompositionSettingTypes::isReferenceExempt(name)) {
                const CompositionParameter *parameter = content_.parameter(QStringView(value).mid(1));
                if (!parameter)
                    reportField(name, QStringLiteral("引用参数不存在"));
                else if (!CompositionSettingTypes::settingTypes(node_, name).contains(parameter->type))
                    reportField(name, QStringLiteral("引用参数类型不匹配"));
                // Comes on top of the sentences above: a period that refers to a missing parameter
                // is reported both as missing and as not an integer.
                if (period && (!parameter || parameter->type != u"integer"))
                    reportField(name, QStringLiteral("周期须引用正整数参数"));
            }
            // Judges the value the period ends up with, whether it was typed in or came from a
            // parameter, so a reference of the right type can still fail here.
            if (period && !isValidCompositionValue(u"integer", resolved(name)))
                reportField(name, QStringLiteral("周期须为正整数或有效参数引用"));
        }
    }

    bool hasBarsSource() const
    {
        // The source node is found by CompositionIndicatorSources; finding none counts the same as
        // finding a node that is not bars.
        const CompositionNode *source = CompositionIndicatorSources::indicatorSource(content_, node_);
        return source && source->kind == u"bars";
    }

    // The kind's default settings with their resolved values, in catalogue
    // order: the parameters of the chart indicator configuration.
    CompositionTextMap chartParameters() const
    {
        CompositionTextMap parameters;
        // The defaults supply the names, so a setting of the node that its kind has no default for
        // is not passed to the indicator rules.
        for (const auto &[name, value] : compositionSpec(node_.kind).defaults)
            parameters.insert(name, resolved(name));
        return parameters;
    }

    static bool positive(const std::optional<double> &value) { return value && *value > 0; }

    // Tests the kind against each rule in turn rather than in an else chain, since a kind can fall
    // under several. Kinds are compared with case: "BOLL" and "boll" are different kinds with
    // different rules.
    void kindRules()
    {
        const QString &kind = node_.kind;
        const QString *type = node_.settings.find(u"type");
        // A node without a type setting passes, as do nodes of kind MA, whose type is not held to
        // the value types here.
        if (kind != u"MA" && type && !CompositionValueTypes::isValueType(*type))
            report(QStringLiteral("数值类型无效"));
        if (isOneOf(kind, {u"add", u"subtract", u"scale", u"crossUp", u"crossDown"}) && type && *type == u"bool")
            report(QStringLiteral("条件真假不能参与算术"));
        if (kind == u"compare")
            compare(type);
        // A missing retrigger counts as "ignore", but mode has no such fallback.
        if (kind == u"wait"
            && (!isOneOf(setting(u"mode"), {u"expiry", u"first_hit"})
                || !isOneOf(node_.settings.value(u"retrigger", QStringLiteral("ignore")), {u"ignore", u"restart"})))
            report(QStringLiteral("等待或重触发模式无效"));
        if (kind == u"consecutive" && !isOneOf(setting(u"mode"), {u"once", u"every"}))
            report(QStringLiteral("连续满足输出模式无效"));
        if (kind == u"and" || kind == u"or") {
            // A group without the setting counts as having two inputs. The sentence below spells
            // the bounds out, so it must change along with kMin or kMax.
            const std::optional<qint64> count = CompositionNumber::readInteger(node_.settings.value(u"inputCount", QStringLiteral("2")));
            if (!count || *count < ConditionGroupInputs::kMin || *count > ConditionGroupInputs::kMax)
                report(QStringLiteral("条件组须有 2–32 个位置"));
        }
        if (kind == u"highest" || kind == u"lowest") {
            // Read after resolving, so the offset may come from a parameter; zero is allowed.
            const std::optional<qint64> offset = CompositionNumber::readInteger(resolved(u"offset"));
            if (!offset || *offset < 0)
                report(QStringLiteral("偏移须为非负整数"));
        }
        if (kind == u"delay" && !isValidCompositionValue(type ? *type : QString(), resolved(u"initial")))
            report(QStringLiteral("初始值无效"));
        if (kind == u"boll" && !positive(CompositionNumber::readFinite(resolved(u"deviation"))))
            report(QStringLiteral("标准差倍数须为正数"));
        if (isOneOf(kind, {u"MA", u"BOLL", u"ATR", u"ADX", u"VWAP"})) {
            if (const std::optional<QString> message = IndicatorConfigurationRules::professionalError(kind, chartParameters()))
                reportChart(*message);
            // Tested apart from the configuration, so one node can report both a bad parameter and
            // the missing bars.
            if (!hasBarsSource())
                reportChart(QStringLiteral("OHLCV bars input is required."));
        }
        if (isOneOf(kind, {u"kdj", u"WILLR", u"cci"})) {
            if (const std::optional<QString> message = IndicatorConfigurationRules::oscillatorError(kind, chartParameters()))
                reportChart(*message);
            if (!hasBarsSource())
                reportChart(QStringLiteral("OHLC bars input is required."));
        }
        if (kind == u"macd")
            macd();
        if (kind == u"constant" && !isValidCompositionValue(type ? *type : QString(), resolved(u"value")))
            report(QStringLiteral("常量值无效"));
        if (kind == u"entry")
            entry();
        if (kind == u"riskSize")
            riskSize();
    }

    void compare(const QString *type)
    {
        const QString op = setting(u"operator");
        if (!isOneOf(op, {u"less", u"less_equal", u"greater", u"greater_equal", u"equal", u"not_equal"}))
            report(QStringLiteral("比较方式无效"));
        // An unknown operator on a bool comparison gives both sentences, while "less" gives just
        // this one.
        if (type && *type == u"bool" && !isOneOf(op, {u"equal", u"not_equal"}))
            report(QStringLiteral("真假条件只能判断相等或不等"));
    }

    void macd()
    {
        const QStringList averages{QStringLiteral("ema"), QStringLiteral("sma")};
        // These are compared as text, not as numbers: "2" and "2.0" pass, "2.00" does not.
        const QStringList multipliers{QStringLiteral("1"), QStringLiteral("1.0"), QStringLiteral("2"), QStringLiteral("2.0")};
        const std::pair<QString, const QStringList *> choices[] = {{QStringLiteral("source"), &IndicatorConfigurationRules::sourceChoices()},
                                                                   {QStringLiteral("oscillator_ma_type"), &averages},
                                                                   {QStringLiteral("signal_ma_type"), &averages},
                                                                   {QStringLiteral("histogram_multiplier"), &multipliers}};
        for (const auto &[name, allowed] : choices) {
            if (!allowed->contains(resolved(name)))
                reportChart(QStringLiteral("Invalid ") + name);
        }
        const std::optional<double> fast = CompositionNumber::read(resolved(u"fast"));
        const std::optional<double> slow = CompositionNumber::read(resolved(u"slow"));
        // Equal periods are refused too: 12 and 26 pass, 12 and 12 do not. If either cannot be
        // read, nothing is compared.
        if (fast && slow && *fast >= *slow)
            report(QStringLiteral("快周期须小于慢周期"));
    }

    // The quantity of an unwired input: its literal, else the resolved setting.
    QString quantityText() const
    {
        const QString *literal = node_.literals.find(u"quantity");
        return literal ? *literal : resolved(u"quantity");
    }

    void entry()
    {
        const bool quantityWired = wired(u"quantity");
        // The cash cap must be positive however the quantity is supplied.
        bool sized = positive(CompositionNumber::readFinite(resolved(u"cashCap")));
        // The quantity setting counts only when neither a wire nor a literal replaces it. A
        // literal is left to the contract check below.
        if (!quantityWired && !node_.literals.contains(u"quantity"))
            sized = sized && positive(CompositionNumber::readFinite(resolved(u"quantity")));
        if (!sized)
            report(QStringLiteral("数量与现金上限须大于零"));
        // A wired quantity has no text to check here; otherwise the text must be a positive
        // contract quantity.
        if (!quantityWired && !ContractQuantityRule::isPositiveContractQuantity(quantityText()))
            report(QStringLiteral("合约数量须为正整数"));
    }

    void riskSize()
    {
        const QString lot = resolved(u"lotStep");
        const QString minimum = resolved(u"minQuantity");
        const QString maximum = resolved(u"maxQuantity");
        // One sentence covers the three quantities, whichever of them fails.
        if (!ContractQuantityRule::isPositiveContractQuantity(lot) || !ContractQuantityRule::isPositiveContractQuantity(minimum)
            || !ContractQuantityRule::isPositiveContractQuantity(maximum))
            report(QStringLiteral("合约数量步长和数量范围须为正整数"));
        const std::optional<double> risk = CompositionNumber::readFinite(resolved(u"riskPercent"));
        const std::optional<double> step = CompositionNumber::readFinite(lot);
        const std::optional<double> low = CompositionNumber::readFinite(minimum);
        const std::optional<double> high = CompositionNumber::readFinite(maximum);
        // The numbers are tested for being present and positive before they are compared. A risk
        // of 100 passes and 100.5 does not; a minimum of 5 with a maximum of 3 passes the contract
        // check above and fails here.
        if (!positive(risk) || !positive(step) || !positive(low) || !positive(high) || *risk > 100 || *low > *high)
            report(QStringLiteral("风险比例须为 (0,100]，数量/步长须为正且最小值不大于最大值"));
        for (const QString &input : {QStringLiteral("equity"), QStringLiteral("stopDistance")}) {
            const QString *literal = node_.literals.find(input);
            // Without a literal there is no value to judge at this point; inputs() deals with
            // wires and with empty ports.
            if (!literal)
                continue;
            const std::optional<double> value = CompositionNumber::read(*literal);
            if (!value || *value <= 0)
                report(QStringLiteral("权益和止损距离须大于零"));
        }
    }

    const CompositionContent &content_;
    const CompositionNode &node_;
    // The caller's own list: texts are appended after those already in it.
    QStringList &issues_;
};

} // namespace

void CompositionNodeChecks::check(const CompositionContent &content, const CompositionNode &node, QStringList &issues)
{
    NodeCheck(content, node, issues).run();
}

} // namespace tavrin
