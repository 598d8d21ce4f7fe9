/*
 * Refuses, by throwing EngineFailure with the path of the offending part, what a strategy asks for
 * and the engine does not honour. The checks keep no state: one compares the request's tokens with
 * those offered, one looks a node kind up in a fixed set, and one applies the setting rules of the
 * node's kind. Those rules are built from small helpers that read settings as text and either
 * return or throw, so the order of the calls decides which of several bad settings is reported.
 */
#include "quant_engine/strategy/strategy_capabilities.h"

#include "quant_engine/strategy/shared_cash_run.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/parameter_reader.h"
#include "quant_engine/strategy/strategy_model.h"

#include <QSet>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// Kinds match exactly, case included: "ATR" and "atr" are separate entries, as are "BOLL" and
// "boll".
const QSet<QString> kKinds = {
    u"bars"_s, u"constant"_s, u"parameter"_s, u"MA"_s, u"BOLL"_s, u"ATR"_s, u"ADX"_s, u"VWAP"_s,
    u"ema"_s, u"sma"_s, u"rsi"_s, u"macd"_s, u"kdj"_s, u"WILLR"_s, u"cci"_s, u"boll"_s, u"add"_s,
    u"subtract"_s, u"multiply"_s, u"divide"_s, u"compare"_s, u"crossUp"_s, u"crossDown"_s, u"and"_s,
    u"or"_s, u"not"_s, u"delay"_s, u"consecutive"_s, u"highest"_s, u"lowest"_s, u"atr"_s, u"scale"_s,
    u"account"_s, u"position"_s, u"riskSize"_s, u"entry"_s, u"exit"_s, u"wait"_s, u"function"_s,
    u"cancelOrders"_s};

[[noreturn]] void refuse(const char *code, const StrategyNode &node, const QString &key)
{
    throw EngineFailure(QString::fromLatin1(code), node.path + u".settings."_s + key);
}

void choice(const StrategyNode &node, const QString &key, const QStringList &allowed)
{
    if (!allowed.contains(node.setting(key)))
        refuse("invalid_value", node, key);
}

// A plain decimal setting above (or, with zeroAllowed, at least) zero.
void positive(const StrategyNode &node, const QString &key, bool zeroAllowed = false)
{
    // The parsed value is an integer scaled by a fixed factor, so its sign can be tested without
    // knowing the scale. Text that does not parse is refused just as a negative number is.
    mpz_class value;
    if (!FixedDecimal::parse(node.setting(key), value) || value < 0 || (!zeroAllowed && value == 0))
        refuse("invalid_value", node, key);
}

// A whole number from min to 10000 in its plain spelling. The number is printed back and compared
// with the text, so "05" reads as 5, prints as "5" and is refused.
void count(const StrategyNode &node, const QString &key, int min)
{
    bool ok = false;
    const int value = node.setting(key).toInt(&ok);
    if (!ok || value < min || value > 10000 || QString::number(value) != node.setting(key))
        refuse("invalid_value", node, key);
}

// A protection is a pair of settings sharing a stem: "stopLoss" reads "stopLossMode" and
// "stopLossValue". With mode "none" the value is not looked at.
void checkProtection(const StrategyNode &node, const QString &stem)
{
    const QString mode = stem + u"Mode"_s;
    choice(node, mode, {u"none"_s, u"percent"_s, u"atr"_s, u"price"_s});
    if (node.setting(mode) != u"none")
        positive(node, stem + u"Value"_s);
}

// The rules entry and exit share come first, then those of the one kind. Prices and the bar count
// are checked only where the order type or time in force uses them.
void checkAction(const StrategyNode &node)
{
    choice(node, u"side"_s, {u"long"_s, u"short"_s});
    choice(node, u"triggerMode"_s, {u"rising_edge"_s, u"each_bar"_s});
    choice(node, u"orderType"_s, {u"market"_s, u"limit"_s, u"stop"_s, u"stop_limit"_s});
    choice(node, u"timeInForce"_s, {u"GTC"_s, u"DAY"_s, u"IOC"_s, u"FOK"_s, u"BARS"_s});
    const QString &type = node.setting(u"orderType"_s);
    const QString &force = node.setting(u"timeInForce"_s);
    // The prefix covers both "stop" and "stop_limit". Such an order waits for its stop price,
    // which the immediate IOC and FOK leave no time for.
    if (type.startsWith(u"stop") && (force == u"IOC" || force == u"FOK"))
        refuse("invalid_value", node, u"timeInForce"_s);
    if (force == u"BARS")
        count(node, u"validBars"_s, 1);
    if (type == u"limit" || type == u"stop_limit")
        positive(node, u"limitPrice"_s);
    if (type == u"stop" || type == u"stop_limit")
        positive(node, u"stopPrice"_s);
    if (node.kind == u"entry") {
        choice(node, u"entryMode"_s, {u"open"_s, u"add"_s});
        // Zero is a valid count here, unlike the bar counts, which start at 1.
        count(node, u"maxAdds"_s, 0);
        positive(node, u"quantity"_s);
        positive(node, u"cashCap"_s);
        for (const QString &stem : {u"stopLoss"_s, u"takeProfit"_s, u"trailing"_s})
            checkProtection(node, stem);
    } else {
        choice(node, u"closeMode"_s, {u"all"_s, u"quantity"_s, u"percent"_s});
        positive(node, u"quantity"_s);
        mpz_class percent;
        // one() is 1 in scaled form, so the upper limit is 100 percent: "100" passes, "100.01" and
        // "0" do not. The setting is checked whatever closeMode says.
        if (!FixedDecimal::parse(node.setting(u"closePercent"_s), percent) || percent <= 0
            || percent > FixedDecimal::one() * 100)
            refuse("invalid_value", node, u"closePercent"_s);
    }
}

} // namespace

