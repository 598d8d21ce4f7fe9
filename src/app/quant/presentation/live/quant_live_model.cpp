/*
 * Prepares a strategy composition for a live run and refuses what the run cannot carry out. build
 * makes a separate JSON model bound to the live ticker and an indicator profile. checkActions
 * reads that model's nodes and compares their symbols with the ticker, so for a composition that
 * allows any product it has to run on the result of build. durationMs and feedMode do not touch
 * the model and answer from the timeframe, sources and ticker alone.
 */
#include "app/quant/presentation/live/quant_live_model.h"

#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/presentation/live/quant_live_settings.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <QRegularExpression>

namespace tavrin {

namespace {

// Picks the lowest profile that covers the node kinds, compared case-sensitively. A kind of the
// first list settles it at once, while one of the second only sets a flag, since a later node may
// still need more: "cci" then "ATR" gives 4, "cci" alone 3, neither 2.
QString profileOf(const StrategyComposition &composition, bool python)
{
    if (python)
        return QStringLiteral("tavrin.indicators/4");
    bool third = false;
    for (const CompositionNode &node : composition.nodes()) {
        if (QStringList{QStringLiteral("MA"), QStringLiteral("BOLL"), QStringLiteral("ATR"), QStringLiteral("ADX"),
                        QStringLiteral("VWAP")}
                .contains(node.kind))
            return QStringLiteral("tavrin.indicators/4");
        if (QStringList{QStringLiteral("kdj"), QStringLiteral("WILLR"), QStringLiteral("cci")}.contains(node.kind))
            third = true;
    }
    return third ? QStringLiteral("tavrin.indicators/3") : QStringLiteral("tavrin.indicators/2");
}

[[noreturn]] void refuseAction(const QString &id)
{
    throw StateError(QStringLiteral("当前实时适配支持市价开仓和平仓，模型动作 ") + id + QStringLiteral(" 尚不能原样执行"));
}

} // namespace

namespace QuantLiveModel {

qint64 durationMs(const QString &timeframe)
{
    // Has to come before the pattern, which "rt" does not match and would therefore be refused.
    if (timeframe == u"rt")
        return 0;
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("(\\d+)([mhdw])")));
    const QRegularExpressionMatch match = pattern.match(timeframe);
    bool ok = false;
    const qint64 count = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    if (!ok)
        throw StateError(QStringLiteral("模型周期不支持实时执行：") + timeframe);
    const QChar unit = match.captured(2).at(0);
    const qint64 unitMs = unit == u'm' ? 60000 : unit == u'h' ? 3600000 : unit == u'd' ? 86400000 : 604800000;
    return count * unitMs;
}

JsonObject build(const StrategyComposition &composition, const QString &ticker, bool python)
{
    // A deep copy through the text, as the stored form would be read back.
    JsonObject model = Json::parse(Json::compact(JsonValue(composition.semantic()))).asObject();
    JsonObject context = model.value(u"context").toObject();
    context.insert(QStringLiteral("symbol"), ticker);
    context.insert(QStringLiteral("dataset"), QStringLiteral("live"));
    context.insert(QStringLiteral("indicatorProfile"), profileOf(composition, python));
    model.insert(QStringLiteral("context"), context);
    if (CompositionDataBindings::allowsAnyProduct(composition.content())) {
        JsonArray nodes = model.value(u"nodes").toArray();
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            JsonObject node = nodes.at(i).toObject();
            JsonObject settings = node.value(u"settings").toObject();
            // Nodes that name no symbol stay as they are; the ticker replaces a present one, even
            // an empty one.
            if (!settings.contains(u"symbol"))
                continue;
            settings.insert(QStringLiteral("symbol"), ticker);
            node.insert(QStringLiteral("settings"), settings);
            nodes.replace(i, node);
        }
        model.insert(QStringLiteral("nodes"), nodes);
    }
    JsonArray functions;
    for (const CompositionFunction &function : composition.functions()) {
        JsonObject entry = function.toJson();
        entry.insert(QStringLiteral("ast"), function.compile());
        functions.append(entry);
    }
    model.insert(QStringLiteral("functions"), functions);
    return model;
}

void checkActions(const JsonObject &model, const QString &ticker)
{
    for (const JsonValue &value : model.value(u"nodes").toArray()) {
        const JsonObject node = value.toObject();
        const QString kind = node.value(u"kind").toString();
        if (kind != u"entry" && kind != u"exit" && kind != u"cancelOrders")
            continue;
        const QString id = node.value(u"id").toString();
        const JsonObject settings = node.value(u"settings").toObject();
        const QString symbol = QuantLiveSettings::text(settings, QStringLiteral("symbol")).trimmed();
        // An empty symbol passes here. QuantLiveOrders::execute compares the symbol of each intent
        // with the ticker again before it trades.
        if (!symbol.isEmpty() && symbol != ticker)
            throw StateError(QStringLiteral("模型动作 ") + id + QStringLiteral(" 交易其他产品，当前会话只执行所选产品 ")
                             + ticker);
        // cancelOrders is refused whatever its settings. An exit passes with a market GTC order,
        // an entry only if its entryMode is also "open".
        if (kind == u"cancelOrders" || settings.value(u"orderType").toString() != u"market"
            || settings.value(u"timeInForce").toString() != u"GTC"
            || (kind == u"entry" && settings.value(u"entryMode").toString() != u"open"))
            refuseAction(id);
        if (kind != u"entry")
            continue;
        const QStringList protective{QStringLiteral("none"), QStringLiteral("percent"), QStringLiteral("price")};
        for (const QString &stem : {QStringLiteral("stopLoss"), QStringLiteral("takeProfit"), QStringLiteral("trailing")}) {
            const QString mode = settings.value(stem + QStringLiteral("Mode")).toString();
            // Trailing protection must be "none"; "percent" and "price" are accepted for stopLoss
            // and takeProfit only.
            const bool allowed = stem == u"trailing" ? mode == u"none" : protective.contains(mode);
            if (!allowed)
                throw StateError(QStringLiteral("模型动作 ") + id + QStringLiteral(" 的 ") + stem
                                 + QStringLiteral(" 模式尚未完成收盘保护适配"));
        }
    }
}

bool feedMode(const QList<QuantLiveSource> &sources, const QString &timeframe, const QString &ticker)
{
    if (timeframe == u"rt" || sources.size() != 1)
        return true;
    const QuantLiveSource &source = sources.first();
    // With ticker X and timeframe "5m", a single "5m" source of X gives false; a "1m" source,
    // another symbol or a second source gives true. "10m" gives true even when everything matches.
    return source.quote() || source.timeframe == u"10m" || source.timeframe != timeframe || source.symbol != ticker;
}

} // namespace QuantLiveModel

} // namespace tavrin
