/*
 * Holds the fixed table of strategy node kinds, with their ports and default settings, and looks
 * kinds up by name. build() writes the table through small helpers that turn literal lists into Qt
 * strings: kind() makes a plain entry, action() one that also carries the shared order settings.
 * kinds() builds the table on first use and keeps it, and find() and runsInBacktest() read that
 * same copy, so no set-up call is needed.
 */
#include "quant_engine/strategy/node_catalogue.h"

#include <initializer_list>

namespace tavrin {

namespace {

using Defaults = std::vector<std::pair<QString, QString>>;
using Names = std::initializer_list<const char *>;
using Pairs = std::initializer_list<std::pair<const char *, const char *>>;

// Keeps the order of the list, so ports appear in an entry as they are written in build(). The
// text is read as Latin-1, so a name outside that set would come out garbled.
QStringList names(Names list)
{
    QStringList out;
    for (const char *name : list)
        out.append(QString::fromLatin1(name));
    return out;
}

// Keeps the written order and does not merge repeats: a key given twice would stand twice in the
// defaults.
Defaults pairs(Pairs list)
{
    Defaults out;
    for (const auto &[key, value] : list)
        out.emplace_back(QString::fromLatin1(key), QString::fromLatin1(value));
    return out;
}

// Fills NodeKind by position, so the order here must follow the order of its fields. The text is
// copied into Qt containers, so an entry does not depend on the lists it was made from.
NodeKind kind(const char *name, Names inputs, Names outputs, Pairs defaults)
{
    return {QString::fromLatin1(name), names(inputs), names(outputs), pairs(defaults)};
}

// The settings that entry and exit have in common. Numbers are text here as in the other defaults.
// limitPrice and stopPrice are also input ports of both kinds, so the same name can mean a setting
// or a port.
const Pairs kOrder = {{"symbol", ""},       {"side", "long"},        {"orderType", "market"},
                      {"limitPrice", "1"},  {"stopPrice", "1"},      {"timeInForce", "GTC"},
                      {"validBars", "1"},   {"orderTag", ""},        {"triggerMode", "rising_edge"}};

// Makes an entry without output ports, so no other node can read from an action.
NodeKind action(const char *name, Names inputs, Pairs own)
{
    NodeKind entry = kind(name, inputs, {}, kOrder);
    const Defaults more = pairs(own);
    // The kind's own settings follow the nine shared ones, which gives entry 19 defaults and exit
    // 12. Nothing here looks for a key in both lists, so own must not repeat one from kOrder.
    entry.defaults.insert(entry.defaults.end(), more.begin(), more.end());
    return entry;
}

std::vector<NodeKind> build()
{
    // These lists only refer to arrays that live until build() returns, which is long enough
    // because kind() copies their text.
    const Names price = {"price"};
    const Names ab = {"a", "b"};
    const Names value = {"value"};
    const Names result = {"result"};
    const Names bands = {"upper", "middle", "lower"};
    // Fits only kinds whose single setting is a type that starts as ratio. Others write out their
    // own list, as crossUp does, whose type starts as price.
    const Pairs typed = {{"type", "ratio"}};
    // Names differ by case alone in places, and such kinds are not interchangeable: ATR takes one
    // price input and gives atr, while atr takes high, low and close and gives value. The outputs
    // of quotes and bars stand in the column order in which LiveStreams stores them, so close is
    // column 0 of a quote but column 3 of a bar.
    return {
        kind("quotes", {}, {"close", "ask", "bid", "mid"},
             {{"symbol", ""}, {"timeframe", "rt"}, {"dataset", ""}, {"maxAgeSeconds", "10"}}),
        kind("bars", {}, {"open", "high", "low", "close", "volume"},
             {{"symbol", ""}, {"timeframe", ""}, {"dataset", ""}, {"trainingDataset", ""},
              {"validationDataset", ""}, {"alignment", "latest_closed"}, {"maxAgeSeconds", "86400"}}),
        kind("constant", {}, value, {{"type", "ratio"}, {"value", "30"}}),
        kind("parameter", {}, value, {{"parameter", ""}}),
        kind("MA", price, value, {{"type", "ema"}, {"length", "20"}, {"source", "close"}}),
        kind("BOLL", price, bands,
             {{"length", "20"}, {"source", "close"}, {"ma_type", "sma"}, {"stddev_multiplier", "2.0"}}),
        kind("ATR", price, {"atr"}, {{"length", "14"}, {"smoothing", "rma"}}),
        kind("ADX", price, {"adx", "plus_di", "minus_di"}, {{"di_length", "14"}, {"adx_smoothing", "14"}}),
        kind("VWAP", price, {"vwap"},
             {{"source", "hlc3"}, {"anchor", "session"}, {"calendar", "unknown"}, {"timezone", "UTC"},
              {"volume_type", "unknown"}, {"bar_interval_seconds", "60"}}),
        kind("ema", price, value, {{"period", "20"}}),
        kind("sma", price, value, {{"period", "60"}}),
        kind("rsi", price, value, {{"period", "14"}}),
        kind("macd", price, {"macd_line", "signal_line", "histogram", "line", "signal"},
             {{"fast", "12"}, {"slow", "26"}, {"signal", "9"}, {"source", "close"}, {"oscillator_ma_type", "ema"},
              {"signal_ma_type", "ema"}, {"histogram_multiplier", "1.0"}}),
        kind("kdj", price, {"k", "d", "j"},
             {{"length", "9"}, {"k_smoothing", "3"}, {"d_smoothing", "3"}, {"smoothing_method", "smma"},
              {"initial_k", "50"}, {"initial_d", "50"}}),
        kind("WILLR", price, {"williams_r"}, {{"length", "14"}}),
        kind("cci", price, {"cci"}, {{"length", "20"}, {"source", "hlc3"}, {"constant", "0.015"}}),
        kind("boll", price, bands, {{"period", "20"}, {"deviation", "2"}}),
        kind("add", ab, value, typed),
        kind("subtract", ab, value, typed),
        kind("multiply", ab, value, {}),
        kind("divide", ab, value, {}),
        kind("compare", ab, result, {{"type", "ratio"}, {"operator", "less"}}),
        kind("crossUp", ab, result, {{"type", "price"}}),
        kind("crossDown", ab, result, {{"type", "price"}}),
        kind("and", ab, result, {{"inputCount", "2"}}),
        kind("or", ab, result, {{"inputCount", "2"}}),
        kind("not", {"condition"}, result, {}),
        kind("delay", {"next"}, {"previous"}, {{"type", "ratio"}, {"initial", "0"}}),
        kind("wait", {"arm", "condition", "cancel"}, result,
             {{"bars", "3"}, {"mode", "expiry"}, {"retrigger", "ignore"}}),
        kind("consecutive", {"condition"}, result, {{"bars", "3"}, {"mode", "once"}}),
        kind("highest", price, value, {{"period", "20"}, {"offset", "1"}}),
        kind("lowest", price, value, {{"period", "20"}, {"offset", "1"}}),
        kind("atr", {"high", "low", "close"}, value, {{"period", "14"}}),
        kind("scale", {"value", "factor"}, value, {{"type", "price"}}),
        kind("account", {}, {"equity", "cash"}, {}),
        kind("position", {}, {"quantity", "averagePrice", "highestPrice", "lowestPrice"},
             {{"symbol", ""}, {"side", "long"}}),
        kind("riskSize", {"equity", "stopDistance"}, {"quantity"},
             {{"riskPercent", "1"}, {"lotStep", "1"}, {"minQuantity", "1"}, {"maxQuantity", "1000"}}),
        action("entry", {"condition", "quantity", "atr", "limitPrice", "stopPrice"},
               {{"entryMode", "open"}, {"maxAdds", "3"}, {"quantity", "1.000"}, {"cashCap", "1000.00"},
                {"stopLossMode", "none"}, {"stopLossValue", "2"}, {"takeProfitMode", "none"},
                {"takeProfitValue", "4"}, {"trailingMode", "none"}, {"trailingValue", "2"}}),
        action("exit", {"condition", "quantity", "limitPrice", "stopPrice"},
               {{"closeMode", "all"}, {"quantity", "1"}, {"closePercent", "50"}}),
        kind("cancelOrders", {"condition"}, {},
             {{"symbol", ""}, {"scope", "tag"}, {"orderTag", ""}, {"triggerMode", "rising_edge"}}),
        kind("function", {}, value, {{"functionId", ""}, {"signature", "{}"}}),
    };
}

} // namespace

const std::vector<NodeKind> &NodeCatalogue::kinds()
{
    // Built once, on the first call, and C++ makes that first call safe from several threads at
    // once. The table is not changed afterwards, so pointers into it stay valid while the program
    // runs.
    static const std::vector<NodeKind> all = build();
    return all;
}

// The match is exact and depends on case. The result points into the shared table, so the caller
// must not delete it, and must check for null, which is the answer for an unknown name.
const NodeKind *NodeCatalogue::find(const QString &name)
{
    // The names in the table are distinct, so the first match is the only one.
    for (const NodeKind &entry : kinds()) {
        if (entry.kind == name)
            return &entry;
    }
    return nullptr;
}

bool NodeCatalogue::runsInBacktest(const QString &name)
{
    // An unknown name gives false as well, so false alone does not tell a live-only kind from a
    // misspelt one: bars gives true, quotes and Bars both give false.
    return name != u"quotes" && find(name) != nullptr;
}

} // namespace tavrin
