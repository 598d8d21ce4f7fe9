/*
 * Converts a strategy on two moving averages between flat fields and a JSON definition. Encoding
 * derives the whole tree of indicators, conditions, groups and rules from the fields; decoding
 * reads only the parameters, the rule switches, the risk percentages and the header values, and
 * ignores the derived parts. Decoding returns a definition only if the structure fits and validate
 * finds no objection. Creating, copying and encoding do not validate, so callers of those have to
 * do it themselves.
 */
#include "app/modules/home/workbench/strategy/draft/strategy_definition.h"

#include "app/utils/errors/exceptions.h"

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

// A percentage the writer can write: JSON has no NaN or infinities, so
// those are written as null (and read back as 0.0).
JsonValue percentJson(double value)
{
    return std::isfinite(value) ? JsonValue(JsonNumber::fromDouble(value)) : JsonValue();
}

// A stored number truncated towards zero, held to the 64-bit range.
qint64 truncatedNumber(const JsonNumber &number)
{
    // The exact integer is tried first because a double cannot hold every 64-bit integer above
    // 2^53. Other numbers lose their fraction: 2.9 becomes 2 and -2.9 becomes -2.
    if (const std::optional<qint64> exact = number.toInt64())
        return *exact;
    const double value = std::trunc(number.toDouble());
    // The limits lie just inside the 64-bit range, about 9.223e18, because converting a double
    // outside it is undefined. The negated comparison also catches NaN, which then gives 0, while
    // 1e30 gives the largest integer further down.
    if (!(value > -9.2e18))
        return value < 0 ? std::numeric_limits<qint64>::min() : 0;
    if (value > 9.2e18)
        return std::numeric_limits<qint64>::max();
    return qint64(value);
}

// The rule switch: true when the list holds no such rule.
bool ruleEnabled(const JsonValue &rules, QStringView id)
{
    if (!rules.isArray())
        return true;
    for (const JsonValue &rule : rules.asArray()) {
        // The first rule with this id decides, and later duplicates are not looked at. A rule that
        // is present but has no boolean "enabled" is off, unlike a rule that is absent.
        if (rule.isObject() && rule.asObject().value(u"id") == JsonValue(id.toString())) {
            const JsonValue enabled = rule.asObject().value(u"enabled");
            return enabled.isBool() && enabled.asBool();
        }
    }
    return true;
}

double percentValue(const JsonObject &risk, QStringView key)
{
    const JsonValue value = risk.value(key);
    // A missing or non-numeric percentage becomes 0.0, which validate accepts.
    return value.isNumber() ? value.asNumber().toDouble() : 0.0;
}

JsonObject idObject(const char *id, std::initializer_list<std::pair<QString, JsonValue>> rest)
{
    JsonObject object{{QStringLiteral("id"), QString::fromUtf8(id)}};
    for (const auto &member : rest)
        object.append(member.first, member.second);
    return object;
}

} // namespace

// Sets only the identity and the name; the other fields keep their defaults.
StrategyDefinition StrategyDefinition::dualSma(QString strategyId, QString name)
{
    StrategyDefinition definition;
    definition.strategyId = std::move(strategyId);
    definition.name = std::move(name);
    return definition;
}

