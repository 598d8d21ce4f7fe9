// Live rule sessions over the terminal's live model: its decisions and
// indicator values against the backtest's, what "signals.open" refuses,
// and quote streams.

#include "peers/quant_engine/engine_test_support.h"
#include "peers/quant_engine/strategy/strategy_run_support.h"
#include "quant_engine/protocol/quant_engine_server.h"

#include <gtest/gtest.h>

#include <QHash>

#include <algorithm>
#include <malloc.h>
#include <functional>
#include <map>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::node;
using test::wire;

// The zero point of the test's clock: Unix seconds scaled to nanoseconds. The LL operands keep the
// product in 64 bits; at about 1.7e18 it fits qint64 but is past what a double holds exactly, so
// these instants go into the JSON as decimal text.
constexpr qint64 kStartNs = 1704067200LL * 1000000000LL;

// Minute numbers count from zero and name a bar by its opening, while sessions are fed the instant
// it closes: minute 0 gives kStartNs plus 60 seconds, minute 4 gives kStartNs plus 300 seconds.
qint64 closeNs(int minute)
{
    // 60LL widens the product before the factor of a billion is applied; in int arithmetic even
    // one minute of nanoseconds would overflow.
    return kStartNs + (minute + 1) * 60LL * 1000000000LL;
}

// Merges extra over the settings of a node and returns the changed copy; the node is taken by
// value, so the caller's stays as it was. A key in both takes the value from extra, which is how
// the refusal cases swap in a bad dataset or symbol. A key can be added or replaced this way but
// not removed.
JsonObject withSettings(JsonObject node, const JsonObject &extra)
{
    JsonObject settings = node.value(u"settings").toObject();
    for (const JsonMember &member : extra)
        settings.insert(member.key, member.value);
    // The merged settings were edited apart from the node, so they have to be put back into it
    // before it is returned.
    node.insert(u"settings"_s, settings);
    return node;
}

// The terminal's live model of a run request's strategy: its semantic
// JSON with the live context, each source node naming its stream, the
// actions naming the product and every function carrying its tree.
JsonObject liveForm(const JsonObject &request, const QString &profile = u"tavrin.indicators/4"_s,
                    const QHash<QString, QString> &streams = {})
{
    // Starts from the strategy alone; of the rest of the request just the compiled function trees
    // are read, further down.
    JsonObject model = request.value(u"strategy").toObject();
    JsonObject context = model.value(u"context").toObject();
    context.insert(u"symbol"_s, u"BTCUSDT"_s);
    context.insert(u"dataset"_s, u"live"_s);
    // The profile is a parameter because the tests open models under several of them and expect
    // the same name echoed by the answer, or refused.
    context.insert(u"indicatorProfile"_s, profile);
    model.insert(u"context"_s, context);
    JsonArray nodes;
    // Nodes are rebuilt in their old order. The refusal tests address them by position, as in
    // model.nodes.7, so sorting or dropping one here would shift the expected paths.
    for (const JsonValue &value : model.value(u"nodes").toArray()) {
        const JsonObject entry = value.toObject();
        const QString kind = entry.value(u"kind").toString();
        const QString id = entry.value(u"id").toString();
        if (kind == u"bars" || kind == u"quotes") {
            // Bars are asked for by the minute and quotes as "rt"; both get the same symbol as the
            // context, which the action nodes below must match.
            JsonObject source = test::texts({{"symbol", "BTCUSDT"}, {"timeframe", kind == u"bars" ? "1m" : "rt"}});
            // A source that the caller gives no stream reads live.0. With streams mapping "quotes"
            // to live.1, the node "quotes" reads live.1 and a bars node beside it stays on live.0.
            source.insert(u"dataset"_s, streams.value(id, u"live.0"_s));
            nodes.append(withSettings(entry, source));
        } else if (kind == u"entry" || kind == u"exit")
            nodes.append(withSettings(entry, test::texts({{"symbol", "BTCUSDT"}})));
        else
            nodes.append(entry);
    }
    model.insert(u"nodes"_s, nodes);
    JsonArray functions;
    for (const JsonValue &value : model.value(u"functions").toArray()) {
        JsonObject function = value.toObject();
        // The run request keeps the trees apart from the functions, keyed by function id, while
        // the live model wants them inside: the function "f" gets the tree stored under "f" as its
        // "ast".
        function.insert(u"ast"_s, request.value(u"compiledFunctions").toObject().value(function.value(u"id").toString()));
        functions.append(function);
    }
    // Set even when the strategy has no functions, in which case the model carries an empty list.
    model.insert(u"functions"_s, functions);
    return model;
}

// A leaf of a function's expression tree: it reads the function input of that name, typed as a
// price to agree with the declared inputs.
JsonObject treeInput(const char *name)
{
    return JsonObject{{u"op"_s, u"input"_s}, {u"type"_s, u"price"_s}, {u"name"_s, QString::fromLatin1(name)}};
}

