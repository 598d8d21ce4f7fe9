#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QString>
#include <QStringList>

namespace tavrin {

// Describes in readable Chinese what feeds a node input and what a node
// output means, following the wires back to the data. One top-level
// description makes at most 160 output descriptions (siblings included) and
// follows paths of at most 40 nodes, so reused subgraphs and loops through
// delay nodes stay bounded.
class CompositionDescriber {
public:
    static constexpr int kMaxSteps = 160;
    static constexpr qsizetype kMaxPath = 40;

    // The describer counts its own steps: every top-level output description
    // starts the count again, and one that continues a path (visited not
    // empty) goes on from the count this describer has reached.
    explicit CompositionDescriber(const CompositionContent &content);

    // The description of the wire's source, else the input's literal, else
    // "未设置".
    QString describeInput(const QString &nodeId, const QString &input, const QStringList &visited = {});
    // visited holds the ids on the path from the description's start; empty
    // at the top level.
    QString describeOutput(const QString &nodeId, const QString &output, const QStringList &visited = {});
    // "运行时选择的产品" when the product is chosen at run time, else the
    // node's source symbol.
    QString displaySymbol(const CompositionNode &node) const;

private:
    QString describeKind(const CompositionNode &node, const QString &port, const QStringList &path);
    QString resolved(const CompositionNode &node, QStringView key) const;

    const CompositionContent &content_;
    int steps_ = 0;
};

} // namespace tavrin
