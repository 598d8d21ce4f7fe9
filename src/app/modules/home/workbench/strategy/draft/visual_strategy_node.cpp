/*
 * Maps the node kinds of the visual graph to their stored names and titles, supplies a new node's
 * default parameters, and turns nodes and edges into JSON. The name table is the shared base:
 * writing a node looks up its name by enum value, reading searches the table, and titles fall back
 * on it. Parameters live in a JSON object in which integers and decimals are kept apart, so the
 * helpers for printing and comparing them treat numbers separately from other values.
 */
#include "app/modules/home/workbench/strategy/draft/visual_strategy_node.h"

#include <array>

namespace tavrin {
namespace {

// The order must be that of the VisualNodeKind enumerators, since the position in the table is the
// enum value. A kind added to the enum needs its name at the same place here.
constexpr std::array<const char16_t *, 10> visualKindNames{u"bars", u"ema",  u"sma",       u"rsi",  u"macd",
                                                           u"boll", u"condition", u"risk", u"signal", u"order"};

// Goes through a double so that a default such as 2.0 is stored as a decimal, while whole-number
// parameters such as a period of 20 are given as plain integers.
JsonValue decimalDefault(double value)
{
    return JsonNumber::fromDouble(value);
}

} // namespace

QString visualParameterText(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Number:
        // An integer prints its own text and so never passes through a double. A decimal is
        // rebuilt from its double, so different spellings of one value print alike.
        return value.asNumber().isInteger() ? value.asNumber().text()
                                            : JsonNumber::fromDouble(value.asNumber().toDouble()).text();
    case JsonValue::Type::String:
        return value.asString();
    case JsonValue::Type::Bool:
        return value.asBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QStringLiteral("null");
    }
}

QString visualNodeKindName(VisualNodeKind kind)
{
    // The enum value is the index and is not range-checked, so the kind must be a declared
    // enumerator.
    return QString::fromUtf16(visualKindNames[std::size_t(kind)]);
}

std::optional<VisualNodeKind> visualNodeKindFromName(QStringView name)
{
    // The match is exact and case-sensitive: "ema" is found at index 1 and becomes
    // VisualNodeKind::ema, while "EMA" gives nullopt.
    for (std::size_t i = 0; i < visualKindNames.size(); ++i)
        if (name == QStringView(visualKindNames[i]))
            return VisualNodeKind(i);
    return std::nullopt;
}

bool isVisualIndicatorKind(VisualNodeKind kind)
{
    // Relies on ema to boll being adjacent in the enum. A kind declared between them would count
    // as an indicator too.
    return kind >= VisualNodeKind::ema && kind <= VisualNodeKind::boll;
}

QString visualNodeKindTitle(VisualNodeKind kind)
{
    switch (kind) {
    case VisualNodeKind::bars:
        return QStringLiteral("K线数据");
    case VisualNodeKind::condition:
        return QStringLiteral("条件判断");
    case VisualNodeKind::risk:
        return QStringLiteral("风险管理");
    case VisualNodeKind::signal:
        return QStringLiteral("交易信号");
    case VisualNodeKind::order:
        return QStringLiteral("订单执行");
    // The indicators land here and show their stored name in capitals, for example "macd" as
    // "MACD".
    default:
        return visualNodeKindName(kind).toUpper();
    }
}

JsonObject VisualStrategyNode::defaults(VisualNodeKind kind)
{
    switch (kind) {
    case VisualNodeKind::bars:
        return {{QStringLiteral("symbol"), ""}, {QStringLiteral("timeframe"), "15m"}, {QStringLiteral("source"), "历史行情"}};
    case VisualNodeKind::ema:
    case VisualNodeKind::sma:
        return {{QStringLiteral("period"), 20}, {QStringLiteral("slowPeriod"), 60}, {QStringLiteral("price"), "收盘价"}};
    case VisualNodeKind::rsi:
        return {{QStringLiteral("period"), 14},         {QStringLiteral("price"), "收盘价"},
                {QStringLiteral("method"), "Wilder"},   {QStringLiteral("threshold"), 30},
                {QStringLiteral("RSI"), true},          {QStringLiteral("Overbought"), false},
                {QStringLiteral("Oversold"), false}};
    case VisualNodeKind::macd:
        return {{QStringLiteral("period"), 12}, {QStringLiteral("slowPeriod"), 26}, {QStringLiteral("signalPeriod"), 9}};
    case VisualNodeKind::boll:
        return {{QStringLiteral("period"), 20}, {QStringLiteral("deviation"), decimalDefault(2.0)}};
    case VisualNodeKind::condition:
        return {{QStringLiteral("operator"), "AND"}};
    case VisualNodeKind::risk:
        return {{QStringLiteral("stopLoss"), decimalDefault(1.5)},
                {QStringLiteral("takeProfit"), decimalDefault(3.0)},
                {QStringLiteral("allocation"), decimalDefault(10.0)},
                {QStringLiteral("maxPositions"), 1}};
    case VisualNodeKind::signal:
        return {{QStringLiteral("direction"), "做多"}, {QStringLiteral("action"), "开仓"}};
    case VisualNodeKind::order:
        return {{QStringLiteral("orderType"), "限价单"},
                {QStringLiteral("validity"), "GTC"},
                {QStringLiteral("slippage"), decimalDefault(0.1)}};
    }
    // Reached only for a value outside the enum, since every enumerator returns from the switch.
    return {};
}

JsonObject VisualStrategyNode::toJson() const
{
    // The kind is written by name rather than by number, so stored graphs depend on the spelling
    // in the name table and not on the enum order.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("kind"), visualNodeKindName(kind)},
            {QStringLiteral("x"), JsonNumber::fromDouble(position.x)},
            {QStringLiteral("y"), JsonNumber::fromDouble(position.y)},
            {QStringLiteral("parameters"), parameters}};
}

std::optional<double> VisualStrategyNode::number(QStringView key) const
{
    // A missing key and a value of another type give the same nullopt. A text such as "20" is not
    // parsed into a number.
    const JsonValue *value = parameters.find(key);
    if (!value || !value->isNumber())
        return std::nullopt;
    return value->asNumber().toDouble();
}

JsonObject VisualStrategyEdge::toJson() const
{
    return {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}};
}

bool visualParameterValuesEqual(const JsonValue &a, const JsonValue &b)
{
    // This branch needs numbers on both sides. A number against a text, or two lists or objects,
    // goes to the plain comparison below.
    if (a.isNumber() && b.isNumber())
        return a.asNumber().toDouble() == b.asNumber().toDouble();
    return a == b;
}

} // namespace tavrin
