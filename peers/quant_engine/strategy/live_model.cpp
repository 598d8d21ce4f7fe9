/*
 * Turns a live session's model document into a strategy, its indicator profile, its symbol and the
 * streams its source nodes read. LiveModel::read takes two forms: a composition is first rewritten
 * by runForm, which also notes each source node's dataset by node index, while any other format is
 * read as a run request whose bars nodes share one stream. Both ways end in the same pass, which
 * numbers the distinct datasets and links nodes to them. Refusals made here are thrown as an
 * EngineFailure with a code and the path of the value refused.
 */
#include "quant_engine/strategy/live_model.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/parameter_reader.h"
#include "quant_engine/strategy/data_bindings.h"

#include <QHash>
#include <QRegularExpression>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

[[noreturn]] void refuseModel(const char *code, const QString &path)
{
    throw EngineFailure(QString::fromLatin1(code), path);
}

// Array elements are addressed by a dotted index from zero, so the third node under "nodes" is
// "nodes.2".
QString indexedPath(const QString &path, qsizetype index)
{
    return path + u'.' + QString::number(index);
}

bool isSourceKind(const QString &kind)
{
    return kind == u"bars" || kind == u"quotes";
}

bool isActionKind(const QString &kind)
{
    return kind == u"entry" || kind == u"exit" || kind == u"cancelOrders";
}

// Accepts just the three profiles listed. Any other text is refused at its full path, which is why
// the caller passes where its context sits.
QString checkedProfile(const JsonObject &context, const QString &contextPath)
{
    const QString at = ParameterReader::join(contextPath, u"indicatorProfile"_s);
    const QString &profile = ParameterReader::text(ParameterReader::required(context, u"indicatorProfile"_s, contextPath), at);
    if (profile != u"tavrin.indicators/2" && profile != u"tavrin.indicators/3" && profile != u"tavrin.indicators/4")
        refuseModel("unsupported_profile", at);
    return profile;
}

// The semantic live model turned into the run request's form: source
// nodes lose the product, timeframe and stream they name (the session
// keeps the stream), a product equal to the session's is dropped from the
// other nodes, the functions' trees become "compiledFunctions" and the
// actions in node order the policies.
JsonObject runForm(const JsonObject &model, const QString &path, const QString &symbol, QHash<qsizetype, QString> &datasets)
{
    // Works on a copy, so the caller's model keeps its datasets and symbols.
    JsonObject strategy = model;
    JsonObject compiled;
    const QString functionsPath = ParameterReader::join(path, u"functions"_s);
    if (const JsonValue *functions = model.find(u"functions")) {
        const JsonArray &list = ParameterReader::array(*functions, functionsPath);
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString at = indexedPath(functionsPath, i);
            const JsonObject &function = ParameterReader::object(list.at(i), at);
            const QString &id = ParameterReader::text(ParameterReader::required(function, u"id"_s, at),
                                                      ParameterReader::join(at, u"id"_s));
            compiled.insert(id, ParameterReader::object(ParameterReader::required(function, u"ast"_s, at),
                                                        ParameterReader::join(at, u"ast"_s)));
        }
    }
    // Matches the whole name, from "live.0" to "live.9999" without leading zeros, so "live.07" is
    // refused.
    static const QRegularExpression stream(QRegularExpression::anchoredPattern(u"live\\.(0|[1-9][0-9]{0,3})"_s));
    const QString nodesPath = ParameterReader::join(path, u"nodes"_s);
    JsonArray nodes = ParameterReader::array(ParameterReader::required(model, u"nodes"_s, path), nodesPath);
    JsonArray policies;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const QString at = indexedPath(nodesPath, i);
        JsonObject node = ParameterReader::object(nodes.at(i), at);
        const QString &kind = ParameterReader::text(ParameterReader::required(node, u"kind"_s, at),
                                                    ParameterReader::join(at, u"kind"_s));
        if (isActionKind(kind))
            policies.append(node.value(u"id"));
        const QString settingsPath = ParameterReader::join(at, u"settings"_s);
        JsonObject settings;
        // A node without settings goes on with an empty object, which is written back below; a
        // source node cannot pass that way, since it must name a dataset.
        if (const JsonValue *given = node.find(u"settings"))
            settings = ParameterReader::object(*given, settingsPath);
        if (isSourceKind(kind)) {
            const QString datasetPath = ParameterReader::join(settingsPath, u"dataset"_s);
            const QString &dataset = ParameterReader::text(ParameterReader::required(settings, u"dataset"_s, settingsPath),
                                                           datasetPath);
            if (!stream.match(dataset).hasMatch())
                refuseModel("invalid_value", datasetPath);
            // The name is stored before the keys are removed, because `dataset` may refer to the
            // text inside `settings`. The key is the node's position, by which read() finds it
            // again.
            datasets.insert(i, dataset);
            for (const char16_t *key : {u"symbol", u"timeframe", u"dataset"})
                settings.remove(key);
        } else if (const JsonValue *product = settings.find(u"symbol")) {
            // In a session on ABC, a product of " ABC " or a blank one is dropped. Another
            // product, or a value that is not a string, is refused on a node that trades and stays
            // in the settings of the others.
            if (product->isString() && (product->asString().trimmed().isEmpty() || product->asString().trimmed() == symbol))
                settings.remove(u"symbol");
            // A session trades the one product it is fed for.
            else if (DataBindings::trades(kind))
                refuseModel("unsupported_value", ParameterReader::join(settingsPath, u"symbol"_s));
        }
        node.insert(u"settings"_s, settings);
        nodes.replace(i, node);
    }
    strategy.insert(u"nodes"_s, nodes);
    return JsonObject{{u"format"_s, u"desk.strategy-run-request"_s},
                      {u"strategy"_s, strategy},
                      {u"compiledFunctions"_s, compiled},
                      {u"policies"_s, policies},
                      {u"requiredCapabilities"_s, JsonArray()}};
}

} // namespace

