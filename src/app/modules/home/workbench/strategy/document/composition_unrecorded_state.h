#pragma once

#include "app/modules/home/workbench/strategy/document/composition_point.h"

#include <QHash>
#include <QString>

#include <optional>

namespace tavrin {

// The JSON source view: the user's text until it is applied or discarded.
struct CompositionSourceView {
    // The text while the user edits it, empty otherwise.
    QString buffer;
    bool edited = false;
    // The message of the last refused application, empty otherwise.
    QString error;
};

// What the document changes without a record: no undo entry, no new
// revision. An unrecorded change works on a copy of this and cannot reach
// the content, so nothing a view does here can be lost to undo.
struct CompositionUnrecordedState {
    // The views' state. Where nodes now stand, by node id (ids of no node
    // are ignored); the change starts with none moved.
    QHash<QString, CompositionPoint> placed;
    QString selected;
    // The connection drag: the node and output port it started from.
    std::optional<QString> pendingFrom;
    std::optional<QString> pendingOutput;
    CompositionSourceView source;

    // The requests prepared from the content; every recorded change and
    // every edit of the source text drops them.
    std::optional<QString> preparedInput;
    std::optional<QString> optimizationRequest;
};

} // namespace tavrin
