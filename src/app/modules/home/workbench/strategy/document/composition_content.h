#pragma once

#include "app/modules/home/workbench/strategy/catalogue/composition_port.h"
#include "app/modules/home/workbench/strategy/document/composition_function.h"
#include "app/modules/home/workbench/strategy/document/composition_node.h"
#include "app/modules/home/workbench/strategy/document/composition_parameter.h"
#include "app/modules/home/workbench/strategy/document/composition_text_map.h"
#include "app/modules/home/workbench/strategy/document/composition_wire.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// What a composition is made of: the part that loading replaces and that
// every recorded change edits. Two documents with the same content (and
// project id) compile to the same requests.
struct CompositionContent {
    QList<CompositionFunction> functions;
    // In insertion order; the order of action nodes is the order in which
    // actions are described and compiled.
    QList<CompositionNode> nodes;
    QList<CompositionWire> wires;
    QList<CompositionParameter> parameters;
    // The context map of run and account settings.
    CompositionTextMap context;

    // The first node, parameter or function with that id, or nullptr.
    const CompositionNode *node(QStringView id) const;
    CompositionNode *node(QStringView id);
    qsizetype nodeIndex(QStringView id) const;
    const CompositionParameter *parameter(QStringView id) const;
    CompositionParameter *parameter(QStringView id);
    const CompositionFunction *function(QStringView id) const;

    // The resolved value type of a port of the node: the port's own type,
    // except that a generic "value" port takes the type of the parameter a
    // "parameter" node names ("ratio" when there is none), else the node's
    // "type" setting, else "price" for the crossings and "ratio" otherwise.
    QString type(const CompositionNode &node, const CompositionPort &port) const;

    friend bool operator==(const CompositionContent &, const CompositionContent &) = default;
};

// Whether two lists hold the same shared data (not merely equal data).
template <typename List> bool sharesListData(const List &a, const List &b)
{
    return a.size() == b.size() && (a.isEmpty() || &*a.begin() == &*b.begin());
}

// Whether two contents are one content, holding the same shared lists: an
// edit, or a write in place while another copy is held, makes new lists,
// and undo and redo bring back the very lists recorded.
bool sharesContentData(const CompositionContent &a, const CompositionContent &b);
// Whether two contents hold the same shared lists but for their nodes, of
// which they hold as many: what a move, a rename or a setting leaves alone.
bool sharesContentDataBesideNodes(const CompositionContent &a, const CompositionContent &b);

// The content together with the editing state that a recorded change may
// also set: the selection and the connection drag.
struct CompositionState {
    CompositionContent content;
    QString selected;
    std::optional<QString> pendingFrom;
    std::optional<QString> pendingOutput;
};

} // namespace tavrin