std::optional<StrategyDefinition> StrategyDefinition::decode(const QString &text)
{
    try {
        // The two overloads call each other: if the parsed text is itself a JSON string, its
        // content is decoded as a further document. Each round removes one level of quoting, so
        // the text gets shorter and the recursion ends.
        return decode(Json::parse(QStringView(text)));
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

std::optional<StrategyDefinition> StrategyDefinition::decode(const JsonValue &value)
{
    if (value.isString())
        return decode(value.asString());
    if (!value.isObject())
        return std::nullopt;
    const JsonObject &json = value.asObject();
    const JsonValue parameters = json.value(u"parameters");
    const JsonValue risk = json.value(u"riskRules");
    // All required members are checked for their type before a definition is built, so the typed
    // reads below meet the kind of value they expect.
    if (!parameters.isObject() || !risk.isObject() || !json.value(u"strategyId").isString()
        || !json.value(u"name").isString())
        return std::nullopt;
    const JsonObject &p = parameters.asObject();
    if (!p.value(u"symbol").isString() || !p.value(u"timeframe").isString())
        return std::nullopt;
    // Only JSON numbers pass; a period stored as the text "10" refuses the whole definition.
    for (const char16_t *key : {u"fast_period", u"slow_period", u"quantity"})
        if (!p.value(key).isNumber())
            return std::nullopt;

    StrategyDefinition definition;
    const JsonValue schema = json.value(u"schemaVersion");
    // The second test is for integers beyond 64 bits. An unusable schema version keeps the default
    // and does not refuse the definition.
    if (schema.isInteger() && schema.asNumber().toInt64())
        definition.schemaVersion = *schema.asNumber().toInt64();
    definition.strategyId = json.value(u"strategyId").asString();
    definition.name = json.value(u"name").asString();
    const JsonValue mode = json.value(u"mode");
    if (mode.isString())
        definition.mode = mode.asString();
    definition.symbol = p.value(u"symbol").asString();
    definition.timeframe = p.value(u"timeframe").asString();
    definition.fastPeriod = truncatedNumber(p.value(u"fast_period").asNumber());
    definition.slowPeriod = truncatedNumber(p.value(u"slow_period").asNumber());
    definition.quantity = truncatedNumber(p.value(u"quantity").asNumber());
    const JsonValue rules = json.value(u"rules");
    definition.buyEnabled = ruleEnabled(rules, u"buy_on_cross");
    definition.closeEnabled = ruleEnabled(rules, u"close_on_cross");
    // The percentages come from "riskRules"; the copies that toJson also writes under "parameters"
    // are not read.
    definition.stopLossPercent = percentValue(risk.asObject(), u"stopLossPercent");
    definition.takeProfitPercent = percentValue(risk.asObject(), u"takeProfitPercent");
    const JsonValue generator = json.value(u"codeGeneratorVersion");
    if (generator.isString())
        definition.codeGeneratorVersion = generator.asString();
    // validate returns an objection, so a value here means refusal. Its text is dropped, and the
    // caller sees the same empty result as for malformed JSON.
    if (definition.validate())
        return std::nullopt;
    return definition;
}

JsonObject StrategyDefinition::toJson() const
{
    const JsonObject parameters{
        {QStringLiteral("symbol"), symbol},
        {QStringLiteral("timeframe"), timeframe},
        {QStringLiteral("fast_period"), fastPeriod},
        {QStringLiteral("slow_period"), slowPeriod},
        {QStringLiteral("quantity"), quantity},
        {QStringLiteral("stop_loss_percent"), percentJson(stopLossPercent)},
        {QStringLiteral("take_profit_percent"), percentJson(takeProfitPercent)},
    };
    // The periods are repeated here from the parameters; decode takes them from the parameters, so
    // a change made only in this part has no effect on reading.
    const JsonArray indicators{
        idObject("fast_sma", {{QStringLiteral("type"), "SMA"}, {QStringLiteral("period"), fastPeriod}}),
        idObject("slow_sma", {{QStringLiteral("type"), "SMA"}, {QStringLiteral("period"), slowPeriod}}),
    };
    // The parts are linked by id: conditions name the indicators above, groups name conditions,
    // and rules name groups. An id has to be changed at both ends.
    const JsonArray conditions{
        idObject("fast_crosses_above_slow", {{QStringLiteral("left"), "fast_sma"},
                                             {QStringLiteral("operator"), "CROSSES_ABOVE"},
                                             {QStringLiteral("right"), "slow_sma"}}),
        idObject("fast_crosses_below_slow", {{QStringLiteral("left"), "fast_sma"},
                                             {QStringLiteral("operator"), "CROSSES_BELOW"},
                                             {QStringLiteral("right"), "slow_sma"}}),
    };
    const JsonArray groups{
        idObject("entry_group", {{QStringLiteral("operator"), "AND"},
                                 {QStringLiteral("conditionIds"), JsonArray{"fast_crosses_above_slow"}}}),
        idObject("exit_group", {{QStringLiteral("operator"), "AND"},
                                {QStringLiteral("conditionIds"), JsonArray{"fast_crosses_below_slow"}}}),
    };
    // decode looks for these two rule ids. If one is renamed only here, a disabled rule reads back
    // as enabled, because an absent rule counts as on.
    const JsonArray rules{
        idObject("buy_on_cross",
                 {{QStringLiteral("enabled"), buyEnabled},
                  {QStringLiteral("conditionGroupId"), "entry_group"},
                  {QStringLiteral("action"),
                   JsonObject{{QStringLiteral("type"), "BUY_INTENT"}, {QStringLiteral("quantity"), quantity}}}}),
        idObject("close_on_cross", {{QStringLiteral("enabled"), closeEnabled},
                                    {QStringLiteral("conditionGroupId"), "exit_group"},
                                    {QStringLiteral("action"), JsonObject{{QStringLiteral("type"), "CLOSE_INTENT"}}}}),
    };
    return JsonObject{
        {QStringLiteral("schemaVersion"), schemaVersion},
        {QStringLiteral("strategyId"), strategyId},
        {QStringLiteral("name"), name},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("parameters"), parameters},
        {QStringLiteral("indicators"), indicators},
        {QStringLiteral("conditions"), conditions},
        {QStringLiteral("logicalGroups"), groups},
        {QStringLiteral("rules"), rules},
        {QStringLiteral("riskRules"),
         JsonObject{{QStringLiteral("stopLossPercent"), percentJson(stopLossPercent)},
                    {QStringLiteral("takeProfitPercent"), percentJson(takeProfitPercent)}}},
        {QStringLiteral("codeGeneratorVersion"), codeGeneratorVersion},
    };
}

// Invalid fields are encoded too, but the text does not decode again: a quantity of 0 is written
// and then refused by validate.
QString StrategyDefinition::encode() const
{
    return QString::fromUtf8(Json::compact(toJson()));
}

StrategyDefinition StrategyDefinition::copyWith(const Changes &changes) const
{
    // Starting from a full copy carries over the fields that have no counterpart below, such as
    // the strategy id and the mode. A change counts when it is present, so an empty name or a
    // quantity of 0 does replace the old value.
    StrategyDefinition copy = *this;
    copy.name = changes.name.value_or(name);
    copy.symbol = changes.symbol.value_or(symbol);
    copy.timeframe = changes.timeframe.value_or(timeframe);
    copy.fastPeriod = changes.fastPeriod.value_or(fastPeriod);
    copy.slowPeriod = changes.slowPeriod.value_or(slowPeriod);
    copy.quantity = changes.quantity.value_or(quantity);
    copy.buyEnabled = changes.buyEnabled.value_or(buyEnabled);
    copy.closeEnabled = changes.closeEnabled.value_or(closeEnabled);
    copy.stopLossPercent = changes.stopLossPercent.value_or(stopLossPercent);
    copy.takeProfitPercent = changes.takeProfitPercent.value_or(takeProfitPercent);
    return copy;
}

// The checks run in order and the first failure gives the text, so a definition with several
// problems reports one at a time.
std::optional<QString> StrategyDefinition::validate() const
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("策略名称不能为空");
    if (symbol.trimmed().isEmpty())
        return QStringLiteral("交易产品不能为空");
    // The slow period starts at 2 because it must exceed a fast period of at least 1.
    if (fastPeriod < 1 || slowPeriod < 2)
        return QStringLiteral("均线周期必须大于零");
    // Equal periods are refused as well: 10 and 20 pass, 10 and 10 do not.
    if (!(fastPeriod < slowPeriod))
        return QStringLiteral("短期均线周期必须小于长期均线周期");
    if (quantity < 1)
        return QStringLiteral("交易数量必须大于零");
    // Zero is allowed for both percentages.
    if (stopLossPercent < 0 || takeProfitPercent < 0)
        return QStringLiteral("止损和止盈不能为负数");
    if (!buyEnabled && !closeEnabled)
        return QStringLiteral("至少启用一条交易规则");
    return std::nullopt;
}

} // namespace tavrin