// Two EMAs of the close; a user function gives their spread, and the entry
// fires while it is above zero; the exit on the crossing down.
JsonObject spreadStrategy()
{
    // The shared EMA cross supplies the source and the nodes "fast", "slow" and "down" that the
    // wires below refer to; its nodes take positions 0 to 4, the source first.
    JsonArray nodes = test::emaCrossNodes(u"2"_s, u"5"_s);
    nodes.append(node(u"spread"_s, u"function"_s, test::texts({{"functionId", "f"}})));
    // Only input a of this comparison is wired; b is the constant 0, so it tests whether the
    // spread is above zero.
    nodes.append(node(u"wide"_s, u"compare"_s, test::texts({{"type", "price"}, {"operator", "greater"}}),
                      test::texts({{"b", "0"}})));
    // This lands at position 7, where the refusal test for an action trading another product looks
    // for it. A node added ahead of it would break that test's index and path.
    nodes.append(node(u"entry"_s, u"entry"_s, test::texts({{"quantity", "5"}, {"cashCap", "100000"}})));
    nodes.append(node(u"exit"_s, u"exit"_s));
    JsonArray wires = test::emaCrossWires();
    // x takes the fast EMA and y the slow one, so the function's x - y is positive while the fast
    // EMA is above the slow. Swapping the two wires would turn the entry condition round.
    wires.append(wire(u"fast"_s, u"value"_s, u"spread"_s, u"x"_s));
    wires.append(wire(u"slow"_s, u"value"_s, u"spread"_s, u"y"_s));
    wires.append(wire(u"spread"_s, u"value"_s, u"wide"_s, u"a"_s));
    wires.append(wire(u"wide"_s, u"result"_s, u"entry"_s, u"condition"_s));
    wires.append(wire(u"down"_s, u"result"_s, u"exit"_s, u"condition"_s));
    JsonObject request = test::runRequest(nodes, wires, {}, {u"entry"_s, u"exit"_s},
                                          {u"desk.order-trigger/1"_s, u"desk.typed-function/1"_s});
    JsonObject strategy = request.value(u"strategy").toObject();
    // The function is stated twice: here with its source text "x - y", and below as a compiled
    // tree under the same id. A change to one needs the same change to the other.
    strategy.insert(u"functions"_s, JsonArray{JsonObject{{u"id"_s, u"f"_s}, {u"name"_s, u"spread"_s},
                                                         {u"inputs"_s, test::texts({{"x", "price"}, {"y", "price"}})},
                                                         {u"outputType"_s, u"price"_s}, {u"body"_s, u"x - y"_s}}});
    request.insert(u"strategy"_s, strategy);
    // The tree form of x - y; the order of args matters, since subtraction takes the second from
    // the first.
    request.insert(u"compiledFunctions"_s,
                   JsonObject{{u"f"_s, JsonObject{{u"op"_s, u"-"_s}, {u"type"_s, u"price"_s},
                                                  {u"args"_s, JsonArray{treeInput("x"), treeInput("y")}}}}});
    return request;
}

// Bars whose price climbs and falls in a triangle of ten bars between 100 and 115, so that EMAs
// cross again and again and a run of any length is reproducible. Open and close are equal, the
// high is 2 above and the low 2 below.
std::vector<test::CsvBar> wavingBars(int count)
{
    std::vector<test::CsvBar> bars;
    for (int i = 0; i < count; ++i) {
        // Even blocks of five rise through steps 0 to 4, odd ones fall from 5 to 1. Bar 7 is in
        // block 1 at offset 2, so its step is 3 and its price 100 + 3 * 3 = 109, with high 111 and
        // low 107.
        const int step = (i / 5) % 2 == 0 ? i % 5 : 5 - i % 5;
        const QString price = QString::number(100 + step * 3);
        bars.push_back({i, price, QString::number(price.toInt() + 2), QString::number(price.toInt() - 2), price});
    }
    return bars;
}

// Prices pass on as the text they were made as, so no rounding comes between a backtest and a
// session. The volume is a constant 10; the chart bars of the studies test carry the same, as
// their VWAP has to agree.
JsonObject barValues(const test::CsvBar &bar)
{
    return JsonObject{{u"open"_s, bar.open}, {u"high"_s, bar.high}, {u"low"_s, bar.low}, {u"close"_s, bar.close},
                      {u"volume"_s, u"10"_s}};
}

// One entry of the "events" list of "signals.advance_multi". The stream must be one that a source
// node of the model names in its dataset for the event to make a step.
JsonObject event(const char *stream, qint64 ns, const JsonObject &values)
{
    return JsonObject{{u"stream"_s, QString::fromLatin1(stream)}, {u"sample_ns"_s, QString::number(ns)}, {u"values"_s, values}};
}

// Gives back the whole answer, refused or not: the tests read the handle from the body of an
// accepted one and compare the refusal of the others. Who opens a session closes it by that
// handle.
test::EngineAnswer open(const JsonObject &model)
{
    return test::engineCall(u"signals.open"_s, JsonObject{{u"model"_s, model}});
}

// Runs one strategy twice over the same 60 bars, once as a backtest and once as a live session fed
// bar by bar, and expects the same nodes to fire on the same bars in the same order.
TEST(LiveSessions, TheTerminalsLiveModelDecidesAsTheBacktestOfItsRunRequest)
{
    const std::vector<test::CsvBar> bars = wavingBars(60);
    const JsonObject request = spreadStrategy();
    const JsonObject report = test::runToEnd(request, test::frozenCsv(bars));
    const QStringList decided = test::decidedActions(report);
    // Guards the comparison at the end: two empty lists would be equal too, so the bars must lead
    // to at least four decisions.
    ASSERT_GE(decided.size(), 4);

    const test::EngineAnswer opened = open(liveForm(request));
    ASSERT_TRUE(opened.ok) << opened.refusal().join(u' ').toStdString();
    EXPECT_EQ(opened.body.value(u"indicator_profile"), JsonValue(u"tavrin.indicators/4"_s));
    const JsonValue handle = opened.body.value(u"handle");
    QStringList signalled;
    // One bar to a call with a decision asked for at each, so that an intent can be tied to the
    // bar that caused it. Account and positions stay the same throughout: no fill is reported back
    // to the session.
    for (size_t i = 0; i < bars.size(); ++i) {
        JsonObject bar = barValues(bars[i]);
        // The bar is stamped with its close, not its opening minute.
        bar.insert(u"time_ns"_s, QString::number(closeNs(bars[i].minute)));
        const test::EngineAnswer advanced = test::engineCall(
            u"signals.advance"_s, JsonObject{{u"handle"_s, handle}, {u"decision"_s, true}, {u"bars"_s, JsonArray{bar}},
                                             {u"account"_s, test::texts({{"equity", "100000"}, {"cash", "100000"}})},
                                             {u"positions"_s, JsonArray()}});
        ASSERT_TRUE(advanced.ok) << advanced.refusal().join(u' ').toStdString();
        for (const JsonValue &intent : advanced.body.value(u"intents").toArray()) {
            const JsonObject entry = intent.asObject();
            // Written in the form of the backtest's list: the bar's number counted from one, then
            // the node. An entry on bars[6] reads "7 entry".
            signalled.append(QString::number(i + 1) + u' ' + entry.value(u"node").toString());
            // The executor trades only an intent that names its product.
            EXPECT_EQ(entry.value(u"settings").toObject().value(u"symbol"), JsonValue(u"BTCUSDT"_s));
        }
    }
    EXPECT_EQ(signalled, decided);
    EXPECT_TRUE(test::engineCall(u"signals.close"_s, JsonObject{{u"handle"_s, handle}}).ok);
}

