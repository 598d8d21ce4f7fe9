/*
 * Looks up the parts of a composition by id, resolves port types and tells whether two contents
 * share their list storage. The sharing checks compare identity and not values, so equal lists
 * built separately count as different unless they are empty. Lookups scan from the front and
 * return pointers into the lists, which hold only until the list is altered.
 */
#include "app/modules/home/workbench/strategy/document/composition_content.h"

namespace tavrin {

bool sharesContentData(const CompositionContent &a, const CompositionContent &b)
{
    return sharesListData(a.nodes, b.nodes) && sharesContentDataBesideNodes(a, b);
}

bool sharesContentDataBesideNodes(const CompositionContent &a, const CompositionContent &b)
{
    return a.nodes.size() == b.nodes.size() && sharesListData(a.wires, b.wires)
        && sharesListData(a.parameters, b.parameters) && sharesListData(a.functions, b.functions)
        && sharesListData(a.context, b.context);
}

qsizetype CompositionContent::nodeIndex(QStringView id) const
{
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id == id)
            return i;
    }
    return -1;
}

const CompositionNode *CompositionContent::node(QStringView id) const
{
    const qsizetype index = nodeIndex(id);
    return index < 0 ? nullptr : &nodes[index];
}

CompositionNode *CompositionContent::node(QStringView id)
{
    const qsizetype index = nodeIndex(id);
    // Indexing a non-const QList detaches it when shared, so a successful lookup alone can end the
    // sharing that sharesContentData tests. A miss goes through the const nodeIndex and leaves the
    // list as it was.
    return index < 0 ? nullptr : &nodes[index];
}

const CompositionParameter *CompositionContent::parameter(QStringView id) const
{
    for (const CompositionParameter &parameter : parameters) {
        if (parameter.id == id)
            return &parameter;
    }
    return nullptr;
}

CompositionParameter *CompositionContent::parameter(QStringView id)
{
    // This non-const loop detaches a shared list on entry, even when no id matches.
    for (CompositionParameter &parameter : parameters) {
        if (parameter.id == id)
            return &parameter;
    }
    return nullptr;
}

const CompositionFunction *CompositionContent::function(QStringView id) const
{
    for (const CompositionFunction &function : functions) {
        if (function.id == id)
            return &function;
    }
    return nullptr;
}

QString CompositionContent::type(const CompositionNode &node, const CompositionPort &port) const
{
    if (port.type != u"value")
        return port.type;
    // The named parameter decides before any "type" setting is looked at, and a missing one gives
    // "ratio" without trying that setting.
    if (node.kind == u"parameter") {
        const CompositionParameter *named = parameter(node.settings.value(u"parameter"));
        return named ? named->type : QStringLiteral("ratio");
    }
    if (const QString *type = node.settings.find(u"type"))
        return *type;
    return node.kind == u"crossUp" || node.kind == u"crossDown" ? QStringLiteral("price") : QStringLiteral("ratio");
}

} // namespace tavrin
