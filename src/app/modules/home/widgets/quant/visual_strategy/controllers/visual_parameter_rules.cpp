/*
 * Supplies the labels and dropdown choices of node parameters and turns edited text back into a
 * typed value. A key with an entry in choices() is shown through shownChoice(); other keys are
 * edited as text, which commit() parses by the type of the value already stored. The functions
 * keep no state besides constant tables built on first use, and storing an accepted value is left
 * to the caller.
 */
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_parameter_rules.h"

#include <QHash>

#include <cmath>

namespace tavrin {

QString VisualParameterRules::label(const QString &key)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("symbol"), QStringLiteral("交易产品")},
        {QStringLiteral("timeframe"), QStringLiteral("周期")},
        {QStringLiteral("source"), QStringLiteral("行情来源")},
        {QStringLiteral("period"), QStringLiteral("周期 (Period)")},
        {QStringLiteral("slowPeriod"), QStringLiteral("长周期")},
        {QStringLiteral("signalPeriod"), QStringLiteral("信号周期")},
        {QStringLiteral("price"), QStringLiteral("价格来源")},
        {QStringLiteral("method"), QStringLiteral("计算方式")},
        {QStringLiteral("threshold"), QStringLiteral("超卖阈值")},
        {QStringLiteral("deviation"), QStringLiteral("标准差倍数")},
        {QStringLiteral("operator"), QStringLiteral("组合方式")},
        {QStringLiteral("stopLoss"), QStringLiteral("止损 (%)")},
        {QStringLiteral("takeProfit"), QStringLiteral("止盈 (%)")},
        {QStringLiteral("allocation"), QStringLiteral("仓位 (%)")},
        {QStringLiteral("maxPositions"), QStringLiteral("最大持仓")},
        {QStringLiteral("direction"), QStringLiteral("交易方向")},
        {QStringLiteral("action"), QStringLiteral("交易动作")},
        {QStringLiteral("orderType"), QStringLiteral("委托类型")},
        {QStringLiteral("validity"), QStringLiteral("有效期")},
        {QStringLiteral("slippage"), QStringLiteral("滑点 (%)")},
    };
    // The key doubles as the fallback, so a parameter without an entry still gets a readable row.
    return labels.value(key, key);
}

QStringList VisualParameterRules::choices(const QString &key)
{
    static const QHash<QString, QStringList> lists{
        {QStringLiteral("timeframe"),
         {QStringLiteral("1m"), QStringLiteral("5m"), QStringLiteral("15m"), QStringLiteral("30m"), QStringLiteral("1h"),
          QStringLiteral("4h"), QStringLiteral("1d")}},
        {QStringLiteral("source"), {QStringLiteral("历史行情"), QStringLiteral("实时行情")}},
        {QStringLiteral("price"),
         {QStringLiteral("收盘价"), QStringLiteral("开盘价"), QStringLiteral("最高价"), QStringLiteral("最低价")}},
        {QStringLiteral("method"), {QStringLiteral("Wilder"), QStringLiteral("SMA"), QStringLiteral("EMA")}},
        {QStringLiteral("operator"), {QStringLiteral("AND"), QStringLiteral("OR")}},
        {QStringLiteral("direction"), {QStringLiteral("做多"), QStringLiteral("做空")}},
        {QStringLiteral("action"), {QStringLiteral("开仓"), QStringLiteral("平仓")}},
        {QStringLiteral("orderType"), {QStringLiteral("限价单"), QStringLiteral("市价单")}},
        {QStringLiteral("validity"), {QStringLiteral("GTC"), QStringLiteral("IOC"), QStringLiteral("FOK")}},
    };
    // An unknown key yields an empty list, which is how a caller tells a text field from a
    // dropdown.
    return lists.value(key);
}

QString VisualParameterRules::shownChoice(const JsonValue &value, const QStringList &choices)
{
    if (value.isString() && choices.contains(value.asString()))
        return value.asString();
    // value(0) gives an empty string for an empty list, where first() would be undefined. With the
    // choices AND and OR, a stored "XOR" or a number shows as AND.
    return choices.value(0);
}

const QList<VisualParameterRules::Output> &VisualParameterRules::rsiOutputs()
{
    // The bounds 70 and 30 are fixed description text and do not follow a node's threshold
    // parameter.
    static const QList<Output> outputs{{QStringLiteral("RSI"), QStringLiteral("数值 0–100")},
                                       {QStringLiteral("Overbought"), QStringLiteral("RSI > 70")},
                                       {QStringLiteral("Oversold"), QStringLiteral("RSI < 30")}};
    return outputs;
}

VisualParameterRules::FieldKind VisualParameterRules::fieldKind(const JsonValue &current)
{
    if (!current.isNumber())
        return FieldKind::text;
    // The stored value decides, so the same key can be whole in one node and decimal in another.
    return current.asNumber().isInteger() ? FieldKind::whole : FieldKind::decimal;
}

std::optional<JsonValue> VisualParameterRules::commit(const QString &key, const JsonValue &current, const QString &text)
{
    const QString trimmed = text.trimmed();
    // This upper limit applies to numbers; a threshold stored as text goes through the text case
    // without a range check.
    const bool threshold = key == u"threshold";
    switch (fieldKind(current)) {
    case FieldKind::whole: {
        bool ok = false;
        // toLongLong takes the whole text or nothing, so "14" passes while "14.5" and "14px" are
        // refused instead of being cut to 14. Text beyond the 64-bit range fails in the same way.
        const qlonglong value = trimmed.toLongLong(&ok);
        if (!ok || value < 1 || (threshold && value > 100))
            return std::nullopt;
        return JsonValue(qint64(value));
    }
    case FieldKind::decimal: {
        bool ok = false;
        const double value = trimmed.toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < 0 || (threshold && value > 100))
            return std::nullopt;
        return JsonValue(JsonNumber::fromDouble(value));
    }
    case FieldKind::text:
        if (trimmed.isEmpty())
            return std::nullopt;
        return JsonValue(trimmed);
    }
    return std::nullopt;
}

} // namespace tavrin