// The strategy's indicators and the quote events of the bars: close at the
// close, ask at the high, bid at the low, so that a one-series kind over
// the quotes' close, ask and bid reads what it reads of a bar's close,
// high and low.
JsonObject quoteOf(const test::CsvBar &bar)
{
    return JsonObject{{u"close"_s, bar.close}, {u"ask"_s, bar.high}, {u"bid"_s, bar.low}};
}

// Every indicator a live session runs, each over a source, and the
// one-series kinds chained onto other indicators' outputs (whose warm-up
// leaves values absent): the values a session gives for them do not depend
// on how its data is split into calls, and are the backtest's over the
// same bars to the digit, while the session lets go what it no longer reads.
TEST(LiveSessions, IndicatorValuesAreTheBacktestsHoweverTheDataIsSplitIntoCalls)
{
    const auto texts = [](std::initializer_list<std::pair<const char *, const char *>> members) {
        return test::texts(members);
    };
    // The first seven nodes read the source itself; the last four read outputs of the others, so
    // their inputs are absent until the indicator before them has warmed up.
    const JsonArray oneSeries{
        node(u"ema"_s, u"ema"_s, texts({{"period", "3"}})),
        node(u"sma"_s, u"sma"_s, texts({{"period", "4"}})),
        node(u"rsi"_s, u"rsi"_s, texts({{"period", "3"}})),
        node(u"boll"_s, u"boll"_s, texts({{"period", "4"}, {"deviation", "2"}})),
        node(u"atr"_s, u"atr"_s, texts({{"period", "3"}})),
        node(u"highest"_s, u"highest"_s, texts({{"period", "3"}, {"offset", "1"}})),
        node(u"lowest"_s, u"lowest"_s, texts({{"period", "3"}, {"offset", "0"}})),
        node(u"smoothed"_s, u"ema"_s, texts({{"period", "3"}})),
        node(u"rsiOfEma"_s, u"rsi"_s, texts({{"period", "3"}})),
        node(u"bollOfRsi"_s, u"boll"_s, texts({{"period", "3"}, {"deviation", "1.5"}})),
        node(u"atrOfWindows"_s, u"atr"_s, texts({{"period", "2"}})),
    };
    // The wiring is a function of the source's port names, so one set of nodes runs over bars
    // (close, high, low) and over quotes (close, ask, bid). It expects the source node to be
    // called "bars" in both.
    const auto oneSeriesWires = [](const QString &close, const QString &high, const QString &low) {
        return JsonArray{wire(u"bars"_s, close, u"ema"_s, u"price"_s),     wire(u"bars"_s, high, u"sma"_s, u"price"_s),
                         wire(u"bars"_s, close, u"rsi"_s, u"price"_s),     wire(u"bars"_s, close, u"boll"_s, u"price"_s),
                         wire(u"bars"_s, high, u"atr"_s, u"high"_s),       wire(u"bars"_s, low, u"atr"_s, u"low"_s),
                         wire(u"bars"_s, close, u"atr"_s, u"close"_s),     wire(u"bars"_s, high, u"highest"_s, u"price"_s),
                         wire(u"bars"_s, low, u"lowest"_s, u"price"_s),    wire(u"rsi"_s, u"value"_s, u"smoothed"_s, u"price"_s),
                         wire(u"ema"_s, u"value"_s, u"rsiOfEma"_s, u"price"_s),
                         wire(u"rsi"_s, u"value"_s, u"bollOfRsi"_s, u"price"_s),
                         wire(u"highest"_s, u"value"_s, u"atrOfWindows"_s, u"high"_s),
                         wire(u"lowest"_s, u"value"_s, u"atrOfWindows"_s, u"low"_s),
                         wire(u"ema"_s, u"value"_s, u"atrOfWindows"_s, u"close"_s)};
    };
    JsonArray barNodes{node(u"bars"_s, u"bars"_s)};
    JsonArray barWires = oneSeriesWires(u"close"_s, u"high"_s, u"low"_s);
    // Chart study kinds, run over the bars only. The quotes model leaves them out.
    const struct {
        const char *id;
        const char *kind;
        JsonObject settings;
    } studies[] = {
        {"ma", "MA", texts({{"type", "ema"}, {"length", "5"}})},
        {"bands", "BOLL", texts({{"length", "5"}})},
        {"range", "ATR", texts({{"length", "3"}})},
        {"trend", "ADX", texts({{"di_length", "3"}, {"adx_smoothing", "3"}})},
        {"vwap", "VWAP", {}},
        {"macd", "macd", texts({{"fast", "3"}, {"slow", "6"}, {"signal", "2"}})},
        {"kdj", "kdj", texts({{"length", "5"}})},
        {"willr", "WILLR", texts({{"length", "5"}})},
        {"cci", "cci", texts({{"length", "5"}})},
    };
    for (const auto &study : studies) {
        barNodes.append(node(QString::fromLatin1(study.id), QString::fromLatin1(study.kind), study.settings));
        // One wire from the close to "price" connects a study of any kind in the table, also those
        // such as ATR and ADX whose calculation needs the high and low.
        barWires.append(wire(u"bars"_s, u"close"_s, QString::fromLatin1(study.id), u"price"_s));
    }
    for (const JsonValue &entry : oneSeries)
        barNodes.append(entry);
    // The quotes source keeps the id "bars" so that the shared wires find it; only its kind
    // differs.
    JsonArray quoteNodes{node(u"bars"_s, u"quotes"_s)};
    for (const JsonValue &entry : oneSeries)
        quoteNodes.append(entry);
    // The windowed and range kinds among the nodes have to be declared by the request; both models
    // use them, so they share one list.
    const QStringList capabilities{u"desk.atr/1"_s, u"desk.highest/1"_s, u"desk.lowest/1"_s};
    const JsonObject barModel = test::runRequest(barNodes, barWires, {}, {}, capabilities);
    const JsonObject quoteModel =
        test::runRequest(quoteNodes, oneSeriesWires(u"close"_s, u"ask"_s, u"bid"_s), {}, {}, capabilities);

    const std::vector<test::CsvBar> bars = wavingBars(40);
    // Expected values keyed by instant, node and port, taken from the bar backtest alone. The
    // quotes session is checked against the same map, which works because quoteOf puts a bar's
    // high and low into ask and bid and the indicator ids are the same.
    const std::map<QString, JsonValue> traced = test::tracedValues(test::runToEnd(barModel, test::frozenCsv(bars)));
    const struct {
        const char *name;
        JsonObject request;
        std::function<JsonObject(const test::CsvBar &)> values;
    } sources[] = {
        {"bar studies and one-series kinds over bars", barModel, barValues},
        {"one-series kinds over quotes", quoteModel, quoteOf},
    };
    // One call with many steps, single steps, and calls of a few.
    const std::vector<int> calls{7, 1, 1, 1, 5, 1, 2, 9, 1, 1, 11};
    for (const auto &source : sources) {
        SCOPED_TRACE(source.name);
        const test::EngineAnswer opened = open(liveForm(source.request));
        ASSERT_TRUE(opened.ok) << opened.refusal().join(u' ').toStdString();
        size_t next = 0;
        // Request times rise by one nanosecond a call and stay far behind the sample times, the
        // first of which is 60 seconds after kStartNs: the two clocks need not agree.
        qint64 requestNs = kStartNs;
        qsizetype compared = 0;
        for (const int count : calls) {
            JsonArray events;
            // next runs on across calls, so a call takes up where the last one stopped; the second
            // bound keeps a longer list of call sizes from reading past the bars.
            for (int i = 0; i < count && next < bars.size(); ++i, ++next)
                events.append(event("live.0", closeNs(bars[next].minute), source.values(bars[next])));
            const test::EngineAnswer answer = test::engineCall(
                u"signals.advance_multi"_s,
                JsonObject{{u"handle"_s, opened.body.value(u"handle")}, {u"decision"_s, true}, {u"account"_s, JsonObject()},
                           {u"positions"_s, JsonArray()}, {u"time_ns"_s, QString::number(++requestNs)}, {u"events"_s, events}});
            ASSERT_TRUE(answer.ok) << answer.refusal().join(u' ').toStdString();
            // Columns name the node and port once for an answer, and a sample's values stand in
            // the same order, so index c links the two. The size check before the loop keeps that
            // pairing valid.
            const JsonArray columns = answer.body.value(u"chart_columns").toArray();
            for (const JsonValue &sample : answer.body.value(u"chart_samples").toArray()) {
                const JsonArray values = sample.toObject().value(u"values").toArray();
                ASSERT_EQ(values.size(), columns.size());
                for (qsizetype c = 0; c < columns.size(); ++c) {
                    // Builds the key of the traced map, such as "<ns> ema.value"; the layout must
                    // match the one test::tracedValues writes.
                    const QString key = sample.toObject().value(u"timestamp_ns").toString() + u' '
                                        + columns.at(c).toObject().value(u"node").toString() + u'.'
                                        + columns.at(c).toObject().value(u"port").toString();
                    const auto expected = traced.find(key);
                    // A key missing from the backtest ends the test here, since the next line
                    // reads through the iterator. Absent warm-up values must therefore be in the
                    // trace as well.
                    ASSERT_NE(expected, traced.end()) << key.toStdString();
                    EXPECT_EQ(values.at(c), expected->second) << key.toStdString();
                    ++compared;
                }
            }
        }
        // The call sizes add up to 40, the number of bars. Changing either without the other
        // leaves bars unsent or calls empty, and this catches the former.
        ASSERT_EQ(next, bars.size());
        // Demands at least ten compared values a bar, 400 over the 40 bars, so answers without
        // columns or samples cannot pass unnoticed.
        EXPECT_GE(compared, qsizetype(bars.size()) * 10);
        test::engineCall(u"signals.close"_s, JsonObject{{u"handle"_s, opened.body.value(u"handle")}});
    }
}

