/*
 * Builds the workspace definitions that the tests start from, turning short id lists and tree text
 * into a WorkspaceDefinition.
 */
#include "app/modules/home/workbench/workspace/workspace_test_definitions.h"

#include "app/modules/home/workbench/layout/workbench_test_trees.h"

namespace tavrin::test {

namespace {

QList<PanelInstanceDefinition> instances(std::initializer_list<const char *> instanceIds)
{
    QList<PanelInstanceDefinition> panels;
    for (const char *id : instanceIds) {
        const QString instanceId = QString::fromUtf8(id);
        // "A" becomes content type "type.A".
        panels.append({instanceId, QStringLiteral("type.") + instanceId, JsonObject()});
    }
    return panels;
}

} // namespace

WorkspaceDefinition definitionWith(const char *defaultTree, std::initializer_list<const char *> instanceIds)
{
    // The lambda keeps its own copy of the text, so it can run after the caller's pointer has
    // gone.
    const QByteArray text(defaultTree);
    return WorkspaceDefinition::desktop(QStringLiteral("test.workspace"), instances(instanceIds),
                                        [text] { return tree(text.constData()); });
}

WorkspaceDefinition tradeDefinition()
{
    // The null tree goes unused, because this id with exactly these panels selects the built-in
    // one.
    return WorkspaceDefinition::desktop(
        QStringLiteral("tavrin-desk.trade"),
        instances({"market", "chart", "book", "trades", "order", "positions", "risk", "news"}), [] { return nullptr; });
}

} // namespace tavrin::test
