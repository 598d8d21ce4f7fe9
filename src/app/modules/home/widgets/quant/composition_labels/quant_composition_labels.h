#pragma once

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace tavrin {

// The texts that name the parts of one composition: value types, ports,
// operators, nodes, references to outputs, what feeds an input, group and
// action summaries, wires and validation messages. Every view builds its
// texts here, so a port or an operator reads the same everywhere. It only
// reads the composition (which it borrows) and keeps no cache: make one
// where the texts are needed.
class QuantCompositionLabels {
public:
    using Translator = std::function<QString(const QString &)>;

    QuantCompositionLabels(const StrategyComposition &composition, Translator translate);

    QString symbol(const CompositionNode &node) const;
    QString type(const QString &valueType) const;
    QString port(const CompositionNode &node, const QString &name, bool output = false) const;
    QString operatorLabel(const CompositionNode &node) const;
    QString node(const CompositionNode &node) const;
    QString reference(const CompositionNode &node, const QString &output) const;
    QString groupSummary(const CompositionNode &node) const;
    QString input(const QString &nodeId) const;
    QString output(const QString &nodeId, const QString &port) const;
    // The output ports a card shows: all of them, except the two MACD
    // aliases "line" and "signal" unless a wire leaves them or the pending
    // connection starts there.
    static QList<CompositionPort> outputs(const StrategyComposition &composition, const CompositionNode &node);
    // The same from the node's ports already worked out.
    static QList<CompositionPort> outputs(const StrategyComposition &composition, const CompositionNode &node,
                                          const CompositionSpec &spec);
    QString action(const CompositionNode &node) const;
    QString actionDetails(const CompositionNode &node) const;
    QString issue(const QString &message) const;
    QString wire(const CompositionWire &wire) const;

    // One expansion step, also for views that expand outputs themselves;
    // `counter` is shared by the whole expansion.
    QString expandOutput(const QString &nodeId, const QString &port, int depth, int &counter) const;

private:
    // An issue about a node: its translated label and the rest after it.
    QString nodeIssue(const CompositionNode &node, const QString &rest) const;
    // The action's text with its condition expanded as given.
    QString action(const CompositionNode &node, const QString &expanded) const;
    QString expandInput(const QString &nodeId, const QString &port, int depth, int &counter) const;
    QString tr(const QString &text) const { return translate_(text); }

    const StrategyComposition &composition_;
    Translator translate_;
    // A group's expansion by node, port, depth and count on entry, with
    // the count after it: the summaries and slots of several actions fed
    // by one group expand it the same way again and again.
    struct Expanded {
        QString text;
        int counter = 0;
    };
    mutable QHash<QString, Expanded> groups_;
};

} // namespace tavrin
