#pragma once

#include "app/modules/home/workbench/strategy/catalogue/composition_port.h"
#include "app/modules/home/workbench/strategy/document/composition_text_map.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace tavrin {

// The description of one node kind: what it is called, where the palette
// shows it, and what it can connect to. Catalogue entries are constants;
// the effective description of one node (CompositionNode::spec) may differ
// in its inputs and outputs.
struct CompositionSpec {
    QString kind;
    QString label;
    QString category;
    QString description;
    QList<CompositionPort> inputs;
    QList<CompositionPort> outputs;
    // The settings a new node of this kind starts with.
    CompositionTextMap defaults;

    // The input or output port of that name, or nullptr.
    const CompositionPort *input(QStringView name) const;
    const CompositionPort *output(QStringView name) const;
};

} // namespace tavrin
