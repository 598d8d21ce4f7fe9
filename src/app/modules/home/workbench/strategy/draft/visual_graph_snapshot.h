#pragma once

#include "app/modules/home/workbench/strategy/draft/strategy_parameter.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_node.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The fields of a strategy draft that its stored form writes, as values.
// An undo step keeps one of these instead of its text: the lists share
// their elements with the draft until it changes them, so a checkpoint
// costs a few copies, where writing a graph at the project file's limits
// as text took the first frame of every drag several milliseconds. The
// text is written only when a step is undone or redone.
struct VisualGraphSnapshot {
    QString name;
    QString selectedId;
    QList<VisualStrategyNode> nodes;
    QList<VisualStrategyEdge> edges;
    JsonObject configuration;
    QList<StrategyParameter> registry;
    QString authoringMode;
    std::optional<JsonObject> pythonEnvironment;
    std::optional<JsonObject> composition;
    std::optional<JsonObject> pythonBacktest;

    // The code files and active path, which only the whole stored form holds.
    struct Code {
        const JsonObject &files;
        const QString &activePath;
    };
    // The draft's stored form of these fields, in its key order, with the
    // code files where given.
    JsonObject toJson(const std::optional<Code> &code = std::nullopt) const;
    // The stored form without the code files, as compact text.
    QByteArray text() const;
};

} // namespace tavrin
