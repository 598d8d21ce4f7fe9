#pragma once

#include "app/modules/home/workbench/strategy/catalogue/composition_spec.h"
#include "app/modules/home/workbench/strategy/document/composition_point.h"
#include "app/modules/home/workbench/strategy/document/composition_text_map.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// One node of the strategy graph.
struct CompositionNode {
    QString id;
    // A catalogue kind.
    QString kind;
    QString label;
    CompositionPoint position;
    // The kind's settings; after load at least the catalogue defaults.
    CompositionTextMap settings;
    // Fixed values typed into unconnected inputs, by input port name.
    CompositionTextMap literals;

    // The node's effective description, computed on every call: the
    // catalogue entry of its kind, except that condition groups take their
    // number of inputs from "inputCount" and function nodes their ports from
    // "signature". FormatException for a kind outside the catalogue.
    CompositionSpec spec() const;
    // A node of a catalogue kind with the kind's default settings overlaid
    // by settings, labelled with the catalogue label unless a label is
    // given. FormatException for a kind outside the catalogue.
    static CompositionNode fromCatalogue(const QString &id, const QString &kind, CompositionPoint position,
                                         const CompositionTextMap &settings = {}, const QString &label = {});
    // Whether the node trades ("entry", "exit", "cancelOrders").
    bool isAction() const;
    // Whether the two are the same node wherever each is placed: id, kind,
    // label, settings and literals equal.
    bool sameApartFromPosition(const CompositionNode &other) const;

    // The portable form {"id", "kind", "label", "settings", "literals"};
    // "settings" leaves out "signature", which function nodes derive from
    // the functions on load.
    JsonObject toJson() const;

    friend bool operator==(const CompositionNode &, const CompositionNode &) = default;
};

} // namespace tavrin