// Two halves: three profiles that open and come back by name, then models each spoiled in one
// place, which must be refused with the exact code and path of that place.
TEST(LiveSessions, OpenEchoesTheProfileAndRefusesWhatALiveModelMustNotHold)
{
    for (const char *profile : {"tavrin.indicators/2", "tavrin.indicators/3", "tavrin.indicators/4"}) {
        const test::EngineAnswer opened = open(liveForm(spreadStrategy(), QString::fromLatin1(profile)));
        ASSERT_TRUE(opened.ok) << profile;
        EXPECT_EQ(opened.body.value(u"indicator_profile"), JsonValue(QString::fromLatin1(profile)));
        test::engineCall(u"signals.close"_s, JsonObject{{u"handle"_s, opened.body.value(u"handle")}});
    }
    // Hands an edit the nodes as a list of their own next to the model, and writes that list back
    // afterwards. An edit therefore changes nodes through the first argument and wires or
    // functions through the second; nodes set in the model itself would be overwritten.
    const auto edited = [](const std::function<void(JsonArray &nodes, JsonObject &model)> &edit) {
        JsonObject model = liveForm(spreadStrategy());
        JsonArray nodes = model.value(u"nodes").toArray();
        edit(nodes, model);
        model.insert(u"nodes"_s, nodes);
        return model;
    };
    // Replaces the whole node with a changed copy, as the list gives out values and not places to
    // write to.
    const auto setting = [](JsonArray &nodes, qsizetype index, const char *key, const JsonValue &value) {
        nodes.replace(index, withSettings(nodes.at(index).toObject(), JsonObject{{QString::fromLatin1(key), value}}));
    };
    const struct {
        const char *name;
        JsonObject model;
        const char *code;
        const char *path;
    } cases[] = {
        {"another profile", liveForm(spreadStrategy(), u"tavrin.indicators/1"_s), "unsupported_profile",
         "model.context.indicatorProfile"},
        {"a source without its stream", edited([](JsonArray &nodes, JsonObject &) {
             // Done by hand because withSettings can add or replace a key but not take one away.
             JsonObject bars = nodes.at(0).toObject();
             JsonObject settings = bars.value(u"settings").toObject();
             settings.remove(u"dataset");
             bars.insert(u"settings"_s, settings);
             nodes.replace(0, bars);
         }),
         "missing_key", "model.nodes.0.settings.dataset"},
        {"a stream that is not a live one",
         edited([&](JsonArray &nodes, JsonObject &) { setting(nodes, 0, "dataset", u"dataset-7"_s); }), "invalid_value",
         "model.nodes.0.settings.dataset"},
        {"an action trading another product",
         edited([&](JsonArray &nodes, JsonObject &) { setting(nodes, 7, "symbol", u"ETHUSDT"_s); }), "unsupported_value",
         "model.nodes.7.settings.symbol"},
        {"a function without its tree", edited([](JsonArray &, JsonObject &model) {
             // Removes just the tree that liveForm put in; the function keeps its source text,
             // which the session does not accept in its stead.
             JsonArray functions = model.value(u"functions").toArray();
             JsonObject function = functions.at(0).toObject();
             function.remove(u"ast");
             functions.replace(0, function);
             model.insert(u"functions"_s, functions);
         }),
         "missing_key", "model.functions.0.ast"},
        {"an indicator over two streams", edited([&](JsonArray &nodes, JsonObject &model) {
             // The strategy has nine nodes, so this second source becomes number 9 and the
             // indicator after it number 10, as the expected path says. High and close come from
             // live.0 and low from live.1, which is why the refusal points at "low".
             nodes.append(withSettings(node(u"other"_s, u"bars"_s), test::texts({{"dataset", "live.1"}})));
             JsonArray wires = model.value(u"wires").toArray();
             nodes.append(node(u"range"_s, u"atr"_s, test::texts({{"period", "3"}})));
             wires.append(wire(u"bars"_s, u"high"_s, u"range"_s, u"high"_s));
             wires.append(wire(u"other"_s, u"low"_s, u"range"_s, u"low"_s));
             wires.append(wire(u"bars"_s, u"close"_s, u"range"_s, u"close"_s));
             model.insert(u"wires"_s, wires);
         }),
         "unsupported_input", "model.nodes.10.inputs.low"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Compares code and path together, so a model refused for some other reason fails the
        // case. A refused open gives no session, hence nothing is closed here.
        EXPECT_EQ(open(c.model).refusal(), test::refusal(c.code, c.path));
    }
}

// The parameters of a "signals.advance" that feeds bars from up to, but not including, from +
// count, without asking for decisions. The range is not checked, so the caller keeps it inside the
// list.
JsonObject advanceBars(const JsonValue &handle, const std::vector<test::CsvBar> &bars, size_t from, size_t count)
{
    JsonArray sent;
    for (size_t i = from; i < from + count; ++i) {
        JsonObject bar = barValues(bars[i]);
        bar.insert(u"time_ns"_s, QString::number(closeNs(bars[i].minute)));
        sent.append(bar);
    }
    return JsonObject{{u"handle"_s, handle}, {u"decision"_s, false}, {u"bars"_s, sent}, {u"account"_s, JsonObject()},
                      {u"positions"_s, JsonArray()}};
}

// A session of a model that holds only its bars (a Python model's) runs
// chart studies for its reader: each answer is the row "chart.calculate"
// gives for the newest bar over every bar the session took, however the
// bars came, also long after the session let its oldest bars go; what a
// session cannot compute exactly is refused.
TEST(LiveSessions, IndicatorStudiesOfASessionAreTheChartsOverItsBarsAndRefuseWhatCannotBeComputed)
{
    // A model with one bars source and no wires, functions or actions, which is what lets a
    // session take chart studies.
    const JsonObject barsOnly = liveForm(test::runRequest({node(u"bars"_s, u"bars"_s)}, {}, {}, {}, {}));
    const JsonArray studies{test::study(u"ma"_s, u"MA"_s, test::texts({{"type", "ema"}, {"length", "5"}})),
                            test::study(u"rsi"_s, u"rsi"_s, test::texts({{"period", "3"}})),
                            test::study(u"bands"_s, u"BOLL"_s, test::texts({{"length", "5"}})),
                            test::study(u"trend"_s, u"ADX"_s, test::texts({{"di_length", "3"}, {"adx_smoothing", "3"}})),
                            test::study(u"kdj"_s, u"kdj"_s, test::texts({{"length", "4"}})),
                            test::study(u"cci"_s, u"cci"_s, test::texts({{"length", "4"}})),
                            test::study(u"vwap"_s, u"VWAP"_s)};
    // Many bars at once, single bars, a few, then more than a session keeps.
    const std::vector<size_t> calls{7, 1, 1, 5, 2, 10050, 1};
    // The calls take 10067 bars in all; the bars are made from this sum, so the call sizes can be
    // changed without touching anything else.
    size_t total = 0;
    for (const size_t count : calls)
        total += count;
    const std::vector<test::CsvBar> bars = wavingBars(int(total));
    JsonArray chartBars;
    for (const test::CsvBar &bar : bars) {
        // The chart takes milliseconds and the last one inside the bar, where the session takes
        // the closing instant in nanoseconds. Minute 0 closes at 1704067260000 ms and so gets
        // 1704067259999.
        const QString time = QString::number(closeNs(bar.minute) / 1000000 - 1);
        chartBars.append(test::bar(time, bar.open, bar.high, bar.low, bar.close, u"10"_s));
    }
    // Calculated once over all the bars; row i is then the expected answer of a session whose
    // newest bar is bars[i], provided later bars do not change earlier rows.
    const JsonObject chart = test::calculate(chartBars, studies);
    const JsonArray rows = chart.value(u"rows").toArray();

    const test::EngineAnswer opened = open(barsOnly);
    ASSERT_TRUE(opened.ok) << opened.refusal().join(u' ').toStdString();
    const JsonValue handle = opened.body.value(u"handle");
    // Two forms of the same request: one names the studies, the other just reads those the session
    // already runs. The first has to come before any bar is fed.
    const JsonObject named{{u"handle"_s, handle}, {u"studies"_s, studies}};
    const JsonObject reading{{u"handle"_s, handle}};
    const test::EngineAnswer first = test::engineCall(u"signals.indicator"_s, named);
    ASSERT_TRUE(first.ok) << first.refusal().join(u' ').toStdString();
    // The columns follow from the studies alone, so they are complete before the first bar, while
    // the time and all values are still null.
    EXPECT_EQ(first.body.value(u"columns"), chart.value(u"columns"));
    EXPECT_EQ(first.body.value(u"bars"), JsonValue(u"0"_s));
    EXPECT_TRUE(first.body.value(u"time_ns").isNull());
    for (const JsonValue &value : first.body.value(u"values").toArray())
        EXPECT_TRUE(value.isNull());
    size_t fed = 0;
    // After the calls fed is 7, 8, 9, 14, 16, 10066 and 10067. The odd counts name the studies
    // again and the even ones read by handle alone, so both forms are tried before and after the
    // big batch.
    for (const size_t count : calls) {
        ASSERT_TRUE(test::engineCall(u"signals.advance"_s, advanceBars(handle, bars, fed, count)).ok);
        fed += count;
        // Naming the same studies again reads them too.
        const test::EngineAnswer answer = test::engineCall(u"signals.indicator"_s, fed % 2 ? named : reading);
        ASSERT_TRUE(answer.ok) << answer.refusal().join(u' ').toStdString();
        // Counts the bars ever taken, not those still held: it goes on to 10067 although the
        // session has let old ones go.
        EXPECT_EQ(answer.body.value(u"bars"), JsonValue(QString::number(fed)));
        EXPECT_EQ(answer.body.value(u"time_ns"), JsonValue(QString::number(closeNs(bars[fed - 1].minute))));
        // The newest of fed bars has index fed - 1, and its chart row must match in every column.
        EXPECT_EQ(answer.body.value(u"values"), rows.at(qsizetype(fed - 1)).toObject().value(u"values")) << fed;
    }

    // This session gets three bars before any studies are named, the state in which naming them is
    // refused. The next one, plain, stays without bars and studies for the cases about the request
    // itself.
    const test::EngineAnswer stepped = open(barsOnly);
    ASSERT_TRUE(test::engineCall(u"signals.advance"_s, advanceBars(stepped.body.value(u"handle"), bars, 0, 3)).ok);
    const test::EngineAnswer plain = open(barsOnly);
    JsonObject withQuotes = liveForm(test::runRequest({node(u"bars"_s, u"quotes"_s)}, {}, {}, {}, {}));
    const test::EngineAnswer quoted = open(withQuotes);
    // Adds the handle to a copy of the parameters, replacing one already there, so that one set of
    // parameters can be sent to several sessions.
    const auto with = [](const JsonValue &to, const JsonObject &params) {
        JsonObject out = params;
        out.insert(u"handle"_s, to);
        return out;
    };
    // The same id and kind as the session's first study but length 6 instead of 5: a differing
    // parameter is enough to count as other studies.
    const JsonArray otherStudies{test::study(u"ma"_s, u"MA"_s, test::texts({{"type", "ema"}, {"length", "6"}}))};
    const struct {
        const char *name;
        JsonObject params;
        const char *code;
        const char *path;
    } refusals[] = {
        {"an unknown handle", JsonObject{{u"handle"_s, u"signals.0"_s}, {u"studies"_s, studies}}, "unknown_handle", "handle"},
        {"a key the method lacks", with(handle, JsonObject{{u"limit"_s, 1}}), "unknown_key", "limit"},
        {"other studies than the session's", with(handle, JsonObject{{u"studies"_s, otherStudies}}), "invalid_value",
         "studies"},
        {"studies named after the session's first bar", with(stepped.body.value(u"handle"), named), "invalid_state",
         "studies"},
        {"no studies yet", with(plain.body.value(u"handle"), {}), "missing_key", "studies"},
        {"studies that are not a list", with(plain.body.value(u"handle"), JsonObject{{u"studies"_s, u"MA"_s}}),
         "invalid_type", "studies"},
        {"a kind the engine lacks",
         with(plain.body.value(u"handle"), JsonObject{{u"studies"_s, JsonArray{test::study(u"x"_s, u"wr"_s)}}}),
         "unsupported_kind", "studies.0.kind"},
        {"a parameter outside its values",
         with(plain.body.value(u"handle"),
              JsonObject{{u"studies"_s, JsonArray{test::study(u"x"_s, u"rsi"_s, test::texts({{"period", "0"}}))}}}),
         "invalid_value", "studies.0.parameters.period"},
        {"one id twice",
         with(plain.body.value(u"handle"),
              JsonObject{{u"studies"_s, JsonArray{test::study(u"x"_s, u"rsi"_s), test::study(u"x"_s, u"MA"_s)}}}),
         "duplicate_id", "studies.1.id"},
        {"a session of quotes", with(quoted.body.value(u"handle"), named), "invalid_state", "handle"},
    };
    // The cases share their sessions and run in order, which holds as long as a refusal changes
    // nothing in the session it is sent to.
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::engineCall(u"signals.indicator"_s, c.params).refusal(), test::refusal(c.code, c.path));
    }
    // A refused naming leaves the session without studies: it can still name them.
    EXPECT_TRUE(test::engineCall(u"signals.indicator"_s, with(plain.body.value(u"handle"), named)).ok);
    for (const JsonValue &session : {handle, stepped.body.value(u"handle"), plain.body.value(u"handle"), quoted.body.value(u"handle")})
        test::engineCall(u"signals.close"_s, JsonObject{{u"handle"_s, session}});
}