QStringList StrategyCapabilities::tokens()
{
    // check() compares against this same list, so a token added here is both announced and
    // accepted. The number after the slash is part of the token and has to match too.
    return {u"desk.order-trigger/1"_s,   u"desk.short-selling/1"_s,    u"desk.pyramiding/1"_s,
            u"desk.partial-exit/1"_s,    u"desk.linear-margin/1"_s,    u"desk.hedge-positions/1"_s,
            u"desk.atr/1"_s,             u"desk.highest/1"_s,          u"desk.lowest/1"_s,
            u"desk.scale/1"_s,           u"desk.account/1"_s,          u"desk.position/1"_s,
            u"desk.riskSize/1"_s,        u"desk.consecutive/1"_s,      u"desk.condition-group/1"_s,
            u"desk.typed-cross/1"_s,     u"desk.dynamic-quantity/1"_s, u"desk.protective-exit/1"_s,
            u"desk.cancel-orders/1"_s,   u"desk.typed-function/1"_s,   u"desk.temporal-window/1"_s,
            u"desk.pending-orders/1"_s,  u"desk.multi-instrument/1"_s, u"desk.multi-timeframe/1"_s,
            u"desk.asof-data/1"_s,       SharedCashRun::profile()};
}

bool StrategyCapabilities::evaluates(const QString &kind)
{
    return kKinds.contains(kind);
}

void StrategyCapabilities::check(const JsonObject &request, const QString &path)
{
    const QString listPath = ParameterReader::join(path, u"requiredCapabilities"_s);
    const JsonArray &required = ParameterReader::array(
        ParameterReader::required(request, u"requiredCapabilities"_s, path), listPath);
    const QStringList offered = tokens();
    // Stops at the first token not offered and names its index: a lacking third entry gives a path
    // ending in ".requiredCapabilities.2". An empty list passes.
    for (qsizetype i = 0; i < required.size(); ++i) {
        const QString at = listPath + u'.' + QString::number(i);
        if (!offered.contains(ParameterReader::text(required.at(i), at)))
            throw EngineFailure(u"missing_capability"_s, at);
    }
}

// A kind without a branch here passes with its settings unread.
void StrategyCapabilities::checkSettings(const StrategyNode &node)
{
    const QString &kind = node.kind;
    if (kind == u"compare") {
        choice(node, u"operator"_s,
               {u"less"_s, u"less_equal"_s, u"greater"_s, u"greater_equal"_s, u"equal"_s, u"not_equal"_s});
    } else if (kind == u"wait") {
        count(node, u"bars"_s, 1);
        choice(node, u"mode"_s, {u"expiry"_s, u"first_hit"_s});
        choice(node, u"retrigger"_s, {u"ignore"_s, u"restart"_s});
    } else if (kind == u"cancelOrders") {
        choice(node, u"scope"_s, {u"all"_s, u"symbol"_s, u"tag"_s});
        choice(node, u"triggerMode"_s, {u"rising_edge"_s, u"each_bar"_s});
        // A tag of spaces alone counts as none. The other scopes leave orderTag unread.
        if (node.setting(u"scope"_s) == u"tag" && node.setting(u"orderTag"_s).trimmed().isEmpty())
            refuse("invalid_value", node, u"orderTag"_s);
    } else if (kind == u"consecutive") {
        count(node, u"bars"_s, 1);
        choice(node, u"mode"_s, {u"once"_s, u"every"_s});
    } else if (kind == u"position") {
        choice(node, u"side"_s, {u"long"_s, u"short"_s});
    } else if (kind == u"riskSize") {
        positive(node, u"riskPercent"_s);
        positive(node, u"lotStep"_s);
        // Only the minimum may be zero. The lot step has to be above zero because the evaluator
        // divides by it.
        positive(node, u"minQuantity"_s, true);
        positive(node, u"maxQuantity"_s);
    } else if (kind == u"entry" || kind == u"exit") {
        checkAction(node);
    }
}

} // namespace tavrin