LiveModel LiveModel::read(const JsonObject &model, const QString &path)
{
    const QString formatPath = ParameterReader::join(path, u"format"_s);
    const QString &format = ParameterReader::text(ParameterReader::required(model, u"format"_s, path), formatPath);
    LiveModel live;
    QHash<qsizetype, QString> datasets;
    if (format == QLatin1StringView(kCompositionFormat)) {
        const QString contextPath = ParameterReader::join(path, u"context"_s);
        const JsonObject &context = ParameterReader::object(ParameterReader::required(model, u"context"_s, path), contextPath);
        live.profile = checkedProfile(context, contextPath);
        live.symbol = ParameterReader::text(ParameterReader::required(context, u"symbol"_s, contextPath),
                                            ParameterReader::join(contextPath, u"symbol"_s))
                          .trimmed();
        // The symbol must be set by now, because runForm compares products with it in trimmed
        // form. runForm also fills `datasets`, for the pass below.
        live.strategy = StrategyModel::readLive(runForm(model, path, live.symbol, datasets), path);
    } else {
        live.strategy = StrategyModel::read(model, path);
        // A session steps the one stream it is fed.
        const DataBindings bindings = DataBindings::read(live.strategy);
        if (!bindings.empty())
            refuseModel("unsupported_value", bindings.firstBindingPath());
        const JsonObject context = model.value(u"strategy").toObject().value(u"context").toObject();
        // The profile is optional here and falls back to "tavrin.indicators/3", whereas a
        // composition must name one.
        live.profile = context.contains(u"indicatorProfile")
                           ? checkedProfile(context, ParameterReader::join(path, u"strategy.context"_s))
                           : u"tavrin.indicators/3"_s;
        live.symbol = live.strategy.context(u"symbol"_s);
        // A run request has one stream: its bars.
        for (size_t i = 0; i < live.strategy.nodes().size(); ++i) {
            // Other nodes of a run request get no entry and so keep the -1 set below.
            if (live.strategy.nodes()[i].kind == u"bars")
                datasets.insert(qsizetype(i), u"live.0"_s);
        }
    }
    live.streamOfNode.assign(live.strategy.nodes().size(), -1);
    for (size_t i = 0; i < live.strategy.nodes().size(); ++i) {
        // Looks up by position, so the strategy's nodes must stand in the order of the document's
        // node array.
        const auto dataset = datasets.constFind(qsizetype(i));
        if (dataset == datasets.constEnd())
            continue;
        const bool quotes = live.strategy.nodes()[i].kind == u"quotes";
        int index = -1;
        // Streams are numbered by first use, not by the number in their name: nodes on live.7,
        // live.2 and live.7 give the indices 0, 1 and 0.
        for (size_t s = 0; s < live.streams.size(); ++s) {
            if (live.streams[s].id == *dataset)
                index = int(s);
        }
        if (index < 0) {
            index = int(live.streams.size());
            // The first node to name a stream decides whether it carries quotes; later nodes must
            // agree.
            live.streams.push_back({*dataset, quotes});
        } else if (live.streams[size_t(index)].quotes != quotes) {
            // One stream carries either bars or quotes.
            refuseModel("invalid_value", live.strategy.nodes()[i].path + u".settings.dataset"_s);
        }
        live.streamOfNode[i] = index;
    }
    return live;
}

} // namespace tavrin