// A quotes source beside the bars: the strategy steps at every quote, the
// bars' EMA holding between bars, and enters when the quote rises above it.
TEST(LiveSessions, AQuotesSourceDecidesAtEveryQuoteAgainstTheBarsBetweenThem)
{
    JsonObject request = test::runRequest(
        {node(u"bars"_s, u"bars"_s), node(u"quotes"_s, u"quotes"_s), node(u"fast"_s, u"ema"_s, test::texts({{"period", "2"}})),
         node(u"above"_s, u"compare"_s, test::texts({{"type", "price"}, {"operator", "greater"}})),
         node(u"entry"_s, u"entry"_s, test::texts({{"quantity", "1"}, {"cashCap", "100000"}}))},
        {wire(u"bars"_s, u"close"_s, u"fast"_s, u"price"_s), wire(u"quotes"_s, u"mid"_s, u"above"_s, u"a"_s),
         wire(u"fast"_s, u"value"_s, u"above"_s, u"b"_s), wire(u"above"_s, u"result"_s, u"entry"_s, u"condition"_s)},
        {}, {u"entry"_s}, {u"desk.order-trigger/1"_s});
    // Puts the quotes on live.1 and leaves the bars on live.0, so the two sources step on their
    // own and events can tell them apart.
    const test::EngineAnswer opened = open(liveForm(request, u"tavrin.indicators/2"_s, QHash<QString, QString>{{u"quotes"_s, u"live.1"_s}}));
    ASSERT_TRUE(opened.ok) << opened.refusal().join(u' ').toStdString();
    const JsonValue handle = opened.body.value(u"handle");
    qint64 requestNs = 0;
    // Sends one batch with a request time one nanosecond after the last, refused batches included.
    // The account and the empty positions never change, so a repeated entry comes from the rule
    // alone.
    const auto step = [&](bool decision, const JsonArray &events) {
        return test::engineCall(u"signals.advance_multi"_s,
                                JsonObject{{u"handle"_s, handle}, {u"decision"_s, decision},
                                           {u"account"_s, test::texts({{"equity", "100000"}, {"cash", "100000"}})},
                                           {u"positions"_s, JsonArray()}, {u"time_ns"_s, QString::number(++requestNs + kStartNs)},
                                           {u"events"_s, events}});
    };
    // The close repeats the ask; the strategy reads neither but the mid, which lies between bid
    // and ask.
    const auto quote = [](qint64 ns, const char *ask, const char *bid) {
        return event("live.1", ns, test::texts({{"close", ask}, {"ask", ask}, {"bid", bid}}));
    };
    // Warm-up: five flat bars, the EMA at 100.
    JsonArray warm;
    // Minutes 0 to 4, closing at 100 throughout, bring the EMA of period 2 to exactly 100, the
    // starting point of the table below.
    for (int minute = 0; minute < 5; ++minute)
        warm.append(event("live.0", closeNs(minute), barValues({minute, u"100"_s, u"101"_s, u"99"_s, u"100"_s})));
    const test::EngineAnswer warmed = step(false, warm);
    ASSERT_TRUE(warmed.ok) << warmed.refusal().join(u' ').toStdString();
    // No decision was asked for during the warm-up, so no intent may come out of it.
    EXPECT_TRUE(warmed.body.value(u"intents").toArray().isEmpty());
    EXPECT_EQ(warmed.body.value(u"bars"), JsonValue(u"5"_s));

    // The close of the last warm-up bar; the first quotes follow it by a few microseconds, well
    // before the next bar closes.
    const qint64 t = closeNs(4);
    // The batches build on one another and must stay in this order. With period 2 the EMA moves
    // two thirds of the way to a new close: from 100 a bar at 110 gives 106.66..., and one at 90
    // then gives 95.55.... The first of these makes the condition false again, so the entry can
    // fire a second time. In the mixed batch the quote at 100 is below 106.66...; the later bar
    // drops the EMA below the held quote, and that step fires.
    const struct {
        const char *name;
        JsonArray events;
        QStringList intents;
        const char *ema; // the chart's EMA at the batch's last step
    } batches[] = {
        {"a quote below the EMA", {quote(t + 1000, "99.5", "99.4")}, {}, "100"},
        {"its mid above it fires the entry", {quote(t + 2000, "100.3", "100.2")},
         {u"entry"_s}, "100"},
        {"still above: a rising edge fires once", {quote(t + 3000, "100.5", "100.4")}, {}, "100"},
        {"a bar lifts the EMA above the quote", {event("live.0", closeNs(5), barValues({5, u"110"_s, u"111"_s, u"109"_s, u"110"_s}))},
         {}, "106.666666666666666666"},
        {"a quote and a bar of one batch in any order: two steps, the later decides",
         {event("live.0", closeNs(6), barValues({6, u"90"_s, u"91"_s, u"89"_s, u"90"_s})), quote(closeNs(5) + 1000, "100", "100")},
         {u"entry"_s}, "95.555555555555555555"},
        {"quotes of a stream the model does not read make no step", {event("live.9", closeNs(6) + 1000, test::texts({{"close", "1"}}))},
         {}, "95.555555555555555555"},
    };
    // The five warm-up bars. The answer's "bars" counts steps of any source, so the quotes add to
    // it too.
    qsizetype steps = 5;
    for (const auto &b : batches) {
        SCOPED_TRACE(b.name);
        const test::EngineAnswer answer = step(true, b.events);
        ASSERT_TRUE(answer.ok) << answer.refusal().join(u' ').toStdString();
        QStringList intents;
        for (const JsonValue &intent : answer.body.value(u"intents").toArray())
            intents.append(intent.asObject().value(u"node").toString());
        EXPECT_EQ(intents, b.intents);
        const JsonArray columns = answer.body.value(u"chart_columns").toArray();
        // Of the model's nodes only the EMA is an indicator, so the chart has the one column.
        ASSERT_EQ(columns.size(), 1);
        EXPECT_EQ(columns.at(0).toObject().value(u"node"), JsonValue(u"fast"_s));
        EXPECT_EQ(answer.body.value(u"chart_sample").toObject().value(u"values"), JsonValue(JsonArray{QString::fromLatin1(b.ema)}));
        // One chart sample per new step, the last stamped with the batch's
        // newest instant of the model's streams.
        const JsonArray samples = answer.body.value(u"chart_samples").toArray();
        // Zero stands for a batch without an event the model reads. That is the case of the live.9
        // batch, which must then return no samples and leave the step count alone.
        qint64 newest = 0;
        for (const JsonValue &sent : b.events) {
            // An event of the unread stream must not set the expected time, even though it is the
            // newest of its batch.
            if (sent.toObject().value(u"stream").toString() != u"live.9")
                newest = std::max(newest, sent.toObject().value(u"sample_ns").toString().toLongLong());
        }
        // The batches give 1, 1, 1, 1, 2 and 0 samples, which takes the count from 5 to 11.
        steps += samples.size();
        EXPECT_EQ(answer.body.value(u"bars"), JsonValue(QString::number(steps)));
        if (newest == 0)
            EXPECT_TRUE(samples.isEmpty());
        else
            EXPECT_EQ(samples.at(samples.size() - 1).toObject().value(u"timestamp_ns"), JsonValue(QString::number(newest)));
    }
    // A bar that does not close after the stream's last one is refused, and
    // a batch refused half way keeps none of its steps.
    EXPECT_EQ(step(true, {event("live.0", closeNs(6), barValues({6, u"90"_s, u"91"_s, u"89"_s, u"90"_s}))}).refusal(),
              test::refusal("invalid_value", "events.0.sample_ns"));
    EXPECT_EQ(step(true, {quote(closeNs(7), "101", "100"),
                          event("live.0", closeNs(8), test::texts({{"open", "1"}, {"high", "1"}, {"low", "1"}, {"close", "x"},
                                                                   {"volume", "1"}}))})
                  .refusal(),
              test::refusal("invalid_value", "events.1.values.close"));
    // Sends the good quote of the refused batch again. It is taken at the same instant and brings
    // the count from 11 to 12; had the refused batch kept its first step, the count would already
    // have moved.
    const test::EngineAnswer after = step(true, {quote(closeNs(7), "101", "100")});
    ASSERT_TRUE(after.ok) << after.refusal().join(u' ').toStdString();
    EXPECT_EQ(after.body.value(u"bars"), JsonValue(QString::number(steps + 1)));
    EXPECT_TRUE(test::engineCall(u"signals.close"_s, JsonObject{{u"handle"_s, handle}}).ok);
}

