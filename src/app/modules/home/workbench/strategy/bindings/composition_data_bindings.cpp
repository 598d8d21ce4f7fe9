/*
 * Works out which product, timeframe and datasets a strategy's data nodes read, and checks them
 * before a backtest or an optimisation. The small lookups apply the inheritance from the context,
 * and dataBindings() and requireDataBindings() both build on them, so what is listed and what is
 * checked follow the same rule. The check first covers the context and then the bars nodes,
 * gathering datasets as it goes, and compares training with validation data at the end.
 * bindDataset() is the one function here that changes a document.
 */
#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"

#include "app/modules/home/workbench/strategy/document/composition_json_reader.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/utils/errors/exceptions.h"

#include <QHash>
#include <QSet>

namespace tavrin {
namespace {

// The key names a dataset setting, in the context and in a node alike; the name is the word put
// into the error messages.
struct Role {
    QString key;
    QString name;
};

// An optimisation needs two datasets per clock where a backtest needs one.
QList<Role> roles(bool optimization)
{
    if (optimization)
        return {{QStringLiteral("trainingDataset"), QStringLiteral("训练")},
                {QStringLiteral("validationDataset"), QStringLiteral("验证")}};
    return {{QStringLiteral("dataset"), QStringLiteral("回测")}};
}

bool isDataNode(const CompositionNode &node)
{
    return node.kind == u"bars" || node.kind == u"quotes";
}

} // namespace

QString CompositionDataBindings::sourceSymbol(const CompositionContent &content, const CompositionNode &node)
{
    // A symbol made of blanks counts as empty and inherits; the timeframe below is not trimmed.
    const QString own = node.settings.value(u"symbol").trimmed();
    return own.isEmpty() ? content.context.value(u"symbol") : own;
}

QString CompositionDataBindings::sourceTimeframe(const CompositionContent &content, const CompositionNode &node)
{
    const QString own = node.settings.value(u"timeframe");
    return own.isEmpty() ? content.context.value(u"timeframe") : own;
}

QString CompositionDataBindings::bindingDataset(const CompositionContent &content, const CompositionNode &node,
                                                QStringView key)
{
    const QString own = node.settings.value(key);
    if (!own.isEmpty())
        return own;
    // A dataset holds one product and timeframe, so the context's can stand in only when both
    // agree. With a context of "A" and "1m", an unbound node on "5m" gets an empty text, which
    // requireDataBindings() reports.
    if (sourceSymbol(content, node) == content.context.value(u"symbol")
        && sourceTimeframe(content, node) == content.context.value(u"timeframe"))
        return content.context.value(key);
    return {};
}

bool CompositionDataBindings::allowsAnyProduct(const CompositionContent &content)
{
    return content.context.value(u"productScope") == u"any";
}

bool CompositionDataBindings::usesQuotes(const CompositionContent &content)
{
    for (const CompositionNode &node : content.nodes) {
        if (node.kind == u"quotes")
            return true;
    }
    return false;
}

QList<CompositionTextMap> CompositionDataBindings::dataBindings(const CompositionContent &content)
{
    QList<CompositionTextMap> bindings;
    for (const CompositionNode &node : content.nodes) {
        if (!isDataNode(node))
            continue;
        CompositionTextMap binding;
        binding.insert(QStringLiteral("nodeId"), node.id);
        binding.insert(QStringLiteral("symbol"), sourceSymbol(content, node));
        binding.insert(QStringLiteral("timeframe"), sourceTimeframe(content, node));
        for (const QString &key : {QStringLiteral("dataset"), QStringLiteral("trainingDataset"), QStringLiteral("validationDataset")})
            binding.insert(key, bindingDataset(content, node, key));
        // A quotes node gets "quote" whatever its own alignment setting says.
        binding.insert(QStringLiteral("alignment"), node.kind == u"quotes"
                                                        ? QStringLiteral("quote")
                                                        : node.settings.value(u"alignment", QStringLiteral("latest_closed")));
        binding.insert(QStringLiteral("maxAgeSeconds"), CompositionReferences::resolved(content, node, u"maxAgeSeconds"));
        bindings.append(binding);
    }
    return bindings;
}

void CompositionDataBindings::requireDataBindings(const CompositionContent &content, bool optimization)
{
    const CompositionTextMap &context = content.context;
    // One quotes node is enough to refuse the run, whether or not it is wired to anything.
    if (context.value(u"timeframe") == u"rt" || usesQuotes(content))
        throw StateError(QStringLiteral("模型使用实时报价；回测需要逐笔报价历史，不能用 K 线替代。"));
    // Each dataset belongs to one product and timeframe; training and
    // validation data must never overlap.
    QHash<QString, QString> registry;
    QSet<QString> training;
    QSet<QString> validation;
    // The key "dataset" goes into neither set, so in a backtest both stay empty and the overlap
    // check at the end passes.
    const auto remember = [&](const QString &key, const QString &dataset) {
        if (key == u"trainingDataset")
            training.insert(dataset);
        else if (key == u"validationDataset")
            validation.insert(dataset);
    };
    // Product and timeframe joined into one key, for example "A|1m", so that the registry can
    // compare both at once.
    const QString mainClock = context.value(u"symbol") + QLatin1Char('|') + context.value(u"timeframe");
    for (const Role &role : roles(optimization)) {
        const QString dataset = context.value(role.key);
        if (dataset.isEmpty())
            throw StateError(QStringLiteral("请选择主决策时钟的") + role.name + QStringLiteral("数据集"));
        // The context goes in first, so a node that reuses its dataset under another clock fails
        // in the loop below.
        registry.insert(dataset, mainClock);
        remember(role.key, dataset);
    }
    for (const CompositionNode &node : content.nodes) {
        if (node.kind != u"bars")
            continue;
        const QString symbol = sourceSymbol(content, node);
        const QString timeframe = sourceTimeframe(content, node);
        const QString clock = symbol + QLatin1Char('|') + timeframe;
        for (const Role &role : roles(optimization)) {
            const QString dataset = bindingDataset(content, node, role.key);
            if (dataset.isEmpty())
                throw StateError(node.label + QStringLiteral("：请为 ") + symbol + QStringLiteral(" / ") + timeframe
                                 + QStringLiteral(" 选择") + role.name + QStringLiteral("数据集"));
            const auto known = registry.constFind(dataset);
            // Sharing is fine on the same clock: two nodes on "A|5m" may use one dataset, but a
            // node on "A|1h" may not join them.
            if (known != registry.cend() && *known != clock)
                throw StateError(QStringLiteral("同一数据集不能绑定不同产品或周期"));
            registry.insert(dataset, clock);
            remember(role.key, dataset);
        }
    }
    // The registry cannot see this case, since one dataset used for both roles on the same clock
    // passes there. Comparing after the loop also catches training data of one node that serves as
    // validation data of another.
    if (training.intersects(validation))
        throw StateError(QStringLiteral("训练和验证的全部数据源必须相互独立，不能交叉复用同一数据集"));
}

void CompositionDataBindings::bindDataset(StrategyComposition &document, const CompositionNodeId &nodeRef,
                                          const JsonObject &record)
{
    const QString &nodeId = nodeRef.text();
    // Looked up before the change begins, so a wrong node is refused with the document untouched.
    const CompositionNode *node = document.node(nodeId);
    if (!node || node->kind != u"bars")
        throw StateError(QStringLiteral("请选择数据节点"));
    document.change([&](CompositionState &state) {
        const QString dataset = CompositionJsonReader::text(record, u"dataset_id");
        // Fetched again from the state being edited; the pointer above served the check alone.
        CompositionNode &bound = CompositionNodeEditing::existing(state, nodeId);
        bound.settings.insert(QStringLiteral("dataset"), dataset);
        // The node takes over the record's product and timeframe, so that its clock agrees with
        // the data it is bound to. Whichever the record does not give as text stays as it was, and
        // the training and validation datasets are not touched.
        const JsonValue instrument = record.value(u"instrument");
        if (instrument.isObject() && instrument.asObject().value(u"instrument_id").isString())
            bound.settings.insert(QStringLiteral("symbol"), instrument.asObject().value(u"instrument_id").asString());
        if (record.value(u"timeframe").isString())
            bound.settings.insert(QStringLiteral("timeframe"), record.value(u"timeframe").asString());
    });
}

} // namespace tavrin
