#pragma once

#include <QString>

#include <utility>

namespace tavrin {

// A node's id, a port's name, a parameter's or a function's id as a value of
// its own kind, so an edit that takes two of them cannot be handed them the
// other way round. Each is made explicitly from its text and written back as
// exactly that text.
template <typename Kind>
class CompositionTextId {
public:
    explicit CompositionTextId(QString text) : text_(std::move(text)) {}

    const QString &text() const noexcept { return text_; }

    friend bool operator==(const CompositionTextId &, const CompositionTextId &) = default;

private:
    QString text_;
};

using CompositionNodeId = CompositionTextId<struct CompositionNodeIdKind>;
// The name of an input or output port on a node.
using CompositionPortId = CompositionTextId<struct CompositionPortIdKind>;
// A strategy parameter's id and a user function's id.
using CompositionParameterId = CompositionTextId<struct CompositionParameterIdKind>;
using CompositionFunctionId = CompositionTextId<struct CompositionFunctionIdKind>;

// A wire is known by the input it feeds: an input takes at most one wire.
struct CompositionWireId {
    CompositionNodeId to;
    CompositionPortId input;
};

} // namespace tavrin