// The bytes the allocator has handed out and not taken back, from its
// heap and in blocks of their own.
qint64 allocatedBytes()
{
    // mallinfo2 is glibc's own and reports in size_t, so large heaps do not wrap as in the int
    // fields of mallinfo. The figure covers the process, which includes the engine because the
    // server runs inside the test.
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// A fed run's session goes on past the step limit, which bounds the steps
// a session holds, not the steps it takes, and its memory stays that of
// its windows: what the steps of a long run leave behind is let go.
TEST(LiveSessions, AFedSessionRunsFarPastTheStepLimitInTheMemoryOfItsWindows)
{
    const JsonObject request = test::runRequest(
        {node(u"quotes"_s, u"quotes"_s), node(u"fast"_s, u"ema"_s, test::texts({{"period", "3"}})),
         node(u"top"_s, u"highest"_s, test::texts({{"period", "5"}, {"offset", "1"}})),
         node(u"above"_s, u"compare"_s, test::texts({{"type", "price"}, {"operator", "greater"}})),
         node(u"entry"_s, u"entry"_s, test::texts({{"quantity", "1"}, {"cashCap", "100000"}}))},
        {wire(u"quotes"_s, u"close"_s, u"fast"_s, u"price"_s), wire(u"quotes"_s, u"ask"_s, u"top"_s, u"price"_s),
         wire(u"fast"_s, u"value"_s, u"above"_s, u"a"_s), wire(u"top"_s, u"value"_s, u"above"_s, u"b"_s),
         wire(u"above"_s, u"result"_s, u"entry"_s, u"condition"_s)},
        {}, {u"entry"_s}, {u"desk.order-trigger/1"_s, u"desk.highest/1"_s});
    const test::EngineAnswer opened = open(liveForm(request));
    ASSERT_TRUE(opened.ok) << opened.refusal().join(u' ').toStdString();
    // 250000 steps in batches of 5000 make 50 calls. The batch size must divide both this and the
    // 50000 at which memory is first read, or that reading is missed.
    constexpr qint64 kSteps = 250000;
    constexpr int kBatch = 5000;
    // Keeps a later, shorter run from compiling: below the limit the test would no longer show
    // that a session goes past it.
    static_assert(kSteps > 200000);
    // The requests are written as text and the answers only searched: the
    // test's own JSON would cost more than the session's steps.
    const QByteArray head = "{\"format\":\"ziv.desktop-request\",\"schema_version\":1,\"id\":\"fed\","
                            "\"method\":\"signals.advance_multi\",\"params\":{\"handle\":\""
        + opened.body.value(u"handle").toString().toUtf8()
        + "\",\"decision\":true,\"account\":{\"equity\":\"100000\",\"cash\":\"100000\"},\"positions\":[],";
    // The session was opened through test::engineCall and is advanced through this separate
    // object, so the handle is not tied to one server instance.
    const QuantEngineServer server;
    qint64 sent = 0;
    qint64 allocatedEarly = 0;
    for (qint64 call = 1; sent < kSteps; ++call) {
        // The request time grows by one nanosecond a call. The head already ends in a comma, so
        // this goes straight on with the next key.
        QByteArray text = head + "\"time_ns\":\"" + QByteArray::number(kStartNs + call) + "\",\"events\":[";
        for (int i = 0; i < kBatch; ++i, ++sent) {
            // sent counts over all batches, so sample times keep rising by 200 ms across calls as
            // a stream requires; restarting at i would have the second batch refused. The price
            // stays for seven quotes and cycles from 100 to 104: quote 20 has 20 / 7 = 2 and so
            // 102.
            text += "{\"stream\":\"live.0\",\"sample_ns\":\"" + QByteArray::number(kStartNs + sent * 200000000LL)
                + "\",\"values\":{\"close\":\"" + QByteArray::number(100 + (sent / 7) % 5) + "\"}}";
            // A comma after all events but the last, which instead closes the event, the list, the
            // parameters and the request.
            text += i + 1 < kBatch ? "," : "]}}";
        }
        const QByteArray answer = server.respond(text);
        ASSERT_TRUE(answer.contains("\"ok\":true")) << sent << ' ' << answer.left(300).toStdString();
        // The count includes steps whose data is long gone: 5000 after the first call, 250000
        // after the last.
        ASSERT_TRUE(answer.contains("\"bars\":\"" + QByteArray::number(sent) + '"')) << sent;
        // Reached after the tenth call, when the windows are full and the buffers have grown, so
        // start-up costs are not counted. The 200000 steps that follow may add less than 4 MiB,
        // about 21 bytes a step.
        if (sent == 50000)
            allocatedEarly = allocatedBytes();
    }
    // Keeping the indicators' every value alone would have taken about 15 MB
    // more by now (and holding every step is refused at the limit).
    EXPECT_LT(allocatedBytes() - allocatedEarly, 4 * 1024 * 1024);
    EXPECT_TRUE(test::engineCall(u"signals.close"_s, JsonObject{{u"handle"_s, opened.body.value(u"handle")}}).ok);
}

} // namespace
} // namespace tavrin
